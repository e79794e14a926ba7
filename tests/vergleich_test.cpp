// The comparison's physics against results from outside the code: closed
// forms of the detached absorber and of Den Hartog's invariant points, Vieta's
// relations for the modes, a quadrature of V² for h2, and numerical optima
// for the classical closed forms.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Abstimmungen.h"
#include "Arbeitsteilung.h"
#include "Entwurf.h"
#include "Fehler.h"
#include "IntegratorRuKu.h"
#include "Karte.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "NelderMead.h"
#include "Tilgersystem.h"
#include "Uebertragung.h"
#include "Vergleich.h"
#include "Vergleichstabelle.h"
#include "Verstimmung.h"
#include "hilfen.h"
#include "prozess.h"
#include "systemmatrix.h"

namespace {

const Modelldaten standard;
const Tilgerdaten daten = berechneTilgerdaten(standard);

// A of the textbook model with (C2, D2) = (5, 2), written from the equations
// of motion by hand: rows (0, 1, 0, 0), (−(27+5)/3, −2/3, 5/3, 2/3),
// (0, 0, 0, 1), (5, 2, −5, −2).
TEST(Systemmatrix, IstDieHandgeschriebene) {
    ModellTilger modell;
    modell.setzeParameter(5.0, 2.0);
    const Eigen::Matrix4d a = berechneSystemmatrix(modell);
    Eigen::Matrix4d soll;
    soll << 0, 1, 0, 0, -32.0 / 3, -2.0 / 3, 5.0 / 3, 2.0 / 3, 0, 0, 0, 1, 5, 2, -5, -2;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a(i, j), soll(i, j), 1e-15) << "A(" << i << ", " << j << ")";
    EXPECT_EQ(daten.omega1, 3.0);
    EXPECT_DOUBLE_EQ(daten.mu, 1.0 / 3.0);
}

// With C2 = D2 = 0 the main mass is a single oscillator: V = 1/|1 − (ω/ω1)²|.
TEST(Frequenzgang, OhneTilgerEinfacherSchwinger) {
    const Tilgersystem frei(standard, Kopplung{0.0, 0.0});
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
            EXPECT_NEAR(
                Tilgersystem(standard, Kopplung{k.c2, d2}).berechneVergroesserung(r * daten.omega1),
                hoehe, 1e-9)
                << "D2 = " << d2 << ", ω/ω1 = " << r;
        }
}

// The characteristic polynomial m1·m2·λ⁴ + d2·(m1+m2)·λ³ + … + c1·c2 gives, by
// Vieta, ω_1²·ω_2² = c1·c2/(m1·m2) and 2(ζ_1·ω_1 + ζ_2·ω_2) = d2·(m1+m2)/(m1·m2).
TEST(Moden, VietaUndAbklingrate) {
    const double paare[][2] = {{13, 4}, {5, 2}, {5.0625, 1.0334}, {2, 0.1}};
    for (const auto& p : paare) {
        const Tilgersystem::Moden m = Tilgersystem(standard, Kopplung{p[0], p[1]}).berechneModen();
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

// V by the other route, the oracle of the transfer function's: the 4×4 state
// equations (iωI − A)·x = b solved by Eigen's LU, A from the model's
// right-hand side; b = (0, 1/m1, 0, 0) and V = c1·|x1| for a force on the
// main mass, b = (0, −1, 0, −1) and V = ω1²·|x1| for a ground acceleration.
class LuFrequenzgang {
  public:
    LuFrequenzgang(const Modelldaten& m, Kopplung k, Anregung anregung = Anregung::kraft)
        : omega1(std::sqrt(m.c1 / m.m1)) {
        const ModellTilger modell(mitKopplung(m, k));
        a = berechneSystemmatrix(modell);
        if (anregung == Anregung::kraft) {
            b << 0.0, 1.0 / m.m1, 0.0, 0.0;
            verstaerkung = m.c1;
        } else {
            b << 0.0, -1.0, 0.0, -1.0;
            verstaerkung = m.c1 / m.m1;
        }
    }
    double berechneVergroesserung(double omega) const {
        const Eigen::Matrix4cd m = std::complex<double>(0.0, omega) * Eigen::Matrix4cd::Identity() -
                                   a.cast<std::complex<double>>();
        const Eigen::Vector4cd x = m.partialPivLu().solve(b.cast<std::complex<double>>());
        const double v = std::abs(x(0)) * verstaerkung;
        return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
    }
    double holeOmega1() const { return omega1; }

  private:
    Eigen::Matrix4d a;
    Eigen::Vector4d b;
    double verstaerkung, omega1;
};

// The engine's V (the transfer function, in long double) against the LU
// route, across resonances, for force and base, undamped and damped main
// systems.
TEST(Frequenzgang, UebertragungWieLu) {
    const Modelldaten gedaempftesModell{3, 27, 2, 1, 0, 0};
    for (const Modelldaten& m : {standard, gedaempftesModell})
        for (Anregung a : {Anregung::kraft, Anregung::boden})
            for (const Kopplung k : {Kopplung{13, 4}, Kopplung{5, 2}, Kopplung{2, 0.1},
                                     Kopplung{0, 2}, Kopplung{8, 0}}) {
                const Tilgersystem s(m, k, a);
                const LuFrequenzgang lu(m, k, a);
                for (int i = 1; i <= 400; ++i) {
                    const double w = 0.01 * i;
                    const double soll = lu.berechneVergroesserung(w);
                    EXPECT_NEAR(s.berechneVergroesserung(w), soll, 1e-10 * soll)
                        << m.d1 << " " << k.c2 << "," << k.d2 << " ω = " << w;
                }
            }
}

// Simpson's rule for (1/ω1)·∫₀^∞ V² dω after ω = tan θ, far finer than the
// width of any resonance here.
double h2DurchQuadratur(const LuFrequenzgang& s) {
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
        const Tilgersystem s(standard, Kopplung{p[0], p[1]});
        const double lyapunov = s.berechneH2();
        EXPECT_NEAR(lyapunov, h2DurchQuadratur(LuFrequenzgang(standard, Kopplung{p[0], p[1]})),
                    1e-6 * lyapunov)
            << p[0] << ", " << p[1];
    }
}

// The closed forms against the model: each tuning is where a search on the
// model lands. The peak's and σ's optima are kinks, hence 1e-3.
TEST(KlassischeAbstimmungen, SindDieOptimaDesModells) {
    const std::vector<KlassischeAbstimmung> a = berechneKlassischeAbstimmungen(daten.mu);
    ASSERT_EQ(a.size(), 4u);
    auto kopplung = [&](int i) { return berechneKopplung(a[i].f, a[i].zeta, daten); };
    const Kopplung denHartog = kopplung(0);
    EXPECT_EQ(std::string(holeName(a[0].art)), "den-hartog");
    EXPECT_DOUBLE_EQ(denHartog.c2, 5.0625);

    struct Fall {
        const char* name;
        Kopplung gefunden, soll;
        double toleranz;
    } const faelle[] = {
        {"h-infinity", sucheMinimumSpitze(standard, denHartog), kopplung(1), 1e-3},
        {"h2", sucheMinimumH2(standard, denHartog), kopplung(2), 1e-4},
        {"fastest-decay", sucheGroessteAbklingrate(standard, denHartog), kopplung(3), 1e-3},
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(f.gefunden.c2, f.soll.c2, f.toleranz * f.soll.c2) << f.name;
        EXPECT_NEAR(f.gefunden.d2, f.soll.d2, f.toleranz * f.soll.d2) << f.name;
    }
    const Kopplung schnell = kopplung(3);
    EXPECT_NEAR(
        Tilgersystem(standard, Kopplung{schnell.c2, schnell.d2}).berechneModen().abklingrate, 0.75,
        1e-6);
}

class Vergleichszeilen : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        vergleich = new Vergleich(berechneVergleich(
            Aufgabe{{Modelldaten(), Laufdaten(), 100, 1.0, Anregung::kraft}, {{2.5, 0.5}}}));
    }
    static void TearDownTestSuite() { delete vergleich; }
    static Vergleich* vergleich;
};
Vergleich* Vergleichszeilen::vergleich = nullptr;

TEST_F(Vergleichszeilen, FolgeUndFigurWieAbstimmung) {
    const std::vector<std::string> namen = {
        "start",      "search",        "figure-minimum", "den-hartog",    "h-infinity",
        "h2",         "ioi-ikeda",     "sadek",          "fastest-decay", "optimum-peak",
        "optimum-h2", "optimum-decay", "pair 2.5,0.5"};
    ASSERT_EQ(vergleich->zeilen.size(), namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i)
        EXPECT_EQ(holeZeilenname(vergleich->zeilen[i]), namen[i]);

    // The first and the last error abstimmung prints.
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt"));
    ASSERT_EQ(zeilen.size(), 102u);
    auto gedruckterFehler = [&](std::size_t i) {
        const auto von = zeilen[i].find("Fehler=") + 7;
        return zeilen[i].substr(von, zeilen[i].find(' ', von) - von);
    };
    const Zeile& suche = findeZeile(*vergleich, Zeilenart::suche);
    EXPECT_EQ(alsText(findeZeile(*vergleich, Zeilenart::start).figur), gedruckterFehler(0));
    EXPECT_EQ(alsText(suche.figur), gedruckterFehler(99));
    EXPECT_EQ(suche.c2, 5.0);
    EXPECT_EQ(suche.d2, 2.0);
    EXPECT_EQ(findeZeile(*vergleich, Zeilenart::paar).c2, 2.5);

    // The figure's minimum lies below the search's stopping point.
    EXPECT_LT(findeZeile(*vergleich, Zeilenart::figurMinimum).figur, suche.figur);
    ASSERT_EQ(vergleich->pfad.size(), 101u);
    EXPECT_EQ(vergleich->pfad[3].c2, 5.0);
}

// The figure's minimum is a minimum to the digits the table gives: no
// neighbour at ±1e-6 relative in C2 or D2 scores lower (a search stopped at
// 1e-3 would land at (4.8114, 2.0838), where some do).
TEST_F(Vergleichszeilen, MinimumDerFigurOhneTieferenNachbarn) {
    const Zeile& minimum = findeZeile(*vergleich, Zeilenart::figurMinimum);
    Fehler fehler;
    const double mitte[2] = {minimum.c2, minimum.d2};
    const double wert = fehler.berechneFehler(mitte);
    for (double faktor : {1 - 1e-6, 1 + 1e-6}) {
        const double c2[2] = {minimum.c2 * faktor, minimum.d2};
        const double d2[2] = {minimum.c2, minimum.d2 * faktor};
        EXPECT_GE(fehler.berechneFehler(c2), wert) << "C2 · " << faktor;
        EXPECT_GE(fehler.berechneFehler(d2), wert) << "D2 · " << faktor;
    }
}

// A light absorber's figure has a long, flat valley: one Nelder–Mead run to
// 1e-8 stopped 6e-8 above the minimum. The search, restarted to 1e-13, ends
// no higher than the pair an independent 50-digit check found, (0.000856346151257,
// 0.00602594543371) at 7.32744435e-28, and no neighbour scores lower.
TEST(FigurMinimum, LeichterTilgerOhneTieferenNachbarn) {
    const Modelldaten modell{3.3, 0.02, 0.0262315, 0.159424, 0.000856, 0.006};
    Laufdaten lauf;
    lauf.h = 1.35;
    lauf.schritte = 1200;
    lauf.x1 = 0.01;
    const Suchergebnis e = sucheMinimumFigur(modell, lauf, {modell.c2, modell.d2});
    ASSERT_TRUE(e.hatPaar());
    EXPECT_EQ(e.hinweis, Suchhinweis::keiner);
    EXPECT_GE(e.laeufe, 2);
    Fehler fehler(modell, lauf);
    const double mitte[2] = {e.paar.c2, e.paar.d2};
    const double wert = fehler.berechneFehler(mitte);
    const double unabhaengig[2] = {0.000856346151257, 0.00602594543371};
    EXPECT_LE(wert, fehler.berechneFehler(unabhaengig) * (1 + 1e-10));
    for (double schritt : {1e-5, 1e-6, 1e-7})
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                const double p[2] = {e.paar.c2 * (1 + i * schritt), e.paar.d2 * (1 + j * schritt)};
                EXPECT_GE(fehler.berechneFehler(p), wert) << schritt << " " << i << " " << j;
            }
}

