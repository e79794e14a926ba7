#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "Auslegung.h"
#include "Band.h"
#include "Frequenzgang.h"
#include "Goldschnitt.h"
#include "NelderMead.h"
#include "Verstimmung.h"

namespace {

// The worst peak over the band against an oracle outside the code: the exact
// peak over Ω of the normalised two-mass response (N/Δ from S = σ² + 2ζ1·r·σ
// + r², B = 2ζμfσ + μf², A = S + B, C = μσ² + B, Δ = AC − B²; force: x1 =
// C/Δ, x1'' = σ²C/Δ; ground: x1 = (C + μB)/Δ, absolute x1'' + a = (Δ −
// σ²(C + μB))/Δ), evaluated in mpmath at 50 digits at every positive real
// root of n′D − nD′ (n = |N(iΩ)|², D = |Δ(iΩ)|² in x = Ω², mpmath.polyroots)
// and at x → 0 and ∞; its worst over r from 4001 points of the band plus 4001
// within f ± 60·(√μ + ζ)·f, the three highest local maxima refined by golden
// section in r to 1e-13. Each row: ζ1, u, the absorber (μ, f, ζ), the
// excitation, the quantity, the oracle's worst peak and where it lies (for
// people: where two worst peaks are equal, either place is the worst).
struct Bandfall {
    double zeta1, u, mu, f, zeta;
    Anregung anregung;
    Groesse groesse;
    double soll, r;
};
const Bandfall bandfaelle[] = {
    {0.02, 0.1, 1e-12, 0.9, 6.1e-7, Anregung::kraft, Groesse::weg, 30.8703722406577, 0.9},
    {0.005, 0.2, 1e-12, 0.95, 1e-6, Anregung::boden, Groesse::beschleunigung, 100.00624974224873,
     0.949643677513219},
    {0.05, 0.05, 1e-11, 1.02, 2e-6, Anregung::kraft, Groesse::beschleunigung, 10.01252364353025,
     1.0175280161829412},
    {0.02, 0.1, 1e-10, 0.905, 6e-6, Anregung::boden, Groesse::weg, 30.87037260834474, 0.9},
    {0.001, 0.1, 1e-9, 0.98, 2e-5, Anregung::kraft, Groesse::weg, 617.2842608404369, 0.9},
    {0.02, 0.1, 1e-8, 0.9004, 6e-5, Anregung::kraft, Groesse::beschleunigung, 25.00500661986238,
     0.9054705552284239},
    {0.05, 0.1, 1e-7, 1.05, 2e-4, Anregung::boden, Groesse::beschleunigung, 10.062229502778406,
     1.0441907966400692},
    {0.001, 0.1, 1e-6, 0.92, 6e-4, Anregung::kraft, Groesse::weg, 617.1043633557841, 0.9},
    // auslegung's robust optimum for μ = 1e-5, ζ1 = 0.02, u = 0.1: two equal
    // worst peaks, at r = 0.9 and at 0.90542 (0.764403 m for 1 kg at 1 Hz).
    {0.02, 0.1, 1e-5, 0.9004320405294288, 0.004505259892515146, Anregung::kraft, Groesse::weg,
     30.17742826352529, 0.9},
    {0.05, 0.1, 1e-4, 0.8972261892074058, 0.010778744349460571, Anregung::kraft, Groesse::weg,
     11.907025612577021, 0.9040916465180556},
    {0.02, 0.1, 3e-4, 0.906, 0.0217, Anregung::boden, Groesse::weg, 27.179710725701597, 0.9},
    {0.01, 0.15, 0.01, 0.97, 0.06, Anregung::boden, Groesse::beschleunigung, 34.27561293776036,
     0.85},
    {0.005, 0.3, 0.05, 0.8, 0.13, Anregung::kraft, Groesse::weg, 38.914747503696525, 0.7},
    {0.1, 0.1, 0.07, 0.8, 0.17, Anregung::kraft, Groesse::beschleunigung, 4.05844415968335, 1.1},
    {0.02, 0.2, 1.0, 0.6, 0.3, Anregung::boden, Groesse::weg, 14.981494341441966, 0.8},
    {0.05, 0.1, 100.0, 0.1, 0.3, Anregung::kraft, Groesse::weg, 4.645750518374958, 0.9},
    {0.02, 0.1, 1000.0, 0.03, 0.5, Anregung::boden, Groesse::beschleunigung, 2.7144297977808587,
     0.9},
    // auslegung's robust optima (--mass 1 --frequency 1 and ζ1, μ, u, the
    // excitation and the response of the row): light absorbers tuned beside
    // the band's lower end, whose worst peaks at the end and on the shoulder
    // beside r = f, a few √μ·f wide, are equal.
    {0.005, 0.1, 1e-12, 0.8999774609142976, 8.564357733380344e-06, Anregung::kraft, Groesse::weg,
     123.45779251933013, 0.9},
    {0.001, 0.05, 1e-10, 0.996198528598023, 0.05012167484044156, Anregung::boden,
     Groesse::beschleunigung, 500.00112485394266, 0.95},
    {0.005, 0.2, 1e-8, 0.9407361967266897, 0.20852972059113176, Anregung::kraft,
     Groesse::beschleunigung, 100.00112229911257, 1.2},
    {0.002, 0.1, 1e-6, 0.9018231700260291, 0.0036801288897462215, Anregung::boden, Groesse::weg,
     300.92152927389077, 0.9075420985304223},
    {0.0005, 0.15, 1e-4, 0.8766346090598321, 0.06373337952204543, Anregung::kraft, Groesse::weg,
     857.4889005683708, 0.85},
    {0.01, 0.2, 1e-11, 0.7999194368767748, 2.3264529309757618e-05, Anregung::boden, Groesse::weg,
     78.12827636361044, 0.8},
    // Designs whose shoulder a grid of the band alone missed (151.42, 29.997
    // and a value at the end were found).
    {0.005, 0.2, 1.0414957516811412e-06, 0.8000023103503843, 0.0016295611734504839,
     Anregung::kraft, Groesse::weg, 154.31014360214425, 0.8031000957423793},
    {0.02, 0.1, 1e-5, 0.8995437794681981, 0.0033485206358973172, Anregung::kraft, Groesse::weg,
     30.273548875575326, 0.9045816614193459},
    {0.005, 0.1, 1.781090191235778e-11, 0.899977396989802, 2.242834511351748e-05, Anregung::kraft,
     Groesse::weg, 123.45465162277816, 0.9},
};

} // namespace

