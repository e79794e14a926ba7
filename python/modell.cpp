// The Python module's one-mode model (Model): read from keyword values, a
// dict, a TOML file or its text by the programs' reader, and its values by
// key.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Eingabe.h"
#include "Konstanten.h"
#include "Tilgerdaten.h"
#include "Tilgermodell.h"

namespace py = pybind11;

namespace {

// A number of a list as an option's text gives it: a whole number as one,
// else the shortest form that reads back to the same double.
std::string alsZahltext(const std::string& name, const py::handle wert) {
    if (py::isinstance<py::bool_>(wert) || py::isinstance<py::str>(wert) ||
        !py::hasattr(wert, "__float__"))
        throw py::value_error(name + " = " + std::string(py::repr(wert)) + ": expected a number");
    if (py::isinstance<py::int_>(wert) || py::hasattr(wert, "__index__"))
        return py::str(py::int_(py::reinterpret_borrow<py::object>(wert)));
    return py::repr(py::float_(py::reinterpret_borrow<py::object>(wert)));
}

// ψ's breakpoints, [(f, psi), ...] (Hz, no unit; a list, a tuple or an
// array of pairs), as the option's text gives them: "f:psi,f:psi,...". Their
// order and values are the reader's to check, as for a file.
std::string alsStuetzstellentext(const py::handle wert) {
    if (!py::isinstance<py::sequence>(wert) && !py::hasattr(wert, "tolist"))
        throw py::value_error("psi = " + std::string(py::repr(wert)) +
                              ": expected breakpoints [(f, psi), ...] (Hz, no unit)");
    const py::object liste = py::hasattr(wert, "tolist")
                                 ? py::reinterpret_borrow<py::object>(wert).attr("tolist")()
                                 : py::reinterpret_borrow<py::object>(wert);
    std::string text;
    for (const py::handle paar : liste) {
        if (py::isinstance<py::str>(paar) || !py::isinstance<py::sequence>(paar) ||
            py::len(paar) != 2)
            throw py::value_error("psi = " + std::string(py::repr(wert)) +
                                  ": expected breakpoints [(f, psi), ...] (Hz, no unit), not " +
                                  std::string(py::repr(paar)));
        const py::sequence p = py::reinterpret_borrow<py::sequence>(paar);
        text +=
            (text.empty() ? "" : ",") + alsZahltext("psi", p[0]) + ":" + alsZahltext("psi", p[1]);
    }
    return text;
}

// A Python value as the text an option would give: numbers in the shortest
// form that reads back to the same double, strings as they are.
std::string alsWerttext(const std::string& name, const py::handle wert) {
    // A number key takes a number, as a model file's does (m1 = "3" is
    // refused there): one rule for both.
    if (py::isinstance<py::str>(wert) && nimmtZahl(name))
        throw py::value_error(name + " = " + std::string(py::repr(wert)) +
                              ": expected a number, not a string");
    if (py::isinstance<py::str>(wert))
        return wert.cast<std::string>();
    if (name == "psi")
        return alsStuetzstellentext(wert);
    if (py::isinstance<py::bool_>(wert))
        throw py::value_error(name + " = " + std::string(py::str(wert)) +
                              ": expected a number, not a truth value");
    // A whole number of any kind (NumPy's too) as one, not as its double.
    if (py::isinstance<py::int_>(wert) || py::hasattr(wert, "__index__"))
        return py::str(py::int_(py::reinterpret_borrow<py::object>(wert)));
    if (py::hasattr(wert, "__float__"))
        return py::repr(py::float_(py::reinterpret_borrow<py::object>(wert)));
    throw py::value_error(name + " = " + std::string(py::repr(wert)) + ": expected " +
                          (nimmtZahl(name) ? "a number" : "a number or a string"));
}

std::vector<std::pair<std::string, std::string>> alsWerte(const py::handle werte) {
    std::vector<std::pair<std::string, std::string>> paare;
    for (const auto& [schluessel, wert] : werte.cast<py::dict>()) {
        const std::string name = py::str(schluessel);
        paare.emplace_back(name, alsWerttext(name, wert));
    }
    return paare;
}

// The model's values as keys: the table's own (m1, c1, d1, m2), never the
// designer's, so that a model made from them is the same model.
py::dict alsDict(const Tilgermodell& m) {
    const Einstellungen& e = m.e;
    py::dict d;
    // A model of the user's own keeps being one: its main mass by the
    // designer's key (the same double), its coupling only where given.
    d[e.eigenesModell ? "mass" : "m1"] = e.modell.m1;
    d["c1"] = e.modell.c1;
    d["d1"] = e.modell.d1;
    d["m2"] = e.modell.m2;
    if (!e.eigenesModell || e.gegeben.count("c2") > 0)
        d["c2"] = e.modell.c2;
    if (!e.eigenesModell || e.gegeben.count("d2") > 0)
        d["d2"] = e.modell.d2;
    d["excitation"] = alsText(e.anregung);
    d["amplitude"] = e.amplitude;
    d["uncertainty"] = e.unsicherheit;
    d["response"] = e.antwort == Groesse::weg ? "displacement" : "acceleration";
    if (std::isfinite(e.grenze))
        d["limit"] = e.grenze;
    d["x1"] = e.lauf.x1;
    d["v1"] = e.lauf.v1;
    d["h"] = e.lauf.h;
    d["steps"] = e.lauf.schritte;
    d["iterations"] = e.iterationen;
    d["search_step"] = e.suchschritt;
    // A footbridge's keys, those given, as they were given.
    const auto gegeben = [&](const char* name) { return e.gegeben.count(name) > 0; };
    if (gegeben("direction"))
        d["direction"] = e.richtung;
    for (const auto& [name, wert] : {std::pair<const char*, double>{"deck_length", e.deckLaenge},
                                     {"deck_width", e.deckBreite},
                                     {"deck_area", e.deckFlaeche},
                                     {"mean_abs_shape", e.mittelBetrag},
                                     {"mean_square_shape", e.mittelQuadrat},
                                     {"pedestrian_density", e.fussgaengerdichte}})
        if (gegeben(name))
            d[name] = wert;
    if (gegeben("mode_shape"))
        d["mode_shape"] = "half-sine";
    if (gegeben("traffic_class"))
        d["traffic_class"] = "TC" + std::to_string(e.verkehrsklasse);
    if (gegeben("comfort_class"))
        d["comfort_class"] = "CL" + std::to_string(e.komfortklasse);
    if (gegeben("psi"))
        d["psi"] = e.psi;
    return d;
}

// The keys that state the same quantity as name, which a new value for name
// replaces.
const std::map<std::string, std::string> gegenstuecke = {
    {"mass", "m1"},          {"m1", "mass"},          {"frequency", "c1"},  {"c1", "frequency"},
    {"damping_ratio", "d1"}, {"d1", "damping_ratio"}, {"mass_ratio", "m2"}, {"m2", "mass_ratio"}};

const char* docModell =
    R"(The absorber model and the design task, as the programs read them.

Keyword arguments (SI units, frequencies in Hz), each key of a model file,
numbers as numbers (m1="3" is refused, as m1 = "3" in a file):
  mass (kg) or m1 (kg), frequency (Hz) or c1 (N/m), damping_ratio (-) or
  d1 (N*s/m), mass_ratio (-) or m2 (kg); c2 (N/m), d2 (N*s/m): the model's own
  coupling; excitation ("force" or "base"), amplitude (N, or m/s^2 for base),
  uncertainty (-, the structure's frequency in [1-u, 1+u]*f1), response
  ("displacement" or "acceleration"), limit (m or m/s^2); x1 (m), v1 (m/s),
  h (s), steps, iterations, search_step: the free run and the pattern search.
A footbridge's mode (mass is then M*, kg, of the mode scaled to 1 at its
largest amplitude): direction ("vertical", "lateral" or "longitudinal"),
deck_length (m) and deck_width (m) or deck_area (m^2), mode_shape
("half-sine") or mean_abs_shape and mean_square_shape (the means of |phi|
and phi^2 over the deck, in (0, 1]), traffic_class ("TC1" ... "TC5") or
pedestrian_density (pedestrians per m^2), comfort_class ("CL1" ... "CL3",
the limit to meet) and psi, breakpoints [(f, psi), ...] (Hz, no unit) of
your own for the guideline's; design() then designs it as the footbridge
guideline asks (the load, the acceleration and the limit follow from them).
Without mass, frequency, damping_ratio and mass_ratio, what is not given
keeps the programs' textbook default (m1 = 3 kg, c1 = 27 N/m, m2 = 1 kg,
c2 = 13 N/m, d2 = 4 N*s/m). Once one of those four (or a file) is given, the
model is the user's own: it names m1 or mass, c1 or frequency, m2 or
mass_ratio (d1 defaults to 0), its c2 and d2 are None unless given, and a
run or criterion of its own absorber (time_history, free_vibration, peak,
... without c2 and d2) needs c2 and d2 too; compare's search then starts
from Den Hartog's tuning. A bad value raises ValueError with the programs' message, e.g.
"m1 = -3: expected a finite number > 0" or "missing m2 or mass_ratio".)";