// The least-peak search starts from the rule that is best in its criterion,
// H∞ exact (the exact minimum for d1 = 0), and its restarts run: one run
// alone stalls on the kink of two equal peaks.
TEST(OptimaUndRegeln, SucheStartetBeiDerBestenRegelMitNeustarts) {
    const Tilgerdaten d = berechneTilgerdaten(standard);
    std::vector<Kopplung> regeln;
    Kopplung hUnendlich{};
    for (const KlassischeAbstimmung& r : berechneRegeln(d.mu, d.zeta1, Anregung::kraft)) {
        regeln.push_back(berechneKopplung(r.f, r.zeta, d));
        if (r.art == Zeilenart::hUnendlich)
            hUnendlich = regeln.back();
    }
    const Optima o = sucheOptima(standard, Anregung::kraft, regeln);
    EXPECT_EQ(o.spitze.start.c2, hUnendlich.c2);
    EXPECT_EQ(o.spitze.start.d2, hUnendlich.d2);
    EXPECT_GE(o.spitze.laeufe, 2);
    EXPECT_EQ(o.spitze.hinweis, Suchhinweis::keiner);
    // Nishihara and Asami's optimum is the closed form's: the search ends at
    // its peak to 1e-9.
    const double soll = berechneKriterien(standard, hUnendlich, Anregung::kraft).spitze;
    EXPECT_NEAR(berechneKriterien(standard, o.spitze.paar, Anregung::kraft).spitze, soll,
                1e-9 * soll);
}

// ---- the criteria against 60-digit reference values ------------------------

const double keine = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One coupling with its modes, σ, peak and h2 as tools/referenzwerte.py
// computes them in 60-digit arithmetic (mpmath): roots by polyroots, the peak
// from the exact stationary polynomial, h2 by quadrature. keine: a mode that
// does not oscillate; for an undamped row the peak lies at the lowest mode.
struct Referenz {
    const char* name; // C2,D2
    double c2, d2;
    double mode1Omega, mode1Zeta, mode2Omega, mode2Zeta, sigma, spitze, spitzenOmega, h2;
};

void PrintTo(const Referenz& r, std::ostream* os) {
    *os << "(" << r.name << ")";
}

const Referenz referenzen[] = {
    {"0,2", 0, 2, 2.8357359089598871529, 0.07550949171070195661, keine, keine,
     0.21412497711134647726, 7.1366915522629711199, 2.8203686738639917813,
     11.257373675363425771}, // pure damper
    {"13,4", 13, 4, 2.4855990829474427797, 0.048078549317979457461, 4.3517290864001669185,
     0.58532197616178238242, 0.11950399809421313997, 10.171482552699660821, 2.4803677727272278674,
     13.109361937201853267}, // start
    {"5.0625,2.25", 5.0625, 2.25, 2.5980762113533159403, 0.28867513459481288225,
     2.5980762113533159403, 0.28867513459481288225, 0.75, 3.6242420739634257448,
     2.5402311654651698887, 6.2831853071795864769}, // fastest decay: a double pair
    {"0,1e-3", 0, 1e-3, 2.9999999444444480453, 0.000055555550411522700427, keine, keine,
     0.00016666664814814883402, 9000.0011805556026556, 2.9999999351851906579,
     14137.169035549171966},
    {"0,1e6", 0, 1e6, 2.5980762113549600354, 3.247595264181369331e-7, keine, keine,
     8.4374999999786425781e-7, 1539600.7178462279382, 2.5980762113546860195,
     2094395.1024073326592}, // the damper locks the absorber
    {"1e-3,1e-3", 1e-3, 1e-3, 0.031622191531633638914, 0.015810510061268963627,
     3.0000555056454169968, 0.000055566868340502586208, 0.00016670368929639879951,
     8997.8347220882811328, 3.0000554963822151036, 14133.504154400739784},
    {"1e-3,1e6", 1e-3, 1e6, 2.5980762113549597106, 3.2475952641813746078e-7, keine, keine,
     1.000000000000001e-9, 1539600.7178462254365, 2.5980762113546856948,
     2094395.1024073289944}, // creeps back through its damper
    {"0.1,0.1", 0.1, 0.1, 0.31569699053145007872, 0.15725340128916814252, 3.0050438442681477958,
     0.0056645566623962021601, 0.017022241128841831973, 87.970916668507143134,
     3.0049474250014815723, 137.94694556818293347},
    {"1e3,1e3", 1e3, 1e3, 2.5977943594557246691, 0.00028323931114896432935, keine, keine,
     0.00073579748487890448482, 1765.2445523787539274, 2.5977941510480399312,
     2401.0248040410515902},
    {"1e3,1e-3", 1e3, 1e-3, 2.5958757481349140464, 2.2088127348968721823e-9, 36.545789941299162505,
     0.000018241798410543726663, 5.7338034106903436429e-9, 225980726.67032211826,
     2.5958757481349140337, 306629701.64995049296},
    {"1e6,1e-3", 1e6, 1e-3, 2.5980740192181893662, 2.1921434498320682193e-15, 1154.7015126623520609,
     5.7734978204355421139e-7, 5.6953509434080287435e-15, 228086878293107.99482,
     2.5980740192181893662, 310277090732811.01684}, // stiff and lightly damped
    {"1e6,1", 1e6, 1, 2.598074019218189381, 2.1921434498172712034e-12, 1154.7015126623520543,
     0.00057734978204355421467, 5.6953509433695850334e-12, 228086878294.6475914,
     2.598074019218189381, 310277090734.90540985},
    {"1e6,1e6", 1e6, 1e6, 2.5980759284992458694, 2.8285545583426827213e-7, keine, keine,
     7.3487995104769397328e-7, 1767687.2608948096695, 2.5980759284990380046, 2404672.1931260065071},
    {"5,0", 5, 0, 1.946393151488876618, 0.0, 3.4464794162309842038, 0.0, 0.0, inf,
     1.946393151488876618, inf},                             // undamped
    {"0,0", 0, 0, 3.0, 0.0, keine, keine, 0.0, inf, 3, inf}, // detached
    {"1e6,0", 1e6, 0, 2.5980740192181893662, 0.0, 1154.7015126623520609, 0.0, 0.0, inf,
     2.5980740192181893662, inf}, // undamped, stiff
    {"1e8,1", 1e8, 1, 2.5980761894320470747, 2.1921269697939919523e-16, 11547.005481220377737,
     0.000057735026431823219003, 5.6953128844335947712e-16, 2280889740658988.6184,
     2.5980761894320470747, 3102807192581903.6717}, // beyond [1e-3, 1e6]
    {"1e12,1e12", 1e12, 1e12, 2.5980762113530330852, 2.8285507139772125321e-13, keine, keine,
     7.3487903225898330609e-13, 1767689713071.9575615, 2.5980762113530330852,
     2404675858299.6333368}, // beyond [1e-3, 1e6]
    {"1e16,1", 1e16, 1, 2.5980762113533157211, 2.1921268033293619893e-32, 115470053.83792516264,
     5.773502691896257158e-9, 5.6953125000000038443e-32, 2.2808899523540749774e31,
     2.5980762113533157211, 3.1028075591010266938e31}, // beyond [1e-3, 1e6]
};

// Within 1e-9 relative for C2 and D2 in {0} ∪ [1e-3, 1e6], 1e-6 beyond; a
// damping ratio or a decay rate σ/ω1 below 1e-6 within 1e-3, with the right
// sign and never 0 where it is positive.
void vergleiche(const char* spalte, double ist, double soll, double toleranz, bool klein) {
    if (std::isnan(soll)) {
        EXPECT_TRUE(std::isnan(ist)) << spalte << " = " << ist;
        return;
    }
    if (std::isinf(soll) || soll == 0) {
        EXPECT_EQ(ist, soll) << spalte;
        return;
    }
    const double grenze = klein && std::abs(soll) < 1e-6 ? std::max(toleranz, 1e-3) : toleranz;
    EXPECT_NEAR(ist, soll, grenze * std::abs(soll)) << spalte;
    EXPECT_EQ(std::signbit(ist), std::signbit(soll)) << spalte;
}

class Kriterien : public testing::TestWithParam<Referenz> {};

TEST_P(Kriterien, WieDieReferenz) {
    const Referenz& r = GetParam();
    const bool imBereich = r.c2 <= 1e6 && r.d2 <= 1e6;
    const double t = imBereich ? 1e-9 : 1e-6;
    const Tilgersystem s(standard, Kopplung{r.c2, r.d2});
    // Beyond the range, what the rounding of Δ's coefficients leaves of a
    // tiny damping term, as the row's remark states it.
    const double schranke = static_cast<double>(s.holeUebertragung().berechneAbklingfehler());
    const double ts = imBereich ? t : std::max(t, schranke);
    if (schranke > 1e-6) {
        EXPECT_FALSE(imBereich);
        EXPECT_NE(beschreibeBemerkung(berechneZeile(Zeilenart::paar, {r.c2, r.d2}, Aufgabe()))
                      .find("only to \u00b1"),
                  std::string::npos);
    }
    const Tilgersystem::Moden& m = s.berechneModen();
    ASSERT_GE(m.formen.size(), 1u);
    const Tilgersystem::Eigenform zweite =
        m.formen.size() > 1 ? m.formen[1] : Tilgersystem::Eigenform{keine, keine};
    vergleiche("mode 1 ω", m.formen[0].omega, r.mode1Omega, t, false);
    vergleiche("mode 1 ζ", m.formen[0].zeta, r.mode1Zeta, ts, true);
    vergleiche("mode 2 ω", zweite.omega, r.mode2Omega, t, false);
    vergleiche("mode 2 ζ", zweite.zeta, r.mode2Zeta, t, true);
    vergleiche("σ", m.abklingrate, r.sigma, ts, r.sigma / daten.omega1 < 1e-6);
    const Spitze spitze = s.berechneSpitze();
    vergleiche("peak", spitze.hoehe, r.spitze, ts, false);
    vergleiche("peak at", spitze.omega, r.spitzenOmega, t, false);
    vergleiche("h2", s.berechneH2(), r.h2, t, false);
    // The stability verdict: Routh–Hurwitz, never contradicted by σ.
    EXPECT_EQ(s.holeUebertragung().istAsymptotischStabil(), r.sigma > 0);
}

// "1e-3,1e6" → "C1e_3_D1e6"
std::string alsTestname(const testing::TestParamInfo<Referenz>& fall) {
    std::string name = std::string("C") + fall.param.name;
    for (char& c : name)
        if (c == ',')
            c = 'D';
        else if (c == '-' || c == '.')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Randpaare, Kriterien, testing::ValuesIn(referenzen), alsTestname);

// ---- the classical rules for other mass ratios -------------------------------

// A model m1 = 2, c1 = 8 (ω1 = 2), m2 = μ·m1, so that m2 ≠ 1 shows where m2
// stands in a formula.
Tilgerdaten modellMit(double mu) {
    Tilgerdaten d{};
    d.m1 = 2;
    d.c1 = 8;
    d.m2 = mu * d.m1;
    d.omega1 = 2;
    d.mu = mu;
    return d;
}

