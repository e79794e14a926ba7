// The design core: exact peaks against a direct complex solve swept densely,
// the single-mode closed forms, the published H∞ optimum, the footbridge's
// numbers computed outside the project, and the least mass ratio.
#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "Abstimmungen.h"
#include "Auslegung.h"
#include "Frequenzgang.h"

namespace {

const double pi = 3.14159265358979323846;
using Komplex = std::complex<double>;

// The response of the quantity at Ω, normalised as Frequenzgang, from the
// 2×2 dynamic stiffness solved by Cramer's rule in complex double:
//   [S + B, −B; −B, μσ² + B]·(x1, x2) = (1, 0) (force) or −(1, μ) (base).
double berechneDirekt(double zeta1, double r, const Tilgerentwurf* t, Anregung anregung, Groesse g,
                      double omega) {
    const Komplex s(0, omega);
    const Komplex struktur = s * s + 2 * zeta1 * r * s + r * r;
    const double mu = t != nullptr ? t->mu : 0;
    const Komplex b = t != nullptr ? 2 * t->zeta * mu * t->f * s + mu * t->f * t->f : 0.0;
    const Komplex a11 = struktur + b, a12 = -b, a22 = mu * s * s + b;
    const Komplex rechts1 = anregung == Anregung::kraft ? 1.0 : -1.0;
    const Komplex rechts2 = anregung == Anregung::kraft ? 0.0 : -mu;
    Komplex x1, x2;
    if (t == nullptr) {
        x1 = rechts1 / struktur;
        x2 = x1;
    } else {
        const Komplex det = a11 * a22 - a12 * a12;
        x1 = (rechts1 * a22 - a12 * rechts2) / det;
        x2 = (a11 * rechts2 - a12 * rechts1) / det;
    }
    const Komplex hub = x1 - x2;
    switch (g) {
    case Groesse::weg:
    case Groesse::drift:
        return std::abs(x1);
    case Groesse::beschleunigung:
        // Absolute under base excitation: the ground's unit acceleration added.
        return std::abs(s * s * x1 + (anregung == Anregung::boden ? 1.0 : 0.0));
    case Groesse::hub:
        return std::abs(hub);
    case Groesse::federkraft:
        return t == nullptr ? 0 : std::abs(mu * t->f * t->f * hub);
    case Groesse::daempferkraft:
        break;
    }
    return t == nullptr ? 0 : std::abs(2 * t->zeta * mu * t->f * s * hub);
}

// The largest of berechneDirekt on the n points Ω = von + (bis − von)·i/n,
// i = 1 … n, then refined by golden section between the best point's neighbours.
double berechneSweep(double zeta1, double r, const Tilgerentwurf* t, Anregung anregung, Groesse g,
                     double von, double bis, int n) {
    auto wert = [&](double omega) { return berechneDirekt(zeta1, r, t, anregung, g, omega); };
    auto stelle = [&](int i) { return von + (bis - von) * i / n; };
    int beste = 1;
    double besterWert = wert(stelle(1));
    for (int i = 2; i <= n; ++i) {
        const double w = wert(stelle(i));
        if (w > besterWert) {
            beste = i;
            besterWert = w;
        }
    }
    double a = stelle(beste - 1), b = stelle(std::min(beste + 1, n));
    const double gs = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double x1 = b - gs * (b - a), x2 = a + gs * (b - a);
        if (wert(x1) > wert(x2))
            b = x2;
        else
            a = x1;
    }
    return std::max(wert(a), besterWert);
}

// The footbridge: 20000 kg, 2 Hz, ζ1 = 0.005, μ = 0.02, a force of 280 N.
Auslegungsaufgabe fussgaengerbruecke(double u, double grenze) {
    Auslegungsaufgabe a;
    a.m1 = 20000;
    const double omega1 = 2 * pi * 2;
    a.c1 = a.m1 * omega1 * omega1;
    a.d1 = 2 * 0.005 * std::sqrt(a.c1 * a.m1);
    a.m2 = 0.02 * a.m1;
    a.amplitude = 280;
    a.unsicherheit = u;
    a.grenze = grenze;
    return a;
}

const Entwurfszeile& finde(const Auslegung& aus, const std::string& name) {
    for (const Entwurfszeile& z : aus.entwuerfe)
        if (z.name == name)
            return z;
    static Entwurfszeile keine;
    ADD_FAILURE() << "no design " << name;
    return keine;
}

} // namespace

