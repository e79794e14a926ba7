#pragma once

// Emscripten 3.1.6's libc++ has std::to_chars for integers only; the core's
// messages write a double as the shortest text that reads back to it. This
// header, included before every source of the WebAssembly build, supplies
// that overload: the fewest significant digits (1 … 17) whose text reads back
// to the same double, written fixed or with an exponent, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, double) does.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* anfang, char* ende, double wert) {
    char text[40];
    int laenge = 0;
    if (wert != wert) {
        laenge = std::snprintf(text, sizeof text, "%s", std::signbit(wert) ? "-nan" : "nan");
    } else if (wert == 1.0 / 0.0 || wert == -1.0 / 0.0) {
        laenge = std::snprintf(text, sizeof text, "%s", wert < 0 ? "-inf" : "inf");
    } else if (wert == 0) {
        laenge = std::snprintf(text, sizeof text, "%s", std::signbit(wert) ? "-0" : "0");
    } else {
        // The digits and the decimal exponent of the shortest round trip.
        char e[40];
        int stellen = 1;
        for (; stellen < 17; ++stellen) {
            std::snprintf(e, sizeof e, "%.*e", stellen - 1, wert);
            if (std::strtod(e, nullptr) == wert)
                break;
        }
        std::snprintf(e, sizeof e, "%.*e", stellen - 1, wert);
        const char* mantisse = e + (wert < 0 ? 1 : 0);
        const char* epos = std::strchr(mantisse, 'e');
        const int exponent = std::atoi(epos + 1);
        std::string ziffern;
        for (const char* p = mantisse; p < epos; ++p)
            if (*p != '.')
                ziffern += *p;
        while (ziffern.size() > 1 && ziffern.back() == '0')
            ziffern.pop_back();
        const int n = static_cast<int>(ziffern.size());
        // With an exponent: d[.ddd]e±XX, as printf's %e writes it.
        std::string wissenschaftlich = ziffern.substr(0, 1);
        if (n > 1)
            wissenschaftlich += "." + ziffern.substr(1);
        char hoch[8];
        std::snprintf(hoch, sizeof hoch, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        wissenschaftlich += hoch;
        // Fixed: the digits with the point placed by the exponent.
        std::string fest;
        if (exponent >= n - 1)
            fest = ziffern + std::string(static_cast<std::size_t>(exponent - (n - 1)), '0');
        else if (exponent >= 0)
            fest = ziffern.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   ziffern.substr(static_cast<std::size_t>(exponent + 1));
        else
            fest = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
        const std::string& kuerzer =
            wissenschaftlich.size() < fest.size() ? wissenschaftlich : fest;
        laenge = std::snprintf(text, sizeof text, "%s%s", wert < 0 ? "-" : "", kuerzer.c_str());
    }
    if (laenge > ende - anfang)
        return {ende, std::errc::value_too_large};
    std::memcpy(anfang, text, static_cast<std::size_t>(laenge));
    return {anfang + laenge, std::errc()};
}

} // namespace std
