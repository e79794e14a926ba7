// The Python module's time histories: verlauf's free vibration of the
// one-mode model, and under a load any linear system
// x' = A·x + B·u, y = C·x + D·u of one input (verlauf's Lastsystem, its
// fourth-order Runge–Kutta method and run), under a record of samples
// (linear in between) or a harmonic load; the one-mode structure's system
// is verlauf's own.

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Aufzeichnung.h"
#include "Eingabe.h"
#include "Ergebnisse.h"
#include "IntegratorMitFortschritt.h"
#include "IntegratorRuKu.h"
#include "Last.h"
#include "Lastfall.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "Modelldaten.h"
#include "Schrittpruefung.h"
#include "Schrittweite.h"
#include "Strukturlast.h"
#include "Tilgermodell.h"
#include "Unterbrechung.h"
#include "Zustandsraum.h"

namespace py = pybind11;

namespace {

using Feld = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Copies the values out in C order, so a matrix arrives flattened row by row, whatever its number
// of dimensions. The plain pointer range is valid because Feld's flags make pybind11 hand over a
// contiguous array of doubles, converting the input where necessary. The copy no longer depends on
// Python's memory, so a run can use it without the GIL.
std::vector<double> alsVektor(const Feld& f) {
    return {f.data(), f.data() + f.size()};
}

// Python's repr gives the shortest text that reads back to the same double, and also covers nan
// and inf, which the messages below have to show. It creates a Python object, so the caller must
// hold the GIL.
std::string alsZahltext(double x) {
    return py::repr(py::float_(x));
}

// The load from a record (times s, strictly increasing; values finite, the
// input's unit) or a harmonic (amplitude, frequency Hz).
Last holeLast(const std::optional<Feld>& zeiten, const std::optional<Feld>& werte,
              const std::optional<std::pair<double, double>>& harmonisch) {
    // A harmonic load excludes the record completely: even one of times and values beside it is
    // refused rather than ignored.
    if (harmonisch) {
        if (zeiten || werte)
            throw py::value_error(
                "times, values and harmonic each give the load; give one of them");
        const auto [a, f] = *harmonisch;
        if (!std::isfinite(a))
            throw py::value_error("harmonic amplitude = " + alsZahltext(a) +
                                  ": expected a finite number");
        // NaN and the infinities fail isfinite; zero and negative frequencies fail the comparison.
        if (!(std::isfinite(f) && f > 0))
            throw py::value_error("harmonic frequency = " + alsZahltext(f) +
                                  ": expected a finite number > 0 (Hz)");
        return Last::harmonisch(a, f);
    }
    // Reached without a harmonic, so a record with just one of its two halves ends here too.
    if (!zeiten || !werte)
        throw py::value_error("the load: give times and values (a record) or harmonic");
    // A single sample passes, but a scalar (no dimension) or an n x 1 column does not, even if the
    // number of values would fit.
    if (zeiten->ndim() != 1 || werte->ndim() != 1 || zeiten->size() != werte->size() ||
        zeiten->size() < 1)
        throw py::value_error("times, values: expected two vectors of the same length >= 1");
    std::vector<double> t = alsVektor(*zeiten), w = alsVektor(*werte);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The first sample has no predecessor to compare with. Equal times are refused as well: 0,
        // 0.1, 0.1 stops at times[2]. Each time is checked before the value of the same index, so
        // the message names the first bad sample.
        if (!std::isfinite(t[i]) || (i > 0 && !(t[i] > t[i - 1])))
            throw py::value_error("times[" + std::to_string(i) + "] = " + alsZahltext(t[i]) +
                                  ": expected finite times, strictly increasing (s)");
        if (!std::isfinite(w[i]))
            throw py::value_error("values[" + std::to_string(i) + "] = " + alsZahltext(w[i]) +
                                  ": expected a finite number");
    }
    return Last(std::move(t), std::move(w));
}

// The run's step h (or "auto"), steps and duration, each checked as the
// model file's key of that name is (the programs' messages); None where not
// given.
Laufwunsch holeLaufwunsch(const py::object& h, const py::object& schritte,
                          const py::object& dauer) {
    // The values go through the model reader as a small dict, so the rules for h, steps and
    // duration stay in one place. "auto" is kept out of that dict and travels as the flag alone;
    // wunsch.h then merely holds what the reader leaves without the key. Unlike the other two, h
    // has no None case: None goes into the dict and is refused as not being a number.
    Laufwunsch wunsch;
    wunsch.automatisch = py::isinstance<py::str>(h) && h.cast<std::string>() == "auto";
    py::dict werte;
    if (!wunsch.automatisch)
        werte["h"] = h;
    if (!schritte.is_none())
        werte["steps"] = schritte;
    if (!dauer.is_none())
        werte["duration"] = dauer;
    // No text and an empty file name mean that the keys in werte are the sole input. A bad value
    // raises ValueError from within this call.
    const Einstellungen e = liesModellAus(nullptr, "", werte).e;
    wunsch.h = e.lauf.h;
    // Without the key the reader's settings still carry a default number of steps, which would
    // look like a request; 0 marks that none was given.
    wunsch.schritte = schritte.is_none() ? 0 : e.lauf.schritte;
    wunsch.dauer = e.dauer;
    return wunsch;
}

