#include "unterLast.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "Dateisatz.h"
#include "Lastlauf.h"
#include "Zustandsraum.h"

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
// where compared the bare structure's and the reduction 1 − with/bare in %.
void schreibeZeile(std::ostream& aus, const std::string& groesse, double mit, double ohne,
                   const std::string& einheit, bool vergleich) {
    aus << links(groesse, 26) << rechts(sechs(mit) + " " + einheit, 18);
    if (vergleich) {
        if (std::isnan(ohne))
            aus << rechts("-", 18) << rechts("-", 12);
        else
            // The reduction by the absorber, (bare − with)/bare.
            aus << rechts(sechs(ohne) + " " + einheit, 18)
                << rechts(ohne > 0 ? prozent(100 * (1 - mit / ohne)) : "-", 12);
    }
    aus << '\n';
}

// The peak and the sum of squares of the drift y[oben] − y[unten] over the
// samples (unten < 0: the ground, 0), as laufeUnterLast takes them of an
// output.
struct Driftwerte {
    std::ptrdiff_t oben = 0, unten = -1;
    double spitze = 0, quadrate = 0;
    long long proben = 0;
    void nimm(const double* y) {
        const double d = y[oben] - (unten >= 0 ? y[unten] : 0.0);
        spitze = std::fmax(spitze, std::fabs(d));
        quadrate += d * d;
        ++proben;
    }
    // RMS = √(Σ d² / samples), as Kennwerte's.
    double effektiv() const { return std::sqrt(quadrate / static_cast<double>(proben)); }
};

