// The normalised one-mode model (Frequenzgang) held against the general
// model of kern/struktur built for the same system, over the range a design
// accepts: the exact peak of each quantity against the certified H∞ norm, h2
// against the Gramian's; and a few rows against values computed outside the
// project with mpmath.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Frequenzgang.h"
#include "Konstanten.h"
#include "Normen.h"
#include "Struktur.h"
#include "Uebertragung.h"

namespace {

using konstanten::pi;

// The normalised system as a structure: m1 = 1, c1 = r², d1 = 2ζ1·r and an
// absorber m2 = μ, C2 = μf², D2 = 2ζμf (Frequenzgang's normalisation, ω1 = 1,
// so the general model's ω is Ω and its references P/c1 = P/m1 = P = 1).
Strukturmodell alsStruktur(double zeta1, double r, const Tilgerentwurf& t) {
    Strukturmodell m;
    m.struktur.masse = Eigen::VectorXd::Constant(1, 1.0);
    m.struktur.steifigkeit = Eigen::MatrixXd::Constant(1, 1, r * r);
    m.struktur.daempfung = Eigen::MatrixXd::Constant(1, 1, 2 * zeta1 * r);
    m.tilger.push_back(Tilger{0, t.mu, t.mu * t.f * t.f, 2 * t.zeta * t.mu * t.f});
    return m;
}

struct Fall {
    double mu, f, zeta, zeta1, r;
};

// Over the typed range: μ from 1e-12 (the least a design accepts) to 1e3 (the
// most), light absorbers tuned to the structure (Den Hartog's f = 1/(1+μ),
// ζ = √(3μ/(8(1+μ)))) and detuned from it, an undamped and an overdamped
// structure, an undamped absorber and one far from the structure. Left out:
// an undamped structure under a tuned absorber of μ ≤ 1e-6, whose only
// damping is about ζ·√μ; the general model's double arithmetic does not
// resolve it (it refuses some of its peaks from μ = 1e-5 down; at μ = 1e-7 its
// stroke's h2 is 1.2e-9 high, at μ = 1e-12 its peak 1.6e-4, each beyond its
// own bound), nor does
// Uebertragung's factoring of Δ (7e-3 low there); the normalised model holds
// it to 1e-7 (below, against mpmath).
const Fall denHartog12{1e-12, 1 / (1 + 1e-12), 6.1237243569579e-7, 0, 1};
const Fall faelle[] = {
    {1e-5, 0.99999000009999894, 0.0019364819907179607, 0, 1},
    {1e-12, 1, 6.1237243569579e-7, 0.01, 1},
    {1e-12, 1, 1e-3, 0.02, 0.97},
    {1e-8, 1, 6.1237e-5, 0.005, 1},
    {1e-6, 1, 6.1237e-4, 0, 1.001},
    {1e-5, 1, 1.9365e-3, 0.02, 0.9},
    {1e-5, 1, 1.9365e-3, 0.02, 1.1},
    {1e-4, 0.9999, 6.1234e-3, 0.05, 1},
    {3e-4, 0.9997, 0.0106, 0.01, 0.98},
    {0.01, 1 / 1.01, 0.060927, 0, 1},
    {0.05, 0.94, 0.13, 0.02, 1.05},
    {0.05, 0.95, 0, 0.03, 1},
    {1, 0.5, 0.3, 0.1, 1},
    {1, 3, 0.05, 0.02, 1},
    {1e3, 0.03, 0.1, 0.5, 1},
    {0.1, 0.9, 0.1, 2, 2},
};

void erwarteRelativ(long double ist, double soll, double toleranz, const char* was) {
    EXPECT_NEAR(static_cast<double>(ist), soll, toleranz * std::abs(soll)) << was;
}

// Every row under both excitations for each quantity (the displacement, the
// acceleration, the stroke, the spring's and the damper's force): the peak against the general
// model's certified H∞ norm and h2 against its Gramian, each within the general model's own error
// bound and 1e-9 relative (berechneHUnendlich's default tolerance; the rows of the oracle below
// hold the normalised model far tighter). The general model's G at the normalised peak's Ω gives
// the peak again, so the place is right too; and the model in its own units (Uebertragung, m1 = 1,
// c1 = r²) gives the displacement's peak and h2: V = r²·|x1| and its h2 = r³·π·h2(x1)².
TEST(ZweiMassen, NormiertWieDasAllgemeineModell) {
    for (const Fall& fall : faelle)
        for (Anregung art : {Anregung::kraft, Anregung::boden})
            for (int i = 0; i < anzahlGroessen; ++i) {
                const Groesse g = static_cast<Groesse>(i);
                SCOPED_TRACE(testing::Message()
                             << "\u03bc = " << fall.mu << ", f = " << fall.f << ", \u03b6 = "
                             << fall.zeta << ", \u03b61 = " << fall.zeta1 << ", r = " << fall.r
                             << (art == Anregung::kraft ? ", force" : ", base") << ", quantity "
                             << static_cast<int>(g));
                const Tilgerentwurf t{fall.mu, fall.f, fall.zeta};
                const Frequenzgang gang(fall.zeta1, fall.r, &t, art);
                const Zustandsmatrizen z =
                    berechneZustandsraum(alsStruktur(fall.zeta1, fall.r, t), {art, 0}, {g, 0});
                const Spitze spitze = gang.berechneSpitze(g);
                const Normwert hu = berechneHUnendlich(z);
                // Its QR iteration may give up on the nearly equal modes of a
                // light absorber on an undamped structure, and says so.
                if (hu.status == Normstatus::ausserhalbDouble && fall.zeta1 == 0 && fall.mu <= 1e-5)
                    continue;
                ASSERT_EQ(hu.status, Normstatus::konvergiert);
                EXPECT_NEAR(static_cast<double>(spitze.hoehe), hu.wert, hu.fehler + 1e-9 * hu.wert)
                    << "peak";
                if (std::isfinite(static_cast<double>(spitze.omega)))
                    EXPECT_NEAR(
                        std::abs(berechneFrequenzgang(z, static_cast<double>(spitze.omega))),
                        hu.wert, hu.fehler + 1e-9 * hu.wert)
                        << "G at the peak's \u03a9";
                else
                    EXPECT_EQ(hu.omega, std::numeric_limits<double>::infinity());
                const Normwert h2 = berechneH2(z);
                const long double h2n = gang.berechneH2(g);
                if (h2.status == Normstatus::durchgriff)
                    EXPECT_TRUE(std::isinf(h2n)) << "h2 with a feedthrough";
                else
                    EXPECT_NEAR(static_cast<double>(h2n), h2.wert, h2.fehler + 1e-9 * h2.wert)
                        << "h2";
                if (g != Groesse::weg)
                    continue;
                const double r2 = fall.r * fall.r;
                const Uebertragung u({1, r2, 2 * fall.zeta1 * fall.r, fall.mu,
                                      fall.mu * fall.f * fall.f, 2 * fall.zeta * fall.mu * fall.f},
                                     art);
                erwarteRelativ(u.berechneSpitze().hoehe / static_cast<long double>(r2),
                               static_cast<double>(spitze.hoehe), 1e-9,
                               "the peak in the model's units");
                erwarteRelativ(
                    u.berechneH2(),
                    static_cast<double>(static_cast<long double>(r2 * fall.r * pi) * h2n * h2n),
                    1e-9, "h2 in the model's units");
            }
}

// The decay rate σ = min −Re λ against the general model's poles (−Re λ =
// |λ|·ζ of each row), with the absorber and bare (σ = ζ1·r, or the slower
// real root r·(ζ1 − √(ζ1² − 1)) of an overdamped structure): within 1e-9
// relative and 1e-13·max |λ|, as a double eigensolver resolves a root only
// to a few eps of the matrix's size (at μ = 1e-12, ζ1 = 0.01 the general
// model's σ lies 3.8e-15 from mpmath's 6.1239743722687736e-7, the roots of
// Δ by mp.polyroots at 50 digits; the normalised model's 1e-18).
TEST(ZweiMassen, AbklingrateWieDieSystemmoden) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "\u03bc = " << fall.mu << ", f = " << fall.f
                                        << ", \u03b61 = " << fall.zeta1 << ", r = " << fall.r);
        const Tilgerentwurf t{fall.mu, fall.f, fall.zeta};
        Strukturmodell m = alsStruktur(fall.zeta1, fall.r, t);
        for (bool bar : {false, true}) {
            if (bar)
                m.tilger.clear();
            double sigma = std::numeric_limits<double>::infinity(), groesste = 0;
            for (const Systemmode& mode : berechneSystemmoden(m)) {
                sigma = std::min(sigma, mode.omega * mode.daempfungsgrad);
                groesste = std::max(groesste, mode.omega);
            }
            const Frequenzgang gang(fall.zeta1, fall.r, bar ? nullptr : &t, Anregung::kraft);
            EXPECT_NEAR(static_cast<double>(gang.berechneAbklingrate()), sigma,
                        1e-9 * sigma + 1e-13 * groesste)
                << (bar ? "bare" : "with the absorber");
        }
    }
}

