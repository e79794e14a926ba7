#pragma once

#include <vector>

#include "Integrator.h"

class ModellTilger;

// The classical fourth-order Runge–Kutta method.
class IntegratorRuKu final : public Integrator {
  public:
    // Any model: every evaluation of the right-hand side a virtual call.
    explicit IntegratorRuKu(Modell* gebundenesModell);
    // The absorber (four equations), chosen by the type the caller holds: its
    // right-hand side is bound statically, so the compiler can inline the 16
    // evaluations of a step. The arithmetic is the same as the general path's
    // (an absorber passed as a Modell* gives the same numbers, more slowly).
    explicit IntegratorRuKu(ModellTilger* gebundenesModell);

    // One RK4 step of width h from y.
    //   y: current state, n doubles; is not modified. It may be any array but
    //      the integrator's own stage buffers.
    //   h: step width.
    // Returns the result buffer (n doubles), overwritten by the next call.
    double* zeitschritt(const double* y, double h) override;

  private:
    std::vector<double> zwischenwerte; // stage vector
    std::vector<double> k1;
    std::vector<double> k2;
    std::vector<double> k3;
    std::vector<double> k4;

    // The absorber when the integrator was bound to one as such; else null.
    const ModellTilger* tilger = nullptr;
};
