/*
 * Turns a finished Auslegung into a report, either as text for people or as one JSON object. Apart
 * from ratios and band edges formed for display, it calculates nothing: peaks, verdict and
 * recommendation are read from the Auslegung. schreibeBericht calls the section writers in reading
 * order, while schreibeJson dumps what alsJsonObjekt builds. Both paths take peaks from the arrays
 * nominal and schlimmste of an Entwurfszeile, indexed by Groesse. The bare structure is an
 * Entwurfszeile too, so a flag mitTilger tells the row writers to leave its absorber values out.
 */
#include "Bericht.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Berichtsteile.h"
#include "Bezeichnungen.h"
#include "Spalten.h"

namespace {

// The two forces leave the switch by break and share the return after it. With no default label, a
// compiler can warn about an enumerator that is not listed; until it gets its own case, such a
// value would be given in N.
const char* holeEinheit(Groesse g) {
    switch (g) {
    case Groesse::weg:
    case Groesse::hub:
    case Groesse::drift:
        return "m";
    case Groesse::beschleunigung:
        return "m/s\u00b2";
    case Groesse::federkraft:
    case Groesse::daempferkraft:
        break;
    }
    return "N";
}

// Distinguishes displacement from all the rest, so it fits only the two quantities a design can be
// made for; a stroke or a force passed here would be called "acceleration".
const char* holeAntwortname(Groesse a) {
    return a == Groesse::weg ? "displacement" : "acceleration";
}

// The enumerator's value is the position in the arrays nominal and schlimmste, so the order of
// Groesse and the order in which these arrays are filled must change together.
int index(Groesse g) {
    return static_cast<int>(g);
}

} // namespace

// The absorber of a design in one line.
std::string beschreibeTilger(const Entwurfszeile& z) {
    // Frequency appears twice on purpose, once in Hz and once as the ratio f. The text has no line
    // break, so callers can set it in the middle of a sentence.
    return alsBerichtszahl(z.m2) + " kg at " + alsBerichtszahl(z.hz) +
           " Hz (f = " + alsBerichtszahl(z.entwurf.f) + "), damping ratio " +
           alsBerichtszahl(z.entwurf.zeta) + "; spring " + alsBerichtszahl(z.c2) + " N/m, damper " +
           alsBerichtszahl(z.d2) + " N\u00b7s/m";
}

// A number for JSON: null where it is not finite, and then beside it
// NAME_status saying why: "unbounded" for an infinite peak, "infinite" for
// the frequency of a peak that is the limit as the frequency grows,
// "undefined" for a value that could not be formed (nan).
void setzeJson(nlohmann::json& j, const std::string& name, double wert, const char* unendlich) {
    // A finite value gets no status key, so the presence of NAME_status alone tells a reader that
    // the null has a reason. Example: an infinite hoehe under "peak_stroke" gives "peak_stroke":
    // null and "peak_stroke_status": "unbounded".
    if (std::isfinite(wert)) {
        j[name] = wert;
        return;
    }
    j[name] = nullptr;
    // Only nan and the infinities reach this line, so one test for nan separates them; the sign of
    // an infinity is not kept.
    j[name + "_status"] = std::isnan(wert) ? "undefined" : unendlich;
}

