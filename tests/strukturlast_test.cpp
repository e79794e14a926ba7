// The three-storey frame with an absorber on the roof under a load, against
// solutions from outside the code: the harmonic steady state from a direct
// complex solve of (K − ω²M + iωC)·X = F of the four masses, and a step load
// from the matrix exponential of A (Van Loan's block form, Eigen); and the
// step bound against the one-mode model's own (kern/dynamik/Schrittweite).
#include <cmath>
#include <complex>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>
#include <unsupported/Eigen/MatrixFunctions>

#include "Lastlauf.h"
#include "ModellTilger.h"
#include "Strukturlast.h"
#include "aufnahme.h"

namespace {

const double pi = 3.141592653589793238462643383279502884;

// beispiele/dreigeschosser.toml's frame: 1e5 kg a floor, storeys 1.2e8,
// 1.0e8, 0.8e8 N/m bottom up; a damping matrix given outright (Rayleigh-like,
// 0.3·M + 0.002·K), and an absorber of 3000 kg at 2.3 Hz, ζ = 0.08 on the roof.
struct Rahmen {
    Eigen::Matrix4d masse = Eigen::Matrix4d::Zero(), steif, daempf;
    Strukturmodell modell;
    Rahmen() {
        const double k1 = 1.2e8, k2 = 1.0e8, k3 = 0.8e8, ma = 3000;
        const double wa = 2 * pi * 2.3, ka = ma * wa * wa, ca = 2 * 0.08 * ma * wa;
        Eigen::Matrix3d k;
        k << k1 + k2, -k2, 0, -k2, k2 + k3, -k3, 0, -k3, k3;
        const Eigen::Matrix3d c = 0.3 * 1e5 * Eigen::Matrix3d::Identity() + 0.002 * k;
        modell.struktur.masse = Eigen::Vector3d(1e5, 1e5, 1e5);
        modell.struktur.steifigkeit = k;
        modell.struktur.daempfung = c;
        modell.tilger = {Tilger{2, ma, ka, ca}};
        // The four masses' matrices by hand: the absorber between the roof and itself.
        masse.diagonal() << 1e5, 1e5, 1e5, ma;
        steif.setZero();
        daempf.setZero();
        steif.topLeftCorner<3, 3>() = k;
        daempf.topLeftCorner<3, 3>() = c;
        steif(2, 2) += ka, steif(3, 3) = ka, steif(2, 3) = steif(3, 2) = -ka;
        daempf(2, 2) += ca, daempf(3, 3) = ca, daempf(2, 3) = daempf(3, 2) = -ca;
    }
};

struct Fall {
    const char* name;
    Anregung anregung;
    double frequenz; // Hz
};
class HarmonischAmRahmen : public testing::TestWithParam<Fall> {};

// After the transient (140 s, the slowest mode's decay below e^(−30)) the
// roof's x3, a3 and the stroke follow Im(X·A·e^(iωt)) over the last period;
// F = e_2 under a force on dof 2, −M·1 under the ground (relative
// coordinates, the absolute acceleration −ω²X + 1).
TEST_P(HarmonischAmRahmen, FolgtDerKomplexenLoesung) {
    const Fall& fall = GetParam();
    const Rahmen r;
    const bool boden = fall.anregung == Anregung::boden;
    const double amplitude = boden ? 0.5 : 2e4, w = 2 * pi * fall.frequenz, h = 0.001;
    using K = std::complex<double>;
    const Eigen::Matrix4cd dyn =
        r.steif.cast<K>() - w * w * r.masse.cast<K>() + K(0, w) * r.daempf.cast<K>();
    Eigen::Vector4cd f = Eigen::Vector4cd::Zero();
    if (boden)
        f = -r.masse.diagonal().cast<K>();
    else
        f(1) = 1;
    const Eigen::Vector4cd x = dyn.partialPivLu().solve(f);
    const K genau[3] = {x(2), -w * w * x(2) + (boden ? 1.0 : 0.0), x(3) - x(2)};

    const Lastsystem s = bildeStruktursystem(r.modell, {fall.anregung, 1});
    ASSERT_EQ(s.p, 10);
    const Aufnahme a = nimmAuf(s, Last::harmonisch(amplitude, fall.frequenz), h, 140000);
    const std::size_t proPeriode = static_cast<std::size_t>(std::ceil(1 / (fall.frequenz * h)));
    const std::size_t spalte[3] = {6, 8, 9}; // x3, a3, stroke1
    for (std::size_t k = a.t.size() - proPeriode; k < a.t.size(); ++k) {
        const K e = std::exp(K(0, w * a.t[k]));
        for (int j = 0; j < 3; ++j)
            ASSERT_NEAR(a.y[k][spalte[j]], std::imag(amplitude * genau[j] * e),
                        1e-6 * amplitude * std::abs(genau[j]))
                << "output " << spalte[j] << " at t = " << a.t[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Lasten, HarmonischAmRahmen,
                         testing::Values(Fall{"kraft_am_tilger", Anregung::kraft, 2.3},
                                         Fall{"boden_zweite_mode", Anregung::boden, 5.0}),
                         [](const testing::TestParamInfo<Fall>& f) {
                             return std::string(f.param.name);
                         });

// A constant force F0 on dof 1 from t = 0: x(t) = ∫₀ᵗ e^(Aτ)dτ·b·F0, the top
// right block of exp([A b; 0 0]·t) (Van Loan, 1978), A = [0 I; −M⁻¹K −M⁻¹C]
// from the hand-built matrices.
TEST(SprungAmRahmen, GleichtDerMatrixexponentiellen) {
    const Rahmen r;
    const double f0 = 5e4, h = 0.0002;
    Eigen::Matrix<double, 9, 9> erweitert = Eigen::Matrix<double, 9, 9>::Zero();
    const Eigen::Matrix4d minv = r.masse.inverse();
    erweitert.block<4, 4>(0, 4) = Eigen::Matrix4d::Identity();
    erweitert.block<4, 4>(4, 0) = -minv * r.steif;
    erweitert.block<4, 4>(4, 4) = -minv * r.daempf;
    erweitert(4, 8) = 1 / 1e5;
    const Lastsystem s = bildeStruktursystem(r.modell, {Anregung::kraft, 0});
    const Aufnahme a = nimmAuf(s, Last({0.0, 1e3}, {f0, f0}), h, 15000);
    const double skala = f0 / 1.2e8;
    for (std::size_t k = 0; k < a.t.size(); k += 500) {
        const Eigen::Matrix<double, 9, 9> e = (erweitert * a.t[k]).exp();
        const Eigen::Matrix<double, 8, 1> z = e.topRightCorner<8, 1>() * f0;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a.y[k][static_cast<std::size_t>(3 * i)], z(i), 1e-8 * skala)
                << "x" << i + 1 << " at t = " << a.t[k];
        EXPECT_NEAR(a.y[k][9], z(3) - z(2), 1e-8 * skala) << "stroke at t = " << a.t[k];
    }
}

// On the one-mode model written as a structure of one dof with one absorber,
// the bound from the general A equals dynamik's from its own four eigenvalues.
TEST(Systemgrenzen, GleichenDenenDesEinmassenmodells) {
    Modelldaten m;
    m.d1 = 0.3;
    m.c2 = 5.0625;
    m.d2 = 2.25;
    Strukturmodell e;
    e.struktur.masse = Eigen::VectorXd::Constant(1, m.m1);
    e.struktur.steifigkeit = Eigen::MatrixXd::Constant(1, 1, m.c1);
    e.struktur.daempfung = Eigen::MatrixXd::Constant(1, 1, m.d1);
    e.tilger = {Tilger{0, m.m2, m.c2, m.d2}};
    const Schrittgrenzen allgemein =
        berechneSystemgrenzen(bildeStruktursystem(e, {Anregung::kraft, 0}));
    const Schrittgrenzen eigen = berechneSchrittgrenzen(ModellTilger(m));
    EXPECT_NEAR(allgemein.groesster, eigen.groesster, 1e-10 * eigen.groesster);
    EXPECT_NEAR(allgemein.betragMax, eigen.betragMax, 1e-10 * eigen.betragMax);
}

} // namespace
