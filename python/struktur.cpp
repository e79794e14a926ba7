// The Python module's structure of many degrees of freedom with absorbers:
// the model from a TOML model file's text (the reader and its messages of
// auslegung), its modes, criteria and strokes, and auslegung's design report.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Aufgaben.h"
#include "Eingabe.h"
#include "Ergebnisse.h"
#include "Konstanten.h"
#include "Strukturauslegung.h"
#include "Strukturbericht.h"
#include "Strukturdatei.h"
#include "Unterbrechung.h"

namespace py = pybind11;

namespace {

// The structure's task as the file gives it, and its absorbers as given
// (rules applied, bands optimised).
struct Strukturobjekt {
    // The lambdas below take the object as const&, so a model stays as it was read and every call
    // works from the same task. Degrees of freedom in here count from 0; the Python side counts
    // from 1.
    Strukturaufgabe aufgabe;
    // Filled by berechneGegeben when the text is read. The criteria, modes and matrices take the
    // absorbers from here, while design passes on only aufgabe.
    std::vector<Tilger> tilger;
};

// auslegung --json's report as typed results: the report, its designs
// (bare among them), their absorbers and modes; any other table (structure,
// a design left out) a Result.
py::object alsBericht(const py::handle wert, const std::string& schluessel) {
    // A list hands its own key down to its elements, as they have none: each dict in the list
    // under "designs" arrives with schluessel "designs" and so becomes a Strukturentwurfergebnis.
    if (py::isinstance<py::list>(wert)) {
        py::list l;
        for (const py::handle h : wert)
            l.append(alsBericht(h, schluessel));
        return l;
    }
    // Numbers, strings, booleans and None end the recursion. reinterpret_borrow takes a new
    // reference, so the returned object holds its value independently of the caller's handle.
    if (!py::isinstance<py::dict>(wert))
        return py::reinterpret_borrow<py::object>(wert);
    // The values are converted before the table that holds them, into a new dict; the parsed one
    // is left as it was. A design thus already contains typed absorbers and modes when it is
    // wrapped itself.
    py::dict d;
    for (const auto& [k, w] : py::reinterpret_borrow<py::dict>(wert))
        d[k] = alsBericht(w, py::str(k));
    // The empty key marks the report itself: design starts the recursion with it, and deeper
    // levels pass the key they were found under.
    if (schluessel.empty())
        return alsErgebnis<Strukturberichtergebnis>(d);
    if (schluessel == "bare" || schluessel == "designs")
        return alsErgebnis<Strukturentwurfergebnis>(d);
    if (schluessel == "absorbers")
        return alsErgebnis<Strukturtilgerergebnis>(d);
    if (schluessel == "modes")
        return alsErgebnis<Strukturmodusergebnis>(d);
    return alsErgebnis(d);
}

// Reads in two stages that share one message: first the text into s.aufgabe, then the absorbers
// from that task into s.tilger. An empty meldung means success, so the second stage runs only on a
// task that was read without complaint, and a failure in either ends in the one throw below.
Strukturobjekt liesStrukturAus(const std::string& text, const std::string& name) {
    Strukturangaben angaben;
    Strukturobjekt s;
    std::string meldung = liesStrukturaufgabe(name, text, angaben, s.aufgabe);
    if (meldung.empty()) {
        std::string grund;
        // The release lasts to the end of this block, so the GIL is held again before the
        // exception is thrown and turned into Python's ValueError. Nothing in the block may touch
        // a Python object.
        py::gil_scoped_release ohneGil;
        // berechneGegeben isn't given the model's name, so its reason gets the name as a prefix
        // here; liesStrukturaufgabe received the name as an argument.
        if (!berechneGegeben(s.aufgabe, s.tilger, grund))
            meldung = name + ": " + grund;
    }
    if (!meldung.empty())
        throw py::value_error(meldung);
    return s;
}

// A list of results, one of each element's dict.
template <class Liste, class Eintrag>
py::list alsErgebnisliste(const Liste& liste, Eintrag eintrag) {
    // Eintrag must return a dict for one element; the order of the C++ list is kept, and an empty
    // list gives an empty Python list.
    py::list l;
    for (const auto& element : liste)
        l.append(alsErgebnis(eintrag(element)));
    return l;
}

// A mode's frequency (rad/s and Hz) and damping ratio: the bare
// structure's or the whole system's.
template <class Modus> py::dict alsModus(const Modus& m) {
    // Works for any type with omega, frequenz and daempfungsgrad, which is how Eigenform and
    // Systemmode share the three keys. bare_modes adds further entries to the returned dict before
    // it is wrapped.
    py::dict d;
    d["omega"] = m.omega;
    d["frequency_hz"] = m.frequenz;
    d["damping_ratio"] = m.daempfungsgrad;
    return d;
}

// Joins the structure with the absorbers of s.tilger, rules applied. Modes and state space both
// start from this, so they describe the same system.
Strukturmodell holeModell(const Strukturobjekt& s) {
    return {s.aufgabe.struktur, s.tilger};
}

// Turns a computed norm into a Python result with its error bound and status. mitFrequenz is true
// for peaks, which lie at one frequency, and false for h2, an integral over all frequencies that
// has no such place; the keys omega and frequency_hz are then absent rather than empty.
py::object alsNorm(const Normwert& w, bool mitFrequenz) {
    py::dict d;
    d["value"] = w.wert;
    d["error"] = w.fehler;
    if (mitFrequenz) {
        d["omega"] = w.omega;
        // From rad/s to Hz: omega = 12.566 gives about 2 Hz.
        d["frequency_hz"] = w.omega / (2 * konstanten::pi);
    }
    d["status"] = beschreibeNormstatus(w.status);
    return alsErgebnis<Normergebnis>(d);
}

// Translates Python's output name and its index from 1 into an Ausgang with an index from 0.
// anzahl is the number of things that can be chosen, degrees of freedom or absorbers, and name is
// the argument's name for the message. An unknown art is reported before a bad index.
Ausgang alsAusgang(const std::string& art, int index, int anzahl, const std::string& name) {
    Ausgang a;
    if (art == "displacement")
        a.art = Groesse::weg;
    else if (art == "acceleration")
        a.art = Groesse::beschleunigung;
    else if (art == "drift")
        a.art = Groesse::drift;
    else if (art == "stroke")
        a.art = Groesse::hub;
    else
        throw py::value_error("output = '" + art +
                              "': expected displacement, acceleration, drift or stroke");
    // With anzahl = 0, as for a stroke in a model without absorbers, no index passes and the call
    // ends in ValueError instead of reaching into an empty list.
    if (index < 1 || index > anzahl)
        throw py::value_error(name + " = " + std::to_string(index) +
                              ": expected a whole number from 1 to " + std::to_string(anzahl));
    // With anzahl = 5, index 5 becomes 4, the last valid position.
    a.index = index - 1;
    return a;
}

using Strukturklasse = py::class_<Strukturobjekt>;

// Read from a model file or its text.
void bindeStrukturLesen(Strukturklasse& struktur) {
    struktur
        .def_static("from_toml", &liesStrukturAus, py::arg("text"), py::arg("name") = "<toml>",
                    "The model from the text of a TOML model file with a table [structure] "
                    "(name names it in messages); a bad model raises ValueError with "
                    "auslegung's message.")
        .def_static(
            "from_file",
            [](const std::string& datei) {
                std::string inhalt;
                const std::string meldung = liesModelltext(datei, inhalt);
                if (!meldung.empty())
                    throw py::value_error(meldung);
                // The path serves as the model's name, so messages about the content point to the
                // file.
                return liesStrukturAus(inhalt, datei);
            },
            py::arg("path"), "The model from a TOML model file with a table [structure].");
}

// The matrices and the absorbers as given.
void bindeStrukturWerte(Strukturklasse& struktur) {
    // The lambdas return by value, so Python receives copies: changing a returned matrix doesn't
    // change the model.
    struktur
        .def_property_readonly(
            "mass", [](const Strukturobjekt& s) { return s.aufgabe.struktur.masse; },
            "the structure's masses, kg (the diagonal of M)")
        .def_property_readonly(
            "stiffness", [](const Strukturobjekt& s) { return s.aufgabe.struktur.steifigkeit; },
            "K, N/m")
        .def_property_readonly(
            "damping", [](const Strukturobjekt& s) { return s.aufgabe.struktur.daempfung; },
            "C, N*s/m (Rayleigh or modal damping made into the matrix)")
        .def_property_readonly(
            "absorbers",
            [](const Strukturobjekt& s) {
                return alsErgebnisliste(s.tilger, [](const Tilger& t) {
                    py::dict d;
                    // Back to counting from 1: freiheitsgrad 0 is shown as dof 1.
                    d["dof"] = t.freiheitsgrad + 1;
                    d["mass"] = t.masse;
                    d["spring"] = t.feder;
                    d["damper"] = t.daempfer;
                    return d;
                });
            },
            "the absorbers as given, rules applied: dof (from 1), mass kg, spring N/m, damper "
            "N*s/m");
}

// The bare structure's modes and the whole system's.
void bindeStrukturModen(Strukturklasse& struktur) {
    struktur
        .def(
            "bare_modes",
            [](const Strukturobjekt& s, std::optional<int> bezug) {
                const int n = static_cast<int>(s.aufgabe.struktur.masse.size());
                // Both sources are brought to counting from 1 before the range check. With
                // antwort.index = 2 and no argument b is 3, and berechneEigenformen gets b - 1 = 2
                // again.
                const int b = bezug ? *bezug : s.aufgabe.antwort.index + 1;
                if (b < 1 || b > n)
                    throw py::value_error("reference_dof = " + std::to_string(b) +
                                          ": expected a whole number from 1 to " +
                                          std::to_string(n));
                return alsErgebnisliste(berechneEigenformen(s.aufgabe.struktur, b - 1),
                                        [](const Eigenform& e) {
                                            py::dict d = alsModus(e);
                                            d["modal_mass"] = e.modaleMasse;
                                            d["participation"] = e.beteiligung;
                                            d["shape"] = Eigen::VectorXd(e.form);
                                            d["normalised"] = e.istBezogen;
                                            return d;
                                        });
            },
            py::arg("reference_dof") = py::none(),
            "The bare structure's undamped modes by ascending frequency: omega rad/s, "
            "frequency_hz Hz, damping_ratio, modal_mass kg and participation (of a ground "
            "acceleration) with the shape normalised to 1 at reference_dof (from 1; the "
            "response's dof where not given).")
        .def(
            "modes",
            [](const Strukturobjekt& s) {
                // The template argument has to be written out: alsErgebnisliste deduces its
                // Eintrag parameter, so the bare name alsModus wouldn't say which instance is
                // meant.
                return alsErgebnisliste(berechneSystemmoden(holeModell(s)), alsModus<Systemmode>);
            },
            "The whole system's modes, absorbers included: omega |lambda| rad/s, frequency_hz Hz "
            "and damping_ratio -Re(lambda)/|lambda|, by ascending frequency.");
}

void bindeStrukturKriterien(Strukturklasse& struktur) {
    struktur.def(
        "criteria",
        [](const Strukturobjekt& s) {
            // Declared outside the block below, as the result must outlive the stretch without the
            // GIL; the dicts and lists are built from it once the GIL is held again.
            Strukturentwurf e;
            {
                py::gil_scoped_release ohneGil;
                e = bewerteEntwurf(s.aufgabe, "given", s.tilger);
            }
            py::dict d;
            d["peak"] = alsNorm(e.spitze, true);
            d["h2"] = alsNorm(e.h2, false);
            py::list hub;
            for (const Normwert& w : e.hub)
                hub.append(alsNorm(w, true));
            d["stroke_peaks"] = hub;
            return alsErgebnis<Strukturkriterienergebnis>(d);
        },
        "The model as given: the peak (H-infinity norm times the amplitude) of the response "
        "(m for displacement and drift, m/s^2 for acceleration; value, error bound, omega "
        "rad/s and frequency_hz Hz where it lies, status), h2 = sqrt((1/2pi) int |G|^2 "
        "domega) times the amplitude (the response's unit times s^-1/2; inf with status "
        "'feedthrough' for an acceleration "
        "under a force), and per absorber the peak of its stroke (m). Releases the GIL.");
}

// The state-space form, of one output or of all that a run records.
void bindeStrukturZustandsraum(Strukturklasse& struktur) {
    struktur
        .def(
            "state_space",
            [](const Strukturobjekt& s, const std::string& art, std::optional<int> index) {
                const Strukturmodell m = holeModell(s);
                const int n = static_cast<int>(s.aufgabe.struktur.masse.size());
                Ausgang a;
                // A stroke belongs to an absorber and the other outputs to a degree of freedom, so
                // both the default and the upper limit of index differ: absorber 1 of
                // s.tilger.size(), or the response's dof of n.
                if (art == "stroke")
                    a = alsAusgang(art, index ? *index : 1, static_cast<int>(s.tilger.size()),
                                   "index");
                else
                    a = alsAusgang(art, index ? *index : s.aufgabe.antwort.index + 1, n, "index");
                const Zustandsmatrizen z = berechneZustandsraum(m, s.aufgabe.eingang, a);
                // C is made a row vector of its own, which pybind11 hands over as a
                // one-dimensional array; D is a single number, as there is one input and one
                // output.
                return py::make_tuple(z.a, z.b, Eigen::RowVectorXd(z.c), z.d);
            },
            py::arg("output") = "displacement", py::arg("index") = py::none(),
            "(A, B, C, D) of x' = A x + B u, y = C x + D u for the model's input (a force N on "
            "force_dof, or a ground acceleration m/s^2) and the output: 'displacement' (m, "
            "relative to the ground), 'acceleration' (absolute, m/s^2), 'drift' (m) of dof "
            "index, or 'stroke' (m) of absorber index (from 1; the response's dof, absorber 1 "
            "where not given). The state is (q, q') of the structure's dofs then the absorbers'.")
        .def(
            "_outputs",
            [](const Strukturobjekt& s) {
                // x = (q, q') of all N dofs (structure, then absorbers); the
                // outputs q, q', the absolute q'' (row of A plus B's entry, and
                // the ground's 1 under a base excitation) and the strokes,
                // absorber minus structure as verlauf's.
                const Strukturmodell m = holeModell(s);
                const Eigen::MatrixXd a = berechneSystemmatrix(m);
                // The output {weg, 0} is a mere placeholder: B describes how the input drives the
                // state and doesn't depend on the output chosen, which shapes C and D.
                const Eigen::VectorXd b =
                    berechneZustandsraum(m, s.aufgabe.eingang, {Groesse::weg, 0}).b;
                // The state holds q and q', so A has 2n rows. Two structural dofs and one absorber
                // give 6 rows, n = 3, nt = 1 and ns = 2, the column where the absorbers'
                // displacements begin.
                const Eigen::Index n = a.rows() / 2;
                const Eigen::Index nt = static_cast<Eigen::Index>(s.tilger.size());
                const Eigen::Index ns = n - nt;
                // Rows in blocks: n for q, n for q', n for q'' and nt strokes. For n = 3 and nt =
                // 1 that is 10 rows by 6 columns, with the stroke in row 9. Entries not set below
                // stay zero.
                Eigen::MatrixXd c = Eigen::MatrixXd::Zero(3 * n + nt, 2 * n);
                Eigen::VectorXd d = Eigen::VectorXd::Zero(3 * n + nt);
                // Under a ground acceleration q is relative to the ground, so the input itself
                // must be added to get the absolute acceleration; under a force there is nothing
                // to add.
                const double boden = s.aufgabe.eingang.art == Anregung::boden ? 1.0 : 0.0;
                for (Eigen::Index i = 0; i < n; ++i) {
                    c(i, i) = 1;
                    c(n + i, n + i) = 1;
                    // The lower half of x' = A x + B u is q'', so its rows of A serve directly as
                    // output rows, and the matching entries of B go into D.
                    c.row(2 * n + i) = a.row(n + i);
                    d(2 * n + i) = b(n + i) + boden;
                }
                for (Eigen::Index j = 0; j < nt; ++j) {
                    // Stroke j is the absorber's displacement at column ns + j minus that of the
                    // dof it sits on. freiheitsgrad counts from 0 and is therefore usable as a
                    // column as it stands.
                    c(3 * n + j, s.tilger[static_cast<std::size_t>(j)].freiheitsgrad) = -1;
                    c(3 * n + j, ns + j) = 1;
                }
                return py::make_tuple(a, b, c, d);
            },
            "A, B, C, D of the state (q, q') of the structure's dofs then the absorbers' and the "
            "outputs q (m), q' (m/s), the absolute q'' (m/s^2) of every dof and each absorber's "
            "stroke (m, the absorber's displacement minus its dof's, as verlauf's).");
}

void bindeStrukturAuslegung(Strukturklasse& struktur) {
    struktur.def(
        "design",
        [](const Strukturobjekt& s) {
            Strukturauslegung l;
            std::string grund;
            bool gut = false;
            {
                // The calculation writes to l, grund and gut, plain C++ values declared outside,
                // and the GIL comes back before any of them is turned into a Python object or an
                // exception.
                py::gil_scoped_release ohneGil;
                gut = berechneStrukturauslegung(s.aufgabe, l, grund, alsSignalpruefung());
            }
            if (!gut)
                throw py::value_error(grund);
            std::ostringstream text;
            // The report goes through JSON text and Python's json module instead of being built
            // field by field, so its keys and values come from the writer schreibeStrukturJson and
            // needn't be kept in step here.
            schreibeStrukturJson(text, s.aufgabe, l);
            return alsBericht(py::module_::import("json").attr("loads")(text.str()), "");
        },
        "auslegung's report for the structure, the same as auslegung --json, as a "
        "StructureReport (attributes or ['key'] as the JSON's keys; to_dict() and == take "
        "it as the JSON's dict): "
        "'bare' (the bare modes, Hz, and criteria) and 'designs' (the model as given, each "
        "rule on every absorber, optimum-peak-joint and optimum-h2-joint, each with its "
        "modes, peak and its frequency Hz, h2 and per absorber mass kg, frequency Hz, "
        "damping ratio, spring N/m, damper N*s/m and peak_stroke m), and 'left_out' where a "
        "design was not made (name and reason). Releases the GIL.");
}

} // namespace

void bindeStruktur(py::module_& modul) {
    // No constructor is bound, so Python gets an instance only through the static readers. The
    // calls below all add to this one class object.
    Strukturklasse struktur(
        modul, "StructureModel",
        "A structure of many degrees of freedom with absorbers (SI units: kg, N/m, N*s/m, Hz), "
        "as auslegung reads a model file with a table [structure]; degrees of freedom, modes and "
        "absorbers counted from 1. Made by StructureModel.from_file, from_toml or "
        "tilger.structure (NumPy matrices).");
    bindeStrukturLesen(struktur);
    bindeStrukturWerte(struktur);
    bindeStrukturModen(struktur);
    bindeStrukturKriterien(struktur);
    bindeStrukturZustandsraum(struktur);
    bindeStrukturAuslegung(struktur);
}
