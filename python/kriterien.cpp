// The Python module's criteria of any coupling of the one-mode model: the
// peak, h2, decay rate and modes, the worst peak over a band of the
// structure's frequency and the complex frequency response, as vergleich
// computes them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Ergebnisse.h"
#include "Konstanten.h"
#include "Tilgermodell.h"
#include "Tilgersystem.h"
#include "Uebertragung.h"
#include "Vergleich.h"
#include "Verstimmung.h"

namespace {

// Results.
struct Spitzenergebnis {
    // hz always belongs to omega: the peak function computes it from the same value.
    double hoehe, omega, hz;
};
struct Modenergebnis {
    // Parallel arrays: omega[i] and zeta[i] describe the same mode, so both must be filled in the
    // same order.
    py::array_t<double> omega, zeta;
    double abklingrate;
};
struct Kriterienergebnis {
    double spitze, h2, abklingrate;
};

using Zahl = std::optional<double>;
using Text = std::optional<std::string>;

// Appended directly to other descriptions, which therefore end in a blank; without it two
// sentences would run together.
const char* kopplungDoc =
    "c2 (N/m) and d2 (N*s/m) default to the model's own coupling; excitation ('force' or "
    "'base') to the model's.";

// The model's responses with the coupling and the excitation asked for.
Uebertragung holeUebertragung(const Tilgermodell& m, Zahl c2, Zahl d2, const Text& anregung) {
    // An argument left out is replaced by the model's value before the system is built. The model
    // itself is const and stays unchanged, so calls with different couplings do not affect each
    // other.
    return Uebertragung(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)),
                        holeAnregung(m, anregung));
}

// A criterion of any coupling: wert(model, c2, d2, excitation), each left
// out the model's own.
template <class F>
void bindeKriterium(py::module_& modul, const char* name, F wert, const char* doc) {
    // The argument names must stand in the order of wert's parameters, since pybind11 matches them
    // by position. The joined text is a temporary that lives until def returns; pybind11 keeps its
    // own copy.
    modul.def(name, wert, py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
              py::arg("excitation") = py::none(), (std::string(doc) + kopplungDoc).c_str());
}

// Registered ahead of the functions that return them, so that the signatures in the help show
// Peak, Modes and Criteria instead of C++ type names.
void bindeKriterienergebnisse(py::module_& modul) {
    Ergebnisklasse<Spitzenergebnis>(modul, "Peak",
                                    "The highest point of V over all forcing frequencies.")
        .feld("value", &Spitzenergebnis::hoehe,
              "V at the peak, no unit (the amplitude over the static one); inf unless "
              "asymptotically stable")
        .feld("omega", &Spitzenergebnis::omega, "where it lies, rad/s; nan for an unstable system")
        .feld("frequency_hz", &Spitzenergebnis::hz, "where it lies, Hz")
        .fertig();
    Ergebnisklasse<Modenergebnis>(modul, "Modes", "The modes the main mass shows.")
        .feld("omega", &Modenergebnis::omega,
              "natural frequencies |lambda|, rad/s, ascending; nan for two real roots that do not "
              "oscillate")
        .feld("damping_ratio", &Modenergebnis::zeta, "damping ratios -Re(lambda)/|lambda|, no unit")
        .feld("decay_rate", &Modenergebnis::abklingrate,
              "sigma = min -Re(lambda), 1/s: a free vibration dies out like exp(-sigma t)")
        .umbenannt("zeta", "damping_ratio")
        .fertig();
    Ergebnisklasse<Kriterienergebnis>(modul, "Criteria", "The three criteria of a coupling.")
        .feld("peak", &Kriterienergebnis::spitze, "the peak of V, no unit")
        .feld("h2", &Kriterienergebnis::h2, "(1/omega1) * integral of V^2 d omega, no unit")
        .feld("decay_rate", &Kriterienergebnis::abklingrate, "sigma, 1/s")
        .fertig();
}

