/*
 * Presents a finished footbridge design as a text report, as JSON and as tab-separated data for
 * pictures. The results arrive ready in Fussgaengerauslegung; the code selects, converts and words
 * them, and computes only the weighted curves and a few derived figures itself. The report goes to
 * the stream block by block, from the task through the traffic classes, designs and peaks to
 * comfort and verdict. JSON and picture data start from the general design's output and add the
 * pedestrians' part to it. The same small helpers supply traffic names and comfort classes to all
 * three, so that they agree.
 */
#include "Fussgaengerbericht.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Berichtsteile.h"
#include "Berichtszahl.h"
#include "Bezeichnungen.h"
#include "Bilder.h"
#include "Spalten.h"
#include "Tsv.h"

namespace {

// The enumerator's value is the position in a design's arrays nominal and schlimmste, so the order
// of Groesse and of those arrays must stay the same.
int index(Groesse g) {
    return static_cast<int>(g);
}

// Position of the acceleration in nominal and schlimmste, the quantity that the comfort classes
// are stated for throughout.
const int beschleunigung = static_cast<int>(Groesse::beschleunigung);

// The vertical case leaves the switch and shares the last return, so the function yields a name
// for any value.
const char* holeRichtungsname(Richtung r) {
    switch (r) {
    case Richtung::lateral:
        return "lateral";
    case Richtung::laengs:
        return "longitudinal";
    case Richtung::vertikal:
        break;
    }
    return "vertical";
}

std::string verkehrsname(int klasse) {
    return "TC" + std::to_string(klasse);
}

std::string komfortname(int klasse) {
    return "CL" + std::to_string(klasse);
}

// The traffic as the report names it: "TC3" or "0.4 pedestrians/m²".
std::string holeVerkehr(const Fussgaengeraufgabe& t, const Fussgaengerlast& last) {
    // A class of 0 or less means that the traffic has no class; the density then describes it.
    return t.bruecke.verkehrsklasse > 0 ? verkehrsname(t.bruecke.verkehrsklasse)
                                        : alsBerichtszahl(last.dichte) + " pedestrians/m\u00b2";
}

// The recommended design is kept as a position in entwuerfe, which must be valid here, as
// operator[] does not check it.
const Entwurfszeile& holeEmpfohlen(const Auslegung& a) {
    return a.entwuerfe[static_cast<std::size_t>(a.empfohlen)];
}

// The classes lie in a list parallel to a.entwuerfe, so i is the design's position there. Past the
// list's end the answer is 0, which komfortname turns into "CL0".
int klasseNominal(const Fussgaengerauslegung& f, std::size_t i) {
    return i < f.klasseNominal.size() ? f.klasseNominal[i] : 0;
}

// The same lookup for the worst case, which the verdict and the recommended class are taken from.
int klasseSchlimmste(const Fussgaengerauslegung& f, std::size_t i) {
    return i < f.klasseSchlimmste.size() ? f.klasseSchlimmste[i] : 0;
}

// Whether the worst case differs from the nominal structure: an uncertain
// frequency, or a crowd whose mass the robust design spans.
bool mitSchlimmstem(const Fussgaengerauslegung& f) {
    // The one switch for everything about the worst case: the report's extra table, the added
    // comfort columns and the wording of the verdict. Using it in all these places keeps them from
    // contradicting each other.
    return f.auslegung.aufgabe.unsicherheit > 0 || f.auslegung.aufgabe.zusatzmasse > 0;
}

// ψ's breakpoints in one line: "1.25 Hz 0, 1.7 Hz 1, …".
std::string beschreibePsi(const std::vector<Stuetzstelle>& psi) {
    // The separator goes in front of every breakpoint but the first, which is recognised by the
    // text still being empty.
    std::string text;
    for (const Stuetzstelle& s : psi)
        text +=
            (text.empty() ? "" : ", ") + alsBerichtszahl(s.hz) + " Hz " + alsBerichtszahl(s.psi);
    return text;
}

std::string beschreibeLastquelle(const Fussgaengerlast& last) {
    return last.eigenesPsi ? std::string("your own \u03c8 (psi)")
                           : std::string("the guideline's table of \u03c8");
}

// The mode, the deck, the load and the traffic, the crowd, the band and the
// absorber's mass.
void schreibeAufgabe(std::ostream& aus, const Fussgaengeraufgabe& t,
                     const Fussgaengerauslegung& f) {
    const Fussgaengerangaben& b = t.bruecke;
    const Auslegung& a = f.auslegung;
    const Fussgaengerlast& last = f.last;
    const double mStern = b.modalmasse;
    aus << "Footbridge: a " << holeRichtungsname(b.richtung) << " mode, modal mass M* "
        << alsBerichtszahl(mStern) << " kg at f1 = " << alsBerichtszahl(a.f1hz)
        << " Hz, damping ratio " << alsBerichtszahl(a.zeta1) << " (stiffness "
        << alsBerichtszahl(a.aufgabe.c1) << " N/m, damping " << alsBerichtszahl(a.aufgabe.d1)
        << " N\u00b7s/m)\n";
    aus << "Deck: " << alsBerichtszahl(b.flaeche) << " m\u00b2 loaded; the mode's shape: mean |"
        << "\u03c6| " << alsBerichtszahl(b.mittelBetrag) << ", mean \u03c6\u00b2 "
        << alsBerichtszahl(b.mittelQuadrat) << '\n';
    aus << "Load model: a stream of pedestrians as " << holeRichtlinie() << " gives it, "
        << alsBerichtszahl(last.lastProPerson) << " N a pedestrian along the mode, weighted by "
        << beschreibeLastquelle(last) << " over the step frequency: " << beschreibePsi(last.psi)
        << '\n';
    // A mode where ψ vanishes is not walked at resonance: every peak below lies off it.
    if (berechnePsi(last.psi, a.f1hz) == 0)
        aus << "Note: \u03c8 is 0 at f1 = " << alsBerichtszahl(a.f1hz)
            << " Hz: the pedestrians do not excite the mode at resonance, only off it\n";
    // The class appears in front of the density only where one was given; the density, n and n′
    // are printed in both cases.
    aus << "Traffic: "
        << (b.verkehrsklasse > 0 ? verkehrsname(b.verkehrsklasse) + ", " : std::string())
        << alsBerichtszahl(last.dichte)
        << " pedestrians/m\u00b2: n = " << alsBerichtszahl(last.fussgaenger)
        << " pedestrians, n\u2032 = " << alsBerichtszahl(last.nAequivalent)
        << " per m\u00b2, modal force " << alsBerichtszahl(last.modalkraft) << " N at \u03c8 = 1\n";
    // Each pedestrian's mass: the crowd's modal mass over n·mean φ².
    const double person = last.zusatzmasse / (last.fussgaenger * b.mittelQuadrat);
    // As an example, a crowd mass of 2800 kg from 80 pedestrians with a mean φ² of 0.5 gives
    // 2800/(80·0.5) = 70 kg for each, and on M* = 50000 kg it is 5.6 %.
    aus << "Crowd: " << alsBerichtszahl(last.fussgaenger) << " pedestrians of "
        << alsBerichtszahl(person) << " kg add a modal mass of "
        << alsBerichtszahl(last.zusatzmasse) << " kg ("
        << alsBerichtszahl(100 * last.zusatzmasse / mStern) << " % of M*)";
    // Two masses are kept apart here: last.zusatzmasse is the crowd that the load brings,
    // a.aufgabe.zusatzmasse the range that the robust design spans. The second is 0 where the
    // design leaves the crowd out, and then no range is printed.
    if (a.aufgabe.zusatzmasse > 0)
        aus << "; the worst case takes the modal mass anywhere from " << alsBerichtszahl(mStern)
            << " kg to " << alsBerichtszahl(mStern + a.aufgabe.zusatzmasse) << " kg";
    aus << '\n';
    // The frequency with the crowd on the deck: f1·√(M*/(M* + crowd)).
    if (f.zusatzmasseErheblich)
        aus << "Note: the crowd's modal mass exceeds 5 % of M*: with it on the deck the mode's "
               "frequency is "
            << alsBerichtszahl(a.f1hz * std::sqrt(mStern / (mStern + last.zusatzmasse)))
            << " Hz, not " << alsBerichtszahl(a.f1hz) << " Hz\n";
    const double u = a.aufgabe.unsicherheit;
    schreibeUnsicherheit(aus, u, a.f1hz);
    aus << "Comfort class to meet: ";
    // A class of 0 or less means that no target was set. The limit is looked up only for a real
    // class, and it depends on the direction of the mode as well.
    if (t.komfortklasse > 0)
        aus << komfortname(t.komfortklasse) << " (peak acceleration \u2264 "
            << alsBerichtszahl(holeKomfortgrenze(t.komfortklasse, b.richtung)) << " m/s\u00b2)\n";
    else
        aus << "none given\n";
    // Ends with an empty line, which separates the task from the table of traffic classes.
    aus << "Absorber mass: " << alsBerichtszahl(a.aufgabe.m2) << " kg (mass ratio "
        << alsBerichtszahl(t.massenverhaeltnis) << ")\n\n";
}

// The bare structure under every traffic class.
void schreibeKlassen(std::ostream& aus, double flaeche, const Fussgaengerauslegung& f) {
    aus << "The bare structure under each traffic class (the largest \u03c8-weighted peak "
           "acceleration over the step frequency)\n";
    // Two heading rows, names and then units; every data row fills the same six columns in this
    // order.
    std::vector<std::vector<std::string>> z = {
        {"traffic", "density", "pedestrians", "n\u2032", "peak acceleration", "comfort"},
        {"class", "P/m\u00b2", "", "1/m\u00b2", "m/s\u00b2", "class"}};
    // The density is worked back from the number of pedestrians and the loaded area: 40 on 200 m²
    // print as 0.2.
    for (const Verkehrszeile& k : f.klassen)
        z.push_back({verkehrsname(k.verkehrsklasse), alsBerichtszahl(k.fussgaenger / flaeche),
                     alsBerichtszahl(k.fussgaenger), alsBerichtszahl(k.nAequivalent),
                     alsBerichtszahl(k.spitze), komfortname(k.komfortklasse)});
    schreibeSpalten(aus, z);
    aus << '\n';
}

// Each design's peak acceleration and its comfort class under the traffic.
void schreibeKomfort(std::ostream& aus, const Fussgaengeraufgabe& t,
                     const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    const bool schlimmste = mitSchlimmstem(f);
    aus << "\nComfort under " << holeVerkehr(t, f.last) << " (peak acceleration and its class"
        << (schlimmste ? "; worst case over the band and the crowd's mass" : "") << ")\n";
    std::vector<std::vector<std::string>> z = {{"design", "peak", "class"}, {"", "m/s\u00b2", ""}};
    // The headings grow by two columns under the same flag that makes the lambda below add two
    // cells, so each row has either three or five cells. Changing one without the other would
    // shift the table.
    if (schlimmste) {
        z[0].insert(z[0].end(), {"worst case", "class"});
        z[1].insert(z[1].end(), {"m/s\u00b2", ""});
    }
    const auto zeile = [&](const Entwurfszeile& e, int nominal, int schlimmst) {
        std::vector<std::string> zellen = {e.name, alsBerichtszahl(e.nominal[beschleunigung].hoehe),
                                           komfortname(nominal)};
        if (schlimmste)
            zellen.insert(zellen.end(), {alsBerichtszahl(e.schlimmste[beschleunigung].hoehe),
                                         komfortname(schlimmst)});
        z.push_back(zellen);
    };
    // The bare structure comes first and has class fields of its own; the designs find theirs by
    // position.
    zeile(a.ohne, f.klasseOhneNominal, f.klasseOhneSchlimmste);
    for (std::size_t i = 0; i < a.entwuerfe.size(); ++i)
        zeile(a.entwuerfe[i], klasseNominal(f, i), klasseSchlimmste(f, i));
    schreibeSpalten(aus, z);
}

// The recommended design with its class, the verdict, the least mass ratio,
// lock-in and the static sag.
void schreibeUrteil(std::ostream& aus, const Fussgaengeraufgabe& t, const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    const Entwurfszeile& empfohlen = holeEmpfohlen(a);
    const std::size_t ie = static_cast<std::size_t>(a.empfohlen);
    const bool schlimmste = mitSchlimmstem(f);
    const std::string spitze = schlimmste ? "worst-case peak acceleration " : "peak acceleration ";
    // The worst-case field is read even where the label says just "peak acceleration". It must
    // therefore be filled for a design without a band or a range of mass too, where the two cases
    // coincide.
    const double wert = empfohlen.schlimmste[beschleunigung].hoehe;
    const int klasse = klasseSchlimmste(f, ie);
    const std::string verkehr = holeVerkehr(t, f.last);
    aus << "\nRecommended: " << empfohlen.name << " (" << holeEntwurfsbezeichnung(empfohlen.art)
        << "): absorber " << beschreibeTilger(empfohlen) << "; " << spitze << alsBerichtszahl(wert)
        << " m/s\u00b2: " << komfortname(klasse) << '\n';
    // One note for each design on a bound. The lower bound is shared by f and the damping ratio,
    // while the upper bounds differ.
    for (const std::string& name : a.amRand)
        aus << "Note: " << name << " lies on its search's bound (f and damping ratio \u2265 "
            << alsBerichtszahl(suchgrenze) << ", f \u2264 " << alsBerichtszahl(suchgrenzeF)
            << ", damping ratio \u2264 " << alsBerichtszahl(suchgrenzeZeta)
            << "): the least peak is a limit beyond it, not a design to build\n";
    // Both figures are worst cases, so that the bare structure and the recommended design are
    // compared on the same terms.
    if (!a.besserAlsOhne)
        aus << "Note: no absorber here beats the bare structure: its " << spitze
            << alsBerichtszahl(a.ohne.schlimmste[beschleunigung].hoehe)
            << " m/s\u00b2, the recommended design's " << alsBerichtszahl(wert) << " m/s\u00b2\n";
    // Without a target there is nothing to meet: the verdict states the class that is reached, and
    // the limit and the least mass ratio are left out.
    if (t.komfortklasse <= 0) {
        aus << "Verdict: " << komfortname(klasse) << " under " << verkehr << " with "
            << empfohlen.name << " (no comfort class given to meet)\n";
    } else {
        const std::string ziel = komfortname(t.komfortklasse);
        const double grenze = holeKomfortgrenze(t.komfortklasse, t.bruecke.richtung);
        // The sign and the words follow the same flag. A peak of 0.6 against a limit of 0.5 reads
        // "not met" and "> 0.5", followed by the class that is reached instead; when the target is
        // met, that addition is left out.
        aus << "Verdict: " << ziel << (a.erfuellt ? " met" : " not met") << " under " << verkehr
            << " by " << empfohlen.name << " (" << alsBerichtszahl(wert) << " m/s\u00b2 "
            << (a.erfuellt ? "\u2264 " : "> ") << alsBerichtszahl(grenze) << " m/s\u00b2"
            << (a.erfuellt ? "" : ": " + komfortname(klasse)) << ")\n";
        const std::string wer = "Least mass ratio that meets " + ziel + " under " + verkehr;
        // The order of the cases matters: kleinsteMu and kleinste are read only after the search
        // is known to have succeeded. A ratio of exactly 0 marks that the bare structure already
        // meets the class, so no absorber is described. With kleinsteUnterGrenze set, the ratio is
        // an upper bound: 0.001 reads "below 0.001, the least designed for", and the absorber
        // shown is the one at 0.001.
        if (!a.kleinsteGefunden)
            aus << wer << " with " << empfohlen.name << ": none up to 1\n";
        else if (a.kleinsteMu == 0)
            aus << wer << ": 0 (the bare structure meets it: "
                << alsBerichtszahl(a.ohne.schlimmste[beschleunigung].hoehe) << " m/s\u00b2)\n";
        else
            aus << wer << " with " << empfohlen.name << ": "
                << (a.kleinsteUnterGrenze ? "below " : "") << alsBerichtszahl(a.kleinsteMu)
                << (a.kleinsteUnterGrenze ? ", the least designed for; at " +
                                                alsBerichtszahl(a.kleinsteMu) + " absorber "
                                          : ", absorber ")
                << beschreibeTilger(a.kleinste) << "; " << spitze
                << alsBerichtszahl(a.kleinste.schlimmste[beschleunigung].hoehe) << " m/s\u00b2, "
                << (schlimmste ? "worst-case " : "") << "peak stroke "
                << alsBerichtszahl(a.kleinste.schlimmste[index(Groesse::hub)].hoehe) << " m\n";
    }
    if (t.bruecke.richtung == Richtung::lateral) {
        const double n = f.last.fussgaenger;
        // A critical number that is not finite means that no crowd locks the mode in, and it gets
        // its own wording, so it is tested first. Equality counts as lock-in: n = 100 with N_L =
        // 100 does lock in.
        const auto sperre = [n](double kritisch) {
            return !std::isfinite(kritisch) ? std::string("no lock-in at any number")
                   : n >= kritisch          ? std::string("lock-in")
                                            : std::string("no lock-in");
        };
        // Prints "none" where no critical number exists, in step with the first case of sperre.
        const auto zahl = [](double kritisch) {
            return std::isfinite(kritisch) ? alsBerichtszahl(kritisch) : std::string("none");
        };
        aus << "Lateral lock-in: the critical number of pedestrians N_L = " << zahl(f.kritischOhne)
            << " without the absorber, " << zahl(f.kritischEmpfohlen) << " with " << empfohlen.name
            << "; n = " << alsBerichtszahl(n) << " on the deck: " << sperre(f.kritischOhne)
            << " without the absorber, " << sperre(f.kritischEmpfohlen) << " with it\n";
        // Uses the same comparison as sperre, equality included, so the note appears exactly when
        // the line above reports lock-in with the absorber. An infinite critical number never
        // satisfies it.
        if (n >= f.kritischEmpfohlen)
            aus << "Note: the crowd still locks the mode in with " << empfohlen.name
                << " (N_L = " << zahl(f.kritischEmpfohlen) << " \u2264 n = " << alsBerichtszahl(n)
                << "): the comfort class alone does not settle the design; lock-in asks for more "
                   "damping from the absorber (more mass, or another tuning)\n";
    }
    // The spring carries the absorber's weight only when the mode is vertical. For example, 500 kg
    // on 70000 N/m sag by 500·9.80665/70000 ≈ 0.07 m. A value that is not finite is left out.
    if (t.bruecke.richtung == Richtung::vertikal && std::isfinite(f.absenkung))
        aus << "Static sag of " << empfohlen.name
            << "'s spring: m2\u00b7g/c2 = " << alsBerichtszahl(f.absenkung)
            << " m (g = 9.80665 m/s\u00b2)\n";
}

} // namespace

