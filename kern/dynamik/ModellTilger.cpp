// Its arithmetic is pinned, in the order written: README, "The pinned arithmetic".
#include "ModellTilger.h"

ModellTilger::ModellTilger() : ModellTilger(Modelldaten()) {}

ModellTilger::ModellTilger(const Modelldaten& daten)
    : Modell(4), m1(daten.m1), c1(daten.c1), d1(daten.d1), m2(daten.m2), c2(daten.c2),
      d2(daten.d2) {
    berechneKoeffizienten();
}

void ModellTilger::setzeParameter(double neuC2, double neuD2) {
    c2 = neuC2;
    d2 = neuD2;
    berechneKoeffizienten();
}

void ModellTilger::berechneKoeffizienten() {
    a10 = (-c1) / m1 - c2 / m1;
    // (−d1)/m1 − d2/m1 is (−d2)/m1 to the bit when d1 = 0.
    a11 = (-d1) / m1 - d2 / m1;
    a12 = c2 / m1;
    a13 = d2 / m1;
    a30 = c2 / m2;
    a31 = d2 / m2;
    a32 = (-c2) / m2;
    a33 = (-d2) / m2;
}

double ModellTilger::berechneFigur(const double* y) const {
    return ((c1 * 0.5) * y[0]) * y[0] + ((c2 * 0.5) * y[2]) * y[2] + ((d2 * 0.5) * y[3]) * y[3];
}
