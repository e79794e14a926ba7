// The programs' numbers against the exact solution y(t) = exp(A·t)·y(0) of the
// linear model: RK4 with h = 0.005 is far more accurate than the six digits
// the programs print.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "exakt.h"
#include "hilfen.h"
#include "prozess.h"

namespace {

TEST(Exakt, VerlaufFolgtDerExaktenLoesung) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner);
    ASSERT_EQ(lauf.status, 0);
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), 2001u);
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        std::istringstream ein(zeilen[k]);
        double t = 0.0, x1 = 0.0;
        ASSERT_TRUE(ein >> t >> x1) << zeilen[k];
        const double soll = exakt::zustand(13.0, 4.0, 0.005 * static_cast<double>(k))(0);
        ASSERT_LE(std::abs(x1 - soll), 1e-6) << "line " << k + 1 << ": exact " << soll;
    }
}

TEST(Exakt, BerechneFehlerIstDieFigurDesExaktenEndzustands) {
    const double paare[][2] = {{13.0, 4.0}, {5.0, 2.0}, {5.0625, 1.0334}};
    Fehler fehler;
    for (const auto& p : paare) {
        const double soll = exakt::figur(p[0], p[1]);
        EXPECT_NEAR(fehler.berechneFehler(p), soll, 1e-6 * soll) << p[0] << ", " << p[1];
    }
}

// The errors abstimmung prints for the pairs of its path, (13, 4), (11, 3.5),
// (7, 2.5) and (5, 2), anchor the pinned output in the physics.
TEST(Exakt, GedruckteFehlerDesSuchpfads) {
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt"));
    ASSERT_EQ(zeilen.size(), 102u);
    const double pfad[][2] = {{13.0, 4.0}, {11.0, 3.5}, {7.0, 2.5}, {5.0, 2.0}};
    for (int i = 0; i < 4; ++i) {
        std::ostringstream paar;
        paar << " C2=" << pfad[i][0] << " D2=" << pfad[i][1];
        const std::string& zeile = zeilen[static_cast<std::size_t>(i)];
        ASSERT_NE(zeile.find(paar.str()), std::string::npos) << zeile;
        const auto von = zeile.find("Fehler=") + 7;
        const double gedruckt = std::stod(zeile.substr(von, zeile.find(' ', von) - von));
        const double soll = exakt::figur(pfad[i][0], pfad[i][1]);
        EXPECT_NEAR(gedruckt, soll, 1e-5 * soll) << zeile;
    }
}

// Other models, through verlauf's options: μ from 0.01 to 1, a main damper,
// m2 ≠ 1, another start and step. Each line within 1e-6 of the exact
// solution with A written from the equations of motion (the amplitudes stay
// below 1, where six digits resolve 5e-7).
struct Fremdmodell {
    const char* name;
    Modelldaten modell;
    Laufdaten lauf;
};

void PrintTo(const Fremdmodell& f, std::ostream* os) {
    *os << f.name;
}

std::vector<std::string> alsOptionen(const Fremdmodell& f) {
    const std::pair<const char*, double> werte[] = {
        {"--m1", f.modell.m1}, {"--c1", f.modell.c1}, {"--d1", f.modell.d1},
        {"--m2", f.modell.m2}, {"--c2", f.modell.c2}, {"--d2", f.modell.d2},
        {"--x1", f.lauf.x1},   {"--v1", f.lauf.v1},   {"--h", f.lauf.h}};
    std::vector<std::string> argumente;
    for (const auto& [name, wert] : werte) {
        std::ostringstream text;
        text.precision(17);
        text << wert;
        argumente.push_back(name);
        argumente.push_back(text.str());
    }
    argumente.push_back("--steps");
    argumente.push_back(std::to_string(f.lauf.schritte));
    return argumente;
}

class AndereModelle : public testing::TestWithParam<Fremdmodell> {};

TEST_P(AndereModelle, VerlaufFolgtDerExaktenLoesung) {
    const Fremdmodell& f = GetParam();
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, alsOptionen(f));
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), static_cast<std::size_t>(f.lauf.schritte));
    for (std::size_t k = 0; k < zeilen.size(); k += 7) {
        std::istringstream ein(zeilen[k]);
        double t = 0.0, x1 = 0.0;
        ASSERT_TRUE(ein >> t >> x1) << zeilen[k];
        const double soll = exakt::zustand(f.modell, f.lauf, f.lauf.h * static_cast<double>(k))(0);
        ASSERT_LE(std::abs(x1 - soll), 1e-6) << "line " << k + 1 << ": exact " << soll;
    }
}

