// The general linear model of a structure with absorbers: its modes, its
// state-space form and the H∞ and H2 norms, against numbers computed outside
// the project, vergleich's exact two-mass engine, closed forms of one degree
// of freedom and independent algorithms (a dense complex sweep, the residue
// sum of H2).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Abstimmungen.h"
#include "Normen.h"
#include "Struktur.h"
#include "Strukturauslegung.h"
#include "Uebertragung.h"
#ifdef MIT_SLICOT
#include "slicot.h"
#include "zehnstockwerke.h"
#endif

namespace {

const double pi = 3.14159265358979323846;
const double inf = std::numeric_limits<double>::infinity();

void erwarteRelativ(double ist, double soll, double toleranz, const char* was) {
    EXPECT_NEAR(ist, soll, toleranz * std::abs(soll)) << was;
}

// A number given to the digits of its text: ist rounds to them (within half a
// unit of the last digit, and 1e-12 relative for the decimal conversion).
void erwarteZiffern(double ist, const char* text, const char* was) {
    const std::string t(text);
    const std::size_t e = t.find_first_of("eE");
    const std::string mantisse = t.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
    const std::size_t punkt = mantisse.find('.');
    const int nachkomma =
        punkt == std::string::npos ? 0 : static_cast<int>(mantisse.size() - punkt - 1);
    const double soll = std::stod(t);
    const double halbeEinheit = 0.5 * std::pow(10.0, exponent - nachkomma);
    EXPECT_NEAR(ist, soll, halbeEinheit + 1e-12 * std::abs(soll)) << was << " = " << text;
}

// ---- the three-storey shear frame, computed outside the project -------------

Struktur dreigeschosser() {
    Struktur s;
    s.masse = Eigen::Vector3d(1e5, 1e5, 1e5);
    s.steifigkeit = berechneStockwerkssteifigkeit(Eigen::Vector3d(1.2e8, 1.0e8, 0.8e8));
    const Rayleigh r = berechneRayleigh(s.masse, s.steifigkeit, 0.02);
    s.daempfung = r.alpha * s.masse.asDiagonal().toDenseMatrix() + r.beta * s.steifigkeit;
    return s;
}

const Eingang boden{Anregung::boden, 0};
const Ausgang wegOben{Groesse::weg, 2};

// Den Hartog's absorber of μ = 0.02 on the top floor of s, tuned to its
// first mode by the mode's modal mass: ω_a = ω1/(1 + μ),
// ζ_a = √(3μ/(8(1 + μ))) (Den Hartog, Mechanical Vibrations, 1956).
Tilger denHartogOben(const Struktur& s) {
    const Eigenform e = berechneEigenformen(s, 2)[0];
    const double mu = 0.02, ma = mu * e.modaleMasse;
    const double wa = e.omega / (1 + mu), zeta = std::sqrt(3 * mu / (8 * (1 + mu)));
    return {2, ma, ma * wa * wa, 2 * zeta * ma * wa};
}

TEST(Dreigeschosser, NackteModenUndRayleigh) {
    const Struktur s = dreigeschosser();
    const Rayleigh r = berechneRayleigh(s.masse, s.steifigkeit, 0.02);
    erwarteZiffern(r.alpha, "0.4205214", "α");
    erwarteZiffern(r.beta, "7.603882e-4", "β");
    const std::vector<Eigenform> f = berechneEigenformen(s, 2);
    ASSERT_EQ(f.size(), 3u);
    const char* hz[] = {"2.311235", "6.061064", "8.916676"};
    for (std::size_t i = 0; i < 3; ++i)
        erwarteZiffern(f[i].frequenz, hz[i], "f");
    EXPECT_NEAR(f[0].daempfungsgrad, 0.02, 1e-15);
    EXPECT_NEAR(f[1].daempfungsgrad, 0.02, 1e-15);
    erwarteZiffern(f[2].daempfungsgrad, "0.0250534", "ζ3");
    // φ1 at dof 1 is 0.37021124788670357 in 40-digit arithmetic (mpmath's
    // eigsy): 0.3702112 to seven digits, the 0.3702113 a unit off.
    erwarteRelativ(f[0].form[0], 0.37021124788670357, 1e-13, "φ1");
    erwarteZiffern(f[0].form[1], "0.7363923", "φ2");
    EXPECT_DOUBLE_EQ(f[0].form[2], 1.0);
    erwarteZiffern(f[0].modaleMasse, "167933.00", "m*");
    // Γ = φᵀ·M·1/m* by hand from the shape above.
    erwarteRelativ(f[0].beteiligung, 1e5 * (0.3702113 + 0.7363923 + 1) / 167933.00, 1e-6, "Γ");
}

TEST(Dreigeschosser, NacktSpitzeUndH2) {
    const Strukturmodell m{dreigeschosser(), {}};
    const Zustandsmatrizen z = berechneZustandsraum(m, boden, wegOben);
    const Normwert spitze = berechneHUnendlich(z);
    ASSERT_EQ(spitze.status, Normstatus::konvergiert);
    erwarteZiffern(spitze.wert, "0.1487307", "peak");
    erwarteZiffern(spitze.omega, "14.51657", "peak at");
    // The level's 2e-9 and 4·√ε = 6e-8 for a peak the level set cannot resolve.
    EXPECT_LT(spitze.fehler, 7e-8 * spitze.wert);
    const Normwert h2 = berechneH2(z);
    ASSERT_EQ(h2.status, Normstatus::konvergiert);
    erwarteZiffern(h2.wert, "0.08027877", "h2");
    EXPECT_LT(h2.fehler, 1e-10 * h2.wert);
}

TEST(Dreigeschosser, DenHartogTilger) {
    const Struktur s = dreigeschosser();
    const Tilger t = denHartogOben(s);
    erwarteZiffern(t.masse, "3358.660", "mass");
    erwarteZiffern(t.feder, "680790.9", "spring");
    erwarteZiffern(t.daempfer, "8200.691", "damper");
    const Strukturmodell m{s, {t}};
    const Zustandsmatrizen z = berechneZustandsraum(m, boden, wegOben);
    erwarteZiffern(berechneHUnendlich(z).wert, "0.04806075", "peak");
    erwarteZiffern(berechneH2(z).wert, "0.05136950", "h2");
    const std::vector<Systemmode> moden = berechneSystemmoden(m);
    ASSERT_EQ(moden.size(), 4u);
    const char* hz[] = {"2.148948", "2.434626", "6.066712", "8.917199"};
    for (std::size_t i = 0; i < 4; ++i)
        erwarteZiffern(moden[i].frequenz, hz[i], "f");
    erwarteZiffern(moden[0].daempfungsgrad, "0.0517438", "ζ1");
    erwarteZiffern(moden[1].daempfungsgrad, "0.0543793", "ζ2");
}

// ---- one mode and one absorber: vergleich's exact two-mass engine -----------

struct Paar {
    double m1, c1, d1, m2, c2, d2;
};
// The textbook model with vergleich's edge pairs that double state space
// resolves (every damping ratio ≥ 1e-5), a damped structure and the
// footbridge of auslegung.
const Paar paare[] = {
    {3, 27, 0, 1, 13, 4},
    {3, 27, 0, 1, 5.0625, 1.3778},
    {3, 27, 0, 1, 5, 2},
    {3, 27, 0, 1, 1e-3, 1e-3},
    {3, 27, 0, 1, 0.1, 0.1},
    {3, 27, 0, 1, 1e3, 1e3},
    {3, 27, 0.5, 1, 5, 1.4},
    {3, 27, 0.5, 0.1, 0.8, 0.05},
    {20000, 3158273.4, 2513.27, 400, 58400, 1400},
};

Strukturmodell alsStruktur(const Paar& p) {
    Struktur s;
    s.masse = Eigen::VectorXd::Constant(1, p.m1);
    s.steifigkeit = Eigen::MatrixXd::Constant(1, 1, p.c1);
    s.daempfung = Eigen::MatrixXd::Constant(1, 1, p.d1);
    return {s, {Tilger{0, p.m2, p.c2, p.d2}}};
}

TEST(ZweiMassen, WieVergleichsUebertragung) {
    for (const Paar& p : paare)
        for (Anregung art : {Anregung::kraft, Anregung::boden}) {
            SCOPED_TRACE(testing::Message()
                         << "c2 = " << p.c2 << ", d2 = " << p.d2 << ", d1 = " << p.d1
                         << (art == Anregung::kraft ? " force" : " base"));
            const Uebertragung u(Modelldaten{p.m1, p.c1, p.d1, p.m2, p.c2, p.d2}, art);
            const Strukturmodell m = alsStruktur(p);
            const Zustandsmatrizen z = berechneZustandsraum(m, {art, 0}, {Groesse::weg, 0});
            // V = c1·|X1/F| under a force, ω1²·|X1/a| under the ground;
            // vergleich's h2 = (1/ω1)·∫₀^∞ V² dω = g²·π·h2²/ω1.
            const double w1 = std::sqrt(p.c1 / p.m1);
            const double g = art == Anregung::kraft ? p.c1 : w1 * w1;
            const Spitze soll = u.berechneSpitze();
            const Normwert spitze = berechneHUnendlich(z);
            erwarteRelativ(g * spitze.wert, static_cast<double>(soll.hoehe), 1e-9, "peak");
            erwarteRelativ(spitze.omega, static_cast<double>(soll.omega), 1e-7, "peak at");
            const Normwert h2 = berechneH2(z);
            erwarteRelativ(g * g * pi * h2.wert * h2.wert / w1, static_cast<double>(u.berechneH2()),
                           1e-9, "h2");
            // The modes: Δ's quadratic factors s² + p·s + q, ω = √q, ζ = p/(2√q).
            // A real root r is a row of its own, |r| with ζ = 1.
            std::vector<Systemmode> paarig, reell;
            for (const Systemmode& mi : berechneSystemmoden(m))
                (mi.daempfungsgrad < 1 ? paarig : reell).push_back(mi);
            ASSERT_EQ(paarig.size(), static_cast<std::size_t>(u.holeAnzahlPaare()));
            ASSERT_EQ(reell.size(), static_cast<std::size_t>(u.holeAnzahlReelle()));
            for (int i = 0; i < u.holeAnzahlPaare(); ++i) {
                const Uebertragung::Paar& f = u.holePaar(i);
                const double w = std::sqrt(static_cast<double>(f.q));
                const double zeta = static_cast<double>(f.p) / (2 * w);
                erwarteRelativ(paarig[static_cast<std::size_t>(i)].omega, w, 1e-9, "ω");
                erwarteRelativ(paarig[static_cast<std::size_t>(i)].daempfungsgrad, zeta, 1e-9, "ζ");
            }
            std::vector<double> wurzeln;
            for (int i = 0; i < u.holeAnzahlReelle(); ++i)
                wurzeln.push_back(std::abs(static_cast<double>(u.holeReelleWurzel(i))));
            std::sort(wurzeln.begin(), wurzeln.end());
            for (std::size_t i = 0; i < wurzeln.size(); ++i)
                erwarteRelativ(reell[i].omega, wurzeln[i], 1e-9, "real root");
        }
}

// ---- one degree of freedom: closed forms --------------------------------------

TEST(EinFreiheitsgrad, GeschlosseneFormen) {
    // m·x'' + c·x' + k·x = F: peak of |X/F| = 1/(2ζ√(1 − ζ²)·k) at ω√(1 − 2ζ²),
    // (1/2π)·∫|X/F|² dω = 1/(2·k·c) (Crandall and Mark, Random Vibration, 2.4);
    // the acceleration's peak is (1/m)/(2ζ√(1 − ζ²)), at ω/√(1 − 2ζ²).
    for (double zeta : {1e-4, 0.02, 0.3, 0.6}) {
        SCOPED_TRACE(zeta);
        const double m = 250, k = 4e6, w = std::sqrt(k / m), c = 2 * zeta * std::sqrt(k * m);
        Struktur s;
        s.masse = Eigen::VectorXd::Constant(1, m);
        s.steifigkeit = Eigen::MatrixXd::Constant(1, 1, k);
        s.daempfung = Eigen::MatrixXd::Constant(1, 1, c);
        const Strukturmodell modell{s, {}};
        const Eingang kraft{Anregung::kraft, 0};
        const Zustandsmatrizen weg = berechneZustandsraum(modell, kraft, {Groesse::weg, 0});
        const Normwert p = berechneHUnendlich(weg);
        const double q = 2 * zeta * std::sqrt(1 - zeta * zeta);
        erwarteRelativ(p.wert, 1 / (q * k), 1e-12, "peak");
        erwarteRelativ(p.omega, w * std::sqrt(1 - 2 * zeta * zeta), 1e-7, "peak at");
        erwarteRelativ(berechneH2(weg).wert, std::sqrt(1 / (2 * k * c)), 1e-12, "h2");
        const Zustandsmatrizen beschl =
            berechneZustandsraum(modell, kraft, {Groesse::beschleunigung, 0});
        EXPECT_DOUBLE_EQ(beschl.d, 1 / m);
        erwarteRelativ(berechneHUnendlich(beschl).wert, 1 / (m * q), 1e-12, "acceleration peak");
        const Normwert h2 = berechneH2(beschl);
        EXPECT_EQ(h2.status, Normstatus::durchgriff);
        EXPECT_EQ(h2.wert, inf);
        // The searches' peak, polished from the pole's frequency ω√(1 − ζ²).
        const std::vector<Normspitze> spitzen = berechneSpitzen(weg);
        ASSERT_EQ(spitzen.size(), 1u);
        erwarteRelativ(spitzen[0].wert, 1 / (q * k), 1e-12, "the searches' peak");
        erwarteRelativ(spitzen[0].omega, w * std::sqrt(1 - 2 * zeta * zeta), 1e-7, "its place");
        erwarteRelativ(berechneHUnendlich(weg, 1e-9, false).wert, 1 / (q * k), 1e-12,
                       "peak without the level set");
    }
}

// A two-storey shear frame (storeys of 2e5 and 1e5 kg on 2e8 and 1e8 N/m)
// at rest under a constant load, worked by hand: the storeys' shears carry
// the masses above them. A ground acceleration a in the structure's
// coordinates relative to the ground is the load −a·M·1: the lower storey
// carries −(m1 + m2)·a, the upper −m2·a, so the drifts are −(m1 + m2)/k1
// = −1.5e-3 and −m2/k2 = −1e-3 s², the top moves −2.5e-3 s², and every
// storey's absolute acceleration is the ground's (1). A force of 1 N on the
// top stretches each storey by 1/k: 5e-9 and 1e-8 m/N. The static gain is
// D − C·A⁻¹·B.
TEST(Zweigeschosser, StatischVonHand) {
    Struktur s;
    s.masse = Eigen::Vector2d(2e5, 1e5);
    s.steifigkeit = berechneStockwerkssteifigkeit(Eigen::Vector2d(2e8, 1e8));
    const Rayleigh r = berechneRayleigh(s.masse, s.steifigkeit, 0.05);
    s.daempfung = r.alpha * s.masse.asDiagonal().toDenseMatrix() + r.beta * s.steifigkeit;
    const Strukturmodell m{s, {}};
    const Eingang oben{Anregung::kraft, 1};
    const struct {
        Eingang eingang;
        Ausgang ausgang;
        double statisch;
    } faelle[] = {
        {boden, {Groesse::drift, 0}, -1.5e-3},    {boden, {Groesse::drift, 1}, -1e-3},
        {boden, {Groesse::weg, 1}, -2.5e-3},      {boden, {Groesse::beschleunigung, 0}, 1},
        {boden, {Groesse::beschleunigung, 1}, 1}, {oben, {Groesse::drift, 0}, 5e-9},
        {oben, {Groesse::drift, 1}, 1e-8},        {oben, {Groesse::weg, 1}, 1.5e-8},
    };
    for (const auto& f : faelle) {
        const Zustandsmatrizen z = berechneZustandsraum(m, f.eingang, f.ausgang);
        const double statisch = z.d - (z.c * z.a.partialPivLu().solve(z.b))(0);
        EXPECT_NEAR(statisch, f.statisch, 1e-12 * std::abs(f.statisch))
            << (f.eingang.art == Anregung::boden ? "ground, " : "force, ")
            << static_cast<int>(f.ausgang.art) << " " << f.ausgang.index;
    }
}

// A heavily damped absorber (μ = 0.05, tuned to 3·ω1, ζ = 0.8) on a lightly
// damped mass has one peak only: the heavy mode's pole frequency, 1.77 rad/s,
// lies on the convex flank of the light mode's peak near 0.97 rad/s, whose
// polish climbs from there to that peak. The searches' list holds that one
// maximum, as a sweep of X/F = (K − ω²M + iωC)⁻¹ of the two masses written
// by hand finds it (4001 points, 0.5 to 3 rad/s, and golden-section search).
TEST(Spitzen, SchwererModeAufDerFlanke) {
    const double m1 = 1, k1 = 1, c1 = 0.002, ma = 0.05, wa = 3, za = 0.8;
    const double ka = ma * wa * wa, ca = 2 * za * ma * wa;
    Struktur s;
    s.masse = Eigen::VectorXd::Constant(1, m1);
    s.steifigkeit = Eigen::MatrixXd::Constant(1, 1, k1);
    s.daempfung = Eigen::MatrixXd::Constant(1, 1, c1);
    const Zustandsmatrizen z =
        berechneZustandsraum({s, {Tilger{0, ma, ka, ca}}}, {Anregung::kraft, 0}, {Groesse::weg, 0});
    const auto betrag = [&](double w) {
        using K = std::complex<double>;
        const K a11 = k1 + ka - w * w * m1 + K(0, w) * (c1 + ca), a12 = -(ka + K(0, w) * ca);
        const K a22 = ka - w * w * ma + K(0, w) * ca;
        return std::abs(a22 / (a11 * a22 - a12 * a12));
    };
    std::vector<double> maxima;
    const int n = 4001;
    for (int i = 1; i + 1 < n; ++i) {
        double l = 0.5 + 2.5 * (i - 1) / (n - 1), r = 0.5 + 2.5 * (i + 1) / (n - 1);
        const double w = 0.5 + 2.5 * i / (n - 1);
        if (!(betrag(w) > betrag(l) && betrag(w) >= betrag(r)))
            continue;
        for (int k = 0; k < 200; ++k) {
            const double a = r - 0.618033988749895 * (r - l), b = l + 0.618033988749895 * (r - l);
            if (betrag(a) > betrag(b))
                r = b;
            else
                l = a;
        }
        maxima.push_back(0.5 * (l + r));
    }
    ASSERT_EQ(maxima.size(), 1u);
    const std::vector<Normspitze> spitzen = berechneSpitzen(z);
    ASSERT_EQ(spitzen.size(), 1u) << spitzen.back().omega;
    erwarteRelativ(spitzen[0].omega, maxima[0], 1e-7, "its place");
    erwarteRelativ(spitzen[0].wert, betrag(maxima[0]), 1e-12, "the peak");
}

// G(s) = Σ g_i/(s² + 2ζ_i·ω_i·s + ω_i²), oscillators side by side, where the
// peak lies above the bound from the poles and the level set raises the bound
// to it: its value and place are then those of a maximum to rounding.
// - A heavily damped oscillator (ω = 1, ζ = 0.65) and two light ones (ω = 10
//   and 20, ζ = 0.01, g_i = 0.97·2ζ_i·ω_i²·√(1 − ζ_i²)). At the poles'
//   frequencies |G| is 0.9467, 0.9718 and 0.9702, so the bound from the poles
//   is the light ones' 0.972; the heavy one's peak lies above it.
// - A critically damped oscillator (ω = 2, ζ = 1, g = 8: a double real pole,
//   no pole frequency of its own) and a light one of negative residue (ω =
//   0.5, ζ = 3e-4, g = −1.5e-4): the light loop adds to the heavy part's
//   1.88 on one side of its pole and takes away on the other, and the peak
//   lies 1.9e-4 above the light pole, a sharp one of relative width 3e-4 that
//   no pole's own polish reaches.
// mpmath, 40 digits, of the same sums: findroot on d|G|²/dω (the second from
// the best of a scan of [0, 5] and a 20001-point one of [0.499, 0.501],
// Anderson's method between its neighbours).
TEST(Normen, GehobeneSchrankePoliert) {
    struct Schwinger {
        double omega, zeta, g;
    };
    struct Fall {
        std::vector<Schwinger> summe;
        double wert, omega, ortGenau;
    };
    const double z = std::sqrt(1 - 1e-4);
    const Fall faelle[] = {
        {{{1, 0.65, 1},
          {10, 0.01, 0.97 * 2 * 0.01 * 100 * z},
          {20, 0.01, 0.97 * 2 * 0.01 * 400 * z}},
         1.0463213840373347,
         0.34606231426542044,
         1e-12},
        // The place of a sharp maximum is resolved to about √eps of its width:
        // 4e-13 relative seen.
        {{{2, 1, 8}, {0.5, 3e-4, -1.5e-4}}, 2.2048081477646535129, 0.50018876704504576832, 1e-11},
    };
    for (const Fall& f : faelle) {
        const Eigen::Index n = static_cast<Eigen::Index>(f.summe.size());
        Zustandsmatrizen sys;
        sys.a = Eigen::MatrixXd::Zero(2 * n, 2 * n);
        sys.b = Eigen::VectorXd::Zero(2 * n);
        sys.c = Eigen::RowVectorXd::Zero(2 * n);
        for (Eigen::Index i = 0; i < n; ++i) {
            const Schwinger& o = f.summe[static_cast<std::size_t>(i)];
            sys.a(2 * i, 2 * i + 1) = 1;
            sys.a(2 * i + 1, 2 * i) = -o.omega * o.omega;
            sys.a(2 * i + 1, 2 * i + 1) = -2 * o.zeta * o.omega;
            sys.b[2 * i + 1] = 1;
            sys.c[2 * i] = o.g;
        }
        const Normwert w = berechneHUnendlich(sys);
        ASSERT_EQ(w.status, Normstatus::konvergiert) << f.wert;
        erwarteRelativ(w.wert, f.wert, 1e-14, "the peak");
        erwarteRelativ(w.omega, f.omega, f.ortGenau, "its place");
    }
}

// No damping conserves the energy: every pole lies on the imaginary axis
// and both norms are infinite, undamped; a negative damper feeds energy in,
// a pole to the right: unstable. The frames' poles come out of the QR step
// a rounding off the axis, on either side.
TEST(Normstatus, OhneWert) {
    const Eigen::MatrixXd zwei = berechneStockwerkssteifigkeit(Eigen::Vector2d(1.2e8, 1.0e8));
    const Eigen::MatrixXd drei =
        berechneStockwerkssteifigkeit(Eigen::Vector3d(1.2e8, 1.0e8, 0.8e8));
    const Tilger ungedaempfterTilger{2, 3000, 3000 * std::pow(2 * pi * 2.3, 2), 0};
    struct Fall {
        const char* name;
        Strukturmodell modell;
        Eingang eingang;
        Ausgang ausgang;
        Normstatus status;
    } faelle[] = {
        {"one dof, c = 0",
         {{Eigen::VectorXd::Constant(1, 2.0), Eigen::MatrixXd::Constant(1, 1, 8.0),
           Eigen::MatrixXd::Zero(1, 1)},
          {}},
         {Anregung::kraft, 0},
         {Groesse::weg, 0},
         Normstatus::ungedaempft},
        {"one dof, c = -0.1",
         {{Eigen::VectorXd::Constant(1, 2.0), Eigen::MatrixXd::Constant(1, 1, 8.0),
           Eigen::MatrixXd::Constant(1, 1, -0.1)},
          {}},
         {Anregung::kraft, 0},
         {Groesse::weg, 0},
         Normstatus::instabil},
        {"bare two storeys, C = 0",
         {{Eigen::Vector2d(1e5, 1e5), zwei, Eigen::MatrixXd::Zero(2, 2)}, {}},
         {Anregung::kraft, 1},
         {Groesse::weg, 1},
         Normstatus::ungedaempft},
        {"bare three storeys, C = 0",
         {{Eigen::Vector3d(1e5, 1e5, 1e5), drei, Eigen::MatrixXd::Zero(3, 3)}, {}},
         boden,
         {Groesse::drift, 1},
         Normstatus::ungedaempft},
        {"three storeys and an undamped absorber",
         {{Eigen::Vector3d(1e5, 1e5, 1e5), drei, Eigen::MatrixXd::Zero(3, 3)},
          {ungedaempfterTilger}},
         boden,
         wegOben,
         Normstatus::ungedaempft},
        {"three storeys, C = -0.001 K",
         {{Eigen::Vector3d(1e5, 1e5, 1e5), drei, -1e-3 * drei}, {}},
         boden,
         wegOben,
         Normstatus::instabil},
    };
    for (const Fall& f : faelle) {
        const Zustandsmatrizen z = berechneZustandsraum(f.modell, f.eingang, f.ausgang);
        for (const Normwert& n : {berechneHUnendlich(z), berechneH2(z)}) {
            EXPECT_EQ(n.status, f.status) << f.name << ": " << beschreibeNormstatus(n.status);
            EXPECT_EQ(n.wert, inf) << f.name;
        }
    }
    Struktur s = faelle[0].modell.struktur;
    s.daempfung = Eigen::MatrixXd::Constant(1, 1, 1.0);
    s.steifigkeit(0, 0) = inf;
    const Zustandsmatrizen z =
        berechneZustandsraum({s, {}}, {Anregung::kraft, 0}, {Groesse::weg, 0});
    EXPECT_EQ(berechneHUnendlich(z).status, Normstatus::ausserhalbDouble);
    EXPECT_EQ(berechneH2(z).status, Normstatus::ausserhalbDouble);
}

// ---- many degrees of freedom: independent algorithms -----------------------

// Ten storeys, uneven, modal damping of 1 %, absorbers on three floors tuned
// near modes 1, 2 and 3.
Strukturmodell zehngeschosser() {
    const Struktur s = zehnStockwerke(0.01);
    const std::vector<Eigenform> f = berechneEigenformen(s, 9);
    std::vector<Tilger> t;
    const int ort[] = {9, 9, 6};
    for (int j = 0; j < 3; ++j) {
        const double ma = 0.02 * f[static_cast<std::size_t>(j)].modaleMasse;
        const double wa = f[static_cast<std::size_t>(j)].omega / 1.02;
        t.push_back({ort[j], ma, ma * wa * wa, 2 * 0.08 * ma * wa});
    }
    return {s, t};
}

// G(iω) = D + Σ r_i/(iω − λ_i) from Eigen's complex eigendecomposition of A
// (poles λ_i, residues r_i = (C·v_i)·(w_iᵀ·B)): another route than the
// Hessenberg solves of the norm, O(n) per ω.
struct Modalform {
    explicit Modalform(const Zustandsmatrizen& z) : d(z.d) {
        Eigen::ComplexEigenSolver<Eigen::MatrixXd> e(z.a);
        const Eigen::MatrixXcd v = e.eigenvectors();
        const Eigen::VectorXcd cv = (z.c.cast<std::complex<double>>() * v).transpose();
        const Eigen::VectorXcd wb = v.partialPivLu().solve(z.b.cast<std::complex<double>>());
        pole = e.eigenvalues();
        residuen = cv.cwiseProduct(wb);
    }
    double betrag(double omega) const {
        std::complex<double> g = d;
        for (Eigen::Index i = 0; i < pole.size(); ++i)
            g += residuen[i] / (std::complex<double>(0, omega) - pole[i]);
        return std::abs(g);
    }
    double d;
    Eigen::VectorXcd pole, residuen;
};

// The peak by a dense logarithmic sweep of the modal form, each local
// maximum refined by golden-section search.
double gefegteSpitze(const Zustandsmatrizen& z, double von, double bis) {
    const Modalform m(z);
    const int n = 20000;
    auto wert = [&](double w) { return m.betrag(w); };
    double bestes = wert(0.0);
    std::vector<double> w(n), v(n);
    for (int i = 0; i < n; ++i) {
        w[static_cast<std::size_t>(i)] = von * std::pow(bis / von, i / (n - 1.0));
        v[static_cast<std::size_t>(i)] = wert(w[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = 1; i + 1 < static_cast<std::size_t>(n); ++i) {
        if (v[i] < v[i - 1] || v[i] < v[i + 1])
            continue;
        double a = w[i - 1], b = w[i + 1];
        const double g = (std::sqrt(5.0) - 1) / 2;
        for (int j = 0; j < 100; ++j) {
            const double x1 = b - g * (b - a), x2 = a + g * (b - a);
            (wert(x1) > wert(x2) ? b : a) = wert(x1) > wert(x2) ? x2 : x1;
        }
        bestes = std::max(bestes, wert(0.5 * (a + b)));
    }
    return bestes;
}

// h2² = Σ_i r_i·G(−λ_i) over the poles λ_i with residues r_i (the residue
// theorem on G(s)·G(−s), closed in the left half-plane), from Eigen's complex
// eigendecomposition.
double h2ausResiduen(const Zustandsmatrizen& z) {
    Eigen::ComplexEigenSolver<Eigen::MatrixXd> e(z.a);
    const Eigen::MatrixXcd v = e.eigenvectors();
    const Eigen::MatrixXcd vinv = v.inverse();
    const Eigen::VectorXcd cv = (z.c.cast<std::complex<double>>() * v).transpose();
    const Eigen::VectorXcd wb = vinv * z.b.cast<std::complex<double>>();
    const Eigen::VectorXcd l = e.eigenvalues();
    std::complex<double> summe = 0;
    for (Eigen::Index i = 0; i < l.size(); ++i) {
        std::complex<double> g = 0;
        for (Eigen::Index j = 0; j < l.size(); ++j)
            g += cv[j] * wb[j] / (-l[i] - l[j]);
        summe += cv[i] * wb[i] * g;
    }
    return std::sqrt(summe.real());
}

TEST(Zehngeschosser, SpitzeUndH2WieUnabhaengigeWege) {
    const Strukturmodell m = zehngeschosser();
    const std::vector<Systemmode> moden = berechneSystemmoden(m);
    const Ausgang ausgaenge[] = {
        {Groesse::weg, 9}, {Groesse::drift, 0}, {Groesse::beschleunigung, 4}, {Groesse::hub, 1}};
    for (Anregung art : {Anregung::boden, Anregung::kraft})
        for (const Ausgang& a : ausgaenge) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(a.art) << " " << static_cast<int>(art));
            const Zustandsmatrizen z = berechneZustandsraum(m, {art, 9}, a);
            const Normwert p = berechneHUnendlich(z);
            ASSERT_EQ(p.status, Normstatus::konvergiert);
            const double sweep =
                gefegteSpitze(z, 0.2 * moden.front().omega, 5 * moden.back().omega);
            EXPECT_LE(sweep, p.wert + p.fehler);
            EXPECT_NEAR(p.wert, sweep, 1e-9 * p.wert);
            EXPECT_NEAR(std::abs(berechneFrequenzgang(z, p.omega)), p.wert, 1e-12 * p.wert);
            const Normwert h2 = berechneH2(z);
            if (z.d != 0) {
                EXPECT_EQ(h2.status, Normstatus::durchgriff);
                continue;
            }
            EXPECT_NEAR(h2.wert, h2ausResiduen(z), 1e-9 * h2.wert);
        }
}

TEST(Zehngeschosser, ModaleDaempfungInJederMode) {
    const Strukturmodell m = zehngeschosser();
    // Without absorbers every pole has ζ = 0.01 and |λ| = the undamped ω.
    const std::vector<Systemmode> moden = berechneSystemmoden({m.struktur, {}});
    const std::vector<Eigenform> formen = berechneEigenformen(m.struktur, 9);
    ASSERT_EQ(moden.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(moden[i].daempfungsgrad, 0.01, 1e-12);
        EXPECT_NEAR(formen[i].daempfungsgrad, 0.01, 1e-12);
        EXPECT_NEAR(moden[i].omega, formen[i].omega, 1e-12 * formen[i].omega);
    }
}

TEST(Lyapunov, LoestDieGleichung) {
    // A stable, non-normal A with complex poles: the residual of the equation.
    const Strukturmodell m = zehngeschosser();
    const Eigen::MatrixXd a = berechneSystemmatrix(m);
    Eigen::MatrixXd q = Eigen::MatrixXd::Zero(a.rows(), a.cols());
    for (Eigen::Index i = 0; i < a.rows(); ++i)
        q(i, i) = 1 + i % 4;
    const Eigen::MatrixXd p = loeseLyapunov(a, q);
    const Eigen::MatrixXd rest = a * p + p * a.transpose() + q;
    EXPECT_LT(rest.norm(), 1e-9 * (2 * a.norm() * p.norm() + q.norm()));
}

TEST(Normen, BeliebigeSystemeWieUnabhaengigeWege) {
    // Systems from no structure: random stable A (real poles, real pairs,
    // complex pairs) of 1 to 9 states, some with D ≠ 0, and the cyclic
    // shift C − 2·I (C·e_i = e_{i+1}), whose poles of equal modulus stall the
    // ordinary shifts of the QR step (the case exceptional shifts exist for).
    // The peak against the dense sweep of the modal form, h2 against the
    // Lyapunov equation solved densely by Kronecker products,
    // (I ⊗ A + A ⊗ I)·vec P = −vec(b·bᵀ), h2² = c·P·cᵀ.
    std::mt19937 zufall(20261224);
    const auto gleich = [&] { return 2.0 * zufall() / 4294967296.0 - 1.0; };
    struct Fall {
        int n;
        bool zyklisch;
        double d;
    } faelle[] = {{1, false, 0}, {2, false, 0},  {3, false, 0.3}, {5, false, 0},
                  {7, false, 0}, {9, false, -2}, {4, true, 0},    {7, true, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.n << (f.zyklisch ? " cyclic" : ""));
        Zustandsmatrizen z;
        z.a = Eigen::MatrixXd::Zero(f.n, f.n);
        z.b = Eigen::VectorXd::Zero(f.n);
        z.c = Eigen::RowVectorXd::Zero(f.n);
        z.d = f.d;
        if (f.zyklisch) {
            for (int i = 0; i < f.n; ++i)
                z.a((i + 1) % f.n, i) = 1;
            z.a.diagonal().array() -= 2;
            z.b[0] = 1;
            z.c[0] = 1;
        } else {
            for (int i = 0; i < f.n; ++i) {
                for (int j = 0; j < f.n; ++j)
                    z.a(i, j) = 3 * gleich();
                z.b[i] = gleich();
                z.c[i] = gleich();
            }
            const Eigen::EigenSolver<Eigen::MatrixXd> e(z.a, false);
            z.a.diagonal().array() -= e.eigenvalues().real().maxCoeff() + 0.2;
        }
        const Eigen::VectorXcd pole = Eigen::EigenSolver<Eigen::MatrixXd>(z.a, false).eigenvalues();
        const double klein = pole.cwiseAbs().minCoeff(), gross = pole.cwiseAbs().maxCoeff();
        const Normwert p = berechneHUnendlich(z);
        ASSERT_EQ(p.status, Normstatus::konvergiert);
        const double sweep = gefegteSpitze(z, 1e-3 * klein, 1e3 * gross);
        EXPECT_LE(sweep, p.wert + p.fehler);
        EXPECT_NEAR(p.wert, sweep, 1e-9 * p.wert);
        const Normwert h2 = berechneH2(z);
        if (f.d != 0) {
            EXPECT_EQ(h2.status, Normstatus::durchgriff);
            continue;
        }
        const Eigen::MatrixXd eins = Eigen::MatrixXd::Identity(f.n, f.n);
        Eigen::MatrixXd kron(f.n * f.n, f.n * f.n);
        for (int i = 0; i < f.n; ++i)
            for (int j = 0; j < f.n; ++j)
                kron.block(i * f.n, j * f.n, f.n, f.n) = eins(i, j) * z.a + z.a(i, j) * eins;
        const Eigen::MatrixXd bb = z.b * z.b.transpose();
        const Eigen::VectorXd vp =
            kron.fullPivLu().solve(-Eigen::Map<const Eigen::VectorXd>(bb.data(), bb.size()));
        const Eigen::Map<const Eigen::MatrixXd> pp(vp.data(), f.n, f.n);
        const double soll = std::sqrt(z.c * pp * z.c.transpose());
        ASSERT_EQ(h2.status, Normstatus::konvergiert);
        EXPECT_NEAR(h2.wert, soll, 1e-10 * soll);
        EXPECT_LE(std::abs(h2.wert - soll), h2.fehler);
    }
}

#ifdef MIT_SLICOT
TEST(Slicot, GleicheNormen) {
    // SLICOT's AB13DD and SB03MD beside the norms here: the frame bare and
    // with Den Hartog's absorber, and the ten storeys' responses.
    const Struktur s = dreigeschosser();
    const Eigenform e = berechneEigenformen(s, 2)[0];
    const double ma = 0.02 * e.modaleMasse, wa = e.omega / 1.02, zeta = std::sqrt(0.06 / 8.16);
    std::vector<Zustandsmatrizen> systeme = {
        berechneZustandsraum({s, {}}, boden, wegOben),
        berechneZustandsraum({s, {Tilger{2, ma, ma * wa * wa, 2 * zeta * ma * wa}}}, boden,
                             wegOben)};
    const Strukturmodell m = zehngeschosser();
    for (Anregung art : {Anregung::boden, Anregung::kraft})
        for (const Ausgang& a : {Ausgang{Groesse::weg, 9}, Ausgang{Groesse::drift, 0},
                                 Ausgang{Groesse::beschleunigung, 4}, Ausgang{Groesse::hub, 1}})
            systeme.push_back(berechneZustandsraum(m, {art, 9}, a));
    for (std::size_t i = 0; i < systeme.size(); ++i) {
        SCOPED_TRACE(i);
        const Zustandsmatrizen& z = systeme[i];
        const SlicotWert sp = berechneSlicotHUnendlich(z, 1e-10);
        ASSERT_EQ(sp.info, 0);
        const Normwert p = berechneHUnendlich(z);
        EXPECT_NEAR(p.wert, sp.wert, 1e-9 * sp.wert);
        EXPECT_LE(sp.wert * (1 - 1e-10), p.wert + p.fehler);
        if (z.d != 0)
            continue;
        const SlicotWert sh = berechneSlicotH2(z);
        ASSERT_EQ(sh.info, 0);
        // SB03MD takes A as it is, unbalanced: on the acceleration its h2 is
        // 1.6e-9 off the residue sum in long double, which the value here
        // meets to 4e-14.
        EXPECT_NEAR(berechneH2(z).wert, sh.wert, 1e-8 * sh.wert);
    }
}
#endif

// ---- the joint optima: vergleich's own searches and the closed form ---------

TEST(GemeinsamesOptimum, EineModeWieVergleich) {
    // One mode, one absorber: the joint optimum of the peak is vergleich's
    // least-peak search on its exact two-mass engine; for an undamped
    // structure under a force the least h2 is Warburton's closed form
    // f = √(1 + μ/2)/(1 + μ), ζ = √(μ·(1 + 3μ/4)/(4·(1 + μ)·(1 + μ/2))).
    struct Fall {
        double d1;
        Anregung art;
    } faelle[] = {{0.0, Anregung::kraft}, {0.9, Anregung::kraft}, {0.9, Anregung::boden}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.d1 << " " << static_cast<int>(f.art));
        const Modelldaten md{3, 27, f.d1, 0.15, 0, 0};
        Strukturaufgabe a;
        a.struktur = alsStruktur(Paar{3, 27, f.d1, 0.15, 0, 0}).struktur;
        a.eingang = {f.art, 0};
        a.antwort = {Groesse::weg, 0};
        const double mu = 0.05, w1 = 3;
        const std::vector<Tilger> start = {stimmeAb(0, 0.15, 0.95 * w1, 0.12)};
        const Tilger t = sucheGemeinsamesOptimum(a, start, true)[0];
        const Kopplung k = sucheMinimumSpitze(md, {t.feder, t.daempfer}, f.art);
        const auto spitze = [&](Kopplung kk) {
            return static_cast<double>(
                Uebertragung(mitKopplung(md, kk), f.art).berechneSpitze().hoehe);
        };
        EXPECT_NEAR(spitze({t.feder, t.daempfer}), spitze(k), 1e-9 * spitze(k));
        EXPECT_NEAR(t.feder, k.c2, 1e-5 * k.c2);
        EXPECT_NEAR(t.daempfer, k.d2, 1e-4 * k.d2);
        const Tilger h = sucheGemeinsamesOptimum(a, start, false)[0];
        if (f.d1 == 0 && f.art == Anregung::kraft) {
            const double fw = std::sqrt(1 + mu / 2) / (1 + mu);
            const double zw = std::sqrt(mu * (1 + 3 * mu / 4) / (4 * (1 + mu) * (1 + mu / 2)));
            EXPECT_NEAR(std::sqrt(h.feder / h.masse) / w1, fw, 1e-6);
            EXPECT_NEAR(h.daempfer / (2 * std::sqrt(h.feder * h.masse)), zw, 1e-6);
        }
        const Kopplung kh = sucheMinimumH2(md, {h.feder, h.daempfer}, f.art);
        EXPECT_NEAR(h.feder, kh.c2, 1e-5 * kh.c2);
        EXPECT_NEAR(h.daempfer, kh.d2, 1e-4 * kh.d2);
    }
}

