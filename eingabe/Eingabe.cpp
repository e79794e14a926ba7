#include "Eingabe.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include <toml++/toml.h>

namespace {

enum class Art { zahl, ganzzahl, text };

// One value a user can set: its name, what it means, where it goes, and what
// is valid.
struct Groesse {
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
};

const double unbegrenzt = HUGE_VAL;

const Groesse groessen[] = {
    {"m1", "main mass", Art::zahl, &Modelldaten::m1, nullptr, 0, false, unbegrenzt,
     "a finite number > 0"},
    {"c1", "main spring", Art::zahl, &Modelldaten::c1, nullptr, 0, false, unbegrenzt,
     "a finite number > 0"},
    {"d1", "main damper", Art::zahl, &Modelldaten::d1, nullptr, 0, true, unbegrenzt,
     "a finite number \u2265 0"},
    {"m2", "absorber mass", Art::zahl, &Modelldaten::m2, nullptr, 0, false, unbegrenzt,
     "a finite number > 0"},
    {"c2", "coupling spring", Art::zahl, &Modelldaten::c2, nullptr, -unbegrenzt, true, unbegrenzt,
     "a finite number"},
    {"d2", "coupling damper", Art::zahl, &Modelldaten::d2, nullptr, -unbegrenzt, true, unbegrenzt,
     "a finite number"},
    {"x1", "main mass's displacement at release", Art::zahl, nullptr, &Laufdaten::x1, -unbegrenzt,
     true, unbegrenzt, "a finite number"},
    {"v1", "main mass's velocity at release", Art::zahl, nullptr, &Laufdaten::v1, -unbegrenzt, true,
     unbegrenzt, "a finite number"},
    {"h", "step of the Runge\u2013Kutta run", Art::zahl, nullptr, &Laufdaten::h, 0, false,
     unbegrenzt, "a finite number > 0"},
    {"steps", "steps of the run", Art::ganzzahl, nullptr, nullptr, 1, true, 1e8,
     "a whole number from 1 to 100000000"},
    {"iterations", "iterations of the pattern search", Art::ganzzahl, nullptr, nullptr, 0, true,
     1e6, "a whole number from 0 to 1000000"},
    {"search_step", "the pattern search's first step", Art::zahl, nullptr, nullptr, 0, false,
     unbegrenzt, "a finite number > 0"},
    {"output", "verlauf's file", Art::text, nullptr, nullptr, 0, false, 0, "a path"},
    {"excitation",
     "what drives the forced vibration: force (on the main mass) or base (a ground "
     "acceleration)",
     Art::text, nullptr, nullptr, 0, false, 0, "force or base"},
};

const Groesse* finde(const std::string& name) {
    for (const Groesse& g : groessen)
        if (name == g.name)
            return &g;
    return nullptr;
}

bool imBereich(const Groesse& g, double wert) {
    return std::isfinite(wert) && (g.mitGrenze ? wert >= g.untergrenze : wert > g.untergrenze) &&
           wert <= g.obergrenze;
}

// Puts a checked value into its place.
void setze(const Groesse& g, double wert, const std::string& text, Einstellungen& e) {
    if (g.modellfeld != nullptr)
        e.modell.*g.modellfeld = wert;
    else if (g.lauffeld != nullptr)
        e.lauf.*g.lauffeld = wert;
    else if (std::string(g.name) == "steps")
        e.lauf.schritte = static_cast<int>(wert);
    else if (std::string(g.name) == "iterations")
        e.iterationen = static_cast<int>(wert);
    else if (std::string(g.name) == "search_step")
        e.suchschritt = wert;
    else if (std::string(g.name) == "output")
        e.ausgabe = text;
    else if (std::string(g.name) == "excitation")
        e.anregung = text == "base" ? Anregung::boden : Anregung::kraft;
}

// A text value: any non-empty path, or one of the named choices.
bool erlaubt(const Groesse& g, const std::string& text) {
    if (std::string(g.name) == "excitation")
        return text == "force" || text == "base";
    return !text.empty();
}

// A whole number in plain decimal digits, with an optional sign.
bool alsGanzzahl(const std::string& text, double& wert) {
    const std::size_t anfang = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == anfang || text.find_first_not_of("0123456789", anfang) != std::string::npos)
        return false;
    return alsZahl(text, wert);
}

std::string ausDatei(const std::string& datei, const toml::source_region& ort,
                     const std::string& text) {
    return datei + ":" + std::to_string(ort.begin.line) + ": " + text;
}

