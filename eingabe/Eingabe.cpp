#include "Eingabe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <toml++/toml.h>

#include "Konstanten.h"
#include "Quelltext.h"
#include "Zitat.h"

namespace {

enum class Art { zahl, ganzzahl, text };

// One value a user can set: its name, what it means, where it goes, and what
// is valid.
struct Einstellgroesse {
    const char* name;
    const char* bedeutung;
    Art art;
    double Modelldaten::*modellfeld;
    double Laufdaten::*lauffeld;
    // Valid: finite and > untergrenze (or ≥ where mitGrenze), ≤ obergrenze.
    double untergrenze;
    bool mitGrenze;
    double obergrenze;
    const char* bereich; // the valid range in words, for the message
    // Where a checked value goes (wert for a number, text for a text), where
    // neither modellfeld nor lauffeld is its place.
    void (*ziel)(Einstellungen& e, double wert, const std::string& text);
    // The value in e as --help shows it as the default; for those without
    // modellfeld or lauffeld.
    std::string (*zeige)(const Einstellungen& e);
    // A text of two choices (the default first); none for a free text (a path).
    std::array<const char*, 2> wahl;
    // What --help calls the value where wahl does not say it; none: PATH for
    // a text, VALUE for a number.
    const char* typname = nullptr;
    // A text with a form of its own: whether text has it; none: a path or
    // one of wahl.
    bool (*form)(const std::string& text) = nullptr;
    // A model file may give it as an array of number pairs (psi = [[1.25,
    // 0], [1.7, 1]]), read as the text of its form ("1.25:0,1.7:1").
    bool paare = false;
};

// A value as --help and the messages show it: the stream's default notation.
template <class T> std::string alsText(const T& wert) {
    std::ostringstream text;
    text << wert;
    return text.str();
}

const double unbegrenzt = HUGE_VAL;
using konstanten::pi;

// A number of the model, kept in its field of Modelldaten: valid where
// finite and > untergrenze (≥ with mitGrenze), ≤ obergrenze.
constexpr Einstellgroesse modellwert(const char* name, const char* bedeutung,
                                     double Modelldaten::*feld, double untergrenze, bool mitGrenze,
                                     double obergrenze, const char* bereich) {
    return {name,      bedeutung,  Art::zahl, feld,    nullptr, untergrenze,
            mitGrenze, obergrenze, bereich,   nullptr, nullptr, {}};
}

// A number of the free run, kept in its field of Laufdaten.
constexpr Einstellgroesse laufwert(const char* name, const char* bedeutung, double Laufdaten::*feld,
                                   double untergrenze, bool mitGrenze, double obergrenze,
                                   const char* bereich) {
    return {name,      bedeutung,  Art::zahl, nullptr, feld,    untergrenze,
            mitGrenze, obergrenze, bereich,   nullptr, nullptr, {}};
}

// A number (or a whole number) that ziel puts where it goes and zeige shows.
constexpr Einstellgroesse zahlwert(const char* name, const char* bedeutung, Art art,
                                   double untergrenze, bool mitGrenze, double obergrenze,
                                   const char* bereich,
                                   void (*ziel)(Einstellungen&, double, const std::string&),
                                   std::string (*zeige)(const Einstellungen&)) {
    return {name,      bedeutung,  art,     nullptr, nullptr, untergrenze,
            mitGrenze, obergrenze, bereich, ziel,    zeige,   {}};
}

// A text: a path, one of wahl, or of a form of its own.
constexpr Einstellgroesse textwert(const char* name, const char* bedeutung, const char* bereich,
                                   void (*ziel)(Einstellungen&, double, const std::string&),
                                   std::string (*zeige)(const Einstellungen&),
                                   std::array<const char*, 2> wahl, const char* typname = nullptr,
                                   bool (*form)(const std::string&) = nullptr) {
    return {name, bedeutung, Art::text, nullptr, nullptr, 0,       false,
            0,    bereich,   ziel,      zeige,   wahl,    typname, form};
}

// A text of the footbridge's choices: one of wahl (nullptr ends the list).
template <const char* const* wahl> bool eineVon(const std::string& text) {
    for (const char* const* w = wahl; *w != nullptr; ++w)
        if (text == *w)
            return true;
    return false;
}
const char* const richtungen[] = {"vertical", "lateral", "longitudinal", nullptr};
const char* const formen[] = {"half-sine", nullptr};
const char* const verkehrsklassen[] = {"TC1", "TC2", "TC3", "TC4", "TC5", nullptr};
// CL4 has no upper limit: it is no class to design for.
const char* const komfortklassen[] = {"CL1", "CL2", "CL3", nullptr};

// The number of a class "TC3" or "CL2".
int klassennummer(const std::string& text) {
    return text.size() == 3 ? text[2] - '0' : 0;
}

// A footbridge's number, kept where ziel puts it; none by default.
constexpr Einstellgroesse bruecke(const char* name, const char* bedeutung, double obergrenze,
                                  const char* bereich,
                                  void (*ziel)(Einstellungen&, double, const std::string&),
                                  std::string (*zeige)(const Einstellungen&)) {
    return zahlwert(name, bedeutung, Art::zahl, 0, false, obergrenze, bereich, ziel, zeige);
}

std::string keiner(const Einstellungen&) {
    return "none";
}

// A footbridge's ψ in the text form: the pairs FREQUENCY:PSI, separated by
// commas.
bool istPsi(const std::string& text) {
    std::vector<std::pair<double, double>> paare;
    return liesPsi(text, paare);
}

const Einstellgroesse groessen[] = {
    modellwert("m1", "main mass, kg", &Modelldaten::m1, 0, false, unbegrenzt,
               "a finite number > 0"),
    modellwert("c1", "main spring, N/m", &Modelldaten::c1, 0, false, unbegrenzt,
               "a finite number > 0"),
    modellwert("d1", "main damper, N\u00b7s/m", &Modelldaten::d1, 0, true, unbegrenzt,
               "a finite number \u2265 0"),
    modellwert("m2", "absorber mass, kg", &Modelldaten::m2, 0, false, unbegrenzt,
               "a finite number > 0"),
    modellwert("c2", "coupling spring, N/m", &Modelldaten::c2, -unbegrenzt, true, unbegrenzt,
               "a finite number"),
    modellwert("d2", "coupling damper, N\u00b7s/m", &Modelldaten::d2, -unbegrenzt, true, unbegrenzt,
               "a finite number"),
    laufwert("x1", "main mass's displacement at release, m", &Laufdaten::x1, -unbegrenzt, true,
             unbegrenzt, "a finite number"),
    laufwert("v1", "main mass's velocity at release, m/s", &Laufdaten::v1, -unbegrenzt, true,
             unbegrenzt, "a finite number"),
    laufwert("h", "step of the Runge\u2013Kutta run, s", &Laufdaten::h, 0, false, unbegrenzt,
             "a finite number > 0"),
    zahlwert(
        "steps", "steps of the run, a count", Art::ganzzahl, 1, true, 1e8,
        "a whole number from 1 to 100000000",
        [](Einstellungen& e, double w, const std::string&) {
            e.lauf.schritte = static_cast<int>(w);
        },
        [](const Einstellungen& e) { return alsText(e.lauf.schritte); }),
    zahlwert(
        "iterations", "iterations of the pattern search, a count", Art::ganzzahl, 0, true, 1e6,
        "a whole number from 0 to 1000000",
        [](Einstellungen& e, double w, const std::string&) { e.iterationen = static_cast<int>(w); },
        [](const Einstellungen& e) { return alsText(e.iterationen); }),
    zahlwert(
        "search_step", "the pattern search's first step, N/m for C2 and N\u00b7s/m for D2",
        Art::zahl, 0, false, unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.suchschritt = w; },
        [](const Einstellungen& e) { return alsText(e.suchschritt); }),
    textwert(
        "output", "verlauf's file", "a path",
        [](Einstellungen& e, double, const std::string& t) { e.ausgabe = t; },
        [](const Einstellungen& e) { return e.ausgabe; }, {}),
    textwert(
        "precision",
        "how verlauf prints t and x1: short (six significant digits) or full (the shortest text "
        "that reads back to the same double)",
        "short or full",
        [](Einstellungen& e, double, const std::string& t) { e.vollePraezision = t == "full"; },
        [](const Einstellungen& e) { return std::string(e.vollePraezision ? "full" : "short"); },
        {"short", "full"}),
    textwert(
        "excitation",
        "what drives the forced vibration: force (on the main mass) or base (a ground "
        "acceleration)",
        "force or base",
        [](Einstellungen& e, double, const std::string& t) {
            e.anregung = t == "base" ? Anregung::boden : Anregung::kraft;
        },
        [](const Einstellungen& e) {
            return std::string(e.anregung == Anregung::boden ? "base" : "force");
        },
        {"force", "base"}),
    zahlwert(
        "mass", "the structure's modal mass, kg, instead of m1", Art::zahl, 0, false, unbegrenzt,
        "a finite number > 0", [](Einstellungen& e, double w, const std::string&) { e.masse = w; },
        [](const Einstellungen& e) { return alsText(e.masse); }),
    zahlwert(
        "frequency",
        "the structure's own undamped natural frequency, Hz, instead of c1: c1 = "
        "m1\u00b7(2\u03c0\u00b7frequency)\u00b2",
        Art::zahl, 0, false, unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.frequenz = w; },
        [](const Einstellungen& e) { return alsText(e.frequenz); }),
    zahlwert(
        "damping_ratio",
        "the structure's own damping ratio (no unit), instead of d1: d1 = "
        "2\u00b7damping_ratio\u00b7\u221a(c1\u00b7m1)",
        Art::zahl, 0, true, unbegrenzt, "a finite number \u2265 0",
        [](Einstellungen& e, double w, const std::string&) { e.daempfungsgrad = w; },
        [](const Einstellungen& e) { return alsText(e.daempfungsgrad); }),
    zahlwert(
        "mass_ratio",
        "the absorber's mass over the structure's (no unit), instead of m2: m2 = "
        "mass_ratio\u00b7m1",
        Art::zahl, 0, false, unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.massenverhaeltnis = w; },
        [](const Einstellungen& e) { return alsText(e.massenverhaeltnis); }),
    zahlwert(
        "amplitude",
        "the excitation's amplitude: N for a force, m/s\u00b2 for a ground acceleration", Art::zahl,
        0, false, unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.amplitude = w; },
        [](const Einstellungen& e) { return alsText(e.amplitude); }),
    zahlwert(
        "uncertainty",
        "the structure's frequency may lie anywhere in [1 \u2212 u, 1 + u]\u00b7f1 (u, no unit)",
        Art::zahl, 0, true, std::nextafter(1.0, 0.0), "a finite number \u2265 0 and < 1",
        [](Einstellungen& e, double w, const std::string&) { e.unsicherheit = w; },
        [](const Einstellungen& e) { return alsText(e.unsicherheit); }),
    textwert(
        "response",
        "what the optimum and the limit refer to: the structure's displacement (m) or "
        "acceleration (m/s\u00b2)",
        "displacement or acceleration",
        [](Einstellungen& e, double, const std::string& t) {
            e.antwort = t == "acceleration" ? Groesse::beschleunigung : Groesse::weg;
        },
        [](const Einstellungen& e) {
            return std::string(e.antwort == Groesse::beschleunigung ? "acceleration"
                                                                    : "displacement");
        },
        {"displacement", "acceleration"}),
    zahlwert(
        "limit", "the largest allowed peak of the response, in m or m/s\u00b2", Art::zahl, 0, false,
        unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.grenze = w; },
        [](const Einstellungen& e) { return std::isnan(e.grenze) ? "none" : alsText(e.grenze); }),
    textwert(
        "force",
        "verlauf: a record of the force on the main mass, N: two columns, time (s) and force, "
        "linear between the samples",
        "a path", [](Einstellungen& e, double, const std::string& text) { e.kraftdatei = text; },
        [](const Einstellungen&) { return std::string("none: the free vibration"); }, {}, "FILE"),
    textwert(
        "ground_acceleration",
        "verlauf: a record of the ground acceleration: two columns, time (s) and m/s\u00b2, or a "
        "PEER NGA .AT2 file in g",
        "a path", [](Einstellungen& e, double, const std::string& text) { e.bodendatei = text; },
        [](const Einstellungen&) { return std::string("none: the free vibration"); }, {}, "FILE"),
    textwert(
        "harmonic",
        "verlauf: a harmonic load AMPLITUDE\u00b7sin(2\u03c0\u00b7FREQUENCY\u00b7t), in N "
        "(excitation "
        "force) or m/s\u00b2 (excitation base), and Hz",
        "AMPLITUDE,FREQUENCY: two finite numbers, the frequency > 0",
        [](Einstellungen& e, double, const std::string& text) { e.harmonisch = text; },
        [](const Einstellungen&) { return std::string("none: the free vibration"); }, {},
        "AMPLITUDE,FREQUENCY",
        [](const std::string& text) {
            const std::size_t komma = text.find(',');
            double amplitude = 0, frequenz = 0;
            return komma != std::string::npos && alsZahl(text.substr(0, komma), amplitude) &&
                   alsZahl(text.substr(komma + 1), frequenz) && frequenz > 0;
        }),
    zahlwert(
        "duration", "verlauf: the length of a run under a load, s", Art::zahl, 0, false, unbegrenzt,
        "a finite number > 0", [](Einstellungen& e, double w, const std::string&) { e.dauer = w; },
        [](const Einstellungen&) {
            return std::string("the record's last time, or steps\u00b7h");
        }),
    textwert(
        "step", "verlauf: the step of a run under a load, s, or auto (instead of h)",
        "auto or a finite number > 0",
        [](Einstellungen& e, double, const std::string& text) { e.schritt = text; },
        [](const Einstellungen&) { return std::string("h"); }, {}, "auto|VALUE",
        [](const std::string& text) {
            double wert = 0;
            return text == "auto" || (alsZahl(text, wert) && wert > 0);
        }),
    textwert(
        "direction",
        "a footbridge's mode: its direction, and the pedestrians' load along it (280 N vertical, "
        "35 N lateral, 140 N longitudinal a pedestrian)",
        "vertical, lateral or longitudinal",
        [](Einstellungen& e, double, const std::string& text) { e.richtung = text; }, keiner, {},
        "vertical|lateral|longitudinal", eineVon<richtungen>),
    bruecke(
        "deck_length", "a footbridge's loaded deck: its length, m (with deck_width)", unbegrenzt,
        "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.deckLaenge = w; }, keiner),
    bruecke(
        "deck_width", "a footbridge's loaded deck: its width, m (with deck_length)", unbegrenzt,
        "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.deckBreite = w; }, keiner),
    bruecke(
        "deck_area",
        "a footbridge's loaded deck: its area S, m\u00b2 (instead of deck_length and deck_width)",
        unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.deckFlaeche = w; }, keiner),
    textwert(
        "mode_shape",
        "a footbridge's mode shape over the deck: half-sine (mean |\u03c6| = 2/\u03c0, mean "
        "\u03c6\u00b2 = 1/2; instead of mean_abs_shape and mean_square_shape)",
        "half-sine", [](Einstellungen& e, double, const std::string&) { e.halbsinus = true; },
        keiner, {}, "half-sine", eineVon<formen>),
    bruecke(
        "mean_abs_shape",
        "a footbridge's mode shape: the mean of |\u03c6| over the deck, \u03c6 scaled to 1 at "
        "its largest (no unit; with mean_square_shape)",
        1, "a finite number > 0 and \u2264 1",
        [](Einstellungen& e, double w, const std::string&) { e.mittelBetrag = w; }, keiner),
    bruecke(
        "mean_square_shape",
        "a footbridge's mode shape: the mean of \u03c6\u00b2 over the deck (no unit; with "
        "mean_abs_shape)",
        1, "a finite number > 0 and \u2264 1",
        [](Einstellungen& e, double w, const std::string&) { e.mittelQuadrat = w; }, keiner),
    textwert(
        "traffic_class",
        "a footbridge's traffic: TC1 (a group of 15 on the deck), TC2 0.2, TC3 0.5, TC4 1.0, "
        "TC5 1.5 pedestrians/m\u00b2 (instead of pedestrian_density)",
        "TC1, TC2, TC3, TC4 or TC5",
        [](Einstellungen& e, double, const std::string& text) {
            e.verkehrsklasse = klassennummer(text);
        },
        keiner, {}, "TC1..TC5", eineVon<verkehrsklassen>),
    bruecke(
        "pedestrian_density",
        "a footbridge's traffic as a density, pedestrians/m\u00b2, at most TC5's 1.5 (instead of "
        "traffic_class)",
        unbegrenzt, "a finite number > 0",
        [](Einstellungen& e, double w, const std::string&) { e.fussgaengerdichte = w; }, keiner),
    textwert(
        "comfort_class",
        "the comfort class a footbridge's absorber is to meet: CL1, CL2 or CL3 (peak acceleration "
        "vertical \u2264 0.5, 1.0, 2.5 m/s\u00b2; lateral and longitudinal \u2264 0.1, 0.3, "
        "0.8 m/s\u00b2)",
        "CL1, CL2 or CL3 (CL4 has no limit to meet: leave comfort_class out to see the classes "
        "without a target)",
        [](Einstellungen& e, double, const std::string& text) {
            e.komfortklasse = klassennummer(text);
        },
        keiner, {}, "CL1|CL2|CL3", eineVon<komfortklassen>),
    [] {
        Einstellgroesse g = textwert(
            "psi",
            "a footbridge's own reduction \u03c8 over the step frequency instead of the "
            "guideline's: breakpoints FREQUENCY:PSI (Hz, no unit), separated by commas, "
            "\u03c8 linear between them and 0 outside (in a model file also an array of "
            "[FREQUENCY, PSI] pairs)",
            "breakpoints FREQUENCY:PSI separated by commas, such as 1.25:0,1.7:1,2.1:1,2.3:0: "
            "at least two, the frequencies ascending and \u2265 0, \u03c8 \u2265 0 and not all 0",
            [](Einstellungen& e, double, const std::string& text) { liesPsi(text, e.psi); },
            [](const Einstellungen&) { return std::string("the guideline's"); }, {},
            "F:PSI,F:PSI,...", istPsi);
        g.paare = true;
        return g;
    }(),
};

