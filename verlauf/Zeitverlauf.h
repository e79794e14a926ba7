#pragma once

#include <iosfwd>
#include <string>

#include "Integrator.h"
#include "Modelldaten.h"

// How the time-history file writes its numbers.
enum class Zeitformat {
    kurz, // the stream's default: six significant digits
    voll, // the shortest text that reads back to the same double (std::to_chars)
};

// One line "t x1" of the time-history file, ended by '\n'.
void schreibeZeile(std::ostream& aus, double t, double x1, Zeitformat format);

// simulieren's run and file, the lines written by schreibeZeile in the given
// format. Returns "" or "cannot write <dateiname>: <reason>", as simulieren.
std::string schreibeZeitverlauf(Integrator* integrator, const Laufdaten& lauf,
                                const std::string& dateiname, Zeitformat format);
