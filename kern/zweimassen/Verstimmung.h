#pragma once

#include "Anregung.h"
#include "Modelldaten.h"

// A tuning against a main system that is not what was assumed: its natural
// frequency taken as faktor·ω1, its mass and damping ratio kept (so c1 is
// scaled by faktor², d1 by faktor), the absorber (C2, D2) left as tuned. The
// response is the main mass's amplitude over the nominal static deflection,
// F/c1 or a/ω1² of the model as given, so that the peaks for different
// factors compare as absolute responses and faktor 1 gives the row's peak.

// The peak of that response over all ω for the frequency faktor·ω1; inf
// where the response is unbounded.
double berechneVerstimmteSpitze(const Modelldaten& modell, Kopplung k, Anregung anregung,
                                double faktor);

// The worst of those peaks for faktor anywhere in [von, bis], not only on a
// grid: the band search (Band.h) on 40 intervals, graded about the
// absorber's own frequency where it is light, each local maximum refined to
// 1e-12 in faktor, which puts the peak within 1e-9 (it is smooth there, or
// a kink where two peaks of V swap).
double berechneSchlimmsteSpitze(const Modelldaten& modell, Kopplung k, Anregung anregung,
                                double von, double bis);
