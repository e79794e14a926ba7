#pragma once

#include <functional>
#include <limits>

// The worst case over a band of the structure's frequency: the largest peak
// P(r) of a response for the structure's frequency factor r anywhere in
// [von, bis], not only on a grid. The peak is a function handed in, so the
// search does not know which engine computes it.

// The peak for one r: its height and where it lies over the forcing
// frequency (in any unit, inf for the limit Ω → ∞); the search fills in r.
struct Bandspitze {
    long double hoehe;
    long double omega;
    double r = 0;
};
using Spitzenfunktion = std::function<Bandspitze(double r)>;

// The band [von, bis] and its width, as exactly as the caller knows it (2u
// for 1 ± u, where (1 + u) − (1 − u) is rounded).
struct Band {
    double von, bis, breite;
};
inline Band alsBand(double von, double bis) {
    return {von, bis, bis - von};
}

// The grid the band is first scanned on. Away from the absorber's own
// frequency the peak changes over r about as slowly as the structure's
// resonance moves, so intervalle uniform intervals (at least, and none wider
// than schritt) resolve it. Where r comes near the absorber's frequency
// mitte, the two modes split by about √μ·mitte and the features of P(r) are
// that narrow (or (ζ + ζ1)·mitte where the absorber is damped more lightly):
// the caller gives breite = mitte·min(√μ, ζ + ζ1), and within |r − mitte| ≤
// breite the step is feinAnteil·breite, beyond it feinAnteil·|r − mitte|,
// never more than the uniform step. breite = 0: no absorber, uniform only.
struct Bandgitter {
    int intervalle = 16;
    double schritt = std::numeric_limits<double>::infinity();
    double mitte = 0, breite = 0;
    double feinAnteil = 0.1;
};

// How finely a local maximum is refined in r: to absolut (at most a
// thousandth of the finest step of a graded grid), or relativ·r where that
// is more (a few units in the last place keep a band narrower than them
// ending).
struct Bandtoleranz {
    double absolut = 0;
    double relativ = 1e-12;
    // Refined by Brent's method (parabolic steps through the last three
    // points, golden sections where they do not shrink the bracket) instead
    // of golden sections alone: about a third of the evaluations on a smooth
    // maximum, for a peak that is costly to compute.
    bool parabolisch = false;
};

// The largest peak over the band and where it lies. The grid's every local
// maximum is refined by golden-section search on its neighbouring intervals,
// except an end whose peak falls into the band (a millionth of a grid step
// inwards) and does not jump to another maximum over Ω within its interval:
// that end is the maximum there. Between local maxima P(r) is smooth, or has
// a kink where two of the response's maxima over Ω swap, which is a local
// minimum of their envelope; so the refined maxima are the band's. The
// result is a peak the function returned, never above the band's supremum;
// its accuracy below it is the README's ("The band search"). A NaN or inf
// peak on the grid is returned as found.
Bandspitze sucheSchlimmsteImBand(const Spitzenfunktion& spitze, const Band& band,
                                 const Bandgitter& raster, const Bandtoleranz& toleranz);
