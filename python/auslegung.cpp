// The Python module's design of the one-mode absorber: auslegung's optimum,
// its design report, the responses of its pictures and vergleich's design
// charts.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Abstimmungen.h"
#include "Arbeitsteilung.h"
#include "Aufgaben.h"
#include "Auslegung.h"
#include "Auslegungsbericht.h"
#include "Bericht.h"
#include "Bezeichnungen.h"
#include "Entwurf.h"
#include "Ergebnisse.h"
#include "Frequenzgang.h"
#include "Konstanten.h"
#include "Tilgermodell.h"
#include "Unterbrechung.h"

namespace {

// Filled by alsKarten and bound as Charts. mu and zeta1 are the axes: in the arrays of werte a row
// is one ζ1 and a column one μ. The entries of namen are the keys of werte, in the order in which
// the tunings first turn up in the points.
struct Kartenergebnis {
    std::string anregung;
    py::array_t<double> mu, zeta1;
    std::vector<std::string> namen;
    py::dict werte; // name → dict of arrays (zeta1 × mu)
};

// The match is exact, so case and spaces count; any other text, the empty one too, ends in the
// ValueError that lists the accepted words. A new quantity needs an entry in the table and its
// word in that message.
Groesse alsGroesseAus(const std::string& text) {
    const std::pair<const char*, Groesse> namen[] = {{"displacement", Groesse::weg},
                                                     {"acceleration", Groesse::beschleunigung},
                                                     {"stroke", Groesse::hub},
                                                     {"spring_force", Groesse::federkraft},
                                                     {"damper_force", Groesse::daempferkraft}};
    for (const auto& [name, groesse] : namen)
        if (text == name)
            return groesse;
    throw py::value_error("quantity = " + alsWert(text) +
                          ": expected displacement, acceleration, stroke, spring_force or "
                          "damper_force");
}

// Turns one row of the report into a Design. With mitTilger false the row is the bare structure,
// and whatever belongs to the absorber is set to 0 or NaN instead of being read from z. stati
// stays empty here; alsBerichtsergebnis fills it afterwards. Needs the GIL, since the result holds
// Python objects.
Entwurfsergebnis alsEntwurfsergebnis(const Entwurfszeile& z, bool mitTilger) {
    // The two arrays of peaks are indexed by the enum's own value, so the order of Groesse and the
    // order in which the arrays are filled must stay the same. A nominal peak is read with the
    // frequency hz where it lies, a worst-case peak with the frequency factor r.
    const auto n = [&](Groesse g) { return z.nominal[static_cast<int>(g)]; };
    const auto w = [&](Groesse g) { return z.schlimmste[static_cast<int>(g)]; };
    Entwurfsergebnis e{};
    e.name = z.name;
    e.bezeichnung = holeEntwurfsbezeichnung(z.art);
    // Without an absorber its mass, mass ratio, spring and damper are truly 0, but a frequency or
    // a damping ratio of something that is not there has no value, hence NaN for hz, f and zeta.
    e.masse = mitTilger ? z.m2 : 0;
    e.mu = mitTilger ? z.entwurf.mu : 0;
    e.hz = mitTilger ? z.hz : keineZahl;
    e.f = mitTilger ? z.entwurf.f : keineZahl;
    e.zeta = mitTilger ? z.entwurf.zeta : keineZahl;
    e.c2 = mitTilger ? z.c2 : 0;
    e.d2 = mitTilger ? z.d2 : 0;
    e.spitzeWeg = n(Groesse::weg).hoehe;
    e.spitzeWegHz = n(Groesse::weg).hz;
    e.spitzeBeschl = n(Groesse::beschleunigung).hoehe;
    e.spitzeBeschlHz = n(Groesse::beschleunigung).hz;
    e.schlimmsteWeg = w(Groesse::weg).hoehe;
    e.schlimmsteWegR = w(Groesse::weg).r;
    e.schlimmsteBeschl = w(Groesse::beschleunigung).hoehe;
    e.schlimmsteBeschlR = w(Groesse::beschleunigung).r;
    // Stroke, spring force and damper force act between the structure and the absorber, so the
    // bare structure gets NaN for them, nominal and worst, while its displacement and acceleration
    // above are real peaks.
    e.spitzeHub = mitTilger ? n(Groesse::hub).hoehe : keineZahl;
    e.spitzeFeder = mitTilger ? n(Groesse::federkraft).hoehe : keineZahl;
    e.spitzeDaempfer = mitTilger ? n(Groesse::daempferkraft).hoehe : keineZahl;
    e.schlimmsteHub = mitTilger ? w(Groesse::hub).hoehe : keineZahl;
    e.schlimmsteFeder = mitTilger ? w(Groesse::federkraft).hoehe : keineZahl;
    e.schlimmsteDaempfer = mitTilger ? w(Groesse::daempferkraft).hoehe : keineZahl;
    return e;
}

// The model's design task, refused as auslegung refuses it: the quantity
// outside its range named by the model's keys, which are the module's.
Auslegungsaufgabe holeAuslegungsaufgabe(const Tilgermodell& m) {
    // A footbridge's load is its traffic's, weighted by ψ over the
    // frequency, which the one-mode calls do not take: said, not ignored.
    if (istFussgaengermodell(m.e))
        throw py::value_error("a footbridge's model (its load from the traffic, weighted by psi): "
                              "design(model) designs it");
    // The task is built first and then checked as a whole. A negative index means that no quantity
    // lies outside its range; otherwise beschreibe turns the violation into the message of the
    // ValueError.
    const Auslegungsaufgabe aufgabe = bildeAuslegungsaufgabe(m.e);
    const Bereichsverletzung fehler = pruefeAufgabe(aufgabe);
    if (fehler.index >= 0)
        throw py::value_error(beschreibe(fehler));
    return aufgabe;
}

// auslegung's optimum (berechneEntwuerfe, the designs it recommends): the
// least nominal peak of the model's response, and, for robust, the least
// worst-case peak over the model's uncertainty band.
Tilgerentwurf berechneOptimum(const Tilgermodell& m, bool robust) {
    // The search always runs through berechneEntwuerfe and its member robust is what is read. For
    // robust false the band is passed as 0, so it shrinks to the nominal frequency and the worst
    // case over it is the nominal peak. This runs while optimum has released the GIL, so nothing
    // here may touch a Python object.
    const Tilgerdaten d = holeDaten(m);
    return berechneEntwuerfe(d.mu, d.zeta1, robust ? m.e.unsicherheit : 0, m.e.anregung,
                             m.e.antwort)
        .robust;
}

} // namespace

