#include "Verstimmung.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    auto spitze = [&](double faktor) { return berechneVerstimmteSpitze(m, k, anregung, faktor); };
    const int punkte = 41;
    std::vector<double> stellen(punkte), werte(punkte);
    for (int i = 0; i < punkte; ++i) {
        stellen[i] = von + (bis - von) * i / (punkte - 1);
        werte[i] = spitze(stellen[i]);
    }
    double schlimmste = *std::max_element(werte.begin(), werte.end());
    if (!std::isfinite(schlimmste))
        return schlimmste;
    // Golden-section search for the largest value on [links, rechts].
    auto verfeinere = [&](double links, double rechts) {
        const double g = (std::sqrt(5.0) - 1) / 2;
        double x1 = rechts - g * (rechts - links), x2 = links + g * (rechts - links);
        double f1 = spitze(x1), f2 = spitze(x2);
        for (int i = 0; i < 200 && rechts - links > 1e-12 * rechts; ++i) {
            if (f1 < f2) {
                links = x1;
                x1 = x2;
                f1 = f2;
                x2 = links + g * (rechts - links);
                f2 = spitze(x2);
            } else {
                rechts = x2;
                x2 = x1;
                f2 = f1;
                x1 = rechts - g * (rechts - links);
                f1 = spitze(x1);
            }
        }
        return std::max(f1, f2);
    };
    for (int i = 0; i < punkte; ++i) {
        const bool links = i == 0 || werte[i] >= werte[i - 1];
        const bool rechts = i + 1 == punkte || werte[i] >= werte[i + 1];
        if (!(links && rechts))
            continue;
        // An end that is a maximum is one of the interval's; inside, refine.
        if (i > 0 && i + 1 < punkte)
            schlimmste = std::max(schlimmste, verfeinere(stellen[i - 1], stellen[i + 1]));
    }
    return schlimmste;
}
