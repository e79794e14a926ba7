// The Python module's footbridge: a model with a footbridge's keys designs
// as the footbridge guideline asks (legeFussgaengerbrueckeAus), the report
// auslegung's with the load, the bare structure under every traffic class,
// each design's comfort class, the crowd's mass, the lateral lock-in and the
// absorber's static sag added, as auslegung --json gives them.
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Abstimmungen.h"
#include "Aufgaben.h"
#include "Auslegungsbericht.h"
#include "Ergebnisse.h"
#include "Fussgaengerbericht.h"
#include "Fussgaengerbruecke.h"
#include "Tilgermodell.h"
#include "Unterbrechung.h"

namespace {

// The bare structure under one traffic class.
struct Verkehrsergebnis {
    // The order of the members matters: alsBrueckenergebnis fills the struct by position, and the
    // three doubles could be swapped without an error from the compiler.
    std::string verkehrsklasse;
    double fussgaenger, nAequivalent, spitze;
    std::string komfortklasse;
};

struct Brueckenergebnis {
    std::string richtung;
    double flaeche, mittelBetrag, mittelQuadrat;
    // A py::object starts as a null handle, not as None, so alsBrueckenergebnis has to set each
    // such member on every path. Creating, copying and destroying the struct needs the GIL because
    // of them.
    py::object verkehrsklasse; // "TC1" … "TC5", None where a density is given
    double dichte, fussgaenger, nAequivalent, lastProPerson, modalkraft;
    std::string richtlinie; // the guideline's edition the load model is from
    std::vector<std::pair<double, double>> psi;
    std::string psiQuelle; // the guideline's edition, or "psi": the model's own
    double zusatzmasse;
    bool zusatzmasseErheblich;
    std::vector<Verkehrsergebnis> klassen;
    py::object komfortklasse, komfortgrenze, erfuellt; // None where no class is to be met
    std::string empfohleneKlasse; // the recommended design's, by its worst-case peak
    py::object kritisch;          // lateral only, else None
    py::object absenkung;         // vertical only, else None
    py::dict stati;               // NAME_status where --json gives NAME as null, and why
};

// alsKlasse("TC", 3) gives "TC3". The number is not checked here; where 0 stands for "no class",
// the caller tests for it first.
std::string alsKlasse(const char* vorsatz, int klasse) {
    return vorsatz + std::to_string(klasse);
}

// The numbers of the footbridge's report from the use case's result, its
// words (the classes' names, a status where a number is not finite) as
// --json gives them (j, its "footbridge").
Brueckenergebnis alsBrueckenergebnis(const Fussgaengeraufgabe& aufgabe,
                                     const Fussgaengerauslegung& f, const py::dict& j) {
    // Three sources meet here: a holds what the model states, f what was computed from it, and j
    // the wording. Numbers come from a and f because JSON has no inf and gives null there.
    const Fussgaengerangaben& a = aufgabe.bruecke;
    Brueckenergebnis b;
    // The cast demands a string: a missing key or a null in j ends in an exception, not in an
    // empty text.
    b.richtung = j["direction"].cast<std::string>();
    b.flaeche = a.flaeche;
    b.mittelBetrag = a.mittelBetrag;
    b.mittelQuadrat = a.mittelQuadrat;
    // A class number of 0 or less means that the model gave a density instead; the density in use
    // is in f.last.dichte either way.
    b.verkehrsklasse =
        a.verkehrsklasse > 0 ? py::cast(alsKlasse("TC", a.verkehrsklasse)) : py::none();
    b.dichte = f.last.dichte;
    b.fussgaenger = f.last.fussgaenger;
    b.nAequivalent = f.last.nAequivalent;
    b.lastProPerson = f.last.lastProPerson;
    b.modalkraft = f.last.modalkraft;
    // Plain pairs, because pybind11's stl.h turns a vector of them into a Python list of tuples
    // without a class for Stuetzstelle.
    for (const Stuetzstelle& s : f.last.psi)
        b.psi.emplace_back(s.hz, s.psi);
    // The load model's edition is set whatever psi is used; psiQuelle is kept apart from it since
    // psi may be the model's own.
    b.richtlinie = holeRichtlinie();
    b.psiQuelle = j["psi_table"].cast<std::string>();
    b.zusatzmasse = f.last.zusatzmasse;
    b.zusatzmasseErheblich = f.zusatzmasseErheblich;
    // One row per entry of f.klassen, in its order. The values follow the member order of
    // Verkehrsergebnis; class numbers 3 and 2 become "TC3" and "CL2".
    for (const Verkehrszeile& z : f.klassen)
        b.klassen.push_back({alsKlasse("TC", z.verkehrsklasse), z.fussgaenger, z.nAequivalent,
                             z.spitze, alsKlasse("CL", z.komfortklasse)});
    // All three start as None and are replaced only together, so a reader who finds komfortklasse
    // set can rely on the limit and the verdict being set too.
    b.komfortklasse = b.komfortgrenze = b.erfuellt = py::none();
    if (aufgabe.komfortklasse > 0) {
        b.komfortklasse = py::cast(alsKlasse("CL", aufgabe.komfortklasse));
        // The limit depends on the direction as well as on the class, so the same "CL2" can stand
        // for different accelerations.
        b.komfortgrenze = py::cast(holeKomfortgrenze(aufgabe.komfortklasse, a.richtung));
        b.erfuellt = py::cast(f.auslegung.erfuellt);
    }
    b.empfohleneKlasse = j["recommended_comfort_class"].cast<std::string>();
    b.kritisch = py::none();
    // The cast to a dict below is made only for a lateral bridge, the one case in which the
    // numbers are reported.
    if (a.richtung == Richtung::lateral) {
        // N_L, inf where no number of pedestrians destabilises the mode
        // (--json's null and "infinite" beside it).
        py::dict k;
        // Taken from the computation and not from j, so that an infinite number arrives in Python
        // as inf.
        k["bare"] = f.kritischOhne;
        k["recommended"] = f.kritischEmpfohlen;
        // Only keys with "_status" in them are copied. Taking all of them would overwrite the two
        // numbers just set with the JSON's null: "bare_status" passes, "bare" does not.
        for (const auto& [name, wert] : j["critical_pedestrians"].cast<py::dict>())
            if (std::string(py::str(name)).find("_status") != std::string::npos)
                k[name] = wert;
        b.kritisch = k;
    }
    // The branch gives None rather than 0 for the other directions, so that a sag that does not
    // apply cannot be mistaken for a computed one.
    b.absenkung = a.richtung == Richtung::vertikal ? py::cast(f.absenkung) : py::none();
    // Looks at j's own keys only. The statuses nested under "critical_pedestrians" are not reached
    // from here, which is why they were copied into k above. With no status present stati stays an
    // empty dict.
    for (const auto& [name, wert] : j)
        if (std::string(py::str(name)).find("_status") != std::string::npos)
            b.stati[name] = wert;
    return b;
}

// Both classes have to be registered before entwerfeFussgaengerbruecke runs: its py::cast of a
// Brueckenergebnis fails for a type pybind11 does not know, and so does reading classes without
// TrafficClass.
void bindeBrueckenergebnisse(py::module_& modul) {
    Ergebnisklasse<Verkehrsergebnis>(modul, "TrafficClass",
                                     "The bare structure under one traffic class of the "
                                     "footbridge guideline (the structure's own damping, "
                                     "no absorber).")
        .feld("traffic_class", &Verkehrsergebnis::verkehrsklasse, "'TC1' ... 'TC5'")
        .feld("pedestrians", &Verkehrsergebnis::fussgaenger, "n = d*S on the deck, a count")
        .feld("n_equivalent", &Verkehrsergebnis::nAequivalent,
              "the equivalent number of pedestrians n', per m^2")
        .feld("peak_acceleration", &Verkehrsergebnis::spitze,
              "the peak acceleration over the step frequency, psi weighting the load, m/s^2")
        .feld("comfort_class", &Verkehrsergebnis::komfortklasse, "'CL1' ... 'CL4'")
        .fertig();
    // An example of the formulas in the descriptions: S = 100 m^2 and d = 0.5 per m^2 give n = 50;
    // with a half-sine shape, mean(phi^2) = 1/2, the crowd's mass is 70*50*0.5 = 1750 kg, which
    // exceeds 5 % of M* where M* is below 35000 kg.
    Ergebnisklasse<Brueckenergebnis>(
        modul, "Footbridge",
        "A footbridge's part of the design report, as auslegung --json's 'footbridge': the "
        "load of the model's traffic, the bare structure under every traffic class, the "
        "crowd's mass, the lateral lock-in and the absorber's static sag.")
        .feld("direction", &Brueckenergebnis::richtung, "'vertical', 'lateral' or 'longitudinal'")
        .feld("deck_area", &Brueckenergebnis::flaeche, "the loaded deck surface S, m^2")
        .feld("mean_abs_shape", &Brueckenergebnis::mittelBetrag,
              "the mean of |phi| over the deck, no unit (half-sine: 2/pi)")
        .feld("mean_square_shape", &Brueckenergebnis::mittelQuadrat,
              "the mean of phi^2 over the deck, no unit (half-sine: 1/2)")
        .feld("traffic_class", &Brueckenergebnis::verkehrsklasse,
              "'TC1' ... 'TC5', or None where a pedestrian_density is given")
        .feld("pedestrian_density", &Brueckenergebnis::dichte, "d, pedestrians per m^2")
        .feld("pedestrians", &Brueckenergebnis::fussgaenger, "n = d*S, a count")
        .feld("n_equivalent", &Brueckenergebnis::nAequivalent,
              "the equivalent number of pedestrians n', per m^2")
        .feld("load_per_pedestrian", &Brueckenergebnis::lastProPerson,
              "P: 280 N vertical, 35 N lateral, 140 N longitudinal")
        .feld("modal_force", &Brueckenergebnis::modalkraft, "F = P*n'*S*mean|phi| at psi = 1, N")
        .feld("load_model", &Brueckenergebnis::richtlinie,
              "the guideline's edition the load model is from")
        .feld("psi", &Brueckenergebnis::psi, "psi's breakpoints [(f Hz, psi), ...]")
        .feld("psi_table", &Brueckenergebnis::psiQuelle,
              "whose psi: the guideline's edition, or 'psi' (the model's own)")
        .feld("crowd_mass", &Brueckenergebnis::zusatzmasse,
              "the crowd's modal mass 70 kg*n*mean(phi^2), kg")
        .feld("crowd_mass_significant", &Brueckenergebnis::zusatzmasseErheblich,
              "whether the crowd's mass exceeds 5 % of M*")
        .feld("classes", &Brueckenergebnis::klassen,
              "the bare structure under TC1 ... TC5 (list of TrafficClass)")
        .feld("comfort_class", &Brueckenergebnis::komfortklasse,
              "the comfort class to meet, 'CL1' ... 'CL3', or None")
        .feld("comfort_limit", &Brueckenergebnis::komfortgrenze,
              "its acceleration limit, m/s^2, or None")
        .feld("meets_comfort_class", &Brueckenergebnis::erfuellt,
              "whether the recommended design meets it (its worst-case peak); None without one")
        .feld("recommended_comfort_class", &Brueckenergebnis::empfohleneKlasse,
              "the recommended design's comfort class by its worst-case peak")
        .feld("critical_pedestrians", &Brueckenergebnis::kritisch,
              "lateral lock-in: {'bare': N_L, 'recommended': N_L with the recommended "
              "absorber} (pedestrians, inf where none destabilise it); None unless lateral")
        .feld("static_sag", &Brueckenergebnis::absenkung,
              "the recommended absorber's spring under its weight, m2*g/c2, m (vertical only, "
              "else None)")
        .zusaetze(&Brueckenergebnis::stati)
        .fertig()
        .def(
            "traffic_class_row",
            [](const Brueckenergebnis& b, const std::string& name) {
                // The rows are searched by their text, so the caller asks for 'TC3' and not for 3
                // or a list index; the lambda hands findeNamen the text of each row.
                return findeNamen(
                    b.klassen, name, [](const Verkehrsergebnis& v) { return v.verkehrsklasse; },
                    "traffic class");
            },
            py::arg("name"), "The row of that traffic class ('TC3').");
}

} // namespace

