/*
 * Turns a double into short report text, handling non-finite values first.
 */
#include "Berichtszahl.h"

#include <cmath>
#include <cstdio>

std::string alsBerichtszahl(double wert) {
    if (std::isnan(wert))
        return "nan";
    if (std::isinf(wert))
        return wert > 0 ? "inf" : "-inf";
    char puffer[40];
    // Adding 0.0 turns −0 into +0, which prints without a sign.
    std::snprintf(puffer, sizeof puffer, "%.6g", wert + 0.0);
    return puffer;
}