double spitzeBei(const Tilgerdaten& d, Kopplung k) {
    return static_cast<double>(
        Uebertragung({d.m1, d.c1, 0, d.m2, k.c2, k.d2}).berechneSpitze().hoehe);
}

// The least highest peak, by Nelder–Mead from start.
double kleinsteSpitze(const Tilgerdaten& d, Kopplung start) {
    NelderMeadAufgabe a;
    a.ziel = [&d](const std::vector<double>& x) { return spitzeBei(d, {x[0], x[1]}); };
    a.xtolRel = 1e-12;
    a.schritt = {0.05 * start.c2, 0.05 * start.d2};
    return minimiereNelderMead(a, {start.c2, start.d2}).wert;
}

// Den Hartog's rule approximates the H∞ optimum: its peak is within 0.2 % of
// the least (in ζ relative to ω1 rather than ωa it is 13 % off at μ = 1/3);
// Nishihara and Asami's closed form is that optimum.
TEST(KlassischeAbstimmungen, DenHartogNaheAmHUnendlichOptimum) {
    for (double mu : {0.01, 0.05, 0.1, 1.0 / 3}) {
        const Tilgerdaten d = modellMit(mu);
        const std::vector<KlassischeAbstimmung> a = berechneKlassischeAbstimmungen(mu);
        const Kopplung denHartog = berechneKopplung(a[0].f, a[0].zeta, d);
        const double optimum = kleinsteSpitze(d, denHartog);
        const double abstand = spitzeBei(d, denHartog) / optimum - 1;
        EXPECT_GE(abstand, 0.0) << "μ = " << mu;
        EXPECT_LT(abstand, 2e-3) << "μ = " << mu;
        EXPECT_NEAR(spitzeBei(d, berechneKopplung(a[1].f, a[1].zeta, d)), optimum, 1e-9 * optimum)
            << "μ = " << mu;
    }
}

// Limits worked out by hand: a very stiff or very strongly damped coupling
// locks the absorber to the main mass, which then swings at √(c1/(m1+m2));
// a coupling without spring or damper leaves the main oscillator alone at ω1.
TEST(Kriterien, GrenzfaelleVonHand) {
    const double gesperrt = std::sqrt(daten.c1 / (daten.m1 + daten.m2));
    EXPECT_DOUBLE_EQ(gesperrt, 2.598076211353316);
    for (const Kopplung k : {Kopplung{1e16, 1}, Kopplung{0, 1e9}, Kopplung{1e9, 1e9}})
        EXPECT_NEAR(Tilgersystem(standard, Kopplung{k.c2, k.d2}).berechneModen().formen[0].omega,
                    gesperrt, 1e-8 * gesperrt)
            << k.c2 << ", " << k.d2;
    const Tilgersystem frei(standard, Kopplung{0, 0});
    EXPECT_EQ(frei.berechneModen().formen[0].omega, daten.omega1);
    EXPECT_EQ(frei.berechneModen().abklingrate, 0.0);
    EXPECT_EQ(frei.berechneSpitze().omega, daten.omega1);
}

// Up to ±DBL_MAX: a row, never an abort, a negative h2 or a wrong verdict;
// where double cannot hold a number, the remark says so. This rests on long
// double's exponent (Routh–Hurwitz's determinant multiplies six of the
// model's numbers): x86's 80-bit format and 64-bit ARM Linux's quad hold
// DBL_MAX⁶; where long double is double the claim is not made.
TEST(Kriterien, BisZumGroesstenDouble) {
    const double g = std::numeric_limits<double>::max();
    if (std::numeric_limits<long double>::max_exponent <
        6 * std::numeric_limits<double>::max_exponent)
        GTEST_SKIP() << "long double has no wider exponent than double here";
    const Zeile z = berechneZeile(Zeilenart::paar, {g, 1}, Aufgabe());
    EXPECT_GT(z.abklingrate, -1e-300);
    EXPECT_NE(beschreibeBemerkung(z).find("\u03c3 below the range of double"), std::string::npos)
        << beschreibeBemerkung(z);
    EXPECT_NE(beschreibeBemerkung(z).find("peak and h2 beyond the range of double"),
              std::string::npos);
    EXPECT_NE(beschreibeBemerkung(z).find("figure: the run overflows"), std::string::npos);
    for (const Kopplung k : {Kopplung{g, g}, Kopplung{-g, g}, Kopplung{g, -g}, Kopplung{1e-300, g},
                             Kopplung{g, 1e-300}, Kopplung{-1e-300, 1}}) {
        const Tilgersystem s(standard, Kopplung{k.c2, k.d2});
        const bool stabil = k.c2 > 0 && k.d2 > 0;
        EXPECT_EQ(s.holeUebertragung().istAsymptotischStabil(), stabil) << k.c2 << ", " << k.d2;
        const double h2 = s.berechneH2();
        EXPECT_TRUE(h2 > 0) << k.c2 << ", " << k.d2;
        if (!stabil) {
            EXPECT_LT(s.berechneModen().abklingrate, 0.0) << k.c2 << ", " << k.d2;
        }
    }
}

// Couplings far below the main system's (m1 = c1 = 1, m2 = 0.005): the
// absorber's mode lies beside the numerator's zero, closer than the factors
// of |N|² and |Δ|² resolve, and gave false peaks (169.9 at 1e-45, 8.5e133 at
// 1e-308). Under a force the main mass does not see it: the peak is the main
// oscillator's, 1/(2ζ1·√(1 − ζ1²)) (relative corrections of the size of the
// coupling). With D2 = 0 the absorber's zero lies on the axis and the peak
// beside it is c1/(d1·ωa), ωa = √(C2/m2) (the receptance 1/(K1 − C2²/N):
// C2²/N runs over all reals near ωa, so |·| is at least Im K1 = d1·ω). Under
// ground acceleration the absorber is driven directly and its peak is real
// (tools/grenzwerte.py winzig, 120 and 800 digits).
TEST(Kriterien, WinzigeKopplungen) {
    const double d1 = 0.029, zeta1 = d1 / 2;
    const double hauptschwinger = 1 / (2 * zeta1 * std::sqrt(1 - zeta1 * zeta1));
    const double denormMin = std::numeric_limits<double>::denorm_min();
    struct Fall {
        Kopplung k;
        Anregung anregung;
        double spitze;
    } const faelle[] = {
        {{1e-20, 1e-20}, Anregung::kraft, hauptschwinger},
        {{1e-45, 1e-45}, Anregung::kraft, hauptschwinger},
        {{1e-50, 1e-50}, Anregung::kraft, hauptschwinger},
        {{1e-100, 1e-100}, Anregung::kraft, hauptschwinger},
        {{1e-200, 1e-200}, Anregung::kraft, hauptschwinger},
        {{1e-308, 1e-308}, Anregung::kraft, hauptschwinger},
        {{denormMin, 0}, Anregung::kraft, 1 / (d1 * std::sqrt(denormMin / 0.005))},
        {{1e-20, 1e-20}, Anregung::boden, 3535533.90593},
        {{1e-45, 1e-45}, Anregung::boden, 1.11803398875e19},
        {{1e-308, 1e-308}, Anregung::boden, 3.53553390593274e150},
    };
    for (const Fall& f : faelle) {
        const Modelldaten m{1, 1, d1, 0.005, f.k.c2, f.k.d2};
        const Uebertragung u(m, f.anregung);
        ASSERT_TRUE(u.istAsymptotischStabil()) << f.k.c2;
        const double spitze = static_cast<double>(u.berechneSpitze().hoehe);
        EXPECT_NEAR(spitze, f.spitze, 1e-9 * f.spitze)
            << f.k.c2 << ", " << f.k.d2 << (f.anregung == Anregung::boden ? " base" : "");
        // The peak comes from the absorber's own factor: the refinements of
        // the other candidates, which stall on its flanks, say nothing of it.
        EXPECT_EQ(u.holeKappungen(), 0u)
            << f.k.c2 << (f.anregung == Anregung::boden ? " base" : "");
        // The detuned peak of a stable system is finite.
        EXPECT_TRUE(std::isfinite(berechneSchlimmsteSpitze(m, f.k, f.anregung, 0.9, 1.1)))
            << f.k.c2;
    }
    // (denorm_min, 0) under a ground acceleration: its peak lies beyond the
    // range of double (tools/grenzwerte.py winzig: at least 5.3e321), so the
    // double is inf, not a finite value of the wrong size (it printed
    // 7.3e178); long double holds it where its exponent is wider.
    const Uebertragung u({1, 1, d1, 0.005, denormMin, 0}, Anregung::boden);
    ASSERT_TRUE(u.istAsymptotischStabil());
    const long double spitze = u.berechneSpitze().hoehe;
    EXPECT_TRUE(std::isinf(static_cast<double>(spitze)));
    const bool weiter =
        std::numeric_limits<long double>::max_exponent > std::numeric_limits<double>::max_exponent;
    if (weiter) {
        EXPECT_GT(spitze, 5.3e321L);
    }
}