// Goes from the model to a task, from the task to the design, and from the design through its JSON
// to the Python result. Each failure on the way becomes a ValueError. The caller must hold the
// GIL.
Berichtsergebnis entwerfeFussgaengerbruecke(const Tilgermodell& m) {
    Fussgaengeraufgabe aufgabe;
    const std::string meldung = bildeFussgaengeraufgabe(m.e, aufgabe);
    // An empty message means that the task was built; only then may aufgabe be used.
    if (!meldung.empty())
        throw py::value_error(meldung);
    // Declared outside the block below so that the result outlives the stretch without the GIL.
    Fussgaengerergebnis r;
    {
        // Other Python threads can run during the design. The block ends before the checks that
        // follow: the exceptions and dicts made there are Python objects and need the GIL again.
        py::gil_scoped_release ohneGil;
        r = legeFussgaengerbrueckeAus(aufgabe, alsSignalpruefung());
    }
    // Two separate signs of failure: a key that is not null names a faulty input, and a bereich
    // index of 0 or more marks a range. f.auslegung is read only after both tests have passed.
    if (r.fehler.schluessel != nullptr)
        throw py::value_error(beschreibe(r.fehler, m.e));
    if (r.bereich.index >= 0)
        throw py::value_error(beschreibe(r.bereich));
    const Fussgaengerauslegung& f = r.auslegung;
    // The report is written as JSON and read back by Python's json module. Class names and
    // statuses thus come from the same writer as the JSON text and need no second wording here.
    std::ostringstream json;
    schreibeFussgaengerJson(json, aufgabe, f);
    const py::dict j = py::module_::import("json").attr("loads")(json.str());
    // Fills the part common to every design report; the comfort classes and the footbridge's own
    // part are added afterwards.
    Berichtsergebnis b = alsBerichtsergebnis(f.auslegung.aufgabe, f.auslegung, j);
    // Each design's classes, as the report names them.
    const auto klassen = [](Entwurfsergebnis& e, const py::handle zeile) {
        e.komfortklasse = zeile["comfort_class"];
        e.komfortklasseSchlimmste = zeile["worst_comfort_class"];
    };
    // The JSON's designs and b.entwuerfe are matched by position, so both must keep the same
    // order. A shorter JSON list would end in an IndexError.
    const py::list zeilen = j["designs"];
    for (std::size_t i = 0; i < b.entwuerfe.size(); ++i)
        klassen(b.entwuerfe[i], zeilen[i]);
    // The bare structure's row carries the same two keys as a design's, so the same lambda serves
    // it.
    klassen(b.ohne, j["bare"]);
    b.bruecke = py::cast(alsBrueckenergebnis(aufgabe, f, j["footbridge"]));
    return b;
}