// The user's names have hyphens where the table's have underscores
// (search-step for search_step); both are accepted.
std::string mitBindestrichen(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

const Einstellgroesse* finde(const std::string& name) {
    for (const Einstellgroesse& g : groessen)
        if (name == g.name || name == mitBindestrichen(g.name))
            return &g;
    return nullptr;
}

bool imBereich(const Einstellgroesse& g, double wert) {
    return std::isfinite(wert) && (g.mitGrenze ? wert >= g.untergrenze : wert > g.untergrenze) &&
           wert <= g.obergrenze;
}

// Puts a checked value into its place.
void setze(const Einstellgroesse& g, double wert, const std::string& text, Einstellungen& e) {
    e.gegeben.insert(g.name);
    if (g.modellfeld != nullptr)
        e.modell.*g.modellfeld = wert;
    else if (g.lauffeld != nullptr)
        e.lauf.*g.lauffeld = wert;
    else
        g.ziel(e, wert, text);
}

// A C0 control character, DEL or a C1 control (U+0080 to U+009F in UTF-8):
// a NUL would cut a path short, a line break or an escape garble a message
// or the summary that names the path.
bool hatSteuerzeichen(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f ||
            (b == 0xc2 && i + 1 < text.size() &&
             (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80))
            return true;
    }
    return false;
}