// auslegung's report as results: the numbers of its designs, and where one is
// not finite, NAME_status beside it as --json gives it.
Berichtsergebnis alsBerichtsergebnis(const Auslegungsaufgabe& aufgabe, const Auslegung& a,
                                     const py::dict& j) {
    // The numbers come straight from a and only the statuses from j, so no number passes through
    // the JSON text. The caller must hold the GIL, since the report holds Python objects.
    Berichtsergebnis b;
    // Filled by position: the order must follow the members of Bauwerk, that is mass, stiffness,
    // damping, frequency in Hz, damping ratio. All of them are doubles, so a swapped pair would
    // still compile.
    b.bauwerk = {aufgabe.m1, aufgabe.c1, aufgabe.d1, a.f1hz, a.zeta1};
    b.anregung = alsText(aufgabe.anregung);
    b.amplitude = aufgabe.amplitude;
    b.unsicherheit = aufgabe.unsicherheit;
    b.antwort = aufgabe.antwort == Groesse::weg ? "displacement" : "acceleration";
    b.ohne = alsEntwurfsergebnis(a.ohne, false);
    for (const Entwurfszeile& z : a.entwuerfe)
        b.entwuerfe.push_back(alsEntwurfsergebnis(z, true));
    // The recommendation is an index into a.entwuerfe and is handed on as that design's name,
    // which DesignReport.design(name) accepts. The index is not checked here, so it must be valid
    // and the list must not be empty.
    b.empfohlen = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)].name;
    b.amRand = a.amRand;
    b.besser = a.besserAlsOhne;
    for (const KlassischeAbstimmung& r : a.ausgelassen)
        b.ausgelassen.push_back(holeName(r.art));
    // The struct gives these five no default, and a default py::object is a null handle, not None.
    // Setting them here gives Python a proper None wherever the branches below do not run.
    b.grenze = b.erfuellt = b.kleinsteMu = b.kleinste = b.kleinsteUnterGrenze = py::none();
    if (a.mitGrenze) {
        b.grenze = py::cast(aufgabe.grenze);
        b.erfuellt = py::cast(a.erfuellt);
        b.kleinsteUnterGrenze = py::cast(a.kleinsteUnterGrenze);
        // With a limit, meets_limit is always set, but the least mass only where one was found. A
        // least μ of 0 is reported as the number 0 without a design, as there is no absorber to
        // describe; so least_mass_design can be None while least_mass_ratio is not.
        if (a.kleinsteGefunden) {
            b.kleinsteMu = py::cast(a.kleinsteMu);
            if (a.kleinsteMu > 0)
                b.kleinste = py::cast(alsEntwurfsergebnis(a.kleinste, true));
        }
    }
    // Where a number is not finite, --json gives null and NAME_status
    // beside it: to_dict carries the same, taken from the report itself.
    const auto stati = [](const py::handle entwurf, Entwurfsergebnis& e) {
        // Copies the keys that end in _status. The test size > 7 comes first because the
        // subtraction is unsigned and would wrap for a shorter key. For peak_stroke_status, 18
        // characters, the comparison starts at 11 and finds the suffix; for name, 4 characters, it
        // is not reached.
        for (const auto& [name, wert] : entwurf.cast<py::dict>()) {
            const std::string text = py::str(name);
            if (text.size() > 7 && text.compare(text.size() - 7, 7, "_status") == 0)
                e.stati[name] = wert;
        }
    };
    stati(j["bare"], b.ohne);
    const py::list entwuerfe = j["designs"];
    // Pairs the designs by position, not by name, so the report's JSON must list them in the order
    // of a.entwuerfe, from which b.entwuerfe was built above.
    for (std::size_t i = 0; i < b.entwuerfe.size(); ++i)
        stati(entwuerfe[i], b.entwuerfe[i]);
    if (!b.kleinste.is_none()) {
        // kleinste already is a Python object, so the struct is copied out, completed and wrapped
        // anew. The copy still shares its stati dict with the one it came from, because copying a
        // py::dict copies only the reference.
        Entwurfsergebnis e = b.kleinste.cast<Entwurfsergebnis>();
        stati(j["least_mass_design"], e);
        b.kleinste = py::cast(e);
    }
    return b;
}