// Writes the whole report in reading order. The tables of designs and peaks are the general
// design's, given titles that fit pedestrians; the rest comes from the helpers above. The last
// argument of schreibeSpitzen chooses between the nominal peaks and the worst ones.
void schreibeFussgaengerbericht(std::ostream& aus, const Fussgaengeraufgabe& t,
                                const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    schreibeAufgabe(aus, t, f);
    schreibeKlassen(aus, t.bruecke.flaeche, f);
    schreibeEntwuerfe(aus, a);
    schreibeSpitzen(aus, a,
                    "Peaks under the pedestrians' load weighted by \u03c8 (the structure at f1 and "
                    "M*; where they lie, the step frequency)",
                    false);
    // Under the same condition the comfort table gains its worst-case columns, so the peaks behind
    // those columns are always listed before them.
    if (mitSchlimmstem(f)) {
        const double u = a.aufgabe.unsicherheit;
        // Without an uncertainty only the crowd's mass spans the worst case.
        std::string titel = "Worst peaks for the structure's ";
        // The title is pieced together from what varies. With u = 0.05 and 3000 kg it reads
        // "frequency from 0.95 to 1.05 f1 and its modal mass from M* to M* + 3000 kg"; with u = 0
        // it starts at the mass and adds that the stiffness is the one at f1.
        if (u > 0)
            titel += "frequency from " + alsBerichtszahl(1 - u) + " to " + alsBerichtszahl(1 + u) +
                     " f1";
        if (a.aufgabe.zusatzmasse > 0)
            titel += std::string(u > 0 ? " and its " : "") + "modal mass from M* to M* + " +
                     alsBerichtszahl(a.aufgabe.zusatzmasse) + " kg";
        if (!(u > 0))
            titel += " (its stiffness at f1)";
        schreibeSpitzen(aus, a, titel + ", and the frequency factor where they lie", true);
    }
    schreibeKomfort(aus, t, f);
    schreibeUrteil(aus, t, f);
}