// Near the stability boundary (D2 < 0 taking back what d1 gives, 1e-11 to
// 1e-15 relative in D2 from where Routh–Hurwitz's determinant vanishes) σ is
// the small difference of Δ's coefficients, and the estimated error is a
// bound: σ and the peak lie within it of 60-digit values (tools/grenzwerte.py
// rand, mpmath: the
// boundary by findroot on the determinant, σ from polyroots, the peak from
// the exact stationary polynomial), and where they are off by more than 1e-9
// the row says so. The first unscaled estimate fell short by up to 2.1 times,
// and the two pairs of the first two models, off by 1.2e-7 and 9.2e-7, had no
// remark.
TEST(Kriterien, FehlerschrankeAmStabilitaetsrand) {
    // Each model at five couplings d2 nearer and nearer the boundary, with σ
    // and the peak there.
    struct Punkt {
        double d2, sigma, spitze;
    };
    struct Fall {
        struct {
            double m1, c1, d1, m2, c2;
        } modell;
        Punkt punkte[5];
    } const faelle[] = {
        {{350, 1200000.0, 4098.78, 6.90956, 22781.552725336784},
         {{-36.51602780439697, 3.7598451629013797775e-11, 562293292967.29120176},
          {-36.51602780472561, 3.7600074563901196895e-12, 5622690226646.1257044},
          {-36.51602780475847, 3.7630936119836670843e-13, 56180789948613.730098},
          {-36.51602780476176, 3.7573746479619347671e-14, 562663006965568.69383},
          {-36.51602780476209, 3.9196681274318716935e-15, 5393659996168194.6444}}},
        {{0.01, 5, 0.0172623, 0.000580034, 0.23318029024072984},
         {{-0.00040038405422089497, 2.025062061197319818e-12, 1568054021209.0311157},
          {-0.0004003840542244984, 2.0251837269639685128e-13, 15679598181544.477861},
          {-0.0004003840542248588, 2.0242069273076203036e-14, 156871645157518.44091},
          {-0.0004003840542248948, 2.0363735039598155838e-15, 1559343952416006.9453},
          {-0.00040038405422489844, 1.9935299713632341679e-16, 15928562669607105.987}}},
        {{3, 27, 0.5, 1, 5.0},
         {{-0.05103710565461391, 1.2481908692894219353e-13, 2777635983082.4784214},
          {-0.051037105655073245, 1.2481581320795826213e-14, 27777088360727.180217},
          {-0.05103710565511917, 1.249018672634636654e-15, 277579506876408.95757},
          {-0.05103710565512377, 1.2559270601086977865e-16, 2760526452860591.9261},
          {-0.05103710565512423, 1.1892494887316325204e-17, 29153007044730098.728}}},
        {{3, 27, 2, 1, 13.0},
         {{-0.2714595776747447, 1.69512367305496802e-12, 299464294140.95988024},
          {-0.2714595776771878, 1.6952108911218421074e-13, 2994488867973.3358144},
          {-0.2714595776774321, 1.6964297129899350197e-14, 29923374387169.478023},
          {-0.27145957767745654, 1.7120843436677014697e-15, 296497667367075.56986},
          {-0.27145957767745904, 1.5219894507582796123e-16, 3335299163737667.3422}}},
        {{1, 1, 0.02, 0.05, 0.045},
         {{-0.000694295163959319, 3.3062943941155863086e-14, 5754859603977.338643},
          {-0.0006942951639655676, 3.3065440721133683674e-15, 57544250530410.916367},
          {-0.0006942951639661926, 3.305426693551940691e-16, 575637029998916.93004},
          {-0.000694295163966255, 3.3149052424467262176e-17, 5739910693045878.5669},
          {-0.0006942951639662613, 3.2031673863037973733e-18, 59401391662862063.407}}},
        {{1, 1, 0.1, 0.02, 0.02},
         {{-0.0016726977564556166, 2.7670015933605402098e-13, 1138661045047.5277477},
          {-0.001672697756470671, 2.7669442384428216064e-14, 11386846479174.442084},
          {-0.0016726977564721762, 2.7685228862676586152e-15, 113803535509415.24796},
          {-0.001672697756472327, 2.7556134042745447212e-16, 1143366816648762.8977},
          {-0.001672697756472342, 2.8058683358425422722e-17, 11228883713868135.208}}},
        {{100, 10000.0, 50, 5, 480.0},
         {{-2.3122974845411113, 1.5016281838738565892e-12, 1847349072835.8795915},
          {-2.312297484561922, 1.5015598180042435118e-13, 18474331824566.642506},
          {-2.312297484564003, 1.5014529474101422194e-14, 184756467927260.8824},
          {-2.3122974845642115, 1.4888484794267539569e-15, 1863206008910200.4782},
          {-2.312297484564232, 1.6223584455461156936e-16, 17098757927635122.442}}},
    };
    for (const Fall& f : faelle)
        for (const Punkt& p : f.punkte) {
            const auto& mo = f.modell;
            const Modelldaten m{mo.m1, mo.c1, mo.d1, mo.m2, mo.c2, p.d2};
            const Uebertragung u(m);
            ASSERT_TRUE(u.istAsymptotischStabil()) << mo.m1 << " " << p.d2;
            const double schranke = static_cast<double>(u.berechneAbklingfehler());
            const double sigma = static_cast<double>(u.berechneAbklingrate());
            const double spitze = static_cast<double>(u.berechneSpitze().hoehe);
            EXPECT_LE(std::abs(sigma - p.sigma), schranke * p.sigma) << mo.m1 << " " << p.d2;
            EXPECT_LE(std::abs(spitze - p.spitze), schranke * p.spitze) << mo.m1 << " " << p.d2;
            const bool ungenau = std::abs(sigma - p.sigma) > 1e-9 * p.sigma;
            const Zeile z = berechneZeile(Zeilenart::paar, {mo.c2, p.d2}, [&] {
                Aufgabe a;
                a.modell = m;
                a.lauf.schritte = 10;
                return a;
            }());
            if (ungenau) {
                EXPECT_NE(beschreibeBemerkung(z).find("only to \u00b1"), std::string::npos)
                    << mo.m1 << " " << p.d2 << ": " << beschreibeBemerkung(z);
            }
            // Within the bound of the 60-digit values, no iteration's cap is
            // news (14 of these rows said "stopped at its cap").
            EXPECT_EQ(beschreibeBemerkung(z).find("stopped at its cap"), std::string::npos)
                << mo.m1 << " " << p.d2 << ": " << beschreibeBemerkung(z);
        }
}

// A root's polish or the peak's Newton refinement that reaches its cap with
// its last step a few eps of long double is done: σ, the peak and its ω lie
// within double's rounding of 60-digit values (tools/grenzwerte.py kappen,
// mpmath polyroots and the exact stationary polynomial), so the row has no
// "stopped at its cap". These random models (a polish, a refinement, both;
// force and base) each had it.
TEST(Kriterien, KappeOhneFolgenOhneBemerkung) {
    struct Fall {
        double m1, c1, d1, m2, c2, d2;
        bool boden;
        double sigma, spitze, omega;
    } const faelle[] = {
        {0.3915880028521076, 0.02368690253462827, 0.0, 0.0009271941909976133, 4.371613329057776e-06,
         1.0137711536252469e-07, true, 1.5224583425747592072e-7, 807469.84332099663266,
         0.24597043352332539171},
        {0.14731149008639463, 16.608174660561232, 0.0, 0.0022310952430738794, 7.77708668426127,
         1.1125291849308834e-06, false, 4.0205381125918274102e-9, 1309597447.3121379264,
         10.535908061650112203},
        {0.28010497677576046, 19.297134767972956, 0.0, 0.007837979352524985, 1.4114962446499633,
         0.025431824800329402, true, 0.013547195085534189087, 306.24845609653407302,
         8.1256918081028720729},
        {0.0036972604492447195, 2.3405617025713482e-05, 0.0, 7.709946179386113e-05,
         2.9144715465639953e-06, 9.190547957526814e-06, false, 0.000042401318715467684638,
         923.24077483984233074, 0.078603600098881203238},
        {0.0397910431690992, 0.11617566399066037, 2.5435175745848118e-05, 0.0002215998142161744,
         0.006027571139150186, 0.00064932538277237, false, 0.0004282983248735716298,
         1987.2402264979394587, 1.7034176809646777991},
        {469.2000101828893, 2118.9120795362596, 0.0, 22.350527399307587, 2980.448232580944,
         161.4184821558661, true, 0.00017969271199942964014, 6047.6394021957112617,
         2.0746634824648760137},
    };
    const double eps = std::numeric_limits<double>::epsilon();
    for (const Fall& f : faelle) {
        const Modelldaten m{f.m1, f.c1, f.d1, f.m2, f.c2, f.d2};
        const Anregung anregung = f.boden ? Anregung::boden : Anregung::kraft;
        const Uebertragung u(m, anregung);
        ASSERT_TRUE(u.istAsymptotischStabil()) << f.m1;
        const Spitze spitze = u.berechneSpitze();
        const double sigma = static_cast<double>(u.berechneAbklingrate());
        EXPECT_NEAR(static_cast<double>(spitze.hoehe), f.spitze, 2 * eps * f.spitze) << f.m1;
        EXPECT_NEAR(static_cast<double>(spitze.omega), f.omega, 2 * eps * f.omega) << f.m1;
        const double schranke = std::max(2 * eps, static_cast<double>(u.berechneAbklingfehler()));
        EXPECT_NEAR(sigma, f.sigma, schranke * f.sigma) << f.m1;
        EXPECT_EQ(u.holeKappungen(), 0u) << f.m1;
        Aufgabe a;
        a.modell = m;
        a.anregung = anregung;
        a.lauf.schritte = 10;
        const Zeile z = berechneZeile(Zeilenart::paar, {f.c2, f.d2}, a);
        EXPECT_EQ(beschreibeBemerkung(z).find("stopped at its cap"), std::string::npos)
            << f.m1 << ": " << beschreibeBemerkung(z);
    }
}

// At a multiple root of Δ (the fastest decay's double pair) a rounding of
// eps moves the roots by √eps: the default model's exact double root came
// out 3e-10 low while the bound claimed 1e-18. The bound holds there and
// beside it: σ and the peak lie within it of 50-digit values
// (tools/grenzwerte.py mehrfach, mpmath polyroots and the exact stationary
// polynomial) for the optimum-decay pairs of several models (default, damped,
// overdamped with a near-triple root, the footbridge, the floor of
// leicht-gedaempft under ground acceleration) and for pairs a hair off the
// exact double root; where σ is off by more than 1e-9, the row says so, and
// the bound stays small enough to say something.
TEST(Kriterien, FehlerschrankeAnMehrfacherWurzel) {
    struct Fall {
        double m1, c1, d1, m2, c2, d2;
        bool boden;
        double sigma, spitze;
    } const faelle[] = {
        {3.0, 27.0, 0.0, 1.0, 5.0625, 2.25, false, 0.75, 3.6242420739634257448},
        {3.0, 27.0, 0.0, 1.0, 5.0625, 2.25, true, 0.75, 4.7317718805493331724},
        {3.0, 27.0, 0.0, 1.0, 5.0625, 2.2500000001, false, 0.74999292896522886067,
         3.6242420741116317167},
        {3.0, 27.0, 0.0, 1.0, 5.0625, 2.24999999, false, 0.74997867659523236823,
         3.6242420591428298657},
        {3.0, 27.0, 0.0, 1.0, 5.06250000001, 2.25, false, 0.7499988369186713223,
         3.6242420739629408666},
        {3.0, 27.0, 2.0, 1.0, 4.5131486361981485, 2.4686286494387106, false, 0.9895428831427796437,
         2.3756823040209227651},
        {3.0, 27.0, 0.3, 1.0, 4.978467845320551, 2.286796813955402, true, 0.78726560465053739186,
         4.3931925320331741928},
        {3.0, 27.0, 20.0, 1.0, 54.21442587072159, 11.844644569284718, false, 3.4197669148387358981,
         1.0},
        {20000.0, 3158273.4083485943, 2513.274122871834, 400.0, 60627.69002322486,
         1427.4094238144141, false, 0.94138943421305436351, 12.818167743105994979},
        {20000.0, 3158273.0, 10053.1, 1000.0, 141984.591828933, 5653.39243501175, true,
         1.6096792641861854341, 7.42641732015374013},
        {1.0, 1.0, 0.02, 0.05, 0.04515375041778441, 0.02164136514876747, false,
         0.11861716703079119615, 7.9474213962989220059},
        // The fastest decay's rule at μ = 0.005 and 0.00547, ζ1 = 0, as its
        // formula rounds to double: σ 4.2e-8 and 4.5e-10 below the double
        // root's (mpmath polyroots at 50 digits; the peak by golden section
        // about a numpy scan's highest).
        {1.0, 1.0, 0.0, 0.005, 0.004950372515531795, 0.0007018364336901477, false,
         0.035267279308938741681, 28.304464883527743952},
        {1.0, 1.0, 0.0, 0.005469788234491888, 0.005410438456611242, 0.0008024763207323548, false,
         0.036878287013154321247, 27.063489385760576299},
    };
    for (const Fall& f : faelle) {
        const Modelldaten m{f.m1, f.c1, f.d1, f.m2, f.c2, f.d2};
        const Anregung anregung = f.boden ? Anregung::boden : Anregung::kraft;
        const Uebertragung u(m, anregung);
        const std::string fall = std::to_string(f.m1) + " " + std::to_string(f.d1) + " (" +
                                 std::to_string(f.c2) + ", " + std::to_string(f.d2) + ")";
        ASSERT_TRUE(u.istAsymptotischStabil()) << fall;
        const double schranke = static_cast<double>(u.berechneAbklingfehler());
        const double sigma = static_cast<double>(u.berechneAbklingrate());
        const double spitze = static_cast<double>(u.berechneSpitze().hoehe);
        EXPECT_LE(std::abs(sigma - f.sigma), schranke * f.sigma) << fall;
        EXPECT_LE(std::abs(spitze - f.spitze), std::max(schranke, 1e-12) * f.spitze) << fall;
        EXPECT_LT(schranke, 1e-7) << fall;
        Aufgabe a;
        a.modell = m;
        a.anregung = anregung;
        a.lauf.schritte = 10;
        const Zeile z = berechneZeile(Zeilenart::paar, {f.c2, f.d2}, a);
        if (std::abs(sigma - f.sigma) > 1e-9 * f.sigma) {
            EXPECT_NE(beschreibeBemerkung(z).find("only to \u00b1"), std::string::npos)
                << fall << ": " << beschreibeBemerkung(z);
        }
    }
}

