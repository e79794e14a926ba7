// The weighted peak of the normalised one-mode model: the peak over Ω of
// ψ(Ω)·|response(iΩ)|, ψ piecewise linear (the pedestrians' load over their
// step frequency), against closed forms and a dense sweep in mpmath; and the
// structure's mass factor (a crowd's mass) against the general model of
// kern/struktur.
//
// Measured against the oracle below: the peak within 1e-15 relative (the
// oracle's own rounding to a double), 5e-14 for μ = 1e-8, whose windows are
// scanned; its place likewise within 1e-15, 4e-11 for μ = 1e-8.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Frequenzgang.h"
#include "Normen.h"
#include "Struktur.h"

namespace {

const double unendlich = std::numeric_limits<double>::infinity();

// The vertical load's two harmonics over the step frequency f (Hz), as a
// profile over Ω = f/f1 (each breakpoint divided as a double).
Lastprofil vertikal(double f1) {
    const double hz[] = {1.25, 1.7, 2.1, 2.3, 2.5, 3.4, 4.2, 4.6};
    const double psi[] = {0, 1, 1, 0, 0, 0.25, 0.25, 0};
    Lastprofil p;
    for (int k = 0; k < 8; ++k) {
        p.omega.push_back(static_cast<long double>(hz[k] / f1));
        p.psi.push_back(static_cast<long double>(psi[k]));
    }
    return p;
}

struct Fall {
    const char* name;
    double zeta1, r;
    Tilgerentwurf tilger; // μ = 0: bare
    Anregung anregung;
    Groesse groesse;
    double f1;           // the profile's Ω = f/f1
    double massenfaktor; // the structure's mass over its nominal
    double hoehe, omega; // the oracle
};

// 1/(2ζ·√(1 − ζ²)): the bare mode's resonant peak of the acceleration under a
// force, at Ω = 1/√(1 − 2ζ²), and of the displacement, at Ω = √(1 − 2ζ²)
// (|Ω²/S| and |1/S| with S = 1 − Ω² + 2iζΩ, maximised in closed form).
double resonanz(double zeta) {
    return 1 / (2 * zeta * std::sqrt(1 - zeta * zeta));
}

} // namespace