using Modellklasse = py::class_<Tilgermodell>;

// Made from values, a dict, a file or a file's text.
void bindeModellLesen(Modellklasse& modell) {
    modell.def(py::init([](const py::kwargs& werte) { return liesModellAus(nullptr, "", werte); }))
        .def_static(
            "from_dict", [](const py::dict& werte) { return liesModellAus(nullptr, "", werte); },
            py::arg("values"),
            "The model from a dict of keys (those of the constructor) to values.")
        .def_static(
            "from_file",
            [](const std::string& datei, const py::kwargs& werte) {
                if (datei.empty())
                    throw py::value_error("--model '': expected a file");
                return liesModellAus(nullptr, datei, werte);
            },
            py::arg("path"),
            "The model from a TOML model file, as --model reads it (the same rules and "
            "messages); keyword arguments override the file's values, each quantity by either "
            "of its keys.")
        .def_static(
            "from_toml",
            [](const std::string& text, const std::string& name, const py::kwargs& werte) {
                return liesModellAus(&text, name, werte);
            },
            py::arg("text"), py::arg("name") = "<toml>",
            "The model from the text of a TOML model file (name names it in messages); keyword "
            "arguments override its values.");
}

// A new model with keys changed, the check of its coupling, its values as a
// dict and its repr.
void bindeModellWerte(Modellklasse& modell) {
    modell
        .def(
            "replace",
            [](const Tilgermodell& m, const py::kwargs& werte) {
                py::dict alle = alsDict(m);
                for (const auto& [schluessel, wert] : werte) {
                    const std::string name = py::str(schluessel);
                    const auto g = gegenstuecke.find(name);
                    if (g != gegenstuecke.end() && alle.contains(g->second.c_str()))
                        alle.attr("pop")(g->second);
                    if (wert.is_none())
                        alle.attr("pop")(name, py::none());
                    else
                        alle[schluessel] = wert;
                }
                return liesModellAus(nullptr, "", alle, m.e.eigenesModell);
            },
            "A new model with the given keys changed (mass replaces m1, frequency c1, and so "
            "on; None gives a key its default, limit=None none); the rest kept.")
        .def(
            "_check_coupling",
            [](const Tilgermodell& m) {
                const std::string fehlend = pruefeKopplung(m.e, false, false);
                if (!fehlend.empty())
                    throw py::value_error(fehlend);
            },
            "ValueError where a run of the model's own absorber lacks its coupling.")
        .def("to_dict", &alsDict,
             "The model's values by key (m1 kg, c1 N/m, d1 N*s/m, m2 kg, c2 N/m, d2 N*s/m, ...); "
             "Model.from_dict of it is the same model.")
        .def("__repr__", [](const Tilgermodell& m) {
            std::string text = "Model(";
            bool erstes = true;
            for (const auto& [k, w] : alsDict(m)) {
                text +=
                    (erstes ? "" : ", ") + std::string(py::str(k)) + "=" + std::string(py::repr(w));
                erstes = false;
            }
            return text + ")";
        });
}

