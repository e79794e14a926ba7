/*
 * Builds the linear system of a model with its coupling and reports its modes, frequency response,
 * peak and H2 measure. The constructor sets A, b and the gain, and derives modes and decay rate
 * from the factors in uebertragung. Peak and H2 come from that object, narrowed to double, while
 * the response at one frequency is solved directly from A.
 */
#include "Tilgersystem.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "ModellTilger.h"
#include "Systemmatrix.h"

namespace {

const double unendlich = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();

} // namespace

Tilgersystem::Tilgersystem(const Modelldaten& m, Kopplung k, Anregung anregung)
    : Tilgersystem(mitKopplung(m, k), anregung) {}

Tilgersystem::Tilgersystem(const Modelldaten& m, Anregung anregung)
    : daten(berechneTilgerdaten(m)), uebertragung(m, anregung) {
    const ModellTilger modell(m);
    a = berechneSystemmatrix(modell);
    // A force F̂ on the main mass: b = (0, 1/m1, 0, 0), V = c1·|x1|/F̂; a ground
    // acceleration â: b = (0, −1, 0, −1), V = ω1²·|x1|/â.
    if (anregung == Anregung::kraft) {
        b << 0.0, 1.0 / daten.m1, 0.0, 0.0;
        verstaerkung = daten.c1;
    } else {
        b << 0.0, -1.0, 0.0, -1.0;
        verstaerkung = daten.c1 / daten.m1;
    }

    const Uebertragung& u = uebertragung;
    for (int i = 0; i < u.holeAnzahlPaare(); ++i) {
        // With p = 2 and q = 4 the test gives 3 > 0, so ω = 2 and ζ = 0.5; adding 0.0 turns −0
        // into 0.
        const Uebertragung::Paar& paar = u.holePaar(i);
        // λ = −p/2 ± i·√(q − p²/4): |λ| = √q, ζ = −Re λ/|λ| = p/(2√q).
        if (paar.q - paar.p * paar.p / 4 > 0)
            moden.formen.push_back({static_cast<double>(std::sqrt(paar.q)),
                                    static_cast<double>(paar.p / (2 * std::sqrt(paar.q))) + 0.0});
        else
            moden.formen.push_back({keineZahl, keineZahl});
    }
    // NaN compares false with everything, so it is ranked last explicitly to keep the ordering
    // valid.
    std::sort(moden.formen.begin(), moden.formen.end(), [](const Eigenform& x, const Eigenform& y) {
        return std::isnan(y.omega) ? !std::isnan(x.omega) : x.omega < y.omega;
    });
    // Two real roots make one mode; rounding up counts a lone one, whose partner at s = 0 was
    // cancelled.
    for (int i = 0; i < (u.holeAnzahlReelle() + 1) / 2; ++i)
        moden.formen.push_back({keineZahl, keineZahl});
    moden.abklingrate = static_cast<double>(u.berechneAbklingrate()) + 0.0;
}

double Tilgersystem::berechneVergroesserung(double omega) const {
    const Eigen::Matrix4cd m = std::complex<double>(0.0, omega) * Eigen::Matrix4cd::Identity() -
                               a.cast<std::complex<double>>();
    const Eigen::Vector4cd x = m.partialPivLu().solve(b.cast<std::complex<double>>());
    const double v = std::abs(x(0)) * verstaerkung;
    // A singular matrix can yield NaN as well as inf; both become inf.
    return std::isfinite(v) ? v : unendlich;
}

Tilgersystem::Spitze Tilgersystem::berechneSpitze() const {
    const Uebertragung::Spitze s = uebertragung.berechneSpitze();
    return {static_cast<double>(s.hoehe), static_cast<double>(s.omega)};
}

double Tilgersystem::berechneH2() const {
    return static_cast<double>(uebertragung.berechneH2());
}
