#pragma once

#include <iosfwd>

// How the time-history file writes its numbers.
enum class Zeitformat {
    kurz, // the stream's default: six significant digits
    voll, // the shortest text that reads back to the same double (std::to_chars)
};

// One line "t x1" of the time-history file, ended by '\n'.
void schreibeZeile(std::ostream& aus, double t, double x1, Zeitformat format);
