/*
 * Runs the integrator, gathers one formatted line per step in memory and passes the whole text to
 * ersetzeDateisatz only once the run is over.
 */
#include "Zeitverlauf.h"

#include <charconv>
#include <ostream>
#include <sstream>

#include "Dateisatz.h"
#include "Lauf.h"

void schreibeZeile(std::ostream& aus, double t, double x1, Zeitformat format) {
    if (format == Zeitformat::kurz) {
        aus << t << ' ' << x1 << '\n';
        return;
    }
    // Two shortest doubles are at most 24 characters each.
    char zeile[64];
    // The limits add up to 30 + 1 + 30 + 1 = 62 of the 64 bytes; to_chars writes no terminating
    // zero, so the length comes from the pointer.
    char* ende = std::to_chars(zeile, zeile + 30, t).ptr;
    *ende++ = ' ';
    ende = std::to_chars(ende, ende + 30, x1).ptr;
    *ende++ = '\n';
    aus.write(zeile, ende - zeile);
}

std::string schreibeZeitverlauf(Integrator* integrator, const Laufdaten& lauf,
                                const std::string& dateiname, Zeitformat format) {
    std::ostringstream zeilen;
    double ende[4];
    laufe(
        *integrator, lauf,
        [&](double t, const double* zustand) { schreibeZeile(zeilen, t, zustand[0], format); },
        ende);
    return ersetzeDateisatz({{dateiname, zeilen.str()}});
}