// Builds the complete object before the single write at the end, so an exception on the way leaves
// no half-written JSON in the stream.
void schreibeFussgaengerJson(std::ostream& aus, const Fussgaengeraufgabe& t,
                             const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    const Fussgaengerlast& last = f.last;
    const Fussgaengerangaben& b = t.bruecke;
    nlohmann::json j = alsJsonObjekt(a);
    j["bare"]["comfort_class"] = komfortname(f.klasseOhneNominal);
    j["bare"]["worst_comfort_class"] = komfortname(f.klasseOhneSchlimmste);
    // Relies on alsJsonObjekt listing the designs in the order of a.entwuerfe, since the classes
    // are attached by position. An index past the end would not fail but lengthen the array.
    for (std::size_t i = 0; i < a.entwuerfe.size(); ++i) {
        j["designs"][i]["comfort_class"] = komfortname(klasseNominal(f, i));
        j["designs"][i]["worst_comfort_class"] = komfortname(klasseSchlimmste(f, i));
    }
    // The pedestrians' values are gathered in an object of their own and attached as "footbridge"
    // last, so their keys cannot collide with those of the general design.
    nlohmann::json g;
    g["direction"] = holeRichtungsname(b.richtung);
    g["deck_area"] = b.flaeche;
    g["mean_abs_shape"] = b.mittelBetrag;
    g["mean_square_shape"] = b.mittelQuadrat;
    g["load_model"] = holeRichtlinie();
    g["psi_table"] = last.eigenesPsi ? "psi" : holeRichtlinie();
    // Made an array explicitly, so that an empty list is written as [] and not as null. Each
    // breakpoint becomes a pair of frequency and ψ, such as [1.7, 1.0].
    g["psi"] = nlohmann::json::array();
    for (const Stuetzstelle& s : last.psi)
        g["psi"].push_back({s.hz, s.psi});
    // Null where the traffic was given without a class; the key itself is present either way.
    g["traffic_class"] =
        b.verkehrsklasse > 0 ? nlohmann::json(verkehrsname(b.verkehrsklasse)) : nullptr;
    g["pedestrian_density"] = last.dichte;
    g["pedestrians"] = last.fussgaenger;
    g["load_per_pedestrian"] = last.lastProPerson;
    g["n_equivalent"] = last.nAequivalent;
    g["modal_force"] = last.modalkraft;
    g["crowd_mass"] = last.zusatzmasse;
    g["crowd_mass_significant"] = f.zusatzmasseErheblich;
    g["comfort_class"] = t.komfortklasse > 0 ? nlohmann::json(komfortname(t.komfortklasse))
                                             : nlohmann::json(nullptr);
    // Unlike the class above, which becomes null, the limit and the answer are missing altogether
    // when no target was set. A reader has to test for the keys.
    if (t.komfortklasse > 0) {
        g["comfort_limit"] = holeKomfortgrenze(t.komfortklasse, b.richtung);
        g["meets_comfort_class"] = a.erfuellt;
    }
    // The worst case counts here, as in the report's verdict, even though each design also carries
    // its nominal class.
    g["recommended_comfort_class"] =
        komfortname(klasseSchlimmste(f, static_cast<std::size_t>(a.empfohlen)));
    g["classes"] = nlohmann::json::array();
    for (const Verkehrszeile& k : f.klassen)
        g["classes"].push_back({{"traffic_class", verkehrsname(k.verkehrsklasse)},
                                {"pedestrians", k.fussgaenger},
                                {"n_equivalent", k.nAequivalent},
                                {"peak_acceleration", k.spitze},
                                {"comfort_class", komfortname(k.komfortklasse)}});
    // JSON has no number for infinity, and a critical number may be infinite, so the word for that
    // case is passed along. The object exists for lateral modes only.
    if (b.richtung == Richtung::lateral) {
        nlohmann::json kritisch;
        setzeJson(kritisch, "bare", f.kritischOhne, "infinite");
        setzeJson(kritisch, "recommended", f.kritischEmpfohlen, "infinite");
        g["critical_pedestrians"] = kritisch;
    }
    // Present for vertical modes only, as in the report.
    if (b.richtung == Richtung::vertikal)
        setzeJson(g, "static_sag", f.absenkung);
    j["footbridge"] = g;
    aus << j.dump(2) << '\n';
}

