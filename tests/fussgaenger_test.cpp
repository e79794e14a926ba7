// Pedestrians on a footbridge: the load model (density, n′, the modal force,
// the crowd's mass), ψ, the comfort classes and the lateral lock-in number,
// against values computed outside the project (mpmath closed forms, a dense
// sweep, numpy's eigenvalues) and the design values the issue gives.

#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Frequenzgang.h"
#include "Fussgaengerlast.h"
#include "Konstanten.h"

namespace {

using konstanten::pi;
constexpr double unendlich = std::numeric_limits<double>::infinity();
constexpr double keineZahl = std::numeric_limits<double>::quiet_NaN();

void erwarteRelativ(double ist, double soll, double toleranz, const std::string& was) {
    EXPECT_NEAR(ist, soll, toleranz * std::abs(soll)) << was;
}

// A half-sine span: mean |φ| = 2/π, mean φ² = 1/2.
const double sinusBetrag = 2 / pi, sinusQuadrat = 0.5;

struct Bruecke {
    const char* name;
    Richtung richtung;
    double flaeche, mittelBetrag, mittelQuadrat, zeta1;
    int klasse;    // TC1 … TC5, or 0 and dichte
    double dichte; // P/m², where klasse is 0
    double f1hz, modalmasse;
    // Expected: d (P/m²), n, n′ (per m²), F (N), the crowd's modal mass (kg),
    // the bare peak acceleration (m/s², NaN: not checked) and its class.
    double d, n, nAequivalent, modalkraft, zusatzmasse, spitze;
    int komfort;
};

// d, n, n′, F and the crowd's mass from the closed forms in mpmath (50
// digits): n = d·S, n′ = 10.8·√(ζ1·n)/S (d < 1) or 1.85·√n/S (d ≥ 1),
// F = P·n′·S·mean|φ|, 70·d·S·mean φ². The bare peak where f1 lies on ψ's
// plateau F·ψ/(2ζ1·√(1 − ζ1²)·M*), the exact peak of the acceleration
// Ω²/|1 − Ω² + 2iζ1Ω|; at 2.2 Hz, on ψ's falling edge, by a sweep of
// ψ(f)·|response| over 1 … 5 Hz on 4e6 intervals refined by scipy's bounded
// minimize_scalar (xatol 1e-13), its peak at 2.19541520 Hz. The first two rows
// are the (n′ 0.0440908154 and 0.0412431813 /m², F 1178.90156 N, the
// peaks 3.1437768 and 0.525137359 m/s²), which these match to their digits.
const Bruecke bruecken[] = {
    {"vertical TC3, 50 m x 3 m", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat, 0.005, 3, 0,
     1.9, 37500, 0.5, 75, 0.044090815370097209, 1178.9015634653184, 2625, 3.1437768000297933, 4},
    {"lateral TC3, 60 m x 4 m", Richtung::lateral, 240, sinusBetrag, sinusQuadrat, 0.007, 3, 0, 0.9,
     30000, 0.5, 120, 0.041243181254602563, 220.55228716096784, 4200, 0.52513735926331229, 3},
    {"vertical TC1 on a large deck: 15 walkers, sparse", Richtung::vertikal, 150, sinusBetrag,
     sinusQuadrat, 0.005, 1, 0, 1.9, 37500, 0.1, 15, 0.019718012070185981, 527.22080693784687, 525,
     1.4059397261906761, 3},
    // Under 15 m² the group of TC1 is denser than 1 P/m²: the dense form.
    {"vertical TC1 on 10 m²: d = 1.5, dense", Richtung::vertikal, 10, sinusBetrag, sinusQuadrat,
     0.01, 1, 0, 2.0, 4000, 1.5, 15, 0.71650191904837212, 1277.1900080954276, 525,
     15.965673404821176, 4},
    {"vertical TC2", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat, 0.005, 2, 0, 1.9, 37500,
     0.2, 30, 0.027885480092693403, 745.60281553679021, 1050, 1.9882990286579699, 3},
    // d = 1 exactly takes the dense form (the sparse one gives 0.0623538).
    {"vertical TC4: d = 1, dense", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat, 0.005, 4, 0,
     1.9, 37500, 1, 150, 0.15105186747162932, 4038.8294303904422, 5250, 10.770346444546513, 4},
    {"lateral TC5", Richtung::lateral, 240, sinusBetrag, sinusQuadrat, 0.007, 5, 0, 0.9, 30000, 1.5,
     360, 0.14625534178278754, 782.11595610372852, 12600, 1.8622264729735226, 4},
    // P = 140 N; 0.644 m/s² is CL2 vertically but CL3 under the horizontal limits.
    {"longitudinal, 0.8 P/m², another shape", Richtung::laengs, 300, 0.7, 0.55, 0.02, 0, 0.8, 1.8,
     90000, 0.8, 240, 0.078872048280743926, 2318.8382194538714, 9240, 0.64425059063179121, 3},
    {"vertical TC3 at 2.2 Hz, on psi's edge", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat,
     0.01, 3, 0, 2.2, 37500, 0.5, 75, 0.062353829072479584, 1667.218579755499, 2625,
     1.1355680852201548, 3},
    // On the second harmonic's plateau, ψ = 0.25.
    {"vertical TC3 at 3.8 Hz, second harmonic", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat,
     0.01, 3, 0, 3.8, 37500, 0.5, 75, 0.062353829072479584, 1667.218579755499, 2625,
     0.5557673156456925, 2},
    // The sparse form's √(ζ1·n): an undamped structure gets no load (and an
    // unbounded response to any other, so no peak).
    {"vertical TC3, undamped: n' = 0", Richtung::vertikal, 150, sinusBetrag, sinusQuadrat, 0, 3, 0,
     1.9, 37500, 0.5, 75, 0, 0, 2625, keineZahl, 0},
};

// Every bridge of the table: its load, and the bare peak of ψ·|response| over
// the step frequency by the two-mass engine with the guideline's ψ (Ω = f/f1),
// which places the plateaus and edges where the table has them, and its class.
TEST(Fussgaengerlast, BrueckenUndKlassen) {
    for (const Bruecke& b : bruecken) {
        Fussgaengerangaben a;
        a.richtung = b.richtung;
        a.f1hz = b.f1hz;
        a.zeta1 = b.zeta1;
        a.modalmasse = b.modalmasse;
        a.flaeche = b.flaeche;
        a.mittelBetrag = b.mittelBetrag;
        a.mittelQuadrat = b.mittelQuadrat;
        a.verkehrsklasse = b.klasse;
        a.dichte = b.dichte;
        const Fussgaengerlast l = berechneFussgaengerlast(a);
        erwarteRelativ(l.dichte, b.d, 1e-15, std::string(b.name) + ": d");
        erwarteRelativ(l.fussgaenger, b.n, 1e-14, std::string(b.name) + ": n");
        erwarteRelativ(l.nAequivalent, b.nAequivalent, 1e-14, std::string(b.name) + ": n'");
        erwarteRelativ(l.modalkraft, b.modalkraft, 1e-14, std::string(b.name) + ": F");
        erwarteRelativ(l.zusatzmasse, b.zusatzmasse, 1e-14, std::string(b.name) + ": crowd");
        EXPECT_FALSE(l.eigenesPsi) << b.name;
        if (std::isnan(b.spitze))
            continue;
        Lastprofil profil;
        for (const Stuetzstelle& s : l.psi) {
            profil.omega.push_back(static_cast<long double>(s.hz / b.f1hz));
            profil.psi.push_back(static_cast<long double>(s.psi));
        }
        const Frequenzgang gang(b.zeta1, 1, nullptr, Anregung::kraft);
        const double spitze =
            static_cast<double>(
                gang.berechneGewichteteSpitze(Groesse::beschleunigung, profil).hoehe) *
            l.modalkraft / b.modalmasse;
        erwarteRelativ(spitze, b.spitze, 1e-9, std::string(b.name) + ": peak");
        EXPECT_EQ(ordneKomfortklasse(b.spitze, b.richtung), b.komfort) << b.name;
    }
}

// A user's own ψ is taken as given and said to be.
TEST(Fussgaengerlast, EigenesPsi) {
    Fussgaengerangaben a;
    a.flaeche = 100;
    a.zeta1 = 0.01;
    a.mittelBetrag = sinusBetrag;
    a.mittelQuadrat = sinusQuadrat;
    a.verkehrsklasse = 3;
    a.psi = {{1.5, 0}, {2, 0.8}, {2.5, 0}};
    const Fussgaengerlast l = berechneFussgaengerlast(a);
    EXPECT_TRUE(l.eigenesPsi);
    ASSERT_EQ(l.psi.size(), 3u);
    EXPECT_EQ(l.psi[1].hz, 2);
    EXPECT_EQ(l.psi[1].psi, 0.8);
}

// ψ by hand between the guideline's breakpoints: on the plateaus, halfway up
// and down each edge, in the gap between the harmonics and outside; and a
// user's list with a step (the step's upper value on it), an empty one.
TEST(Psi, Werte) {
    const std::vector<Stuetzstelle> vertikal = holePsi(Richtung::vertikal);
    const std::vector<Stuetzstelle> lateral = holePsi(Richtung::lateral);
    const std::vector<Stuetzstelle> stufe = {{1, 0}, {1, 1}, {2, 1}, {3, 0}};
    const std::vector<Stuetzstelle> leer;
    struct Fall {
        const std::vector<Stuetzstelle>* psi;
        double hz, soll;
    };
    const Fall faelle[] = {
        {&vertikal, 1.0, 0},
        {&vertikal, 1.25, 0},
        {&vertikal, 1.475, 0.5},
        {&vertikal, 1.7, 1},
        {&vertikal, 1.9, 1},
        {&vertikal, 2.1, 1},
        {&vertikal, 2.2, 0.5},
        {&vertikal, 2.3, 0},
        {&vertikal, 2.4, 0},
        {&vertikal, 2.5, 0},
        {&vertikal, 2.95, 0.125},
        {&vertikal, 3.8, 0.25},
        {&vertikal, 4.4, 0.125},
        {&vertikal, 4.6, 0},
        {&vertikal, 5.0, 0},
        {&lateral, 0.4, 0},
        {&lateral, 0.6, 0.5},
        {&lateral, 0.85, 1},
        {&lateral, 1.1, 0.5},
        {&lateral, 1.2, 0},
        {&lateral, 1.9, 0},
        {&stufe, 0.999, 0},
        {&stufe, 1, 1},
        {&stufe, 2.5, 0.5},
        {&stufe, 3.5, 0},
        {&leer, 1, 0},
        {&vertikal, keineZahl, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_NEAR(berechnePsi(*f.psi, f.hz), f.soll, 1e-14) << f.hz << " Hz";
    // The longitudinal direction walks with the vertical's ψ.
    const std::vector<Stuetzstelle> laengs = holePsi(Richtung::laengs);
    ASSERT_EQ(laengs.size(), vertikal.size());
    for (std::size_t i = 0; i < laengs.size(); ++i) {
        EXPECT_EQ(laengs[i].hz, vertikal[i].hz);
        EXPECT_EQ(laengs[i].psi, vertikal[i].psi);
    }
}

// The classes at and just past each limit (on a limit: the lower class), in
// every direction (longitudinal takes the horizontal limits); NaN is no class
// of comfort.
TEST(Komfortklasse, Grenzen) {
    struct Fall {
        double a;
        Richtung richtung;
        int klasse;
    };
    const Fall faelle[] = {
        {0, Richtung::vertikal, 1},
        {0.5, Richtung::vertikal, 1},
        {std::nextafter(0.5, 1.0), Richtung::vertikal, 2},
        {1.0, Richtung::vertikal, 2},
        {2.5, Richtung::vertikal, 3},
        {std::nextafter(2.5, 3.0), Richtung::vertikal, 4},
        {unendlich, Richtung::vertikal, 4},
        {keineZahl, Richtung::vertikal, 4},
        {0.1, Richtung::lateral, 1},
        {std::nextafter(0.1, 1.0), Richtung::lateral, 2},
        {0.3, Richtung::lateral, 2},
        {0.8, Richtung::lateral, 3},
        {std::nextafter(0.8, 1.0), Richtung::lateral, 4},
        {0.3, Richtung::laengs, 2},
        {0.9, Richtung::laengs, 4},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ordneKomfortklasse(f.a, f.richtung), f.klasse) << f.a;

    const double vertikal[] = {0.5, 1.0, 2.5, unendlich};
    const double horizontal[] = {0.1, 0.3, 0.8, unendlich};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(holeKomfortgrenze(k, Richtung::vertikal), vertikal[k - 1]) << k;
        EXPECT_EQ(holeKomfortgrenze(k, Richtung::lateral), horizontal[k - 1]) << k;
        EXPECT_EQ(holeKomfortgrenze(k, Richtung::laengs), horizontal[k - 1]) << k;
    }
}

// What the table does not hold: a class that does not exist is NaN, not a
// number that looks like one.
TEST(Fussgaengerlast, UnbekannteKlassen) {
    EXPECT_STREQ(holeRichtlinie(), "HiVoSS 2008");
    for (int k : {0, 6, -1})
        EXPECT_TRUE(std::isnan(holeDichte(k, 100))) << k;
    for (int k : {0, 5})
        EXPECT_TRUE(std::isnan(holeKomfortgrenze(k, Richtung::vertikal))) << k;
}

// The structure (M*, f1, ζ1) and an absorber in the designer's terms (μ, f
// over f1, ζ over the absorber's own frequency) in SI units:
// c2 = m2·(2π·f·f1)², d2 = 2ζ·m2·2π·f·f1.
struct Sperrfall {
    const char* name;
    double modalmasse, f1hz, zeta1, mu, f, zeta, mittelQuadrat;
    double soll;
};
struct Glieder {
    double m1, c1, d1, m2, c2, d2;
};
Glieder alsGlieder(const Sperrfall& s) {
    const double omega1 = 2 * pi * s.f1hz, omegaA = 2 * pi * s.f * s.f1hz, m2 = s.mu * s.modalmasse;
    return {s.modalmasse, s.modalmasse * omega1 * omega1, 2 * s.zeta1 * s.modalmasse * omega1,
            m2,           m2 * omegaA * omegaA,           2 * s.zeta * m2 * omegaA};
}

// The largest real part of the two-mass system's eigenvalues with N
// pedestrians of −300 N·s/m on the deck (its state matrix, Eigen).
double groessterRealteil(const Glieder& g, double n, double mittelQuadrat) {
    const double d = g.d1 - n * 300 * mittelQuadrat;
    Eigen::Matrix4d a = Eigen::Matrix4d::Zero();
    a(0, 2) = a(1, 3) = 1;
    a(2, 0) = -(g.c1 + g.c2) / g.m1;
    a(2, 1) = g.c2 / g.m1;
    a(2, 2) = -(d + g.d2) / g.m1;
    a(2, 3) = g.d2 / g.m1;
    a(3, 0) = g.c2 / g.m2;
    a(3, 1) = -g.c2 / g.m2;
    a(3, 2) = g.d2 / g.m2;
    a(3, 3) = -g.d2 / g.m2;
    return Eigen::EigenSolver<Eigen::Matrix4d>(a, false).eigenvalues().real().maxCoeff();
}

// N_L with an absorber. The first five: numpy's eigenvalues of the state
// matrix in SI units (built as alsGlieder does), the largest real part's sign
// change bracketed by scipy's brentq (xtol 1e-13, rtol 1e-15); the rest: the
// largest negative root of the Hurwitz cubic (as in Fussgaengerlast.cpp) by
// mpmath's polyroots (60 to 80 digits), which the first five match to 4e-14
// (numpy's eigenvalues of the very light absorber's nearly equal modes give
// 15.9259705594, 5e-11 off). The row has 143.109946 there; bare for
// comparison: 4π·ζ1·f1·M*/(k·mean φ²).
const Sperrfall sperrfaelle[] = {
    {"the issue's lateral bridge", 30000, 0.9, 0.007, 0.02, 0.99074581, 0.0877150678, 0.5,
     143.109945749015}, // bare 15.8336270
    {"a light absorber, Den Hartog's tuning", 50000, 1.1, 0.005, 1e-4, 1 / (1 + 1e-4),
     std::sqrt(3e-4 / (8 * (1 + 1e-4))), 0.5, 41.84250930782411},                   // bare 23.04
    {"a heavy absorber", 20000, 0.8, 0.01, 0.5, 0.7, 0.3, 0.4, 392.23275890439965}, // bare 16.76
    {"a detuned absorber", 40000, 0.95, 0.004, 0.05, 1.5, 0.1, 0.5, 23.77148215089457},
    // The absorber's damping alone holds an undamped structure.
    {"an undamped structure", 30000, 0.9, 0, 0.03, 0.97, 0.1, 0.5, 149.66151830976187},
    {"a very light absorber", 30000, 0.9, 0.007, 1e-8, 1 / (1 + 1e-8),
     std::sqrt(3e-8 / (8 * (1 + 1e-8))), 0.5, 15.925970558632188},
    {"a very heavy absorber", 30000, 0.9, 0.007, 10, 0.3, 0.4, 0.5, 2999.3355713396447},
    // The ends of the range a design accepts, an overdamped absorber and one
    // far above the mode: the Hurwitz cubic in mpmath (80 digits).
    {"the lightest absorber", 30000, 0.9, 0.007, 1e-12, 1, 1e-3, 0.5, 15.833627539579236},
    {"the heaviest absorber", 30000, 0.9, 0.007, 1e3, 0.03, 0.1, 0.5, 6808.0987280111236},
    {"an overdamped absorber", 30000, 0.9, 0.007, 0.05, 1, 2.0, 0.5, 29.293667798087761},
    {"an absorber far above the mode", 30000, 0.9, 0.007, 0.02, 10, 0.1, 0.5, 15.838058219564673},
};

TEST(Sperrzahl, MitTilger) {
    for (const Sperrfall& s : sperrfaelle) {
        const Glieder g = alsGlieder(s);
        const double n =
            berechneKritischeFussgaenger(g.m1, g.c1, g.d1, g.m2, g.c2, g.d2, s.mittelQuadrat);
        erwarteRelativ(n, s.soll, 1e-12, s.name);
        // Stable just below N_L, unstable just above it.
        EXPECT_LT(groessterRealteil(g, n * (1 - 1e-6), s.mittelQuadrat), 0) << s.name;
        EXPECT_GT(groessterRealteil(g, n * (1 + 1e-6), s.mittelQuadrat), 0) << s.name;
    }
    // The value to its nine digits.
    const Glieder g = alsGlieder(sperrfaelle[0]);
    erwarteRelativ(berechneKritischeFussgaenger(g.m1, g.c1, g.d1, g.m2, g.c2, g.d2, 0.5),
                   143.109946, 5e-9, "the issue's value");
}

// A mass on a damper and no spring (c2 = 0): one eigenvalue stays at 0, the
// others lose their stability at N_L (numpy's eigenvalues less the one at 0,
// bracketed by brentq as above).
TEST(Sperrzahl, TilgerOhneFeder) {
    const double m1 = 30000, omega1 = 2 * pi * 0.9, m2 = 0.05 * m1;
    const Glieder g{m1, m1 * omega1 * omega1, 2 * 0.007 * m1 * omega1, m2,
                    0,  2 * 0.1 * m2 * omega1};
    erwarteRelativ(berechneKritischeFussgaenger(g.m1, g.c1, g.d1, g.m2, g.c2, g.d2, 0.5),
                   26.70756499976448, 1e-12, "no spring");
}

// Bare, in closed form 4π·ζ1·f1·M*/(k·mean φ²), the 15.8336270 for
// its half-sine span; an absorber without mass or without damping leaves the
// bare number; a mode with no share of the deck is never destabilised; an
// undamped bare structure is at its limit with the first pedestrian.
TEST(Sperrzahl, OhneTilgerUndGrenzfaelle) {
    const double m1 = 30000, omega1 = 2 * pi * 0.9, c1 = m1 * omega1 * omega1;
    const double d1 = 2 * 0.007 * m1 * omega1;
    const double sinus = 8 * pi * 0.007 * 0.9 * m1 / 300;
    erwarteRelativ(berechneKritischeFussgaenger(m1, c1, d1, 0.5), sinus, 1e-15, "half-sine");
    erwarteRelativ(sinus, 15.8336270, 5e-9, "the issue's value");
    erwarteRelativ(berechneKritischeFussgaenger(m1, c1, d1, 0.375),
                   4 * pi * 0.007 * 0.9 * m1 / (300 * 0.375), 1e-15, "mean square 0.375");
    const double m2 = 0.02 * m1, c2 = m2 * omega1 * omega1;
    erwarteRelativ(berechneKritischeFussgaenger(m1, c1, d1, m2, c2, 0, 0.5), sinus, 1e-15,
                   "undamped absorber");
    erwarteRelativ(berechneKritischeFussgaenger(m1, c1, d1, 0, c2, 100, 0.5), sinus, 1e-15,
                   "absorber without mass");
    EXPECT_EQ(berechneKritischeFussgaenger(m1, c1, d1, 0), unendlich);
    EXPECT_EQ(berechneKritischeFussgaenger(m1, c1, d1, m2, c2, 100, 0), unendlich);
    EXPECT_EQ(berechneKritischeFussgaenger(m1, c1, 0, 0.5), 0);
}

} // namespace