// The ten storeys under a ground acceleration, 2 % modal damping, three
// absorbers of 2 % (roof, roof, floor 7) for modes 1, 2 and 3: the peak of
// the roof's displacement has a local minimum for about every way of sharing
// the modes among the absorbers.
Strukturaufgabe zehnMitDreiTilgern() {
    Strukturaufgabe a;
    Eigen::VectorXd k(10);
    a.struktur.masse.resize(10);
    for (int i = 0; i < 10; ++i) {
        a.struktur.masse[i] = 8e4 + 4e3 * (i % 3);
        k[i] = 1.6e8 - 1.0e7 * i;
    }
    a.struktur.steifigkeit = berechneStockwerkssteifigkeit(k);
    a.struktur.daempfung = berechneModaleDaempfung(a.struktur.masse, a.struktur.steifigkeit, 0.02);
    a.eingang = {Anregung::boden, 0};
    a.antwort = {Groesse::weg, 9};
    const int ort[] = {9, 9, 6};
    for (int j = 0; j < 3; ++j) {
        Tilgerwunsch w;
        w.freiheitsgrad = ort[j];
        w.mode = j;
        w.masse = berechneTilgermasse(a.struktur, ort[j], j, 0.02);
        w.regel = "den-hartog";
        a.tilger.push_back(w);
    }
    return a;
}