namespace {

// Name and value lines for the pictures' titles and limit lines. Here the direction, the traffic
// and the target are text, while the limits are numbers in the data files' notation.
std::string fussgaengerinfo(const Fussgaengeraufgabe& t, const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    const Richtung r = t.bruecke.richtung;
    std::ostringstream aus;
    aus << "name\tvalue\n"
        << "title\t" << holeRichtungsname(r) << " mode, M* "
        << alsBerichtszahl(t.bruecke.modalmasse) << " kg at " << alsBerichtszahl(a.f1hz)
        << " Hz, damping ratio " << alsBerichtszahl(a.zeta1) << "; " << holeVerkehr(t, f.last)
        << ", n = " << alsBerichtszahl(f.last.fussgaenger)
        << "; absorber μ = " << alsBerichtszahl(t.massenverhaeltnis) << "; \u03c8: "
        << (f.last.eigenesPsi ? std::string("your own") : std::string(holeRichtlinie())) << '\n'
        << "direction\t" << holeRichtungsname(r) << '\n'
        << "traffic\t" << holeVerkehr(t, f.last) << '\n';
    // The limits of the three comfort classes for this direction, in lines named cl1 to cl3,
    // whether or not a target was set.
    for (int k = 1; k <= 3; ++k)
        aus << "cl" << k << '\t' << alsTsvZahl(holeKomfortgrenze(k, r)) << '\n';
    // Both target lines are written in either case, so a reader finds the same names in every
    // file; without a target they hold "none" and "nan".
    aus << "target\t" << (t.komfortklasse > 0 ? komfortname(t.komfortklasse) : std::string("none"))
        << '\n'
        << "target_limit\t"
        << (t.komfortklasse > 0 ? alsTsvZahl(holeKomfortgrenze(t.komfortklasse, r))
                                : std::string("nan"))
        << '\n'
        << "recommended\t" << holeEmpfohlen(a).name << '\n'
        << "designs\t" << a.entwuerfe.size() << '\n';
    return aus.str();
}

// ψ·|a| over the step frequency: 2001 points over ψ's breakpoints and a
// twentieth beyond each end, and every design's peak, so that each column's
// largest value is the report's peak.
std::string gewichtet(const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    const Auslegungsaufgabe& t = a.aufgabe;
    const std::vector<Stuetzstelle>& psi = f.last.psi;
    // Needs at least one breakpoint, and the breakpoints in ascending order. With ψ given from 1
    // to 3 Hz the width is 2 Hz, and the curves run from 0.9 to 3.1 Hz in steps of 0.0011 Hz; the
    // floor at 0 keeps the start from becoming negative.
    const double breite = psi.back().hz - psi.front().hz;
    const double von = std::max(0.0, psi.front().hz - 0.05 * breite),
                 bis = psi.back().hz + 0.05 * breite;
    std::vector<double> hz;
    for (int k = 0; k <= 2000; ++k)
        hz.push_back(von + (bis - von) * k / 2000);
    std::vector<const Entwurfszeile*> zeilen = {&a.ohne};
    for (const Entwurfszeile& e : a.entwuerfe)
        zeilen.push_back(&e);
    // Only nominal peaks are added, because the curves show the structure at f1 and M*. A peak
    // without a finite frequency adds no row.
    for (const Entwurfszeile* e : zeilen)
        if (std::isfinite(e->nominal[beschleunigung].hz))
            hz.push_back(e->nominal[beschleunigung].hz);
    // Sorted first, because std::unique removes only neighbouring duplicates, such as a peak
    // frequency that two designs share.
    std::sort(hz.begin(), hz.end());
    hz.erase(std::unique(hz.begin(), hz.end()), hz.end());
    // The bare structure and then the designs, in the order of the column headings below. The
    // excitation is fixed as a force, since pedestrians load the deck directly, and the frequency
    // factor 1.0 keeps the structure nominal.
    std::vector<Frequenzgang> gaenge = {Frequenzgang(a.zeta1, 1.0, nullptr, Anregung::kraft)};
    for (const Entwurfszeile& e : a.entwuerfe)
        gaenge.emplace_back(a.zeta1, 1.0, &e.entwurf, Anregung::kraft);
    // The acceleration's reference P/m1, P the modal force at ψ = 1.
    const double bezug =
        berechneBezug(Groesse::beschleunigung, t.m1, t.c1, Anregung::kraft, f.last.modalkraft);
    std::ostringstream aus;
    aus << "# step_frequency_hz\tpsi\tbare";
    for (const Entwurfszeile& e : a.entwuerfe)
        aus << '\t' << e.name;
    aus << '\n';
    // ψ is evaluated once for each row and multiplies every curve, so where it is 0 all
    // accelerations are 0 as well. A step frequency of 2.1 Hz on a mode at 2 Hz is evaluated at Ω
    // = 1.05.
    for (const double h : hz) {
        const double p = berechnePsi(psi, h);
        aus << alsTsvZahl(h) << '\t' << alsTsvZahl(p);
        // Ω = f/f1.
        const long double omega = static_cast<long double>(h / a.f1hz);
        for (const Frequenzgang& g : gaenge)
            aus << '\t'
                << alsTsvZahl(
                       p * bezug *
                       static_cast<double>(g.berechneBetrag(Groesse::beschleunigung, omega)));
        aus << '\n';
    }
    return aus.str();
}

// One line for each design, the bare structure first, with its peak accelerations in both cases.
// The classes are written as bare numbers, 2 and not "CL2", so that they can be plotted; the
// worst-case columns are there even when nothing varies.
std::string klassen(const Fussgaengerauslegung& f) {
    const Auslegung& a = f.auslegung;
    std::ostringstream aus;
    aus << "# design\tpeak_acceleration\tworst_acceleration\tcomfort_class\tworst_comfort_class\n";
    const auto zeile = [&](const Entwurfszeile& e, int nominal, int schlimmst) {
        aus << e.name << '\t' << alsTsvZahl(e.nominal[beschleunigung].hoehe) << '\t'
            << alsTsvZahl(e.schlimmste[beschleunigung].hoehe) << '\t' << nominal << '\t'
            << schlimmst << '\n';
    };
    zeile(a.ohne, f.klasseOhneNominal, f.klasseOhneSchlimmste);
    for (std::size_t i = 0; i < a.entwuerfe.size(); ++i)
        zeile(a.entwuerfe[i], klasseNominal(f, i), klasseSchlimmste(f, i));
    return aus.str();
}

} // namespace

// Has to name every file that berechneFussgaengerbilddaten returns: the three from
// berechneBilddaten and the three added to them. A file missing here would escape any check made
// with this list.
std::vector<std::string> holeFussgaengerbildnamen() {
    return {"auslegung.tsv",           "auslegung-frequenzgang.tsv",
            "auslegung-band.tsv",      "auslegung-fussgaenger.tsv",
            "auslegung-gewichtet.tsv", "auslegung-klassen.tsv"};
}

std::vector<Datei> berechneFussgaengerbilddaten(const Fussgaengeraufgabe& t,
                                                const Fussgaengerauslegung& f,
                                                const std::string& ordner) {
    // The general pictures' data come first and are taken over unchanged, so they follow the load
    // described in f.auslegung; the weighting by ψ is found only in the files added after them.
    std::vector<Datei> dateien = berechneBilddaten(f.auslegung, ordner);
    dateien.push_back({ordner + "/auslegung-fussgaenger.tsv", fussgaengerinfo(t, f)});
    dateien.push_back({ordner + "/auslegung-gewichtet.tsv", gewichtet(f)});
    dateien.push_back({ordner + "/auslegung-klassen.tsv", klassen(f)});
    return dateien;
}