// abstimmung's figure for the same models: (c1/2)·x1² + (c2/2)·x2² + (d2/2)·v2²
// of the exact state after the last step.
TEST_P(AndereModelle, FigurDesExaktenEndzustands) {
    const Fremdmodell& f = GetParam();
    const double soll =
        exakt::figur(f.modell, exakt::zustand(f.modell, f.lauf,
                                              f.lauf.h * static_cast<double>(f.lauf.schritte)));
    Fehler fehler(f.modell, f.lauf);
    const double p[2] = {f.modell.c2, f.modell.d2};
    EXPECT_NEAR(fehler.berechneFehler(p), soll, 1e-6 * soll);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, AndereModelle,
    testing::Values(
        // μ = 0.01, ω1 = 2
        Fremdmodell{"mu_0_01", {100, 400, 0, 1, 3.9, 0.2}, {0.5, 0, 0.005, 3000}},
        // μ = 0.05 with ζ1 = 0.02 and m2 = 0.1
        Fremdmodell{"mu_0_05_gedaempft", {2, 8, 0.16, 0.1, 0.36, 0.05}, {0.5, 0, 0.005, 3000}},
        // μ = 0.1, released with a velocity, a coarser step
        Fremdmodell{"mu_0_1", {1, 1, 0, 0.1, 0.08, 0.03}, {0.4, -0.3, 0.01, 2000}},
        // μ = 1 with a main damper
        Fremdmodell{"mu_1", {1, 4, 0.3, 1, 1, 0.8}, {0.5, 0, 0.005, 2001}}),
    NachName());

// ---- under a harmonic force ------------------------------------------------

// --step auto promises RK4 to about 3e-7 of the amplitude per period: h·ω ≤
// 0.05 on the fastest mode and on the load's frequency (local error
// (h·ω)⁵/120 = 2.6e-9 a step, 126 steps a period, Hairer, Nørsett and
// Wanner, II.3). Against the exact solution x1 stays within that: a free
// swing's error grows with its periods, so within 3.3e-7 times the periods
// of the fastest mode in the run; the response to a load far above the
// modes is forced, its error does not grow from period to period, so within
// 3.3e-7 of the peak. A step ten times longer, or the load's frequency in Hz
// taken as rad/s (h·ω = 0.31), is off by ten times the promise and more.
struct AutoFall {
    const char* name;
    double x1;              // the start, m
    double kraft, frequenz; // N, Hz
    double dauer;           // s
    double perioden;        // the periods over which the error may grow
};

void PrintTo(const AutoFall& f, std::ostream* os) {
    *os << f.name;
}

class AutomatischerSchritt : public testing::TestWithParam<AutoFall> {};

