#include "unterLast.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "Dateisatz.h"

namespace {

struct Schreibabbruch {};

// A number to six significant digits.
std::string sechs(double wert) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", wert);
    return text;
}

// A share in per cent, to one decimal.
std::string prozent(double wert) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", wert);
    return text;
}

// Characters as a terminal shows them: UTF-8 continuation bytes do not count.
std::size_t breite(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            ++n;
    return n;
}

std::string rechts(const std::string& text, std::size_t b) {
    return std::string(b > breite(text) ? b - breite(text) : 0, ' ') + text;
}

std::string links(const std::string& text, std::size_t b) {
    return text + std::string(b > breite(text) ? b - breite(text) : 0, ' ');
}

// One line of the summary: the quantity, its value with the absorber, and
// where compared the bare structure's and the reduction 1 − with/bare in %
// (NaN: "-").
void schreibeZeile(std::ostream& aus, const std::string& groesse, double mit, double ohne,
                   double minderung, const std::string& einheit, bool vergleich) {
    aus << links(groesse, 26) << rechts(sechs(mit) + " " + einheit, 18);
    if (vergleich) {
        if (std::isnan(ohne))
            aus << rechts("-", 18) << rechts("-", 12);
        else
            aus << rechts(sechs(ohne) + " " + einheit, 18)
                << rechts(std::isnan(minderung) ? "-" : prozent(100 * minderung), 12);
    }
    aus << '\n';
}

// An output's name in the file's header and the summary: x1, v1, a1, …, the
// strokes stroke1, … (the one-mode absorber's: stroke), the bare
// structure's beside them bare_x1, ….
std::string holeAusgangsname(const Lastausgang& a) {
    const char* namen[] = {"x", "v", "a", "stroke"};
    return (a.ohneTilger ? "bare_" : "") + std::string(namen[static_cast<int>(a.art)]) +
           (a.nummer > 0 ? std::to_string(a.nummer) : "");
}

// Its SI unit.
const char* holeAusgangseinheit(Ausgangsart art) {
    const char* einheiten[] = {"m", "m/s", "m/s\u00b2", "m"};
    return einheiten[static_cast<int>(art)];
}

// The file's header line: t/s, then each output's name and unit.
void schreibeKopfzeile(std::ostream& aus, const Lastsystem& gerechnet) {
    aus << "t/s";
    for (int i = 0; i < gerechnet.p; ++i) {
        const Lastausgang& ausgang = gerechnet.ausgaenge[static_cast<std::size_t>(i)];
        const std::string e = holeAusgangseinheit(ausgang.art);
        aus << '\t' << holeAusgangsname(ausgang) << '/'
            << (e.find('/') != std::string::npos ? "(" + e + ")" : e);
    }
    aus << '\n';
}

// The summary of the run of auftrag's system into name: the load and the
// run, then the response's peaks and RMS (its drift's where asked) with the
// bare structure's and the reductions under --compare-bare, and each
// absorber's peak stroke. ausgaenge: the outputs of the system run.
void schreibeZusammenfassung(std::ostream& z, const Lastauftrag& auftrag,
                             const std::vector<Lastausgang>& ausgaenge, const std::string& name,
                             const Lastergebnis& e) {
    const bool v = auftrag.ohneTilgerVergleichen;
    const bool struktur = auftrag.system.n > 0;
    const bool boden = auftrag.anregung == Anregung::boden;
    z << "Under " << auftrag.beschreibung << ": t from 0 to "
      << sechs(static_cast<double>(auftrag.schritte) * auftrag.h) << " s, " << auftrag.schritte
      << " steps of " << sechs(auftrag.h) << " s, into " << name << '\n';
    if (boden)
        z << "Displacements relative to the ground, accelerations absolute.\n";
    // The response's columns: x, v, a of its dof.
    const std::size_t weg = static_cast<std::size_t>(3 * auftrag.antwort), beschleunigung = weg + 2;
    const std::string x = holeAusgangsname(ausgaenge[weg]);
    const std::string a = holeAusgangsname(ausgaenge[beschleunigung]);
    z << links(struktur ? "dof " + std::to_string(auftrag.antwort + 1) : "main mass", 26)
      << rechts(!struktur || auftrag.tilger == 1 ? "with absorber"
                : auftrag.tilger == 0            ? "no absorber"
                                                 : "with absorbers",
                18);
    if (v)
        z << rechts("bare", 18) << rechts("reduction", 12);
    z << '\n';
    const double nan = std::nan("");
    const Antwortwerte &mit = e.mit, &ohne = e.ohne, &minderung = e.minderung;
    if (struktur && auftrag.drift) {
        // x_i − x_(i−1), or x_1 over the ground.
        const std::string d =
            auftrag.antwort > 0 ? x + " \u2212 " + holeAusgangsname(ausgaenge[weg - 3]) : x;
        schreibeZeile(z, "peak drift |" + d + "|", mit.spitzeWeg, ohne.spitzeWeg,
                      minderung.spitzeWeg, "m", v);
        schreibeZeile(z, "RMS drift " + d, mit.effektivWeg, ohne.effektivWeg,
                      minderung.effektivWeg, "m", v);
    } else {
        schreibeZeile(z, "peak displacement |" + x + "|", mit.spitzeWeg, ohne.spitzeWeg,
                      minderung.spitzeWeg, "m", v);
        schreibeZeile(z, "RMS displacement " + x, mit.effektivWeg, ohne.effektivWeg,
                      minderung.effektivWeg, "m", v);
    }
    schreibeZeile(z, "peak acceleration |" + a + "|", mit.spitzeBeschleunigung,
                  ohne.spitzeBeschleunigung, minderung.spitzeBeschleunigung, "m/s\u00b2", v);
    schreibeZeile(z, "RMS acceleration " + a, mit.effektivBeschleunigung,
                  ohne.effektivBeschleunigung, minderung.effektivBeschleunigung, "m/s\u00b2", v);
    for (std::size_t j = 0; j < e.hub.size(); ++j)
        schreibeZeile(z, struktur ? "absorber " + std::to_string(j + 1) + ": peak stroke"
                                  : std::string("absorber: peak stroke"),
                      e.hub[j], nan, nan, "m", v);
}

} // namespace

