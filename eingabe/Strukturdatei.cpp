/*
 * Turns the text of a model file with a top-level [structure] table into Strukturangaben, and
 * refuses the first thing in it that does not fit. The path starts at findeStrukturdatei, which
 * picks the file out of the command line, and goes on to liesStruktur, which parses the text and
 * reads masses, stiffness, damping, load and response, then absorbers. The masses come first
 * because their count n sizes or bounds what is read after them. One Leser is passed through these
 * steps, holding the file's name, its text and the first error. The reading steps return an empty
 * string on success and the reason otherwise, and the caller stops at the first reason.
 */
#include "Strukturdatei.h"

#include <cmath>
#include <cstdint>
#include <set>

#include <toml++/toml.h>

#include "Eingabe.h"
#include "Quelltext.h"
#include "Zitat.h"

namespace {

// The published rules a [[absorber]] may name in tune (vergleich's rows).
const char* const regeln[] = {"den-hartog",        "h-infinity", "h2",       "ioi-ikeda",
                              "fixed-points-base", "h2-base",    "tsai-lin", "sadek",
                              "fastest-decay"};

// The single-mode keys, which a file with [structure] states otherwise.
const char* const einzelschluessel[] = {
    "m1", "c1", "d1", "m2", "c2", "d2", "mass", "frequency", "damping_ratio", "mass_ratio"};
// Keys of the one-mode design task that a structure's report does not take
// (yet): it designs for the structure as given.
const char* const ohneStruktur[] = {"uncertainty", "limit"};

// Typed access to TOML nodes, shared by the reading steps. Each reader returns true with its
// output filled, or false after melde has stored the reason in fehler. On false the output may
// already be partly written, so callers drop it and return fehler.
struct Leser {
    // Both strings are held by reference, so they must outlive the Leser; liesStruktur builds it
    // on its own parameters. inhalt has to be the very text the nodes were parsed from, since
    // benenne cuts values out of it by their source positions.
    const std::string& datei;
    const std::string& inhalt;
    // Empty until something is refused.
    std::string fehler;

    // name = the value as the file gives it (never rounded), or name alone
    // for a value over several lines.
    std::string benenne(const toml::node& knoten, const std::string& name) const {
        // An empty result from holeQuelltext leaves the bare name. With it, frequency = 1.50 is
        // quoted with its trailing zero, which printing the parsed double would lose.
        const std::string gegeben = holeQuelltext(inhalt, knoten.source());
        return gegeben.empty() ? name : name + " = " + gegeben;
    }

    // Returns false in every case, so that a reader can refuse and leave in one statement: return
    // melde(...). Functions that return the reason itself call it in a comma expression followed
    // by l.fehler.
    bool melde(const toml::node& knoten, const std::string& text) {
        // A later call does not replace the first reason, so the user is told about the place
        // where reading first went wrong.
        if (fehler.empty())
            fehler =
                datei + ":" + std::to_string(knoten.source().begin.line) + ": " + zitiere(text);
        return false;
    }

