#pragma once

#include <array>
#include <complex>

#include "Modell.h"

// What a Runge–Kutta step of the absorber model can bear. The model is linear,
// y' = A·y, so one RK4 step multiplies each mode λ of A by the stability
// function R(hλ) = 1 + hλ + (hλ)²/2 + (hλ)³/6 + (hλ)⁴/24; a decaying or
// undamped mode stays bounded only while |R(hλ)| ≤ 1.

// The four eigenvalues of the system matrix A of a model of the form
// x1' = v1, x2' = v2 (rows 0 and 2 of A are unit rows), such as ModellTilger.
// A is taken through rechteSeite at the unit vectors, so it holds the model's
// own coefficients. The characteristic polynomial is formed after a diagonal
// scaling that brings every entry of A to at most 1 in magnitude (positions
// scale with 1, velocities with ω, time with 1/ω), so that no coefficient
// overflows for any finite A; its roots are found by the Durand–Kerner
// iteration. Non-finite entries of A give four NaNs.
std::array<std::complex<double>, 4> berechneEigenwerte(const Modell& modell);

// The RK4 stability region along the ray arg z = winkel: the smallest r > 0
// with |R(r·e^(i·winkel))| > 1, to 1e-12.
//   winkel: in [π/2, π]; π gives the real-axis limit 2.7853, π/2 the
//           imaginary-axis limit 2√2.
double berechneStabilitaetsradius(double winkel);

// The steps a run of the model may take.
struct Schrittgrenzen {
    // The largest step with |R(hλ)| ≤ 1 for every mode λ with Re λ ≤ 0;
    // +inf when no mode bounds it (every mode zero or growing), NaN when the
    // model's coefficients are not finite.
    double groesster;
    double betragMax;           // the largest |λ|
    std::complex<double> modus; // the mode λ that sets groesster, Im λ ≥ 0 (0 when none)
    double radius;              // the RK4 limit of h·|λ| on that mode's ray
    // The slowest decay of a mode, berechneLangsamstenAbfall; NaN with
    // groesster.
    double langsamsterAbfall = 0.0;
};

// The slowest decay of the modes λ, min of −Re λ (1/s): 0 when a mode is
// undamped (Re λ within 1e-9·|λ| of 0) or grows, so that the response does
// not decay; modes at λ = 0 to rounding (|λ| ≤ 1e-9 of the largest, a mass
// held by nothing) are left out; +inf when none is left.
double berechneLangsamstenAbfall(const std::complex<double>* eigenwerte, std::size_t anzahl);

Schrittgrenzen berechneSchrittgrenzen(const Modell& modell);

// The smallest step that is still the classical Runge–Kutta method: h/6, the
// smallest weight of a step, is a normal double (h ≥ 6·DBL_MIN); below it
// the weights lose their precision, and for h < 3·4.9e-324 a step adds
// nothing at all.
double berechneKleinstenSchritt();