// The system with its absorbers and the bare one side by side, driven by
// the same input: A and C block-diagonal, B and D stacked, the outputs of
// mit first, then those of ohne. One run of both takes the same steps and
// load values for each; the zero blocks add only zeros to each row's sums.
Lastsystem bildeNebeneinander(const Lastsystem& mit, const Lastsystem& ohne) {
    Lastsystem s;
    s.n = mit.n + ohne.n;
    s.m = 1;
    s.p = mit.p + ohne.p;
    const std::size_t n = static_cast<std::size_t>(s.n);
    s.a.assign(n * n, 0.0);
    s.c.assign(static_cast<std::size_t>(s.p) * n, 0.0);
    auto setzeBlock = [n](std::vector<double>& ziel, const std::vector<double>& quelle, int zeilen,
                          int spalten, int zeile0, int spalte0) {
        for (int i = 0; i < zeilen; ++i)
            for (int j = 0; j < spalten; ++j)
                ziel[static_cast<std::size_t>(zeile0 + i) * n +
                     static_cast<std::size_t>(spalte0 + j)] =
                    quelle[static_cast<std::size_t>(i * spalten + j)];
    };
    setzeBlock(s.a, mit.a, mit.n, mit.n, 0, 0);
    setzeBlock(s.a, ohne.a, ohne.n, ohne.n, mit.n, mit.n);
    setzeBlock(s.c, mit.c, mit.p, mit.n, 0, 0);
    setzeBlock(s.c, ohne.c, ohne.p, ohne.n, mit.p, mit.n);
    s.b = mit.b;
    s.b.insert(s.b.end(), ohne.b.begin(), ohne.b.end());
    s.d = mit.d;
    s.d.insert(s.d.end(), ohne.d.begin(), ohne.d.end());
    s.ausgaenge = mit.ausgaenge;
    for (Lastausgang a : ohne.ausgaenge) {
        a.ohneTilger = true;
        s.ausgaenge.push_back(a);
    }
    return s;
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
// run, then the response's peaks and RMS (its drift's where driftMit is
// given) with the bare structure's and the reductions under --compare-bare,
// and each absorber's peak stroke.
void schreibeZusammenfassung(std::ostream& z, const Lastauftrag& auftrag, const Lastsystem& system,
                             const std::string& name, const Kennwerte& mit, const Kennwerte& ohne,
                             const Driftwerte* driftMit, const Driftwerte* driftOhne) {
    const bool v = auftrag.ohneTilgerVergleichen;
    const bool struktur = auftrag.system.n > 0;
    const bool boden = auftrag.anregung == Anregung::boden;
    z << "Under " << auftrag.beschreibung << ": t from 0 to "
      << sechs(static_cast<double>(auftrag.schritte) * auftrag.h) << " s, " << auftrag.schritte
      << " steps of " << sechs(auftrag.h) << " s, into " << name << '\n';
    if (boden)
        z << "Displacements relative to the ground, accelerations absolute.\n";
    // The response's columns: x, v, a of its dof; the strokes after the dofs'.
    const std::size_t weg = static_cast<std::size_t>(3 * auftrag.antwort), beschleunigung = weg + 2;
    const std::string x = holeAusgangsname(system.ausgaenge[weg]);
    const std::string a = holeAusgangsname(system.ausgaenge[beschleunigung]);
    z << links(struktur ? "dof " + std::to_string(auftrag.antwort + 1) : "main mass", 26)
      << rechts(!struktur || auftrag.tilger == 1 ? "with absorber"
                : auftrag.tilger == 0            ? "no absorber"
                                                 : "with absorbers",
                18);
    if (v)
        z << rechts("bare", 18) << rechts("reduction", 12);
    z << '\n';
    const double nan = std::nan("");
    if (driftMit != nullptr) {
        // x_i − x_(i−1), or x_1 over the ground.
        const std::string d =
            auftrag.antwort > 0 ? x + " \u2212 " + holeAusgangsname(system.ausgaenge[weg - 3]) : x;
        schreibeZeile(z, "peak drift |" + d + "|", driftMit->spitze, v ? driftOhne->spitze : nan,
                      "m", v);
        schreibeZeile(z, "RMS drift " + d, driftMit->effektiv(), v ? driftOhne->effektiv() : nan,
                      "m", v);
    } else {
        schreibeZeile(z, "peak displacement |" + x + "|", mit.spitze[weg],
                      v ? ohne.spitze[weg] : nan, "m", v);
        schreibeZeile(z, "RMS displacement " + x, mit.effektiv[weg], v ? ohne.effektiv[weg] : nan,
                      "m", v);
    }
    schreibeZeile(z, "peak acceleration |" + a + "|", mit.spitze[beschleunigung],
                  v ? ohne.spitze[beschleunigung] : nan, "m/s\u00b2", v);
    schreibeZeile(z, "RMS acceleration " + a, mit.effektiv[beschleunigung],
                  v ? ohne.effektiv[beschleunigung] : nan, "m/s\u00b2", v);
    if (!struktur)
        schreibeZeile(z, "absorber: peak stroke", mit.spitze[6], nan, "m", v);
    const std::size_t erster = static_cast<std::size_t>(system.p - auftrag.tilger);
    for (int j = 0; struktur && j < auftrag.tilger; ++j)
        schreibeZeile(z, "absorber " + std::to_string(j + 1) + ": peak stroke",
                      mit.spitze[erster + static_cast<std::size_t>(j)], nan, "m", v);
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

    const bool struktur = auftrag.system.n > 0;
    const Lastsystem system =
        struktur ? auftrag.system : bildeEinmassenTilger(auftrag.modell, auftrag.anregung);
    // With the bare structure for comparison, both run at once and the file
    // has the bare one's columns after the others, named bare_x1, ….
    const bool vergleich = auftrag.ohneTilgerVergleichen;
    const Lastsystem gerechnet =
        vergleich ? bildeNebeneinander(system,
                                       struktur ? auftrag.bar
                                                : bildeOhneTilger(auftrag.modell, auftrag.anregung))
                  : system;
    std::vector<double> anfangszustand =
        struktur ? auftrag.anfang : std::vector<double>{auftrag.x1, auftrag.v1, 0.0, 0.0};
    if (vergleich) {
        const std::vector<double> barAnfang =
            struktur ? auftrag.barAnfang : std::vector<double>{auftrag.x1, auftrag.v1};
        anfangszustand.insert(anfangszustand.end(), barAnfang.begin(), barAnfang.end());
    }
    ZustandsraumRuKu integrator(gerechnet);
    schreibeKopfzeile(aus, gerechnet);
    // A line: p + 1 shortest doubles of at most 24 characters, and their tabs.
    std::vector<char> zeile(static_cast<std::size_t>(gerechnet.p + 1) * 32);
    // The drift from the outputs x of the response's dof and the one below.
    const bool drift = struktur && auftrag.drift;
    Driftwerte driftMit{3 * static_cast<std::ptrdiff_t>(auftrag.antwort),
                        3 * static_cast<std::ptrdiff_t>(auftrag.antwort) - 3};
    Driftwerte driftOhne = driftMit;
    Kennwerte mit, ohne;
    try {
        mit = laufeUnterLast(
            integrator, auftrag.last, anfangszustand, auftrag.h, auftrag.schritte,
            [&](double t, const double* y) {
                char* anfang = zeile.data();
                char* ende = std::to_chars(anfang, anfang + 32, t).ptr;
                for (int i = 0; i < gerechnet.p; ++i) {
                    *ende++ = '\t';
                    ende = std::to_chars(ende, ende + 30, y[i]).ptr;
                }
                *ende++ = '\n';
                aus.write(anfang, ende - anfang);
                if (!aus)
                    throw Schreibabbruch{};
                if (drift) {
                    driftMit.nimm(y);
                    if (vergleich)
                        driftOhne.nimm(y + system.p);
                }
            },
            meldung);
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
    if (mit.ueberlauf)
        return ueberlauf(mit.ueberlaufZeit);
    if (vergleich) {
        // The bare structure's outputs from the run of both.
        const auto teile = [&](std::vector<double>& werte, std::vector<double>& bare) {
            bare.assign(werte.begin() + system.p, werte.end());
            werte.resize(static_cast<std::size_t>(system.p));
        };
        teile(mit.spitze, ohne.spitze);
        teile(mit.effektiv, ohne.effektiv);
    }
    if (aufStandardausgabe) {
        aus.flush();
        if (!aus)
            return "cannot write standard output";
    } else {
        const std::string fehler = satz->schliesseAb();
        if (!fehler.empty())
            return fehler;
    }

    schreibeZusammenfassung(zusammenfassung, auftrag, system, name, mit, ohne,
                            drift ? &driftMit : nullptr, &driftOhne);
    return {};
}