    // A finite number (an integer read as the nearest double).
    bool zahl(const toml::node& knoten, const std::string& name, double& wert) {
        // TOML keeps integers and floats apart, so mass = 1000 and mass = 1000.0 arrive as
        // different node types; both are accepted here.
        if (const auto* g = knoten.as_integer())
            wert = static_cast<double>(g->get());
        else if (const auto* z = knoten.as_floating_point())
            wert = z->get();
        else
            return melde(knoten, benenne(knoten, name) + ": expected a number");
        // TOML has literals for inf and nan. They must stop here: a NaN compares false with
        // everything and would pass the range test in positiv, and also the symmetry test in
        // matrix.
        if (!std::isfinite(wert))
            return melde(knoten, benenne(knoten, name) + ": expected a finite number");
        return true;
    }
    // With null set, zero is accepted too, as for damping ratios; otherwise the number must be
    // strictly greater than zero. The message states whichever bound applied.
    bool positiv(const toml::node& k, const std::string& name, double& wert, bool null = false) {
        if (!zahl(k, name, wert))
            return false;
        if (null ? wert < 0 : wert <= 0)
            return melde(k, benenne(k, name) + ": expected a finite number " +
                                (null ? "\u2265 0" : "> 0"));
        return true;
    }
    bool ganz(const toml::node& k, const std::string& name, int von, int bis, int& wert) {
        const auto* g = k.as_integer();
        // The range is tested on TOML's 64-bit value before it is narrowed to int, so a huge
        // number is refused instead of wrapping into the range. A float is refused even when it is
        // whole: 3.0 is no valid degree of freedom.
        if (g == nullptr || g->get() < von || g->get() > bis)
            return melde(k, benenne(k, name) + ": expected a whole number from " +
                                std::to_string(von) + " to " + std::to_string(bis));
        wert = static_cast<int>(g->get());
        return true;
    }
    bool text(const toml::node& k, const std::string& name, const std::set<std::string>& erlaubt,
              std::string& wert) {
        const auto* t = k.as_string();
        // The allowed words are listed in the set's sorted order, so the message does not depend
        // on how the caller wrote them down.
        std::string liste;
        for (const std::string& e : erlaubt)
            liste += (liste.empty() ? "" : ", ") + e;
        if (t == nullptr || erlaubt.count(t->get()) == 0)
            return melde(k, benenne(k, name) + ": expected one of " + liste);
        wert = t->get();
        return true;
    }
    bool vektor(const toml::node& k, const std::string& name, std::vector<double>& v, bool null) {
        const toml::array* a = k.as_array();
        // An empty array is refused, which guarantees n ≥ 1 once structure.mass has been read.
        if (a == nullptr || a->empty())
            return melde(k, name + ": expected an array of numbers");
        v.clear();
        for (const toml::node& e : *a) {
            // name[i], i from 1 as the degrees of freedom are numbered.
            double x = 0;
            // v.size() is the number of entries accepted so far, so adding 1 gives the number of
            // the current one: with two entries stored, a bad third is reported as name[3].
            if (!positiv(e, name + "[" + std::to_string(v.size() + 1) + "]", x, null))
                return false;
            v.push_back(x);
        }
        return true;
    }
    // A symmetric n×n matrix (symmetric to 1e-12 of its largest entry).
    bool matrix(const toml::node& k, const std::string& name, std::size_t n,
                std::vector<std::vector<double>>& m) {
        const toml::array* a = k.as_array();
        // The row count is checked here and each row's length below, before anything is indexed.
        // Nested arrays in TOML may be ragged, so neither follows from the other.
        if (a == nullptr || a->size() != n)
            return melde(k, name + ": expected " + std::to_string(n) + " rows of " +
                                std::to_string(n) + " numbers (one per mass)");
        m.assign(n, std::vector<double>(n, 0.0));
        double groesste = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const toml::array* zeile = (*a)[i].as_array();
            if (zeile == nullptr || zeile->size() != n)
                return melde((*a)[i], name + ": expected row " + std::to_string(i + 1) + " of " +
                                          std::to_string(n) + " numbers");
            for (std::size_t j = 0; j < n; ++j) {
                if (!zahl((*zeile)[j],
                          name + "[" + std::to_string(i + 1) + "][" + std::to_string(j + 1) + "]",
                          m[i][j]))
                    return false;
                // The largest magnitude has to be known before symmetry is judged, hence a second
                // pass over the finished matrix.
                groesste = std::max(groesste, std::abs(m[i][j]));
            }
        }
        // Only pairs below the diagonal are compared, each once. With a largest entry of 2e6 the
        // tolerance is 2e-6, so rounding in the last digits passes. A matrix of zeros passes as
        // well, since 0 > 0 is false. Both entries stay as given: small differences are tolerated,
        // not averaged out, so m may be unsymmetric by that much.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (std::abs(m[i][j] - m[j][i]) > 1e-12 * groesste)
                    return melde(k, name + ": not symmetric (row " + std::to_string(i + 1) +
                                        ", column " + std::to_string(j + 1) + ")");
        return true;
    }
};

} // namespace