// With nlohmann::json's default sorted keys, the order of the assignments has no influence on the
// output; renaming a key, however, changes what readers of the JSON must look up.
nlohmann::json alsJson(const Entwurfszeile& z, bool mitTilger) {
    nlohmann::json j;
    j["name"] = z.name;
    j["label"] = holeEntwurfsbezeichnung(z.art);
    // The bare structure's object lacks these keys altogether instead of carrying nulls, so a null
    // elsewhere in the row keeps its meaning of a value that is not finite.
    if (mitTilger) {
        j["mass"] = z.m2;
        j["mass_ratio"] = z.entwurf.mu;
        j["frequency_hz"] = z.hz;
        j["frequency_ratio"] = z.entwurf.f;
        j["damping_ratio"] = z.entwurf.zeta;
        j["stiffness"] = z.c2;
        j["damping"] = z.d2;
    }
    // Both pointers refer into z and live no longer than this call; nothing is copied.
    const Spitzenwert* n = z.nominal;
    const Spitzenwert* w = z.schlimmste;
    setzeJson(j, "peak_displacement", n[index(Groesse::weg)].hoehe);
    // A frequency passes its own word for infinity, because the default "unbounded" speaks of a
    // peak's height. The worst-case rows below give r, a factor on f1, where these give hz.
    setzeJson(j, "peak_displacement_hz", n[index(Groesse::weg)].hz, "infinite");
    setzeJson(j, "peak_acceleration", n[index(Groesse::beschleunigung)].hoehe);
    setzeJson(j, "peak_acceleration_hz", n[index(Groesse::beschleunigung)].hz, "infinite");
    setzeJson(j, "worst_displacement", w[index(Groesse::weg)].hoehe);
    setzeJson(j, "worst_displacement_frequency_factor", w[index(Groesse::weg)].r);
    setzeJson(j, "worst_acceleration", w[index(Groesse::beschleunigung)].hoehe);
    setzeJson(j, "worst_acceleration_frequency_factor", w[index(Groesse::beschleunigung)].r);
    // Stroke, spring force and damper force exist only between structure and absorber, so they
    // follow the same flag as the absorber's data above.
    if (mitTilger) {
        setzeJson(j, "peak_stroke", n[index(Groesse::hub)].hoehe);
        setzeJson(j, "peak_spring_force", n[index(Groesse::federkraft)].hoehe);
        setzeJson(j, "peak_damper_force", n[index(Groesse::daempferkraft)].hoehe);
        setzeJson(j, "worst_stroke", w[index(Groesse::hub)].hoehe);
        setzeJson(j, "worst_spring_force", w[index(Groesse::federkraft)].hoehe);
        setzeJson(j, "worst_damper_force", w[index(Groesse::daempferkraft)].hoehe);
    }
    return j;
}

namespace {

// The structure, the excitation, the band and what the designs are made for.
void schreibeAufgabe(std::ostream& aus, const Auslegung& a) {
    const Auslegungsaufgabe& t = a.aufgabe;
    const bool kraft = t.anregung == Anregung::kraft;
    const double u = t.unsicherheit;
    aus << "Structure: modal mass " << alsBerichtszahl(t.m1) << " kg, stiffness "
        << alsBerichtszahl(t.c1) << " N/m, damping " << alsBerichtszahl(t.d1)
        << " N\u00b7s/m: frequency f1 = " << alsBerichtszahl(a.f1hz) << " Hz, damping ratio "
        << alsBerichtszahl(a.zeta1) << '\n';
    // Each branch joins its text to the std::string from alsBerichtszahl, which gives the
    // conditional one common type; the parentheses keep << from binding before the ?:.
    aus << "Excitation: "
        << (kraft ? "a harmonic force of " + alsBerichtszahl(t.amplitude) + " N on the structure"
                  : "a harmonic ground acceleration of " + alsBerichtszahl(t.amplitude) +
                        " m/s\u00b2 (displacements relative to the ground, accelerations "
                        "absolute)")
        << '\n';
    schreibeUnsicherheit(aus, u, a.f1hz);
    // The wording follows u: with u = 0 there is no band, and "worst-case" is dropped here as it
    // is in the verdict's texts.
    aus << "Designed for: the least " << (u > 0 ? "worst-case " : "") << "peak "
        << holeAntwortname(t.antwort) << " (" << holeEinheit(t.antwort) << ") of the structure\n";
    // The ratio is formed here from the task's masses, so m1 must not be zero. Example: m2 = 20 kg
    // on m1 = 1000 kg gives 0.02.
    aus << "Absorber mass: " << alsBerichtszahl(t.m2) << " kg (mass ratio "
        << alsBerichtszahl(t.m2 / t.m1) << ")\n\n";
}

} // namespace

