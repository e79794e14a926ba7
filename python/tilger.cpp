// The Python module tilger: the absorber model and the criteria, rules,
// optima, design report and design charts of vergleich and auslegung as
// function calls, with NumPy arrays where there are many numbers. A thin
// layer: every number comes from the same functions the programs call.
// Each concept binds itself in its own file; the model comes first, as
// every call takes it, and each class before the calls that return it.
#include <pybind11/pybind11.h>

namespace py = pybind11;

// The one-mode model (modell.cpp).
void bindeModell(py::module_& modul);
// The results taken from a dict (ergebnis.cpp).
void bindeErgebnisse(py::module_& modul);
// The criteria of any coupling (kriterien.cpp).
void bindeKriterien(py::module_& modul);
// The rules, the optima and vergleich's table (vergleich.cpp).
void bindeVergleich(py::module_& modul);
// auslegung's optimum, design report and design charts (auslegung.cpp).
void bindeAuslegung(py::module_& modul);
// A footbridge's part of the design report (fussgaenger.cpp).
void bindeFussgaenger(py::module_& modul);
// The structure of many degrees of freedom (struktur.cpp).
void bindeStruktur(py::module_& modul);
// The time histories, free and under a load, and the records (lauf.cpp).
void bindeLauf(py::module_& modul);

PYBIND11_MODULE(_tilger, modul) {
    modul.doc() = "The tuned vibration absorber of one mode: criteria, rules, optima, design "
                  "report and design charts (the core of vergleich and auslegung).";
    bindeModell(modul);
    bindeErgebnisse(modul);
    bindeKriterien(modul);
    bindeVergleich(modul);
    bindeAuslegung(modul);
    bindeFussgaenger(modul);
    bindeStruktur(modul);
    bindeLauf(modul);
}