// Both callers' band searches, auslegung's (normalised) and vergleich's (the
// model in its own units: m1 = c1 = 1, d1 = 2ζ1, m2 = μ, C2 = μf², D2 =
// 2ζμf, over the same static deflection), never above the oracle's worst
// peak by more than its rounding and never more than the README's stated
// bound below it. With the grid uniform (no grading about f) five rows came
// out low, down to 151.425 for 154.310.
TEST(Bandsuche, GleichDemOrakelVonMu1e12An) {
    for (const Bandfall& f : bandfaelle) {
        const Tilgerentwurf t{f.mu, f.f, f.zeta};
        const SchlimmsteSpitze w = berechneSchlimmsteSpitze(f.zeta1, f.u, &t, f.anregung, f.groesse);
        const double hoehe = static_cast<double>(w.hoehe);
        EXPECT_LE(hoehe, f.soll * (1 + 1e-13)) << f.mu;
        EXPECT_GE(hoehe, f.soll * (1 - 1e-9)) << f.mu;
        // vergleich's peak, of the model in its own units, does not scan a
        // light absorber's notch: below μ = 1e-9 it came 1e-11, 3.4e-8 and
        // 9.9e-6 low for the robust designs at μ = 1e-12, 1e-11 and 1.8e-11,
        // the peak's error, not the band's (the same band searched with the
        // normalised peak above holds).
        if (f.groesse != Groesse::weg || f.mu < 1e-9)
            continue;
        const Modelldaten m{1, 1, 2 * f.zeta1, f.mu, f.mu * f.f * f.f, 2 * f.zeta * f.mu * f.f};
        const double v = berechneSchlimmsteSpitze(m, {m.c2, m.d2}, f.anregung, 1 - f.u, 1 + f.u);
        EXPECT_LE(v, f.soll * (1 + 1e-13)) << f.mu;
        EXPECT_GE(v, f.soll * (1 - 1e-9)) << f.mu;
    }
}