// Tells only whether the top level has a key of that name; whether it is a table is left to
// liesStruktur. Text that does not parse counts as having none, and no error is reported from
// here.
bool hatStruktur(const std::string& inhalt) {
    try {
        const toml::table t = toml::parse(inhalt);
        return t.contains("structure");
    } catch (const toml::parse_error&) {
        return false;
    }
}

// Looks for the first --model, written as two arguments or with an equals sign, and records its
// position and how many arguments it takes up. The search ends at that first one, even when the
// file turns out to hold no structure. Without any, the result is default-constructed.
Strukturdateiangabe findeStrukturdatei(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        Strukturdateiangabe angabe{{}, i, 0};
        // The value is the next argument, so a --model in last place matches neither form and is
        // passed over.
        if (a == "--model" && i + 1 < argc)
            angabe.datei = argv[i + 1], angabe.anzahl = 2;
        else if (a.rfind("--model=", 0) == 0)
            angabe.datei = a.substr(8), angabe.anzahl = 1;
        else
            continue;
        std::string inhalt;
        // The && skips the TOML parse when the file could not be read. In either case datei is
        // emptied while index and count stay set, so callers must judge by datei whether a
        // structure was found.
        if (!(liesModelltext(angabe.datei, inhalt).empty() && hatStruktur(inhalt)))
            angabe.datei.clear();
        return angabe;
    }
    return {};
}