TEST(Nullstellen, WeitAuseinanderUndAufsteigend) {
    // (x − 1e-6)(x − 0.5)(x − 2)(x − 3e4)(x + 7) expanded: the roots in (0, ∞).
    const double soll[] = {1e-6, 0.5, 2, 3e4};
    LangesPolynom p = berechneMonom(1, 0);
    for (double w : soll)
        p = p * (berechneMonom(1, 1) - berechneMonom(static_cast<long double>(w), 0));
    p = p * (berechneMonom(1, 1) + berechneMonom(7, 0));
    long double wurzeln[LangesPolynom::kapazitaet];
    ASSERT_EQ(berechneNullstellenIn(p, 0, 1e6L, wurzeln), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(static_cast<double>(wurzeln[i]), soll[i], 1e-13 * soll[i]);
}

// Every quantity, both excitations, detuned or not: the exact peak against the
// dense sweep of the direct solve; the last two cases have resonances of
// relative width 1e-5 to 1e-3 (the structure's ζ1 = 1e-5, a light absorber),
// where an expanded |Δ(iΩ)|² would have lost its digits (checked at one point
// against 40-digit arithmetic: 31622.1767232000345 for the second of them at
// r = 0.9, the displacement).
TEST(Spitze, GleichDemDichtenSweep) {
    struct Fall {
        double zeta1;
        Tilgerentwurf entwurf;
        double von, bis; // the sweep's range of Ω
        int punkte;
    };
    const Fall faelle[] = {
        {0.005, {0.02, 0.979387, 0.086634}, 0, 3, 60000}, // footbridge optimum-peak
        {0.005, {0.02, 0.93130, 0.13662}, 0, 3, 60000},   // and its robust design
        {0.005, {0.1, 0.9, 0.05}, 0, 3, 60000},           // light damping, two peaks
        {0.005, {0.3, 1.2, 0.4}, 0, 3, 60000},
        {1e-5, {0.001, 0.999, 0.002}, 0.8, 1.2, 80000},
        {1e-5, {0.001, 1.0, 0.0005}, 0.8, 1.2, 80000}};
    for (Anregung anregung : {Anregung::kraft, Anregung::boden})
        for (const Fall& f : faelle)
            for (double r : {0.9, 1.0, 1.1})
                for (int i = 0; i < anzahlGroessen; ++i) {
                    const Groesse g = static_cast<Groesse>(i);
                    const Spitze s =
                        Frequenzgang(f.zeta1, r, &f.entwurf, anregung).berechneSpitze(g);
                    const double sweep =
                        berechneSweep(f.zeta1, r, &f.entwurf, anregung, g, f.von, f.bis, f.punkte);
                    EXPECT_NEAR(static_cast<double>(s.hoehe), sweep, 1e-9 * sweep)
                        << "base " << (anregung == Anregung::boden) << " mu " << f.entwurf.mu
                        << " zeta " << f.entwurf.zeta << " r " << r << " quantity " << i;
                }
    const Tilgerentwurf licht{0.001, 1.0, 0.0005};
    EXPECT_NEAR(
        static_cast<double>(
            Frequenzgang(1e-5, 0.9, &licht, Anregung::kraft).berechneSpitze(Groesse::weg).hoehe),
        31622.1767232000345, 1e-12 * 31622.18);
}

// A very light absorber (μ ≤ 1e-8) on a lightly damped or undamped
// structure: its two modes lie within ~√μ of ω1, closer than the expanded
// polynomials resolve. On the undamped structure the exact H∞ optimum's
// peak is the fixed points' height √(1 + 2/μ) (Den Hartog's closed form);
// otherwise a dense sweep of the direct solve about ω1.
TEST(Spitze, LeichterTilgerNahDerResonanz) {
    for (double mu : {1e-7, 1e-8, 1e-10}) {
        const KlassischeAbstimmung h = berechneKlassischeAbstimmungen(mu)[1];
        const Tilgerentwurf t{mu, h.f, h.zeta};
        const double soll = std::sqrt(1 + 2 / mu);
        const Spitze s = Frequenzgang(0, 1.0, &t, Anregung::kraft).berechneSpitze(Groesse::weg);
        EXPECT_NEAR(static_cast<double>(s.hoehe), soll, 1e-8 * soll) << mu;
    }
    struct Fall {
        double mu, zeta1;
    };
    const Fall faelle[] = {{1e-8, 1e-4}, {1e-8, 1e-5}, {1e-9, 0}, {1e-9, 1e-4}, {1e-7, 1e-4}};
    for (const Fall& f : faelle)
        for (Anregung anregung : {Anregung::kraft, Anregung::boden}) {
            const Tilgerentwurf t{f.mu, 1 / (1 + f.mu), std::sqrt(3 * f.mu / (8 * (1 + f.mu)))};
            for (Groesse g : {Groesse::weg, Groesse::beschleunigung, Groesse::hub}) {
                // The structure's frequency on the absorber's and detuned from it.
                for (double r : {1.0, 0.99, 0.95}) {
                    const double breite = 20 * (std::sqrt(f.mu) + f.zeta1);
                    const double sweep = berechneSweep(f.zeta1, r, &t, anregung, g,
                                                       r - breite - (1 - r), 1 + breite, 400000);
                    const double s = static_cast<double>(
                        Frequenzgang(f.zeta1, r, &t, anregung).berechneSpitze(g).hoehe);
                    EXPECT_NEAR(s, sweep, 1e-6 * sweep)
                        << "mu " << f.mu << " zeta1 " << f.zeta1 << " r " << r << " base "
                        << (anregung == Anregung::boden) << " quantity " << static_cast<int>(g);
                }
            }
        }
}

// A light absorber tuned onto the top of a damped structure's peak: its notch
// (about ζ·f wide) and the two shoulders beside it are far narrower than the
// structure's peak (ζ1), and the shoulders are the peak. 40-digit values
// (mpmath: |C/Δ| at s = iΩ, golden section to 1e-40 between the points of
// a 4e6-point numpy scan beside the highest); the first came out 4.8e-8 low
// (the scan of the structure's width stepped over the notch).
TEST(Spitze, KerbeDesLeichtenTilgersAufDerResonanz) {
    struct Fall {
        double zeta1, r, mu, f, zeta, soll;
    } const faelle[] = {
        {0.005, 0.9, 1.778955449612883e-11, 0.8999773727873294, 2.2359440329470186e-05,
         123.45465750893448319},
        {0.005, 0.9, 1e-12, 0.8999775, 8.5e-06, 123.45779438108409004},
        {0.02, 1.0, 1e-9, 0.9998, 1e-4, 25.004517653252823226},
    };
    for (const Fall& f : faelle) {
        const Tilgerentwurf t{f.mu, f.f, f.zeta};
        const Spitze s =
            Frequenzgang(f.zeta1, f.r, &t, Anregung::kraft).berechneSpitze(Groesse::weg);
        EXPECT_NEAR(static_cast<double>(s.hoehe), f.soll, 1e-12 * f.soll) << f.mu;
    }
}

TEST(Spitze, EinmassenschwingerInGeschlossenerForm) {
    for (double z : {0.001, 0.005, 0.05, 0.3}) {
        // Displacement and acceleration under a force: both 1/(2ζ√(1 − ζ²))
        // (ζ < 1/√2), at Ω = √(1 − 2ζ²) and 1/√(1 − 2ζ²).
        const double resonanz = 1 / (2 * z * std::sqrt(1 - z * z));
        const Frequenzgang kraft(z, 1.0, nullptr, Anregung::kraft);
        const Spitze weg = kraft.berechneSpitze(Groesse::weg);
        EXPECT_NEAR(static_cast<double>(weg.hoehe), resonanz, 1e-12 * resonanz);
        EXPECT_NEAR(static_cast<double>(weg.omega), std::sqrt(1 - 2 * z * z), 1e-9);
        const Spitze beschl = kraft.berechneSpitze(Groesse::beschleunigung);
        EXPECT_NEAR(static_cast<double>(beschl.hoehe), resonanz, 1e-12 * resonanz);
        EXPECT_NEAR(static_cast<double>(beschl.omega), 1 / std::sqrt(1 - 2 * z * z), 1e-9);
        // Absolute acceleration under ground acceleration, the transmissibility
        // √((1 + 4ζ²Ω²)/((1 − Ω²)² + 4ζ²Ω²)), largest at Ω² = (√(1 + 8ζ²) − 1)/(4ζ²).
        const double x = (std::sqrt(1 + 8 * z * z) - 1) / (4 * z * z);
        const double t = std::sqrt((1 + 4 * z * z * x) / ((1 - x) * (1 - x) + 4 * z * z * x));
        const Spitze boden =
            Frequenzgang(z, 1.0, nullptr, Anregung::boden).berechneSpitze(Groesse::beschleunigung);
        EXPECT_NEAR(static_cast<double>(boden.hoehe), t, 1e-12 * t);
        // A structure of frequency r: the same peak over r², the static c1·r².
        EXPECT_NEAR(
            static_cast<double>(
                Frequenzgang(z, 0.9, nullptr, Anregung::kraft).berechneSpitze(Groesse::weg).hoehe),
            resonanz / 0.81, 1e-12 * resonanz);
    }
    // Undamped: unbounded at the natural frequency.
    const Spitze frei = Frequenzgang(0, 1.0, nullptr, Anregung::kraft).berechneSpitze(Groesse::weg);
    EXPECT_TRUE(std::isinf(frei.hoehe));
}

TEST(Spitze, GrenzeBeiHoherFrequenz) {
    // The acceleration under a force tends to F/m1 as Ω → ∞; for a stiff, heavily
    // damped absorber that is the supremum, approached but never reached.
    const Tilgerentwurf t{1.0, 3.0, 3.0};
    const Spitze s =
        Frequenzgang(0.7, 1.0, &t, Anregung::kraft).berechneSpitze(Groesse::beschleunigung);
    EXPECT_TRUE(std::isinf(s.omega));
    EXPECT_DOUBLE_EQ(static_cast<double>(s.hoehe), 1.0);
}

TEST(Optimum, UngedaempftGleichDemVeroeffentlichtenHUnendlich) {
    // Nishihara and Asami's exact H∞ optimum for an undamped structure under a force.
    for (double mu : {0.01, 0.05, 0.2}) {
        const KlassischeAbstimmung h = berechneKlassischeAbstimmungen(mu)[1];
        const Tilgerentwurf o = sucheOptimum(0, 0, Anregung::kraft, Groesse::weg,
                                             {mu, 1 / (1 + mu), std::sqrt(3 * mu / 8)});
        EXPECT_NEAR(o.f, h.f, 1e-6 * h.f) << mu;
        EXPECT_NEAR(o.zeta, h.zeta, 1e-5 * h.zeta) << mu;
    }
}

TEST(Optimum, RobustUeberBreitemBandWieDasRaster) {
    // u = 0.3, μ = 0.05, ζ1 = 1/60: the least worst case lies far from the
    // nominal optimum (f ≈ 0.69), its worst peak inside the band. Independently: a
    // grid over f and ζ; the search from the nominal optimum ends below the
    // grid's best and within a grid step of it.
    const double z1 = 1.0 / 60;
    auto w = [&](double f, double z) {
        const Tilgerentwurf t{0.05, f, z};
        return static_cast<double>(
            berechneSchlimmsteSpitze(z1, 0.3, &t, Anregung::kraft, Groesse::weg).hoehe);
    };
    double besteW = HUGE_VAL, besteF = 0, besteZ = 0;
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j <= 24; ++j) {
            const double f = 0.5 + 0.02 * i, z = 0.02 + 0.02 * j, wert = w(f, z);
            if (wert < besteW) {
                besteW = wert;
                besteF = f;
                besteZ = z;
            }
        }
    const Tilgerentwurf spitze = sucheOptimum(z1, 0, Anregung::kraft, Groesse::weg,
                                              {0.05, 1 / 1.05, std::sqrt(3 * 0.05 / (8 * 1.05))});
    const Tilgerentwurf robust = sucheOptimum(z1, 0.3, Anregung::kraft, Groesse::weg, spitze);
    EXPECT_LE(w(robust.f, robust.zeta), besteW);
    EXPECT_NEAR(robust.f, besteF, 0.02);
    EXPECT_NEAR(robust.zeta, besteZ, 0.02);
}

