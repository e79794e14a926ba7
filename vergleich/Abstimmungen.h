#pragma once

#include <vector>

#include "Tilgersystem.h"

// The classical absorber tunings for an undamped main mass, in closed form,
// and the numerical searches for the optima they claim, so that each closed
// form can be checked against the model itself.

// A coupling: stiffness C2 and damping D2 of the absorber.
struct Kopplung {
    double c2;
    double d2;
};

// A tuning as frequency ratio f = ωa/ω1, ωa = √(C2/m2), and damping ratio
// ζ = D2/(2·√(C2·m2)) = D2/(2·m2·ωa), relative to the absorber's own frequency.
struct KlassischeAbstimmung {
    const char* name;        // den-hartog, h-infinity, h2, fastest-decay
    const char* bezeichnung; // the name for people
    double f;
    double zeta;
};

// The four tunings for the mass ratio mu:
//   den-hartog     equal fixed points, f = 1/(1+μ), Brock's ζ = √(3μ/(8(1+μ)))
//                  (ζ relative to ωa; relative to ω1 it is √(3μ/(8(1+μ)³)));
//   h-infinity     the exact minimum of the highest peak (Nishihara and Asami);
//   h2             the minimum of h2 under white-noise force (Warburton);
//   fastest-decay  the largest decay rate: both modes' eigenvalues meet,
//                  f = 1/(1+μ), ζ = √(μ/(1+μ)).
std::vector<KlassischeAbstimmung> berechneKlassischeAbstimmungen(double mu);

// C2 = m2·(f·ω1)², D2 = 2·ζ·m2·f·ω1.
Kopplung berechneKopplung(double f, double zeta, const Tilgerdaten& daten);

// The inverse: f and ζ of a coupling; NaN where C2 ≤ 0 leaves them undefined.
double berechneFrequenzverhaeltnis(Kopplung k, const Tilgerdaten& daten);
double berechneDaempfungsgrad(Kopplung k, const Tilgerdaten& daten);

// Derivative-free searches (NLopt, Nelder–Mead) from start, over C2, D2 > 0:
Kopplung sucheMinimumH2(Kopplung start);           // least h2
Kopplung sucheMinimumSpitze(Kopplung start);       // least peak of V
Kopplung sucheGroessteAbklingrate(Kopplung start); // largest decay rate σ
// The local minimum of abstimmung's figure (berechneFehler) near start, to a
// relative tolerance of 1e-8 in C2 and D2.
Kopplung sucheMinimumFigur(Kopplung start);
