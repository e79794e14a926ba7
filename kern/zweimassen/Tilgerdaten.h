#pragma once

#include <string>

#include "Modelldaten.h"

// The main system and the absorber's mass, with the ratios the tunings are
// written in.
struct Tilgerdaten {
    double m1, c1, d1, m2;
    double omega1; // √(c1/m1), the main system's natural frequency
    double mu;     // m2/m1, the mass ratio
    double zeta1;  // d1/(2√(c1·m1)), the main system's damping ratio
};
// Each ratio is formed in double, or, where that would leave double's normal
// range on the way (c1/m1 below it, say), in long double and rounded once.
Tilgerdaten berechneTilgerdaten(const Modelldaten& modell);

// The same ratios in long double, whose range holds them for any finite
// positive doubles (ω1 = √(c1/m1), μ = m2/m1, ζ1 = d1/(2√(c1·m1)), each
// formed in long double): for range checks and for arithmetic that stays in
// long double.
struct LangeVerhaeltnisse {
    long double omega1, mu, zeta1;
};
LangeVerhaeltnisse berechneLangeVerhaeltnisse(const Modelldaten& modell);

// The model's units for a coupling, over their values for the default model
// (9 and 3), so exactly 1 there: C2 in m2·ω1², D2 in m2·ω1.
Kopplung berechneKopplungsmass(const Modelldaten& modell);

// Whether double holds wert to 12 significant digits, the TSV's: finite
// and, in magnitude, at least 1e12 times its least subnormal (so about
// 4.9e-312 and up).
bool istInDouble(long double wert);

// Whether double holds the model's ratios and the units of a coupling (ω1,
// μ, m2·ω1², m2·ω1; ζ1 need only be finite) as istInDouble says, as the
// rules, the searches and the map, which are written in them, need: an empty
// string, or the first that it does not hold, as "μ = m2/m1 = 1.65e-324 lies
// outside the range of double".
std::string pruefeMassstab(const Modelldaten& modell);
