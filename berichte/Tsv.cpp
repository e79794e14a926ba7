#include "Tsv.h"

#include <charconv>
#include <cmath>

std::string alsTsvZahl(double wert) {
    if (std::isnan(wert))
        return "nan";
    if (std::isinf(wert))
        return wert > 0 ? "inf" : "-inf";
    // The shortest text that reads back to the same double (C++17's
    // std::to_chars, fixed or exponent, whichever is shorter); −0 as 0.
    char puffer[32];
    const std::to_chars_result r = std::to_chars(puffer, puffer + sizeof puffer, wert + 0.0);
    return std::string(puffer, r.ptr);
}