TEST_P(AutomatischerSchritt, HaeltDieVersprocheneGenauigkeit) {
    const AutoFall& f = GetParam();
    prozess::Ordner ordner;
    std::ostringstream last, start, dauer;
    last.precision(17);
    last << f.kraft << "," << f.frequenz;
    start << f.x1;
    dauer << f.dauer;
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner,
                        {"--harmonic", last.str(), "--x1", start.str(), "--duration", dauer.str(),
                         "--step", "auto", "--output", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen = prozess::zeilen(lauf.ausgabe);
    ASSERT_GT(zeilen.size(), 100u);
    const Modelldaten m = exakt::lehrbuch(13.0, 4.0);
    const double omega = 2 * 3.141592653589793 * f.frequenz;
    double groesster = 0, spitze = 0;
    for (std::size_t k = 1; k < zeilen.size(); ++k) {
        std::istringstream ein(zeilen[k]);
        double t = 0, x1 = 0;
        ASSERT_TRUE(ein >> t >> x1) << zeilen[k];
        const double soll = exakt::unterHarmonischerKraft(m, f.x1, 0, f.kraft, omega, t);
        groesster = std::max(groesster, std::abs(x1 - soll));
        spitze = std::max(spitze, std::abs(soll));
    }
    EXPECT_LE(groesster, 3.3e-7 * f.perioden * spitze)
        << "largest error " << groesster << " of a peak " << spitze << "; " << lauf.meldungen;
}

// The textbook model (m1 = 3, c1 = 27, m2 = 1, c2 = 13, d2 = 4): its fastest
// mode has |λ| = 4.35173 rad/s (numpy.linalg.eigvals of A written out from
// the equations of motion: 4.35172909 and 2.48559908).
INSTANTIATE_TEST_SUITE_P(Tabelle, AutomatischerSchritt,
                         testing::Values(
                             // A slow load: the fastest mode of the swing from x1 = 0.5 sets h;
                             // 20 s are 13.9 of its periods.
                             AutoFall{"mode_begrenzt", 0.5, 0.1, 0.05, 20,
                                      20 * 4.35173 / (2 * 3.141592653589793)},
                             // 5 Hz, far above the modes: the load sets h.
                             AutoFall{"last_begrenzt", 0, 1, 5, 10, 1}),
                         NachName());

// A record whose last sample is its largest: a force rising from 0 to 1000 N
// over 1 s, the run ending with the record. Up to its end the response is
// that of the ramp, x1 and v1 to RK4's error (h = 0.01 against ω = 4.35 rad/s:
// below 1e-6 of the motion's size); the last step uses the last sample.
TEST(Aufzeichnung, BisZumLetztenWert) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("f.txt")) << "0 0\n0.5 500\n1 1000\n";
    const prozess::Lauf lauf = prozess::starte(
        VERLAUF_PROGRAMM, ordner, {"--force", "f.txt", "--h", "0.01", "--output", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen = prozess::zeilen(lauf.ausgabe);
    ASSERT_GE(zeilen.size(), 102u);
    const Modelldaten m = exakt::lehrbuch(13.0, 4.0);
    // At t = 1: x1 = 30.1298, v1 = 64.8593 (scipy.linalg.expm of the same
    // augmented matrix).
    const auto [x1Ende, v1Ende] = exakt::unterRampe(m, 1000, 1.0);
    EXPECT_NEAR(x1Ende, 30.1298258, 1e-6);
    EXPECT_NEAR(v1Ende, 64.8593405, 1e-6);
    for (std::size_t k = 1; k <= 101; ++k) {
        std::istringstream ein(zeilen[k]);
        double t = 0, x1 = 0, v1 = 0;
        ASSERT_TRUE(ein >> t >> x1 >> v1) << zeilen[k];
        const auto [x, v] = exakt::unterRampe(m, 1000, t);
        EXPECT_NEAR(x1, x, 1e-6 * std::abs(x1Ende)) << "t = " << t;
        EXPECT_NEAR(v1, v, 1e-6 * std::abs(v1Ende)) << "t = " << t;
    }
}

// --compare-bare runs the bare structure beside the one with its absorber:
// each of its numbers is that of its own exact solution (the main mass alone,
// c2 = d2 = 0, which leaves it uncoupled), the one with the absorber that of
// the textbook model's, over the same samples, and the reduction is
// 1 − with/bare of the two. Both start from x1 = 0.2 m. The summary gives six
// digits and the per cent to one decimal. The main mass is undamped, so that
// bare and with absorber differ much.
TEST(VergleichOhneTilger, WieDieExaktenLoesungen) {
    prozess::Ordner ordner;
    const double h = 0.005, kraft = 1, frequenz = 0.3;
    const int schritte = 4000;
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner,
                        {"--harmonic", "1,0.3", "--x1", "0.2", "--duration", "20", "--h", "0.005",
                         "--compare-bare", "--output", "verlauf.tsv"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const double omega = 2 * 3.141592653589793 * frequenz;
    double spitze[2] = {0, 0}, quadrate[2] = {0, 0};
    for (int k = 0; k <= schritte; ++k) {
        const double t = h * k;
        const double x[2] = {
            exakt::unterHarmonischerKraft(exakt::lehrbuch(13.0, 4.0), 0.2, 0, kraft, omega, t),
            exakt::unterHarmonischerKraft(exakt::lehrbuch(0.0, 0.0), 0.2, 0, kraft, omega, t)};
        for (int i = 0; i < 2; ++i) {
            spitze[i] = std::max(spitze[i], std::abs(x[i]));
            quadrate[i] += x[i] * x[i];
        }
    }
    const double effektiv[2] = {std::sqrt(quadrate[0] / (schritte + 1)),
                                std::sqrt(quadrate[1] / (schritte + 1))};
    const std::vector<std::string> bericht = prozess::zeilen(lauf.ausgabe);
    ASSERT_GE(bericht.size(), 4u) << lauf.ausgabe;
    pruefeVergleichszeile(bericht[2], spitze[0], spitze[1]);
    pruefeVergleichszeile(bericht[3], effektiv[0], effektiv[1]);
    // The file has the bare run too, after the columns with the absorber:
    // bare_x1 is the main mass alone at every sample, x1 the textbook
    // model's (the exact solutions above, to RK4's error at h = 0.005 s).
    const std::vector<std::string> datei =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(datei.size(), static_cast<std::size_t>(schritte) + 2);
    EXPECT_EQ(datei[0], "t/s\tx1/m\tv1/(m/s)\ta1/(m/s\u00b2)\tx2/m\tv2/(m/s)\ta2/(m/s\u00b2)\t"
                        "stroke/m\tbare_x1/m\tbare_v1/(m/s)\tbare_a1/(m/s\u00b2)");
    for (int k = 0; k <= schritte; k += 50) {
        std::istringstream ein(datei[static_cast<std::size_t>(k) + 1]);
        std::vector<double> w;
        for (double x; ein >> x;)
            w.push_back(x);
        ASSERT_EQ(w.size(), 11u) << datei[static_cast<std::size_t>(k) + 1];
        const double t = h * k;
        EXPECT_NEAR(
            w[1],
            exakt::unterHarmonischerKraft(exakt::lehrbuch(13.0, 4.0), 0.2, 0, kraft, omega, t),
            1e-6 * spitze[0])
            << "x1 at t = " << t;
        EXPECT_NEAR(
            w[8], exakt::unterHarmonischerKraft(exakt::lehrbuch(0.0, 0.0), 0.2, 0, kraft, omega, t),
            1e-6 * spitze[1])
            << "bare_x1 at t = " << t;
    }
}

} // namespace
