/*
 * Writes one time-history line, either through the stream's own formatting or through a local
 * buffer that ignores the stream's precision.
 */
#include "Zeitverlauf.h"

#include <charconv>
#include <ostream>

void schreibeZeile(std::ostream& aus, double t, double x1, Zeitformat format) {
    if (format == Zeitformat::kurz) {
        aus << t << ' ' << x1 << '\n';
        return;
    }
    // Two shortest doubles are at most 24 characters each.
    char zeile[64];
    // At most 30 + 1 + 30 + 1 = 62 characters are used.
    char* ende = std::to_chars(zeile, zeile + 30, t).ptr;
    *ende++ = ' ';
    ende = std::to_chars(ende, ende + 30, x1).ptr;
    *ende++ = '\n';
    aus.write(zeile, ende - zeile);
}
