#pragma once

#include <string>

// A number as the TSV files write it: the shortest text that reads back to
// the same double (std::to_chars: 0.1, 1e-05, 22781.552725336784), "inf",
// "-inf", "nan".
std::string alsTsvZahl(double wert);
