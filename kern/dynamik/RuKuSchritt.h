#pragma once

// One step of the classical fourth-order Runge–Kutta method, nodes 0, h/2,
// h/2, h and weights 1/6, 2/6, 2/6, 1/6 (Kutta 1901; Hairer, Nørsett, Wanner,
// Solving ODEs I, II.1), for any model type. Its arithmetic is pinned, in the
// order written: README, "The pinned arithmetic". IntegratorRuKu steps with it
// on its own buffers; the absorber's run (Lauf.h) on arrays of its own, which
// the compiler keeps in registers once the step is inlined into the loop.

#include <utility>

namespace ruku {

// Runs f(i) for i = 0 .. n−1, n known at run time.
struct AlleIndizes {
    int n;
    template <class F> void operator()(F&& f) const {
        for (int i = 0; i < n; ++i)
            f(i);
    }
};

// Runs f(0), …, f(N−1), written out at compile time so that a model's switch
// on the index folds away.
template <int N> struct FesteIndizes {
    template <class F> void operator()(F&& f) const {
        jeder(f, std::make_integer_sequence<int, N>());
    }
    template <class F, int... I> static void jeder(F& f, std::integer_sequence<int, I...>) {
        (f(I), ...);
    }
};

// One step of width h from y for the model f. M is Modell (every evaluation
// a virtual call) or a final model class, whose rechteSeite the compiler binds
// statically and inlines.
//   y: the state, one double per index of fuerAlle; is not modified and may
//      be ergebnis, but none of the stage arrays.
//   z, k1 … k4: stage arrays of the same length, distinct from each other.
//   ergebnis: receives the state one step later.
template <class M, class Indizes>
inline void rk4Schritt(const M& f, Indizes fuerAlle, const double* y, double h, double* z,
                       double* k1, double* k2, double* k3, double* k4, double* ergebnis) {
    // Stage 1: slope at the start.
    fuerAlle([&](int i) { k1[i] = f.rechteSeite(y, i); });
    fuerAlle([&](int i) { z[i] = (h * 0.5) * k1[i] + y[i]; });

    // Stage 2: slope at the midpoint, reached with k1. All of k2 is known
    // before the stage vector is rewritten.
    fuerAlle([&](int i) { k2[i] = f.rechteSeite(z, i); });
    fuerAlle([&](int i) { z[i] = (h * 0.5) * k2[i] + y[i]; });

    // Stage 3: slope at the midpoint, reached with k2.
    fuerAlle([&](int i) { k3[i] = f.rechteSeite(z, i); });
    fuerAlle([&](int i) { z[i] = h * k3[i] + y[i]; });

    // Stage 4: slope at the end, reached with k3.
    fuerAlle([&](int i) { k4[i] = f.rechteSeite(z, i); });

    // Weighted mean of the four slopes.
    fuerAlle([&](int i) {
        ergebnis[i] = (h / 6) * ((((k2[i] + k2[i]) + k1[i]) + (k3[i] + k3[i])) + k4[i]) + y[i];
    });
}

} // namespace ruku