// The peak against a maximum found without the polynomial: V from the LU
// solution of the 4×4 system on a fine sweep, each local maximum refined by
// golden-section search.
double unabhaengigeSpitze(const LuFrequenzgang& s, double& stelle) {
    const int punkte = 20000;
    const double ende = 3 * daten.omega1;
    double beste = 0;
    for (int k = 1; k < punkte; ++k) {
        const double links = ende * (k - 1) / punkte, rechts = ende * (k + 1) / punkte;
        const double mitte = ende * k / punkte;
        const double v = s.berechneVergroesserung(mitte);
        if (!(v >= s.berechneVergroesserung(rechts) && v >= s.berechneVergroesserung(links)))
            continue;
        double a = links, b = rechts;
        const double g = (std::sqrt(5.0) - 1) / 2;
        for (int i = 0; i < 200 && b - a > 1e-15 * b; ++i) {
            const double x1 = b - g * (b - a), x2 = a + g * (b - a);
            if (s.berechneVergroesserung(x1) < s.berechneVergroesserung(x2))
                a = x1;
            else
                b = x2;
        }
        const double x = (a + b) / 2, h = s.berechneVergroesserung(x);
        if (h > beste) {
            beste = h;
            stelle = x;
        }
    }
    return beste;
}

TEST(Kriterien, SpitzeWieUnabhaengigesMaximum) {
    for (const Kopplung k : {Kopplung{13, 4}, Kopplung{5, 2}, Kopplung{2, 0.1}, Kopplung{0, 2},
                             Kopplung{5.0625, 1.3778}, Kopplung{8, 0.3}}) {
        const Tilgersystem s(standard, Kopplung{k.c2, k.d2});
        double stelle = 0;
        const double hoehe = unabhaengigeSpitze(LuFrequenzgang(standard, k), stelle);
        const Spitze spitze = s.berechneSpitze();
        EXPECT_NEAR(spitze.hoehe, hoehe, 1e-12 * hoehe) << k.c2 << ", " << k.d2;
        // The frequency of a maximum is known to about √eps of its value.
        EXPECT_NEAR(spitze.omega, stelle, 1e-7 * stelle) << k.c2 << ", " << k.d2;
    }
}

// A very light, very lightly damped absorber (μ from 2.5e-8 to 1.7e-7, its
// ζ2 from 1.5e-7 to 1.7e-4) tuned onto the structure: the absorber's notch
// sits on the structure's peak and the peak is a shoulder beside it, so the
// start of the refinement lies outside the region where a single Newton step
// reaches double's resolution. Oracle: mpmath at 60 digits, V² = g²·|N|²/|Δ|²
// at s = iω from the model's doubles, scanned on 20000 points of
// ω ∈ [0.999, 1.001] (in ω²) and each local maximum's dV²/dx = 0 solved
// between its neighbours (Anderson's method).
TEST(Kriterien, SpitzeNebenDerKerbeEinesWinzigenTilgers) {
    struct Fall {
        double d1, m2, c2, d2;
        Anregung anregung;
        double hoehe, omega;
    } const faelle[] = {
        {0, 6e-8, 6e-8, 2e-11, Anregung::kraft, 5859.383599336381694, 0.99993100783449560886},
        {0, 6e-8, 6e-8, 2e-11, Anregung::boden, 5859.756741899339777, 0.99993099972888403313},
        {0.0022, 1.7e-7, 1.7e-7, 5e-14, Anregung::kraft, 454.5787855361944222,
         0.99979317172388014952},
        {0.0022, 1.7e-7, 1.7e-7, 5e-14, Anregung::boden, 454.7658958308660974,
         0.99979377598860206343},
        {0.003, 2.5e-8, 2.5e-8, 7e-12, Anregung::kraft, 327.9208250423045074,
         0.99981380891623559019},
        {0.003, 2.5e-8, 2.5e-8, 7e-12, Anregung::boden, 327.9348947934703514,
         0.99981386754787859161},
    };
    for (const Fall& f : faelle) {
        const Uebertragung u({1, 1, f.d1, f.m2, f.c2, f.d2}, f.anregung);
        const Spitze s = u.berechneSpitze();
        const bool boden = f.anregung == Anregung::boden;
        // The height carries the light pair's factor's error (8.5e-13 in the
        // first case); ω lies at double's resolution.
        EXPECT_NEAR(static_cast<double>(s.hoehe), f.hoehe, 2e-12 * f.hoehe)
            << f.d1 << ", " << f.m2 << (boden ? " base" : "");
        EXPECT_NEAR(static_cast<double>(s.omega), f.omega, 1e-14 * f.omega)
            << f.d1 << ", " << f.m2 << (boden ? " base" : "");
        EXPECT_EQ(u.holeKappungen(), 0u) << f.d1 << ", " << f.m2 << (boden ? " base" : "");
    }
}

// The other rules for μ ≠ 1/3 and m2 ≠ 1, each against its defining
// property, computed: Den Hartog's fixed points lie at √(1 + 2/μ) for any D2;
// the H2 rule is the computed least h2; the fastest decay is the computed
// largest σ, which is (ω1/2)·√(μ/(1+μ)): at the double pair both pairs'
// real parts are equal, and by Vieta they sum to D2·(m1+m2)/(2·m1·m2).
TEST(KlassischeAbstimmungen, AndereMassenverhaeltnisse) {
    for (double mu : {0.01, 0.05, 0.1, 1.0}) {
        const Tilgerdaten d = modellMit(mu);
        const Modelldaten m{d.m1, d.c1, 0, d.m2, 0, 0};
        const std::vector<KlassischeAbstimmung> a = berechneKlassischeAbstimmungen(mu);
        const Kopplung denHartog = berechneKopplung(a[0].f, a[0].zeta, d);
        const double hoehe = std::sqrt(1 + 2 / mu);
        for (double faktor : {0.3, 1.0, 3.0})
            for (double vorzeichen : {-1.0, 1.0}) {
                const double r = std::sqrt((1 + vorzeichen * std::sqrt(mu / (2 + mu))) / (1 + mu));
                const Tilgersystem s(m, {denHartog.c2, faktor * denHartog.d2});
                EXPECT_NEAR(s.berechneVergroesserung(r * d.omega1), hoehe, 1e-9 * hoehe)
                    << "μ = " << mu << ", D2 · " << faktor;
            }

        const Kopplung h2 = berechneKopplung(a[2].f, a[2].zeta, d);
        const Kopplung h2Gesucht = sucheMinimumH2(m, denHartog);
        EXPECT_NEAR(h2Gesucht.c2, h2.c2, 1e-4 * h2.c2) << "μ = " << mu;
        EXPECT_NEAR(h2Gesucht.d2, h2.d2, 1e-4 * h2.d2) << "μ = " << mu;
        const double h2Wert = Tilgersystem(m, h2).berechneH2();
        EXPECT_LE(h2Wert, Tilgersystem(m, h2Gesucht).berechneH2() * (1 + 1e-9)) << "μ = " << mu;

        const Kopplung schnell = berechneKopplung(a[3].f, a[3].zeta, d);
        const double sigma = d.omega1 / 2 * std::sqrt(mu / (1 + mu));
        // The coupling rounded to doubles splits the double pair by about
        // √eps, and σ with it.
        EXPECT_NEAR(Tilgersystem(m, schnell).berechneModen().abklingrate, sigma, 1e-7 * sigma)
            << "μ = " << mu;
        const Kopplung schnellGesucht = sucheGroessteAbklingrate(m, denHartog);
        EXPECT_NEAR(Tilgersystem(m, schnellGesucht).berechneModen().abklingrate, sigma,
                    1e-6 * sigma)
            << "μ = " << mu;
    }
}

// Units: multiplying every mass, spring and damper by k changes nothing;
// multiplying the springs by k² and the dampers by k (time by 1/k) scales
// every frequency and rate by k and leaves ζ, the peak's height and h2 as
// they are.
TEST(Skalierung, EinheitenAendernNichts) {
    const Modelldaten m{2, 8, 0.16, 0.1, 0.36, 0.05};
    const double k = 7;
    const Modelldaten gleich{k * m.m1, k * m.c1, k * m.d1, k * m.m2, k * m.c2, k * m.d2};
    const Modelldaten schneller{m.m1, k * k * m.c1, k * m.d1, m.m2, k * k * m.c2, k * m.d2};
    const Laufdaten lauf;

    ModellTilger modellA(m), modellB(gleich);
    IntegratorRuKu ruKuA(&modellA), ruKuB(&modellB);
    std::vector<double> a, b;
    double ende[4];
    laufe(
        ruKuA, lauf, [&](double, const double* y) { a.push_back(y[0]); }, ende);
    laufe(
        ruKuB, lauf, [&](double, const double* y) { b.push_back(y[0]); }, ende);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-13) << "step " << i;

    const Tilgersystem s(m), t(schneller);
    const Tilgersystem::Moden &ms = s.berechneModen(), &mt = t.berechneModen();
    ASSERT_EQ(ms.formen.size(), mt.formen.size());
    for (std::size_t i = 0; i < ms.formen.size(); ++i) {
        EXPECT_NEAR(mt.formen[i].omega, k * ms.formen[i].omega, 1e-12 * k * ms.formen[i].omega);
        EXPECT_NEAR(mt.formen[i].zeta, ms.formen[i].zeta, 1e-12 * ms.formen[i].zeta);
    }
    EXPECT_NEAR(mt.abklingrate, k * ms.abklingrate, 1e-12 * k * ms.abklingrate);
    const auto spitzeT = t.berechneSpitze(), spitzeS = s.berechneSpitze();
    EXPECT_NEAR(static_cast<double>(spitzeT.hoehe), static_cast<double>(spitzeS.hoehe),
                1e-12 * static_cast<double>(spitzeS.hoehe));
    EXPECT_NEAR(static_cast<double>(spitzeT.omega), k * static_cast<double>(spitzeS.omega),
                1e-9 * k * static_cast<double>(spitzeS.omega));
    EXPECT_NEAR(t.berechneH2(), s.berechneH2(), 1e-12 * s.berechneH2());
}

// ---- damped main systems and ground excitation ------------------------------

// The response to a ground acceleration against 60-digit values
// (tools/referenzwerte.py --base), for the default model and a damped one.
TEST(Bodenanregung, WieDieReferenz) {
    const Modelldaten gedaempft{2, 8, 0.16, 0.1, 0, 0};
    struct Fall {
        Modelldaten modell;
        Kopplung k;
        double spitze, spitzenOmega, h2;
    } const faelle[] = {
        {standard, {5, 2}, 4.2707106835762313081, 2.3841203961303309964, 9.7749211749040445996},
        {standard, {0, 2}, 8.0121386011979361807, 2.8181198503573838057, 14.515321612419507648},
        {standard, {1e6, 1}, 304116350924.27100889, 2.598074019218189381, 551605578535.59394828},
        {gedaempft,
         {0.36, 0.05},
         6.0330728090101627553,
         1.7701984416135859073,
         12.017571048176721622},
    };
    for (const Fall& f : faelle) {
        const Tilgersystem s(f.modell, f.k, Anregung::boden);
        const Spitze spitze = s.berechneSpitze();
        EXPECT_NEAR(spitze.hoehe, f.spitze, 1e-9 * f.spitze) << f.k.c2 << ", " << f.k.d2;
        EXPECT_NEAR(spitze.omega, f.spitzenOmega, 1e-9 * f.spitzenOmega)
            << f.k.c2 << ", " << f.k.d2;
        EXPECT_NEAR(s.berechneH2(), f.h2, 1e-9 * f.h2) << f.k.c2 << ", " << f.k.d2;
    }
    // The same damped model under a force, and its h2 by quadrature of the LU
    // route's V: an independent check of both closed forms.
    const Tilgersystem kraft(gedaempft, {0.36, 0.05});
    EXPECT_NEAR(kraft.berechneSpitze().hoehe, 5.3343036789742312964, 1e-9 * 5.33430367897);
    EXPECT_NEAR(kraft.berechneH2(), 11.10856625634961091, 1e-9 * 11.1085662563);
    for (Anregung a : {Anregung::kraft, Anregung::boden}) {
        const Tilgersystem s(gedaempft, {0.36, 0.05}, a);
        EXPECT_NEAR(s.berechneH2(), h2DurchQuadratur(LuFrequenzgang(gedaempft, {0.36, 0.05}, a)),
                    1e-6 * s.berechneH2());
    }
}