TEST(SchlimmsteSpitze, GleichDemDichtenRaster) {
    // The worst peak over r against 4001 points of the band; for the bare
    // structure under a force it is the closed form at r = 1 − u.
    const Tilgerentwurf entwuerfe[] = {
        {0.02, 0.979387, 0.086634}, {0.02, 0.93130, 0.13662}, {0.05, 1.0, 0.02}};
    for (Anregung anregung : {Anregung::kraft, Anregung::boden})
        for (const Tilgerentwurf& t : entwuerfe)
            for (Groesse g : {Groesse::weg, Groesse::beschleunigung, Groesse::hub}) {
                double dicht = 0;
                for (int i = 0; i <= 4000; ++i)
                    dicht = std::max(
                        dicht,
                        static_cast<double>(Frequenzgang(0.005, 0.85 + 0.3 * i / 4000, &t, anregung)
                                                .berechneSpitze(g)
                                                .hoehe));
                const double w = static_cast<double>(
                    berechneSchlimmsteSpitze(0.005, 0.15, &t, anregung, g).hoehe);
                EXPECT_GE(w, dicht * (1 - 1e-12));
                EXPECT_LE(w, dicht * (1 + 1e-7));
            }
    // A small, lightly damped absorber tuned low, over a wide band: its stroke
    // is worst inside the band, beside the dip where r meets f.
    const Tilgerentwurf klein{0.002, 0.8, 0.02};
    double dicht = 0;
    for (int i = 0; i <= 20000; ++i)
        dicht = std::max(dicht, static_cast<double>(Frequenzgang(0.001, 0.5 + 1.0 * i / 20000,
                                                                 &klein, Anregung::kraft)
                                                        .berechneSpitze(Groesse::hub)
                                                        .hoehe));
    const SchlimmsteSpitze w =
        berechneSchlimmsteSpitze(0.001, 0.5, &klein, Anregung::kraft, Groesse::hub);
    EXPECT_GT(w.r, 0.6);
    EXPECT_LT(w.r, 0.8);
    EXPECT_GE(static_cast<double>(w.hoehe), dicht * (1 - 1e-12));
    EXPECT_LE(static_cast<double>(w.hoehe), dicht * (1 + 1e-7));
    const double z = 0.005;
    EXPECT_NEAR(static_cast<double>(
                    berechneSchlimmsteSpitze(z, 0.1, nullptr, Anregung::kraft, Groesse::weg).hoehe),
                1 / (0.81 * 2 * z * std::sqrt(1 - z * z)), 1e-9);
}