// The run's step and length by verlauf's own check (planeLauf): the
// model's step bounds (the one-mode model's own, as verlauf takes them, or
// the system's), the load's samples or frequency; then the run. Returns
// (t, y samples x outputs, peak, RMS, the run's note, the free decay after a
// record's end in s).
py::tuple laufeSystem(const Lastsystem& system, const std::optional<Modelldaten>& einModus,
                      const std::vector<double>& anfang, Last last, const Laufwunsch& wunsch) {
    // The run reads the initial state as system.n values, so its length is settled before anything
    // is planned.
    if (static_cast<int>(anfang.size()) != system.n)
        throw py::value_error("x0: expected " + std::to_string(system.n) + " values, not " +
                              std::to_string(anfang.size()));
    // einModus decides just where the step bounds come from and what planeLauf is told; the system
    // integrated below is the one passed in, in both cases.
    const Schrittgrenzen grenzen =
        einModus ? berechneSchrittgrenzen(ModellTilger(*einModus)) : berechneSystemgrenzen(system);
    const Lastmerkmale merkmale = holeLastmerkmale(last);
    Laufplan plan;
    // An empty text means that plan is filled and usable; otherwise the text is the message for
    // the caller.
    const std::string grund =
        planeLauf({grenzen}, {}, einModus.has_value(), merkmale, wunsch, plan);
    if (!grund.empty())
        throw py::value_error(grund);
    // This check needs the end of the run, steps times h, and both may have been chosen by
    // planeLauf, so it has to follow the plan. It also has to come before last is moved into fall.
    const std::string ohneLast = ohneLastBis(last, static_cast<double>(plan.schritte) * plan.h);
    if (!ohneLast.empty())
        throw py::value_error("times, values: " + ohneLast);

    // Both ends of the run are sampled: 1000 steps give 1001 rows, from t = 0 to 1000*h.
    const py::ssize_t proben = static_cast<py::ssize_t>(plan.schritte) + 1;
    const py::ssize_t p = system.p;
    py::array_t<double> t(proben), y({proben, p});
    // The raw pointers are fetched while the GIL is held; writing through them later touches no
    // Python object.
    double* zt = t.mutable_data();
    double* zy = y.mutable_data();
    Lastfall fall;
    fall.system = system;
    fall.anfang = anfang;
    fall.last = std::move(last);
    fall.h = plan.h;
    fall.schritte = plan.schritte;
    Lastbeobachter beobachter;
    py::ssize_t i = 0;
    // Called once per sample, with i as the row to fill. The rows lie one after the other: with p
    // = 7, output 3 of sample 2 goes to zy[2*7 + 3] = zy[17]. The arrays have room for proben
    // calls and no more, so their size and the runner's number of samples must change together.
    beobachter.probe = [&](double zeit, const double* w) {
        zt[i] = zeit;
        for (py::ssize_t j = 0; j < p; ++j)
            zy[i * p + j] = w[j];
        ++i;
    };
    // Declared outside the block so that the result outlives it and is read once the GIL is held
    // again.
    Lastergebnis k;
    {
        py::gil_scoped_release ohneGil;
        k = laufeLastfall(fall, beobachter, alsSignalpruefung());
    }
    // Stands after the block because alsZahltext needs the GIL. An overflowing run returns no
    // partial arrays.
    if (k.ueberlauf)
        throw py::value_error("the run overflows: the state is not finite from t = " +
                              alsZahltext(k.ueberlaufZeit) + " s on");
    // Built from a pointer without an owner, these arrays copy the peak and RMS values, so k may
    // go out of scope.
    return py::make_tuple(t, y, py::array_t<double>(p, k.spitze.data()),
                          py::array_t<double>(p, k.effektiv.data()), plan.hinweis,
                          plan.abklingzeit);
}

// One array per quantity, all of the same length: index i across the five is one state and its
// time.
struct Zeitverlaufergebnis {
    py::array_t<double> t, x1, v1, x2, v2;
};