// |G(iω)| of the roof's displacement relative to the ground by the dynamic
// stiffness of the second-order model, not the state space: structure and
// absorbers as one (10 + n)-dof system, (−ω²M + iωC + K)·x = −M·1 per unit
// ground acceleration (relative coordinates, Clough and Penzien ch. 26).
double roofBetrag(const Strukturaufgabe& a, const std::vector<Tilger>& t, double omega) {
    const Eigen::Index n = 10, m = n + static_cast<Eigen::Index>(t.size());
    Eigen::MatrixXcd z = Eigen::MatrixXcd::Zero(m, m);
    Eigen::VectorXcd last(m);
    const std::complex<double> iw(0, omega);
    z.topLeftCorner(n, n) = a.struktur.steifigkeit.cast<std::complex<double>>() +
                            iw * a.struktur.daempfung.cast<std::complex<double>>();
    for (Eigen::Index i = 0; i < n; ++i) {
        z(i, i) -= omega * omega * a.struktur.masse[i];
        last[i] = -a.struktur.masse[i];
    }
    for (std::size_t j = 0; j < t.size(); ++j) {
        const Eigen::Index p = n + static_cast<Eigen::Index>(j), h = t[j].freiheitsgrad;
        const std::complex<double> kc = t[j].feder + iw * t[j].daempfer;
        z(h, h) += kc;
        z(p, p) += kc - omega * omega * t[j].masse;
        z(h, p) -= kc;
        z(p, h) -= kc;
        last[p] = -t[j].masse;
    }
    return std::abs(z.partialPivLu().solve(last)[a.antwort.index]);
}