// The peak, h2, decay rate and all three at once.
void bindeKriterienEinzeln(py::module_& modul) {
    // Defaults and the closing sentences of the description come from bindeKriterium; the lambda
    // only computes and converts.
    bindeKriterium(
        modul, "peak",
        [](const Tilgermodell& m, Zahl c2, Zahl d2, const Text& anregung) {
            const Spitze s = holeUebertragung(m, c2, d2, anregung).berechneSpitze();
            // Converted once and used for both fields, so rad/s and Hz agree: omega = 6.2832 gives
            // about 1 Hz. A nan stays nan in both.
            const double omega = static_cast<double>(s.omega);
            // The peak's frequency in Hz: ω/(2π).
            return Spitzenergebnis{static_cast<double>(s.hoehe), omega,
                                   omega / (2 * konstanten::pi)};
        },
        "The exact global peak of V (no unit: the amplitude over the static one, c1*|X1/F| or "
        "omega1^2*|X1/a|) over all forcing frequencies, and where it lies (rad/s, Hz). ");
    bindeKriterium(
        modul, "h2",
        [](const Tilgermodell& m, Zahl c2, Zahl d2, const Text& anregung) {
            // An infinite h2 of a system that is not stable passes through as Python's inf; no
            // exception is raised for it.
            return static_cast<double>(holeUebertragung(m, c2, d2, anregung).berechneH2());
        },
        "h2 = (1/omega1) * integral over omega > 0 of V^2 d omega, no unit, in closed form; inf "
        "unless asymptotically stable. ");
    // Bound by hand, because bindeKriterium would add an excitation argument that has no effect on
    // this value.
    modul.def(
        "decay_rate",
        [](const Tilgermodell& m, Zahl c2, Zahl d2) {
            // The characteristic roots: the same under either excitation.
            const Uebertragung u(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)));
            // The slowest root decides: real parts of -0.2 and -0.05 give sigma = 0.05. A root
            // with a positive real part, say 0.1, makes sigma negative, here -0.1, and the
            // vibration grows.
            return static_cast<double>(u.berechneAbklingrate());
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        "sigma = min over the characteristic roots of -Re(lambda), 1/s: a free vibration dies "
        "out like exp(-sigma t); <= 0 where it does not. c2 (N/m) and d2 (N*s/m) default to "
        "the model's coupling.");
    bindeKriterium(
        modul, "criteria",
        [](const Tilgermodell& m, Zahl c2, Zahl d2, const Text& anregung) {
            // Coupling and excitation are resolved by the same helpers as in peak and h2, so
            // arguments left out mean the same in all of them.
            const Kriterien k =
                berechneKriterien(m.e.modell, holeKopplung(m, c2, d2), holeAnregung(m, anregung));
            // Filled by position, and all three are doubles: the order must stay that of
            // Kriterienergebnis, as the compiler would not notice a swap.
            return Kriterienergebnis{k.spitze, k.h2, k.abklingrate};
        },
        "peak (no unit), h2 (no unit) and decay rate (1/s) at once, as vergleich computes them. ");
}

// The modes and the worst peak over a band of the structure's frequency.
void bindeModenUndBand(py::module_& modul) {
    modul.def(
        "modes",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
            // A named local, because moden is bound by reference and has to stay valid until its
            // values are copied into the result.
            const Tilgersystem s(m.e.modell, holeKopplung(m, c2, d2));
            const Tilgersystem::Moden& moden = s.berechneModen();
            std::vector<double> omega, zeta;
            // One loop fills both vectors, which keeps frequency and damping ratio of a mode at
            // the same index. Nothing is sorted here: the ascending order is the one formen
            // already has.
            for (const Tilgersystem::Eigenform& f : moden.formen) {
                omega.push_back(f.omega);
                zeta.push_back(f.zeta);
            }
            return Modenergebnis{alsFeld(omega), alsFeld(zeta), moden.abklingrate};
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        "The modes the main mass shows: natural frequencies (rad/s) and damping ratios (no "
        "unit) by frequency, nan for a pair of real roots, and the decay rate (1/s). c2 (N/m) "
        "and d2 (N*s/m) default to the model's coupling.");
    modul.def(
        "worst_peak",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung, double u) {
            // Written as a negated condition so that nan is refused too: comparisons with nan are
            // false, and a test for u < 0 || u >= 1 would let it pass. u = 1 is excluded because
            // the band would reach down to frequency 0; u = 0 leaves only the nominal frequency.
            if (!(u >= 0 && u < 1))
                throw py::value_error("uncertainty = " + std::string(py::repr(py::float_(u))) +
                                      ": expected a finite number >= 0 and < 1");
            // Coupling and excitation are settled while the GIL is still held, as wrong arguments
            // are to be reported to Python. Afterwards the search works on C++ values alone.
            const Kopplung k = holeKopplung(m, c2, d2);
            const Anregung a = holeAnregung(m, anregung);
            // Held off until the lambda returns. The result is a plain double, which pybind11
            // turns into a Python float only after the GIL is back.
            py::gil_scoped_release ohneGil;
            // The last two arguments are factors on the structure's frequency: u = 0.1 searches
            // from 0.9 to 1.1 times f1.
            return berechneSchlimmsteSpitze(m.e.modell, k, a, 1 - u, 1 + u);
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(), py::arg("uncertainty") = 0.1,
        (std::string(
             "The worst peak of V (no unit, over the nominal static deflection) for the "
             "structure's frequency anywhere within (1 +- uncertainty)*f1, its mass and damping "
             "ratio kept, the absorber as tuned (vergleich's peak_f1_pm10 for uncertainty = "
             "0.1). ") +
         kopplungDoc)
            .c_str());
}

