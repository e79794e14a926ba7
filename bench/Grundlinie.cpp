/*
 * Integrates a linear two-mass oscillator with fixed-step RK4 and turns its final state into one
 * error figure. The run first folds masses, stiffnesses and dampings into eight constant
 * coefficients, then advances four local variables through every step and writes them out once at
 * the end. The error function calls the run and weights the final state with the same c2 and d2.
 */
#include "Grundlinie.h"

#include "Fehler.h"
#include "Standardlauf.h"

void grundlinieLauf(double c2, double d2, double* ende) {
    constexpr Modelldaten modell{}; // the default model
    // A nonzero d1 would add -d1 / m1 to a11, so the build stops instead of giving a wrong result.
    static_assert(modell.d1 == 0.0, "the fused loop leaves d1 out");
    const double m1 = modell.m1, c1 = modell.c1, m2 = modell.m2;
    // Row 1 is the acceleration of m1, row 3 that of m2. For c2 = 13, d2 = 4: a10 = -9 - 13/3 ≈
    // -13.33 and a30 = 13.
    const double a10 = (-c1) / m1 - c2 / m1, a11 = (-d2) / m1, a12 = c2 / m1, a13 = d2 / m1;
    const double a30 = c2 / m2, a31 = d2 / m2, a32 = (-c2) / m2, a33 = (-d2) / m2;
    const double h = standardlauf::schrittweite, halb = h * 0.5, sechstel = h / 6;

    double x1 = standardlauf::anfang[0], v1 = standardlauf::anfang[1], x2 = standardlauf::anfang[2],
           v2 = standardlauf::anfang[3];
    for (int schritt = 0; schritt < standardlauf::schritte; ++schritt) {
        // Stage 1
        const double k10 = v1;
        const double k11 = a10 * x1 + a11 * v1 + a12 * x2 + a13 * v2;
        const double k12 = v2;
        const double k13 = a30 * x1 + a31 * v1 + a32 * x2 + a33 * v2;
        double z0 = halb * k10 + x1, z1 = halb * k11 + v1, z2 = halb * k12 + x2,
               z3 = halb * k13 + v2;
        // Stage 2
        const double k20 = z1;
        const double k21 = a10 * z0 + a11 * z1 + a12 * z2 + a13 * z3;
        const double k22 = z3;
        const double k23 = a30 * z0 + a31 * z1 + a32 * z2 + a33 * z3;
        // Each stage starts again from the step's initial state, so x1 to v2 must stay unchanged
        // until the combination.
        z0 = halb * k20 + x1, z1 = halb * k21 + v1, z2 = halb * k22 + x2, z3 = halb * k23 + v2;
        // Stage 3
        const double k30 = z1;
        const double k31 = a10 * z0 + a11 * z1 + a12 * z2 + a13 * z3;
        const double k32 = z3;
        const double k33 = a30 * z0 + a31 * z1 + a32 * z2 + a33 * z3;
        z0 = h * k30 + x1, z1 = h * k31 + v1, z2 = h * k32 + x2, z3 = h * k33 + v2;
        // Stage 4
        const double k40 = z1;
        const double k41 = a10 * z0 + a11 * z1 + a12 * z2 + a13 * z3;
        const double k42 = z3;
        const double k43 = a30 * z0 + a31 * z1 + a32 * z2 + a33 * z3;
        // Combination
        x1 = sechstel * ((((k20 + k20) + k10) + (k30 + k30)) + k40) + x1;
        // Weights 1, 2, 2, 1 over 6; regrouping the sum could change the rounding.
        v1 = sechstel * ((((k21 + k21) + k11) + (k31 + k31)) + k41) + v1;
        x2 = sechstel * ((((k22 + k22) + k12) + (k32 + k32)) + k42) + x2;
        v2 = sechstel * ((((k23 + k23) + k13) + (k33 + k33)) + k43) + v2;
    }
    ende[0] = x1;
    ende[1] = v1;
    ende[2] = x2;
    ende[3] = v2;
}

double grundlinieFehler(double c2, double d2) {
    double y[4];
    grundlinieLauf(c2, d2, y);
    const double c1 = Modelldaten().c1;
    // For c2 = 13, d2 = 4 this is 13.5·y0² + 6.5·y2² + 2·y3²; the velocity y[1] does not enter.
    const double e =
        ((c1 * 0.5) * y[0]) * y[0] + ((c2 * 0.5) * y[2]) * y[2] + ((d2 * 0.5) * y[3]) * y[3];
    // As c1 is positive, only a negative c2 or d2 can lead to the penalty; a NaN compares false
    // and is returned unchanged.
    return e < 0 ? fehlerStrafe : e;
}