// A text value: any non-empty path without control characters, or one of the
// named choices.
bool erlaubt(const Einstellgroesse& g, const std::string& text) {
    if (g.form != nullptr)
        return g.form(text);
    if (g.wahl[0] != nullptr)
        return text == g.wahl[0] || text == g.wahl[1];
    return !text.empty() && !hatSteuerzeichen(text);
}

// What a refused value should have been, in words. A number written with a
// decimal comma (0,02) is named as such: the reader takes a point only.
std::string erwartet(const Einstellgroesse& g, const std::string& text) {
    if (g.art == Art::text)
        return std::string(g.bereich) +
               (hatSteuerzeichen(text) ? ", without control characters" : "");
    std::string mitPunkt = text;
    std::replace(mitPunkt.begin(), mitPunkt.end(), ',', '.');
    double wert = 0;
    if (g.art == Art::zahl && mitPunkt != text && alsZahl(mitPunkt, wert))
        return std::string(g.bereich) + " (the decimal separator is a point: " + mitPunkt +
               ", not a decimal comma)";
    return g.bereich;
}

std::string ausDatei(const std::string& datei, const toml::source_region& ort,
                     const std::string& text) {
    return datei + ":" + std::to_string(ort.begin.line) + ": " + zitiere(text);
}

std::string liesDatei(const std::string& datei, std::string& inhalt) {
    return liesRegulaereDatei(datei, groessteModelldatei, "1 MiB", inhalt);
}