// Worst cases the band's grid used to miss, against an independent scan in
// numpy: the exact peak over Ω (|C/Δ| on a 20001-point log grid plus 4001
// points about each mode, local maxima refined by scipy's bounded Brent) at
// 4001 points of r, plus 4001 within ±60·√μ·f of r = f, the highest refined
// in r to 1e-12. Light absorbers tuned to the band's lower end (their
// shoulders beside r = f lay between the grid's points: 151.42 and 29.997
// came out), one at μ = 1.8e-11 on the footbridge, and an ordinary design
// whose two peaks over Ω meet at the band's end, the higher rising beyond
// it (3.53145 came out).
TEST(SchlimmsteSpitze, LeichteTilgerUndKnickAmBandende) {
    struct Fall {
        double zeta1, u, mu, f, zeta, soll, r;
    } const faelle[] = {
        {0.005, 0.2, 1.0414957516811412e-06, 0.8000023103503843, 0.0016295611734504839,
         154.3101436021442, 0.8031},
        {0.02, 0.1, 1e-5, 0.8995437794681981, 0.0033485206358973172, 30.273548875575226, 0.90458},
        {0.005, 0.1, 1.781090191235778e-11, 0.899977396989802, 2.242834511351748e-05,
         123.45465162271086, 0.9},
        {0.1, 0.1, 0.06833297181541591, 0.8043304161331488, 0.16893886888002513, 3.5315773587617874,
         0.90319},
    };
    for (const Fall& f : faelle) {
        const Tilgerentwurf t{f.mu, f.f, f.zeta};
        const SchlimmsteSpitze w =
            berechneSchlimmsteSpitze(f.zeta1, f.u, &t, Anregung::kraft, Groesse::weg);
        EXPECT_NEAR(static_cast<double>(w.hoehe), f.soll, 1e-9 * f.soll) << f.mu;
        EXPECT_NEAR(w.r, f.r, 1e-4) << f.mu;
    }
}

TEST(SchlimmsteSpitze, SchmalesBandEndet) {
    // Bands down to below the spacing of doubles near 1: the bare structure's
    // worst case is the closed form at r = 1 − u, 1/(2ζ(1 − u)²√(1 − ζ²)); a
    // design's lies between its nominal peak and that plus the slope of the
    // peak over r (below 1e3 for these) times u. Each search must end.
    const double z = 0.005;
    const Tilgerentwurf t{0.02, 0.979387, 0.086634};
    const double nominal = static_cast<double>(
        Frequenzgang(z, 1.0, &t, Anregung::kraft).berechneSpitze(Groesse::weg).hoehe);
    for (double u : {1e-7, 1e-9, 1e-12, 1e-15, 1e-17, 1e-300}) {
        const double ohne = static_cast<double>(
            berechneSchlimmsteSpitze(z, u, nullptr, Anregung::kraft, Groesse::weg).hoehe);
        const double soll = 1 / (2 * z * (1 - u) * (1 - u) * std::sqrt(1 - z * z));
        EXPECT_NEAR(ohne, soll, 1e-13 * soll) << u;
        const double mit = static_cast<double>(
            berechneSchlimmsteSpitze(z, u, &t, Anregung::kraft, Groesse::weg).hoehe);
        EXPECT_GE(mit, nominal * (1 - 1e-15)) << u;
        EXPECT_LE(mit, nominal + 1e3 * u + 1e-15 * nominal) << u;
    }
}

// ψ of the footbridge guideline (vertical with its second harmonic, and
// lateral; Hz) over Ω = f/f1.
Lastprofil alsProfil(const std::vector<Stuetzstelle>& psi, double f1) {
    Lastprofil p;
    for (const Stuetzstelle& s : psi) {
        p.omega.push_back(static_cast<long double>(s.hz / f1));
        p.psi.push_back(static_cast<long double>(s.psi));
    }
    return p;
}
const std::vector<Stuetzstelle> psiVertikal = {{1.25, 0}, {1.7, 1}, {2.1, 1}, {2.3, 0},
                                               {2.5, 0},  {3.4, 0.25}, {4.2, 0.25}, {4.6, 0}};