// Rows where the engines' rounding matters most, against mpmath at 50 to 60
// digits from the same doubles (a script outside the project: |G(iΩ)| from the
// 2×2 dynamic stiffness in mp complex arithmetic, the peak by a scan of 20001
// points refined twice and golden section to 300 steps, h2 by mp.quad of
// |G|² over [0, ∞) split about the modes, h2 = √((1/π)·∫₀^∞|G|² dΩ)).
TEST(ZweiMassen, NormiertWieMpmath) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Fall fall;
        Anregung art;
        Groesse g;
        double spitze, h2;
        double toleranz;
    } orakel[] = {
        // The lightest absorber on an undamped structure, Den Hartog's tuning:
        // the expanded polynomials lose about 1e-7 here (the modes split by
        // √μ = 1e-6, the damping ζ·√μ ≈ 6e-13), far within what is printed.
        {denHartog12, Anregung::kraft, Groesse::weg, 1414213.5625512719, 1010.2577523383110, 1e-7},
        {{1e-6, 1, 0.00061237, 0, 1.001},
         Anregung::kraft,
         Groesse::weg,
         5687.4273072191265,
         51.378829212399815,
         1e-11},
        {{1e-12, 1, 6.1237243569579e-7, 0.01, 1},
         Anregung::kraft,
         Groesse::hub,
         40823162.447758537,
         31945.525000731294,
         1e-11},
        {{1e3, 0.03, 0.1, 0.5, 1},
         Anregung::boden,
         Groesse::beschleunigung,
         5.7386293759574745,
         0.37383365319596937,
         1e-11},
        // Den Hartog's tuning (f = 1/(1+μ), ζ = √(3μ/(8(1+μ))) as doubles) of
        // μ = 1e-10 … 1e-8 on an undamped and a lightly damped structure: the
        // stationary points near Ω = 1 are lost to the expanded polynomials'
        // rounding, which once left the acceleration under a force at its value
        // as Ω → ∞ (1) and a slightly detuned absorber at 1 for both. The peak
        // only (h2 left out: NaN); the peak by mpmath about each root of Δ (mp
        // polyroots), ±50·|Re λ| narrowed 60 times on 2001 points, at 60 digits.
        {{1e-10, 0.9999999999, 6.123724356651759e-06, 0, 1}, Anregung::kraft,
         Groesse::beschleunigung, 141422.35623239278, nan, 1e-7},
        {{1e-10, 0.9999999999, 6.123724356651759e-06, 0, 1}, Anregung::kraft,
         Groesse::weg, 141421.35624123169, nan, 1e-7},
        {{1e-10, 0.9999999999, 6.123724356651759e-06, 0, 1}, Anregung::boden,
         Groesse::beschleunigung, 141421.35624123169, nan, 1e-7},
        {{1e-10, 0.9999999999, 6.123724356651759e-06, 0, 1}, Anregung::boden,
         Groesse::weg, 141421.85625305377, nan, 1e-7},
        {{1e-9, 0.9999999989999999, 1.9364916721354625e-05, 0, 1}, Anregung::kraft,
         Groesse::beschleunigung, 44722.35953409082, nan, 1e-7},
        {{1e-8, 0.9999999900000002, 6.123724326339324e-05, 0, 1}, Anregung::boden,
         Groesse::beschleunigung, 14142.13566131026, nan, 1e-7},
        {{1e-10, 0.9999999999, 6.123724356651759e-06, 1e-3, 1}, Anregung::kraft,
         Groesse::beschleunigung, 499.75571136224319, nan, 1e-7},
        {{1e-9, 0.9999999989999999, 1.9364916721354625e-05, 1e-3, 1}, Anregung::boden,
         Groesse::weg, 498.67901794516206, nan, 1e-7},
        // Slightly detuned (f² − 1 ≈ 9e-4, beyond the modes' split of 2√μ = 2e-5):
        // the design the optimiser found while the stationary points were lost.
        {{1e-10, 1.00045, 6.39743e-06, 0, 1}, Anregung::kraft,
         Groesse::beschleunigung, 633351201.51311693, nan, 1e-7},
    };
    for (const auto& o : orakel) {
        SCOPED_TRACE(testing::Message()
                     << "\u03bc = " << o.fall.mu << ", \u03b61 = " << o.fall.zeta1);
        const Tilgerentwurf t{o.fall.mu, o.fall.f, o.fall.zeta};
        const Frequenzgang gang(o.fall.zeta1, o.fall.r, &t, o.art);
        erwarteRelativ(gang.berechneSpitze(o.g).hoehe, o.spitze, o.toleranz, "peak");
        if (!std::isnan(o.h2))
            erwarteRelativ(gang.berechneH2(o.g), o.h2, o.toleranz, "h2");
    }
}