// Each design's absorber, and the rules left out.
void schreibeEntwuerfe(std::ostream& aus, const Auslegung& a) {
    aus << "Designs\n";
    // The first two rows are heading and units; the rows added below must list their seven cells
    // in the same order, since nothing but position ties a number to its unit.
    std::vector<std::vector<std::string>> zeilen = {
        {"design", "mass", "frequency", "f", "damping", "spring", "damper"},
        {"", "kg", "Hz", "", "ratio", "N/m", "N\u00b7s/m"}};
    for (const Entwurfszeile& e : a.entwuerfe)
        zeilen.push_back({e.name, alsBerichtszahl(e.m2), alsBerichtszahl(e.hz),
                          alsBerichtszahl(e.entwurf.f), alsBerichtszahl(e.entwurf.zeta),
                          alsBerichtszahl(e.c2), alsBerichtszahl(e.d2)});
    schreibeSpalten(aus, zeilen);
    for (const KlassischeAbstimmung& r : a.ausgelassen)
        aus << "Left out: " << holeName(r.art) << ", which gives no absorber for this mass ratio "
            << "and damping ratio (f = " << alsBerichtszahl(r.f) << ", damping ratio "
            << alsBerichtszahl(r.zeta) << ")\n";
}

// The peaks of the bare structure and of every design: at f1, or where
// schlimmste the worst over the band with the frequency factor of each.
void schreibeSpitzen(std::ostream& aus, const Auslegung& a, const std::string& titel,
                     bool schlimmste) {
    aus << '\n' << titel << '\n';
    std::vector<std::vector<std::string>> z = {{"design", "displacement", "at", "acceleration",
                                                "at", "stroke", "spring force", "damper force"},
                                               {"", "m", schlimmste ? "f1 \u00d7" : "Hz",
                                                "m/s\u00b2", schlimmste ? "f1 \u00d7" : "Hz", "m",
                                                "N", "N"}};
    // Adds one row to z, which it captures by reference. The flag schlimmste chooses both the
    // array and the meaning of the "at" columns: r as a factor on f1, or hz in Hz, matching the
    // unit row above.
    auto zeile = [&](const Entwurfszeile& e, bool mitTilger) {
        const Spitzenwert* s = schlimmste ? e.schlimmste : e.nominal;
        const Spitzenwert& w = s[index(Groesse::weg)];
        const Spitzenwert& b = s[index(Groesse::beschleunigung)];
        std::vector<std::string> zellen = {
            e.name, alsBerichtszahl(w.hoehe), alsBerichtszahl(schlimmste ? w.r : w.hz),
            alsBerichtszahl(b.hoehe), alsBerichtszahl(schlimmste ? b.r : b.hz)};
        // The bare structure gets "-" instead of fewer cells, so its row has the same eight
        // columns as the others.
        for (Groesse k : {Groesse::hub, Groesse::federkraft, Groesse::daempferkraft})
            zellen.push_back(mitTilger ? alsBerichtszahl(s[index(k)].hoehe) : "-");
        z.push_back(zellen);
    };
    // The bare structure comes first, as the reference the designs below are compared with.
    zeile(a.ohne, false);
    for (const Entwurfszeile& e : a.entwuerfe)
        zeile(e, true);
    schreibeSpalten(aus, z);
}

