// The comparison's physics against results from outside the code: closed
// forms of the detached absorber and of Den Hartog's invariant points, Vieta's
// relations for the modes, a quadrature of V² for h2, and numerical optima
// for the classical closed forms.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Abstimmungen.h"
#include "ModellTilger.h"
#include "Systemmatrix.h"
#include "Tilgersystem.h"
#include "Vergleich.h"
#include "hilfen.h"
#include "prozess.h"

namespace {

const Tilgerdaten daten = holeTilgerdaten();

TEST(Systemmatrix, MalZustandIstDieRechteSeite) {
    ModellTilger modell;
    modell.setzeParameter(5.0, 2.0);
    const Eigen::Matrix4d a = berechneSystemmatrix(modell);
    const double zustaende[][4] = {{0.5, 0, 0, 0}, {1, 2, 3, 4}, {-0.3, 1.7, 0.25, -2}};
    for (const auto& y : zustaende) {
        const Eigen::Vector4d ay = a * Eigen::Vector4d(y);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ay(i), modell.rechteSeite(y, i), 1e-12) << "component " << i;
    }
    EXPECT_EQ(daten.omega1, 3.0);
    EXPECT_DOUBLE_EQ(daten.mu, 1.0 / 3.0);
}

// With C2 = D2 = 0 the main mass is a single oscillator: V = 1/|1 − (ω/ω1)²|.
TEST(Frequenzgang, OhneTilgerEinfacherSchwinger) {
    const Tilgersystem frei(0.0, 0.0);
    for (double r : {0.01, 0.2, 0.5, 0.9, 0.999, 1.001, 1.5, 3.0}) {
        const double soll = 1.0 / std::abs(1.0 - r * r);
        EXPECT_NEAR(frei.berechneVergroesserung(r * daten.omega1), soll, 1e-12 * soll)
            << "ω/ω1 = " << r;
    }
    EXPECT_EQ(frei.berechneVergroesserung(daten.omega1), INFINITY);
}

// Den Hartog: with f = 1/(1+μ) every damping passes through the two fixed
// points ω/ω1 = √((1 ± √(μ/(2+μ)))/(1+μ)) at the height √(1 + 2/μ).
TEST(Frequenzgang, DenHartogsFestePunkte) {
    const double mu = daten.mu;
    const Kopplung k = berechneKopplung(1 / (1 + mu), 0.0, daten);
    const double hoehe = std::sqrt(1 + 2 / mu);
    EXPECT_DOUBLE_EQ(hoehe, std::sqrt(7.0));
    for (double d2 : {0.5, 1.0, 3.0, 10.0})
        for (double vorzeichen : {-1.0, 1.0}) {
            const double r = std::sqrt((1 + vorzeichen * std::sqrt(mu / (2 + mu))) / (1 + mu));
            EXPECT_NEAR(Tilgersystem(k.c2, d2).berechneVergroesserung(r * daten.omega1), hoehe,
                        1e-9)
                << "D2 = " << d2 << ", ω/ω1 = " << r;
        }
}

// The characteristic polynomial m1·m2·λ⁴ + d2·(m1+m2)·λ³ + … + c1·c2 gives, by
// Vieta, ω_1²·ω_2² = c1·c2/(m1·m2) and 2(ζ_1·ω_1 + ζ_2·ω_2) = d2·(m1+m2)/(m1·m2).
TEST(Moden, VietaUndAbklingrate) {
    const double paare[][2] = {{13, 4}, {5, 2}, {5.0625, 1.0334}, {2, 0.1}};
    for (const auto& p : paare) {
        const Tilgersystem::Moden m = Tilgersystem(p[0], p[1]).berechneModen();
        ASSERT_EQ(m.formen.size(), 2u);
        const auto& a = m.formen[0];
        const auto& b = m.formen[1];
        EXPECT_LE(a.omega, b.omega);
        EXPECT_NEAR(a.omega * a.omega * b.omega * b.omega, daten.c1 * p[0] / (daten.m1 * daten.m2),
                    1e-10);
        EXPECT_NEAR(2 * (a.zeta * a.omega + b.zeta * b.omega),
                    p[1] * (daten.m1 + daten.m2) / (daten.m1 * daten.m2), 1e-10);
        EXPECT_DOUBLE_EQ(m.abklingrate, std::min(a.zeta * a.omega, b.zeta * b.omega));
    }
}

