#include "Tilgerdaten.h"

#include <cmath>
#include <cstdio>
#include <limits>

LangeVerhaeltnisse berechneLangeVerhaeltnisse(const Modelldaten& m) {
    const LangeModelldaten l = alsLangeDaten(m);
    return {std::sqrt(l.c1 / l.m1), l.m2 / l.m1, l.d1 / (2 * std::sqrt(l.c1 * l.m1))};
}

Tilgerdaten berechneTilgerdaten(const Modelldaten& m) {
    const LangeVerhaeltnisse v = berechneLangeVerhaeltnisse(m);
    Tilgerdaten d{};
    d.m1 = m.m1;
    d.c1 = m.c1;
    d.d1 = m.d1;
    d.m2 = m.m2;
    const double quadrat = m.c1 / m.m1, produkt = m.c1 * m.m1;
    d.omega1 = std::isnormal(quadrat) ? std::sqrt(quadrat) : static_cast<double>(v.omega1);
    // In double where that stays in its normal range, so that every model of
    // a sensible size keeps its double arithmetic; otherwise rounded once.
    d.mu = std::isnormal(m.m2 / m.m1) ? m.m2 / m.m1 : static_cast<double>(v.mu);
    d.zeta1 =
        std::isnormal(produkt) ? m.d1 / (2 * std::sqrt(produkt)) : static_cast<double>(v.zeta1);
    return d;
}

Kopplung berechneKopplungsmass(const Modelldaten& m) {
    return {m.m2 * (m.c1 / m.m1) / 9, m.m2 * std::sqrt(m.c1 / m.m1) / 3};
}

bool istInDouble(long double wert) {
    // Below 1e12 times the least subnormal, 4.9e-324, a double keeps fewer
    // than 12 significant digits (its spacing there is that least value).
    const long double grenze =
        1e12L * static_cast<long double>(std::numeric_limits<double>::denorm_min());
    return std::isfinite(static_cast<double>(wert)) && std::fabs(wert) >= grenze;
}

std::string pruefeMassstab(const Modelldaten& m) {
    const LangeVerhaeltnisse v = berechneLangeVerhaeltnisse(m);
    // The units of a coupling, C2 in m2·ω1², D2 in m2·ω1 (see
    // berechneKopplungsmass), in long double.
    const long double m2 = alsLangeDaten(m).m2;
    const struct {
        const char* name;
        long double wert;
        bool klein; // a value below the normal range (ζ1 of a tiny d1) is harmless
    } groessen[] = {{"\u03c91 = \u221a(c1/m1)", v.omega1, false},
                    {"\u03bc = m2/m1", v.mu, false},
                    {"\u03b61 = d1/(2\u221a(c1\u00b7m1))", v.zeta1, true},
                    {"m2\u00b7\u03c91\u00b2", m2 * v.omega1 * v.omega1, false},
                    {"m2\u00b7\u03c91", m2 * v.omega1, false}};
    for (const auto& g : groessen) {
        if (istInDouble(g.wert) || (g.klein && std::isfinite(static_cast<double>(g.wert))))
            continue;
        char puffer[160];
        std::snprintf(puffer, sizeof puffer, "%s = %.3Lg lies outside the range of double", g.name,
                      g.wert);
        return puffer;
    }
    return {};
}