// The deepest nesting a model file may hold. toml++ parses and frees a key
// of many dotted parts, and the tables of a header like it, by recursion (at
// 50,000 parts the stack overflows); a model file needs no nesting at all.
const std::size_t groessteTiefe = 100;

// Skips the string that begins at text[i] (" or ', single or triple),
// counting its line breaks into zeile; i ends on its last character.
void ueberspringeText(const std::string& text, std::size_t& i, std::size_t& zeile) {
    const char quote = text[i];
    const bool dreifach = text.compare(i, 3, std::string(3, quote)) == 0;
    i += dreifach ? 3 : 1;
    for (; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++zeile;
            if (!dreifach)
                return; // not TOML; the parser says so
        } else if (text[i] == '\\' && quote == '"') {
            ++i;
            if (i < text.size() && text[i] == '\n')
                ++zeile;
        } else if (text[i] == quote &&
                   (!dreifach || text.compare(i, 3, std::string(3, quote)) == 0)) {
            // A closing triple may be followed by up to two more quotes of
            // the content: they belong to the string.
            if (dreifach) {
                i += 2;
                while (i + 1 < text.size() && text[i + 1] == quote)
                    ++i;
            }
            return;
        }
    }
}

// The line where the nesting of text's tables, dotted keys, arrays and inline
// tables first exceeds groessteTiefe, found by one pass without parsing; 0
// when it stays within. The depth counted is at least the depth of the tree
// toml++ would build: each part of a header or key, each array and inline
// table is a level.
std::size_t findeZuTiefeZeile(const std::string& text) {
    std::size_t zeile = 1;
    std::size_t kopf = 0;           // the levels of the last [header]
    std::vector<std::size_t> offen; // the levels of each open [ or {, innermost last
    std::vector<char> klammern;     // which bracket each is
    std::size_t offenSumme = 0;     // Σ offen
    bool imSchluessel = true;       // reading a key (or a header)
    bool zeilenanfang = true;       // nothing but blanks on this line yet
    bool imKopf = false;
    std::size_t teile = 0;     // the dots of the key being read
    std::size_t anstehend = 0; // the levels of the key whose value comes next
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
            continue;
        }
        if (c == '\n') {
            ++zeile;
            if (offen.empty()) {
                imSchluessel = true;
                zeilenanfang = true;
                imKopf = false;
                teile = 0;
                anstehend = 0;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        const bool amAnfang = zeilenanfang;
        zeilenanfang = false;
        if (c == '"' || c == '\'') {
            ueberspringeText(text, i, zeile);
            continue;
        }
        std::size_t tiefe = 0;
        if (imSchluessel) {
            if (c == '[' && amAnfang && offen.empty()) {
                imKopf = true;
                kopf = 0;
                teile = 0;
                if (i + 1 < text.size() && text[i + 1] == '[') {
                    ++i;
                    kopf = 1; // an array of tables: the array is a level
                }
                continue;
            }
            if (c == '.')
                ++teile;
            else if (c == ']' && imKopf) {
                kopf += teile + 1;
                imSchluessel = false;
                imKopf = false;
                tiefe = kopf;
            } else if (c == '=') {
                anstehend = teile + 1;
                teile = 0;
                imSchluessel = false;
            }
            if (imKopf)
                tiefe = kopf + teile + 1;
            else if (imSchluessel)
                tiefe = kopf + offenSumme + teile + 1;
        } else if (c == '[' || c == '{') {
            offen.push_back(anstehend + 1);
            klammern.push_back(c);
            offenSumme += anstehend + 1;
            anstehend = 0;
            imSchluessel = c == '{';
            teile = 0;
            tiefe = kopf + offenSumme;
        } else if ((c == ']' || c == '}') && !offen.empty()) {
            offenSumme -= offen.back();
            offen.pop_back();
            klammern.pop_back();
        } else if (c == ',' && !klammern.empty() && klammern.back() == '{') {
            imSchluessel = true;
            teile = 0;
        }
        if (tiefe > groessteTiefe)
            return zeile;
    }
    return 0;
}

// An array of number pairs [[1.25, 0], [1.7, 1]] as the text "1.25:0,1.7:1",
// each number in the shortest form that reads back to it; false where an
// element is no pair of numbers.
bool alsPaartext(const toml::array& liste, std::string& text) {
    text.clear();
    for (const toml::node& element : liste) {
        const toml::array* paar = element.as_array();
        if (paar == nullptr || paar->size() != 2)
            return false;
        for (std::size_t i = 0; i < 2; ++i) {
            const toml::node& zahl = *paar->get(i);
            double wert = 0;
            if (const toml::value<std::int64_t>* ganz = zahl.as_integer())
                wert = static_cast<double>(ganz->get());
            else if (const toml::value<double>* gleit = zahl.as_floating_point())
                wert = gleit->get();
            else
                return false;
            char puffer[32];
            text += (i == 0 ? (text.empty() ? "" : ",") : ":");
            text.append(puffer, std::to_chars(puffer, puffer + sizeof puffer, wert).ptr);
        }
    }
    return true;
}