const std::vector<Stuetzstelle> psiLateral = {{0.5, 0}, {0.7, 1}, {1.0, 1}, {1.2, 0}};

// The worst case over the structure's frequency and a crowd's mass, searched
// on the rectangle's two edges (δ = 0 and r = 1 − u), against the brute
// force: every point of a dense grid of (r, δ) over the whole rectangle, its
// peak the structure's with mass factor 1 + δ (ψ-weighted where a profile is
// given). The search's result is a point of the rectangle's edges whose peak
// it is, and no grid point lies above it; where the worst lies at an interior
// r′ of the band the grid comes within its resolution below it.
TEST(SchlimmsteSpitze, MitMengeAufDenKantenWieDasDichteRaster) {
    const struct Fall {
        const char* name;
        double zeta1, u, deltaMax;
        Tilgerentwurf t; // mu 0: bare
        const std::vector<Stuetzstelle>* psi;
        double f1;
        Groesse g;
    } faelle[] = {
        {"vertical bridge, near optimum", 0.005, 0.1, 0.07, {0.02, 0.9906, 0.0874}, &psiVertikal,
         1.9, Groesse::beschleunigung},
        {"vertical bridge, robust design", 0.005, 0.1, 0.07, {0.02, 0.9705, 0.1343}, &psiVertikal,
         1.9, Groesse::beschleunigung},
        {"lateral bridge, crowd only", 0.007, 0, 0.14, {0.02, 0.9907, 0.0877}, &psiLateral, 0.9,
         Groesse::beschleunigung},
        {"detuned light absorber, heavy crowd", 0.005, 0.05, 0.3, {0.01, 0.93, 0.05},
         &psiVertikal, 2.0, Groesse::hub},
        {"bare, at ψ's plateau edge", 0.01, 0.1, 0.1, {0, 0, 0}, &psiVertikal, 2.05,
         Groesse::beschleunigung},
        {"unweighted displacement", 0.02, 0.1, 0.1, {0.05, 0.95, 0.1}, nullptr, 1, Groesse::weg},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Entwurfsziel ziel;
        ziel.zeta1 = f.zeta1;
        ziel.u = f.u;
        ziel.groesse = f.g;
        ziel.deltaMax = f.deltaMax;
        if (f.psi != nullptr)
            ziel.profil = alsProfil(*f.psi, f.f1);
        const Tilgerentwurf* t = f.t.mu > 0 ? &f.t : nullptr;
        auto peak = [&](double r, double delta) {
            const Frequenzgang gang(f.zeta1, r, t, Anregung::kraft, 1 + delta);
            return static_cast<double>(f.psi != nullptr
                                           ? gang.berechneGewichteteSpitze(f.g, ziel.profil).hoehe
                                           : gang.berechneSpitze(f.g).hoehe);
        };
        const int nr = f.u > 0 ? 120 : 0, nd = 60;
        double dicht = 0;
        for (int i = 0; i <= nr; ++i)
            for (int j = 0; j <= nd; ++j)
                dicht = std::max(dicht, peak(1 - f.u + (nr > 0 ? 2 * f.u * i / nr : 0),
                                             f.deltaMax * j / nd));
        const SchlimmsteSpitze w = berechneSchlimmsteSpitze(ziel, t);
        const double hoehe = static_cast<double>(w.hoehe);
        EXPECT_GE(hoehe, dicht * (1 - 1e-12));
        EXPECT_LE(hoehe, dicht * (1 + 5e-4));
        EXPECT_TRUE(w.delta == 0 || w.r == 1 - f.u) << w.r << " " << w.delta;
        EXPECT_GE(w.r, 1 - f.u);
        EXPECT_LE(w.r, 1 + f.u);
        EXPECT_GE(w.delta, 0);
        EXPECT_LE(w.delta, f.deltaMax);
        EXPECT_NEAR(peak(w.r, w.delta), hoehe, 1e-12 * hoehe);
    }
}

TEST(Optimum, OhneBesseresAlsDieStruktur) {
    // Base excitation, displacement relative to the ground, ζ1 = 0.3, μ = 1:
    // over a grid of absorbers (f 0.02 … 3, ζ 0.02 … 20, the direct solve
    // swept) none comes below the bare structure's 1/(2ζ1√(1 − ζ1²)), and the
    // search's optimum lies on its bound f = 1e-6.
    const double z1 = 0.3, ohne = 1 / (2 * z1 * std::sqrt(1 - z1 * z1));
    double kleinste = HUGE_VAL;
    for (int i = 0; i <= 30; ++i)
        for (int k = 0; k <= 30; ++k) {
            const Tilgerentwurf t{1.0, 0.02 * std::pow(150.0, i / 30.0),
                                  0.02 * std::pow(1000.0, k / 30.0)};
            kleinste = std::min(
                kleinste, berechneSweep(z1, 1.0, &t, Anregung::boden, Groesse::weg, 0, 4, 2000));
        }
    EXPECT_GT(kleinste, ohne);
    Auslegungsaufgabe a;
    a.m1 = 1000;
    a.c1 = 1000 * 36 * pi * pi;
    a.d1 = 2 * z1 * std::sqrt(a.c1 * a.m1);
    a.m2 = 1000;
    a.anregung = Anregung::boden;
    const Auslegung aus = berechneAuslegung(a);
    EXPECT_FALSE(aus.besserAlsOhne);
    ASSERT_EQ(aus.amRand.size(), 1u);
    EXPECT_EQ(aus.amRand[0], "optimum-peak");
    EXPECT_NEAR(aus.ohne.nominal[0].hoehe, ohne * a.m1 / a.c1, 1e-12 * ohne * a.m1 / a.c1);
}

