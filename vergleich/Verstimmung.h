#pragma once

#include "Modelldaten.h"

// A tuning against a main system that is not what was assumed: the main
// spring c1 taken as faktor·c1, the absorber (C2, D2) left as tuned. V is the
// detuned system's own (its c1 or ω1² in the gain), so that faktor 1 gives
// the row's peak.

// The peak of V over all ω for the main spring faktor·c1; inf where the
// response is unbounded.
double berechneVerstimmteSpitze(const Modelldaten& modell, Kopplung k, Anregung anregung,
                                double faktor);

// The worst of those peaks for faktor anywhere in [von, bis], not only on a
// grid: 41 points, then each local maximum and each end refined by
// golden-section search to 1e-12 in faktor, which puts the peak within 1e-9
// (it is smooth there, or a kink where two peaks of V swap).
double berechneSchlimmsteSpitze(const Modelldaten& modell, Kopplung k, Anregung anregung,
                                double von, double bis);
