// Classical fourth-order Runge–Kutta (RuKuSchritt.h) on the integrator's own
// buffers. Its arithmetic is pinned: README, "The pinned arithmetic".
#include "IntegratorRuKu.h"

#include "ModellTilger.h"
#include "RuKuSchritt.h"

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

// The index ranges as types of this file alone: a step instantiated with them
// has internal linkage and one call, so the compilers inline it into schreite.
struct VierIndizes : ruku::FesteIndizes<4> {};
struct LaufzeitIndizes : ruku::AlleIndizes {};

// One step on the integrator's own buffers. They alias nothing else, which
// lets the compiler keep the stage values in registers; g++ loses that
// knowledge when it inlines the function into its caller, hence noinline.
template <class M, class Indizes>
TILGER_EIGENER_SCHRITT void schreite(const M& f, Indizes fuerAlle, const double* y, double h,
                                     double* TILGER_OHNE_ALIAS z, double* TILGER_OHNE_ALIAS k1,
                                     double* TILGER_OHNE_ALIAS k2, double* TILGER_OHNE_ALIAS k3,
                                     double* TILGER_OHNE_ALIAS k4, double* ergebnis) {
    ruku::rk4Schritt(f, fuerAlle, y, h, z, k1, k2, k3, k4, ergebnis);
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
        schreite(*tilger, VierIndizes(), y, h, zwischenwerte.data(), k1.data(), k2.data(),
                 k3.data(), k4.data(), ergebnis.data());
    else
        schreite(*modell, LaufzeitIndizes{{static_cast<int>(ergebnis.size())}}, y, h,
                 zwischenwerte.data(), k1.data(), k2.data(), k3.data(), k4.data(), ergebnis.data());
    return ergebnis.data();
}
