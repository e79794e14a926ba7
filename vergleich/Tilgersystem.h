#pragma once

#include <vector>

#include "LineareAlgebra.h"

// The fixed constants of the absorber model, read from it.
struct Tilgerdaten {
    double m1, c1, m2;
    double omega1; // √(c1/m1), the main system's natural frequency
    double mu;     // m2/m1, the mass ratio
};
Tilgerdaten holeTilgerdaten();

// The absorber model with one coupling (C2, D2) as the linear system
// y' = A·y, and what linear-systems theory says about it: its modes, its
// response to a harmonic force on the main mass, and the H2 measure of that
// response. A comes from the model's right-hand side; m1, c1 and m2 from the
// model's readers.
class Tilgersystem {
  public:
    // c2, d2: the coupling stiffness and damping.
    Tilgersystem(double c2, double d2);

    // One mode: natural frequency |λ| and damping ratio −Re λ/|λ| of a complex
    // pair λ, λ̄; both NaN for a mode that does not oscillate (two real λ).
    struct Eigenform {
        double omega;
        double zeta;
    };

    struct Moden {
        // The oscillating modes by frequency, then those that do not oscillate.
        std::vector<Eigenform> formen;
        // σ = min over all eigenvalues of −Re λ: a free vibration dies out like
        // e^(−σt). Negative when the system is unstable, 0 on the stability
        // boundary (to within the rounding of the eigenvalues).
        double abklingrate;
    };

    // The highest point of V over 0 < ω ≤ 3·ω1.
    struct Spitze {
        double hoehe; // inf unless the system is asymptotically stable
        double omega; // where it lies; NaN for an unstable system
    };

    // The modes and σ, found once from the eigenvalues of A.
    const Moden& berechneModen() const { return moden; }

    // V(ω) = |X1(ω)|·c1/F̂: the main mass's amplitude under the force F̂·cos ωt,
    // over its static deflection, from (iωI − A)·x = b, b = (0, 1/m1, 0, 0).
    //   omega: the forcing frequency, ω > 0 (at ω = 0 a free absorber, C2 = 0,
    //          has no defined position).
    // inf where the response is unbounded (an undamped resonance).
    double berechneVergroesserung(double omega) const;

    // The peak of V: a sweep of 4000 points and the damped frequencies of the
    // modes, each local maximum refined by golden-section search.
    Spitze berechneSpitze() const;

    // h2 = (1/ω1)·∫₀^∞ V(ω)² dω = π·c1²·P₀₀/ω1, with P the solution of the
    // Lyapunov equation A·P + P·Aᵀ + b·bᵀ = 0; inf unless the system is
    // asymptotically stable.
    double berechneH2() const;

    double holeOmega1() const { return daten.omega1; }

  private:
    bool istAsymptotischStabil() const { return moden.abklingrate > 0.0; }

    Tilgerdaten daten;
    Eigen::Matrix4d a;
    Eigen::Vector4d b;
    Eigen::Vector4cd eigenwerte;
    double toleranz; // a real part below this counts as zero
    Moden moden;
};