std::string simuliereUnterLast(Lastauftrag auftrag, std::ostream& zusammenfassung,
                               const Fortschrittsmeldung& meldung) {
    const bool aufStandardausgabe = auftrag.ausgabe == "-";
    std::unique_ptr<Dateisatz> satz;
    if (!aufStandardausgabe) {
        satz = std::make_unique<Dateisatz>(std::vector<std::string>{auftrag.ausgabe},
                                           Namensart::vomNutzer);
        if (!satz->holeMeldung().empty())
            return satz->holeMeldung();
    }
    std::ostream& aus = aufStandardausgabe ? std::cout : satz->holeStrom(0);

    // A line: p + 1 shortest doubles of at most 24 characters, and their tabs.
    std::vector<char> zeile;
    std::vector<Lastausgang> ausgaenge;
    int p = 0;
    Lastbeobachter beobachter;
    beobachter.kopf = [&](const Lastsystem& gerechnet) {
        schreibeKopfzeile(aus, gerechnet);
        p = gerechnet.p;
        ausgaenge = gerechnet.ausgaenge;
        zeile.resize(static_cast<std::size_t>(p + 1) * 32);
    };
    beobachter.probe = [&](double t, const double* y) {
        char* anfang = zeile.data();
        char* ende = std::to_chars(anfang, anfang + 32, t).ptr;
        for (int i = 0; i < p; ++i) {
            *ende++ = '\t';
            ende = std::to_chars(ende, ende + 30, y[i]).ptr;
        }
        *ende++ = '\n';
        aus.write(anfang, ende - anfang);
        if (!aus)
            throw Schreibabbruch{};
    };
    Lastergebnis ergebnis;
    try {
        ergebnis = laufeLastfall(auftrag, beobachter, meldung);
    } catch (const Schreibabbruch&) {
        if (aufStandardausgabe)
            return "cannot write standard output";
        return satz->schliesseAb();
    }
    const std::string name = aufStandardausgabe ? std::string("standard output") : auftrag.ausgabe;
    const auto ueberlauf = [&](double t) {
        std::ostringstream text;
        text << "the run overflows: the state is not finite from t = " << t << " s on; "
             << (aufStandardausgabe ? "standard output is incomplete"
                 : satz->ersetzt(0) ? auftrag.ausgabe + " is left as it was"
                                    : auftrag.ausgabe + " is incomplete");
        return text.str();
    };
    if (ergebnis.ueberlauf)
        return ueberlauf(ergebnis.ueberlaufZeit);
    if (aufStandardausgabe) {
        aus.flush();
        if (!aus)
            return "cannot write standard output";
    } else {
        const std::string fehler = satz->schliesseAb();
        if (!fehler.empty())
            return fehler;
    }

    schreibeZusammenfassung(zusammenfassung, auftrag, ausgaenge, name, ergebnis);
    return {};
}