namespace {

// The design charts' points as arrays over ζ1 × μ, one dict per tuning.
Kartenergebnis alsKarten(const std::vector<Entwurfspunkt>& punkte, Anregung anregung,
                         int anzahlMu) {
    // The number of rows is fixed by entwurfZeta1, the number of columns by the caller. punkte
    // must hold nz × anzahlMu points with μ running fastest, as the index split below relies on
    // it.
    const int nz = static_cast<int>(std::size(entwurfZeta1));
    Kartenergebnis k;
    k.anregung = alsText(anregung);
    std::vector<double> mu, zeta1(std::begin(entwurfZeta1), std::end(entwurfZeta1));
    // The axis is computed again from the index, not taken from the points. The columns therefore
    // carry the right μ only if punkte was computed with the same anzahlMu; design_charts passes
    // one value to both.
    for (int i = 0; i < anzahlMu; ++i)
        mu.push_back(entwurfMu(i, anzahlMu));
    k.mu = alsFeld(mu);
    k.zeta1 = alsFeld(zeta1);
    // spalten and felder belong together by position: the s-th key names the s-th member. A new
    // column must be added to both at the same place.
    const char* spalten[] = {"frequency_ratio", "damping_ratio", "peak",       "h2",
                             "decay_rate",      "peak_vs_best",  "h2_vs_best", "decay_vs_best"};
    double Entwurfswert::*felder[] = {&Entwurfswert::f,           &Entwurfswert::zeta,
                                      &Entwurfswert::spitze,      &Entwurfswert::h2,
                                      &Entwurfswert::abklingrate, &Entwurfswert::spitzeAbstand,
                                      &Entwurfswert::h2Abstand,   &Entwurfswert::abklingAbstand};
    // The map sorts by name, so it serves only for looking up; the order shown to the caller is
    // kept in k.namen.
    std::map<std::string, std::vector<py::array_t<double>>> felderJeName;
    for (std::size_t p = 0; p < punkte.size(); ++p) {
        // Undoes p = iz × anzahlMu + im. With 60 mass ratios, point 125 gives iz = 2 and im = 5:
        // the third damping ratio, 0.02, and the sixth mass ratio.
        const int iz = static_cast<int>(p) / anzahlMu, im = static_cast<int>(p) % anzahlMu;
        for (const Entwurfswert& w : punkte[p].werte) {
            // try_emplace leaves an existing entry alone and reports in neu whether this name is
            // new. Only on its first appearance does a tuning enter namen and get its arrays, one
            // per column of spalten.
            auto [eintrag, neu] = felderJeName.try_emplace(holeName(w.art));
            if (neu) {
                k.namen.push_back(holeName(w.art));
                for (std::size_t s = 0; s < std::size(spalten); ++s) {
                    py::array_t<double> feld({py::ssize_t{nz}, py::ssize_t{anzahlMu}});
                    // A new array's memory is not initialised. The NaN must go in before any
                    // value, since a point at which a rule gives nothing has no entry for it and
                    // its cell is never written again.
                    std::fill(feld.mutable_data(), feld.mutable_data() + feld.size(), keineZahl);
                    eintrag->second.push_back(feld);
                }
            }
            for (std::size_t s = 0; s < std::size(spalten); ++s)
                eintrag->second[s].mutable_at(iz, im) = w.*felder[s];
        }
    }
    // Walks namen instead of the map, so that the keys of values come in the same order as names.
    // The arrays are handed over by reference, without copying their data.
    for (const std::string& name : k.namen) {
        py::dict d;
        for (std::size_t s = 0; s < std::size(spalten); ++s)
            d[spalten[s]] = felderJeName[name][s];
        k.werte[py::str(name)] = d;
    }
    return k;
}

// A design, bare or with its absorber, in SI units.
void bindeEntwurfsergebnis(py::module_& modul) {
    // The order of the feld calls is the order of to_dict and of the repr. The keys from zusaetze
    // follow them in to_dict only; they are neither attributes nor part of the repr. umbenannt
    // works through __getattr__, which Python asks only when the normal lookup fails, so a former
    // name must not also be a present attribute.
    Ergebnisklasse<Entwurfsergebnis>(
        modul, "Design",
        "One design of auslegung's report, in SI units; attributes as its --json keys, the "
        "absorber's by the model file's (m2, c2, d2).")
        .feld("name", &Entwurfsergebnis::name,
              "den-hartog, ..., optimum-peak, optimum-robust; bare")
        .feld("label", &Entwurfsergebnis::bezeichnung, "the name for people")
        .feld("m2", &Entwurfsergebnis::masse, "absorber mass, kg")
        .feld("mass_ratio", &Entwurfsergebnis::mu, "m2/m1, no unit")
        .feld("frequency_hz", &Entwurfsergebnis::hz, "the absorber's own frequency, Hz")
        .feld("frequency_ratio", &Entwurfsergebnis::f, "f = omega_a/omega1, no unit")
        .feld("damping_ratio", &Entwurfsergebnis::zeta, "zeta relative to omega_a, no unit")
        .feld("c2", &Entwurfsergebnis::c2, "coupling spring, N/m")
        .feld("d2", &Entwurfsergebnis::d2, "coupling damper, N*s/m")
        .feld("peak_displacement", &Entwurfsergebnis::spitzeWeg, "m")
        .feld("peak_displacement_hz", &Entwurfsergebnis::spitzeWegHz, "where it lies, Hz")
        .feld("peak_acceleration", &Entwurfsergebnis::spitzeBeschl, "m/s^2")
        .feld("peak_acceleration_hz", &Entwurfsergebnis::spitzeBeschlHz, "where it lies, Hz")
        .feld("peak_stroke", &Entwurfsergebnis::spitzeHub, "|x1 - x2|, m")
        .feld("peak_spring_force", &Entwurfsergebnis::spitzeFeder, "N")
        .feld("peak_damper_force", &Entwurfsergebnis::spitzeDaempfer, "N")
        .feld("worst_displacement", &Entwurfsergebnis::schlimmsteWeg, "the worst over the band, m")
        .feld("worst_displacement_frequency_factor", &Entwurfsergebnis::schlimmsteWegR,
              "r where it lies, no unit")
        .feld("worst_acceleration", &Entwurfsergebnis::schlimmsteBeschl, "m/s^2")
        .feld("worst_acceleration_frequency_factor", &Entwurfsergebnis::schlimmsteBeschlR,
              "r where it lies, no unit")
        .feld("worst_stroke", &Entwurfsergebnis::schlimmsteHub, "m")
        .feld("worst_spring_force", &Entwurfsergebnis::schlimmsteFeder, "N")
        .feld("worst_damper_force", &Entwurfsergebnis::schlimmsteDaempfer, "N")
        .feld("comfort_class", &Entwurfsergebnis::komfortklasse,
              "a footbridge's comfort class by the nominal peak acceleration, 'CL1' ... 'CL4'; "
              "None for any other task")
        .feld("worst_comfort_class", &Entwurfsergebnis::komfortklasseSchlimmste,
              "the same by the worst-case peak acceleration (over the band and the crowd's mass)")
        .zusaetze(&Entwurfsergebnis::stati)
        .umbenannt("mass", "m2")
        .umbenannt("stiffness", "c2")
        .umbenannt("damping", "d2")
        .fertig();
}

// The report: the structure, the designs and the least mass for a limit.
void bindeBerichtsergebnisse(py::module_& modul) {
    // The present and former names differ from those of Design: mass is valid here but retired
    // there in favour of m2, and frequency_hz is valid there but retired here in favour of
    // frequency.
    Ergebnisklasse<Bauwerk>(modul, "Structure",
                            "The structure's mode, SI units, by the model file's keys.")
        .feld("mass", &Bauwerk::masse, "m1, kg")
        .feld("c1", &Bauwerk::steifigkeit, "main spring, N/m")
        .feld("d1", &Bauwerk::daempfung, "main damper, N*s/m")
        .feld("frequency", &Bauwerk::hz, "f1, Hz")
        .feld("damping_ratio", &Bauwerk::zeta1, "zeta1, no unit")
        .umbenannt("stiffness", "c1")
        .umbenannt("damping", "d1")
        .umbenannt("frequency_hz", "frequency")
        .fertig();
    // Reading designs builds a new Python list each time, so appending to it does not change the
    // report. fertig returns the plain py::class_, which is why design is added after it: as a
    // method it stays out of to_dict and the repr.
    Ergebnisklasse<Berichtsergebnis>(modul, "DesignReport",
                                     "auslegung's design report; attributes as its --json "
                                     "keys, where a model file has a key by the file's.")
        .feld("structure", &Berichtsergebnis::bauwerk, "the structure (Structure)")
        .feld("excitation", &Berichtsergebnis::anregung, "'force' or 'base'")
        .feld("amplitude", &Berichtsergebnis::amplitude, "N, or m/s^2 under base excitation")
        .feld("uncertainty", &Berichtsergebnis::unsicherheit, "u, no unit")
        .feld("response", &Berichtsergebnis::antwort, "'displacement' or 'acceleration'")
        .feld("bare", &Berichtsergebnis::ohne, "the structure without absorber (Design)")
        .feld("designs", &Berichtsergebnis::entwuerfe,
              "list of Design: the rules, optimum-peak, optimum-robust")
        .feld("recommended", &Berichtsergebnis::empfohlen, "the recommended design's name")
        .feld("on_search_bound", &Berichtsergebnis::amRand,
              "the optima whose f or zeta lies on a bound of the search (f and zeta >= 1e-6, "
              "f <= 10, zeta <= 1)")
        .feld("beats_bare", &Berichtsergebnis::besser,
              "whether the recommended design's peak lies below the bare structure's")
        .feld("rules_left_out", &Berichtsergebnis::ausgelassen,
              "the rules that give no absorber here (f or zeta not positive)")
        .feld("limit", &Berichtsergebnis::grenze, "m or m/s^2; None where none is given")
        .feld("meets_limit", &Berichtsergebnis::erfuellt,
              "whether the recommended design meets it; None without limit")
        .feld("least_mass_ratio", &Berichtsergebnis::kleinsteMu,
              "the least mu <= 1 that meets the limit; None where none does or no limit is given")
        .feld("least_mass_below_range", &Berichtsergebnis::kleinsteUnterGrenze,
              "whether the least mu lies below 1e-12, the least designed for (least_mass_ratio is "
              "then 1e-12, which meets the limit); None without limit")
        .feld("least_mass_design", &Berichtsergebnis::kleinste, "its design (Design), or None")
        .feld("footbridge", &Berichtsergebnis::bruecke,
              "a footbridge's load, traffic classes and verdicts (Footbridge); None for any "
              "other task")
        .fertig()
        .def(
            "design",
            [](const Berichtsergebnis& b, const std::string& name) {
                // Searches only the designs list, so the bare structure is reached through the
                // attribute bare and not by name. An unknown name raises KeyError, for example "no
                // design xyz". The lambda returns by value, so the caller gets a copy.
                return findeNamen(
                    b.entwuerfe, name, [](const Entwurfsergebnis& e) { return e.name; }, "design");
            },
            py::arg("name"), "The design of that name.");
}

// auslegung's optimum and its design report.
void bindeAuslegungsbericht(py::module_& modul) {
    modul.def(
        "optimum",
        [](const Tilgermodell& m, bool robust) {
            // Called for its check alone, the task itself is dropped: a footbridge's model or a
            // quantity out of range raises here, before the search starts and while the GIL is
            // still held.
            holeAuslegungsaufgabe(m);
            Tilgerentwurf t{};
            {
                // The inner block ends the release, so the GIL is back before the result is built.
                // t is declared outside it to outlive the block.
                py::gil_scoped_release ohneGil;
                t = berechneOptimum(m, robust);
            }
            const Tilgerdaten d = holeDaten(m);
            // The search gives only the ratios f and ζ; the spring c2 and the damper d2 follow
            // from them and the model's data.
            const Kopplung k = berechneKopplung(t.f, t.zeta, d);
            // The name follows what was really searched: robust with u = 0 has no band and is the
            // nominal optimum, so it is called optimum-peak; robust with u = 0.05 is
            // optimum-robust. The last member, the reason for a missing pair, stays empty.
            return Abstimmung{robust && m.e.unsicherheit > 0 ? "optimum-robust" : "optimum-peak",
                              robust && m.e.unsicherheit > 0 ? "least worst-case peak"
                                                             : "least peak",
                              t.f,
                              t.zeta,
                              k.c2,
                              k.d2,
                              {}};
        },
        py::arg("model"), py::arg("robust") = true,
        "auslegung's optimum for the model's response ('displacement' or 'acceleration'): the "
        "least worst-case peak over the structure's frequency band [1-u, 1+u]*f1 "
        "(optimum-robust) where robust and u > 0, else the least nominal peak (optimum-peak) "
        "(Tuning: frequency_ratio, damping_ratio no unit, c2 N/m, d2 N*s/m). Releases the GIL.");
    modul.def(
        "design",
        [](const Tilgermodell& m) {
            // Must come before holeAuslegungsaufgabe, which refuses a footbridge's model with an
            // error that points to this very function.
            if (istFussgaengermodell(m.e))
                return entwerfeFussgaengerbruecke(m);
            const Auslegungsaufgabe aufgabe = holeAuslegungsaufgabe(m);
            Auslegung a;
            {
                // While the GIL is released, the progress report takes it back briefly to let
                // pending signals run. If Ctrl-C raises there, the exception leaves this block,
                // whose end reacquires the GIL before Python sees the KeyboardInterrupt.
                py::gil_scoped_release ohneGil;
                a = berechneAuslegung(aufgabe, alsSignalpruefung());
            }
            // The report is written as JSON and read back by Python's json module only to take
            // over its _status keys. This calls Python, so it has to stand after the block without
            // the GIL.
            std::ostringstream json;
            schreibeJson(json, a);
            return alsBerichtsergebnis(aufgabe, a,
                                       py::module_::import("json").attr("loads")(json.str()));
        },
        py::arg("model"),
        "auslegung's design report for the model (mass, frequency, damping_ratio, mass_ratio, "
        "excitation, amplitude, uncertainty, response, limit): every design with its absorber "
        "(kg, Hz, N/m, N*s/m) and its peaks nominal and worst over the band (m, m/s^2, N, Hz), "
        "the recommended design and the least mass ratio for the limit (DesignReport, "
        "attributes as the --json keys, the model file's where it has one: m2, c2, d2, c1, d1, "
        "frequency). A footbridge's model (direction, the deck, the shape, the traffic, "
        "comfort_class, psi) designs as the footbridge guideline asks: the peak acceleration "
        "(m/s^2) under the traffic's load weighted by psi, each design's comfort_class and "
        "footbridge (Footbridge). A task outside the range auslegung designs for raises "
        "ValueError naming the quantity and its keys, as auslegung refuses it. Releases the GIL.");
}

// Evaluates one response curve without any search. The frequencies arrive as a contiguous array of
// doubles, converted by pybind11 where necessary, so a single flat loop serves every shape.
void bindeAuslegungsantwort(py::module_& modul) {
    modul.def(
        "design_response",
        [](const Tilgermodell& m,
           const py::array_t<double, py::array::c_style | py::array::forcecast>& hz,
           const std::string& groesseText, std::optional<double> f, std::optional<double> zeta,
           double r) {
            // Only the check matters here, as in optimum: the same models are refused, with the
            // same messages.
            holeAuslegungsaufgabe(m);
            const Groesse g = alsGroesseAus(groesseText);
            // One ratio alone does not describe an absorber, so it is refused instead of the other
            // being guessed. After this test f alone decides between absorber and bare structure.
            if (f.has_value() != zeta.has_value())
                throw py::value_error(
                    "frequency_ratio and damping_ratio: give both (an absorber) or neither (bare)");
            // isfinite keeps out NaN and infinity. The frequency ratio must be above 0, whereas a
            // damping ratio of 0 is allowed further down: an undamped absorber.
            if (f && !(std::isfinite(*f) && *f > 0))
                throw py::value_error("frequency_ratio = " + std::string(py::repr(py::float_(*f))) +
                                      ": expected a finite number > 0");
            if (zeta && !(std::isfinite(*zeta) && *zeta >= 0))
                throw py::value_error(
                    "damping_ratio = " + std::string(py::repr(py::float_(*zeta))) +
                    ": expected a finite number >= 0");
            if (!(std::isfinite(r) && r > 0))
                throw py::value_error("r = " + std::string(py::repr(py::float_(r))) +
                                      ": expected a finite number > 0");
            const Tilgerdaten d = holeDaten(m);
            // The zeros stand in only where no absorber is given, and then they are not used,
            // because gang receives a null pointer instead of this design. The mass ratio is the
            // model's own.
            const Tilgerentwurf entwurf{d.mu, f.value_or(0), zeta.value_or(0)};
            const double f1hz = d.omega1 / (2 * konstanten::pi); // f1 = ω1/(2π)
            // The factor that turns the normalised magnitude of g into its SI unit, from the
            // nominal mass and spring and the model's excitation and amplitude. It is the same for
            // every frequency, so it is computed once before the loop.
            const double bezug = berechneBezug(g, d.m1, d.c1, m.e.anregung, m.e.amplitude);
            // The result takes the shape of the input. Both arrays are contiguous in the same
            // order, so element i of one belongs to element i of the other; an empty input gives
            // an empty result.
            std::vector<py::ssize_t> form(hz.shape(), hz.shape() + hz.ndim());
            py::array_t<double> antwort(form);
            const double* ein = hz.data();
            double* aus = antwort.mutable_data();
            const py::ssize_t n = hz.size();
            // From here on only plain memory is used, through the pointers fetched above. The
            // order of declaration matters: ohneGil comes after antwort and is destroyed before
            // it, so the GIL is held again before any array's reference is dropped, and the return
            // hands antwort over without touching a reference count.
            py::gil_scoped_release ohneGil;
            // Ω = f/f1: the responses are normalised to the nominal mode.
            const Frequenzgang gang(d.zeta1, r, f ? &entwurf : nullptr, m.e.anregung);
            // With f1 = 2 Hz, a forcing frequency of 3 Hz is Ω = 1.5 whatever r is; the shifted
            // structure is already in gang.
            for (py::ssize_t i = 0; i < n; ++i)
                aus[i] = static_cast<double>(
                             gang.berechneBetrag(g, static_cast<long double>(ein[i] / f1hz))) *
                         bezug;
            return antwort;
        },
        py::arg("model"), py::arg("frequency_hz"), py::arg("quantity") = "displacement",
        py::arg("frequency_ratio") = py::none(), py::arg("damping_ratio") = py::none(),
        py::arg("r") = 1.0,
        "auslegung's responses in SI units at the forcing frequencies frequency_hz (Hz, any "
        "shape): the amplitude of quantity ('displacement' m, 'acceleration' m/s^2, 'stroke' m, "
        "'spring_force' N, 'damper_force' N) under the model's excitation and amplitude, with "
        "the absorber of the model's mass ratio at frequency_ratio and damping_ratio (no unit; "
        "a Design's or a Tuning's), bare where both are left out; the "
        "structure's frequency taken as r*f1, its mass and damping ratio kept. The data of "
        "auslegung --pictures. A task outside the range auslegung designs for raises "
        "ValueError, as design does. Releases the GIL.");
}

void bindeEntwurfskarten(py::module_& modul) {
    // values is a dict, which alsDictwert returns as it is: to_dict hands out the same dict and
    // arrays that the attribute holds, so changing them changes the result too.
    Ergebnisklasse<Kartenergebnis>(modul, "Charts",
                                   "The design charts of one excitation over the mass ratio and "
                                   "the structure's damping ratio, for the normalised model m1 = "
                                   "c1 = 1.")
        .feld("excitation", &Kartenergebnis::anregung, "'force' or 'base'")
        .feld("mass_ratio", &Kartenergebnis::mu, "the mass ratios mu, no unit, shape (n_mu,)")
        .feld("damping_ratio", &Kartenergebnis::zeta1,
              "the structure's damping ratios zeta1, no unit, shape (n_zeta1,)")
        .feld("names", &Kartenergebnis::namen, "the tunings, the optima first")
        .feld("values", &Kartenergebnis::werte,
              "name -> dict of arrays of shape (n_zeta1, n_mu): the tuning's frequency_ratio and "
              "damping_ratio, peak, h2, decay_rate (1/s with omega1 = 1), peak_vs_best, "
              "h2_vs_best, decay_vs_best; nan where a rule does not apply")
        .umbenannt("mu", "mass_ratio")
        .umbenannt("zeta1", "damping_ratio")
        .fertig();
    modul.def(
        "design_charts",
        [](const std::string& anregungText, int threads, int anzahlMu) {
            const Anregung anregung = alsAnregung(anregungText);
            if (threads < 0)
                throw py::value_error("threads = " + std::to_string(threads) +
                                      ": expected a whole number >= 0 (0: the machine's cores)");
            // Checked before any work because n_mu sets the size of the job and of every array:
            // with five damping ratios the upper bound means 50000 points.
            if (anzahlMu < 2 || anzahlMu > 10000)
                throw py::value_error("n_mu = " + std::to_string(anzahlMu) +
                                      ": expected a whole number from 2 to 10000");
            // hardware_concurrency may return 0 where the number of cores is unknown; max keeps at
            // least one worker.
            const int n = threads > 0
                              ? threads
                              : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
            std::vector<Entwurfspunkt> punkte;
            {
                // The points are plain C++ data and can be computed without the GIL. alsKarten
                // creates arrays and dicts, so it is called only after the block has taken the GIL
                // back.
                py::gil_scoped_release ohneGil;
                punkte = berechneEntwurf(anregung, alsVerteilung(n), anzahlMu, alsSignalpruefung());
            }
            return alsKarten(punkte, anregung, anzahlMu);
        },
        py::arg("excitation") = "force", py::arg("threads") = 0, py::arg("n_mu") = 60,
        "vergleich's design charts for one excitation ('force' or 'base'): for zeta1 in 0, 0.01, "
        "0.02, 0.05, 0.1 and n_mu mass ratios from 0.005 to 1 (log-spaced), the optima and every "
        "rule that applies, for the normalised model m1 = c1 = 1 (f, zeta, V, h2 no unit; decay "
        "in units of omega1). Computed on threads workers (0: the machine's cores), the same "
        "for any number; releases the GIL.");
}

} // namespace

// Adds this part to the module. The result classes are registered before the functions that return
// them, and Design before DesignReport, so that pybind11 can write their Python names into the
// signatures it generates.
void bindeAuslegung(py::module_& modul) {
    bindeEntwurfsergebnis(modul);
    bindeBerichtsergebnisse(modul);
    bindeAuslegungsbericht(modul);
    bindeAuslegungsantwort(modul);
    bindeEntwurfskarten(modul);
}