void bindeFrequenzgang(py::module_& modul) {
    modul.def(
        "frequency_response",
        [](const Tilgermodell& m,
           const py::array_t<double, py::array::c_style | py::array::forcecast>& omega,
           std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung) {
            // Built once for the whole array, so the system's setup does not recur for each
            // frequency.
            const Uebertragung u = holeUebertragung(m, c2, d2, anregung);
            // The answer takes the shape of omega: a 3 by 4 array gives 3 by 4 values, a single
            // number an array without dimensions that holds one value.
            std::vector<py::ssize_t> form(omega.shape(), omega.shape() + omega.ndim());
            py::array_t<std::complex<double>> antwort(form);
            // Both arrays lie in C order, so one running index fits input and output whatever the
            // number of dimensions. The pointers are fetched under the GIL; the computation then
            // touches only raw memory, which omega and antwort keep alive.
            const double* ein = omega.data();
            std::complex<double>* aus = antwort.mutable_data();
            // The count over all dimensions, not the length of the first: 12 for a 3 by 4 array, 0
            // for an empty one.
            const std::size_t n = static_cast<std::size_t>(omega.size());
            // Long arrays without the GIL; for short ones releasing costs more.
            if (n >= 4096) {
                // From 4096 values on, that number included. The inner scope ends before antwort
                // is returned, since handing over a Python object needs the GIL.
                py::gil_scoped_release ohneGil;
                u.berechneAntwort(ein, aus, n);
            } else {
                u.berechneAntwort(ein, aus, n);
            }
            return antwort;
        },
        py::arg("model"), py::arg("omega"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(),
        (std::string("The complex frequency response at the forcing frequencies omega (rad/s, "
                     "any shape; a C-contiguous float64 array is read without a copy): c1*X1/F "
                     "under a force, "
                     "omega1^2*X1/a under a ground acceleration, no unit; its modulus is V, its "
                     "argument the phase of x1 against the excitation. ") +
         kopplungDoc)
            .c_str());
}

void bindeZeitmessung(py::module_& modul) {
    // The C++ calls alone, timed in C++, so that a timing script can tell
    // the module's overhead from the computation.
    modul.def(
        "_seconds_in_cpp",
        [](const std::string& was, const Tilgermodell& m, int wiederholungen, int punkte) {
            using Uhr = std::chrono::steady_clock;
            // Both arguments empty: the model's own coupling is timed, as the functions use it by
            // default.
            const Modelldaten daten = mitKopplung(m.e.modell, holeKopplung(m, {}, {}));
            const Anregung anregung = m.e.anregung;
            // At least one point, even for points = 0 or less: the grid divides by the size, and
            // antwort[0] is read below. The frequencies start at 0 and stop short of 4*omega1;
            // four points lie at 0, 1, 2 and 3 times omega1.
            std::vector<double> omega(static_cast<std::size_t>(std::max(punkte, 1)));
            for (std::size_t i = 0; i < omega.size(); ++i)
                omega[i] = 4 * holeDaten(m).omega1 * static_cast<double>(i) /
                           static_cast<double>(omega.size());
            std::vector<std::complex<double>> antwort(omega.size());
            // Each result is added to a volatile variable, which the compiler has to write.
            // Without it, calls whose results go unused could be dropped and the time would come
            // out too short.
            volatile double senke = 0;
            // Everything the loops use is C++ data by now, so other Python threads are not held up
            // by the measurement.
            py::gil_scoped_release ohneGil;
            // The least of five series, as the timing script takes Python's.
            double kuerzeste = HUGE_VAL;
            // The least is taken rather than the mean because interruptions by the system only
            // lengthen a series. HUGE_VAL as the start lets the first series replace it.
            for (int serie = 0; serie < 5; ++serie) {
                const Uhr::time_point anfang = Uhr::now();
                for (int i = 0; i < wiederholungen; ++i) {
                    // The Uebertragung is built anew in each pass, as a call from Python does, so
                    // its construction counts in the time. A name other than "peak" or "h2" times
                    // the frequency response.
                    if (was == "peak")
                        senke = senke + static_cast<double>(
                                            Uebertragung(daten, anregung).berechneSpitze().hoehe);
                    else if (was == "h2")
                        senke =
                            senke + static_cast<double>(Uebertragung(daten, anregung).berechneH2());
                    else {
                        Uebertragung(daten, anregung)
                            .berechneAntwort(omega.data(), antwort.data(), omega.size());
                        senke = senke + antwort[0].real();
                    }
                }
                // Divided by the number of calls to give seconds per call: a series of 10000 calls
                // that takes 0.02 s counts as 2e-6 s.
                kuerzeste =
                    std::min(kuerzeste, std::chrono::duration<double>(Uhr::now() - anfang).count() /
                                            wiederholungen);
            }
            return kuerzeste;
        },
        py::arg("what"), py::arg("model"), py::arg("repeat") = 10000, py::arg("points") = 10000,
        "Seconds per C++ call of peak, h2 or frequency_response (points frequencies) for the "
        "model's own coupling, timed in C++: the least of five series of repeat calls, the "
        "baseline of the module's overhead.");
}

} // namespace

void bindeKriterien(py::module_& modul) {
    // The result classes go first, as the functions bound after them return these types.
    bindeKriterienergebnisse(modul);
    bindeKriterienEinzeln(modul);
    bindeModenUndBand(modul);
    bindeFrequenzgang(modul);
    bindeZeitmessung(modul);
}