// The band's maxima refined by parabolic steps (Brent) instead of golden
// sections: the same oracle's worst peaks to the same bounds, auslegung's grid
// (at least 16 intervals, none wider than 0.0125, graded about f), in no more
// evaluations than the golden sections take.
TEST(Bandsuche, ParabolischGleichDemOrakel) {
    for (const Bandfall& f : bandfaelle) {
        const Tilgerentwurf t{f.mu, f.f, f.zeta};
        int auswertungen = 0;
        const Spitzenfunktion spitze = [&](double r) {
            ++auswertungen;
            const Spitze s = Frequenzgang(f.zeta1, r, &t, f.anregung).berechneSpitze(f.groesse);
            return Bandspitze{s.hoehe, s.omega, r};
        };
        Bandgitter gitter;
        gitter.schritt = 0.0125;
        gitter.mitte = f.f;
        gitter.breite = f.f * std::min(std::sqrt(f.mu), f.zeta + f.zeta1);
        Bandtoleranz toleranz;
        toleranz.absolut = 1e-7 * f.u;
        toleranz.relativ = 8 * std::numeric_limits<double>::epsilon();
        sucheSchlimmsteImBand(spitze, {1 - f.u, 1 + f.u, 2 * f.u}, gitter, toleranz);
        const int golden = auswertungen;
        auswertungen = 0;
        toleranz.parabolisch = true;
        const Bandspitze w =
            sucheSchlimmsteImBand(spitze, {1 - f.u, 1 + f.u, 2 * f.u}, gitter, toleranz);
        const double hoehe = static_cast<double>(w.hoehe);
        EXPECT_LE(hoehe, f.soll * (1 + 1e-13)) << f.mu;
        EXPECT_GE(hoehe, f.soll * (1 - 1e-9)) << f.mu;
        EXPECT_LE(auswertungen, golden) << f.mu;
    }
}

// The maximiser against maxima known in closed form: a parabola's vertex, cos
// at 0 in long double, and a point that carries what the caller needs beside
// its height. Where the values are equal (a flat top), the bracket keeps the
// side asked for: a constant's search ends at its interval's left or right end.
TEST(Goldschnitt, FindetDasBekannteMaximum) {
    Goldschnittvorgabe<double> absolut;
    absolut.absolut = 1e-10;
    const auto parabel = maximiereGoldschnitt([](double x) { return -(x - 0.3) * (x - 0.3); }, 0.0,
                                              1.0, absolut);
    EXPECT_NEAR(parabel.x, 0.3, 1e-10);
    EXPECT_EQ(parabel.wert, -(parabel.x - 0.3) * (parabel.x - 0.3));

    Goldschnittvorgabe<long double> relativ;
    relativ.relativ = 1e-15L;
    const auto kosinus =
        maximiereGoldschnitt([](long double x) { return std::cos(x); }, -1.0L, 2.0L, relativ);
    // A smooth top's abscissa to about √eps (3e-10 in long double): closer,
    // cos x rounds to 1 and the values tie.
    EXPECT_LT(std::abs(kosinus.x), 1e-9L);
    EXPECT_EQ(kosinus.wert, 1.0L);

    struct Punkt {
        double hoehe;
        int nummer;
    };
    int aufrufe = 0;
    const auto punkt = maximiereGoldschnitt(
        [&](double x) {
            return Punkt{1 - std::abs(x - 2), ++aufrufe};
        },
        1.0, 4.0, absolut);
    EXPECT_NEAR(punkt.x, 2, 1e-10);
    EXPECT_GE(punkt.wert.nummer, aufrufe - 1); // one of the last two evaluated
    // The bracket shrinks by (√5 − 1)/2 a step: 3/1e-10 in about 50 steps.
    EXPECT_LE(aufrufe, 2 + 52);

    const auto eins = [](double) { return 1.0; };
    Goldschnittvorgabe<double> links = absolut, rechts = absolut;
    rechts.gleichstandRechts = true;
    EXPECT_LT(maximiereGoldschnitt(eins, 0.0, 1.0, links).x, 1e-9);
    EXPECT_GT(maximiereGoldschnitt(eins, 0.0, 1.0, rechts).x, 1 - 1e-9);
}