namespace {

// The top level's keys: those of [structure] models only; "" or the reason.
std::string pruefeOberebene(Leser& l, const toml::table& wurzel) {
    // The two lists of refused keys are tried before the list of known ones, so that a key valid
    // in other models gets its specific explanation and not just "unknown key". toml++ iterates a
    // table in key order, so with several bad keys the one reported is the first by name, not by
    // line.
    for (const auto& [schluessel, knoten] : wurzel) {
        const std::string name(schluessel.str());
        for (const char* e : ohneStruktur)
            if (name == e) {
                l.melde(knoten, name + ": not supported for a [structure] yet (its report "
                                       "designs for the structure as given)");
                return l.fehler;
            }
        for (const char* e : einzelschluessel)
            if (name == e) {
                l.melde(knoten, name +
                                    ": a model with [structure] states its masses, springs, "
                                    "dampers and absorbers there; give " +
                                    name + " in one way");
                return l.fehler;
            }
        static const std::set<std::string> bekannt = {"structure", "absorber",     "excitation",
                                                      "force_dof", "response_dof", "response",
                                                      "amplitude", "release_dof",  "x1"};
        if (bekannt.count(name) == 0) {
            l.melde(knoten, "unknown key '" + name + "'");
            return l.fehler;
        }
    }
    return {};
}

// K from structure.stiffness or, as a shear building, from
// structure.storey_stiffness; "" or the reason.
std::string liesSteifigkeit(Leser& l, const toml::table& struktur, std::size_t n,
                            Strukturangaben& s) {
    const std::string& datei = l.datei;
    const toml::node* k = struktur.get("stiffness");
    const toml::node* ks = struktur.get("storey_stiffness");
    if (k != nullptr && ks != nullptr)
        return (l.melde(*ks, "structure.stiffness and structure.storey_stiffness both give the "
                             "stiffness; give one of them"),
                l.fehler);
    // Nothing in the file can be pointed at when a key is absent, so this reason is put together
    // from the file name alone, without a line number.
    if (k == nullptr && ks == nullptr)
        return datei + ": missing structure.stiffness or structure.storey_stiffness (N/m)";
    if (k != nullptr) {
        if (!l.matrix(*k, "structure.stiffness", n, s.steifigkeit))
            return l.fehler;
    } else {
        if (!l.vektor(*ks, "structure.storey_stiffness", s.stockwerke, false))
            return l.fehler;
        // This check must precede the assembly, which reads stockwerke up to index n−1.
        if (s.stockwerke.size() != n)
            return (l.melde(*ks, "structure.storey_stiffness: expected " + std::to_string(n) +
                                     " storeys, one per mass"),
                    l.fehler);
        // The shear building: storey i joins floor i−1 and floor i.
        s.steifigkeit.assign(n, std::vector<double>(n, 0.0));
        // Each storey adds its stiffness to the floor above it and the floor below it, and couples
        // the two with a negative entry. With storeys of 3 and 2 N/m: i = 0 gives K[0][0] = 3 + 2
        // = 5 and K[0][1] = K[1][0] = −2; i = 1 gives K[1][1] = 2. The top floor has no storey
        // above it, hence the guard on i + 1.
        for (std::size_t i = 0; i < n; ++i) {
            s.steifigkeit[i][i] += s.stockwerke[i];
            if (i + 1 < n) {
                s.steifigkeit[i][i] += s.stockwerke[i + 1];
                s.steifigkeit[i][i + 1] = s.steifigkeit[i + 1][i] = -s.stockwerke[i + 1];
            }
        }
    }
    return {};
}

// C from structure.damping, or a damping ratio with its model; none where
// neither is given. "" or the reason.
std::string liesDaempfung(Leser& l, const toml::table& struktur, std::size_t n,
                          Strukturangaben& s) {
    // With none of the three keys, s is left untouched and keeps the damping kind it came with.
    const toml::node* c = struktur.get("damping");
    const toml::node* zeta = struktur.get("damping_ratio");
    const toml::node* modell = struktur.get("damping_model");
    if (c != nullptr && zeta != nullptr)
        return (l.melde(*zeta, "structure.damping and structure.damping_ratio both give the "
                               "damping; give one of them"),
                l.fehler);
    // A model only says how a ratio is spread into damping, so without a ratio it would be
    // silently without effect; it is refused instead.
    if (modell != nullptr && zeta == nullptr)
        return (l.melde(*modell, "structure.damping_model needs structure.damping_ratio"),
                l.fehler);
    if (c != nullptr) {
        if (!l.matrix(*c, "structure.damping", n, s.daempfung))
            return l.fehler;
        s.daempfungsart = Daempfungsangabe::matrix;
    } else if (zeta != nullptr) {
        if (!l.positiv(*zeta, "structure.damping_ratio", s.daempfungsgrad, true))
            return l.fehler;
        // Used when a ratio comes without damping_model; text overwrites it only with an allowed
        // word.
        std::string art = "rayleigh";
        if (modell != nullptr &&
            !l.text(*modell, "structure.damping_model", {"rayleigh", "modal"}, art))
            return l.fehler;
        s.daempfungsart = art == "modal" ? Daempfungsangabe::modal : Daempfungsangabe::rayleigh;
    }
    return {};
}

// The excitation, the response, the amplitude and verlauf's release; "" or
// the reason.
std::string liesLastUndAntwort(Leser& l, const toml::table& wurzel, std::size_t n,
                               Strukturangaben& s) {
    // The narrowing holds because liesStruktur has already refused n above groessteFreiheitsgrade,
    // itself compared as a limit on the count.
    const int groessterFg = static_cast<int>(n);
    std::string wort;
    if (const toml::node* a = wurzel.get("excitation")) {
        if (!l.text(*a, "excitation", {"force", "base"}, wort))
            return l.fehler;
        s.anregung = wort == "base" ? Anregung::boden : Anregung::kraft;
    }
    // The order matters from here on: the response defaults to the last degree of freedom, and the
    // force defaults to wherever the response ended up. With n = 5 and only response_dof = 3
    // given, the force acts at 3 too; with neither given, both are 5.
    s.antwortFreiheitsgrad = groessterFg;
    if (const toml::node* r = wurzel.get("response_dof"))
        if (!l.ganz(*r, "response_dof", 1, groessterFg, s.antwortFreiheitsgrad))
            return l.fehler;
    s.kraftFreiheitsgrad = s.antwortFreiheitsgrad;
    if (const toml::node* f = wurzel.get("force_dof")) {
        // Relies on excitation having been read above.
        if (s.anregung != Anregung::kraft)
            return (
                l.melde(*f,
                        "force_dof is for excitation = \"force\"; the ground drives every mass"),
                l.fehler);
        if (!l.ganz(*f, "force_dof", 1, groessterFg, s.kraftFreiheitsgrad))
            return l.fehler;
    }
    if (const toml::node* r = wurzel.get("response")) {
        if (!l.text(*r, "response", {"displacement", "acceleration", "drift"}, wort))
            return l.fehler;
        s.antwort = wort == "drift"          ? Groesse::drift
                    : wort == "acceleration" ? Groesse::beschleunigung
                                             : Groesse::weg;
    }
    if (const toml::node* a = wurzel.get("amplitude"))
        if (!l.positiv(*a, "amplitude", s.amplitude))
            return l.fehler;
    // verlauf's free vibration: the dof displaced by x1 (m) and released.
    if (const toml::node* r = wurzel.get("release_dof"))
        if (!l.ganz(*r, "release_dof", 1, groessterFg, s.freigabeFreiheitsgrad))
            return l.fehler;
    if (const toml::node* x = wurzel.get("x1")) {
        // Any finite value is allowed, negative or zero, since a displacement has a direction.
        if (!l.zahl(*x, "x1", s.auslenkung))
            return l.fehler;
        // Zero stands for "not given": the range for release_dof starts at 1, so the file itself
        // cannot produce it. release_dof must therefore be read before x1.
        if (s.freigabeFreiheitsgrad == 0)
            return (l.melde(*x, "x1 is the displacement of release_dof; give release_dof"),
                    l.fehler);
    }
    return {};
}

// The absorbers' count (a band's parts counted, as the searches see them)
// and the searches' work within what is designed; "" or the reason.
std::string pruefeTilgerzahl(Leser& l, const toml::node& t, const toml::array& liste,
                             std::size_t n) {
    // teile counts absorbers with bands split up, gezaehlt the entries for the message. An entry
    // with spread = 3 followed by a plain one gives teile = 4 and gezaehlt = 2.
    int teile = 0, gezaehlt = 0;
    for (const toml::node& eintrag : liste) {
        ++gezaehlt;
        // A band's parts counted, as the searches see them (a spread out
        // of its range is named below).
        const toml::node* b = eintrag.as_table()->get("spread");
        // as_table is dereferenced without a test because liesTilgerliste has made sure that the
        // array holds only tables. A spread that is no integer counts as one part here and is
        // refused later by liesTilger.
        const std::int64_t band = b != nullptr && b->is_integer() ? b->as_integer()->get() : 1;
        teile += band > 1 && band <= groessteBandteile ? static_cast<int>(band) : 1;
        // Tested after every entry, so the message names the entry that crosses the limit, and
        // teile never grows far beyond it before the product below is formed.
        if (teile > groessteTilgerzahl)
            return (l.melde(eintrag,
                            "absorber " + std::to_string(gezaehlt) + ": " + std::to_string(teile) +
                                " absorbers (a band's parts counted); at most " +
                                std::to_string(groessteTilgerzahl) + " are designed together"),
                    l.fehler);
    }
    // The searches' work, (n + a)²·a² for n dofs and a absorbers, within
    // what is designed in about a minute.
    const long long arbeit = static_cast<long long>(n + static_cast<std::size_t>(teile)) *
                             static_cast<long long>(n + static_cast<std::size_t>(teile)) * teile *
                             teile;
    // For example, 10 degrees of freedom with 3 absorbers give 13²·3² = 1521.
    if (arbeit > groessteArbeit)
        return (l.melde(t, std::to_string(n) + " degrees of freedom with " +
                                std::to_string(teile) +
                                " absorbers (a band's parts counted): (n + a)\u00b2\u00b7a\u00b2 "
                                "= " +
                                std::to_string(arbeit) + " lies above " +
                                std::to_string(groessteArbeit) +
                                ", what the searches design in about a minute; give fewer "
                                "absorbers or degrees of freedom"),
                l.fehler);
    return {};
}

// One entry [[absorber]] (e, the nummer-th, eintrag its node) into a; "" or
// the reason, naming the entry and its key.
std::string liesTilger(Leser& l, const toml::node& eintrag, int nummer, std::size_t n,
                       Tilgerangabe& a) {
    const int groessterFg = static_cast<int>(n);
    const toml::table& e = *eintrag.as_table();
    const std::string vor = "absorber " + std::to_string(nummer) + ": ";
    // Unknown keys are refused before any value is read, so a misspelt key is reported as such and
    // not as a missing one.
    for (const auto& [schluessel, knoten] : e) {
        static const std::set<std::string> bekannt = {
            "dof", "mass", "mass_ratio", "frequency", "damping_ratio", "tune", "mode", "spread"};
        if (bekannt.count(std::string(schluessel.str())) == 0)
            return (l.melde(knoten, vor + "unknown key '" + std::string(schluessel.str()) + "'"),
                    l.fehler);
    }
    const toml::node* fg = e.get("dof");
    if (fg == nullptr)
        return (l.melde(eintrag,
                        vor + "missing dof (where it is attached, 1 to " + std::to_string(n) + ")"),
                l.fehler);
    if (!l.ganz(*fg, vor + "dof", 1, groessterFg, a.freiheitsgrad))
        return l.fehler;
    if (const toml::node* m = e.get("mode")) {
        if (!l.ganz(*m, vor + "mode", 1, groessterFg, a.mode))
            return l.fehler;
        // Records that the mode came from the file, which a.mode alone cannot show if the given
        // number equals its default.
        a.modeGegeben = true;
    }
    const toml::node* m = e.get("mass");
    const toml::node* mu = e.get("mass_ratio");
    if (m != nullptr && mu != nullptr)
        return (l.melde(*mu, vor + "mass and mass_ratio both give the absorber's mass; "
                                   "give one of them"),
                l.fehler);
    if (m == nullptr && mu == nullptr)
        return (l.melde(eintrag, vor + "missing mass or mass_ratio"), l.fehler);
    if (m != nullptr && !l.positiv(*m, vor + "mass", a.masse))
        return l.fehler;
    if (mu != nullptr && !l.positiv(*mu, vor + "mass_ratio", a.massenverhaeltnis))
        return l.fehler;
    const toml::node* f = e.get("frequency");
    const toml::node* z = e.get("damping_ratio");
    const toml::node* regel = e.get("tune");
    // A band is finished in this branch: its tuning is left to the optimisation, so keys that
    // would fix it are refused and the checks further down are skipped. This holds for spread = 1
    // too, where the key's presence counts and not its value.
    if (const toml::node* band = e.get("spread")) {
        if (!l.ganz(*band, vor + "spread", 1, groessteBandteile, a.anzahl))
            return l.fehler;
        for (const auto& [schluessel, knoten] :
             {std::pair{"frequency", f}, std::pair{"damping_ratio", z}, std::pair{"tune", regel}})
            if (knoten != nullptr)
                return (l.melde(*knoten, vor +
                                             "spread optimises the band's centre, width "
                                             "and damping ratio; leave out " +
                                             std::string(schluessel)),
                        l.fehler);
        return {};
    }
    // When both frequency and damping_ratio accompany tune, the message names frequency.
    if (regel != nullptr && (f != nullptr || z != nullptr))
        return (l.melde(*regel, vor + "tune and " +
                                    std::string(f != nullptr ? "frequency" : "damping_ratio") +
                                    " both tune the absorber; give one of them"),
                l.fehler);
    if (regel != nullptr) {
        // The checks form a chain: a rule, else a missing key, else both values. The last branch
        // may dereference f and z only because the one before it has caught either being null. A
        // damping ratio of zero is accepted, a frequency of zero is not.
        if (!l.text(*regel, vor + "tune",
                    std::set<std::string>(std::begin(regeln), std::end(regeln)), a.regel))
            return l.fehler;
    } else if (f == nullptr || z == nullptr) {
        return (l.melde(eintrag, vor + "missing " +
                                     std::string(f == nullptr ? "frequency" : "damping_ratio") +
                                     " (or tune = RULE with mode = k)"),
                l.fehler);
    } else if (!l.positiv(*f, vor + "frequency", a.frequenz) ||
               !l.positiv(*z, vor + "damping_ratio", a.daempfungsgrad, true)) {
        return l.fehler;
    }
    return {};
}

// The entries [[absorber]] into s.tilger; "" or the reason.
std::string liesTilgerliste(Leser& l, const toml::node& t, std::size_t n, Strukturangaben& s) {
    const toml::array* liste = t.as_array();
    if (liste == nullptr || !liste->is_array_of_tables())
        return (l.melde(t, "absorber: expected entries [[absorber]]"), l.fehler);
    // Runs over the whole list before any entry is read in detail, so an oversized design is
    // refused ahead of errors inside single entries.
    const std::string zahl = pruefeTilgerzahl(l, t, *liste, n);
    if (!zahl.empty())
        return zahl;
    int nummer = 0;
    for (const toml::node& eintrag : *liste) {
        Tilgerangabe a;
        const std::string grund = liesTilger(l, eintrag, ++nummer, n, a);
        if (!grund.empty())
            return grund;
        // Entries are appended in file order and only once complete; the list is not cleared
        // first, so s should arrive with an empty tilger.
        s.tilger.push_back(a);
    }
    return {};
}

} // namespace

