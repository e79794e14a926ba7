#pragma once

#include <vector>

#include "Anregung.h"
#include "Modelldaten.h"

// What an output of a structure's system is: a degree of freedom's
// displacement, velocity or acceleration, or an absorber's stroke; nummer
// counts the degrees of freedom and the absorbers from 1 (0: the one-mode
// absorber's stroke, which has no number); ohneTilger: the bare structure's,
// run beside the one with its absorbers.
enum class Ausgangsart { weg, geschwindigkeit, beschleunigung, hub };
struct Lastausgang {
    Ausgangsart art;
    int nummer;
    bool ohneTilger = false;
};

// A linear time-invariant system in state-space form,
//   x' = A·x + B·u(t),   y = C·x + D·u(t),
// with n states, m inputs and p outputs; the matrices are dense and stored
// row by row. Any linear model of the structure fills one (the one-mode
// absorber below; a model of many degrees of freedom the same way).
struct Lastsystem {
    int n = 0;                          // states
    int m = 0;                          // inputs
    int p = 0;                          // outputs
    std::vector<double> a;              // n×n
    std::vector<double> b;              // n×m
    std::vector<double> c;              // p×n
    std::vector<double> d;              // p×m
    std::vector<Lastausgang> ausgaenge; // p: what each output is
};

// The one-mode structure with its absorber, state (x1, v1, x2, v2), one
// input: a force on the main mass (N), or a ground acceleration (m/s²) with
// x1, x2 relative to the ground. Outputs x1, v1, a1, x2, v2, a2 and the
// absorber's stroke x2 − x1; under ground motion a1 and a2 are absolute.
//   m1·x1'' = −c1·x1 − d1·v1 − c2·(x1 − x2) − d2·(v1 − v2) + F        (force)
//   m2·x2'' =                  c2·(x1 − x2) + d2·(v1 − v2)
// and with F = 0 and −m1·ag, −m2·ag on the right under ground motion.
Lastsystem bildeEinmassenTilger(const Modelldaten& modell, Anregung anregung);

// The same structure without its absorber, state (x1, v1), outputs x1, v1, a1.
Lastsystem bildeOhneTilger(const Modelldaten& modell, Anregung anregung);

// The classical fourth-order Runge–Kutta method for x' = A·x + B·u(t). Its
// buffers are sized once for the system; a step allocates nothing.
class ZustandsraumRuKu {
  public:
    // system: not copied; outlives this integrator and is not changed.
    explicit ZustandsraumRuKu(const Lastsystem& system);

    // One step of width h from x (n values, replaced by the new state), with
    // the inputs at the step's start u0, its middle um and its end u1 (m
    // values each).
    void rechneSchritt(double* x, const double* u0, const double* um, const double* u1, double h);

    // y = C·x + D·u (p values).
    void berechneAusgabe(const double* x, const double* u, double* y) const;

    const Lastsystem& holeSystem() const { return *system; }

  private:
    const Lastsystem* system;
    std::vector<double> k1, k2, k3, k4, z;
    // Per row of A (of C): j where it is the unit row e_j and B's (D's) row
    // is zero, so that the row is a copy of x_j; else −1.
    std::vector<int> einheitsspalte, ausgabespalte;
};