// Simpson's rule for (1/ω1)·∫₀^∞ V² dω after ω = tan θ, far finer than the
// width of any resonance here.
double h2DurchQuadratur(const Tilgersystem& s) {
    const int n = 200000;
    const double ende = std::acos(-1.0) / 2, h = ende / n;
    double summe = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double theta = k * h;
        const double v = s.berechneVergroesserung(std::tan(theta));
        const double f = k == n ? 0.0 : v * v / (std::cos(theta) * std::cos(theta));
        summe += (k == 0 || k == n ? 1 : k % 2 == 1 ? 4 : 2) * f;
    }
    return summe * h / 3 / s.holeOmega1();
}

TEST(H2, LyapunovGleichQuadratur) {
    const double paare[][2] = {{13, 4}, {5, 2}, {5.0625, 1.0334}};
    for (const auto& p : paare) {
        const Tilgersystem s(p[0], p[1]);
        const double lyapunov = s.berechneH2();
        EXPECT_NEAR(lyapunov, h2DurchQuadratur(s), 1e-6 * lyapunov) << p[0] << ", " << p[1];
    }
}

// The closed forms against the model: each tuning is where a search on the
// model lands. The peak's and σ's optima are kinks, hence 1e-3.
TEST(KlassischeAbstimmungen, SindDieOptimaDesModells) {
    const std::vector<KlassischeAbstimmung> a = berechneKlassischeAbstimmungen(daten.mu);
    ASSERT_EQ(a.size(), 4u);
    auto kopplung = [&](int i) { return berechneKopplung(a[i].f, a[i].zeta, daten); };
    const Kopplung denHartog = kopplung(0);
    EXPECT_EQ(std::string(a[0].name), "den-hartog");
    EXPECT_DOUBLE_EQ(denHartog.c2, 5.0625);

    struct Fall {
        const char* name;
        Kopplung gefunden, soll;
        double toleranz;
    } const faelle[] = {
        {"h-infinity", sucheMinimumSpitze(denHartog), kopplung(1), 1e-3},
        {"h2", sucheMinimumH2(denHartog), kopplung(2), 1e-4},
        {"fastest-decay", sucheGroessteAbklingrate(denHartog), kopplung(3), 1e-3},
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(f.gefunden.c2, f.soll.c2, f.toleranz * f.soll.c2) << f.name;
        EXPECT_NEAR(f.gefunden.d2, f.soll.d2, f.toleranz * f.soll.d2) << f.name;
    }
    const Kopplung schnell = kopplung(3);
    EXPECT_NEAR(Tilgersystem(schnell.c2, schnell.d2).berechneModen().abklingrate, 0.75, 1e-6);
}

class Vergleichszeilen : public testing::Test {
  protected:
    static void SetUpTestSuite() { vergleich = new Vergleich(berechneVergleich({{2.5, 0.5}})); }
    static void TearDownTestSuite() { delete vergleich; }
    static Vergleich* vergleich;
};
Vergleich* Vergleichszeilen::vergleich = nullptr;

TEST_F(Vergleichszeilen, FolgeUndFigurWieAbstimmung) {
    const std::vector<std::string> namen = {"start",      "search", "figure-minimum", "den-hartog",
                                            "h-infinity", "h2",     "fastest-decay",  "pair"};
    ASSERT_EQ(vergleich->zeilen.size(), namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i)
        EXPECT_EQ(vergleich->zeilen[i].name, namen[i]);

    // The first and the last error abstimmung prints.
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt"));
    ASSERT_EQ(zeilen.size(), 102u);
    auto gedruckterFehler = [&](std::size_t i) {
        const auto von = zeilen[i].find("Fehler=") + 7;
        return zeilen[i].substr(von, zeilen[i].find(' ', von) - von);
    };
    EXPECT_EQ(alsText(vergleich->zeilen[0].figur), gedruckterFehler(0));
    EXPECT_EQ(alsText(vergleich->zeilen[1].figur), gedruckterFehler(99));
    EXPECT_EQ(vergleich->zeilen[1].c2, 5.0);
    EXPECT_EQ(vergleich->zeilen[1].d2, 2.0);
    EXPECT_EQ(vergleich->zeilen[7].c2, 2.5);

    // The figure's minimum lies below the search's stopping point.
    EXPECT_LT(vergleich->zeilen[2].figur, vergleich->zeilen[1].figur);
    ASSERT_EQ(vergleich->pfad.size(), 101u);
    EXPECT_EQ(vergleich->pfad[3].c2, 5.0);
}

} // namespace