// A double of the model's, its key and its docstring.
template <class Daten> struct Modellwert {
    const char* name;
    double Daten::*glied;
    const char* doc;
};

// The model's own keys: the masses, springs and dampers.
void bindeModellSchluessel(Modellklasse& modell) {
    for (const Modellwert<Modelldaten>& w :
         {Modellwert<Modelldaten>{"m1", &Modelldaten::m1, "main mass, kg"},
          {"c1", &Modelldaten::c1, "main spring, N/m"},
          {"d1", &Modelldaten::d1, "main damper, N*s/m"},
          {"m2", &Modelldaten::m2, "absorber mass, kg"}})
        modell.def_property_readonly(
            w.name, [g = w.glied](const Tilgermodell& m) { return m.e.modell.*g; }, w.doc);
    // A model of the user's own has only the coupling it gives: no
    // textbook value is shown as the designer's.
    for (const Modellwert<Modelldaten>& w :
         {Modellwert<Modelldaten>{
              "c2", &Modelldaten::c2,
              "the model's coupling spring, N/m; None for a model of your own that gives none"},
          {"d2", &Modelldaten::d2,
           "the model's coupling damper, N*s/m; None for a model of your own that gives none"}})
        modell.def_property_readonly(
            w.name,
            [w](const Tilgermodell& m) -> py::object {
                return m.e.eigenesModell && m.e.gegeben.count(w.name) == 0
                           ? py::none()
                           : py::cast(m.e.modell.*w.glied);
            },
            w.doc);
}