// The footbridge's numbers, computed outside the project. Along the optimum's
// valley (two equal peaks) the peak is so flat in ζ that it moves by 2e-9
// between ζ = 0.0866311 (the minimum, see the scan below) and the 0.086634
// given; ζ and what depends on it at first order (damper, acceleration, the
// detuned worst case) are therefore checked to the digits that valley allows.
// A wide band (u = 0.5) on a damped structure under ground acceleration: the
// least worst case lies far below the nominal optimum (f = 0.43, below the
// band); searched from the nominal optimum alone, the search went to a
// locked absorber (f = 44075, ζ = 9608) worse than the bare structure. The
// numpy scan of SchlimmsteSpitze.LeichteTilgerUndKnickAmBandende gives the
// design found 8.898183166965287 (4.73221 m for the model it came from), and
// the bare structure 10.206 (5.42784 m).
TEST(Optimum, RobustAmWeitenBandInnerhalbDerGrenzen) {
    const double z1 = 0.2, mu = 0.01869157000652431, u = 0.5;
    const Tilgerentwurf start{mu, 1 / (1 + mu), std::sqrt(3 * mu / (8 * (1 + mu)))};
    const Tilgerentwurf spitze = sucheOptimum(z1, 0, Anregung::boden, Groesse::weg, start);
    const Tilgerentwurf robust = sucheRobustesOptimum(z1, u, Anregung::boden, Groesse::weg, spitze);
    const double w = static_cast<double>(
        berechneSchlimmsteSpitze(z1, u, &robust, Anregung::boden, Groesse::weg).hoehe);
    EXPECT_LE(w, 8.898183166965287 * (1 + 1e-9));
    EXPECT_NEAR(robust.f, 0.43346, 1e-3);
    EXPECT_NEAR(robust.zeta, 0.11206, 1e-3);
}

class Fussgaengerbruecke : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        aus = new Auslegung(berechneAuslegung(fussgaengerbruecke(0.1, 0.0015)));
    }
    static void TearDownTestSuite() { delete aus; }
    static Auslegung* aus;
    const double statisch = 280 / (20000 * (4 * pi) * (4 * pi));
};
Auslegung* Fussgaengerbruecke::aus = nullptr;

TEST_F(Fussgaengerbruecke, OptimumSpitze) {
    const Entwurfszeile& o = finde(*aus, "optimum-peak");
    EXPECT_NEAR(o.entwurf.f, 0.979387, 1e-5 * 0.979387);
    EXPECT_NEAR(o.hz, 1.958774, 1e-5 * 1.958774);
    EXPECT_NEAR(o.entwurf.zeta, 0.086634, 5e-5 * 0.086634);
    EXPECT_NEAR(o.c2, 60588.3, 1e-5 * 60588.3);
    EXPECT_NEAR(o.d2, 853.02, 1e-4 * 853.02);
    EXPECT_NEAR(o.nominal[0].hoehe, 0.000820461, 1e-6 * 0.000820461);
    EXPECT_NEAR(o.nominal[0].hoehe / statisch, 9.25443, 1e-6 * 9.25443);
    // Its two peaks are equal (to 1e-9): 2.0804 Hz is one of them, the one
    // reported may be either.
    const Frequenzgang gang(0.005, 1.0, &o.entwurf, Anregung::kraft);
    EXPECT_NEAR(static_cast<double>(gang.berechneBetrag(Groesse::weg, 2.0804L / 2)) * statisch,
                o.nominal[0].hoehe, 1e-6 * o.nominal[0].hoehe);
    EXPECT_NEAR(o.nominal[1].hoehe, 0.140955, 1e-5 * 0.140955);
    EXPECT_NEAR(o.nominal[2].hoehe, 0.0042627, 2e-5 * 0.0042627);
    EXPECT_NEAR(o.schlimmste[0].hoehe / statisch, 29.2145, 5e-5 * 29.2145);
}

TEST_F(Fussgaengerbruecke, OptimumSpitzeGleichDemTalImScan) {
    // Independently: for each ζ of a fine scan the least peak over f by golden
    // section; the least of those, a parabola through its neighbours.
    auto ueberF = [](double zeta) {
        double a = 0.975, b = 0.985;
        const double gs = (std::sqrt(5.0) - 1) / 2;
        auto h = [&](double f) {
            const Tilgerentwurf t{0.02, f, zeta};
            return static_cast<double>(
                Frequenzgang(0.005, 1.0, &t, Anregung::kraft).berechneSpitze(Groesse::weg).hoehe);
        };
        for (int i = 0; i < 80; ++i) {
            const double x1 = b - gs * (b - a), x2 = a + gs * (b - a);
            if (h(x1) < h(x2))
                b = x2;
            else
                a = x1;
        }
        return h(a);
    };
    const double schritt = 2e-6;
    int beste = 0;
    std::vector<double> werte;
    for (int i = 0; i <= 20; ++i)
        werte.push_back(ueberF(0.08662 + i * schritt));
    for (int i = 1; i <= 20; ++i)
        if (werte[i] < werte[beste])
            beste = i;
    ASSERT_GT(beste, 0);
    ASSERT_LT(beste, 20);
    const double z = 0.08662 + beste * schritt +
                     schritt * (werte[beste - 1] - werte[beste + 1]) /
                         (2 * (werte[beste - 1] - 2 * werte[beste] + werte[beste + 1]));
    const Entwurfszeile& o = finde(*aus, "optimum-peak");
    EXPECT_NEAR(o.entwurf.zeta, z, 1e-5 * z);
    EXPECT_LE(o.nominal[0].hoehe / statisch, werte[beste] * (1 + 1e-10));
    // The same least peaks over f in 30-digit arithmetic (mpmath, golden
    // sections over Ω and f): the optimum's ζ is below the 0.086634 given.
    EXPECT_NEAR(ueberF(0.0866311), 9.25443380017041, 1e-11 * 9.25);
    EXPECT_NEAR(ueberF(0.086634), 9.25443381059016, 1e-11 * 9.25);
}