// Uebertragung's peak and h2 under a force where a light absorber on an undamped or lightly
// damped structure hides its modes from the factors of Δ (they gave the first
// row's peak 7.3e-3 low, the third's 93 %, the second's 4.7e-6, and h2
// 8.5e-8 low): the model m1 = c1 = 1, d1 = 2ζ1, m2 = μ, c2 = μf², d2 = 2ζμf
// against mpmath at 40 digits (V = |C/Δ| at σ = iΩ from NormiertWieMpmath's
// notation, scanned on 4001 points of [1 − w, 1 + w], w = 6√μ + 10ζ1, three
// times narrowed and golden section to 200 steps; h2 = π·(the first row's
// RMS in NormiertWieMpmath)²). ζ = ζf·√(3μ/(8(1+μ))), f = 1/(1+μ).
TEST(ZweiMassen, LeichterTilgerInDenModelleinheiten) {
    const struct {
        double mu, zeta1, zetaFaktor, spitze;
    } orakel[] = {
        {1e-12, 0, 1, 1414213.5623734707},      {1e-7, 0, 0.01, 258259.07281357561},
        {1e-9, 1e-4, 0.01, 4990.7656019546033}, {1e-10, 1e-6, 1, 113382.37239424193},
        {1e-9, 1e-8, 1, 44686.743371578214},    {1e-11, 1e-4, 0.01, 4999.2643617089501},
    };
    for (const auto& o : orakel) {
        SCOPED_TRACE(testing::Message() << "\u03bc = " << o.mu << ", \u03b61 = " << o.zeta1);
        const double f = 1 / (1 + o.mu),
                     zeta = o.zetaFaktor * std::sqrt(3 * o.mu / (8 * (1 + o.mu)));
        const Uebertragung u({1, 1, 2 * o.zeta1, o.mu, o.mu * f * f, 2 * zeta * o.mu * f});
        erwarteRelativ(u.berechneSpitze().hoehe, o.spitze, 1e-7, "peak");
    }
    const Uebertragung u({1, 1, 0, denHartog12.mu, denHartog12.mu * denHartog12.f * denHartog12.f,
                          2 * denHartog12.zeta * denHartog12.mu * denHartog12.f});
    erwarteRelativ(u.berechneH2(), 3206374.5754046558, 1e-7, "h2");
}

} // namespace