void bindeFreieSchwingung(py::module_& modul) {
    Ergebnisklasse<Zeitverlaufergebnis>(modul, "TimeHistory",
                                        "A run of the free vibration: the state before each step.")
        .feld("t", &Zeitverlaufergebnis::t,
              "time, s (accumulated by repeated addition of h, as verlauf does)")
        .feld("x1", &Zeitverlaufergebnis::x1, "the main mass's displacement, m")
        .feld("v1", &Zeitverlaufergebnis::v1, "the main mass's velocity, m/s")
        .feld("x2", &Zeitverlaufergebnis::x2, "the absorber's displacement, m")
        .feld("v2", &Zeitverlaufergebnis::v2, "the absorber's velocity, m/s")
        .fertig();
    modul.def(
        "free_vibration",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
            // A copy, so a coupling given to this call leaves the caller's model unchanged.
            Einstellungen e = m.e;
            // Each of c2 and d2 is filled in separately: with c2 given and d2 left out, d2 is the
            // model's. holeKopplung raises ValueError where a user's own model has no value to
            // fill in, or where a value is not finite.
            e.modell = mitKopplung(e.modell, holeKopplung(m, c2, d2));
            // Checked after the coupling is put in, so the step is judged with the very values
            // that are integrated.
            const std::string schritt = pruefeSchritt(e);
            if (!schritt.empty())
                throw py::value_error(schritt);
            // One row per step, not one more as in laufeSystem: the state is recorded before each
            // step, so the state after the last one is not in the arrays.
            const py::ssize_t n = e.lauf.schritte;
            Zeitverlaufergebnis z{py::array_t<double>(n), py::array_t<double>(n),
                                  py::array_t<double>(n), py::array_t<double>(n),
                                  py::array_t<double>(n)};
            // Time first, then the state in the integrator's order x1, v1, x2, v2; the loop below
            // relies on this when it writes y[k] to felder[k + 1]. The pointers are taken before
            // the GIL is released.
            double* felder[5] = {z.t.mutable_data(), z.x1.mutable_data(), z.v1.mutable_data(),
                                 z.x2.mutable_data(), z.v2.mutable_data()};
            {
                py::gil_scoped_release ohneGil;
                // The integrators are given this object's address, so it is declared before them
                // and destroyed after them.
                ModellTilger tilger(e.modell);
                IntegratorRuKu integrator(&tilger);
                IntegratorMitFortschritt mitSignalen(integrator, &tilger, e.lauf.schritte,
                                                     alsSignalpruefung());
                py::ssize_t i = 0;
                double ende[4];
                laufe(
                    mitSignalen, e.lauf,
                    [&](double t, const double* y) {
                        felder[0][i] = t;
                        for (int k = 0; k < 4; ++k)
                            felder[k + 1][i] = y[k];
                        ++i;
                    },
                    ende);
            }
            return z;
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        "verlauf's run: the free vibration from the model's release (x1 m, v1 m/s, the absorber "
        "at rest), steps Runge-Kutta steps of h (s), the state (x1 m, v1 m/s, x2 m, v2 m/s) and "
        "the time t (s) before each step as arrays; the same doubles verlauf writes with "
        "--precision full. c2 (N/m) and d2 (N*s/m) default to the model's coupling. A step "
        "the model cannot bear raises ValueError with verlauf's message. Releases the GIL.");
}

void bindeLastlauf(py::module_& modul) {
    modul.def(
        "_run_state_space",
        [](const Feld& a, const Feld& b, const Feld& c, const Feld& d,
           const std::optional<Feld>& anfang, const std::optional<Feld>& zeiten,
           const std::optional<Feld>& werte,
           const std::optional<std::pair<double, double>>& harmonisch, const py::object& h,
           const py::object& schritte, const py::object& dauer,
           const std::optional<std::vector<double>>& einModus) {
            Lastsystem s;
            // B and D set the numbers of states and outputs, and A and C must match them: n = 4
            // and p = 7 need 16 and 28 values. Numbers of values are compared, not shapes, so B
            // may come as a row or a column. The products are formed in py::ssize_t, not in int.
            s.n = static_cast<int>(b.size());
            s.m = 1;
            s.p = static_cast<int>(d.size());
            if (a.size() != py::ssize_t{s.n} * s.n || c.size() != py::ssize_t{s.p} * s.n)
                throw py::value_error("A, B, C, D: expected n x n, n, p x n and p values");
            s.a = alsVektor(a);
            s.b = alsVektor(b);
            s.c = alsVektor(c);
            s.d = alsVektor(d);
            // Without x0 the run starts from rest, all states zero. The length of a given x0 is
            // checked in laufeSystem.
            const std::vector<double> x0 =
                anfang ? alsVektor(*anfang) : std::vector<double>(static_cast<std::size_t>(s.n));
            std::optional<Modelldaten> md;
            if (einModus) {
                if (einModus->size() != 6)
                    throw py::value_error("one_mode: expected m1, c1, d1, m2, c2, d2");
                const std::vector<double>& w = *einModus;
                // The optional must hold a value before its members are written. The six
                // coefficients are taken by position, in the order the message above names.
                md = Modelldaten();
                md->m1 = w[0];
                md->c1 = w[1];
                md->d1 = w[2];
                md->m2 = w[3];
                md->c2 = w[4];
                md->d2 = w[5];
            }
            // The load is read ahead of the step and length, so a bad record is reported before a
            // bad h.
            Last last = holeLast(zeiten, werte, harmonisch);
            return laufeSystem(s, md, x0, std::move(last), holeLaufwunsch(h, schritte, dauer));
        },
        py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), py::arg("x0"), py::arg("times"),
        py::arg("values"), py::arg("harmonic"), py::arg("h"), py::arg("steps"), py::arg("duration"),
        py::arg("one_mode"),
        "x' = A x + B u, y = C x + D u of one input under the load by verlauf's Runge-Kutta "
        "method, its step (or \"auto\") and length checked (or chosen) as verlauf does, for the "
        "one-mode model's own bounds where one_mode gives its coefficients: (t, y samples x "
        "outputs, peak |y|, RMS, note, decay time after a record's end in s) at t = 0, h, ..., "
        "steps*h. Releases the GIL.");
}

