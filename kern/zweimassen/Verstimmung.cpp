#include "Verstimmung.h"

#include <algorithm>
#include <cmath>

#include "Band.h"
#include "Tilgerdaten.h"
#include "Uebertragung.h"

double berechneVerstimmteSpitze(const Modelldaten& m, Kopplung k, Anregung anregung,
                                double faktor) {
    // The structure's frequency r·ω1 with m1 and ζ1 = d1/(2√(c1·m1)) kept:
    // c1·r², d1·r.
    const double r2 = faktor * faktor;
    const Uebertragung verstimmt({m.m1, r2 * m.c1, faktor * m.d1, m.m2, k.c2, k.d2}, anregung);
    // Its V is over its own static deflection, F/(r²·c1) or a/(r²·ω1²); over
    // the nominal one, F/c1 or a/ω1², it is V/r².
    return static_cast<double>(verstimmt.berechneSpitze().hoehe / static_cast<long double>(r2));
}

double berechneSchlimmsteSpitze(const Modelldaten& m, Kopplung k, Anregung anregung, double von,
                                double bis) {
    const Spitzenfunktion spitze = [&](double faktor) {
        const double r2 = faktor * faktor;
        const Uebertragung verstimmt({m.m1, r2 * m.c1, faktor * m.d1, m.m2, k.c2, k.d2}, anregung);
        const Spitze s = verstimmt.berechneSpitze();
        // Over the nominal static deflection, as berechneVerstimmteSpitze.
        const double hoehe = static_cast<double>(s.hoehe / static_cast<long double>(r2));
        return Bandspitze{static_cast<long double>(hoehe), s.omega};
    };
    // 40 intervals; about the absorber's own frequency ωa/ω1, graded to a
    // tenth of min(√μ, ζ + ζ1) of it where that is finer (a light absorber).
    Bandgitter gitter;
    gitter.intervalle = 40;
    const Tilgerdaten d = berechneTilgerdaten(m);
    if (m.m2 > 0 && k.c2 > 0) {
        // ωa = √(C2/m2), ζ = D2/(2√(C2·m2)).
        const double omegaA = std::sqrt(k.c2 / m.m2);
        const double zeta = k.d2 / (2 * std::sqrt(k.c2 * m.m2));
        gitter.mitte = omegaA / d.omega1;
        gitter.breite = gitter.mitte * std::min(std::sqrt(d.mu), zeta + d.zeta1);
        if (!(std::isfinite(gitter.mitte) && gitter.breite > 0))
            gitter.mitte = gitter.breite = 0;
    }
    // Refined to 1e-12 in r, which puts the peak within 1e-9.
    Bandtoleranz toleranz;
    toleranz.relativ = 1e-12;
    return static_cast<double>(
        sucheSchlimmsteImBand(spitze, alsBand(von, bis), gitter, toleranz).hoehe);
}
