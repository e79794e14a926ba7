/*
 * Narrows the long double results of the transfer function to the doubles that callers read. The
 * constructor builds the transfer function once and derives the mode list and decay rate from its
 * pairs and real roots. The response, peak and H2 queries are then forwarded to it on each call.
 */
#include "Tilgersystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <complex>
#include <limits>

namespace {

const double unendlich = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();

} // namespace

Tilgersystem::Tilgersystem(const Modelldaten& m, Kopplung k, Anregung anregung)
    : Tilgersystem(mitKopplung(m, k), anregung) {}

Tilgersystem::Tilgersystem(const Modelldaten& m, Anregung anregung)
    : daten(berechneTilgerdaten(m)), uebertragung(m, anregung) {
    const Uebertragung& u = uebertragung;
    for (int i = 0; i < u.holeAnzahlPaare(); ++i) {
        const Uebertragung::Paar& paar = u.holePaar(i);
        // λ = −p/2 ± i·√(q − p²/4): |λ| = √q, ζ = −Re λ/|λ| = p/(2√q).
        if (paar.q - paar.p * paar.p / 4 > 0)
            moden.formen.push_back({static_cast<double>(std::sqrt(paar.q)),
                                    static_cast<double>(paar.p / (2 * std::sqrt(paar.q))) + 0.0});
        else
            moden.formen.push_back({keineZahl, keineZahl});
    }
    // NaN entries go last; a plain < on NaN would break the strict weak ordering std::sort
    // requires.
    std::sort(moden.formen.begin(), moden.formen.end(), [](const Eigenform& x, const Eigenform& y) {
        return std::isnan(y.omega) ? !std::isnan(x.omega) : x.omega < y.omega;
    });
    // Appended after the sort, so they stay at the end; three real roots give (3 + 1) / 2 = 2
    // entries.
    for (int i = 0; i < (u.holeAnzahlReelle() + 1) / 2; ++i)
        moden.formen.push_back({keineZahl, keineZahl});
    // Adding 0.0 turns a negative zero into +0.
    moden.abklingrate = static_cast<double>(u.berechneAbklingrate()) + 0.0;
}

double Tilgersystem::berechneVergroesserung(double omega) const {
    const double v =
        static_cast<double>(uebertragung.berechneVergroesserung(static_cast<long double>(omega)));
    // A NaN quotient, such as 0/0, also becomes inf here.
    return std::isfinite(v) ? v : unendlich;
}

Spitze Tilgersystem::berechneSpitze() const {
    const Spitze s = uebertragung.berechneSpitze();
    const double hoehe = static_cast<double>(s.hoehe), omega = static_cast<double>(s.omega);
    return {static_cast<long double>(hoehe), static_cast<long double>(omega)};
}

double Tilgersystem::berechneH2() const {
    return static_cast<double>(uebertragung.berechneH2());
}