// Returns the matrices in the form _run_state_space takes them: A as n x n, B as n values, C as p
// x n and D as p values, here with n = 4 and p = 7.
void bindeEinmassensystem(py::module_& modul) {
    modul.def(
        "_one_mode_system",
        [](double m1, double c1, double d1, double m2, double c2, double d2,
           const std::string& anregung) {
            Modelldaten md;
            md.m1 = m1;
            md.c1 = c1;
            md.d1 = d1;
            md.m2 = m2;
            md.c2 = c2;
            md.d2 = d2;
            // The exact text "base" selects ground excitation; any other text gives the force on
            // the main mass.
            const Lastsystem s =
                bildeEinmassenTilger(md, anregung == "base" ? Anregung::boden : Anregung::kraft);
            // The system keeps its matrices as flat vectors, row by row, which is also NumPy's
            // default layout, so a straight copy puts each coefficient in its place.
            py::array_t<double> a({s.n, s.n}), c({s.p, s.n});
            std::copy(s.a.begin(), s.a.end(), a.mutable_data());
            std::copy(s.c.begin(), s.c.end(), c.mutable_data());
            return py::make_tuple(a, py::array_t<double>(s.n, s.b.data()), c,
                                  py::array_t<double>(s.p, s.d.data()));
        },
        "verlauf's one-mode structure with its absorber: A, B, C, D of the state (x1, v1, x2, "
        "v2) and the outputs x1, v1, a1, x2, v2, a2, stroke.");
}

void bindeAufzeichnung(py::module_& modul) {
    modul.def(
        "_read_record",
        [](const std::string& datei) {
            // verlauf's reader and limit.
            std::string inhalt;
            // Reading the file and parsing its text are separate steps, each reporting failure by
            // a non-empty message.
            std::string falsch = liesAufzeichnungsdatei(datei, inhalt);
            if (!falsch.empty())
                throw py::value_error(falsch);
            std::vector<double> zeiten, werte;
            {
                // Parsing works on C++ strings and vectors alone, so other Python threads may run
                // meanwhile. The message is turned into an exception after the block, with the GIL
                // held again.
                py::gil_scoped_release ohneGil;
                falsch = liesAufzeichnung(inhalt, datei, zeiten, werte);
            }
            if (!falsch.empty())
                throw py::value_error(falsch);
            // Both arrays copy their data, since the vectors end with this call.
            return py::make_tuple(
                py::array_t<double>(static_cast<py::ssize_t>(zeiten.size()), zeiten.data()),
                py::array_t<double>(static_cast<py::ssize_t>(werte.size()), werte.data()),
                endetAufAt2(datei) ? "m/s^2" : "");
        },
        py::arg("path"),
        "verlauf's record reader: (times s, values, unit) of a two-column file (unit \"\", the "
        "load's) or a PEER NGA .AT2 file (its values in m/s^2, unit \"m/s^2\"); a file that cannot "
        "be read raises ValueError with "
        "verlauf's message.");
}

} // namespace

// The one function here with external linkage; the four binders it calls are in the unnamed
// namespace, so a new binding takes effect once it is called from here.
void bindeLauf(py::module_& modul) {
    bindeFreieSchwingung(modul);
    bindeLastlauf(modul);
    bindeEinmassensystem(modul);
    bindeAufzeichnung(modul);
}