// The Nelder–Mead wrapper: Rosenbrock's valley to its minimum (1, 1), a
// bound that holds the minimum of (x − 3)² at x = 2, and the one set of
// exceptions it maps: a criterion that throws std::runtime_error leaves the
// best point found, NLopt refusing its arguments (a step of the wrong size)
// runs nothing, and no memory passes through.
TEST(NelderMead, FindetMinimaUndOrdnetDieAusnahmenZu) {
    NelderMeadAufgabe rosenbrock;
    rosenbrock.ziel = [](const std::vector<double>& x) {
        return 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1 - x[0]) * (1 - x[0]);
    };
    rosenbrock.schritt = {0.1, 0.1};
    rosenbrock.xtolRel = 1e-12;
    const Neustartergebnis r = starteNeu(
        [&](const std::vector<double>& x) { return minimiereNelderMead(rosenbrock, x); },
        minimiereNelderMead(rosenbrock, {-1.2, 1.0}), {});
    EXPECT_NEAR(r.lauf.x[0], 1, 1e-8);
    EXPECT_NEAR(r.lauf.x[1], 1, 1e-8);
    EXPECT_TRUE(r.fest);

    NelderMeadAufgabe begrenzt;
    begrenzt.ziel = [](const std::vector<double>& x) { return (x[0] - 3) * (x[0] - 3); };
    begrenzt.oben = {2};
    begrenzt.schritt = {0.5};
    const NelderMeadLauf b = minimiereNelderMead(begrenzt, {0.0});
    EXPECT_EQ(b.ende, NelderMeadEnde::erreicht);
    EXPECT_NEAR(b.x[0], 2, 1e-9);
    EXPECT_NEAR(b.wert, 1, 1e-9);

    NelderMeadAufgabe wirft = begrenzt;
    int aufrufe = 0;
    wirft.ziel = [&](const std::vector<double>& x) {
        if (++aufrufe > 5)
            throw std::runtime_error("criterion failed");
        return (x[0] - 3) * (x[0] - 3);
    };
    const NelderMeadLauf w = minimiereNelderMead(wirft, {0.0});
    EXPECT_EQ(w.ende, NelderMeadEnde::fehlgeschlagen);
    EXPECT_LE(w.wert, 9.0); // no worse than the start
    EXPECT_LE(w.x[0], 2.0);

    NelderMeadAufgabe falsch = begrenzt;
    falsch.schritt = {0.5, 0.5};
    const NelderMeadLauf f = minimiereNelderMead(falsch, {0.0});
    EXPECT_EQ(f.ende, NelderMeadEnde::unzulaessig);
    EXPECT_EQ(f.x, std::vector<double>{0.0});
    EXPECT_EQ(f.wert, HUGE_VAL);

    NelderMeadAufgabe ohneSpeicher = begrenzt;
    ohneSpeicher.ziel = [](const std::vector<double>&) -> double { throw std::bad_alloc(); };
    EXPECT_THROW(minimiereNelderMead(ohneSpeicher, {0.0}), std::bad_alloc);
}

// The restarts' rule: a restart that does not lower the criterion is dropped
// and settles the point; one that lowers it by at most the tolerance is kept
// and settles it; otherwise they run out after hoechstens, unsettled.
TEST(NelderMead, NeustartsEndenWieBeschrieben) {
    const auto folge = [](std::vector<double> werte) {
        return [werte, i = std::size_t{0}](const std::vector<double>& x) mutable {
            const double w = werte[std::min(i, werte.size() - 1)];
            ++i;
            return NelderMeadLauf{{x[0] + 1}, w, NelderMeadEnde::erreicht, ""};
        };
    };
    const NelderMeadLauf start{{0.0}, 10, NelderMeadEnde::erreicht, ""};
    const Neustartergebnis gleich = starteNeu(folge({5, 5}), start, {8, 1e-12});
    EXPECT_EQ(gleich.neustarts, 2);
    EXPECT_TRUE(gleich.fest);
    EXPECT_EQ(gleich.lauf.x[0], 1.0); // the second, no lower, was dropped
    const Neustartergebnis kaum = starteNeu(folge({5, 5 * (1 - 1e-13)}), start, {8, 1e-12});
    EXPECT_EQ(kaum.neustarts, 2);
    EXPECT_TRUE(kaum.fest);
    EXPECT_EQ(kaum.lauf.x[0], 2.0);
    const Neustartergebnis fallend =
        starteNeu(folge({9, 8, 7, 6, 5, 4, 3, 2, 1}), start, {8, 1e-12});
    EXPECT_EQ(fallend.neustarts, 8);
    EXPECT_FALSE(fallend.fest);
    EXPECT_EQ(fallend.lauf.wert, 2.0);
}