// The keys of a model file's text inhalt into e, datei naming it in the
// messages; "" or the message.
std::string liesModelltext(const std::string& datei, const std::string& inhalt, Einstellungen& e) {
    toml::table tabelle;
    try {
        const std::size_t zuTief = findeZuTiefeZeile(inhalt);
        if (zuTief > 0)
            return datei + ":" + std::to_string(zuTief) +
                   ": keys, tables or arrays nested more than " + std::to_string(groessteTiefe) +
                   " levels deep";
        tabelle = toml::parse(inhalt, datei);
    } catch (const toml::parse_error& fehler) {
        return ausDatei(datei, fehler.source(), "not TOML: " + std::string(fehler.description()));
    }
    std::map<const Einstellgroesse*, std::string>
        gesehen; // search_step and search-step are one key
    for (const auto& [schluessel, knoten] : tabelle) {
        const std::string name(schluessel.str());
        const Einstellgroesse* g = finde(name);
        if (g == nullptr)
            return ausDatei(datei, schluessel.source(), "unknown key '" + name + "'");
        const toml::source_region& ort = knoten.source();
        if (!gesehen.emplace(g, name).second)
            return ausDatei(datei, ort, name + " given twice (also as " + gesehen[g] + ")");
        // A refused value is shown as the file gives it, never rounded.
        std::string gegeben = holeQuelltext(inhalt, ort);
        if (g->paare && !knoten.is_string()) {
            std::string text;
            if (!knoten.is_array() || !alsPaartext(*knoten.as_array(), text) || !erlaubt(*g, text))
                return ausDatei(datei, ort,
                                name + (gegeben.empty() ? "" : " = " + gegeben) +
                                    ": expected an array of [FREQUENCY, PSI] pairs (" + g->bereich +
                                    ")");
            setze(*g, 0, text, e);
            continue;
        }
        if (g->art == Art::text) {
            const toml::value<std::string>* text = knoten.as_string();
            // A string that is not one of the choices is told the choices,
            // anything else that a string was expected.
            if (text == nullptr)
                return ausDatei(datei, ort,
                                name + ": expected a string (" + erwartet(*g, "") + ")");
            if (!erlaubt(*g, text->get()))
                return ausDatei(datei, ort,
                                name + (!gegeben.empty() ? " = " + gegeben : "") + ": expected " +
                                    erwartet(*g, text->get()));
            setze(*g, 0, text->get(), e);
            continue;
        }
        // An integer beyond ±2^53 is read as the nearest double (the
        // conversion rounds to nearest, IEEE 754's default), where toml++'s
        // value<double>() would give none; beyond ±(2^63 − 1) toml++ itself
        // refuses it.
        double wert = 0;
        if (const toml::value<std::int64_t>* ganz = knoten.as_integer();
            ganz != nullptr && (g->art == Art::ganzzahl || g->art == Art::zahl)) {
            wert = static_cast<double>(ganz->get());
            if (gegeben.empty())
                gegeben = std::to_string(ganz->get());
        } else if (const toml::value<double>* zahl = knoten.as_floating_point();
                   zahl != nullptr && g->art == Art::zahl) {
            wert = zahl->get();
            if (gegeben.empty()) {
                char puffer[32];
                gegeben.assign(puffer, std::to_chars(puffer, puffer + sizeof puffer, wert).ptr);
            }
        } else {
            return ausDatei(datei, ort, name + ": expected " + g->bereich);
        }
        if (!imBereich(*g, wert))
            return ausDatei(datei, ort, name + " = " + gegeben + ": expected " + g->bereich);
        setze(*g, wert, {}, e);
    }
    return {};
}

// The model file's keys into e; "" or the message. Memory that reading or
// parsing cannot have is no fault of the file: std::bad_alloc goes to the
// program, which fails with status 1.
std::string liesModelldatei(const std::string& datei, Einstellungen& e) {
    std::string inhalt;
    const std::string grund = liesDatei(datei, inhalt);
    if (!grund.empty())
        return "cannot read " + datei + ": " + grund;
    return liesModelltext(datei, inhalt, e);
}

// The keys that state one quantity of the model: its own key, or the
// designer's key that sets it. Each quantity is stated once.
struct Paar {
    const char* absolut;
    const char* entwurf;
    const char* groesse; // in words, for the message
};

const Paar paare[] = {
    {"m1", "mass", "the main mass"},
    {"c1", "frequency", "the main spring"},
    {"d1", "damping_ratio", "the main damper"},
    {"m2", "mass_ratio", "the absorber mass"},
};

const Paar* findePaar(const std::string& entwurf) {
    for (const Paar& p : paare)
        if (entwurf == p.entwurf)
            return &p;
    return nullptr;
}

// The coupling's keys a run of the model's own absorber needs, where given
// says which are given; "" where both are, or "c2 and d2", "c2", "d2" spelled
// as vorsatz + key.
std::string fehlendeKopplung(bool c2, bool d2, const std::string& vorsatz) {
    if (c2 && d2)
        return {};
    if (!c2 && !d2)
        return vorsatz + "c2 and " + vorsatz + "d2";
    return vorsatz + (c2 ? "d2" : "c2");
}

// Resolves the designer's keys into e.modell, after the file (keys ausDatei)
// and the options (keys ausOptionen) have been read. Within the file, and
// within the options, a quantity stated by both its keys is refused; an
// option replaces the file's statement of the same quantity, by either key.
// The user's own model (a model file, a designer's key, or eigenes) states
// the main mass, the main spring and the absorber mass, and where bedarf
// asks for it the coupling: no textbook default stands in for them.
// quelle(name) names where a key's value came from, for the message. "" or
// the message.
// alsSchluessel: the values given name their keys as a model file does (m1,
// mass_ratio), not as options (--m1, --mass-ratio).
template <class Quelle>
std::string loeseEntwurfAuf(const std::string& datei, const std::set<std::string>& ausDatei,
                            const std::set<std::string>& ausOptionen, const Quelle& quelle,
                            Einstellungen& e, bool alsSchluessel = false,
                            Bedarf bedarf = Bedarf::tilgermasse, bool eigenes = false) {
    const auto gegeben = [&](const char* name) {
        return ausDatei.count(name) > 0 || ausOptionen.count(name) > 0;
    };
    // The key as the message names it: a file's, or the front end's.
    const auto geschrieben = [&](const char* name) {
        return !datei.empty() || alsSchluessel ? std::string(name) : "--" + mitBindestrichen(name);
    };
    const char* anlass = nullptr; // the first designer's key given
    for (const Paar& p : paare)
        if (anlass == nullptr && gegeben(p.entwurf))
            anlass = p.entwurf;
    e.eigenesModell = !datei.empty() || anlass != nullptr || eigenes;
    bool entwurf[4] = {};
    std::string fehlend;
    for (int i = 0; i < 4; ++i) {
        const Paar& p = paare[i];
        const bool dateiAbsolut = ausDatei.count(p.absolut) > 0;
        const bool dateiEntwurf = ausDatei.count(p.entwurf) > 0;
        const bool optionAbsolut = ausOptionen.count(p.absolut) > 0;
        const bool optionEntwurf = ausOptionen.count(p.entwurf) > 0;
        const std::string beide = std::string(" both set ") + p.groesse + "; give one of them";
        if (dateiAbsolut && dateiEntwurf)
            return datei + ": " + p.absolut + " and " + p.entwurf + beide;
        if (optionAbsolut && optionEntwurf)
            return alsSchluessel ? std::string(p.absolut) + " and " + p.entwurf + beide
                                 : std::string("--") + p.absolut + " and --" +
                                       mitBindestrichen(p.entwurf) + beide;
        entwurf[i] = optionEntwurf || (dateiEntwurf && !optionAbsolut);
        // The main damper may be left out: the structure is then undamped.
        if (e.eigenesModell && i != 2 && !gegeben(p.absolut) && !gegeben(p.entwurf))
            fehlend += (fehlend.empty() ? "" : ", ") + geschrieben(p.absolut) + " or " +
                       geschrieben(p.entwurf);
    }
    const std::string grund = !datei.empty() ? std::string("a model file")
                              : anlass != nullptr
                                  ? geschrieben(anlass) + " given: a model of your own"
                                  : std::string("a model of your own");

    Modelldaten& m = e.modell;
    // A resolved value outside its key's range: the designer's key named.
    auto pruefe = [&](int i, double wert, const char* bereich, bool nullErlaubt) {
        if (std::isfinite(wert) && (nullErlaubt ? wert >= 0 : wert > 0))
            return std::string();
        std::ostringstream text;
        text << quelle(paare[i].entwurf) << ": gives " << paare[i].absolut << " = " << wert
             << ", expected " << bereich;
        return text.str();
    };
    if (entwurf[0])
        m.m1 = e.masse;
    if (entwurf[1]) {
        // ω1 = 2π·f1, the structure's own undamped circular frequency; c1 = m1·ω1².
        const double omega1 = 2 * pi * e.frequenz;
        m.c1 = m.m1 * (omega1 * omega1);
        const std::string falsch = pruefe(1, m.c1, "a finite number > 0", false);
        if (!falsch.empty())
            return falsch;
    }
    if (entwurf[2]) {
        // Viscous damping ratio relative to ω1 = √(c1/m1): ζ1 = d1/(2√(c1·m1)).
        m.d1 = 2 * e.daempfungsgrad * std::sqrt(m.c1) * std::sqrt(m.m1);
        const std::string falsch = pruefe(2, m.d1, "a finite number \u2265 0", true);
        if (!falsch.empty())
            return falsch;
    }
    if (entwurf[3]) {
        // The mass ratio μ = m2/m1.
        m.m2 = e.massenverhaeltnis * m.m1;
        const std::string falsch = pruefe(3, m.m2, "a finite number > 0", false);
        if (!falsch.empty())
            return falsch;
    }
    // Last, so that a bad value of the model is named first.
    if (!fehlend.empty())
        return (datei.empty() ? "" : datei + ": ") + "missing " + fehlend + " (" + grund +
               " names the main mass, the main spring and the absorber mass)";
    if (e.eigenesModell && bedarf == Bedarf::kopplung) {
        const std::string kopplung = fehlendeKopplung(gegeben("c2"), gegeben("d2"),
                                                      !datei.empty() || alsSchluessel ? "" : "--");
        if (!kopplung.empty())
            return (datei.empty() ? "" : datei + ": ") + "missing " + kopplung + " (" + grund +
                   " names the coupling of the absorber run)";
    }
    return {};
}