TEST_F(Fussgaengerbruecke, OptimumRobust) {
    const Entwurfszeile& r = finde(*aus, "optimum-robust");
    EXPECT_NEAR(r.entwurf.f, 0.93130, 1e-4 * 0.93130);
    EXPECT_NEAR(r.entwurf.zeta, 0.13662, 1e-4 * 0.13662);
    EXPECT_NEAR(r.schlimmste[0].hoehe, 0.00170294, 1e-6 * 0.00170294);
    EXPECT_NEAR(r.schlimmste[0].hoehe / statisch, 19.2084, 1e-6 * 19.2084);
    // No design of the table does better over the band, and nearby ones do worse.
    for (const Entwurfszeile& z : aus->entwuerfe)
        EXPECT_GE(z.schlimmste[0].hoehe, r.schlimmste[0].hoehe * (1 - 1e-12)) << z.name;
    for (double df : {-1e-3, 1e-3})
        for (double dz : {-1e-3, 0.0, 1e-3}) {
            const Tilgerentwurf t{0.02, r.entwurf.f + df, r.entwurf.zeta + dz};
            EXPECT_GT(
                static_cast<double>(
                    berechneSchlimmsteSpitze(0.005, 0.1, &t, Anregung::kraft, Groesse::weg).hoehe) *
                    statisch,
                r.schlimmste[0].hoehe);
        }
    EXPECT_EQ(aus->entwuerfe[aus->empfohlen].name, "optimum-robust");
}

TEST_F(Fussgaengerbruecke, OhneTilger) {
    const double z = 0.005, resonanz = 1 / (2 * z * std::sqrt(1 - z * z));
    EXPECT_NEAR(aus->ohne.nominal[0].hoehe / statisch, resonanz, 1e-10 * resonanz);
    EXPECT_NEAR(aus->ohne.nominal[0].hz, 2 * std::sqrt(1 - 2 * z * z), 1e-9);
    EXPECT_NEAR(aus->ohne.schlimmste[0].hoehe / statisch, resonanz / 0.81, 1e-10 * resonanz);
    EXPECT_EQ(aus->ohne.nominal[2].hoehe, 0);
}

TEST_F(Fussgaengerbruecke, RegelnWieVergleich) {
    const std::vector<KlassischeAbstimmung> regeln = berechneRegeln(0.02, 0.005, Anregung::kraft);
    ASSERT_EQ(aus->entwuerfe.size(), regeln.size() + 2);
    for (std::size_t i = 0; i < regeln.size(); ++i) {
        EXPECT_EQ(aus->entwuerfe[i].name, holeName(regeln[i].art));
        EXPECT_EQ(aus->entwuerfe[i].entwurf.f, regeln[i].f);
    }
}

TEST_F(Fussgaengerbruecke, KleinsteMasseTrifftDieGrenze) {
    ASSERT_TRUE(aus->kleinsteGefunden);
    EXPECT_FALSE(aus->erfuellt); // 1.70 mm > 1.5 mm
    const double mu = aus->kleinsteMu;
    EXPECT_GT(mu, 0.02);
    EXPECT_NEAR(aus->kleinste.schlimmste[0].hoehe, 0.0015, 1e-9 * 0.0015);
    // Independently optimised from the rules: a mass ratio 1e-5 smaller does
    // not meet the limit, the one found does.
    for (double faktor : {1 - 1e-5, 1.0}) {
        const double m = mu * faktor;
        const Tilgerentwurf spitze =
            sucheOptimum(0.005, 0, Anregung::kraft, Groesse::weg,
                         {m, 1 / (1 + m), std::sqrt(3 * m / (8 * (1 + m)))});
        const Tilgerentwurf robust =
            sucheOptimum(0.005, 0.1, Anregung::kraft, Groesse::weg, spitze);
        const double w = static_cast<double>(berechneSchlimmsteSpitze(0.005, 0.1, &robust,
                                                                      Anregung::kraft, Groesse::weg)
                                                 .hoehe) *
                         statisch;
        if (faktor < 1)
            EXPECT_GT(w, 0.0015);
        else
            EXPECT_NEAR(w, 0.0015, 1e-9 * 0.0015);
    }
}

TEST(KleinsteMasse, OhneTilgerGenugOderUnerreichbar) {
    // A limit the bare structure meets: μ = 0. One no absorber up to μ = 1 meets.
    const Auslegung genug = berechneAuslegung(fussgaengerbruecke(0, 0.01));
    EXPECT_TRUE(genug.kleinsteGefunden);
    EXPECT_EQ(genug.kleinsteMu, 0);
    const Auslegung unerreichbar = berechneAuslegung(fussgaengerbruecke(0, 1e-7));
    EXPECT_FALSE(unerreichbar.kleinsteGefunden);
    EXPECT_FALSE(unerreichbar.erfuellt);
    EXPECT_EQ(unerreichbar.entwuerfe[unerreichbar.empfohlen].name, "optimum-peak");
}

