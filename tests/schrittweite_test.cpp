#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "IntegratorRuKu.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "Schrittweite.h"
#include "hilfen.h"

namespace {

const double pi = std::acos(-1.0);

// ---- the RK4 stability region ---------------------------------------------

// The real-axis limit of RK4, the root of 1 + z + z²/2 + z³/6 + z⁴/24 = 1 near
// −2.785 (Hairer and Wanner, Solving ODEs II, IV.2, Fig. 2.1: −2.785), here to
// ten digits from the cubic 1 + z/2 + z²/6 + z³/24 = 0; the imaginary-axis limit
// 2√2 from |R(iy)|² = 1 − y⁶/72 + y⁸/576 = 1 at y² = 8.
TEST(Stabilitaetsradius, TrifftDieAchsenDesStabilitaetsgebiets) {
    EXPECT_NEAR(berechneStabilitaetsradius(pi), 2.7852935634, 1e-9);
    EXPECT_NEAR(berechneStabilitaetsradius(pi / 2), 2 * std::sqrt(2.0), 1e-9);
    // In between, the region reaches nearer to the origin than either axis:
    // a bound on h·|λ| alone (2.78) does not keep every decaying mode stable.
    double kleinster = 10;
    for (int k = 0; k <= 90; ++k)
        kleinster = std::min(kleinster, berechneStabilitaetsradius(pi / 2 + k * pi / 180));
    EXPECT_LT(kleinster, 2.62);
    EXPECT_GT(kleinster, 2.6);
}

// ---- the eigenvalues ------------------------------------------------------

struct EigenFall {
    const char* name;
    Modelldaten modell;
    std::vector<std::complex<double>> erwartet; // the four eigenvalues, any order
    double toleranz;                            // relative to the largest |λ|
};

void PrintTo(const EigenFall& f, std::ostream* os) {
    *os << f.name;
}

// ω² of the undamped absorber: m1·m2·ω⁴ − (m1·c2 + m2·(c1 + c2))·ω² + c1·c2 = 0
// (det(K − ω²M) = 0 for the two-mass chain), the four roots ±iω.
std::vector<std::complex<double>> ungedaempft(double m1, double c1, double m2, double c2) {
    const double b = m1 * c2 + m2 * (c1 + c2), a = m1 * m2, c = c1 * c2;
    const double w = std::sqrt(b * b - 4 * a * c);
    const double o1 = std::sqrt((b - w) / (2 * a)), o2 = std::sqrt((b + w) / (2 * a));
    return {{0, o1}, {0, -o1}, {0, o2}, {0, -o2}};
}

Modelldaten daten(double m1, double c1, double d1, double m2, double c2, double d2) {
    return {m1, c1, d1, m2, c2, d2};
}

class Eigenwerte : public testing::TestWithParam<EigenFall> {};

TEST_P(Eigenwerte, StimmenMitDerGeschlossenenFormUeberein) {
    const EigenFall& f = GetParam();
    const ModellTilger modell(f.modell);
    const auto lambda = berechneEigenwerte(modell);
    double groesster = 0;
    for (const auto& l : f.erwartet)
        groesster = std::max(groesster, std::abs(l));
    std::vector<bool> genommen(4, false);
    for (const auto& e : f.erwartet) {
        // the nearest computed eigenvalue not yet matched
        std::size_t best = 4;
        for (std::size_t i = 0; i < 4; ++i)
            if (!genommen[i] && (best == 4 || std::abs(lambda[i] - e) < std::abs(lambda[best] - e)))
                best = i;
        ASSERT_LT(best, 4u);
        genommen[best] = true;
        EXPECT_LE(std::abs(lambda[best] - e), f.toleranz * groesster)
            << "expected " << e << ", computed " << lambda[best];
    }
}

// The fastest-decay tuning of the default model (C2 = 5.0625, D2 = 2.25)
// makes the characteristic polynomial λ⁴ + 3λ³ + 15.75λ² + 20.25λ + 45.5625 =
// (λ² + 1.5λ + 6.75)², a double pair −0.75 ± i·√6.1875, by hand; a double root
// is found to about √eps.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Eigenwerte,
    testing::Values(
        EigenFall{"ungedaempft", daten(3, 27, 0, 1, 13, 0), ungedaempft(3, 27, 1, 13), 1e-13},
        EigenFall{"ungedaempft_weich", daten(3, 27, 0, 1e-3, 1e-2, 0),
                  ungedaempft(3, 27, 1e-3, 1e-2), 1e-12},
        EigenFall{"doppeltes_paar",
                  daten(3, 27, 0, 1, 5.0625, 2.25),
                  {{-0.75, std::sqrt(6.1875)},
                   {-0.75, -std::sqrt(6.1875)},
                   {-0.75, std::sqrt(6.1875)},
                   {-0.75, -std::sqrt(6.1875)}},
                  1e-7},
        // c2 = d2 = 0: the main mass alone, a damped oscillator −d1/(2m1) ±
        // i·√(c1/m1 − (d1/(2m1))²), and the free absorber's double zero.
        EigenFall{"losgeloest",
                  daten(3, 27, 1.2, 1, 0, 0),
                  {{-0.2, std::sqrt(9 - 0.04)}, {-0.2, -std::sqrt(9 - 0.04)}, {0, 0}, {0, 0}},
                  1e-7}),
    NachName());