// A normalised model (m1 = c1 = 1, so ω1 = 1) with mass ratio mu and damping
// ratio zeta1, and a comparison without the search.
Aufgabe normierteAufgabe(double mu, double zeta1, Anregung anregung) {
    Aufgabe a;
    a.modell = {1, 1, 2 * zeta1, mu, mu, 0.2 * mu};
    a.iterationen = 0;
    a.suchschritt = 0.01;
    a.anregung = anregung;
    return a;
}

struct Normiert {
    double f, zeta, spitze;
};

Normiert normiert(const Zeile& z) {
    return {z.frequenzverhaeltnis, z.daempfungsgrad, z.spitze};
}

// Values computed independently of this project, to the digits given.
TEST(OptimaUndRegeln, UnabhaengigeWerte) {
    struct Fall {
        struct {
            const char* name;
            double mu, zeta1;
            Anregung anregung;
            Zeilenart regel;
        } aufgabe;
        struct {
            Normiert regel, optimum;
            Normiert stellen; // the optimum's, half a unit of the last digit
        } soll;
    } const faelle[] = {
        {{"force, zeta1 = 0", 0.05, 0, Anregung::kraft, Zeilenart::denHartog},
         {{0.952381, 0.133631, 6.40844}, {0.952372, 0.133938, 6.40792}, {5e-7, 5e-7, 5e-6}}},
        {{"force, zeta1 = 0.05", 0.05, 0.05, Anregung::kraft, Zeilenart::ioiIkeda},
         {{0.934137, 0.140324, 4.16543}, {0.93535, 0.14119, 4.14621}, {5e-6, 5e-6, 5e-6}}},
        {{"base, zeta1 = 0.05", 0.1, 0.05, Anregung::boden, Zeilenart::tsaiLin},
         {{0.851517, 0.198619, 3.56169}, {0.85159, 0.19855, 3.56093}, {5e-6, 5e-6, 5e-6}}},
    };
    for (const Fall& f : faelle) {
        const auto& a = f.aufgabe;
        const Vergleich v = berechneVergleich(normierteAufgabe(a.mu, a.zeta1, a.anregung));
        const Normiert regel = normiert(findeZeile(v, a.regel));
        const Normiert optimum = normiert(findeZeile(v, Zeilenart::optimumSpitze));
        // The rule's own f and ζ are given to six digits.
        EXPECT_NEAR(regel.f, f.soll.regel.f, 5e-7) << a.name;
        EXPECT_NEAR(regel.zeta, f.soll.regel.zeta, 5e-7) << a.name;
        EXPECT_NEAR(regel.spitze, f.soll.regel.spitze, 5e-6) << a.name;
        EXPECT_NEAR(optimum.f, f.soll.optimum.f, f.soll.stellen.f) << a.name;
        EXPECT_NEAR(optimum.zeta, f.soll.optimum.zeta, f.soll.stellen.zeta) << a.name;
        EXPECT_NEAR(optimum.spitze, f.soll.optimum.spitze, f.soll.stellen.spitze) << a.name;
    }
}

// At ζ1 = 0 the rules that are exact coincide with the computed optima: the
// pair to 1e-6, the criterion to 1e-9.
TEST(OptimaUndRegeln, ExakteRegelnSindDieOptima) {
    struct Fall {
        double mu;
        Anregung anregung;
        Zeilenart regel, optimum;
        double Zeile::*kriterium;
    } const faelle[] = {
        {0.05, Anregung::kraft, Zeilenart::hUnendlich, Zeilenart::optimumSpitze, &Zeile::spitze},
        {1.0 / 3, Anregung::kraft, Zeilenart::hUnendlich, Zeilenart::optimumSpitze, &Zeile::spitze},
        {0.05, Anregung::kraft, Zeilenart::h2, Zeilenart::optimumH2, &Zeile::h2},
        {0.5, Anregung::kraft, Zeilenart::h2, Zeilenart::optimumH2, &Zeile::h2},
        {0.05, Anregung::boden, Zeilenart::h2Boden, Zeilenart::optimumH2, &Zeile::h2},
        {0.5, Anregung::boden, Zeilenart::h2Boden, Zeilenart::optimumH2, &Zeile::h2},
        {0.05, Anregung::kraft, Zeilenart::schnellsteAbklingung, Zeilenart::optimumAbklingung,
         &Zeile::abklingrate},
        {0.2, Anregung::boden, Zeilenart::schnellsteAbklingung, Zeilenart::optimumAbklingung,
         &Zeile::abklingrate},
    };
    for (const Fall& f : faelle) {
        const Vergleich v = berechneVergleich(normierteAufgabe(f.mu, 0, f.anregung));
        const Zeile& r = findeZeile(v, f.regel);
        const Zeile& o = findeZeile(v, f.optimum);
        const std::string name = std::string(holeName(f.regel)) + ", μ = " + std::to_string(f.mu);
        // The fastest decay is a double pair, whose σ rounding splits by √eps.
        const double paar = f.optimum == Zeilenart::optimumAbklingung ? 1e-4 : 1e-6;
        const double wert = f.optimum == Zeilenart::optimumAbklingung ? 1e-7 : 1e-9;
        EXPECT_NEAR(o.c2, r.c2, paar * r.c2) << name;
        EXPECT_NEAR(o.d2, r.d2, paar * r.d2) << name;
        EXPECT_NEAR(o.*f.kriterium, r.*f.kriterium, wert * (r.*f.kriterium)) << name;
    }
}

// The fastest decay solved as a double root: for d1 = 0 the closed form
// f = 1/(1+μ), ζ = √(μ/(1+μ)); for d1 > 0 the coupling that makes Δ a square,
// found independently by mpmath (tools/grenzwerte.py doppel: findroot on
// Δ = m1·m2·(s² + p·s + q)² in
// (C2, D2, p, q), 50 digits), with σ = p/2. The row's pair, rounded to double,
// keeps σ to 1e-11 (the search's pair lost up to 4e-9), and its printed σ is
// the pair's to 1e-9.
TEST(OptimaUndRegeln, SchnellsteAbklingungIstDieDoppelwurzel) {
    struct Fall {
        Modelldaten modell;
        double c2, d2, sigma;
    } const faelle[] = {
        {{3, 27, 0, 1, 0, 0}, 27.0 / 4 * 0.75, 2 * std::sqrt(0.25) * 1 * 0.75 * 3, 0.75},
        {{1, 1, 0, 0.05, 0, 0},
         0.05 / (1.05 * 1.05),
         2 * std::sqrt(0.05 / 1.05) * 0.05 / 1.05,
         std::sqrt(0.05 / 1.05) / 2},
        {{3, 27, 2, 1, 0, 0}, 4.513148636199111257, 2.468628649439141614, 0.989542883146380538},
        {{3, 27, 0.3, 1, 0, 0},
         4.9784678453214199941,
         2.286796813955941298,
         0.78726560465198043174},
        {{1, 1, 0.02, 0.05, 0, 0},
         0.045153750417786484352,
         0.021641365148775873555,
         0.11861716703107333026},
        {{350, 1.2e6, 4098.78, 6.90956, 0, 0},
         22148.918912249924896,
         185.05300166169516188,
         9.7554228940518527986},
    };
    for (const Fall& f : faelle) {
        const Suchergebnis e = berechneSchnellsteAbklingung(f.modell);
        ASSERT_TRUE(e.hatPaar()) << f.modell.d1;
        // The ray along which σ falls only linearly is followed for up to
        // 2^−20 of C2.
        EXPECT_NEAR(e.paar.c2, f.c2, 2e-6 * f.c2) << f.modell.m1 << ", " << f.modell.d1;
        EXPECT_NEAR(e.paar.d2, f.d2, 2e-6 * f.d2) << f.modell.m1 << ", " << f.modell.d1;
        const ::Kriterien w = berechneKriterien(f.modell, e.paar, Anregung::kraft);
        EXPECT_NEAR(w.abklingrate, f.sigma, 1e-9 * f.sigma) << f.modell.m1 << ", " << f.modell.d1;
        EXPECT_LE(w.abklingrate, f.sigma * (1 + 1e-12));
        // Never below the general search's σ by more than σ's own accuracy.
        const Kopplung gesucht = sucheGroessteAbklingrate(f.modell, e.paar);
        EXPECT_GE(w.abklingrate, berechneKriterien(f.modell, gesucht, Anregung::kraft).abklingrate -
                                     1e-9 * f.sigma);
    }
    // A main system so damped that its own decay is the slower: no double root
    // with D2 > 0, and the comparison searches instead.
    const Modelldaten schwer{3, 27, 20, 1, 0, 0};
    EXPECT_FALSE(berechneSchnellsteAbklingung(schwer).hatPaar());
}

// Under ground acceleration, too, every damping passes through two fixed
// points of V (found here where V for two dampings crosses), and the rule
// fixed points (base) makes them equal.
TEST(OptimaUndRegeln, FestePunkteUnterBodenanregung) {
    for (double mu : {0.05, 0.2}) {
        const Modelldaten m{1, 1, 0, mu, 0, 0};
        const Tilgerdaten d = berechneTilgerdaten(m);
        const KlassischeAbstimmung regel = berechneRegeln(mu, 0, Anregung::boden)[0];
        ASSERT_EQ(regel.art, Zeilenart::festpunkteBoden);
        const Kopplung k = berechneKopplung(regel.f, regel.zeta, d);
        const Tilgersystem a(m, {k.c2, 0.5 * k.d2}, Anregung::boden);
        const Tilgersystem b(m, {k.c2, 2 * k.d2}, Anregung::boden);
        const Tilgersystem c(m, {k.c2, k.d2}, Anregung::boden);
        auto unterschied = [&](double w) {
            return a.berechneVergroesserung(w) - b.berechneVergroesserung(w);
        };
        std::vector<double> punkte;
        for (int i = 1; i < 3000; ++i) {
            double links = 0.001 * i, rechts = 0.001 * (i + 1);
            if ((unterschied(links) < 0) == (unterschied(rechts) < 0))
                continue;
            for (int j = 0; j < 100; ++j) {
                const double mitte = (links + rechts) / 2;
                ((unterschied(mitte) < 0) == (unterschied(links) < 0) ? links : rechts) = mitte;
            }
            punkte.push_back(links);
        }
        ASSERT_EQ(punkte.size(), 2u) << "μ = " << mu;
        for (double w : punkte)
            EXPECT_NEAR(c.berechneVergroesserung(w), a.berechneVergroesserung(w),
                        1e-9 * a.berechneVergroesserung(w))
                << "μ = " << mu;
        EXPECT_NEAR(a.berechneVergroesserung(punkte[0]), a.berechneVergroesserung(punkte[1]),
                    1e-9 * a.berechneVergroesserung(punkte[0]))
            << "μ = " << mu;
    }
}