// An option's name as --help shows it (CLI11 gives none for a hidden one).
std::string holeName(const CLI::Option& option) {
    if (!option.get_lnames().empty())
        return "--" + option.get_lnames().front();
    return option.get_name();
}

} // namespace

bool nimmtZahl(const std::string& name) {
    const Einstellgroesse* g = finde(name);
    return g != nullptr && g->art != Art::text;
}

std::string pruefeKopplung(const Einstellungen& e, bool c2, bool d2) {
    if (!e.eigenesModell)
        return {};
    const std::string kopplung =
        fehlendeKopplung(c2 || e.gegeben.count("c2") > 0, d2 || e.gegeben.count("d2") > 0, "");
    return kopplung.empty() ? std::string()
                            : "missing " + kopplung +
                                  " (a model of your own names the coupling of the absorber run)";
}

std::string pruefeSuchstart(const Einstellungen& e, const std::string& vorsatz, bool& ohne) {
    const bool c2 = e.gegeben.count("c2") > 0, d2 = e.gegeben.count("d2") > 0;
    ohne = e.eigenesModell && !c2 && !d2;
    if (!e.eigenesModell || c2 == d2)
        return {};
    return "missing " + fehlendeKopplung(c2, d2, vorsatz) + " (" + vorsatz + (c2 ? "c2" : "d2") +
           " given: the search starts from the coupling c2 and d2, or from Den Hartog's tuning "
           "where neither is given)";
}

std::string alsWert(const std::string& text) {
    // Quoted as a POSIX shell would take it back: '…', a quote inside as '\''.
    if (!text.empty() && text.find_first_of(" \t\n\v\f\r'\"") == std::string::npos)
        return text;
    std::string gequotet = "'";
    for (const char c : text)
        gequotet += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return gequotet + "'";
}

bool alsZahl(const std::string& text, double& wert) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    wert = std::strtod(text.c_str(), &ende);
    // Overflow gives ±inf and is refused; underflow rounds to a number and is
    // accepted.
    return ende != text.c_str() && *ende == '\0' && std::isfinite(wert);
}

bool alsGanzzahl(const std::string& text, double& wert) {
    const std::size_t anfang = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == anfang || text.find_first_not_of("0123456789", anfang) != std::string::npos)
        return false;
    return alsZahl(text, wert);
}

bool liesPsi(const std::string& text, std::vector<std::pair<double, double>>& stellen) {
    stellen.clear();
    bool positiv = false;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        const std::string paar = text.substr(anfang, ende - anfang);
        const std::size_t doppelpunkt = paar.find(':');
        double hz = 0, psi = 0;
        if (doppelpunkt == std::string::npos || !alsZahl(paar.substr(0, doppelpunkt), hz) ||
            !alsZahl(paar.substr(doppelpunkt + 1), psi) || hz < 0 || psi < 0 ||
            (!stellen.empty() && !(hz > stellen.back().first)))
            return false;
        positiv = positiv || psi > 0;
        stellen.emplace_back(hz, psi);
        anfang = ende + 1;
    }
    return stellen.size() >= 2 && positiv;
}

void Modelloptionen::fuegeHinzu(CLI::App& app, const std::vector<std::string>& namen,
                                Bedarf bedarfDesProgramms) {
    bedarf = bedarfDesProgramms;
    const std::string wesentlich = bedarf == Bedarf::kopplung
                                       ? "m1 or mass, c1 or frequency, m2 or mass_ratio, c2 and d2"
                                       : "m1 or mass, c1 or frequency, and m2 or mass_ratio";
    modelloption =
        app.add_option("--model", modelldatei,
                       "a TOML file with the values below (NAME = VALUE); it names, or the "
                       "options name, " +
                           wesentlich +
                           ", as the options must where one of mass, frequency, damping_ratio "
                           "and mass_ratio is given (without these and without a file, the "
                           "defaults are the textbook model's). Options given override it, "
                           "each quantity by either key (--frequency replaces the file's c1 or "
                           "frequency). All in SI units (kg, N/m, N\u00b7s/m, m, s), frequency "
                           "in Hz")
            ->type_name("FILE");
    for (const std::string& name : namen) {
        const Einstellgroesse* g = finde(name);
        if (g == nullptr)
            continue;
        std::ostringstream hilfe;
        Einstellungen standard;
        hilfe << g->bedeutung;
        // The designer's keys stand for m1, c1, d1 and m2, whose defaults apply.
        if (findePaar(name) == nullptr)
            hilfe << " (default "
                  << (g->modellfeld != nullptr ? alsText(standard.modell.*g->modellfeld)
                      : g->lauffeld != nullptr ? alsText(standard.lauf.*g->lauffeld)
                                               : g->zeige(standard))
                  << ")";
        // --help shows the name with hyphens; the table's name stays an alias.
        optionen[name] =
            app.add_option("--" + mitBindestrichen(name), texte[name], hilfe.str())
                ->type_name(g->wahl[0] != nullptr   ? std::string(g->wahl[0]) + "|" + g->wahl[1]
                            : g->typname != nullptr ? g->typname
                            : g->art == Art::text   ? "PATH"
                                                    : "VALUE");
        if (mitBindestrichen(name) != name)
            aliase[name] = app.add_option("--" + name, aliastexte[name])->group("");
    }
}