// The model file's keys into e; "" or the message.
std::string liesModelldatei(const std::string& datei, Einstellungen& e) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return "cannot read " + datei + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    if (ein.bad())
        return "cannot read " + datei + ": " + std::strerror(errno != 0 ? errno : EIO);
    toml::table tabelle;
    try {
        tabelle = toml::parse(inhalt.str(), datei);
    } catch (const toml::parse_error& fehler) {
        return ausDatei(datei, fehler.source(), "not TOML: " + std::string(fehler.description()));
    }
    for (const auto& [schluessel, knoten] : tabelle) {
        const std::string name(schluessel.str());
        const Groesse* g = finde(name);
        if (g == nullptr)
            return ausDatei(datei, schluessel.source(), "unknown key '" + name + "'");
        const toml::source_region& ort = knoten.source();
        if (g->art == Art::text) {
            if (!knoten.is_string() || !erlaubt(*g, *knoten.value<std::string>()))
                return ausDatei(datei, ort, name + ": expected a string (" + g->bereich + ")");
            setze(*g, 0, *knoten.value<std::string>(), e);
            continue;
        }
        double wert = 0;
        if (knoten.is_integer() && g->art == Art::ganzzahl)
            wert = static_cast<double>(*knoten.value<std::int64_t>());
        else if ((knoten.is_integer() || knoten.is_floating_point()) && g->art == Art::zahl)
            wert = *knoten.value<double>();
        else
            return ausDatei(datei, ort, name + ": expected " + g->bereich);
        if (!imBereich(*g, wert)) {
            std::ostringstream text;
            text << name << " = " << wert << ": expected " << g->bereich;
            return ausDatei(datei, ort, text.str());
        }
        setze(*g, wert, {}, e);
    }
    return {};
}

} // namespace

bool alsZahl(const std::string& text, double& wert) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    wert = std::strtod(text.c_str(), &ende);
    // Overflow gives ±inf and is refused; underflow rounds to a number and is
    // accepted.
    return ende != text.c_str() && *ende == '\0' && std::isfinite(wert);
}

std::vector<std::string> alleNamen() {
    std::vector<std::string> namen;
    for (const Groesse& g : groessen)
        namen.push_back(g.name);
    return namen;
}

void Modelloptionen::fuegeHinzu(CLI::App& app, const std::vector<std::string>& namen) {
    modelloption = app.add_option("--model", modelldatei,
                                  "a TOML file with any of the values below (NAME = VALUE); "
                                  "options given override it")
                       ->type_name("FILE");
    for (const std::string& name : namen) {
        const Groesse* g = finde(name);
        if (g == nullptr)
            continue;
        std::ostringstream hilfe;
        Einstellungen standard;
        std::string vorgabe;
        if (g->modellfeld != nullptr)
            hilfe << g->bedeutung << " (default " << standard.modell.*g->modellfeld << ")";
        else if (g->lauffeld != nullptr)
            hilfe << g->bedeutung << " (default " << standard.lauf.*g->lauffeld << ")";
        else if (name == "steps")
            hilfe << g->bedeutung << " (default " << standard.lauf.schritte << ")";
        else if (name == "iterations")
            hilfe << g->bedeutung << " (default " << standard.iterationen << ")";
        else if (name == "search_step")
            hilfe << g->bedeutung << " (default " << standard.suchschritt << ")";
        else if (name == "excitation")
            hilfe << g->bedeutung << " (default force)";
        else
            hilfe << g->bedeutung << " (default " << standard.ausgabe << ")";
        optionen[name] = app.add_option("--" + name, texte[name], hilfe.str())
                             ->type_name(name == "output"       ? "PATH"
                                         : name == "excitation" ? "force|base"
                                                                : "VALUE");
    }
}

std::string Modelloptionen::werteAus(Einstellungen& e) const {
    if (modelloption != nullptr && modelloption->count() > 0) {
        if (modelldatei.empty())
            return "--model '': expected a file";
        const std::string meldung = liesModelldatei(modelldatei, e);
        if (!meldung.empty())
            return meldung;
    }
    for (const auto& [name, option] : optionen) {
        if (option->count() == 0)
            continue;
        const Groesse& g = *finde(name);
        const std::string& text = texte.at(name);
        double wert = 0;
        bool gut = false;
        if (g.art == Art::text)
            gut = erlaubt(g, text);
        else if (g.art == Art::ganzzahl)
            gut = alsGanzzahl(text, wert) && imBereich(g, wert);
        else
            gut = alsZahl(text, wert) && imBereich(g, wert);
        if (!gut)
            return "--" + name + " " + (text.empty() ? std::string("''") : text) + ": expected " +
                   g.bereich;
        setze(g, wert, text, e);
    }
    return {};
}

int melde(const std::string& programm, const std::string& meldung, int status) {
    std::cerr << programm << ": " << meldung << '\n';
    return status;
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

int leseKommandozeile(CLI::App& app, const Modelloptionen& optionen, const std::string& version,
                      int argc, char** argv, Einstellungen& einstellungen) {
    app.set_version_flag("--version", app.get_name() + " " + version);
    const int status = parseKommandozeile(app, argc, argv);
    if (status >= 0)
        return status;
    const std::string falsch = optionen.werteAus(einstellungen);
    return falsch.empty() ? -1 : melde(app.get_name(), falsch, 2);
}

int parseKommandozeile(CLI::App& app, int argc, char** argv) {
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
    } catch (const CLI::ParseError& e) {
        return melde(app.get_name(), e.what(), 2);
    }
    return -1;
}
