// Classical fourth-order Runge–Kutta, nodes 0, h/2, h/2, h and weights
// 1/6, 2/6, 2/6, 1/6 (Kutta 1901; Hairer, Nørsett, Wanner, Solving ODEs I, II.1).
// Its arithmetic is pinned, in the order written: README, "The pinned arithmetic".
#include "IntegratorRuKu.h"

#include <utility>

#include "ModellTilger.h"

// What g++ and clang need to keep a step's stage values in registers: the
// step not inlined into its caller, and stage buffers that alias nothing. Other
// compilers get plain code with the same arithmetic.
#if defined(__GNUC__)
#define TILGER_EIGENER_SCHRITT __attribute__((noinline))
#define TILGER_OHNE_ALIAS __restrict
#else
#define TILGER_EIGENER_SCHRITT
#define TILGER_OHNE_ALIAS
#endif

namespace {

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

// One step for the model f. M is Modell (every evaluation a virtual call) or a
// final model class, whose rechteSeite the compiler binds statically and
// inlines. The stage buffers are the integrator's own and alias nothing else,
// which lets the compiler keep the stage values in registers; g++ loses that
// knowledge when it inlines the function into its caller, hence noinline.
template <class M, class Indizes>
TILGER_EIGENER_SCHRITT void rk4Schritt(const M& f, Indizes fuerAlle, const double* y, double h,
                                       double* TILGER_OHNE_ALIAS z, double* TILGER_OHNE_ALIAS k1,
                                       double* TILGER_OHNE_ALIAS k2, double* TILGER_OHNE_ALIAS k3,
                                       double* TILGER_OHNE_ALIAS k4, double* ergebnis) {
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

} // namespace

IntegratorRuKu::IntegratorRuKu(Modell* gebundenesModell)
    : Integrator(gebundenesModell), zwischenwerte(ergebnis.size()), k1(ergebnis.size()),
      k2(ergebnis.size()), k3(ergebnis.size()), k4(ergebnis.size()) {}

IntegratorRuKu::IntegratorRuKu(ModellTilger* gebundenesModell)
    : IntegratorRuKu(static_cast<Modell*>(gebundenesModell)) {
    tilger = gebundenesModell;
}

double* IntegratorRuKu::zeitschritt(const double* y, double h) {
    if (tilger != nullptr)
        rk4Schritt(*tilger, FesteIndizes<4>(), y, h, zwischenwerte.data(), k1.data(), k2.data(),
                   k3.data(), k4.data(), ergebnis.data());
    else
        rk4Schritt(*modell, AlleIndizes{static_cast<int>(ergebnis.size())}, y, h,
                   zwischenwerte.data(), k1.data(), k2.data(), k3.data(), k4.data(),
                   ergebnis.data());
    return ergebnis.data();
}
