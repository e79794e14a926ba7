#pragma once

#include "Modelldaten.h"

// The main system and the absorber's mass, with the ratios the tunings are
// written in.
struct Tilgerdaten {
    double m1, c1, d1, m2;
    double omega1; // √(c1/m1), the main system's natural frequency
    double mu;     // m2/m1, the mass ratio
    double zeta1;  // d1/(2√(c1·m1)), the main system's damping ratio
};
Tilgerdaten berechneTilgerdaten(const Modelldaten& modell);

// The model's units for a coupling, over their values for the default model
// (9 and 3), so exactly 1 there: C2 in m2·ω1², D2 in m2·ω1.
Kopplung berechneKopplungsmass(const Modelldaten& modell);