namespace {

// How the recommended design's peak is named, with its unit: "worst-case
// peak displacement" and "m", or without the band "peak …".
struct Verdikttexte {
    int gi; // the response's index among the peaks
    std::string einheit;
    std::string antwort;
    std::string schlimmste; // "worst-case peak " or "peak "
};

Verdikttexte bildeVerdikttexte(const Auslegungsaufgabe& t) {
    const Groesse g = t.antwort;
    // The values fill the struct by position, so this order must match the fields gi, einheit,
    // antwort, schlimmste.
    return {index(g), holeEinheit(g), holeAntwortname(t.antwort),
            t.unsicherheit > 0 ? "worst-case peak " : "peak "};
}

// The recommended design, and the notes on what it does not say.
void schreibeEmpfehlung(std::ostream& aus, const Auslegung& a, const Verdikttexte& v) {
    // The index is not checked here: entwuerfe must not be empty and empfohlen must point into it.
    // The same holds in schreibeGrenze and alsJsonObjekt.
    const Entwurfszeile& empfohlen = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)];
    // The height comes from schlimmste even when u is 0 and the text says just "peak", so that
    // array must be filled without a band as well.
    aus << "\nRecommended: " << empfohlen.name << " (" << holeEntwurfsbezeichnung(empfohlen.art)
        << "): absorber " << beschreibeTilger(empfohlen) << "; " << v.schlimmste << v.antwort << ' '
        << alsBerichtszahl(empfohlen.schlimmste[v.gi].hoehe) << ' ' << v.einheit << '\n';
    for (const std::string& name : a.amRand)
        aus << "Note: " << name << " lies on its search's bound (f and damping ratio \u2265 "
            << alsBerichtszahl(suchgrenze) << ", f \u2264 " << alsBerichtszahl(suchgrenzeF)
            << ", damping ratio \u2264 " << alsBerichtszahl(suchgrenzeZeta)
            << "): the least peak is a limit beyond it, not a design to build\n";
    if (!a.besserAlsOhne)
        aus << "Note: no absorber here beats the bare structure: its " << v.schlimmste << v.antwort
            << " is " << alsBerichtszahl(a.ohne.schlimmste[v.gi].hoehe) << ' ' << v.einheit
            << ", the recommended design's " << alsBerichtszahl(empfohlen.schlimmste[v.gi].hoehe)
            << ' ' << v.einheit << '\n';
}

// The limit, whether the recommended design meets it, and the least mass
// ratio that does.
void schreibeGrenze(std::ostream& aus, const Auslegung& a, const Verdikttexte& v) {
    // Without a limit, none of the verdict fields or the least mass is read.
    if (!a.mitGrenze) {
        aus << "Limit: none given\n";
        return;
    }
    const Entwurfszeile& empfohlen = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)];
    aus << "Limit: " << v.schlimmste << v.antwort << " \u2264 " << alsBerichtszahl(a.aufgabe.grenze)
        << ' ' << v.einheit << ": " << (a.erfuellt ? "met" : "not met") << " by " << empfohlen.name
        << " (" << alsBerichtszahl(empfohlen.schlimmste[v.gi].hoehe) << ' ' << v.einheit << ")\n";
    // The order of the cases matters. kleinsteMu counts only once a solution was found, and
    // exactly 0 means that no absorber is needed, so a.kleinste is described only in the last
    // branch. There kleinsteUnterGrenze changes the wording to "below", because the value shown is
    // then the smallest one tried, not the true least.
    if (!a.kleinsteGefunden)
        aus << "Least mass ratio that meets the limit with " << empfohlen.name
            << ": none up to 1\n";
    else if (a.kleinsteMu == 0)
        aus << "Least mass ratio that meets the limit: 0 (the structure meets it without "
               "absorber: "
            << alsBerichtszahl(a.ohne.schlimmste[v.gi].hoehe) << ' ' << v.einheit << ")\n";
    else
        aus << "Least mass ratio that meets the limit with " << empfohlen.name << ": "
            << (a.kleinsteUnterGrenze ? "below " : "") << alsBerichtszahl(a.kleinsteMu)
            << (a.kleinsteUnterGrenze
                    ? ", the least designed for; at " + alsBerichtszahl(a.kleinsteMu) + " absorber "
                    : ", absorber ")
            << beschreibeTilger(a.kleinste) << "; " << v.schlimmste << v.antwort << ' '
            << alsBerichtszahl(a.kleinste.schlimmste[v.gi].hoehe) << ' ' << v.einheit << ", "
            << v.schlimmste << "stroke "
            << alsBerichtszahl(a.kleinste.schlimmste[index(Groesse::hub)].hoehe) << " m\n";
}

} // namespace