// Where a fit in ζ1 lies far outside the range it was made for, it gives a
// negative frequency or damping and is left out, named by
// berechneAusgelasseneRegeln. Worked by hand from the published formulas,
// e.g. Ioi–Ikeda at μ = 2, ζ1 = 0.5: f = 1/3 − (0.241 + 3.4 − 10.4)·0.5 −
// (1 − 3.8 + 4)·0.25 = 3.4128, ζ = 0.5 + 1.97·0.5 − 13.81·0.25 = −1.9675;
// Sadek at μ = 1/3, ζ1 = 10: f = (1 − 10·0.5)/(4/3) = −3.
TEST(OptimaUndRegeln, AusserhalbIhresBereichsAusgelassen) {
    struct Fall {
        double mu, zeta1;
        Anregung anregung;
        std::vector<Zeilenart> ausgelassen;
    };
    const Fall faelle[] = {
        {0.02, 0.005, Anregung::kraft, {}},
        {0.02, 0.005, Anregung::boden, {}},
        {2, 0.5, Anregung::kraft, {Zeilenart::ioiIkeda}},
        {2, 0.3, Anregung::kraft, {Zeilenart::ioiIkeda}}, // ζ = 0.5 + 1.97·0.3 − 13.81·0.09 < 0
        {1.0 / 3, 10, Anregung::kraft, {Zeilenart::ioiIkeda, Zeilenart::sadek}},
        {1, 0.3, Anregung::boden, {Zeilenart::tsaiLin}},
        {1, 0.2, Anregung::boden, {Zeilenart::tsaiLin}},
        // μ > 2: √(1 − μ/2) has no real value.
        {3,
         0.02,
         Anregung::boden,
         {Zeilenart::festpunkteBoden, Zeilenart::h2Boden, Zeilenart::tsaiLin}},
    };
    for (const Fall& f : faelle) {
        const std::vector<KlassischeAbstimmung> regeln = berechneRegeln(f.mu, f.zeta1, f.anregung);
        const std::vector<KlassischeAbstimmung> aus =
            berechneAusgelasseneRegeln(f.mu, f.zeta1, f.anregung);
        std::vector<Zeilenart> arten;
        for (const KlassischeAbstimmung& r : aus)
            arten.push_back(r.art);
        EXPECT_EQ(arten, f.ausgelassen) << f.mu << " " << f.zeta1;
        EXPECT_EQ(regeln.size() + aus.size(), f.anregung == Anregung::kraft ? 6u : 5u);
        for (const KlassischeAbstimmung& r : regeln) {
            EXPECT_GT(r.f, 0) << holeName(r.art);
            EXPECT_GT(r.zeta, 0) << holeName(r.art);
        }
    }
    const KlassischeAbstimmung ioi = berechneAusgelasseneRegeln(2, 0.5, Anregung::kraft)[0];
    EXPECT_NEAR(ioi.f, 3.4128333333333333, 1e-12);
    EXPECT_NEAR(ioi.zeta, -1.9675, 1e-12);
    EXPECT_NEAR(berechneAusgelasseneRegeln(1.0 / 3, 10, Anregung::kraft)[1].f, -3, 1e-12);
}

TEST(OptimaUndRegeln, Eigenschaften) {
    // As ζ1 → 0 the damped rules become the undamped ones.
    const std::vector<KlassischeAbstimmung> kraft = berechneRegeln(0.05, 0, Anregung::kraft);
    const std::vector<KlassischeAbstimmung> boden = berechneRegeln(0.05, 0, Anregung::boden);
    ASSERT_EQ(kraft[3].art, Zeilenart::ioiIkeda);
    EXPECT_DOUBLE_EQ(kraft[3].f, kraft[0].f);
    EXPECT_DOUBLE_EQ(kraft[3].zeta, kraft[0].zeta);
    ASSERT_EQ(boden[2].art, Zeilenart::tsaiLin);
    EXPECT_DOUBLE_EQ(boden[2].f, boden[0].f);
    EXPECT_DOUBLE_EQ(boden[2].zeta, boden[0].zeta);

    // The least h2's damping ratio barely moves with the structure's own damping.
    const double zeta0 = findeZeile(berechneVergleich(normierteAufgabe(0.05, 0, Anregung::kraft)),
                                    Zeilenart::optimumH2)
                             .daempfungsgrad;
    const double zeta5 =
        findeZeile(berechneVergleich(normierteAufgabe(0.05, 0.05, Anregung::kraft)),
                   Zeilenart::optimumH2)
            .daempfungsgrad;
    EXPECT_NEAR(zeta5, zeta0, 0.01 * zeta0);

    // Sadek's rule lies near the computed fastest decay for a lightly damped
    // structure.
    const Vergleich v = berechneVergleich(normierteAufgabe(0.05, 0.01, Anregung::kraft));
    const Zeile& sadek = findeZeile(v, Zeilenart::sadek);
    const Zeile& schnellste = findeZeile(v, Zeilenart::optimumAbklingung);
    EXPECT_NEAR(sadek.c2, schnellste.c2, 1e-3 * schnellste.c2);
    EXPECT_NEAR(sadek.d2, schnellste.d2, 1e-3 * schnellste.d2);
    // And every row's shortfall is ≥ 0: no rule beats a computed optimum.
    for (const Zeile& z : v.zeilen) {
        EXPECT_GE(z.spitzeAbstand, -1e-12) << holeZeilenname(z);
        EXPECT_GE(z.h2Abstand, -1e-12) << holeZeilenname(z);
        EXPECT_GE(z.abklingAbstand, -1e-12) << holeZeilenname(z);
    }
}

// The detuned peak against the frequency response computed here by another
// route: the 2×2 dynamic stiffness of the two masses in complex arithmetic
// for the structure's frequency r·ω1 (c1·r², d1·r, m1 kept), |X1| over the
// nominal static deflection, its largest value on a dense sweep of ω
// refined by golden-section search.
double golden(double a, double b, const std::function<double(double)>& f) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int j = 0; j < 200 && b - a > 1e-14 * b; ++j) {
        const double x1 = b - g * (b - a), x2 = a + g * (b - a);
        (f(x1) < f(x2) ? a : b) = f(x1) < f(x2) ? x1 : x2;
    }
    return f((a + b) / 2);
}

