/*
 * Derives the equations' coefficients from masses, stiffnesses and damping; construction and each
 * parameter change end by recomputing them, so they never lag behind.
 */
#include "ModellTilger.h"

ModellTilger::ModellTilger() : Modell(4), m1(3.0), c1(27.0), m2(1.0), c2(13.0), d2(4.0) {
    berechneKoeffizienten();
}

void ModellTilger::setzeParameter(double neuC2, double neuD2) {
    c2 = neuC2;
    d2 = neuD2;
    berechneKoeffizienten();
}

void ModellTilger::berechneKoeffizienten() {
    // Both springs act on m1: initially −27/3 − 13/3 ≈ −13.33.
    a10 = (-c1) / m1 - c2 / m1;
    a11 = (-d2) / m1;
    a12 = c2 / m1;
    a13 = d2 / m1;
    // Row 3 divides the same coupling by m2, initially 13/1 = 13.
    a30 = c2 / m2;
    a31 = d2 / m2;
    a32 = (-c2) / m2;
    a33 = (-d2) / m2;
}

double ModellTilger::berechneGesamtenergie(const double* y) const {
    return ((c1 * 0.5) * y[0]) * y[0] + ((c2 * 0.5) * y[2]) * y[2] + ((d2 * 0.5) * y[3]) * y[3];
}
