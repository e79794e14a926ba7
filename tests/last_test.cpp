// The run under a load against exact solutions from outside the code: the
// harmonic steady state from a direct complex solve of the 2×2 dynamic
// stiffness, a step load and an impulse from the matrix exponential of A
// (Eigen), a ground-motion record from Duhamel's integral of the
// piecewise-linear record in closed form per segment; and the records' forms.
#include <cmath>
#include <complex>
#include <vector>

#include "LineareAlgebra.h"
#include <gtest/gtest.h>
#include <unsupported/Eigen/MatrixFunctions>

#include "Aufzeichnung.h"
#include "Last.h"
#include "Lastlauf.h"
#include "Zustandsraum.h"
#include "aufnahme.h"
#include "exakt.h"

namespace {

const double pi = 3.141592653589793238462643383279502884;

// A damped absorber on the textbook structure (m1 = 3, c1 = 27, d1 = 0.3,
// m2 = 1, the fastest-decay coupling 5.0625, 2.25): its transient dies like
// e^(−0.75·t).
Modelldaten gedaempft() {
    Modelldaten m;
    m.d1 = 0.3;
    m.c2 = 5.0625;
    m.d2 = 2.25;
    return m;
}

struct HarmonischerFall {
    const char* name;
    Anregung anregung;
    double frequenz; // Hz
};

class Harmonisch : public testing::TestWithParam<HarmonischerFall> {};

// After the transient, x1, a1 and the stroke follow Im(X·A·e^(iωt)), X from
// the dynamic stiffness K(ω) = C − ω²M + iωD of the two masses:
//   [c1 + c2 − ω²m1 + iω(d1 + d2), −(c2 + iωd2); −(c2 + iωd2), c2 − ω²m2 + iωd2]·X = F,
// F = (1, 0) under a force, (−m1, −m2) under a ground acceleration (relative
// coordinates); the absolute acceleration is −ω²X1 + 1 there.
TEST_P(Harmonisch, FolgtDemFrequenzgangNachDemEinschwingen) {
    const HarmonischerFall& fall = GetParam();
    const Modelldaten m = gedaempft();
    const double amplitude = 2.5;
    const double w = 2 * pi * fall.frequenz;
    using K = std::complex<double>;
    const K i(0, 1);
    const K k11 = m.c1 + m.c2 - w * w * m.m1 + i * w * (m.d1 + m.d2);
    const K k12 = -(m.c2 + i * w * m.d2);
    const K k22 = m.c2 - w * w * m.m2 + i * w * m.d2;
    const bool boden = fall.anregung == Anregung::boden;
    const K f1 = boden ? -m.m1 : 1.0, f2 = boden ? -m.m2 : 0.0;
    const K det = k11 * k22 - k12 * k12;
    const K x1 = (k22 * f1 - k12 * f2) / det;
    const K x2 = (k11 * f2 - k12 * f1) / det;
    const K a1 = -w * w * x1 + (boden ? 1.0 : 0.0);

    const double h = 0.001;
    const long long schritte = 50000; // 50 s: the transient is below e^(−37)
    const Aufnahme a =
        nimmAuf(bildeEinmassenTilger(m, fall.anregung), Last::harmonisch(amplitude, fall.frequenz),
                {0, 0, 0, 0}, h, schritte);
    // The last period: every sample, and the amplitude and phase fitted by
    // least squares to x1 = p·sin ωt + q·cos ωt.
    const int proPeriode = static_cast<int>(std::ceil(1 / (fall.frequenz * h)));
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (std::size_t k = a.t.size() - static_cast<std::size_t>(proPeriode); k < a.t.size(); ++k) {
        const double t = a.t[k];
        const K e = std::exp(i * (w * t));
        const double genau[3] = {std::imag(amplitude * x1 * e), std::imag(amplitude * a1 * e),
                                 std::imag(amplitude * (x2 - x1) * e)};
        const double skala[3] = {amplitude * std::abs(x1), amplitude * std::abs(a1),
                                 amplitude * std::abs(x2 - x1)};
        const int spalte[3] = {0, 2, 6};
        for (int j = 0; j < 3; ++j)
            ASSERT_NEAR(a.y[k][static_cast<std::size_t>(spalte[j])], genau[j], 1e-6 * skala[j])
                << "output " << spalte[j] << " at t = " << t;
        const double s = std::sin(w * t), c = std::cos(w * t), y = a.y[k][0];
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += y * s;
        yc += y * c;
    }
    const double p = (ys * cc - yc * sc) / (ss * cc - sc * sc);
    const double q = (yc * ss - ys * sc) / (ss * cc - sc * sc);
    // p·sin + q·cos = r·sin(ωt + φ), r = |p + iq|, φ = arg(p + iq).
    EXPECT_NEAR(std::abs(K(p, q)) / amplitude, std::abs(x1), 1e-6 * std::abs(x1));
    EXPECT_NEAR(std::arg(K(p, q)), std::arg(x1), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Lasten, Harmonisch,
                         testing::Values(HarmonischerFall{"kraft_unter", Anregung::kraft, 0.3},
                                         HarmonischerFall{"kraft_resonanz", Anregung::kraft, 0.45},
                                         HarmonischerFall{"boden_ueber", Anregung::boden, 0.7}),
                         [](const testing::TestParamInfo<HarmonischerFall>& f) {
                             return std::string(f.param.name);
                         });

// A constant force F0 from t = 0: x(t) = ∫₀ᵗ e^(Aτ) dτ·b·F0, the integral the
// top right block of exp([A b; 0 0]·t) (Van Loan, 1978). An impulse I0: the
// main mass's velocity jumps by I0/m1, then x(t) = e^(At)·x(0+).
TEST(SprungUndStoss, GleichenDerMatrixexponentiellen) {
    const Modelldaten m = gedaempft();
    const double f0 = 4.0, i0 = 0.7, h = 0.001;
    const long long schritte = 10000;
    Eigen::Matrix<double, 5, 5> erweitert = Eigen::Matrix<double, 5, 5>::Zero();
    erweitert.topLeftCorner<4, 4>() = exakt::systemmatrix(m);
    erweitert(1, 4) = 1 / m.m1;
    const Lastsystem s = bildeEinmassenTilger(m, Anregung::kraft);
    const Aufnahme sprung = nimmAuf(s, Last({0.0, 1e3}, {f0, f0}), {0, 0, 0, 0}, h, schritte);
    const Aufnahme stoss = nimmAuf(s, Last(), {0, i0 / m.m1, 0, 0}, h, schritte);
    ASSERT_EQ(sprung.t.size(), static_cast<std::size_t>(schritte + 1));
    Eigen::Vector4d anfang(0, i0 / m.m1, 0, 0);
    for (long long k = 0; k <= schritte; k += 250) {
        const std::size_t j = static_cast<std::size_t>(k);
        const double t = static_cast<double>(k) * h;
        const Eigen::Matrix<double, 5, 5> e = (erweitert * t).exp();
        const Eigen::Vector4d xs = e.topRightCorner<4, 1>() * f0;
        const Eigen::Vector4d xi = e.topLeftCorner<4, 4>() * anfang;
        const int zeile[4] = {0, 1, 3, 4}; // x1, v1, x2, v2 among the outputs
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(sprung.y[j][static_cast<std::size_t>(zeile[i])], xs(i), 1e-8 * f0 / m.c1)
                << "step, state " << i << " at t = " << t;
            EXPECT_NEAR(stoss.y[j][static_cast<std::size_t>(zeile[i])], xi(i), 1e-8 * i0 / m.m1)
                << "impulse, state " << i << " at t = " << t;
        }
    }
}

// The bare one-mode structure under a piecewise-linear ground acceleration:
// x'' + 2ζωx' + ω²x = −ag, ag = a_k + s·τ on each segment. Exact per segment
// (the closed form behind Nigam and Jennings, 1969): the particular solution
// P + Q·τ, Q = −s/ω², P = (−a_k + 2ζs/ω)/ω², plus the free vibration of the
// rest, y = e^(−ζωτ)(y0·cos ωdτ + (y0' + ζω·y0)/ωd·sin ωdτ), ωd = ω√(1 − ζ²).
TEST(Bodenbewegung, GleichtDemDuhamelIntegral) {
    using LD = long double;
    const double masse = 2e4, f = 1.5, zeta = 0.05, dt = 0.02;
    const LD z = static_cast<LD>(zeta), tdt = static_cast<LD>(dt),
             w = 2 * static_cast<LD>(pi) * static_cast<LD>(f);
    const LD wd = w * std::sqrt(1 - z * z);
    Modelldaten m;
    m.m1 = masse;
    m.c1 = masse * static_cast<double>(w * w);
    m.d1 = 2 * zeta * std::sqrt(m.c1 * m.m1);
    std::vector<double> zeiten, werte;
    for (int k = 0; k <= 500; ++k) {
        zeiten.push_back(k * dt);
        // A record with no pattern of its own: a few incommensurate tones.
        werte.push_back(3 * std::sin(7.3 * k * dt) + 2 * std::cos(19.1 * k * dt + 0.4 * k) -
                        1.5 * std::sin(0.91 * k));
    }
    const int teilung = 10;
    const Aufnahme a = nimmAuf(bildeOhneTilger(m, Anregung::boden), Last(zeiten, werte), {0, 0},
                               dt / teilung, 500 * teilung);
    LD x = 0, v = 0, spitze = 0;
    std::vector<LD> genau{0};
    for (std::size_t k = 0; k < 500; ++k) {
        const LD ak = static_cast<LD>(werte[k]);
        const LD s = (static_cast<LD>(werte[k + 1]) - ak) / tdt;
        const LD q = -s / (w * w), p = (-ak + 2 * z * s / w) / (w * w);
        const LD y0 = x - p, y1 = v - q, d = std::exp(-z * w * tdt);
        const LD c = std::cos(wd * tdt), sn = std::sin(wd * tdt);
        x = d * (y0 * c + (y1 + z * w * y0) / wd * sn) + p + q * tdt;
        v = d * (y1 * c - (w * w * y0 + z * w * y1) / wd * sn) + q;
        genau.push_back(x);
        spitze = std::max(spitze, std::fabs(x));
    }
    ASSERT_EQ(a.t.size(), static_cast<std::size_t>(500 * teilung + 1));
    for (std::size_t k = 0; k <= 500; ++k)
        ASSERT_NEAR(a.y[k * teilung][0], static_cast<double>(genau[k]),
                    1e-7 * static_cast<double>(spitze))
            << "at t = " << static_cast<double>(k) * dt;
}

// The two forms of a record, read as the formats define them: an AT2 file's
// samples lie at k·DT in g (9.80665 m/s²), a two-column file's where it says.
TEST(Aufzeichnung, LiestBeideFormen) {
    std::vector<double> t, w;
    ASSERT_EQ(liesAufzeichnung("PEER NGA STRONG MOTION DATABASE RECORD\n"
                               "SOME EVENT 1999, STATION, 090\n"
                               "ACCELERATION TIME SERIES IN UNITS OF G\n"
                               "NPTS=    5, DT=   .0100 SEC\n"
                               "  .10000E-01  -.20000E-01   .5\n"
                               "  0.0   -1\n",
                               "r.at2", t, w),
              "");
    EXPECT_EQ(t, (std::vector<double>{0, 0.01, 0.02, 0.03, 0.04}));
    EXPECT_EQ(w,
              (std::vector<double>{0.01 * 9.80665, -0.02 * 9.80665, 0.5 * 9.80665, 0, -9.80665}));
    ASSERT_EQ(
        liesAufzeichnung("# time s, force N\n0, 1\n\n0.5\t-2 # peak\n  2 , 3e2\n", "k.txt", t, w),
        "");
    EXPECT_EQ(t, (std::vector<double>{0, 0.5, 2}));
    EXPECT_EQ(w, (std::vector<double>{1, -2, 300}));
    // Linear between the samples, zero outside.
    Last last(t, w);
    EXPECT_EQ(last.berechneWert(0.25), -0.5);
    EXPECT_EQ(last.berechneWert(1.25), 149.0);
    EXPECT_DOUBLE_EQ(last.berechneWert(0.1), 0.4); // back in time: the cursor starts over
    EXPECT_EQ(last.berechneWert(2.5), 0.0);
    EXPECT_EQ(last.berechneWert(-1), 0.0);
    EXPECT_EQ(last.holeKleinstenAbstand(), 0.5);
}

// The AT2 header line in its forms: each key a whole word in any case and
// order, or the older form with the numbers first. The oracle is the form's
// definition: sample k at k·DT, NPTS values.
TEST(Aufzeichnung, At2Kopfzeile) {
    struct Fall {
        const char* zeile;
        double dt;           // expected interval (s), or 0 where refused
        const char* meldung; // after "r.at2:4: ", where refused
    };
    const Fall faelle[] = {
        {"NPTS=    3, DT=   .0100 SEC", 0.01, ""},
        {"ADT=5 NPTS=3, DT=0.01", 0.01, ""}, // ADT is not DT
        {"   3    0.0100    NPTS, DT", 0.01, ""},
        {"3 0.02 NPTS DT", 0.02, ""},
        {"DT=0.02 NPTS=3", 0.02, ""},
        {"npts = 3, dt = 0.02", 0.02, ""},
        {"NPTS=3 NPTS=4 DT=.01", 0, "NPTS is given twice"},
        {"NPTS=3, ADT=0.01", 0, "expected DT = a finite sampling interval > 0 (s)"},
        {"NPTS=3, DTX=0.01", 0, "expected DT = a finite sampling interval > 0 (s)"},
        {"3 0.01 NPTS", 0, "expected DT = a finite sampling interval > 0 (s)"},
        {"3 NPTS, DT", 0, "expected DT = a finite sampling interval > 0 (s)"},
        {"0.01 3 DT NPTS extra", 0.01, ""},
        {"XNPTS=3 DT=0.01", 0, "expected NPTS = a whole number of samples from 2 to 100000000"},
        // One sample acts at no time.
        {"NPTS=1, DT=0.01", 0, "expected NPTS = a whole number of samples from 2 to 100000000"},
        // The last time 2·DT: 1.6e308 is a double, 2e308 is beyond DBL_MAX
        // = 1.7976931348623157e308.
        {"NPTS=3, DT=8e307", 8e307, ""},
        {"NPTS=3, DT=1e308", 0,
         "NPTS = 3 and DT = 1e308 s: the last sample's time, (NPTS - 1)·DT, is beyond the range "
         "of a double"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        std::vector<double> t, w;
        const std::string meldung = liesAufzeichnung(
            std::string("PEER\nEVENT\nUNITS OF G\n") + f.zeile + "\n.1 .2 .3\n", "r.at2", t, w);
        if (f.dt == 0) {
            EXPECT_EQ(meldung, std::string("r.at2:4: ") + f.meldung);
            continue;
        }
        ASSERT_EQ(meldung, "");
        EXPECT_EQ(t, (std::vector<double>{0, f.dt, 2 * f.dt}));
        EXPECT_EQ(w, (std::vector<double>{0.1 * 9.80665, 0.2 * 9.80665, 0.3 * 9.80665}));
    }
}

// Whether a load acts between two times: sample i acts from its neighbour
// before to its neighbour after, the record's ends included, and counts where
// that overlaps the times asked for over a time; a value at one instant only
// (where two stretches meet, a record's one sample) is no load.
TEST(Aufzeichnung, BelastetZwischen) {
    const Last last({1, 2, 3, 4}, {0, 5, 0, 0});
    struct Fall {
        double von, bis;
        bool belastet;
    };
    for (const Fall f : {Fall{0, 1, false}, Fall{0, 1.01, true}, Fall{2.99, 10, true},
                         Fall{3, 10, false}, Fall{2, 2, false}, Fall{-5, 0, false}}) {
        EXPECT_EQ(last.belastetZwischen(f.von, f.bis), f.belastet) << f.von << " " << f.bis;
    }
    // The ends of a record: its last value acts up to its last time.
    EXPECT_TRUE(Last({-1, 0}, {0, 2}).belastetZwischen(-0.5, 0));
    EXPECT_FALSE(Last({-1, 0}, {0, 2}).belastetZwischen(0, 5));
    EXPECT_FALSE(Last({-1, 0}, {2, 0}).belastetZwischen(0, 5));
    EXPECT_FALSE(Last({0}, {2}).belastetZwischen(0, 5));
    EXPECT_FALSE(Last({0.5}, {2}).belastetZwischen(0, 5));
    EXPECT_FALSE(Last::harmonisch(0, 1).belastetZwischen(0, 5));
    EXPECT_TRUE(Last::harmonisch(1, 1).belastetZwischen(0, 5));
}

} // namespace
