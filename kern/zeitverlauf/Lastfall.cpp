#include "Lastfall.h"

#include <cmath>
#include <cstddef>

#include "Lastlauf.h"

namespace {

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

// The reduction by the absorber, (bare − with)/bare = 1 − with/bare.
double mindere(double mit, double ohne) { return ohne > 0 ? 1 - mit / ohne : std::nan(""); }

} // namespace

Lastergebnis laufeLastfall(const Lastfall& fall, const Lastbeobachter& beobachter,
                           const Fortschrittsmeldung& meldung) {
    const bool struktur = fall.system.n > 0;
    const Lastsystem system =
        struktur ? fall.system : bildeEinmassenTilger(fall.modell, fall.anregung);
    const bool vergleich = fall.ohneTilgerVergleichen;
    const Lastsystem gerechnet =
        vergleich ? bildeNebeneinander(system, struktur ? fall.bar
                                                        : bildeOhneTilger(fall.modell, fall.anregung))
                  : system;
    std::vector<double> anfangszustand =
        struktur ? fall.anfang : std::vector<double>{fall.x1, fall.v1, 0.0, 0.0};
    if (vergleich) {
        const std::vector<double> barAnfang =
            struktur ? fall.barAnfang : std::vector<double>{fall.x1, fall.v1};
        anfangszustand.insert(anfangszustand.end(), barAnfang.begin(), barAnfang.end());
    }
    ZustandsraumRuKu integrator(gerechnet);
    if (beobachter.kopf)
        beobachter.kopf(gerechnet);
    // The drift from the outputs x of the response's dof and the one below.
    const bool drift = struktur && fall.drift;
    Driftwerte driftMit{3 * static_cast<std::ptrdiff_t>(fall.antwort),
                        3 * static_cast<std::ptrdiff_t>(fall.antwort) - 3};
    Driftwerte driftOhne = driftMit;
    Last last = fall.last;
    Kennwerte k = laufeUnterLast(
        integrator, last, anfangszustand, fall.h, fall.schritte,
        [&](double t, const double* y) {
            if (beobachter.probe)
                beobachter.probe(t, y);
            if (drift) {
                driftMit.nimm(y);
                if (vergleich)
                    driftOhne.nimm(y + system.p);
            }
        },
        meldung);
    Lastergebnis ergebnis;
    if (k.ueberlauf) {
        ergebnis.ueberlauf = true;
        ergebnis.ueberlaufZeit = k.ueberlaufZeit;
        return ergebnis;
    }
    // The response's outputs: x, v, a of its dof; the strokes after the dofs'.
    const std::size_t weg = static_cast<std::size_t>(3 * fall.antwort), beschleunigung = weg + 2;
    const auto werte = [&](std::size_t versatz, const Driftwerte& d) {
        Antwortwerte w;
        w.spitzeWeg = drift ? d.spitze : k.spitze[versatz + weg];
        w.effektivWeg = drift ? d.effektiv() : k.effektiv[versatz + weg];
        w.spitzeBeschleunigung = k.spitze[versatz + beschleunigung];
        w.effektivBeschleunigung = k.effektiv[versatz + beschleunigung];
        return w;
    };
    ergebnis.spitze = k.spitze;
    ergebnis.effektiv = k.effektiv;
    if (beschleunigung >= static_cast<std::size_t>(system.p))
        return ergebnis;
    ergebnis.mit = werte(0, driftMit);
    const double nan = std::nan("");
    ergebnis.ohne = {nan, nan, nan, nan};
    ergebnis.minderung = ergebnis.ohne;
    if (vergleich) {
        ergebnis.ohne = werte(static_cast<std::size_t>(system.p), driftOhne);
        const Antwortwerte &m = ergebnis.mit, &o = ergebnis.ohne;
        ergebnis.minderung = {mindere(m.spitzeWeg, o.spitzeWeg),
                              mindere(m.effektivWeg, o.effektivWeg),
                              mindere(m.spitzeBeschleunigung, o.spitzeBeschleunigung),
                              mindere(m.effektivBeschleunigung, o.effektivBeschleunigung)};
    }
    if (!struktur)
        ergebnis.hub = {k.spitze[6]};
    else {
        const std::size_t erster = static_cast<std::size_t>(system.p - fall.tilger);
        for (int j = 0; j < fall.tilger; ++j)
            ergebnis.hub.push_back(k.spitze[erster + static_cast<std::size_t>(j)]);
    }
    return ergebnis;
}
