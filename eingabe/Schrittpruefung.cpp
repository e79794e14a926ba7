/*
 * Decides before a run whether its step size can be integrated, and words the reason when it
 * cannot. pruefeSchritt tests the model's coefficients, the lower limit, the upper limit and the
 * end time in this order and returns at the first failure, or an empty string. The formatters turn
 * h and the limits into the text of that reason.
 */
#include "Schrittpruefung.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>

#include "ModellTilger.h"
#include "Schrittweite.h"

namespace {

// The limit to six significant digits, rounded towards zero, so that the
// step named is itself accepted.
std::string abgerundet(double grenze) {
    char text[32];
    // Each pass shrinks the value by a millionth until its text reads back no larger than the
    // limit: 0.12345678 first prints as 0.123457, too large, and after three passes as 0.123456. A
    // NaN limit would never end the loop.
    for (double wert = grenze;; wert *= 1 - 1e-6) {
        std::snprintf(text, sizeof text, "%.6g", wert);
        if (std::strtod(text, nullptr) <= grenze)
            return text;
    }
}

} // namespace

std::string alsSechsStellen(double wert) {
    // printf may write a NaN with a sign; this gives it one spelling.
    if (std::isnan(wert))
        return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%g", wert);
    return text;
}

std::string alsKuerzesteZahl(double wert) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, wert);
    return std::string(text, r.ptr);
}

std::string pruefeSchritt(const Einstellungen& e) {
    const double h = e.lauf.h;
    const std::string vorne = "h = " + alsKuerzesteZahl(h) + ": ";
    const ModellTilger modell(e.modell);
    const Schrittgrenzen grenzen = berechneSchrittgrenzen(modell);
    if (std::isnan(grenzen.groesster))
        return "the model's coefficients (c1, c2, d1, d2 over m1 and m2) are not finite doubles: "
               "no step can integrate it";
    const double kleinster = berechneKleinstenSchritt();
    // The factor 1 + 1e-5 makes up for abgerundet's rounding down, which alone could name a step
    // below the limit.
    if (h < kleinster)
        return vorne + "too small a step: below " + abgerundet(kleinster * (1 + 1e-5)) +
               " the Runge\u2013Kutta weights h/2 and h/6 are no longer normal doubles, and the "
               "state does not advance";
    if (h > grenzen.groesster) {
        // An imaginary part of at most 1e-12 of |λ| is left out, so such a mode prints as real.
        const std::complex<double> l = grenzen.modus;
        return vorne + "too large a step for this model: Runge\u2013Kutta grows in its mode " +
               "\u03bb = " + alsSechsStellen(l.real()) +
               (l.imag() > 1e-12 * std::abs(l) ? " \u00b1 " + alsSechsStellen(l.imag()) + "i"
                                               : "") +
               " (|\u03bb| = " + alsSechsStellen(std::abs(l)) + ") for h\u00b7|\u03bb| above " +
               alsSechsStellen(grenzen.radius) + "; the largest stable step is " +
               abgerundet(grenzen.groesster);
    }
    // Near 1e16 neighbouring doubles lie 2 apart, so 1e16 + 1 gives 1e16 again and time would
    // stand still. A NaN h passes both comparisons above and is caught here.
    const double ende = static_cast<double>(e.lauf.schritte) * h;
    if (!std::isfinite(ende) || ende + h == ende)
        return vorne + "the run's end time, steps \u00b7 h = " + alsSechsStellen(ende) +
               ", is not finite or no longer advances by h";
    return {};
}