// The largest of f on a sweep of n points over (0, bis], each local maximum
// refined, the ends included.
double groessteAufGitter(double von, double bis, int n, const std::function<double(double)>& f) {
    std::vector<double> w(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        w[static_cast<std::size_t>(i)] = f(von + (bis - von) * i / n);
    double beste = std::max(w.front(), w.back());
    for (int i = 1; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (w[k] >= w[k - 1] && w[k] >= w[k + 1])
            beste = std::max(
                beste, golden(von + (bis - von) * (i - 1) / n, von + (bis - von) * (i + 1) / n, f));
    }
    return beste;
}

double spitzeVonHand(const Modelldaten& m, Kopplung k, Anregung anregung, double r) {
    const double c1 = m.c1 * r * r, d1 = m.d1 * r, omega1 = std::sqrt(m.c1 / m.m1);
    auto v = [&](double w) {
        const std::complex<double> s(0, w), kopplung = k.d2 * s + k.c2;
        const std::complex<double> n = m.m2 * s * s + kopplung;
        const std::complex<double> delta =
            (m.m1 * s * s + d1 * s + c1 + kopplung) * n - kopplung * kopplung;
        // Force F on the main mass: X1 = N/Δ·F, over F/c1. Ground
        // acceleration a (forces −m1·a, −m2·a): X1 = −(m1·N + m2·k)/Δ·a, over a/ω1².
        return anregung == Anregung::kraft
                   ? m.c1 * std::abs(n / delta)
                   : omega1 * omega1 * std::abs((m.m1 * n + m.m2 * kopplung) / delta);
    };
    return groessteAufGitter(1e-6 * omega1, 3 * omega1, 10000, v);
}

// The worst over r ∈ [0.9, 1.1]: a sweep of 101 values of r, refined.
double schlimmsteVonHand(const Modelldaten& m, Kopplung k, Anregung anregung) {
    return groessteAufGitter(0.9, 1.1, 100,
                             [&](double r) { return spitzeVonHand(m, k, anregung, r); });
}

// The footbridge: 20 t at 2 Hz with ζ1 = 0.005, μ = 0.02, in SI units.
Modelldaten bruecke() {
    Modelldaten m;
    m.m1 = 20000;
    m.c1 = 3158273.40834859476;
    m.d1 = 2513.27412287183459;
    m.m2 = 400;
    return m;
}

TEST(Verstimmung, WieDerFrequenzgangVonHand) {
    for (const Modelldaten& modell : {standard, bruecke()})
        for (Anregung anregung : {Anregung::kraft, Anregung::boden}) {
            const Vergleich v =
                berechneVergleich(Aufgabe{{modell, Laufdaten(), 0, 1.0, anregung}, {}});
            for (Zeilenart art : {Zeilenart::schnellsteAbklingung, Zeilenart::optimumSpitze}) {
                const Zeile& z = findeZeile(v, art);
                const std::string fall = holeZeilenname(z) +
                                         (modell.d1 > 0 ? ", footbridge" : ", textbook") +
                                         (anregung == Anregung::kraft ? ", force" : ", base");
                for (double r : {0.8, 0.95, 1.0, 1.1, 1.25}) {
                    const double soll = spitzeVonHand(modell, {z.c2, z.d2}, anregung, r);
                    EXPECT_NEAR(berechneVerstimmteSpitze(modell, {z.c2, z.d2}, anregung, r), soll,
                                1e-9 * soll)
                        << fall << " at " << r;
                }
                const double soll = schlimmsteVonHand(modell, {z.c2, z.d2}, anregung);
                EXPECT_NEAR(z.spitzeVerstimmt, soll, 1e-9 * soll) << fall;
            }
        }
}

// Without an absorber the main mass is a damped single oscillator; for its
// frequency r·ω1 with ζ1 kept its peak over the static deflection is
// 1/(2ζ1·√(1 − ζ1²)), over the nominal one 1/r² times that, so the worst
// within ±10 % lies at r = 0.9. Under a ground acceleration likewise.
TEST(Verstimmung, OhneTilgerGeschlossen) {
    for (double zeta1 : {0.005, 0.02, 0.1, 0.5})
        for (Anregung anregung : {Anregung::kraft, Anregung::boden}) {
            Modelldaten m = bruecke();
            m.d1 = 2 * zeta1 * std::sqrt(m.c1 * m.m1);
            const double soll = 1 / (0.81 * 2 * zeta1 * std::sqrt(1 - zeta1 * zeta1));
            EXPECT_NEAR(berechneSchlimmsteSpitze(m, {0, 0}, anregung, 0.9, 1.1), soll, 1e-9 * soll)
                << zeta1;
            EXPECT_NEAR(berechneVerstimmteSpitze(m, {0, 0}, anregung, 1.1), soll * 0.81 / 1.21,
                        1e-9 * soll)
                << zeta1;
        }
}

// ---- the design charts ---------------------------------------------------------

const Entwurfswert& wert(const Entwurfspunkt& p, const std::string& name) {
    for (const Entwurfswert& w : p.werte)
        if (holeName(w.art) == name)
            return w;
    throw std::logic_error("no tuning " + name);
}

// At ζ1 = 0 the rules that are exact there fall short by rounding only. The
// fastest decay's double pair, rounded to doubles as its formula rounds,
// split by √eps and fell short by up to 4.2e-8 (84 of the 120 rows above
// 1e-9): it takes the optimum's rounding, and its σ is the closed form
// (ω1/2)·√(μ/(1+μ)) to 1e-10, as is Sadek's rule, the same there. Every μ
// of the charts.
TEST(Entwurf, ExakteRegelnOhneAbstand) {
    for (int i = 0; i < entwurfAnzahlMu; ++i) {
        const double mu = entwurfMu(i);
        const Entwurfspunkt kraft = berechneEntwurfspunkt(mu, 0, Anregung::kraft);
        const Entwurfspunkt boden = berechneEntwurfspunkt(mu, 0, Anregung::boden);
        EXPECT_LT(std::abs(wert(kraft, "h-infinity").spitzeAbstand), 1e-8) << "μ = " << mu;
        EXPECT_LT(std::abs(wert(kraft, "h2").h2Abstand), 1e-8) << "μ = " << mu;
        EXPECT_LT(std::abs(wert(boden, "h2-base").h2Abstand), 1e-8) << "μ = " << mu;
        const double sigma = std::sqrt(mu / (1 + mu)) / 2;
        for (const Entwurfspunkt* p : {&kraft, &boden})
            for (const char* regel : {"fastest-decay", "sadek"}) {
                EXPECT_LT(std::abs(wert(*p, regel).abklingAbstand), 1e-12)
                    << regel << ", μ = " << mu;
                EXPECT_NEAR(wert(*p, regel).abklingrate, sigma, 1e-10 * sigma)
                    << regel << ", μ = " << mu;
            }
    }
    // Where the rule is not the double root (ζ1 > 0), it keeps its own pair.
    const Entwurfspunkt gedaempft = berechneEntwurfspunkt(0.05, 0.02, Anregung::kraft);
    EXPECT_NEAR(wert(gedaempft, "fastest-decay").f, 1 / 1.05, 1e-15);
    EXPECT_GT(wert(gedaempft, "fastest-decay").abklingAbstand, 1e-3);
    EXPECT_EQ(entwurfMu(0), 0.005);
    EXPECT_EQ(entwurfMu(59), 1.0);
}

// The independent values of the table's tests, at μ = 0.05 and 0.1.
TEST(Entwurf, UnabhaengigeWerte) {
    const Entwurfspunkt a = berechneEntwurfspunkt(0.05, 0, Anregung::kraft);
    EXPECT_NEAR(wert(a, "optimum-peak").f, 0.952372, 5e-7);
    EXPECT_NEAR(wert(a, "optimum-peak").zeta, 0.133938, 5e-7);
    EXPECT_NEAR(wert(a, "optimum-peak").spitze, 6.40792, 5e-6);
    EXPECT_NEAR(wert(a, "den-hartog").spitze, 6.40844, 5e-6);
    const Entwurfspunkt b = berechneEntwurfspunkt(0.05, 0.05, Anregung::kraft);
    EXPECT_NEAR(wert(b, "optimum-peak").spitze, 4.14621, 5e-6);
    EXPECT_NEAR(wert(b, "ioi-ikeda").spitze, 4.16543, 5e-6);
    const Entwurfspunkt c = berechneEntwurfspunkt(0.1, 0.05, Anregung::boden);
    EXPECT_NEAR(wert(c, "optimum-peak").f, 0.85159, 5e-6);
    EXPECT_NEAR(wert(c, "optimum-peak").zeta, 0.19855, 5e-6);
    EXPECT_NEAR(wert(c, "tsai-lin").spitze, 3.56169, 5e-6);
}

// Under a force the optimal frequency ratio falls as the absorber grows.
TEST(Entwurf, OptimaleFrequenzFaelltMitMu) {
    for (double zeta1 : {0.0, 0.05}) {
        double vorige = 2;
        for (int i = 0; i < entwurfAnzahlMu; i += 10) {
            const double f =
                wert(berechneEntwurfspunkt(entwurfMu(i), zeta1, Anregung::kraft), "optimum-peak").f;
            EXPECT_LT(f, vorige) << "ζ1 = " << zeta1 << ", μ = " << entwurfMu(i);
            vorige = f;
        }
    }
}

// ---- the edges of double and of the machine --------------------------------

// The model's ratios and the units of a coupling, worked by hand: where one
// leaves double's normal range, the rules and the searches, written in them,
// have no numbers, and the reason names it. ω1 itself is formed in long
// double there: √(4.94066e-324/3) = 1.28331e-162, not √0.
TEST(Massstab, GrenzenVonDouble) {
    const double winzig = std::numeric_limits<double>::denorm_min();
    const struct {
        Modelldaten modell;
        const char* grund; // the start of the reason, "" for none
    } faelle[] = {
        {standard, ""},
        {{3, 27, 1e-310, 1, 13, 4}, ""}, // ζ1 below the normal range is ζ1 ≈ 0
        {{3, winzig, 0, 1, 13, 4}, "m2\u00b7\u03c91\u00b2 = 1.65e-324 lies outside"},
        {{3, 27, 0, winzig, 13, 4}, "\u03bc = m2/m1 = 1.65e-324 lies outside"},
        {{winzig, 27, 0, 1, 13, 4}, "\u03bc = m2/m1 = 2.02e+323 lies outside"},
        {{1e300, 1e-30, 0, 1, 13, 4}, "m2\u00b7\u03c91\u00b2 = 1e-330 lies outside"},
        {{1e-300, 1e300, 0, 1e-300, 13, 4}, ""}, // ω1 = 1e300, μ = 1, m2·ω1² = 1e300
        {{winzig, 1.7e308, 0, winzig, 13, 4}, "\u03c91 = \u221a(c1/m1) = 5.87e+315 lies outside"},
        {{3, winzig, 1e300, 1, 13, 4}, "\u03b61 = d1/(2\u221a(c1\u00b7m1)) = 1.3e+461"},
    };
    for (const auto& fall : faelle) {
        const std::string grund = pruefeMassstab(fall.modell);
        EXPECT_EQ(grund.rfind(fall.grund, 0), 0u) << grund;
        EXPECT_EQ(grund.empty(), std::string(fall.grund).empty()) << grund;
    }
    EXPECT_NEAR(berechneTilgerdaten(faelle[2].modell).omega1, 1.28331e-162, 1e-167);
    // A search there from (0, 0), whose first step is one tenth of the units,
    // gives no pair (NLopt used to throw "zero step size" past every
    // handler); so does one whose first step overflows.
    const Kopplung keines = sucheMinimumSpitze(faelle[2].modell, {0, 0});
    EXPECT_TRUE(std::isnan(keines.c2) && std::isnan(keines.d2));
    const Kopplung ueber = sucheMinimumH2(standard, {1.7e308, 1});
    EXPECT_TRUE(std::isnan(ueber.c2) && std::isnan(ueber.d2));
}

// The thread pool: workers that cannot get their memory (here every item
// on a thread but the caller's throws std::bad_alloc, or making the worker
// does) leave their items to the caller, so every item is done once, Σ i² =
// n(n−1)(2n−1)/6 over 0 … n−1; a failure of the caller's own is thrown.
TEST(Arbeitsteilung, HelferOhneSpeicher) {
    const int n = 200;
    const std::thread::id rufer = std::this_thread::get_id();
    for (bool schonBeimAnlegen : {false, true}) {
        std::vector<long> ergebnis(n, -1);
        verteileArbeit(
            n, 8,
            [&]() {
                if (schonBeimAnlegen && std::this_thread::get_id() != rufer)
                    throw std::bad_alloc();
                return [&](int i) {
                    if (std::this_thread::get_id() != rufer)
                        throw std::bad_alloc();
                    ergebnis[static_cast<std::size_t>(i)] = static_cast<long>(i) * i;
                };
            },
            []() {});
        long summe = 0;
        for (long e : ergebnis)
            summe += e;
        EXPECT_EQ(summe, static_cast<long>(n) * (n - 1) * (2 * n - 1) / 6) << schonBeimAnlegen;
    }
    EXPECT_THROW(verteileArbeit(
                     n, 8, [&]() { return [](int) {}; }, []() { throw std::bad_alloc(); }),
                 std::bad_alloc);
}

// The progress is reported on the calling thread alone, rising to every item
// done; a cancellation it throws stops the workers, which are joined before
// it reaches the caller (no item starts after), and items remain undone.
TEST(Arbeitsteilung, MeldungUndAbbruch) {
    const int n = 400;
    const std::thread::id rufer = std::this_thread::get_id();
    for (long long abbruchNach : {0LL, 2LL}) {
        std::atomic<int> begonnen{0};
        std::vector<long long> staende;
        bool fremd = false;
        auto laufe = [&]() {
            verteileArbeit(
                n, 4,
                [&]() {
                    return [&](int) {
                        ++begonnen;
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    };
                },
                []() {},
                [&](long long erledigt, long long gesamt) {
                    fremd = fremd || std::this_thread::get_id() != rufer || gesamt != n;
                    staende.push_back(erledigt);
                    if (abbruchNach > 0 && static_cast<long long>(staende.size()) == abbruchNach)
                        throw std::runtime_error("cancelled");
                });
        };
        if (abbruchNach > 0) {
            EXPECT_THROW(laufe(), std::runtime_error);
            const int nachDemAbbruch = begonnen;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(begonnen, nachDemAbbruch) << "a worker still runs";
            EXPECT_LT(nachDemAbbruch, n);
            EXPECT_EQ(static_cast<long long>(staende.size()), abbruchNach);
        } else {
            laufe();
            EXPECT_EQ(begonnen, n);
            ASSERT_FALSE(staende.empty());
            EXPECT_EQ(staende.back(), n);
        }
        EXPECT_FALSE(fremd) << "reported from a worker";
        EXPECT_TRUE(std::is_sorted(staende.begin(), staende.end()));
    }
}

// The same numbers one job after the other as on 4 threads (on a coarse
// grid of 5 μ), each point reported once.
TEST(Entwurf, GleichFuerJedeThreadzahl) {
    for (Anregung a : {Anregung::kraft, Anregung::boden}) {
        long long zuletzt = 0, gesamt = 0;
        const std::string einer =
            alsEntwurfTsv(berechneEntwurf(a, nacheinander, 5, [&](long long k, long long n) {
                EXPECT_EQ(k, zuletzt + 1);
                zuletzt = k;
                gesamt = n;
            }));
        EXPECT_EQ(zuletzt, 25);
        EXPECT_EQ(gesamt, 25);
        const std::string vier = alsEntwurfTsv(berechneEntwurf(a, alsVerteilung(4), 5));
        EXPECT_TRUE(einer == vier);
        const std::vector<std::string> zeilen = prozess::zeilen(einer);
        ASSERT_EQ(zeilen.size(), 1u + 5 * 5);
        EXPECT_EQ(
            zeilen[0].rfind("mu\tzeta1\toptimum-peak_f\toptimum-peak_zeta\toptimum-peak_peak\t", 0),
            0u);
    }
}

// The map on a coarse grid (every 27th C2, every 14th D2 of the default
// model's) as one job after the other and on 4 threads: bit for bit the same,
// and each point the figure of its own pair.
TEST(Karte, GleichFuerJedeThreadzahl) {
    Raster raster;
    raster.c2Schritt *= 27;
    raster.c2Anzahl = 11;
    raster.d2Schritt *= 14;
    raster.d2Anzahl = 8;
    const std::vector<double> einer = berechneKarte(raster, Modelldaten(), Laufdaten());
    const std::vector<double> vier =
        berechneKarte(raster, Modelldaten(), Laufdaten(), alsVerteilung(4));
    ASSERT_EQ(einer.size(), 88u);
    EXPECT_TRUE(einer == vier);
    Fehler fehler;
    for (int i : {0, 5, 10})
        for (int j : {0, 7}) {
            const double p[2] = {raster.c2(i), raster.d2(j)};
            EXPECT_EQ(einer[raster.index(i, j)], fehler.berechneFehler(p)) << i << ", " << j;
        }
}

} // namespace
