// The Python module's results taken from a dict (Result): the structure's,
// its report's as --json gives it, and a run's under a load.
#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include "Ergebnisse.h"

namespace {

// The value of name: an attribute's (Fehler AttributeError) or a key's
// (KeyError).
template <class Fehler> py::object holeWert(const Ergebnis& e, const std::string& name) {
    // The test comes first so that a missing name raises exactly Fehler. The dict's own lookup
    // would raise KeyError, and through __getattr__ that would break hasattr() and getattr() with
    // a default, which catch only AttributeError.
    if (!e.werte.contains(name))
        throw Fehler(name);
    return e.werte[name.c_str()];
}

// Python calls __getattr__ only after the normal lookup has failed. A value stored under a
// method's name, such as "keys" or "get", is therefore reached as result["keys"], while
// result.keys stays the method.
void bindeErgebnis(py::module_& modul) {
    py::class_<Ergebnis>(modul, "Result", "A result of the structure: its values as attributes.")
        .def(py::init([](py::dict werte) { return Ergebnis{std::move(werte)}; }), py::arg("values"))
        .def("__getattr__", &holeWert<py::attribute_error>)
        .def("__dir__",
             [](const Ergebnis& e) {
                 // Replaces Python's default listing: dir() shows the names of the stored values
                 // and leaves out the methods.
                 py::list l;
                 for (const auto& [k, w] : e.werte)
                     l.append(k);
                 return l;
             })
        .def(
            "to_dict",
            [](const Ergebnis& e) {
                // A new dict on each call, so keys added to it or removed from it do not reach
                // werte.
                py::dict d;
                for (const auto& [k, w] : e.werte)
                    d[k] = alsDictwert(w);
                return d;
            },
            "The values as a dict.")
        .def("__getitem__", &holeWert<py::key_error>)
        .def("__contains__",
             [](const Ergebnis& e, const std::string& name) { return e.werte.contains(name); })
        .def("keys", [](const Ergebnis& e) { return e.werte.attr("keys")(); })
        .def(
            "get",
            [](const Ergebnis& e, const std::string& name, const py::object& sonst) {
                // Python's own dict.get: a missing key gives the default instead of an exception,
                // and the value comes as stored, without alsDictwert.
                return e.werte.attr("get")(name, sonst);
            },
            py::arg("key"), py::arg("default") = py::none())
        // Equal to a result or a dict of the same values (its to_dict()).
        .def("__eq__",
             [](py::object selbst, py::object anderes) -> py::object {
                 // Both sides are compared in their to_dict() form. The class does not count: a
                 // StructureNorm equals a plain Result with the same values.
                 if (py::isinstance<Ergebnis>(anderes))
                     anderes = anderes.attr("to_dict")();
                 // NotImplemented, not False: Python then asks the other operand and at last falls
                 // back to identity, so that result == 3 gives False without an error.
                 if (!py::isinstance<py::dict>(anderes))
                     return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                 return py::bool_(selbst.attr("to_dict")().equal(anderes));
             })
        .def("__repr__", [](py::object selbst) {
            // The name is taken from the object's actual type, so the derived kinds need no
            // __repr__ of their own: a StructureNorm holding only value 2.0 shows as
            // StructureNorm({'value': 2.0}).
            return std::string(py::str(py::type::of(selbst).attr("__name__"))) + "(" +
                   std::string(py::repr(selbst.cast<const Ergebnis&>().werte)) + ")";
        });
}

// The kinds of the structure's results, each a class of its own.
void bindeErgebnisarten(py::module_& modul) {
    // The kinds add no methods; access, comparison and repr are inherited from Result. A kind
    // exists so that Python code can tell results apart by class and read its own help text.
    py::class_<Normergebnis, Ergebnis>(
        modul, "StructureNorm",
        "A norm of the structure: value, its error bound, status, and for a peak omega "
        "(rad/s) and frequency_hz (Hz) where it lies.");
    py::class_<Strukturkriterienergebnis, Ergebnis>(
        modul, "StructureCriteria",
        "The criteria of a structure: peak and h2 (StructureNorm) and stroke_peaks, one "
        "StructureNorm per absorber (m).");
    py::class_<Strukturberichtergebnis, Ergebnis>(
        modul, "StructureReport",
        "auslegung --json's report of a structure: excitation, response, response_dof, "
        "amplitude, structure, bare and designs (StructureDesign), left_out; attributes or "
        "['key'] as the JSON's keys, to_dict() the JSON's dict.");
    py::class_<Strukturentwurfergebnis, Ergebnis>(
        modul, "StructureDesign",
        "A design of the report: name, modes (StructureMode), the peak of the response "
        "(peak_displacement, peak_acceleration or peak_drift) and its frequency (..._hz, Hz), "
        "h2, absorbers (StructureAbsorber), ..._status where a norm is not finite.");
    py::class_<Strukturtilgerergebnis, Ergebnis>(
        modul, "StructureAbsorber",
        "An absorber of a design: dof (from 1), mass kg, frequency_hz Hz, damping_ratio, "
        "spring N/m, damper N*s/m, peak_stroke m.");
    py::class_<Strukturmodusergebnis, Ergebnis>(
        modul, "StructureMode",
        "A mode of a design: frequency_hz Hz and damping_ratio (the bare modes also "
        "modal_mass kg and participation).");
}

} // namespace

void bindeErgebnisse(py::module_& modul) {
    // Result has to be registered first: pybind11 refuses a class whose base it does not know yet,
    // and the import of the module would fail.
    bindeErgebnis(modul);
    bindeErgebnisarten(modul);
}