void schreibeBericht(std::ostream& aus, const Auslegung& a) {
    const double u = a.aufgabe.unsicherheit;
    schreibeAufgabe(aus, a);
    schreibeEntwuerfe(aus, a);
    schreibeSpitzen(aus, a, "Peaks at the structure's frequency f1", false);
    // Without a band the second table is skipped. Example: u = 0.05 heads it with 0.95 to 1.05 f1.
    if (u > 0)
        schreibeSpitzen(aus, a,
                        "Worst peaks for the structure's frequency from " + alsBerichtszahl(1 - u) +
                            " to " + alsBerichtszahl(1 + u) +
                            " f1, and the frequency factor where they lie",
                        true);
    // Built once and passed to both parts, so recommendation and limit name the same response,
    // unit and kind of peak.
    const Verdikttexte v = bildeVerdikttexte(a.aufgabe);
    schreibeEmpfehlung(aus, a, v);
    schreibeGrenze(aus, a, v);
}

void schreibeJson(std::ostream& aus, const Auslegung& a) {
    // The whole object is built and turned into text before the result is written; dump throws if
    // a string, such as a design's name, is not valid UTF-8.
    aus << alsJsonObjekt(a).dump(2) << '\n';
}

nlohmann::json alsJsonObjekt(const Auslegung& a) {
    const Auslegungsaufgabe& t = a.aufgabe;
    nlohmann::json j;
    // The nested braces of key and value pairs become a JSON object. These numbers do not go
    // through setzeJson, so one that is not finite would be dumped as null without a status.
    j["structure"] = {{"mass", t.m1},
                      {"stiffness", t.c1},
                      {"damping", t.d1},
                      {"frequency_hz", a.f1hz},
                      {"damping_ratio", a.zeta1}};
    j["excitation"] = t.anregung == Anregung::kraft ? "force" : "base";
    j["amplitude"] = t.amplitude;
    j["uncertainty"] = t.unsicherheit;
    j["response"] = holeAntwortname(t.antwort);
    j["bare"] = alsJson(a.ohne, false);
    // Set before the loop so that "designs" is there as an empty array even if no design is added.
    j["designs"] = nlohmann::json::array();
    for (const Entwurfszeile& e : a.entwuerfe)
        j["designs"].push_back(alsJson(e, true));
    // Unlike "designs", this key appears only when a rule was left out, so readers must allow for
    // its absence.
    if (!a.ausgelassen.empty()) {
        j["rules_left_out"] = nlohmann::json::array();
        for (const KlassischeAbstimmung& r : a.ausgelassen)
            j["rules_left_out"].push_back(holeName(r.art));
    }
    j["recommended"] = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)].name;
    j["on_search_bound"] = a.amRand;
    j["beats_bare"] = a.besserAlsOhne;
    if (a.mitGrenze) {
        j["limit"] = t.grenze;
        j["meets_limit"] = a.erfuellt;
        j["least_mass_below_range"] = a.kleinsteUnterGrenze;
        // Three outcomes can be told apart: nothing found gives null for both keys, a ratio of 0
        // gives 0 with a null design, and a positive ratio comes with its full row. The explicit
        // json(nullptr) gives both branches of the conditional the same type.
        if (!a.kleinsteGefunden) {
            j["least_mass_ratio"] = nullptr;
            j["least_mass_design"] = nullptr;
        } else {
            j["least_mass_ratio"] = a.kleinsteMu;
            j["least_mass_design"] =
                a.kleinsteMu > 0 ? alsJson(a.kleinste, true) : nlohmann::json(nullptr);
        }
    }
    return j;
}

// Example: u = 0.05 and f1 = 2 Hz give "from 0.95 to 1.05 f1 (1.9 Hz to 2.1 Hz)", apart from how
// alsBerichtszahl rounds.
void schreibeUnsicherheit(std::ostream& aus, double u, double f1hz) {
    aus << "Uncertainty: ";
    if (u > 0)
        aus << "the structure's frequency anywhere from " << alsBerichtszahl(1 - u) << " to "
            << alsBerichtszahl(1 + u) << " f1 (" << alsBerichtszahl((1 - u) * f1hz) << " Hz to "
            << alsBerichtszahl((1 + u) * f1hz) << " Hz)\n";
    else
        aus << "none (the structure's frequency is f1)\n";
}