// The entry point for reading: returns an empty string, or one reason that begins with the file
// name. s is filled as reading proceeds, so after a failure it holds a mixture of read values and
// defaults and must not be used.
std::string liesStruktur(const std::string& datei, const std::string& inhalt, Strukturangaben& s) {
    Leser l{datei, inhalt, {}};
    toml::table wurzel;
    try {
        wurzel = toml::parse(inhalt, datei);
    } catch (const toml::parse_error& f) {
        return datei + ":" + std::to_string(f.source().begin.line) +
               ": not TOML: " + std::string(f.description());
    }
    if (!wurzel.contains("structure"))
        return datei + ": no [structure] table: a structure of many degrees of freedom is "
                       "given by one (this text is no such model)";
    std::string grund = pruefeOberebene(l, wurzel);
    if (!grund.empty())
        return grund;
    // The key exists at this point but may be something else, such as structure = 3, for which
    // as_table gives null.
    const toml::table* struktur = wurzel["structure"].as_table();
    if (struktur == nullptr)
        return datei + ": structure: expected a table [structure]";
    for (const auto& [schluessel, knoten] : *struktur) {
        static const std::set<std::string> bekannt = {
            "mass", "stiffness", "storey_stiffness", "damping", "damping_ratio", "damping_model"};
        if (bekannt.count(std::string(schluessel.str())) == 0)
            return (
                l.melde(knoten, "unknown key 'structure." + std::string(schluessel.str()) + "'"),
                l.fehler);
    }
    const toml::node* masse = struktur->get("mass");
    if (masse == nullptr)
        return datei + ": missing structure.mass (one mass per degree of freedom, kg)";
    if (!l.vektor(*masse, "structure.mass", s.masse, false))
        return l.fehler;
    const std::size_t n = s.masse.size();
    // Before any matrix is made: n² entries each.
    if (n > static_cast<std::size_t>(groessteFreiheitsgrade))
        return (l.melde(*masse, "structure.mass: " + std::to_string(n) +
                                    " degrees of freedom; at most " +
                                    std::to_string(groessteFreiheitsgrade) +
                                    " are designed (the searches' time grows with the cube)"),
                l.fehler);
    // Each call assigns its reason to grund, and || stops at the first that is not empty, so the
    // later steps do not run and grund still holds the right text.
    if (!(grund = liesSteifigkeit(l, *struktur, n, s)).empty() ||
        !(grund = liesDaempfung(l, *struktur, n, s)).empty() ||
        !(grund = liesLastUndAntwort(l, wurzel, n, s)).empty())
        return grund;
    // Absorbers are optional: without the key the structure is accepted as it stands.
    if (const toml::node* t = wurzel.get("absorber"))
        return liesTilgerliste(l, *t, n, s);
    return {};
}