std::string Modelloptionen::werteAus(Einstellungen& e) const {
    const bool mitDatei = modelloption != nullptr && modelloption->count() > 0;
    if (mitDatei) {
        if (modelldatei.empty())
            return "--model '': expected a file";
        const std::string meldung = liesModelldatei(modelldatei, e);
        if (!meldung.empty())
            return meldung;
        e.modelldatei = modelldatei;
    }
    const std::set<std::string> ausDatei = e.gegeben;
    std::set<std::string> ausOptionen;
    std::map<std::string, std::string> wieGegeben; // "--NAME VALUE" as the user typed it
    for (const auto& [name, gezeigt] : optionen) {
        const CLI::Option* option = gezeigt;
        const std::string* gegeben = &texte.at(name);
        const auto alias = aliase.find(name);
        if (alias != aliase.end() && alias->second->count() > 0) {
            if (gezeigt->count() > 0)
                return holeName(*gezeigt) + " given twice (also as " + holeName(*alias->second) +
                       ")";
            option = alias->second;
            gegeben = &aliastexte.at(name);
        }
        if (option->count() == 0)
            continue;
        const Einstellgroesse& g = *finde(name);
        const std::string& text = *gegeben;
        double wert = 0;
        bool gut = false;
        if (g.art == Art::text)
            gut = erlaubt(g, text);
        else if (g.art == Art::ganzzahl)
            gut = alsGanzzahl(text, wert) && imBereich(g, wert);
        else
            gut = alsZahl(text, wert) && imBereich(g, wert);
        if (!gut)
            return holeName(*option) + " " + alsWert(text) + ": expected " + erwartet(g, text);
        setze(g, wert, text, e);
        ausOptionen.insert(name);
        wieGegeben[name] = holeName(*option) + " " + alsWert(text);
    }
    const auto quelle = [&](const std::string& name) {
        if (ausOptionen.count(name) > 0)
            return wieGegeben.at(name);
        return modelldatei + ": " + name + " = " + finde(name)->zeige(e);
    };
    e.alsOptionen = ausOptionen;
    return loeseEntwurfAuf(mitDatei ? modelldatei : std::string(), ausDatei, ausOptionen, quelle, e,
                           false, bedarf);
}

int melde(const std::string& programm, const std::string& meldung, int status) {
    // A value from a file or the command line may hold any byte: controls
    // and what is not UTF-8 are shown escaped, so that the message stays one
    // line and nothing in it acts on the terminal.
    const std::string zeile = zitiere(meldung);
    std::cerr << programm << ": " << zeile << '\n';
    return status;
}

std::string alsOption(const std::string& schluessel) {
    return "--" + mitBindestrichen(schluessel);
}

int schliesseAusgabe(const std::string& programm) {
    if (std::cout)
        errno = 0;
    std::cout.flush();
    if (!std::cout) {
        const int grund = errno;
        return melde(programm,
                     std::string("cannot write standard output: ") +
                         (grund != 0 ? std::strerror(grund) : "write error"),
                     1);
    }
    return 0;
}

int liesKommandozeile(CLI::App& app, const Modelloptionen& optionen, const std::string& version,
                      int argc, char** argv, Einstellungen& einstellungen) {
    app.set_version_flag("--version", app.get_name() + " " + version);
    const int status = parseKommandozeile(app, argc, argv);
    if (status >= 0)
        return status;
    const std::string falsch = optionen.werteAus(einstellungen);
    return falsch.empty() ? -1 : melde(app.get_name(), falsch, 2);
}

namespace {

// An option of app that takes a value, by the name it was given as (before
// any "="); nullptr otherwise.
const CLI::Option* holeWertoption(const CLI::App& app, const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-')
        return nullptr;
    const CLI::Option* option = app.get_option_no_throw(argument.substr(0, argument.find('=')));
    return option != nullptr && option->get_expected_min() > 0 ? option : nullptr;
}

// Like an option: "-" or "--" and a letter or more, not a number such as -3.
bool istOptionsartig(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' &&
           (std::isalpha(static_cast<unsigned char>(argument[1])) ||
            (argument[1] == '-' && argument.size() > 2));
}

// The first unknown option, flag given a value or option without its value,
// in the order given: "unknown option --M1", "--tsv takes no value" for
// --tsv=3, or "--m1 needs a value" for one at the end, with nothing after "=",
// or followed by another option (which CLI11 would take for its value); ""
// when there is none.
std::string findeFalscheOption(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--")
            break;
        if (!istOptionsartig(argument))
            continue;
        const std::size_t gleich = argument.find('=');
        const std::string name = argument.substr(0, gleich);
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option == nullptr)
            return "unknown option " + name;
        // A flag takes no value: CLI11 would read --tsv=3 or --json=0 as a
        // count or a switch.
        if (gleich != std::string::npos && option->get_expected_max() == 0)
            return name + " takes no value";
        if (holeWertoption(app, argument) == nullptr)
            continue;
        if (gleich != std::string::npos) {
            if (gleich + 1 == argument.size())
                return name + " needs a value";
            continue;
        }
        const std::string naechstes = i + 1 < argc ? argv[i + 1] : "";
        if (i + 1 == argc ||
            (istOptionsartig(naechstes) &&
             app.get_option_no_throw(naechstes.substr(0, naechstes.find('='))) != nullptr))
            return name + " needs a value";
        ++i; // its value
    }
    return {};
}

// The first argument CLI11 left over, in the project's words: an unknown
// option, or a value no option takes (with the option before it, whose one
// value came just before).
std::string beschreibeUebrige(const CLI::App& app, int argc, char** argv) {
    std::vector<std::string> uebrig = app.remaining();
    const bool nachDoppelstrich = !uebrig.empty() && uebrig.front() == "--";
    if (nachDoppelstrich)
        uebrig.erase(uebrig.begin()); // what follows it is no option
    if (uebrig.empty())
        return "unexpected argument --";
    const std::string& erstes = uebrig.front();
    if (istOptionsartig(erstes) && !nachDoppelstrich)
        return "unknown option " + erstes.substr(0, erstes.find('='));
    // Where it stands: the first place that is not an option's value.
    for (int i = 1; i < argc; ++i) {
        if (erstes != argv[i] || (i >= 2 && holeWertoption(app, argv[i - 1]) != nullptr &&
                                  std::string(argv[i - 1]).find('=') == std::string::npos))
            continue;
        std::string davor;
        if (i >= 3 && holeWertoption(app, argv[i - 2]) != nullptr &&
            std::string(argv[i - 2]).find('=') == std::string::npos)
            davor = std::string(argv[i - 2]) + " " + alsWert(argv[i - 1]);
        else if (i >= 2 && holeWertoption(app, argv[i - 1]) != nullptr)
            davor = argv[i - 1];
        if (!davor.empty())
            return "unexpected argument " + alsWert(erstes) + " after " + davor +
                   ": an option takes one value";
        break;
    }
    return "unexpected argument " + alsWert(erstes);
}

} // namespace

