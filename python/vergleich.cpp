// The Python module's comparison of tunings of the one-mode absorber: the
// published rules, vergleich's computed optima and its whole table.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Abstimmungen.h"
#include "Bezeichnungen.h"
#include "Ergebnisse.h"
#include "Tilgermodell.h"
#include "Unterbrechung.h"
#include "Vergleich.h"
#include "Vergleichstabelle.h"

namespace {

// The three results of one search, each a full tuning. They can fail one by one: a criterion
// without a pair carries its reason in its own grund.
struct Optimaergebnis {
    Abstimmung spitze, h2, abklingung;
};
struct Vergleichsergebnis {
    std::vector<Zeile> zeilen;
    // A NumPy array and thus a Python object: create, copy or destroy it only with the GIL held.
    py::array_t<double> pfad;
};

// Builds a tuning from its coupling: both ratios are computed back from c2 and d2, so rules and
// optima are described in the same way. The values stand in the order of Abstimmung's members and
// must follow it if that changes. grund stays empty for a rule; optima passes the search's reason.
Abstimmung alsAbstimmung(Zeilenart art, Kopplung k, const Tilgerdaten& d,
                         const std::string& grund = {}) {
    return {holeName(art),
            holeBezeichnung(art),
            berechneFrequenzverhaeltnis(k, d),
            berechneDaempfungsgrad(k, d),
            k.c2,
            k.d2,
            grund};
}

// The published rules of the model as couplings.
std::vector<Abstimmung> berechneRegelliste(const Tilgermodell& m, Anregung anregung) {
    const Tilgerdaten d = holeDaten(m);
    std::vector<Abstimmung> liste;
    // A rule gives f and zeta; berechneKopplung turns them into c2 and d2 for this model, and
    // alsAbstimmung works the ratios out again from that pair. A reported ratio may therefore
    // differ from the rule's own in the last digits.
    for (const KlassischeAbstimmung& a : berechneRegeln(d.mu, d.zeta1, anregung))
        liste.push_back(alsAbstimmung(a.art, berechneKopplung(a.f, a.zeta, d), d));
    return liste;
}

// Tuning is registered before Optima, whose three fields are of that type.
void bindeAbstimmungen(py::module_& modul) {
    Ergebnisklasse<Abstimmung>(modul, "Tuning",
                               "An absorber tuning: a published rule or a computed optimum.")
        .feld("name", &Abstimmung::name,
              "the programs' name (den-hartog, h-infinity, optimum-peak, ...)")
        .feld("label", &Abstimmung::bezeichnung, "the name for people")
        .feld("frequency_ratio", &Abstimmung::f, "f = omega_a/omega1, no unit")
        .feld("damping_ratio", &Abstimmung::zeta, "zeta relative to omega_a, no unit")
        .feld("c2", &Abstimmung::c2, "coupling spring, N/m")
        .feld("d2", &Abstimmung::d2, "coupling damper, N*s/m")
        .feld("remark", &Abstimmung::grund,
              "why a search gave no pair (then all numbers nan); empty otherwise")
        .umbenannt("f", "frequency_ratio")
        .umbenannt("zeta", "damping_ratio")
        .fertig();
    Ergebnisklasse<Optimaergebnis>(modul, "Optima",
                                   "vergleich's computed optima, each to 1e-9 in its criterion.")
        .feld("peak", &Optimaergebnis::spitze, "the least peak of V (optimum-peak)")
        .feld("h2", &Optimaergebnis::h2, "the least h2 (optimum-h2)")
        .feld("decay", &Optimaergebnis::abklingung, "the fastest decay (optimum-decay)")
        .fertig();
}

// Registers the table's types, Row before the Comparison that lists it. Entries bound with feld
// read a member of Zeile; name, label and remark are bound with eigenschaft, as functions work
// them out from the row.
void bindeVergleichsergebnisse(py::module_& modul) {
    Ergebnisklasse<Zeile>(modul, "Row",
                          "One row of vergleich's table; attributes as its --tsv columns, the "
                          "coupling and its frequency ratio by the module's names (c2, d2, "
                          "frequency_ratio).")
        .eigenschaft("name", &holeZeilenname,
                     "the TSV's name: start, search, figure-minimum, den-hartog, ..., pair C2,D2")
        .eigenschaft("label", &beschreibeZeile, "the row's name for people")
        .feld("c2", &Zeile::c2, "coupling spring, N/m")
        .feld("d2", &Zeile::d2, "coupling damper, N*s/m")
        .feld("frequency_ratio", &Zeile::frequenzverhaeltnis, "f = omega_a/omega1, no unit")
        .feld("damping_ratio", &Zeile::daempfungsgrad, "zeta relative to omega_a, no unit")
        .feld("mode1_omega", &Zeile::mode1Omega, "mode 1's natural frequency, rad/s")
        .feld("mode1_zeta", &Zeile::mode1Zeta, "mode 1's damping ratio, no unit")
        .feld("mode2_omega", &Zeile::mode2Omega, "mode 2's natural frequency, rad/s")
        .feld("mode2_zeta", &Zeile::mode2Zeta, "mode 2's damping ratio, no unit")
        .feld("decay_rate", &Zeile::abklingrate, "sigma, 1/s")
        .feld("peak", &Zeile::spitze, "the peak of V, no unit")
        .feld("peak_omega", &Zeile::spitzenOmega, "where the peak lies, rad/s")
        .feld("h2", &Zeile::h2, "(1/omega1) * integral of V^2 d omega, no unit")
        .feld("figure", &Zeile::figur, "abstimmung's figure at the run's end, J")
        .feld("peak_vs_best", &Zeile::spitzeAbstand, "peak over optimum-peak's, minus 1")
        .feld("h2_vs_best", &Zeile::h2Abstand, "h2 over optimum-h2's, minus 1")
        .feld("decay_vs_best", &Zeile::abklingAbstand, "1 minus sigma over optimum-decay's")
        .feld("peak_f1_pm10", &Zeile::spitzeVerstimmt,
              "the worst peak for f1 anywhere within +-10 %, over the nominal static deflection, "
              "no unit")
        .eigenschaft("remark", &beschreibeBemerkung,
                     "what the numbers do not say: unstable, undamped, ...")
        .umbenannt("C2", "c2")
        .umbenannt("D2", "d2")
        .umbenannt("freq_ratio", "frequency_ratio")
        .fertig();
    Ergebnisklasse<Vergleichsergebnis>(modul, "Comparison", "vergleich's table.")
        .feld("rows", &Vergleichsergebnis::zeilen, "the rows, in the table's order (list of Row)")
        .feld("path", &Vergleichsergebnis::pfad,
              "the pattern search's pair (c2 N/m, d2 N*s/m) at each iteration, shape (n, 2)")
        .fertig()
        .def(
            "row",
            [](const Vergleichsergebnis& v, const std::string& name) {
                // Searches with holeZeilenname, the function behind Row.name, so whatever a row
                // shows as its name can be used to look it up.
                return findeNamen(v.zeilen, name, holeZeilenname, "row");
            },
            py::arg("name"), "The first row of that name (the TSV's).");
}

// The coupling of a tuning, the rules and the optima.
void bindeRegelnUndOptima(py::module_& modul) {
    modul.def(
        "coupling",
        [](const Tilgermodell& m, double f, double zeta) {
            // With m2 = 2 kg, omega1 = 10 rad/s, f = 0.9 and zeta = 0.1, c2 = 2 * 9^2 = 162 N/m
            // and d2 = 2 * 0.1 * 2 * 9 = 3.6 N*s/m. The pair reaches Python as a tuple.
            const Tilgerdaten d = holeDaten(m);
            const Kopplung k = berechneKopplung(f, zeta, d);
            return std::make_pair(k.c2, k.d2);
        },
        py::arg("model"), py::arg("frequency_ratio"), py::arg("damping_ratio"),
        "The coupling (c2 N/m, d2 N*s/m) of frequency ratio f = omega_a/omega1 and damping ratio "
        "zeta (relative to omega_a): c2 = m2*(f*omega1)^2, d2 = 2*zeta*m2*f*omega1.");
    modul.def(
        "rules",
        [](const Tilgermodell& m, const std::optional<std::string>& anregung) {
            return berechneRegelliste(m, holeAnregung(m, anregung));
        },
        py::arg("model"), py::arg("excitation") = py::none(),
        "Every published rule that applies to the excitation, for the model's mass ratio and "
        "damping ratio, in vergleich's order (list of Tuning: frequency_ratio and "
        "damping_ratio no unit, c2 N/m, d2 N*s/m).");
    modul.def(
        "optima",
        [](const Tilgermodell& m, const std::optional<std::string>& anregung) {
            // Settled once, so that the rules used as starting points and the search itself work
            // with the same excitation.
            const Anregung a = holeAnregung(m, anregung);
            const Tilgerdaten d = holeDaten(m);
            std::vector<Kopplung> kandidaten;
            // The search starts from the rules' couplings, of which it needs only c2 and d2; names
            // and ratios are dropped.
            for (const Abstimmung& r : berechneRegelliste(m, a))
                kandidaten.push_back({r.c2, r.d2});
            // An empty text means the model can be searched. Otherwise the text becomes the reason
            // attached to the results, and the call returns normally instead of raising.
            const std::string massstab = pruefeMassstab(m.e.modell);
            Optima o{};
            if (massstab.empty()) {
                // Model, excitation and candidates are plain C++ data, so the search can run while
                // other Python threads work. The tunings are built after this block.
                py::gil_scoped_release ohneGil;
                o = sucheOptima(m.e.modell, a, kandidaten);
            } else {
                // No search took place, so all three optima get the same pair of keineZahl and the
                // same reason. They still pass through alsAbstimmung below, and the caller
                // receives an Optima of the usual form.
                o.spitze = o.h2 = o.abklingung = mitMassstab({keineZahl, keineZahl}, massstab);
            }
            return Optimaergebnis{
                alsAbstimmung(Zeilenart::optimumSpitze, o.spitze.paar, d,
                              beschreibeSuchgrund(o.spitze)),
                alsAbstimmung(Zeilenart::optimumH2, o.h2.paar, d, beschreibeSuchgrund(o.h2)),
                alsAbstimmung(Zeilenart::optimumAbklingung, o.abklingung.paar, d,
                              beschreibeSuchgrund(o.abklingung))};
        },
        py::arg("model"), py::arg("excitation") = py::none(),
        "vergleich's computed optima for the model (its m1, c1, d1, m2): the least peak, the "
        "least h2 and the fastest decay, each to 1e-9 in its criterion, searched from the rule "
        "best in it (Tuning: c2 N/m, d2 N*s/m). Releases the GIL.");
}

void bindeTabelle(py::module_& modul) {
    modul.def(
        "compare",
        [](const Tilgermodell& m, const std::vector<std::pair<double, double>>& paare) {
            // The model's own data of the run and the search, as vergleich takes them.
            Aufgabe a{m.e, {}};
            // Has to come before the calculation: besides checking the model's start it is handed
            // a.ohneKopplung, which belongs to the task that berechneVergleich then reads. A
            // message ends the call before any pair is looked at.
            const std::string halb = pruefeSuchstart(m.e, "", a.ohneKopplung);
            if (!halb.empty())
                throw py::value_error(halb);
            for (const auto& [c2, d2] : paare) {
                // One nan or infinity refuses the whole call, before the long calculation begins.
                // Only finiteness is tested here, not the sign. The message shows the numbers
                // through Python's repr, which needs the GIL, another reason to check before
                // releasing it.
                if (!std::isfinite(c2) || !std::isfinite(d2))
                    throw py::value_error("pair (" + std::string(py::repr(py::float_(c2))) + ", " +
                                          std::string(py::repr(py::float_(d2))) +
                                          "): expected two finite numbers (c2, d2)");
                a.paare.push_back({c2, d2});
            }
            Vergleich v;
            {
                py::gil_scoped_release ohneGil;
                // Works on a and v, both C++ values; v is declared outside the block so that rows
                // and path can be converted once the GIL is back.
                v = berechneVergleich(a, alsSignalpruefung());
            }
            // One row per iteration, with c2 in column 0 and d2 in column 1. An empty path gives
            // shape (0, 2), so callers can still index the columns.
            py::array_t<double> pfad({static_cast<py::ssize_t>(v.pfad.size()), py::ssize_t{2}});
            // Unchecked access leaves out the bounds test for each element, so the loop must keep
            // to the size the array was made with.
            auto p = pfad.mutable_unchecked<2>();
            for (std::size_t i = 0; i < v.pfad.size(); ++i) {
                p(static_cast<py::ssize_t>(i), 0) = v.pfad[i].c2;
                p(static_cast<py::ssize_t>(i), 1) = v.pfad[i].d2;
            }
            return Vergleichsergebnis{v.zeilen, pfad};
        },
        py::arg("model"), py::arg("pairs") = std::vector<std::pair<double, double>>{},
        "vergleich's whole table for the model: the start (the model's coupling; Den Hartog's "
        "tuning, row 'start (Den Hartog)', for a model of your own without c2 and d2), the "
        "pattern search from it, the figure's "
        "minimum, the rules, the optima and one row for each pair (c2 N/m, d2 N*s/m) of pairs "
        "(Comparison of Row, attributes as the --tsv columns). Releases the GIL.");
}

} // namespace

// The result classes are registered before the functions that return them: pybind11 writes a
// function's signature when it is defined and can name only Python types it already knows.
void bindeVergleich(py::module_& modul) {
    bindeAbstimmungen(modul);
    bindeVergleichsergebnisse(modul);
    bindeRegelnUndOptima(modul);
    bindeTabelle(modul);
}
