#include "Schrittweite.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "Konstanten.h"

namespace {

using Komplex = std::complex<double>;

// R(z) = Σ z^k/k!, k = 0..4, the stability function of the classical RK4
// method (Hairer and Wanner, Solving ODEs II, IV.2, eq. (2.8)), in Horner form.
Komplex stabilitaetsfunktion(Komplex z) {
    return 1.0 + z * (1.0 + z * (0.5 + z * (1.0 / 6.0 + z * (1.0 / 24.0))));
}

bool istAusserhalb(double r, double winkel) {
    return std::abs(stabilitaetsfunktion(std::polar(r, winkel))) > 1.0;
}

} // namespace

std::array<Komplex, 4> berechneEigenwerte(const Modell& modell) {
    // A's rows 1 and 3, column j the right-hand side at the unit vector e_j.
    double a[4][4] = {};
    for (int j = 0; j < 4; ++j) {
        double e[4] = {0.0, 0.0, 0.0, 0.0};
        e[j] = 1.0;
        for (int i = 0; i < 4; ++i)
            a[i][j] = modell.rechteSeite(e, i);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double omega = 0.0; // the scale: every scaled entry is at most 1
    for (int i : {1, 3}) {
        for (int j : {0, 2}) {
            if (!std::isfinite(a[i][j]))
                return {Komplex(nan, nan), Komplex(nan, nan), Komplex(nan, nan), Komplex(nan, nan)};
            omega = std::max(omega, std::sqrt(std::abs(a[i][j])));
        }
        for (int j : {1, 3}) {
            if (!std::isfinite(a[i][j]))
                return {Komplex(nan, nan), Komplex(nan, nan), Komplex(nan, nan), Komplex(nan, nan)};
            omega = std::max(omega, std::abs(a[i][j]));
        }
    }
    if (omega == 0.0)
        return {};
    // B = D⁻¹·A·D/ω, D = diag(1, ω, 1, ω): stiffness entries over ω², damping
    // entries over ω, the unit rows stay units.
    const double k10 = a[1][0] / omega / omega, k12 = a[1][2] / omega / omega;
    const double k30 = a[3][0] / omega / omega, k32 = a[3][2] / omega / omega;
    const double c11 = a[1][1] / omega, c13 = a[1][3] / omega;
    const double c31 = a[3][1] / omega, c33 = a[3][3] / omega;
    // det(μ²·I − μ·C − K) for C = [c11 c13; c31 c33], K = [k10 k12; k30 k32],
    // the characteristic polynomial of B in second-order form, expanded:
    // μ⁴ + q[3]·μ³ + q[2]·μ² + q[1]·μ + q[0].
    const double q[4] = {k10 * k32 - k12 * k30, c11 * k32 + k10 * c33 - c13 * k30 - k12 * c31,
                         c11 * c33 - k10 - k32 - c13 * c31, -(c11 + c33)};
    auto p = [&](Komplex mu) { return (((mu + q[3]) * mu + q[2]) * mu + q[1]) * mu + q[0]; };

    // Durand–Kerner (Weierstrass) iteration from points on a circle that
    // holds every root (Cauchy's bound 1 + max |q_k|), the usual start
    // (0.4 + 0.9i)^k (Durand 1960; Kerner 1966).
    double schranke = 1.0;
    for (double qk : q)
        schranke = std::max(schranke, 1.0 + std::abs(qk));
    std::array<Komplex, 4> mu;
    Komplex potenz(1.0, 0.0);
    for (Komplex& m : mu) {
        m = schranke * potenz;
        potenz *= Komplex(0.4, 0.9);
    }
    for (int runde = 0; runde < 1000; ++runde) {
        double groessteKorrektur = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            Komplex nenner(1.0, 0.0);
            for (std::size_t j = 0; j < 4; ++j)
                if (j != i)
                    nenner *= mu[i] - mu[j];
            if (nenner == Komplex(0.0, 0.0))
                nenner = Komplex(DBL_EPSILON, 0.0);
            const Komplex korrektur = p(mu[i]) / nenner;
            mu[i] -= korrektur;
            groessteKorrektur = std::max(groessteKorrektur, std::abs(korrektur));
        }
        if (groessteKorrektur <= 1e-15 * schranke)
            break;
    }
    for (Komplex& m : mu)
        m *= omega;
    return mu;
}

double berechneStabilitaetsradius(double winkel) {
    // Outward from 0 in steps of 0.01 to the first point outside, then
    // bisection; the region lies within |z| < 3 on every ray of the left
    // half-plane.
    double innen = 0.0, aussen = 0.01;
    while (aussen < 4.0 && !istAusserhalb(aussen, winkel)) {
        innen = aussen;
        aussen += 0.01;
    }
    while (aussen - innen > 1e-12) {
        const double mitte = 0.5 * (innen + aussen);
        (istAusserhalb(mitte, winkel) ? aussen : innen) = mitte;
    }
    return innen;
}

Schrittgrenzen berechneSchrittgrenzen(const Modell& modell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Schrittgrenzen g{std::numeric_limits<double>::infinity(),
                     0.0,
                     {},
                     0.0,
                     std::numeric_limits<double>::infinity()};
    const std::array<Komplex, 4> eigenwerte = berechneEigenwerte(modell);
    g.langsamsterAbfall = berechneLangsamstenAbfall(eigenwerte.data(), eigenwerte.size());
    for (const Komplex& lambda : eigenwerte) {
        const double betrag = std::abs(lambda);
        if (!std::isfinite(betrag))
            return {nan, betrag, lambda, 0.0, nan};
        g.betragMax = std::max(g.betragMax, betrag);
        // A mode that grows bounds no step (the exact solution grows too); a
        // real part within rounding of zero is an undamped mode.
        if (betrag == 0.0 || lambda.real() > 1e-9 * betrag)
            continue;
        const double winkel =
            std::max(konstanten::pi / 2, std::atan2(std::abs(lambda.imag()), lambda.real()));
        const double radius = berechneStabilitaetsradius(winkel);
        const double h = radius / betrag;
        if (h < g.groesster) {
            g.groesster = h;
            g.modus = Komplex(lambda.real(), std::abs(lambda.imag()));
            g.radius = radius;
        }
    }
    return g;
}

double berechneLangsamstenAbfall(const std::complex<double>* eigenwerte, std::size_t anzahl) {
    double groesster = 0.0;
    for (std::size_t i = 0; i < anzahl; ++i)
        groesster = std::max(groesster, std::abs(eigenwerte[i]));
    double abfall = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Komplex lambda = eigenwerte[i];
        const double betrag = std::abs(lambda);
        // A mass on no spring and no damper (the bare structure's detached
        // absorber) is a mode at λ = 0 to rounding: it moves with nothing.
        if (betrag <= 1e-9 * groesster)
            continue;
        // A real part within rounding of zero, or above, never decays.
        abfall = std::min(abfall, lambda.real() > -1e-9 * betrag ? 0.0 : -lambda.real());
    }
    return abfall;
}

double berechneKleinstenSchritt() {
    return 6 * DBL_MIN;
}