// A coupling of 1e308: its fast mode √(c2·(m1 + m2)/(m1·m2)) (the closed form
// above for c2 ≫ c1) is found although c2² and c1·c2 overflow a double.
TEST(Eigenwerte, SkalierenOhneUeberlauf) {
    const ModellTilger modell(daten(3, 27, 0, 1, 1e308, 0));
    double groesster = 0;
    for (const auto& l : berechneEigenwerte(modell))
        groesster = std::max(groesster, std::abs(l));
    EXPECT_NEAR(groesster / (std::sqrt(1e308) * std::sqrt(4.0 / 3.0)), 1.0, 1e-12);
    const ModellTilger ueberlauf(daten(1e-300, 27, 0, 1, 1e300, 0)); // c2/m1 overflows
    EXPECT_TRUE(std::isnan(berechneSchrittgrenzen(ueberlauf).groesster));
}

// ---- the largest stable step, against the integrator ----------------------

struct SchrittFall {
    const char* name;
    Modelldaten modell;
};

void PrintTo(const SchrittFall& f, std::ostream* os) {
    *os << f.name;
}

// The largest |x1|, |v1|, |x2|, |v2| after a free vibration of n steps of h.
double groessterBetragAmEnde(const Modelldaten& d, double h, int n) {
    ModellTilger modell(d);
    IntegratorRuKu integrator(&modell);
    Laufdaten lauf;
    lauf.h = h;
    lauf.schritte = n;
    double ende[4];
    laufe(integrator, lauf, OhneBeobachter(), ende);
    double m = 0;
    for (double y : ende)
        m = std::isfinite(y) ? std::max(m, std::abs(y)) : HUGE_VAL;
    return m;
}

class GroessterSchritt : public testing::TestWithParam<SchrittFall> {};

// The integrator itself is the oracle: just below the step named the run
// decays, just above it grows without bound.
TEST_P(GroessterSchritt, TrenntAbklingenVonAufschaukeln) {
    const Modelldaten& d = GetParam().modell;
    const Schrittgrenzen g = berechneSchrittgrenzen(ModellTilger(d));
    ASSERT_TRUE(std::isfinite(g.groesster));
    // From x1 = 0.5 no velocity exceeds about ω·0.5 while the modes decay.
    EXPECT_LT(groessterBetragAmEnde(d, g.groesster * 0.999, 100000), 10.0);
    EXPECT_GT(groessterBetragAmEnde(d, g.groesster * 1.001, 100000), 1e3);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, GroessterSchritt,
    testing::Values(SchrittFall{"standard", Modelldaten()},             // a mode at 125.8°
                    SchrittFall{"steif", daten(3, 27, 0, 1e-3, 13, 4)}, // a real mode, −3998
                    SchrittFall{"leicht_gedaempft", daten(3, 27, 0.09, 1, 13, 0.5)},
                    SchrittFall{"ueberkritisch", daten(3, 27, 0, 1, 13, 40)}),
    NachName());

// The disc h·|λ| < 2.78 is not enough: for the default model's fastest mode,
// at 125.8°, the region ends at h·|λ| = 2.623, and a step at 2.7/|λ| grows.
TEST(GroessterSchritt, DieScheibeAlleinReichtNicht) {
    const Schrittgrenzen g = berechneSchrittgrenzen(ModellTilger());
    EXPECT_NEAR(g.betragMax, 4.3517, 1e-4); // vergleich's mode 2
    EXPECT_NEAR(g.radius, 2.623, 1e-3);
    EXPECT_GT(groessterBetragAmEnde(Modelldaten(), 2.7 / g.betragMax, 100000), 1e3);
}

// No decaying mode, no limit: an undamped main mass with a free absorber
// has the limit 2√2/ω1; a model that only grows has none.
TEST(GroessterSchritt, OhneAbklingendeModeUnbegrenzt) {
    EXPECT_NEAR(berechneSchrittgrenzen(ModellTilger(daten(3, 27, 0, 1, 0, 0))).groesster,
                2 * std::sqrt(2.0) / 3, 1e-9);
    // D2 = −4: λ ↦ −λ maps the default model's modes onto these (M·λ² + D·λ +
    // K = 0 with −D), so every mode grows.
    const Schrittgrenzen g = berechneSchrittgrenzen(ModellTilger(daten(3, 27, 0, 1, 13, -4)));
    EXPECT_TRUE(std::isinf(g.groesster)) << g.groesster;
}

// Below the smallest step h/6 rounds to zero or loses digits: at 4.9e-324 a
// step returns the state unchanged; at the smallest step it moves v1.
TEST(KleinsterSchritt, DarunterBewegtSichNichts) {
    EXPECT_EQ(berechneKleinstenSchritt(), 6 * DBL_MIN);
    ModellTilger modell;
    IntegratorRuKu integrator(&modell);
    const double y[4] = {0.5, 0.0, 0.0, 0.0};
    const double* r = integrator.zeitschritt(y, 4.9e-324);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r[i], y[i]) << i;
    r = integrator.zeitschritt(y, berechneKleinstenSchritt());
    EXPECT_LT(r[1], 0.0);
}

} // namespace