// A table of bridges and quantities. The closed forms as above; the other
// rows computed outside the project: |G(iΩ)| from the 2×2 dynamic stiffness
// (m1 = massenfaktor, c1 = r², d1 = 2ζ1·r, m2 = μ, c2 = μf², d2 = 2ζμf; the
// acceleration σ²·x1, under base excitation σ²·x1 + 1), ψ·|G| swept on 200001
// points of each linear piece of ψ in numpy, the six highest local maxima and
// both ends refined by golden section (200 steps) in mpmath at 40 digits.
TEST(GewichteteSpitze, WieDasOrakel) {
    const double z = 0.005;
    // Den Hartog's tuning of μ = 0.02: f = 1/(1 + μ), ζ = √(3μ/(8(1 + μ))).
    const Tilgerentwurf denHartog{0.02, 1 / 1.02, std::sqrt(3 * 0.02 / (8 * 1.02))};
    const Tilgerentwurf bar{0, 0, 0};
    const Tilgerentwurf zweiGipfel{0.05, 0.952, 0.05}, rampe{0.02, 0.98, 0.08};
    const Tilgerentwurf leicht{1e-8, 1, 6.1237e-5};
    const Anregung kraft = Anregung::kraft;
    const Groesse a = Groesse::beschleunigung, x = Groesse::weg, hub = Groesse::hub;
    const Fall faelle[] = {
        // f1 = 1.9 Hz: the resonance inside the plateau of 1.7 to 2.1 Hz.
        {"bare, acceleration, plateau", z, 1, bar, kraft, a, 1.9, 1, resonanz(z),
         1 / std::sqrt(1 - 2 * z * z)},
        {"bare, displacement, plateau", z, 1, bar, kraft, x, 1.9, 1, resonanz(z),
         std::sqrt(1 - 2 * z * z)},
        // f1 = 3.8 Hz: inside the second harmonic's plateau (ψ = 0.25).
        {"bare, second harmonic's plateau", 0.01, 1, bar, kraft, a, 3.8, 1, 0.25 * resonanz(0.01),
         1 / std::sqrt(1 - 2e-4)},
        {"bare, on the rising ramp", 0.01, 1, bar, kraft, a, 1.5, 1, 27.845879461730556,
         1.0007015826418611},
        {"bare, on the second harmonic's ramp", 0.01, 1, bar, kraft, a, 3.0, 1, 6.961469865432639,
         1.0007015826418611},
        // The resonance beyond the plateau's end at 2.1 Hz, where ψ falls
        // faster than |G| rises: Ω²/√((1 − Ω²)² + (2ζΩ)²) at Ω = 2.1/2.5.
        {"bare, at a breakpoint", 0.02, 1, bar, kraft, a, 2.5, 1, 2.3812803198586118, 2.1 / 2.5},
        // Undamped at 6 Hz, beyond ψ: the second harmonic's plateau end
        // 4.2 Hz, 0.25·Ω²/(1 − Ω²) at Ω = 0.7.
        {"undamped, resonance beyond the load", 0, 1, bar, kraft, a, 6.0, 1, 0.25 * 0.49 / 0.51,
         0.7},
        // The absorber's two peaks, 7.09 at Ω = 0.873 and 12.39 at 1.091,
        // straddle the plateau's end at Ω = 2.1/1.98 = 1.061: the higher on
        // the falling ramp, where ψ = 0.70; the lower one wins the
        // displacement and the stroke.
        {"two peaks astride the plateau's end, acceleration", z, 1, zweiGipfel, kraft, a, 1.98, 1,
         9.4098555999608419, 1.0788284197891904},
        {"two peaks astride the plateau's end, displacement", z, 1, zweiGipfel, kraft, x, 1.98, 1,
         9.3253591730441927, 0.87134675394475917},
        {"two peaks astride the plateau's end, stroke", z, 1, zweiGipfel, kraft, hub, 1.98, 1,
         43.465644533567652, 0.87787728034453486},
        {"absorber on the rising ramp, acceleration", 0.01, 1, rampe, kraft, a, 1.6, 1,
         9.2149034655176047, 1.0621797315459784},
        {"absorber on the rising ramp, damper force", 0.01, 1, rampe, kraft,
         Groesse::daempferkraft, 1.6, 1, 0.1360285044450013, 1.0466469631334922},
        {"crowd's mass 8 %, on the falling ramp", z, 1, denHartog, kraft, a, 2.2, 1.08,
         11.565296396542002, 0.91919452812811173},
        {"ground acceleration, absolute acceleration", 0.02, 1.03, {0.05, 0.95, 0.1},
         Anregung::boden, a, 1.5, 1, 5.9236322142434514, 1.1133615045632101},
        // The structure's own damping negative (pedestrians feeding energy
        // in), the absorber's enough to hold it: its higher mode on the
        // falling ramp.
        {"negative structural damping held by the absorber", -0.01, 1, {0.02, 1 / 1.02, 0.05},
         kraft, a, 2.0, 1, 17.85919334864298, 1.0521843497567168},
        // μ = 1e-8: the modes split by about √μ = 1e-4, scanned in their
        // windows; on the ramp, and astride the plateau's end at Ω = 1.
        {"mu = 1e-8 on the rising ramp", 0.002, 1, leicht, kraft, a, 1.55, 1, 165.95745060205985,
         1.0001543517612521},
        {"mu = 1e-8 astride the plateau's end", 0.0005, 1, leicht, kraft, x, 2.1, 1,
         966.041106267401, 0.99990195869028164},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Frequenzgang gang(f.zeta1, f.r, f.tilger.mu > 0 ? &f.tilger : nullptr, f.anregung,
                                f.massenfaktor);
        const Spitze s = gang.berechneGewichteteSpitze(f.groesse, vertikal(f.f1));
        const bool leichterTilger = f.tilger.mu > 0 && f.tilger.mu < 1e-5;
        EXPECT_NEAR(static_cast<double>(s.hoehe), f.hoehe,
                    (leichterTilger ? 1e-12 : 1e-14) * f.hoehe);
        EXPECT_NEAR(static_cast<double>(s.omega), f.omega,
                    (leichterTilger ? 1e-9 : 1e-12) * f.omega);
    }
}