// The peak by a sweep of 250 frequencies evenly in ln f from 0.5 to 6 Hz
// (1 % apart, the peaks' half widths 5 % and more; modes 1 to 4, the roof's
// peaks beyond lie far below), the three largest maxima refined by golden
// section between their neighbours.
double roofSpitze(const Strukturaufgabe& a, const std::vector<Tilger>& t) {
    const int anzahl = 250;
    std::vector<double> w(anzahl), g(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        w[i] = 2 * pi * 0.5 * std::pow(6 / 0.5, i / (anzahl - 1.0));
        g[i] = roofBetrag(a, t, w[i]);
    }
    std::vector<int> maxima;
    for (int i = 1; i + 1 < anzahl; ++i)
        if (g[i] >= g[i - 1] && g[i] >= g[i + 1])
            maxima.push_back(i);
    std::sort(maxima.begin(), maxima.end(), [&](int x, int y) { return g[x] > g[y]; });
    double spitze = *std::max_element(g.begin(), g.end());
    for (std::size_t j = 0; j < maxima.size() && j < 3; ++j) {
        double lo = w[maxima[j] - 1], hi = w[maxima[j] + 1];
        const double r = (std::sqrt(5.0) - 1) / 2;
        double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
        double g1 = roofBetrag(a, t, x1), g2 = roofBetrag(a, t, x2);
        for (int k = 0; k < 30; ++k)
            if (g1 > g2) {
                hi = x2;
                x2 = x1;
                g2 = g1;
                x1 = hi - r * (hi - lo);
                g1 = roofBetrag(a, t, x1);
            } else {
                lo = x1;
                x1 = x2;
                g1 = g2;
                x2 = lo + r * (hi - lo);
                g2 = roofBetrag(a, t, x2);
            }
        spitze = std::max(spitze, roofBetrag(a, t, 0.5 * (lo + hi)));
    }
    return spitze;
}

