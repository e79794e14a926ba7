// The Python module tilger: the absorber model and the criteria, rules,
// optima, design report and design charts of vergleich and auslegung as
// function calls, with NumPy arrays where there are many numbers. A thin
// layer: every number comes from the same functions the programs call.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Abstimmungen.h"
#include "Auslegung.h"
#include "Bericht.h"
#include "Eingabe.h"
#include "Entwurf.h"
#include "Frequenzgang.h"
#include "IntegratorMitFortschritt.h"
#include "IntegratorRuKu.h"
#include "Konstanten.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "Schrittpruefung.h"
#include "Tilgerdaten.h"
#include "Tilgersystem.h"
#include "Uebertragung.h"
#include "Unterbrechung.h"
#include "Vergleich.h"
#include "Verstimmung.h"

namespace py = pybind11;

namespace {

const double keineZahl = std::numeric_limits<double>::quiet_NaN();
using konstanten::pi;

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
    py::class_<T>& fertig() {
        const std::shared_ptr<Felder> f = felder;
        const auto z = zusatz;
        klasse.def(
            "to_dict",
            [f, z](const T& t) {
                py::dict d;
                for (const auto& [name, wert] : *f)
                    d[py::str(name)] = alsDict(wert(t));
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
        return klasse;
    }

  private:
    using Felder = std::vector<std::pair<std::string, std::function<py::object(const T&)>>>;
    static py::object alsDict(const py::object& wert) {
        if (py::hasattr(wert, "to_dict"))
            return wert.attr("to_dict")();
        if (py::isinstance<py::list>(wert)) {
            py::list liste;
            for (const py::handle h : wert)
                liste.append(alsDict(py::reinterpret_borrow<py::object>(h)));
            return liste;
        }
        return wert;
    }
    py::class_<T> klasse;
    std::shared_ptr<Felder> felder;
    py::dict T::*zusatz = nullptr;
};

// The model and its task, as the programs read them.
struct Tilgermodell {
    Einstellungen e;
};

// A Python value as the text an option would give: numbers in the shortest
// form that reads back to the same double, strings as they are.
std::string alsText(const std::string& name, const py::handle wert) {
    // A number key takes a number, as a model file's does (m1 = "3" is
    // refused there): one rule for both.
    if (py::isinstance<py::str>(wert) && nimmtZahl(name))
        throw py::value_error(name + " = " + std::string(py::repr(wert)) +
                              ": expected a number, not a string");
    if (py::isinstance<py::str>(wert))
        return wert.cast<std::string>();
    if (py::isinstance<py::bool_>(wert))
        throw py::value_error(name + " = " + std::string(py::str(wert)) +
                              ": expected a number, not a truth value");
    if (py::isinstance<py::int_>(wert))
        return py::str(wert);
    if (py::hasattr(wert, "__float__"))
        return py::repr(py::float_(py::reinterpret_borrow<py::object>(wert)));
    throw py::value_error(name + " = " + std::string(py::repr(wert)) + ": expected " +
                          (nimmtZahl(name) ? "a number" : "a number or a string"));
}

std::vector<std::pair<std::string, std::string>> alsWerte(const py::handle werte) {
    std::vector<std::pair<std::string, std::string>> paare;
    for (const auto& [schluessel, wert] : werte.cast<py::dict>()) {
        const std::string name = py::str(schluessel);
        paare.emplace_back(name, alsText(name, wert));
    }
    return paare;
}

Tilgermodell leseModellAus(const std::string* text, const std::string& datei,
                           const py::handle werte, bool eigenes = false) {
    Tilgermodell m;
    const std::string meldung = leseModell(text, datei, alsWerte(werte), m.e, eigenes);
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

// Results.
struct Spitzenergebnis {
    double hoehe, omega, hz;
};
struct Modenergebnis {
    py::array_t<double> omega, zeta;
    double abklingrate;
};
struct Kriterienergebnis {
    double spitze, h2, abklingrate;
};
struct Abstimmung {
    std::string name, bezeichnung;
    double f, zeta, c2, d2;
    std::string grund; // why a search gave no pair; empty otherwise
};
struct Optimaergebnis {
    Abstimmung spitze, h2, abklingung;
};
struct Vergleichsergebnis {
    std::vector<Zeile> zeilen;
    py::array_t<double> pfad;
};
struct Entwurfsergebnis {
    std::string name, bezeichnung;
    double masse, mu, hz, f, zeta, c2, d2;
    double spitzeWeg, spitzeWegHz, spitzeBeschl, spitzeBeschlHz, spitzeHub, spitzeFeder,
        spitzeDaempfer;
    double schlimmsteWeg, schlimmsteWegR, schlimmsteBeschl, schlimmsteBeschlR, schlimmsteHub,
        schlimmsteFeder, schlimmsteDaempfer;
    py::dict stati; // NAME_status where --json gives NAME as null, and why
};
struct Bauwerk {
    double masse, steifigkeit, daempfung, hz, zeta1;
};
struct Berichtsergebnis {
    Bauwerk bauwerk;
    std::string anregung;
    double amplitude, unsicherheit;
    std::string antwort;
    Entwurfsergebnis ohne;
    std::vector<Entwurfsergebnis> entwuerfe;
    std::string empfohlen;
    std::vector<std::string> amRand, ausgelassen;
    bool besser = true;
    py::object grenze, erfuellt, kleinsteMu, kleinste; // None where no limit is given
    py::object kleinsteUnterGrenze;                    // None where no limit is given
};
struct Zeitverlaufergebnis {
    py::array_t<double> t, x1, v1, x2, v2;
};
struct Kartenergebnis {
    std::string anregung;
    py::array_t<double> mu, zeta1;
    std::vector<std::string> namen;
    py::dict werte; // name → dict of arrays (zeta1 × mu)
};

Abstimmung alsAbstimmung(const std::string& name, const std::string& bezeichnung, Kopplung k,
                         const Tilgerdaten& d, const std::string& grund = {}) {
    return {
        name, bezeichnung, berechneFrequenzverhaeltnis(k, d), berechneDaempfungsgrad(k, d), k.c2,
        k.d2, grund};
}

Entwurfsergebnis alsEntwurfsergebnis(const Entwurfszeile& z, bool mitTilger) {
    const auto n = [&](Groesse g) { return z.nominal[static_cast<int>(g)]; };
    const auto w = [&](Groesse g) { return z.schlimmste[static_cast<int>(g)]; };
    Entwurfsergebnis e{};
    e.name = z.name;
    e.bezeichnung = z.bezeichnung;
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
    e.spitzeHub = mitTilger ? n(Groesse::hub).hoehe : keineZahl;
    e.spitzeFeder = mitTilger ? n(Groesse::federkraft).hoehe : keineZahl;
    e.spitzeDaempfer = mitTilger ? n(Groesse::daempferkraft).hoehe : keineZahl;
    e.schlimmsteHub = mitTilger ? w(Groesse::hub).hoehe : keineZahl;
    e.schlimmsteFeder = mitTilger ? w(Groesse::federkraft).hoehe : keineZahl;
    e.schlimmsteDaempfer = mitTilger ? w(Groesse::daempferkraft).hoehe : keineZahl;
    return e;
}

Aufgabe alsAufgabe(const Tilgermodell& m) {
    Aufgabe a;
    a.modell = m.e.modell;
    a.lauf = m.e.lauf;
    a.iterationen = m.e.iterationen;
    a.suchschritt = m.e.suchschritt;
    a.anregung = m.e.anregung;
    return a;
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
    d["response"] = e.antwort == Antwort::weg ? "displacement" : "acceleration";
    if (std::isfinite(e.grenze))
        d["limit"] = e.grenze;
    d["x1"] = e.lauf.x1;
    d["v1"] = e.lauf.v1;
    d["h"] = e.lauf.h;
    d["steps"] = e.lauf.schritte;
    d["iterations"] = e.iterationen;
    d["search_step"] = e.suchschritt;
    return d;
}

// The keys that state the same quantity as name, which a new value for name
// replaces.
const std::map<std::string, std::string> gegenstuecke = {
    {"mass", "m1"},          {"m1", "mass"},          {"frequency", "c1"},  {"c1", "frequency"},
    {"damping_ratio", "d1"}, {"d1", "damping_ratio"}, {"mass_ratio", "m2"}, {"m2", "mass_ratio"}};

Tilgerdaten holeDaten(const Tilgermodell& m) {
    return berechneTilgerdaten(m.e.modell);
}

// The published rules of the model as couplings.
std::vector<Abstimmung> berechneRegelliste(const Tilgermodell& m, Anregung anregung) {
    const Tilgerdaten d = holeDaten(m);
    std::vector<Abstimmung> liste;
    for (const KlassischeAbstimmung& a : berechneRegeln(d.mu, d.zeta1, anregung))
        liste.push_back(
            alsAbstimmung(holeName(a.art), a.bezeichnung, berechneKopplung(a.f, a.zeta, d), d));
    return liste;
}

// auslegung's optimum: the least nominal peak of the model's response over f
// and ζ, searched from the rule whose nominal peak is least (Den Hartog's
// where none applies), and, for robust, the least worst-case peak over the
// model's uncertainty band, searched from that optimum, as auslegung does.
Tilgerentwurf berechneOptimum(const Tilgermodell& m, bool robust) {
    const Tilgerdaten d = holeDaten(m);
    const Anregung anregung = m.e.anregung;
    const Groesse g = alsGroesse(m.e.antwort);
    // μ = m2/m1; ζ1 = d1/(2√(c1·m1)), viscous, relative to ω1, as auslegung forms them.
    const double mu = d.m2 / d.m1;
    const double zeta1 = d.d1 / (2 * std::sqrt(d.c1 * d.m1));
    // Den Hartog: f = 1/(1+μ), Brock's ζ = √(3μ/(8(1+μ))) relative to ωa.
    Tilgerentwurf start{mu, 1 / (1 + mu), std::sqrt(3 * mu / (8 * (1 + mu)))};
    long double kleinste = HUGE_VALL;
    for (const KlassischeAbstimmung& r : berechneRegeln(mu, zeta1, anregung)) {
        if (!(r.f > 0 && r.zeta > 0))
            continue;
        const Tilgerentwurf t{mu, r.f, r.zeta};
        const long double h = Frequenzgang(zeta1, 1, &t, anregung).berechneSpitze(g).hoehe;
        if (h < kleinste) {
            kleinste = h;
            start = t;
        }
    }
    const Tilgerentwurf spitze = sucheOptimum(zeta1, 0, anregung, g, start);
    return robust && m.e.unsicherheit > 0
               ? sucheRobustesOptimum(zeta1, m.e.unsicherheit, anregung, g, spitze)
               : spitze;
}

py::array_t<double> alsFeld(const std::vector<double>& werte) {
    py::array_t<double> feld(static_cast<py::ssize_t>(werte.size()));
    std::copy(werte.begin(), werte.end(), feld.mutable_data());
    return feld;
}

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
Without mass, frequency, damping_ratio and mass_ratio, what is not given
keeps the programs' textbook default (m1 = 3 kg, c1 = 27 N/m, m2 = 1 kg,
c2 = 13 N/m, d2 = 4 N*s/m). Once one of those four (or a file) is given, the
model is the user's own: it names m1 or mass, c1 or frequency, m2 or
mass_ratio (d1 defaults to 0), its c2 and d2 are None unless given, and a
run or criterion of its own absorber (time_history, free_vibration, peak,
... without c2 and d2) needs c2 and d2 too; compare's search then starts
from Den Hartog's tuning. A bad value raises ValueError with the programs' message, e.g.
"m1 = -3: expected a finite number > 0" or "missing m2 or mass_ratio".)";

} // namespace

