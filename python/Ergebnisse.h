#pragma once

// The Python module's results: classes of read-only attributes with
// to_dict() and a repr, from a C++ struct (Ergebnisklasse) or from a dict
// (Result and its kinds, for reports taken from their JSON).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

namespace py = pybind11;

// A value for to_dict(): results as dicts, in lists too.
inline py::object alsDictwert(const py::handle wert) {
    if (py::hasattr(wert, "to_dict"))
        return wert.attr("to_dict")();
    if (py::isinstance<py::list>(wert)) {
        py::list liste;
        for (const py::handle h : wert)
            liste.append(alsDictwert(h));
        return liste;
    }
    return py::reinterpret_borrow<py::object>(wert);
}

// A member as a Python object: a copy, or the object itself where it is one.
template <class W> py::object alsObjekt(const W& wert) {
    if constexpr (std::is_base_of_v<py::handle, W>)
        return py::reinterpret_borrow<py::object>(wert);
    else
        return py::cast(wert);
}

// A class of results: read-only attributes, to_dict() with them in their
// order (nested results and lists of them as dicts), and a repr.
template <class T> class Ergebnisklasse {
  public:
    Ergebnisklasse(py::module_& modul, const char* name, const char* doc)
        : klasse(modul, name, doc), felder(std::make_shared<Felder>()) {}

    template <class W> Ergebnisklasse& feld(const char* name, W T::*glied, const char* doc) {
        klasse.def_readonly(name, glied, doc);
        felder->push_back({name, [glied](const T& t) { return alsObjekt(t.*glied); }});
        return *this;
    }
    template <class F> Ergebnisklasse& eigenschaft(const char* name, F wert, const char* doc) {
        klasse.def_property_readonly(name, wert, doc);
        felder->push_back({name, [wert](const T& t) { return alsObjekt(wert(t)); }});
        return *this;
    }
    // Keys to_dict adds after the attributes, from a dict member (the
    // "…_status" keys of auslegung --json).
    Ergebnisklasse& zusaetze(py::dict T::*glied) {
        zusatz = glied;
        return *this;
    }
    // An attribute's former name: reading it raises AttributeError naming
    // the new one, so that a caller of the old name learns the new.
    Ergebnisklasse& umbenannt(const char* alt, const char* neu) {
        alteNamen.emplace_back(alt, neu);
        return *this;
    }
    py::class_<T>& fertig() {
        const std::shared_ptr<Felder> f = felder;
        const auto z = zusatz;
        klasse.def(
            "to_dict",
            [f, z](const T& t) {
                py::dict d;
                for (const auto& [name, wert] : *f)
                    d[py::str(name)] = alsDictwert(wert(t));
                if (z != nullptr)
                    for (const auto& [name, wert] : t.*z)
                        d[name] = wert;
                return d;
            },
            "The attributes as a dict (nested results as dicts too).");
        const std::string klassenname = py::str(klasse.attr("__name__"));
        klasse.def("__repr__", [f, klassenname](const T& t) {
            std::string text = klassenname + "(";
            bool erstes = true;
            for (const auto& [name, wert] : *f) {
                text += (erstes ? "" : ", ") + name + "=" + std::string(py::repr(wert(t)));
                erstes = false;
            }
            return text + ")";
        });
        if (!alteNamen.empty())
            klasse.def("__getattr__",
                       [alte = alteNamen, klassenname](const py::object&, const std::string& name) {
                           for (const auto& [alt, neu] : alte)
                               if (name == alt)
                                   throw py::attribute_error(klassenname + "." + alt +
                                                             " is named " + neu + " now");
                           throw py::attribute_error("'" + klassenname +
                                                     "' object has no attribute '" + name + "'");
                       });
        return klasse;
    }

  private:
    using Felder = std::vector<std::pair<std::string, std::function<py::object(const T&)>>>;
    py::class_<T> klasse;
    std::shared_ptr<Felder> felder;
    py::dict T::*zusatz = nullptr;
    std::vector<std::pair<std::string, std::string>> alteNamen;
};

// The first of liste whose name (name of it) is gesucht; KeyError "no WAS
// gesucht" where none is.
template <class T, class Name>
const T& findeNamen(const std::vector<T>& liste, const std::string& gesucht, Name name,
                    const char* was) {
    for (const T& t : liste)
        if (name(t) == gesucht)
            return t;
    throw py::key_error(std::string("no ") + was + " " + gesucht);
}

// A tuning of the one-mode absorber, a rule's or an optimum's (Tuning).
struct Abstimmung {
    std::string name, bezeichnung;
    double f, zeta, c2, d2;
    std::string grund; // why a search gave no pair; empty otherwise
};

// A result: attributes from a dict, to_dict() and a repr (Result).
struct Ergebnis {
    py::dict werte;
};

// The typed results: the same attributes and access, a class of their own
// each (the type stub names their attributes).
struct Normergebnis : Ergebnis {};
struct Strukturkriterienergebnis : Ergebnis {};
struct Strukturberichtergebnis : Ergebnis {};
struct Strukturentwurfergebnis : Ergebnis {};
struct Strukturtilgerergebnis : Ergebnis {};
struct Strukturmodusergebnis : Ergebnis {};

template <class Art = Ergebnis> py::object alsErgebnis(py::dict werte) {
    Art e;
    e.werte = std::move(werte);
    return py::cast(std::move(e));
}
