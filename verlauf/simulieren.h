#pragma once

#include <string>

#include "Integrator.h"
#include "Modelldaten.h"
#include "Zeitverlauf.h"

// The standard run: the main mass released from x1 = 0.5 with everything else
// at rest, 2001 steps of h = 0.005. Writes one line "t x1" per step, before the
// step, to the file dateiname, which is replaced whole (a Dateisatz of one
// file named by the user): its place is checked before the first step, and the
// lines are written as they come, in constant memory.
//   integrator: bound to a model with four equations; only zeitschritt is used.
//   dateiname: path of the file, relative to the working directory.
// Returns an empty string after an orderly run. When the file cannot be
// written, the result is the reason, as "cannot write <dateiname>: <system's
// reason>", the run stops there, and an older file is left as it was.
std::string simulieren(Integrator* integrator, std::string dateiname);

// The same for the run lauf: schritte lines, from (x1, v1, 0, 0) with step h,
// in the given format. A run whose state stops being finite (an overflow)
// writes nothing: the result is "the run overflows: the state is not finite
// from t = <t> on; <dateiname> is left as it was".
std::string simulieren(Integrator* integrator, const Laufdaten& lauf, const std::string& dateiname,
                       Zeitformat format = Zeitformat::kurz);
