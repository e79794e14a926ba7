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

// The largest value of f on [links, rechts], f unimodal there: golden-section
// search until the bracket is 1e-12 of its position (far below the 1e-9
// asked of the peak's frequency). Returns the abscissa.
template <class F> double goldenerSchnitt(F f, double links, double rechts) {
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = rechts - g * (rechts - links), x2 = links + g * (rechts - links);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 200 && rechts - links > 1e-12 * rechts; ++i) {
        if (f1 < f2) {
            links = x1;
            x1 = x2;
            f1 = f2;
            x2 = links + g * (rechts - links);
            f2 = f(x2);
        } else {
            rechts = x2;
            x2 = x1;
            f2 = f1;
            x1 = rechts - g * (rechts - links);
            f1 = f(x1);
        }
    }
    return f1 < f2 ? x2 : x1;
}

} // namespace

Tilgerdaten holeTilgerdaten() {
    const ModellTilger modell;
    Tilgerdaten d{};
    d.m1 = modell.holeM1();
    d.c1 = modell.holeC1();
    d.m2 = modell.holeM2();
    d.omega1 = std::sqrt(d.c1 / d.m1);
    d.mu = d.m2 / d.m1;
    return d;
}

Tilgersystem::Tilgersystem(double c2, double d2) : daten(holeTilgerdaten()) {
    ModellTilger modell;
    modell.setzeParameter(c2, d2);
    a = berechneSystemmatrix(modell);
    b << 0.0, 1.0 / daten.m1, 0.0, 0.0;
    if (a.allFinite())
        eigenwerte = Eigen::EigenSolver<Eigen::Matrix4d>(a, false).eigenvalues();
    else
        eigenwerte.setConstant(std::complex<double>(keineZahl, keineZahl));
    // The eigenvalues are accurate to a few units of rounding of the largest.
    double spektralradius = 0.0;
    for (const std::complex<double>& lambda : eigenwerte)
        spektralradius = std::max(spektralradius, std::abs(lambda));
    toleranz = 64 * std::numeric_limits<double>::epsilon() * spektralradius;

    double sigma = unendlich;
    bool keineZahlDabei = false;
    int reelle = 0;
    for (const std::complex<double>& lambda : eigenwerte) {
        keineZahlDabei = keineZahlDabei || std::isnan(lambda.real());
        sigma = std::min(sigma, -lambda.real());
        if (lambda.imag() > 0.0) // one of each complex pair
            moden.formen.push_back({std::abs(lambda), -lambda.real() / std::abs(lambda) + 0.0});
        else if (lambda.imag() == 0.0)
            ++reelle;
    }
    std::sort(moden.formen.begin(), moden.formen.end(),
              [](const Eigenform& x, const Eigenform& y) { return x.omega < y.omega; });
    for (int i = 0; i < reelle / 2; ++i)
        moden.formen.push_back({keineZahl, keineZahl});
    if (keineZahlDabei)
        sigma = keineZahl;
    else if (std::abs(sigma) <= toleranz)
        sigma = 0.0;
    moden.abklingrate = sigma;
}

double Tilgersystem::berechneVergroesserung(double omega) const {
    const Eigen::Matrix4cd m = std::complex<double>(0.0, omega) * Eigen::Matrix4cd::Identity() -
                               a.cast<std::complex<double>>();
    const Eigen::Vector4cd x = m.partialPivLu().solve(b.cast<std::complex<double>>());
    const double v = std::abs(x(0)) * daten.c1;
    return std::isfinite(v) ? v : unendlich;
}

Tilgersystem::Spitze Tilgersystem::berechneSpitze() const {
    if (!istAsymptotischStabil()) {
        // On the stability boundary an undamped mode in range is where the
        // response is unbounded; an unstable system has no steady state.
        Spitze s{unendlich, keineZahl};
        if (moden.abklingrate == 0.0)
            for (const std::complex<double>& lambda : eigenwerte)
                if (std::abs(lambda.real()) <= toleranz && lambda.imag() > 0.0 &&
                    lambda.imag() <= 3 * daten.omega1)
                    s.omega = lambda.imag();
        return s;
    }

    const double obergrenze = 3 * daten.omega1;
    const int punkte = 4000;
    std::vector<double> stellen;
    stellen.reserve(punkte + 4);
    for (int k = 1; k <= punkte; ++k)
        stellen.push_back(obergrenze * k / punkte);
    // A lightly damped mode's peak is narrower than the sweep's spacing.
    for (const std::complex<double>& lambda : eigenwerte)
        if (lambda.imag() > 0.0 && lambda.imag() < obergrenze)
            stellen.push_back(lambda.imag());
    std::sort(stellen.begin(), stellen.end());

    std::vector<double> werte(stellen.size());
    for (std::size_t k = 0; k < stellen.size(); ++k)
        werte[k] = berechneVergroesserung(stellen[k]);

    auto v = [this](double omega) { return berechneVergroesserung(omega); };
    Spitze beste{-1.0, keineZahl};
    for (std::size_t k = 0; k < stellen.size(); ++k) {
        const bool links = k == 0 || werte[k] >= werte[k - 1];
        const bool rechts = k + 1 == stellen.size() || werte[k] >= werte[k + 1];
        if (!(links && rechts))
            continue;
        const double von = k == 0 ? stellen[k] / 2 : stellen[k - 1];
        const double bis = k + 1 == stellen.size() ? stellen[k] : stellen[k + 1];
        double omega = goldenerSchnitt(v, von, bis);
        double hoehe = v(omega);
        if (werte[k] > hoehe) { // a sweep point beats the refinement's rounding
            omega = stellen[k];
            hoehe = werte[k];
        }
        if (hoehe > beste.hoehe)
            beste = {hoehe, omega};
    }
    return beste;
}

double Tilgersystem::berechneH2() const {
    if (!istAsymptotischStabil())
        return unendlich;
    // vec(A·P + P·Aᵀ) = (I⊗A + A⊗I)·vec(P), vec column by column.
    Eigen::Matrix<double, 16, 16> k = Eigen::Matrix<double, 16, 16>::Zero();
    for (int i = 0; i < 4; ++i)
        k.block<4, 4>(4 * i, 4 * i) = a; // I⊗A: A on the diagonal blocks
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            k.block<4, 4>(4 * i, 4 * j) += a(i, j) * Eigen::Matrix4d::Identity(); // A⊗I
    const Eigen::Matrix4d q = b * b.transpose();
    const Eigen::Map<const Eigen::Matrix<double, 16, 1>> vecQ(q.data());
    const Eigen::Matrix<double, 16, 1> vecP = k.fullPivLu().solve(-vecQ);
    const double p00 = vecP(0);
    const double pi = std::acos(-1.0);
    return pi * daten.c1 * daten.c1 * p00 / daten.omega1;
}