// A plain Nelder–Mead (Nelder and Mead, Computer J. 7, 1965: reflection 1,
// expansion 2, contraction ½, shrink ½) of f from x with steps schritt, for
// at most auswertungen evaluations.
std::vector<double> nelderMead(const std::function<double(const std::vector<double>&)>& f,
                               std::vector<double> x, const std::vector<double>& schritt,
                               int auswertungen) {
    const std::size_t n = x.size();
    std::vector<std::vector<double>> p(n + 1, x);
    std::vector<double> w(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        p[i + 1][i] += schritt[i];
    for (std::size_t i = 0; i <= n; ++i)
        w[i] = f(p[i]);
    int gezaehlt = static_cast<int>(n) + 1;
    const auto mische = [&](const std::vector<double>& m, double t) {
        std::vector<double> y(n);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = m[i] + t * (p[n][i] - m[i]);
        return y;
    };
    while (gezaehlt < auswertungen) {
        std::vector<std::size_t> o(n + 1);
        for (std::size_t i = 0; i <= n; ++i)
            o[i] = i;
        std::sort(o.begin(), o.end(), [&](std::size_t i, std::size_t j) { return w[i] < w[j]; });
        std::vector<std::vector<double>> q;
        std::vector<double> v;
        for (std::size_t i : o) {
            q.push_back(p[i]);
            v.push_back(w[i]);
        }
        p = q;
        w = v;
        std::vector<double> m(n, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                m[j] += p[i][j] / n;
        const std::vector<double> r = mische(m, -1);
        const double wr = f(r);
        ++gezaehlt;
        if (wr < w[0]) {
            const std::vector<double> e = mische(m, -2);
            const double we = f(e);
            ++gezaehlt;
            p[n] = we < wr ? e : r;
            w[n] = std::min(we, wr);
        } else if (wr < w[n - 1]) {
            p[n] = r;
            w[n] = wr;
        } else {
            const std::vector<double> c = mische(m, 0.5);
            const double wc = f(c);
            ++gezaehlt;
            if (wc < w[n]) {
                p[n] = c;
                w[n] = wc;
            } else {
                for (std::size_t i = 1; i <= n; ++i) {
                    for (std::size_t j = 0; j < n; ++j)
                        p[i][j] = 0.5 * (p[0][j] + p[i][j]);
                    w[i] = f(p[i]);
                    ++gezaehlt;
                }
            }
        }
    }
    return p[std::min_element(w.begin(), w.end()) - w.begin()];
}

TEST(GemeinsamesOptimum, ZehnStockwerkeNichtVomStartAbhaengig) {
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "minutes in an unoptimised build (Eigen's loops at -O0); the three-storey "
                    "joint optima run here, this case in the optimised builds";
#endif
    // The report's joint optima against searches outside the searched code,
    // a plain Nelder–Mead on (ln ωa, ln ζ) from every design of the report
    // (once the report's came from the one best in its criterion and stopped
    // in its local minimum: a peak of 0.185242 from tsai-lin's where
    // 0.1775967 is reached from Den Hartog's, h2 0.174451 where 0.174036
    // is): for h2 on the project's h2, for the peak on the swept peak above
    // and from three seeded random starts besides (the old search fails the
    // peak's: 0.185242 against 0.178302).
    const Strukturaufgabe a = zehnMitDreiTilgern();
    Strukturauslegung aus;
    std::string grund;
    ASSERT_TRUE(berechneStrukturauslegung(a, aus, grund)) << grund;
    const Strukturentwurf& spitzenOptimum = aus.entwuerfe[aus.entwuerfe.size() - 2];
    const Strukturentwurf& h2Optimum = aus.entwuerfe.back();
    ASSERT_EQ(spitzenOptimum.name, "optimum-peak-joint");
    ASSERT_EQ(h2Optimum.name, "optimum-h2-joint");

    std::vector<std::vector<double>> starts;
    const auto alsX = [](const std::vector<Tilger>& t) {
        std::vector<double> x;
        for (const Tilger& ti : t) {
            const double w = std::sqrt(ti.feder / ti.masse);
            x.push_back(std::log(w));
            x.push_back(std::log(ti.daempfer / (2 * ti.masse * w)));
        }
        return x;
    };
    const std::vector<Tilger> vorlage = aus.entwuerfe.front().tilger;
    const auto alsTilger = [&](const std::vector<double>& x) {
        std::vector<Tilger> t;
        for (std::size_t i = 0; i < vorlage.size(); ++i)
            t.push_back(stimmeAb(vorlage[i].freiheitsgrad, vorlage[i].masse, std::exp(x[2 * i]),
                                 std::exp(x[2 * i + 1])));
        return t;
    };
    for (const Strukturentwurf& e : aus.entwuerfe)
        if (e.name.rfind("optimum", 0) != 0) {
            starts.push_back(alsX(e.tilger));
        }
    const auto h2 = [&](const std::vector<double>& x) {
        const Normwert n =
            berechneH2(berechneZustandsraum({a.struktur, alsTilger(x)}, a.eingang, a.antwort));
        return n.status == Normstatus::konvergiert ? n.wert : inf;
    };
    const std::vector<double> schritte = {0.03, 0.3, 0.03, 0.3, 0.03, 0.3};
    // Nelder–Mead stalls on the kinks of a peak: restarted twice where it stops.
    const auto suche = [&](const std::function<double(const std::vector<double>&)>& f,
                           std::vector<double> x, int auswertungen) {
        for (int runde = 0; runde < 3; ++runde)
            x = nelderMead(f, x, schritte, auswertungen);
        return f(x);
    };
    for (const std::vector<double>& x : starts)
        EXPECT_LE(h2Optimum.h2.wert, suche(h2, x, 300) * (1 + 1e-9));
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> gleich(0, 1);
    // Mode 1 dominates the roof's response: the random starts share it,
    // each ωa within 0.75 to 1.05 Hz, ζ within 0.05 to 0.1.
    for (int j = 0; j < 3; ++j) {
        std::vector<double> x;
        for (int i = 0; i < 3; ++i) {
            x.push_back(std::log(2 * pi * (0.75 + 0.3 * gleich(zufall))));
            x.push_back(std::log(0.05 + 0.05 * gleich(zufall)));
        }
        starts.push_back(x);
    }
    const auto ziel = [&](const std::vector<double>& x) { return roofSpitze(a, alsTilger(x)); };
    double orakel = inf;
    for (const std::vector<double>& x : starts)
        orakel = std::min(orakel, suche(ziel, x, 100));
    EXPECT_LE(spitzenOptimum.spitze.wert, orakel * (1 + 1e-6));
    // The sweep agrees with the certified peak of the optimum itself.
    EXPECT_NEAR(roofSpitze(a, spitzenOptimum.tilger), spitzenOptimum.spitze.wert,
                1e-7 * spitzenOptimum.spitze.wert);
}

// A band's absorbers share its mass and damping ratio, their frequencies
// evenly over ωc·[1 − b/2, 1 + b/2], centred on ωc (worked by hand; k = m·ω²,
// c = 2ζ·m·ω).
TEST(Band, GleichmaessigUmDieMitte) {
    const struct {
        int anzahl;
        double breite;
        std::vector<double> omega;
    } faelle[] = {
        {1, 0.0, {10}},
        {3, 0.2, {9, 10, 11}},
        {5, 0.4, {8, 9, 10, 11, 12}},
    };
    for (const auto& f : faelle) {
        const std::vector<Tilger> band = berechneBand(2, 6.0, f.anzahl, 10.0, f.breite, 0.05);
        ASSERT_EQ(band.size(), f.omega.size());
        for (std::size_t j = 0; j < band.size(); ++j) {
            const double m = 6.0 / f.anzahl, w = f.omega[j];
            EXPECT_EQ(band[j].freiheitsgrad, 2);
            EXPECT_DOUBLE_EQ(band[j].masse, m);
            EXPECT_NEAR(band[j].feder, m * w * w, 1e-12 * m * w * w) << f.anzahl << " " << j;
            EXPECT_NEAR(band[j].daempfer, 2 * 0.05 * m * w, 1e-12 * m * w) << f.anzahl << " " << j;
        }
    }
}

TEST(Band, EinerWieVergleichUndKeinNachbarTiefer) {
    // spread = 1 is one absorber at the least peak: vergleich's search on its
    // exact engine; spread = 3: no point of a grid around the band found
    // (±0.5 % in ωc, ±0.01 in the width, ±2 % in ζ) has a lower peak.
    const Modelldaten md{3, 27, 0.3, 0.15, 0, 0};
    Strukturaufgabe a;
    a.struktur = alsStruktur(Paar{3, 27, 0.3, 0.15, 0, 0}).struktur;
    a.eingang = {Anregung::kraft, 0};
    a.antwort = {Groesse::weg, 0};
    Tilgerwunsch w;
    w.masse = 0.15;
    w.anzahl = 1;
    const Tilger t = sucheBand(a, {}, w)[0];
    const Kopplung k = sucheMinimumSpitze(md, {t.feder, t.daempfer}, Anregung::kraft);
    const auto spitze = [&](const std::vector<Tilger>& tl) {
        return berechneHUnendlich(berechneZustandsraum({a.struktur, tl}, a.eingang, a.antwort))
            .wert;
    };
    const double soll = spitze({Tilger{0, 0.15, k.c2, k.d2}});
    EXPECT_NEAR(spitze({t}), soll, 1e-9 * soll);

    w.anzahl = 3;
    const std::vector<Tilger> band = sucheBand(a, {}, w);
    ASSERT_EQ(band.size(), 3u);
    const double wc = std::sqrt(band[1].feder / band[1].masse);
    const double breite =
        (std::sqrt(band[2].feder / band[2].masse) - std::sqrt(band[0].feder / band[0].masse)) / wc;
    const double zeta = band[0].daempfer / (2 * std::sqrt(band[0].feder * band[0].masse));
    const double gefunden = spitze(band);
    EXPECT_LT(gefunden, soll); // three absorbers of the same total mass do better
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            for (int l = -2; l <= 2; ++l) {
                const double b = std::max(breite + 0.005 * j, 0.0);
                EXPECT_GE(spitze(berechneBand(0, 0.15, 3, wc * (1 + 0.0025 * i), b,
                                              zeta * (1 + 0.01 * l))),
                          gefunden * (1 - 1e-9))
                    << i << " " << j << " " << l;
            }
}

} // namespace

// ---- near the limits of double ---------------------------------------------

// The frame with its Den Hartog absorber, every mass times a, every stiffness
// times b, every damper times √(a·b): the damping ratios stay, the
// frequencies scale by s = √(b/a), and with ω = s·ν the dynamic stiffness is
// b·(−ν²M + iνC + K). So by hand, G0 the frame's own response:
//   ground, displacement, drift, stroke:  G(iω) = (a/b)·G0(iν)   (load −a·M·1)
//   ground, absolute acceleration:        G(iω) = G0(iν)         (ω²·a/b = ν²)
//   force, displacement:                  G(iω) = (1/b)·G0(iν)
// the peak times that factor at s times its frequency, h2 times the factor
// and √s (∫|G|² dω = factor²·s·∫|G0|² dν). Where the scaled peak or h2 lies
// beyond double, or the model's own matrices do (M⁻¹K scales by b/a, M⁻¹C by
// √(b/a), M⁻¹ by 1/a: below 2.2e-308 an entry loses digits), the status says
// so; a finite number there would be wrong.
TEST(Grenzen, SkalierteNormenWieVonHand) {
    const Struktur s0 = dreigeschosser();
    const Tilger t0 = denHartogOben(s0);
    struct Fall {
        const char* name;
        double a, b;
        Eingang eingang;
        Ausgang ausgang;
    };
    const Eingang kraft{Anregung::kraft, 2};
    const Ausgang beschleunigung{Groesse::beschleunigung, 1};
    const Ausgang drift{Groesse::drift, 1};
    const Ausgang hub{Groesse::hub, 0};
    const Fall faelle[] = {
        {"schwer_und_steif", 1e150, 1e150, boden, wegOben},
        {"schwer_und_steif_kraft", 1e150, 1e150, kraft, wegOben},
        {"leicht_und_weich_kraft", 1e-150, 1e-150, kraft, wegOben},
        {"schwer_und_weich", 1e150, 1e-150, boden, wegOben},
        {"schwer_und_weich_drift", 1e150, 1e-150, boden, drift},
        {"schwer_und_weich_hub", 1e150, 1e-150, boden, hub},
        {"leicht_und_steif", 1e-150, 1e150, boden, wegOben},
        {"leicht_und_steif_beschleunigung", 1e-150, 1e150, boden, beschleunigung},
        {"jenseits_oben", 1e160, 1e-160, boden, wegOben},
        {"jenseits_unten", 1e-170, 1e170, boden, wegOben},
        {"leicht_und_sehr_steif_kraft", 1e150, 1e170, kraft, wegOben},
        {"jenseits_unten_kraft", 1e-10, 1e300, kraft, wegOben},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zustandsmatrizen z0 = berechneZustandsraum({s0, {t0}}, f.eingang, f.ausgang);
        const Normwert spitze0 = berechneHUnendlich(z0), h20 = berechneH2(z0);
        ASSERT_EQ(spitze0.status, Normstatus::konvergiert);
        const double wurzel = std::sqrt(f.a) * std::sqrt(f.b); // a·b may lie beyond double
        Struktur s = s0;
        s.masse *= f.a;
        s.steifigkeit *= f.b;
        s.daempfung *= wurzel;
        const Tilger t{2, t0.masse * f.a, t0.feder * f.b, t0.daempfer * wurzel};
        const Zustandsmatrizen z = berechneZustandsraum({s, {t}}, f.eingang, f.ausgang);
        const double sw = std::sqrt(f.b) / std::sqrt(f.a);
        // In long double (x86's has 15 exponent bits), where the scaled values
        // may lie beyond double.
        const long double a = static_cast<long double>(f.a), b = static_cast<long double>(f.b);
        const long double faktor = f.eingang.art == Anregung::kraft           ? 1 / b
                                   : f.ausgang.art == Groesse::beschleunigung ? 1.0L
                                                                              : a / b;
        const long double sollSpitze = static_cast<long double>(spitze0.wert) * faktor;
        const long double sollH2 =
            static_cast<long double>(h20.wert) * faktor * std::sqrt(std::sqrt(b / a));
        const Normwert spitze = berechneHUnendlich(z), h2 = berechneH2(z);
        // Every entry of A's lower blocks and of B, scaled, within double's
        // normal range.
        const long double kleinste = static_cast<long double>(std::numeric_limits<double>::min());
        const long double groesste = static_cast<long double>(std::numeric_limits<double>::max());
        const auto imBereich = [&](long double x) {
            return x == 0 || (x >= kleinste && x <= groesste);
        };
        const Eigen::Index n = z0.a.rows() / 2;
        bool modellDarstellbar = true;
        const auto pruefeBlock = [&](const Eigen::MatrixXd& block, long double skala) {
            for (Eigen::Index i = 0; i < block.size(); ++i)
                modellDarstellbar = modellDarstellbar &&
                                    imBereich(std::abs(static_cast<long double>(block(i)) * skala));
        };
        pruefeBlock(z0.a.bottomLeftCorner(n, n), b / a);
        pruefeBlock(z0.a.bottomRightCorner(n, n), std::sqrt(b / a));
        pruefeBlock(z0.b, f.eingang.art == Anregung::kraft ? 1 / a : 1.0L);
        const auto pruefe = [&](const Normwert& norm, long double soll, const char* was) {
            const bool darstellbar = modellDarstellbar && soll <= groesste && soll >= kleinste;
            if (darstellbar) {
                EXPECT_EQ(norm.status, Normstatus::konvergiert) << was;
                EXPECT_NEAR(norm.wert, static_cast<double>(soll), 1e-8 * static_cast<double>(soll))
                    << was;
            } else {
                EXPECT_EQ(norm.status, Normstatus::ausserhalbDouble) << was << " = " << norm.wert;
                EXPECT_FALSE(std::isfinite(norm.wert) && norm.wert > 0)
                    << was << " = " << norm.wert;
            }
        };
        pruefe(spitze, sollSpitze, "peak");
        pruefe(h2, sollH2, "h2");
        if (spitze.status == Normstatus::konvergiert) {
            EXPECT_NEAR(spitze.omega, spitze0.omega * sw, 1e-6 * spitze0.omega * sw);
        }
    }
}