// The structure of many degrees of freedom (struktur.cpp).
void bindeStruktur(py::module_& modul);
// The time histories under a load (lauf.cpp).
void bindeLauf(py::module_& modul);

PYBIND11_MODULE(_tilger, modul) {
    modul.doc() = "The tuned vibration absorber of one mode: criteria, rules, optima, design "
                  "report and design charts (the core of vergleich and auslegung).";

    // ---- the model
    py::class_<Tilgermodell> modell(modul, "Model", docModell);
    modell.def(py::init([](const py::kwargs& werte) { return leseModellAus(nullptr, "", werte); }))
        .def_static(
            "from_dict", [](const py::dict& werte) { return leseModellAus(nullptr, "", werte); },
            py::arg("values"),
            "The model from a dict of keys (those of the constructor) to values.")
        .def_static(
            "from_file",
            [](const std::string& datei, const py::kwargs& werte) {
                if (datei.empty())
                    throw py::value_error("--model '': expected a file");
                return leseModellAus(nullptr, datei, werte);
            },
            py::arg("path"),
            "The model from a TOML model file, as --model reads it (the same rules and "
            "messages); keyword arguments override the file's values, each quantity by either "
            "of its keys.")
        .def_static(
            "from_toml",
            [](const std::string& text, const std::string& name, const py::kwargs& werte) {
                return leseModellAus(&text, name, werte);
            },
            py::arg("text"), py::arg("name") = "<toml>",
            "The model from the text of a TOML model file (name names it in messages); keyword "
            "arguments override its values.")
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
                return leseModellAus(nullptr, "", alle, m.e.eigenesModell);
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
        .def("__repr__",
             [](const Tilgermodell& m) {
                 std::string text = "Model(";
                 bool erstes = true;
                 for (const auto& [k, w] : alsDict(m)) {
                     text += (erstes ? "" : ", ") + std::string(py::str(k)) + "=" +
                             std::string(py::repr(w));
                     erstes = false;
                 }
                 return text + ")";
             })
        .def_property_readonly(
            "m1", [](const Tilgermodell& m) { return m.e.modell.m1; }, "main mass, kg")
        .def_property_readonly(
            "c1", [](const Tilgermodell& m) { return m.e.modell.c1; }, "main spring, N/m")
        .def_property_readonly(
            "d1", [](const Tilgermodell& m) { return m.e.modell.d1; }, "main damper, N*s/m")
        .def_property_readonly(
            "m2", [](const Tilgermodell& m) { return m.e.modell.m2; }, "absorber mass, kg")
        // A model of the user's own has only the coupling it gives: no
        // textbook value is shown as the designer's.
        .def_property_readonly(
            "c2",
            [](const Tilgermodell& m) -> py::object {
                return m.e.eigenesModell && m.e.gegeben.count("c2") == 0 ? py::none()
                                                                         : py::cast(m.e.modell.c2);
            },
            "the model's coupling spring, N/m; None for a model of your own that gives none")
        .def_property_readonly(
            "d2",
            [](const Tilgermodell& m) -> py::object {
                return m.e.eigenesModell && m.e.gegeben.count("d2") == 0 ? py::none()
                                                                         : py::cast(m.e.modell.d2);
            },
            "the model's coupling damper, N*s/m; None for a model of your own that gives none")
        .def_property_readonly(
            "mass", [](const Tilgermodell& m) { return m.e.modell.m1; },
            "the structure's modal mass m1, kg")
        .def_property_readonly(
            "omega1", [](const Tilgermodell& m) { return holeDaten(m).omega1; },
            "the structure's natural frequency sqrt(c1/m1), rad/s")
        // f1 = ω1/(2π), Hz.
        .def_property_readonly(
            "frequency", [](const Tilgermodell& m) { return holeDaten(m).omega1 / (2 * pi); },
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
            "acceleration)")
        .def_property_readonly(
            "amplitude", [](const Tilgermodell& m) { return m.e.amplitude; },
            "the excitation's amplitude, N (force) or m/s^2 (base)")
        .def_property_readonly(
            "uncertainty", [](const Tilgermodell& m) { return m.e.unsicherheit; },
            "u: the structure's frequency anywhere in [1-u, 1+u]*f1, no unit")
        .def_property_readonly(
            "response",
            [](const Tilgermodell& m) {
                return m.e.antwort == Antwort::weg ? "displacement" : "acceleration";
            },
            "what a design is judged by: 'displacement' (m) or 'acceleration' (m/s^2)")
        .def_property_readonly(
            "limit",
            [](const Tilgermodell& m) -> py::object {
                return std::isfinite(m.e.grenze) ? py::cast(m.e.grenze) : py::none();
            },
            "the largest allowed peak of the response (m or m/s^2), or None")
        .def_property_readonly(
            "x1", [](const Tilgermodell& m) { return m.e.lauf.x1; },
            "the main mass's displacement at release, m")
        .def_property_readonly(
            "v1", [](const Tilgermodell& m) { return m.e.lauf.v1; },
            "the main mass's velocity at release, m/s")
        .def_property_readonly(
            "h", [](const Tilgermodell& m) { return m.e.lauf.h; }, "the Runge-Kutta step, s")
        .def_property_readonly(
            "steps", [](const Tilgermodell& m) { return m.e.lauf.schritte; },
            "the run's steps, a count")
        .def_property_readonly(
            "iterations", [](const Tilgermodell& m) { return m.e.iterationen; },
            "the pattern search's iterations, a count")
        .def_property_readonly(
            "search_step", [](const Tilgermodell& m) { return m.e.suchschritt; },
            "the pattern search's first step, N/m for C2 and N*s/m for D2");

    // ---- results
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
        .feld("zeta", &Modenergebnis::zeta, "damping ratios -Re(lambda)/|lambda|, no unit")
        .feld("decay_rate", &Modenergebnis::abklingrate,
              "sigma = min -Re(lambda), 1/s: a free vibration dies out like exp(-sigma t)")
        .fertig();
    Ergebnisklasse<Kriterienergebnis>(modul, "Criteria", "The three criteria of a coupling.")
        .feld("peak", &Kriterienergebnis::spitze, "the peak of V, no unit")
        .feld("h2", &Kriterienergebnis::h2, "(1/omega1) * integral of V^2 d omega, no unit")
        .feld("decay_rate", &Kriterienergebnis::abklingrate, "sigma, 1/s")
        .fertig();
    Ergebnisklasse<Abstimmung>(modul, "Tuning",
                               "An absorber tuning: a published rule or a computed optimum.")
        .feld("name", &Abstimmung::name,
              "the programs' name (den-hartog, h-infinity, optimum-peak, ...)")
        .feld("label", &Abstimmung::bezeichnung, "the name for people")
        .feld("f", &Abstimmung::f, "frequency ratio omega_a/omega1, no unit")
        .feld("zeta", &Abstimmung::zeta, "damping ratio relative to omega_a, no unit")
        .feld("c2", &Abstimmung::c2, "coupling spring, N/m")
        .feld("d2", &Abstimmung::d2, "coupling damper, N*s/m")
        .feld("remark", &Abstimmung::grund,
              "why a search gave no pair (then all numbers nan); empty otherwise")
        .fertig();
    Ergebnisklasse<Optimaergebnis>(modul, "Optima",
                                   "vergleich's computed optima, each to 1e-9 in its criterion.")
        .feld("peak", &Optimaergebnis::spitze, "the least peak of V (optimum-peak)")
        .feld("h2", &Optimaergebnis::h2, "the least h2 (optimum-h2)")
        .feld("decay", &Optimaergebnis::abklingung, "the fastest decay (optimum-decay)")
        .fertig();
    Ergebnisklasse<Zeile>(modul, "Row",
                          "One row of vergleich's table; attributes as its --tsv columns.")
        .feld("name", &Zeile::name,
              "the TSV's name: start, search, figure-minimum, den-hartog, ..., pair")
        .feld("label", &Zeile::bezeichnung, "the row's name for people")
        .feld("C2", &Zeile::c2, "coupling spring, N/m")
        .feld("D2", &Zeile::d2, "coupling damper, N*s/m")
        .feld("freq_ratio", &Zeile::frequenzverhaeltnis, "f = omega_a/omega1, no unit")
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
        .feld("remark", &Zeile::bemerkung, "what the numbers do not say: unstable, undamped, ...")
        .fertig();
    Ergebnisklasse<Vergleichsergebnis>(modul, "Comparison", "vergleich's table.")
        .feld("rows", &Vergleichsergebnis::zeilen, "the rows, in the table's order (list of Row)")
        .feld("path", &Vergleichsergebnis::pfad,
              "the pattern search's pair (C2 N/m, D2 N*s/m) at each iteration, shape (n, 2)")
        .fertig()
        .def(
            "row",
            [](const Vergleichsergebnis& v, const std::string& name) {
                for (const Zeile& z : v.zeilen)
                    if (z.name == name)
                        return z;
                throw py::key_error("no row " + name);
            },
            py::arg("name"), "The first row of that name (the TSV's).");
    Ergebnisklasse<Entwurfsergebnis>(
        modul, "Design",
        "One design of auslegung's report, in SI units; attributes as its --json keys.")
        .feld("name", &Entwurfsergebnis::name,
              "den-hartog, ..., optimum-peak, optimum-robust; bare")
        .feld("label", &Entwurfsergebnis::bezeichnung, "the name for people")
        .feld("mass", &Entwurfsergebnis::masse, "absorber mass, kg")
        .feld("mass_ratio", &Entwurfsergebnis::mu, "m2/m1, no unit")
        .feld("frequency_hz", &Entwurfsergebnis::hz, "the absorber's own frequency, Hz")
        .feld("frequency_ratio", &Entwurfsergebnis::f, "f = omega_a/omega1, no unit")
        .feld("damping_ratio", &Entwurfsergebnis::zeta, "zeta relative to omega_a, no unit")
        .feld("stiffness", &Entwurfsergebnis::c2, "spring C2, N/m")
        .feld("damping", &Entwurfsergebnis::d2, "damper D2, N*s/m")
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
        .zusaetze(&Entwurfsergebnis::stati)
        .fertig();
    Ergebnisklasse<Bauwerk>(modul, "Structure", "The structure's mode, SI units.")
        .feld("mass", &Bauwerk::masse, "kg")
        .feld("stiffness", &Bauwerk::steifigkeit, "N/m")
        .feld("damping", &Bauwerk::daempfung, "N*s/m")
        .feld("frequency_hz", &Bauwerk::hz, "f1, Hz")
        .feld("damping_ratio", &Bauwerk::zeta1, "zeta1, no unit")
        .fertig();
    Ergebnisklasse<Berichtsergebnis>(modul, "DesignReport",
                                     "auslegung's design report; attributes as its --json keys.")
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
        .fertig()
        .def(
            "design",
            [](const Berichtsergebnis& b, const std::string& name) {
                for (const Entwurfsergebnis& e : b.entwuerfe)
                    if (e.name == name)
                        return e;
                throw py::key_error("no design " + name);
            },
            py::arg("name"), "The design of that name.");
    Ergebnisklasse<Zeitverlaufergebnis>(modul, "TimeHistory",
                                        "A run of the free vibration: the state before each step.")
        .feld("t", &Zeitverlaufergebnis::t,
              "time, s (accumulated by repeated addition of h, as verlauf does)")
        .feld("x1", &Zeitverlaufergebnis::x1, "the main mass's displacement, m")
        .feld("v1", &Zeitverlaufergebnis::v1, "the main mass's velocity, m/s")
        .feld("x2", &Zeitverlaufergebnis::x2, "the absorber's displacement, m")
        .feld("v2", &Zeitverlaufergebnis::v2, "the absorber's velocity, m/s")
        .fertig();
    Ergebnisklasse<Kartenergebnis>(modul, "Charts",
                                   "The design charts of one excitation over mu and zeta1, for the "
                                   "normalised model m1 = c1 = 1.")
        .feld("excitation", &Kartenergebnis::anregung, "'force' or 'base'")
        .feld("mu", &Kartenergebnis::mu, "the mass ratios, no unit, shape (n_mu,)")
        .feld("zeta1", &Kartenergebnis::zeta1,
              "the structure's damping ratios, no unit, shape (n_zeta1,)")
        .feld("names", &Kartenergebnis::namen, "the tunings, the optima first")
        .feld("values", &Kartenergebnis::werte,
              "name -> dict of arrays of shape (n_zeta1, n_mu): f, zeta, peak, h2, decay (1/s with "
              "omega1 = 1), "
              "peak_vs_best, h2_vs_best, decay_vs_best; nan where a rule does not apply")
        .fertig();

    // ---- the criteria of any coupling
    const char* kopplungDoc =
        "c2 (N/m) and d2 (N*s/m) default to the model's own coupling; excitation ('force' or "
        "'base') to the model's.";
    modul.def(
        "peak",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung) {
            const Uebertragung u(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)),
                                 holeAnregung(m, anregung));
            const Uebertragung::Spitze s = u.berechneSpitze();
            const double omega = static_cast<double>(s.omega);
            // The peak's frequency in Hz: ω/(2π).
            return Spitzenergebnis{static_cast<double>(s.hoehe), omega, omega / (2 * pi)};
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(),
        (std::string("The exact global peak of V (no unit: the amplitude over the static one, "
                     "c1*|X1/F| or omega1^2*|X1/a|) over all forcing frequencies, and where it "
                     "lies (rad/s, Hz). ") +
         kopplungDoc)
            .c_str());
    modul.def(
        "h2",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung) {
            const Uebertragung u(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)),
                                 holeAnregung(m, anregung));
            return static_cast<double>(u.berechneH2());
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(),
        (std::string("h2 = (1/omega1) * integral over omega > 0 of V^2 d omega, no unit, in "
                     "closed form; inf unless asymptotically stable. ") +
         kopplungDoc)
            .c_str());
    modul.def(
        "decay_rate",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
            const Uebertragung u(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)));
            return static_cast<double>(u.berechneAbklingrate());
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        "sigma = min over the characteristic roots of -Re(lambda), 1/s: a free vibration dies "
        "out like exp(-sigma t); <= 0 where it does not. c2 (N/m) and d2 (N*s/m) default to "
        "the model's coupling.");
    modul.def(
        "criteria",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung) {
            const Kriterien k =
                berechneKriterien(m.e.modell, holeKopplung(m, c2, d2), holeAnregung(m, anregung));
            return Kriterienergebnis{k.spitze, k.h2, k.abklingrate};
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(),
        (std::string("peak (no unit), h2 (no unit) and decay rate (1/s) at once, as vergleich "
                     "computes them. ") +
         kopplungDoc)
            .c_str());
    modul.def(
        "modes",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
            const Tilgersystem s(m.e.modell, holeKopplung(m, c2, d2));
            const Tilgersystem::Moden& moden = s.berechneModen();
            std::vector<double> omega, zeta;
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
           const std::optional<std::string>& anregung, double band) {
            if (!(band >= 0 && band < 1))
                throw py::value_error("band = " + std::string(py::repr(py::float_(band))) +
                                      ": expected a finite number >= 0 and < 1");
            const Kopplung k = holeKopplung(m, c2, d2);
            const Anregung a = holeAnregung(m, anregung);
            py::gil_scoped_release ohneGil;
            return berechneSchlimmsteSpitze(m.e.modell, k, a, 1 - band, 1 + band);
        },
        py::arg("model"), py::arg("c2") = py::none(), py::arg("d2") = py::none(),
        py::arg("excitation") = py::none(), py::arg("band") = 0.1,
        (std::string("The worst peak of V (no unit, over the nominal static deflection) for the "
                     "structure's frequency anywhere within (1 +- band)*f1, its mass and damping "
                     "ratio kept, the absorber as tuned (vergleich's peak_f1_pm10 for band = "
                     "0.1). ") +
         kopplungDoc)
            .c_str());
    modul.def(
        "frequency_response",
        [](const Tilgermodell& m,
           const py::array_t<double, py::array::c_style | py::array::forcecast>& omega,
           std::optional<double> c2, std::optional<double> d2,
           const std::optional<std::string>& anregung) {
            const Uebertragung u(mitKopplung(m.e.modell, holeKopplung(m, c2, d2)),
                                 holeAnregung(m, anregung));
            std::vector<py::ssize_t> form(omega.shape(), omega.shape() + omega.ndim());
            py::array_t<std::complex<double>> antwort(form);
            const double* ein = omega.data();
            std::complex<double>* aus = antwort.mutable_data();
            const std::size_t n = static_cast<std::size_t>(omega.size());
            // Long arrays without the GIL; for short ones releasing costs more.
            if (n >= 4096) {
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

    modul.def(
        "free_vibration",
        [](const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2) {
            Einstellungen e = m.e;
            e.modell = mitKopplung(e.modell, holeKopplung(m, c2, d2));
            const std::string schritt = pruefeSchritt(e);
            if (!schritt.empty())
                throw py::value_error(schritt);
            const py::ssize_t n = e.lauf.schritte;
            Zeitverlaufergebnis z{py::array_t<double>(n), py::array_t<double>(n),
                                  py::array_t<double>(n), py::array_t<double>(n),
                                  py::array_t<double>(n)};
            double* felder[5] = {z.t.mutable_data(), z.x1.mutable_data(), z.v1.mutable_data(),
                                 z.x2.mutable_data(), z.v2.mutable_data()};
            {
                py::gil_scoped_release ohneGil;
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

    // The C++ calls alone, timed in C++, so that a timing script can tell
    // the module's overhead from the computation.
    modul.def(
        "_seconds_in_cpp",
        [](const std::string& was, const Tilgermodell& m, int wiederholungen, int punkte) {
            using Uhr = std::chrono::steady_clock;
            const Modelldaten daten = mitKopplung(m.e.modell, holeKopplung(m, {}, {}));
            const Anregung anregung = m.e.anregung;
            std::vector<double> omega(static_cast<std::size_t>(std::max(punkte, 1)));
            for (std::size_t i = 0; i < omega.size(); ++i)
                omega[i] = 4 * holeDaten(m).omega1 * static_cast<double>(i) /
                           static_cast<double>(omega.size());
            std::vector<std::complex<double>> antwort(omega.size());
            volatile double senke = 0;
            py::gil_scoped_release ohneGil;
            // The least of five series, as the timing script takes Python's.
            double kuerzeste = HUGE_VAL;
            for (int serie = 0; serie < 5; ++serie) {
                const Uhr::time_point anfang = Uhr::now();
                for (int i = 0; i < wiederholungen; ++i) {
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

    modul.def(
        "design_response",
        [](const Tilgermodell& m,
           const py::array_t<double, py::array::c_style | py::array::forcecast>& hz,
           const std::string& groesseText, std::optional<double> f, std::optional<double> zeta,
           double r) {
            const Groesse g = alsGroesseAus(groesseText);
            if (f.has_value() != zeta.has_value())
                throw py::value_error("f and zeta: give both (an absorber) or neither (bare)");
            if (f && !(std::isfinite(*f) && *f > 0))
                throw py::value_error("f = " + std::string(py::repr(py::float_(*f))) +
                                      ": expected a finite number > 0");
            if (zeta && !(std::isfinite(*zeta) && *zeta >= 0))
                throw py::value_error("zeta = " + std::string(py::repr(py::float_(*zeta))) +
                                      ": expected a finite number >= 0");
            if (!(std::isfinite(r) && r > 0))
                throw py::value_error("r = " + std::string(py::repr(py::float_(r))) +
                                      ": expected a finite number > 0");
            const Tilgerdaten d = holeDaten(m);
            const Tilgerentwurf entwurf{d.mu, f.value_or(0), zeta.value_or(0)};
            const double f1hz = d.omega1 / (2 * pi); // f1 = ω1/(2π)
            const double bezug = berechneBezug(g, d.m1, d.c1, m.e.anregung, m.e.amplitude);
            std::vector<py::ssize_t> form(hz.shape(), hz.shape() + hz.ndim());
            py::array_t<double> antwort(form);
            const double* ein = hz.data();
            double* aus = antwort.mutable_data();
            const py::ssize_t n = hz.size();
            py::gil_scoped_release ohneGil;
            // Ω = f/f1: the responses are normalised to the nominal mode.
            const Frequenzgang gang(d.zeta1, r, f ? &entwurf : nullptr, m.e.anregung);
            for (py::ssize_t i = 0; i < n; ++i)
                aus[i] = static_cast<double>(
                             gang.berechneBetrag(g, static_cast<long double>(ein[i] / f1hz))) *
                         bezug;
            return antwort;
        },
        py::arg("model"), py::arg("frequency_hz"), py::arg("quantity") = "displacement",
        py::arg("f") = py::none(), py::arg("zeta") = py::none(), py::arg("r") = 1.0,
        "auslegung's responses in SI units at the forcing frequencies frequency_hz (Hz, any "
        "shape): the amplitude of quantity ('displacement' m, 'acceleration' m/s^2, 'stroke' m, "
        "'spring_force' N, 'damper_force' N) under the model's excitation and amplitude, with "
        "the absorber of the model's mass ratio at frequency ratio f and damping ratio zeta (no "
        "unit; a Design's frequency_ratio and damping_ratio), bare where both are left out; the "
        "structure's frequency taken as r*f1, its mass and damping ratio kept. The data of "
        "auslegung --pictures. Releases the GIL.");

    // ---- rules and optima
    modul.def(
        "coupling",
        [](const Tilgermodell& m, double f, double zeta) {
            const Tilgerdaten d = holeDaten(m);
            const Kopplung k = berechneKopplung(f, zeta, d);
            return std::make_pair(k.c2, k.d2);
        },
        py::arg("model"), py::arg("f"), py::arg("zeta"),
        "The coupling (C2 N/m, D2 N*s/m) of frequency ratio f = omega_a/omega1 and damping ratio "
        "zeta (relative to omega_a): C2 = m2*(f*omega1)^2, D2 = 2*zeta*m2*f*omega1.");
    modul.def(
        "rules",
        [](const Tilgermodell& m, const std::optional<std::string>& anregung) {
            return berechneRegelliste(m, holeAnregung(m, anregung));
        },
        py::arg("model"), py::arg("excitation") = py::none(),
        "Every published rule that applies to the excitation, for the model's mass ratio and "
        "damping ratio, in vergleich's order (list of Tuning: f and zeta no unit, c2 N/m, d2 "
        "N*s/m).");
    modul.def(
        "optima",
        [](const Tilgermodell& m, const std::optional<std::string>& anregung) {
            const Anregung a = holeAnregung(m, anregung);
            const Tilgerdaten d = holeDaten(m);
            std::vector<Kopplung> kandidaten;
            for (const Abstimmung& r : berechneRegelliste(m, a))
                kandidaten.push_back({r.c2, r.d2});
            const std::string massstab = pruefeMassstab(m.e.modell);
            Optima o{};
            if (massstab.empty()) {
                py::gil_scoped_release ohneGil;
                o = sucheOptima(m.e.modell, a, kandidaten);
            } else {
                o.spitze = o.h2 = o.abklingung = {{keineZahl, keineZahl}, massstab};
            }
            return Optimaergebnis{
                alsAbstimmung("optimum-peak", "optimum: least peak", o.spitze.paar, d,
                              o.spitze.grund),
                alsAbstimmung("optimum-h2", "optimum: least h2", o.h2.paar, d, o.h2.grund),
                alsAbstimmung("optimum-decay", "optimum: fastest decay", o.abklingung.paar, d,
                              o.abklingung.grund)};
        },
        py::arg("model"), py::arg("excitation") = py::none(),
        "vergleich's computed optima for the model (its m1, c1, d1, m2): the least peak, the "
        "least h2 and the fastest decay, each to 1e-9 in its criterion, searched from the rule "
        "best in it (Tuning: c2 N/m, d2 N*s/m). Releases the GIL.");
    modul.def(
        "optimum",
        [](const Tilgermodell& m, bool robust) {
            Tilgerentwurf t{};
            {
                py::gil_scoped_release ohneGil;
                t = berechneOptimum(m, robust);
            }
            const Tilgerdaten d = holeDaten(m);
            const Kopplung k = berechneKopplung(t.f, t.zeta, d);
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
        "(Tuning: f, zeta no unit, c2 N/m, d2 N*s/m). Releases the GIL.");
    modul.def(
        "compare",
        [](const Tilgermodell& m, const std::vector<std::pair<double, double>>& paare) {
            Aufgabe a = alsAufgabe(m);
            const std::string halb = pruefeSuchstart(m.e, "", a.ohneKopplung);
            if (!halb.empty())
                throw py::value_error(halb);
            for (const auto& [c2, d2] : paare) {
                if (!std::isfinite(c2) || !std::isfinite(d2))
                    throw py::value_error("pair (" + std::string(py::repr(py::float_(c2))) + ", " +
                                          std::string(py::repr(py::float_(d2))) +
                                          "): expected two finite numbers C2,D2");
                a.paare.push_back({c2, d2});
            }
            Vergleich v;
            {
                py::gil_scoped_release ohneGil;
                v = berechneVergleich(a, alsSignalpruefung());
            }
            py::array_t<double> pfad({static_cast<py::ssize_t>(v.pfad.size()), py::ssize_t{2}});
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
        "minimum, the rules, the optima and one row for each pair (C2 N/m, D2 N*s/m) of pairs "
        "(Comparison of Row, attributes as the --tsv columns). Releases the GIL.");
    modul.def(
        "design",
        [](const Tilgermodell& m) {
            const Auslegungsaufgabe aufgabe = bildeAuslegungsaufgabe(m.e);
            Auslegung a;
            {
                py::gil_scoped_release ohneGil;
                a = berechneAuslegung(aufgabe, alsSignalpruefung());
            }
            Berichtsergebnis b;
            b.bauwerk = {aufgabe.m1, aufgabe.c1, aufgabe.d1, a.f1hz, a.zeta1};
            b.anregung = alsText(aufgabe.anregung);
            b.amplitude = aufgabe.amplitude;
            b.unsicherheit = aufgabe.unsicherheit;
            b.antwort = aufgabe.antwort == Antwort::weg ? "displacement" : "acceleration";
            b.ohne = alsEntwurfsergebnis(a.ohne, false);
            for (const Entwurfszeile& z : a.entwuerfe)
                b.entwuerfe.push_back(alsEntwurfsergebnis(z, true));
            b.empfohlen = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)].name;
            b.amRand = a.amRand;
            b.besser = a.besserAlsOhne;
            for (const KlassischeAbstimmung& r : a.ausgelassen)
                b.ausgelassen.push_back(holeName(r.art));
            b.grenze = b.erfuellt = b.kleinsteMu = b.kleinste = b.kleinsteUnterGrenze = py::none();
            if (a.mitGrenze) {
                b.grenze = py::cast(aufgabe.grenze);
                b.erfuellt = py::cast(a.erfuellt);
                b.kleinsteUnterGrenze = py::cast(a.kleinsteUnterGrenze);
                if (a.kleinsteGefunden) {
                    b.kleinsteMu = py::cast(a.kleinsteMu);
                    if (a.kleinsteMu > 0)
                        b.kleinste = py::cast(alsEntwurfsergebnis(a.kleinste, true));
                }
            }
            // Where a number is not finite, --json gives null and NAME_status
            // beside it: to_dict carries the same, taken from the report itself.
            std::ostringstream json;
            schreibeJson(json, a);
            const py::dict j = py::module_::import("json").attr("loads")(json.str());
            const auto stati = [](const py::handle entwurf, Entwurfsergebnis& e) {
                for (const auto& [name, wert] : entwurf.cast<py::dict>()) {
                    const std::string text = py::str(name);
                    if (text.size() > 7 && text.compare(text.size() - 7, 7, "_status") == 0)
                        e.stati[name] = wert;
                }
            };
            stati(j["bare"], b.ohne);
            const py::list entwuerfe = j["designs"];
            for (std::size_t i = 0; i < b.entwuerfe.size(); ++i)
                stati(entwuerfe[i], b.entwuerfe[i]);
            if (!b.kleinste.is_none()) {
                Entwurfsergebnis e = b.kleinste.cast<Entwurfsergebnis>();
                stati(j["least_mass_design"], e);
                b.kleinste = py::cast(e);
            }
            return b;
        },
        py::arg("model"),
        "auslegung's design report for the model (mass, frequency, damping_ratio, mass_ratio, "
        "excitation, amplitude, uncertainty, response, limit): every design with its absorber "
        "(kg, Hz, N/m, N*s/m) and its peaks nominal and worst over the band (m, m/s^2, N, Hz), "
        "the recommended design and the least mass ratio for the limit (DesignReport, "
        "attributes as the --json keys). Releases the GIL.");
    modul.def(
        "design_charts",
        [](const std::string& anregungText, int threads, int anzahlMu) {
            const Anregung anregung = alsAnregung(anregungText);
            if (threads < 0)
                throw py::value_error("threads = " + std::to_string(threads) +
                                      ": expected a whole number >= 0 (0: the machine's cores)");
            if (anzahlMu < 2 || anzahlMu > 10000)
                throw py::value_error("n_mu = " + std::to_string(anzahlMu) +
                                      ": expected a whole number from 2 to 10000");
            const int n = threads > 0
                              ? threads
                              : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
            std::vector<Entwurfspunkt> punkte;
            {
                py::gil_scoped_release ohneGil;
                punkte = berechneEntwurf(anregung, n, anzahlMu, alsSignalpruefung());
            }
            const int nz = static_cast<int>(std::size(entwurfZeta1));
            Kartenergebnis k;
            k.anregung = alsText(anregung);
            std::vector<double> mu, zeta1(std::begin(entwurfZeta1), std::end(entwurfZeta1));
            for (int i = 0; i < anzahlMu; ++i)
                mu.push_back(entwurfMu(i, anzahlMu));
            k.mu = alsFeld(mu);
            k.zeta1 = alsFeld(zeta1);
            const char* spalten[] = {"f",     "zeta",         "peak",       "h2",
                                     "decay", "peak_vs_best", "h2_vs_best", "decay_vs_best"};
            double Entwurfswert::*felder[] = {
                &Entwurfswert::f,           &Entwurfswert::zeta,
                &Entwurfswert::spitze,      &Entwurfswert::h2,
                &Entwurfswert::abklingrate, &Entwurfswert::spitzeAbstand,
                &Entwurfswert::h2Abstand,   &Entwurfswert::abklingAbstand};
            std::map<std::string, std::vector<py::array_t<double>>> felderJeName;
            for (std::size_t p = 0; p < punkte.size(); ++p) {
                const int iz = static_cast<int>(p) / anzahlMu, im = static_cast<int>(p) % anzahlMu;
                for (const Entwurfswert& w : punkte[p].werte) {
                    auto [eintrag, neu] = felderJeName.try_emplace(w.name);
                    if (neu) {
                        k.namen.push_back(w.name);
                        for (std::size_t s = 0; s < std::size(spalten); ++s) {
                            py::array_t<double> feld({py::ssize_t{nz}, py::ssize_t{anzahlMu}});
                            std::fill(feld.mutable_data(), feld.mutable_data() + feld.size(),
                                      keineZahl);
                            eintrag->second.push_back(feld);
                        }
                    }
                    for (std::size_t s = 0; s < std::size(spalten); ++s)
                        eintrag->second[s].mutable_at(iz, im) = w.*felder[s];
                }
            }
            for (const std::string& name : k.namen) {
                py::dict d;
                for (std::size_t s = 0; s < std::size(spalten); ++s)
                    d[spalten[s]] = felderJeName[name][s];
                k.werte[py::str(name)] = d;
            }
            return k;
        },
        py::arg("excitation") = "force", py::arg("threads") = 0, py::arg("n_mu") = 60,
        "vergleich's design charts for one excitation ('force' or 'base'): for zeta1 in 0, 0.01, "
        "0.02, 0.05, 0.1 and n_mu mass ratios from 0.005 to 1 (log-spaced), the optima and every "
        "rule that applies, for the normalised model m1 = c1 = 1 (f, zeta, V, h2 no unit; decay "
        "in units of omega1). Computed on threads workers (0: the machine's cores), the same "
        "for any number; releases the GIL.");

    bindeStruktur(modul);
    bindeLauf(modul);
}