// A limit a hair below the bare structure's worst peak (0.0109453264 m over
// ±10 %): the least μ lies many decades down (it was reported as none up to
// 1), or below the least μ designed for, 1e-12. The numpy scan of
// SchlimmsteSpitze.LeichteTilgerUndKnickAmBandende gives the design found
// at 1.78e-11 a worst peak of 0.01094499999999483 m.
TEST(KleinsteMasse, KnappUnterDerStruktur) {
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "two minutes in an unoptimised build (some forty robust optima at μ down to "
                    "1e-12); 13 s in the optimised builds, where it runs";
#endif
    const Auslegung knapp = berechneAuslegung(fussgaengerbruecke(0.1, 0.010945));
    ASSERT_TRUE(knapp.kleinsteGefunden);
    EXPECT_FALSE(knapp.kleinsteUnterGrenze);
    EXPECT_GT(knapp.kleinsteMu, 1e-11);
    EXPECT_LT(knapp.kleinsteMu, 3e-11);
    EXPECT_NEAR(knapp.kleinste.schlimmste[0].hoehe, 0.010945, 1e-9 * 0.010945);
    const Auslegung darunter = berechneAuslegung(fussgaengerbruecke(0.1, 0.01094532640));
    ASSERT_TRUE(darunter.kleinsteGefunden);
    EXPECT_TRUE(darunter.kleinsteUnterGrenze);
    EXPECT_EQ(darunter.kleinsteMu, 1e-12);
    EXPECT_LE(darunter.kleinste.schlimmste[0].hoehe, 0.01094532640);
}

// A given μ above 1 that meets the limit: the least is searched up to 1 only.
// The robust design's worst peak is 0.000189306 m at μ = 1 and 0.000180172 m
// at μ = 1.17 (this program), so 0.0001894 m is met just below μ = 1 and
// 0.00018017 m by no μ ≤ 1 (1.17 came out).
TEST(KleinsteMasse, HoechstensEins) {
    Auslegungsaufgabe a = fussgaengerbruecke(0.1, 0.0001894);
    a.m2 = 2 * a.m1;
    const Auslegung knapp = berechneAuslegung(a);
    ASSERT_TRUE(knapp.kleinsteGefunden);
    EXPECT_LE(knapp.kleinsteMu, 1.0);
    EXPECT_GT(knapp.kleinsteMu, 0.99);
    a.grenze = 0.00018017;
    const Auslegung zuViel = berechneAuslegung(a);
    EXPECT_TRUE(zuViel.erfuellt);
    EXPECT_FALSE(zuViel.kleinsteGefunden);
}

// The task's check names the first quantity outside its range by the model
// keys that give it, each in the front end's spelling; a task within every
// range is designed. The values are worked by hand: m2·ω1² = 0.01·1e-99 N/m;
// under base excitation P = m1·a = 1e-60·1e-60 N while P/c1 = 1e-60 m and
// P/m1 = 1e-60 m/s² lie within.
TEST(Aufgabenpruefung, NenntDieSchluessel) {
    struct Fall {
        Auslegungsaufgabe aufgabe;
        const char* meldung;
    };
    const auto aufgabe = [](double m1, double c1, double m2, Anregung anregung, double amplitude) {
        Auslegungsaufgabe a{};
        a.m1 = m1;
        a.c1 = c1;
        a.d1 = 0;
        a.m2 = m2;
        a.anregung = anregung;
        a.amplitude = amplitude;
        return a;
    };
    const auto mitMenge = [](Auslegungsaufgabe a, double zusatzmasse) {
        a.zusatzmasse = zusatzmasse;
        return a;
    };
    const Fall faelle[] = {
        {aufgabe(1e-120, 1e-120, 1e-122, Anregung::kraft, 1),
         "m1 = 1e-120 kg (m1, mass) lies outside 1e-100 \u2026 1e+100"},
        {aufgabe(1, 1, 1e-13, Anregung::kraft, 1),
         "\u03bc = m2/m1 = 1e-13 (m2, mass_ratio) lies outside 1e-12 \u2026 1000"},
        {aufgabe(1, 1e-99, 0.01, Anregung::kraft, 1),
         "m2\u00b7\u03c91\u00b2 = 1e-101 N/m (m2, mass_ratio, c1, frequency) lies outside 1e-100 "
         "\u2026 1e+100"},
        {aufgabe(1e-60, 1e-60, 1e-62, Anregung::boden, 1e-60),
         "the force P = 1e-120 N (amplitude, m1, mass) lies outside 1e-100 \u2026 1e+100"},
        {aufgabe(1, 1, 0.01, Anregung::kraft, 0),
         "amplitude = 0 N (amplitude) lies outside 1e-100 \u2026 1e+100"},
        // A crowd's mass: not negative, at most 1e3·m1, and none under a
        // ground acceleration (which would move it too).
        {mitMenge(aufgabe(1, 1, 0.01, Anregung::kraft, 1), -0.1),
         "the crowd's mass over m1 = -0.1 (traffic_class, pedestrian_density) lies outside 0 "
         "\u2026 1000"},
        {mitMenge(aufgabe(1, 1, 0.01, Anregung::boden, 1), 0.1),
         "the crowd's mass over m1 = 0.1 (traffic_class, pedestrian_density) lies outside 0 "
         "\u2026 0"},
    };
    for (const Fall& f : faelle) {
        const Auslegungsergebnis e = legeAus(f.aufgabe);
        EXPECT_EQ(beschreibe(e.fehler), f.meldung);
        EXPECT_TRUE(e.auslegung.entwuerfe.empty()) << f.meldung;
    }
    // Each key through the front end's spelling, the list kept in its order.
    const Schreibweise spitz = [](const std::string& s) { return "<" + s + ">"; };
    EXPECT_EQ(beschreibe(pruefeAufgabe(faelle[2].aufgabe), spitz),
              "m2\u00b7\u03c91\u00b2 = 1e-101 N/m (<m2>, <mass_ratio>, <c1>, <frequency>) lies "
              "outside 1e-100 \u2026 1e+100");
    const Auslegungsergebnis gut = legeAus(aufgabe(1, 1, 0.01, Anregung::kraft, 1));
    EXPECT_EQ(gut.fehler.index, -1);
    EXPECT_EQ(beschreibe(gut.fehler), "");
    EXPECT_FALSE(gut.auslegung.entwuerfe.empty());
}