int parseKommandozeile(CLI::App& app, int argc, char** argv) {
    // An option of one value, or a flag, given twice is found after parsing
    // and named below, rather than in CLI11's words: one rule for both.
    std::vector<const CLI::Option*> einfache;
    for (CLI::Option* option : app.get_options())
        if (option->get_expected_min() > 0 &&
            option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw &&
            option->get_items_expected_max() == 1) {
            option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
            einfache.push_back(option);
        } else if (option->get_expected_max() == 0) {
            einfache.push_back(option);
        }
    const std::string falsch = findeFalscheOption(app, argc, argv);
    if (!falsch.empty())
        return melde(app.get_name(), falsch, 2);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        errno = 0;
        app.exit(e);
        return schliesseAusgabe(app.get_name());
    } catch (const CLI::CallForVersion& e) {
        errno = 0;
        app.exit(e);
        return schliesseAusgabe(app.get_name());
    } catch (const CLI::ExtrasError&) {
        return melde(app.get_name(), beschreibeUebrige(app, argc, argv), 2);
    } catch (const CLI::ParseError& e) {
        return melde(app.get_name(), e.what(), 2);
    }
    for (const CLI::Option* option : app.parse_order())
        if (option->count() > 1 &&
            std::find(einfache.begin(), einfache.end(), option) != einfache.end())
            return melde(app.get_name(),
                         holeName(*option) + " given " +
                             (option->count() == 2 ? std::string("twice")
                                                   : std::to_string(option->count()) + " times"),
                         2);
    return -1;
}

std::string liesModelltext(const std::string& datei, std::string& inhalt) {
    try {
        const std::string grund = liesDatei(datei, inhalt);
        if (!grund.empty())
            return "cannot read " + datei + ": " + grund;
        const std::size_t zuTief = findeZuTiefeZeile(inhalt);
        if (zuTief > 0)
            return datei + ":" + std::to_string(zuTief) +
                   ": keys, tables or arrays nested more than " + std::to_string(groessteTiefe) +
                   " levels deep";
        (void)toml::parse(inhalt, datei);
    } catch (const toml::parse_error& fehler) {
        return ausDatei(datei, fehler.source(), "not TOML: " + std::string(fehler.description()));
    }
    return {};
}

namespace {

// The values given by key into e as the options are read; "" or the message,
// which names a value "NAME = VALUE". gegeben collects the keys read.
std::string liesWerte(const std::vector<std::pair<std::string, std::string>>& werte,
                      Einstellungen& e, std::set<std::string>& gegeben,
                      std::map<std::string, std::string>& wieGegeben) {
    std::map<const Einstellgroesse*, std::string>
        gesehen; // search_step and search-step are one key
    for (const auto& [name, text] : werte) {
        const Einstellgroesse* g = finde(name);
        if (g == nullptr)
            return "unknown key '" + name + "'";
        if (!gesehen.emplace(g, name).second)
            return name + " given twice (also as " + gesehen[g] + ")";
        double wert = 0;
        bool gut = false;
        if (g->art == Art::text)
            gut = erlaubt(*g, text);
        else if (g->art == Art::ganzzahl)
            gut = alsGanzzahl(text, wert) && imBereich(*g, wert);
        else
            gut = alsZahl(text, wert) && imBereich(*g, wert);
        if (!gut)
            return name + " = " + alsWert(text) + ": expected " + erwartet(*g, text);
        setze(*g, wert, text, e);
        gegeben.insert(g->name);
        wieGegeben[g->name] = name + " = " + alsWert(text);
    }
    return {};
}

} // namespace

std::string liesModell(const std::string* dateitext, const std::string& datei,
                       const std::vector<std::pair<std::string, std::string>>& werte,
                       Einstellungen& e, bool eigenes) {
    const bool mitDatei = dateitext != nullptr || !datei.empty();
    if (mitDatei) {
        const std::string meldung =
            dateitext != nullptr ? liesModelltext(datei, *dateitext, e) : liesModelldatei(datei, e);
        if (!meldung.empty())
            return meldung;
    }
    const std::set<std::string> ausDatei = e.gegeben;
    std::set<std::string> ausWerten;
    std::map<std::string, std::string> wieGegeben;
    const std::string meldung = liesWerte(werte, e, ausWerten, wieGegeben);
    if (!meldung.empty())
        return meldung;
    if (mitDatei)
        e.modelldatei = datei;
    e.alsOptionen = ausWerten;
    const auto quelle = [&](const std::string& name) {
        if (ausWerten.count(name) > 0)
            return wieGegeben.at(name);
        return datei + ": " + name + " = " + finde(name)->zeige(e);
    };
    return loeseEntwurfAuf(mitDatei ? datei : std::string(), ausDatei, ausWerten, quelle, e, true,
                           Bedarf::tilgermasse, eigenes);
}

std::string liesModell(const std::string& datei,
                       const std::vector<std::pair<std::string, std::string>>& werte,
                       Einstellungen& e) {
    return liesModell(nullptr, datei, werte, e);
}

std::string liesRegulaereDatei(const std::string& datei, std::size_t hoechstens,
                               const char* groesse, std::string& inhalt) {
    inhalt.clear();
    const int fd = open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::strerror(errno);
    const std::string zuGross = std::string("larger than ") + groesse;
    std::string grund;
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        grund = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        grund = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        grund = "not a regular file";
    else if (static_cast<std::size_t>(info.st_size) > hoechstens)
        grund = zuGross;
    // The size stated is not trusted (files under /proc state 0): the file is
    // read until its end or one buffer past the limit, and a read error is
    // never taken for the end of the file.
    char puffer[1 << 16];
    while (grund.empty()) {
        const ssize_t n = read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            grund = std::strerror(errno);
        else if (n == 0)
            break;
        else if (inhalt.size() + static_cast<std::size_t>(n) > hoechstens)
            grund = zuGross;
        else
            inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    close(fd);
    if (!grund.empty())
        inhalt.clear();
    return grund;
}

std::string liesAufzeichnungsdatei(const std::string& datei, std::string& inhalt) {
    // The largest record: a long record at a fine sampling with room to spare.
    const std::size_t groessteAufzeichnung = std::size_t{256} << 20;
    const std::string grund = liesRegulaereDatei(datei, groessteAufzeichnung, "256 MiB", inhalt);
    return grund.empty() ? std::string() : "cannot read " + datei + ": " + grund;
}
