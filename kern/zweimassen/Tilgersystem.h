#pragma once

#include <vector>

#include "Anregung.h"
#include "Modelldaten.h"
#include "Tilgerdaten.h"
#include "Uebertragung.h"

// The absorber model with one coupling (C2, D2) as a linear system, and what
// linear-systems theory says about it: its modes, the main mass's response to
// a harmonic excitation (a force on the main mass or an acceleration of the
// ground) and the H2 measure of that response. All of it comes from the
// transfer function (Uebertragung) of the model's six numbers; holeOmega1's
// ω1 from berechneTilgerdaten.
class Tilgersystem {
  public:
    // The model with its coupling c2, d2; is not kept.
    // anregung: what drives V (force on the main mass or ground acceleration).
    explicit Tilgersystem(const Modelldaten& modell, Anregung anregung = Anregung::kraft);
    // The model's main system with the coupling k.
    Tilgersystem(const Modelldaten& modell, Kopplung k, Anregung anregung = Anregung::kraft);

    // One mode: natural frequency |λ| and damping ratio −Re λ/|λ| of a complex
    // pair λ, λ̄; both NaN for a mode that does not oscillate (two real λ).
    struct Eigenform {
        double omega;
        double zeta;
    };

    struct Moden {
        // The oscillating modes by frequency, then one entry (NaN) for each
        // two real roots that do not oscillate, rounded up. Only the modes
        // the main mass sees: a free absorber's root at s = 0 is not one.
        std::vector<Eigenform> formen;
        // σ = min over the roots of Δ of −Re λ: a free vibration of the main
        // mass dies out like e^(−σt). Positive exactly when the response is
        // asymptotically stable (by Routh–Hurwitz), 0 when it is undamped,
        // negative when it is unstable.
        double abklingrate;
    };

    const Moden& berechneModen() const { return moden; }

    // V(ω): the main mass's amplitude under the harmonic excitation over its
    // static value, c1·|X1/F| or ω1²·|X1/a|, from the transfer function
    // (Uebertragung::berechneVergroesserung, in long double).
    //   omega: the forcing frequency, ω ≥ 0 (a free absorber's root at s = 0
    //          is cancelled).
    // inf where the response is unbounded (an undamped resonance).
    double berechneVergroesserung(double omega) const;

    // The global peak of V, exactly: the stationary points of V² as a
    // polynomial in ω² (see Uebertragung), each part rounded to double as the
    // reports print it; inf unless the system is asymptotically stable.
    Spitze berechneSpitze() const;

    // h2 = (1/ω1)·∫₀^∞ V(ω)² dω = π·G²·P₀₀/ω1, with G = c1 (force) or ω1²
    // (ground) and P the solution of the Lyapunov equation
    // A·P + P·Aᵀ + b·bᵀ = 0 for the excitation's input b, in closed form
    // (Uebertragung::berechneH2); inf unless the system is asymptotically
    // stable.
    double berechneH2() const;

    const Uebertragung& holeUebertragung() const { return uebertragung; }

    double holeOmega1() const { return daten.omega1; }

  private:
    Tilgerdaten daten;
    Uebertragung uebertragung;
    Moden moden;
};