// The structure's mode as the designer states it.
void bindeModellKennwerte(Modellklasse& modell) {
    modell
        .def_property_readonly(
            "mass", [](const Tilgermodell& m) { return m.e.modell.m1; },
            "the structure's modal mass m1, kg")
        .def_property_readonly(
            "omega1", [](const Tilgermodell& m) { return holeDaten(m).omega1; },
            "the structure's natural frequency sqrt(c1/m1), rad/s")
        // f1 = ω1/(2π), Hz.
        .def_property_readonly(
            "frequency",
            [](const Tilgermodell& m) { return holeDaten(m).omega1 / (2 * konstanten::pi); },
            "the structure's natural frequency f1 = omega1/(2 pi), Hz")
        .def_property_readonly(
            "damping_ratio", [](const Tilgermodell& m) { return holeDaten(m).zeta1; },
            "the structure's damping ratio d1/(2 sqrt(c1 m1)), no unit")
        .def_property_readonly(
            "mass_ratio", [](const Tilgermodell& m) { return holeDaten(m).mu; },
            "the mass ratio m2/m1, no unit")
        .def_property_readonly(
            "excitation", [](const Tilgermodell& m) { return alsText(m.e.anregung); },
            "what drives the forced vibration: 'force' (on the main mass) or 'base' (ground "
            "acceleration)");
}

// The design task: the excitation, the band, the response and its limit.
void bindeModellAufgabe(Modellklasse& modell) {
    modell
        .def_property_readonly(
            "amplitude", [](const Tilgermodell& m) { return m.e.amplitude; },
            "the excitation's amplitude, N (force) or m/s^2 (base)")
        .def_property_readonly(
            "uncertainty", [](const Tilgermodell& m) { return m.e.unsicherheit; },
            "u: the structure's frequency anywhere in [1-u, 1+u]*f1, no unit")
        .def_property_readonly(
            "response",
            [](const Tilgermodell& m) {
                return m.e.antwort == Groesse::weg ? "displacement" : "acceleration";
            },
            "what a design is judged by: 'displacement' (m) or 'acceleration' (m/s^2)")
        .def_property_readonly(
            "limit",
            [](const Tilgermodell& m) -> py::object {
                return std::isfinite(m.e.grenze) ? py::cast(m.e.grenze) : py::none();
            },
            "the largest allowed peak of the response (m or m/s^2), or None");
}

