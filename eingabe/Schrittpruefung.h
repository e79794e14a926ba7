#pragma once

#include <string>

#include "Eingabe.h"

// Whether the run of the settings can be integrated, before it begins: the
// model's coefficients are finite, the step h is no smaller than the smallest
// step (berechneKleinstenSchritt), the time steps·h is finite and still
// advances by h, and h is no larger than the largest step the model's
// decaying modes bear (berechneSchrittgrenzen, for the model's own coupling).
// Returns "", or the reason, naming h and the step to use (exit status 2).
std::string pruefeSchritt(const Einstellungen& einstellungen);

// A double in the shortest form that reads back to the same double.
std::string alsKuerzesteZahl(double wert);

// A double to six significant digits, as the streams write it.
std::string alsSechsStellen(double wert);