// The result classes are registered before the function. critical_pedestrians itself returns a
// plain float and works without a design run.
void bindeFussgaenger(py::module_& modul) {
    bindeBrueckenergebnisse(modul);
    modul.def(
        "critical_pedestrians",
        [](const Tilgermodell& m, std::optional<double> f, std::optional<double> zeta) {
            Fussgaengeraufgabe aufgabe;
            // The kind of model is tested first, so bildeFussgaengeraufgabe is never given a model
            // of another kind here. Both failures end up as a text in meldung and are raised at
            // one place.
            const std::string meldung = istFussgaengermodell(m.e)
                                            ? bildeFussgaengeraufgabe(m.e, aufgabe)
                                            : "critical_pedestrians: expected a footbridge's model";
            if (!meldung.empty())
                throw py::value_error(meldung);
            // True when exactly one of the two is given, for example frequency_ratio = 0.95 alone.
            // Past this test, checking f is enough to know that zeta can be dereferenced too.
            if (f.has_value() != zeta.has_value())
                throw py::value_error(
                    "frequency_ratio and damping_ratio: give both (an absorber) or neither (bare)");
            const Modelldaten& d = m.e.modell;
            // The only value taken from the task; masses, stiffness and damping come from the
            // model's data.
            const double phi2 = aufgabe.bruecke.mittelQuadrat;
            // Without an absorber only the main mass, its spring and its damper go in; the
            // absorber mass the model holds is left out.
            if (!f)
                return berechneKritischeFussgaenger(d.m1, d.c1, d.d1, phi2);
            // Turns the two ratios into a spring c2 and a damper d2 for this model. The absorber's
            // mass d.m2 stays the model's, and a coupling stored in the model plays no part.
            const Kopplung k = berechneKopplung(*f, *zeta, holeDaten(m));
            return berechneKritischeFussgaenger(d.m1, d.c1, d.d1, d.m2, k.c2, k.d2, phi2);
        },
        py::arg("model"), py::arg("frequency_ratio") = py::none(),
        py::arg("damping_ratio") = py::none(),
        "A footbridge's lateral lock-in: the number of pedestrians (each a damper of -300 "
        "N*s/m on the deck, weighted by mean phi^2) at which the mode loses its stability, "
        "with the absorber of the model's mass ratio at frequency_ratio and damping_ratio (no "
        "unit; a Design's), bare where both are left out; inf where no number destabilises it.");
}
