#pragma once

#include <string>

#include "Integrator.h"
#include "Modelldaten.h"
#include "Zeitverlauf.h"

// The free vibration lauf (from (x1, v1, 0, 0), schritte steps of h) written
// as one line "t x1" per step, before the step, in the given format, to the
// file dateiname, which is replaced whole (a Dateisatz of one file named by
// the user): its place is checked before the first step, and the lines are
// written as they come, in constant memory.
//   integrator: bound to a model with four equations; only zeitschritt is used.
//   dateiname: path of the file, relative to the working directory.
// Returns an empty string after an orderly run. Otherwise the run stops, an
// older file is left as it was, and the result is the reason: "cannot write
// <dateiname>: <system's reason>", or, for a state that stops being finite
// (an overflow), "the run overflows: the state is not finite from t = <t> on;
// <dateiname> is left as it was" ("… is incomplete" where the lines went
// into a device or a descriptor as they came).
std::string simulieren(Integrator* integrator, const Laufdaten& lauf, const std::string& dateiname,
                       Zeitformat format = Zeitformat::kurz);

// The same for the standard run, Laufdaten's defaults (x1 = 0.5, everything
// else at rest, 2001 steps of h = 0.005), six significant digits.
std::string simulieren(Integrator* integrator, std::string dateiname);