// The free run and the pattern search.
void bindeModellLauf(Modellklasse& modell) {
    for (const Modellwert<Laufdaten>& w :
         {Modellwert<Laufdaten>{"x1", &Laufdaten::x1, "the main mass's displacement at release, m"},
          {"v1", &Laufdaten::v1, "the main mass's velocity at release, m/s"},
          {"h", &Laufdaten::h, "the Runge-Kutta step, s"}})
        modell.def_property_readonly(
            w.name, [g = w.glied](const Tilgermodell& m) { return m.e.lauf.*g; }, w.doc);
    modell
        .def_property_readonly(
            "steps", [](const Tilgermodell& m) { return m.e.lauf.schritte; },
            "the run's steps, a count")
        .def_property_readonly(
            "iterations", [](const Tilgermodell& m) { return m.e.iterationen; },
            "the pattern search's iterations, a count")
        .def_property_readonly(
            "search_step", [](const Tilgermodell& m) { return m.e.suchschritt; },
            "the pattern search's first step, N/m for c2 and N*s/m for d2");
}

} // namespace

Tilgermodell liesModellAus(const std::string* text, const std::string& datei,
                           const py::handle werte, bool eigenes) {
    Tilgermodell m;
    const std::string meldung = liesModell(text, datei, alsWerte(werte), m.e, eigenes);
    if (!meldung.empty())
        throw py::value_error(meldung);
    return m;
}

Anregung alsAnregung(const std::string& text) {
    if (text == "force")
        return Anregung::kraft;
    if (text == "base")
        return Anregung::boden;
    throw py::value_error("excitation = " + alsWert(text) + ": expected force or base");
}
const char* alsText(Anregung a) {
    return a == Anregung::kraft ? "force" : "base";
}

// The coupling asked for: the model's own where c2 or d2 is not given.
// A model of the user's own has no textbook coupling: one not given to the
// model is given to the call.
Kopplung holeKopplung(const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
    const std::string fehlend = pruefeKopplung(m.e, c2.has_value(), d2.has_value());
    if (!fehlend.empty())
        throw py::value_error(fehlend);
    Kopplung k{c2.value_or(m.e.modell.c2), d2.value_or(m.e.modell.d2)};
    if (!std::isfinite(k.c2))
        throw py::value_error("c2 = " + std::string(py::repr(py::float_(k.c2))) +
                              ": expected a finite number");
    if (!std::isfinite(k.d2))
        throw py::value_error("d2 = " + std::string(py::repr(py::float_(k.d2))) +
                              ": expected a finite number");
    return k;
}
Anregung holeAnregung(const Tilgermodell& m, const std::optional<std::string>& anregung) {
    return anregung ? alsAnregung(*anregung) : m.e.anregung;
}

Tilgerdaten holeDaten(const Tilgermodell& m) {
    return berechneTilgerdaten(m.e.modell);
}

py::array_t<double> alsFeld(const std::vector<double>& werte) {
    py::array_t<double> feld(static_cast<py::ssize_t>(werte.size()));
    std::copy(werte.begin(), werte.end(), feld.mutable_data());
    return feld;
}

void bindeModell(py::module_& modul) {
    Modellklasse modell(modul, "Model", docModell);
    bindeModellLesen(modell);
    bindeModellWerte(modell);
    bindeModellSchluessel(modell);
    bindeModellKennwerte(modell);
    bindeModellAufgabe(modell);
    bindeModellLauf(modell);
}