// The edges: ψ zero everywhere (0), ψ stepping up from 0 at its first
// breakpoint and down at its last, an undamped resonance inside ψ's support
// (unbounded, at the resonance), a structure whose damping feeds energy in
// (ζ1 < 0: unstable, no steady state; as the engine in the model's units
// says, inf at NaN).
TEST(GewichteteSpitze, Grenzfaelle) {
    Lastprofil ohne = vertikal(1.9);
    for (long double& w : ohne.psi)
        w = 0;
    const Frequenzgang gedaempft(0.005, 1, nullptr, Anregung::kraft);
    const Spitze null = gedaempft.berechneGewichteteSpitze(Groesse::beschleunigung, ohne);
    EXPECT_EQ(null.hoehe, 0);

    // A user's ψ = 1 from 1.5 to 2 Hz and 0 outside (steps at both ends),
    // f1 = 2.1 Hz: the bare acceleration rises to the table's last
    // breakpoint, Ω = 2/2.1, where it is Ω²/√((1 − Ω²)² + (2ζΩ)²).
    Lastprofil stufe;
    stufe.omega = {static_cast<long double>(1.5 / 2.1), static_cast<long double>(2.0 / 2.1)};
    stufe.psi = {1, 1};
    const Spitze rand = gedaempft.berechneGewichteteSpitze(Groesse::beschleunigung, stufe);
    EXPECT_NEAR(static_cast<double>(rand.hoehe), 9.7053079013492045, 1e-14 * 9.71);
    EXPECT_EQ(rand.omega, stufe.omega[1]);

    const Frequenzgang ungedaempft(0, 1, nullptr, Anregung::kraft);
    const Spitze pol = ungedaempft.berechneGewichteteSpitze(Groesse::weg, vertikal(1.9));
    EXPECT_EQ(pol.hoehe, unendlich);
    EXPECT_EQ(pol.omega, 1);

    // ζ1 = −0.1 is beyond what the absorber of μ = 0.02 holds (its decay
    // rate −0.055; at ζ1 = −0.01 it is 0.019, a row of the table above).
    const Tilgerentwurf t{0.02, 1 / 1.02, 0.05};
    for (const Tilgerentwurf* entwurf : {static_cast<const Tilgerentwurf*>(nullptr), &t}) {
        SCOPED_TRACE(entwurf ? "with the absorber" : "bare");
        const Frequenzgang instabil(entwurf ? -0.1 : -0.01, 1, entwurf, Anregung::kraft);
        const Spitze s = instabil.berechneGewichteteSpitze(Groesse::beschleunigung, vertikal(1.9));
        EXPECT_EQ(s.hoehe, unendlich);
        EXPECT_TRUE(std::isnan(s.omega));
    }
}

// The structure's mass factor m (a crowd on the deck: S = m·σ² + 2ζ1·r·σ +
// r²) against the general model with the mass m: every quantity's peak
// under a force against its certified H∞ norm and h2 against its Gramian
// (the normalised model's references stay m1's nominal: ω1 = 1, P/c1 = P/m1 =
// P = 1), within that model's bound and 1e-9 relative.
TEST(GewichteteSpitze, MassenfaktorWieDasAllgemeineModell) {
    const Tilgerentwurf t{0.02, 0.97, 0.09};
    const double zeta1 = 0.01, r = 1.02;
    for (double m : {1.0, 1.08, 1.5}) {
        Strukturmodell modell;
        modell.struktur.masse = Eigen::VectorXd::Constant(1, m);
        modell.struktur.steifigkeit = Eigen::MatrixXd::Constant(1, 1, r * r);
        modell.struktur.daempfung = Eigen::MatrixXd::Constant(1, 1, 2 * zeta1 * r);
        modell.tilger.push_back(Tilger{0, t.mu, t.mu * t.f * t.f, 2 * t.zeta * t.mu * t.f});
        const Frequenzgang gang(zeta1, r, &t, Anregung::kraft, m);
        for (int i = 0; i < anzahlGroessen; ++i) {
            const Groesse g = static_cast<Groesse>(i);
            SCOPED_TRACE(testing::Message() << "mass factor " << m << ", quantity " << i);
            const Zustandsmatrizen z = berechneZustandsraum(modell, {Anregung::kraft, 0}, {g, 0});
            const Normwert hu = berechneHUnendlich(z);
            ASSERT_EQ(hu.status, Normstatus::konvergiert);
            EXPECT_NEAR(static_cast<double>(gang.berechneSpitze(g).hoehe), hu.wert,
                        hu.fehler + 1e-9 * hu.wert);
            const Normwert h2 = berechneH2(z);
            if (h2.status == Normstatus::durchgriff)
                EXPECT_TRUE(std::isinf(gang.berechneH2(g)));
            else
                EXPECT_NEAR(static_cast<double>(gang.berechneH2(g)), h2.wert,
                            h2.fehler + 1e-9 * h2.wert);
        }
    }
}
