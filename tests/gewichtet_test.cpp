// The weighted peak of the normalised one-mode model: the peak over Ω of
// ψ(Ω)·|response(iΩ)|, ψ piecewise linear (the footbridge's load over the
// pedestrians' step frequency), against closed forms and values computed
// outside the project with mpmath.

#include <gtest/gtest.h>

#include <cmath>

#include "Frequenzgang.h"

namespace {

// The vertical load's two harmonics over the step frequency (Hz), Ω = f/f1
// as doubles.
Lastprofil vertikal(double f1) {
    const double hz[] = {1.25, 1.7, 2.1, 2.3, 2.5, 3.4, 4.2, 4.6};
    const double psi[] = {0, 1, 1, 0, 0, 0.25, 0.25, 0};
    Lastprofil p;
    for (int k = 0; k < 8; ++k) {
        p.omega.push_back(static_cast<long double>(hz[k] / f1));
        p.psi.push_back(psi[k]);
    }
    return p;
}

} // namespace

// The acceleration under a force: the bare mode inside the plateau at its
// closed form 1/(2ζ1·√(1 − ζ1²)) (at Ω = 1/√(1 − 2ζ1²)); on the rising ramp
// (f1 = 1.5 Hz) bare and with an absorber against mpmath at 40 digits
// (|σ²·x1| from the 2×2 dynamic stiffness, ψ·|G| on 2001 points a piece, the
// highest local maxima refined by golden section to 200 steps).
TEST(GewichteteSpitze, Beschleunigung) {
    const Frequenzgang bar(0.005, 1, nullptr, Anregung::kraft);
    const Spitze s = bar.berechneGewichteteSpitze(Groesse::beschleunigung, vertikal(1.9));
    const double soll = 1 / (2 * 0.005 * std::sqrt(1 - 0.005 * 0.005));
    EXPECT_NEAR(static_cast<double>(s.hoehe), soll, 1e-9 * soll);
    EXPECT_NEAR(static_cast<double>(s.omega), 1 / std::sqrt(1 - 2 * 0.005 * 0.005), 1e-6);

    const Frequenzgang rampe(0.01, 1, nullptr, Anregung::kraft);
    EXPECT_NEAR(static_cast<double>(
                    rampe.berechneGewichteteSpitze(Groesse::beschleunigung, vertikal(1.5)).hoehe),
                27.845879461730556, 1e-9 * 27.85);
    const Tilgerentwurf t{0.02, 0.98, 0.08};
    const Frequenzgang tilger(0.01, 1, &t, Anregung::kraft);
    const Spitze st = tilger.berechneGewichteteSpitze(Groesse::beschleunigung, vertikal(1.5));
    EXPECT_NEAR(static_cast<double>(st.hoehe), 7.0440598363986562, 1e-9 * 7.04);
    EXPECT_NEAR(static_cast<double>(st.omega), 1.0645635595906267, 1e-6);
}

// ψ zero everywhere: no load, no peak.
TEST(GewichteteSpitze, OhneLast) {
    Lastprofil p = vertikal(1.9);
    for (long double& w : p.psi)
        w = 0;
    EXPECT_EQ(Frequenzgang(0.005, 1, nullptr, Anregung::kraft)
                  .berechneGewichteteSpitze(Groesse::beschleunigung, p)
                  .hoehe,
              0);
}
