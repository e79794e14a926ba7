// verlauf on a model file with a [structure] as a process: the three-storey
// frame under a harmonic force against the direct complex solve of
// (K − ω²M + iωC)·X = F of its four masses, the file's columns and the
// summary with --compare-bare; a force record and a free vibration against
// the matrix exponential of A (Eigen); the example frame under a recorded
// ground acceleration against the exact solution per segment; the step bound against RK4's
// stability function on A's eigenvalues; and the bad combinations refused
// with one line, exit status 2 and nothing written.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <gtest/gtest.h>
#include <unsupported/Eigen/MatrixFunctions>

#include "hilfen.h"
#include "prozess.h"

namespace {

const std::string verlauf = VERLAUF_PROGRAMM;
const double pi = 3.141592653589793238462643383279502884;

// beispiele/dreigeschosser.toml's frame with its damping matrix given,
// 0.3·M + 0.002·K, and an absorber of 3000 kg at 2.3 Hz, ζ = 0.08 on the roof;
// the force on dof 2.
const char* const rahmen = R"(excitation = "force"
force_dof = 2
response_dof = 3
[structure]
mass = [1e5, 1e5, 1e5]
stiffness = [[2.2e8, -1.0e8, 0.0], [-1.0e8, 1.8e8, -0.8e8], [0.0, -0.8e8, 0.8e8]]
damping = [[470000.0, -200000.0, 0.0], [-200000.0, 390000.0, -160000.0], [0.0, -160000.0, 190000.0]]
[[absorber]]
dof = 3
mass = 3000.0
frequency = 2.3
damping_ratio = 0.08
)";

void schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// The frame's three masses alone, M, K and C = 0.3·M + 0.002·K, written by hand.
void rahmenmatrizen(Eigen::Matrix3d& m, Eigen::Matrix3d& k, Eigen::Matrix3d& c) {
    m = Eigen::Vector3d(1e5, 1e5, 1e5).asDiagonal();
    k << 2.2e8, -1.0e8, 0, -1.0e8, 1.8e8, -0.8e8, 0, -0.8e8, 0.8e8;
    c = 0.3 * m + 0.002 * k;
}

// The four masses' M, K and C written by hand: the frame's with the absorber
// between the roof and itself.
void handmatrizen(Eigen::Matrix4d& m, Eigen::Matrix4d& k, Eigen::Matrix4d& c) {
    const double ma = 3000, wa = 2 * pi * 2.3, ka = ma * wa * wa, ca = 2 * 0.08 * ma * wa;
    Eigen::Matrix3d m3, k3, c3;
    rahmenmatrizen(m3, k3, c3);
    m.setZero();
    k.setZero();
    c.setZero();
    m.topLeftCorner<3, 3>() = m3;
    m(3, 3) = ma;
    k.topLeftCorner<3, 3>() = k3;
    c.topLeftCorner<3, 3>() = c3;
    k(2, 2) += ka, k(3, 3) = ka, k(2, 3) = k(3, 2) = -ka;
    c(2, 2) += ca, c(3, 3) = ca, c(2, 3) = c(3, 2) = -ca;
}

// A = [0, I; −M⁻¹K, −M⁻¹C] of the four masses' state (x, v), from the
// matrices written by hand.
Eigen::Matrix<double, 8, 8> handsystem() {
    Eigen::Matrix4d m, k, c;
    handmatrizen(m, k, c);
    Eigen::Matrix<double, 8, 8> a = Eigen::Matrix<double, 8, 8>::Zero();
    a.topRightCorner<4, 4>() = Eigen::Matrix4d::Identity();
    a.bottomLeftCorner<4, 4>() = -m.inverse() * k;
    a.bottomRightCorner<4, 4>() = -m.inverse() * c;
    return a;
}

// The numbers of a line of the file.
std::vector<double> zahlen(const std::string& zeile) {
    std::vector<double> werte;
    const char* p = zeile.c_str();
    for (char* ende = nullptr;; p = ende) {
        const double v = std::strtod(p, &ende);
        if (ende == p)
            break;
        werte.push_back(v);
    }
    return werte;
}

// The roof's x3, a3 and the stroke at 2.3 Hz per 1 N on dof 2, from the
// four masses' matrices written by hand.
std::vector<std::complex<double>> frequenzgang(double w) {
    using K = std::complex<double>;
    Eigen::Matrix4d m, k, c;
    handmatrizen(m, k, c);
    const Eigen::Matrix4cd dyn = k.cast<K>() - w * w * m.cast<K>() + K(0, w) * c.cast<K>();
    const Eigen::Vector4cd x = dyn.partialPivLu().solve(Eigen::Vector4cd(0, 1, 0, 0));
    return {x(2), -w * w * x(2), x(3) - x(2)};
}

// 141 s at 1 ms: the slowest mode's decay below e^(−30) by the last period.
TEST(StrukturUnterLast, HarmonischeKraftFolgtDemFrequenzgang) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), rahmen);
    const double amplitude = 2e4, f = 2.3, w = 2 * pi * f;
    const prozess::Lauf lauf =
        prozess::starte(verlauf, ordner,
                        {"--model", "rahmen.toml", "--harmonic", "20000,2.3", "--step", "0.001",
                         "--duration", "141", "--compare-bare"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(zeilen.size(), 141002u);
    EXPECT_EQ(zeilen[0], "t/s\tx1/m\tv1/(m/s)\ta1/(m/s\u00b2)\tx2/m\tv2/(m/s)\ta2/(m/s\u00b2)\t"
                         "x3/m\tv3/(m/s)\ta3/(m/s\u00b2)\tstroke1/m\tbare_x1/m\tbare_v1/(m/s)\t"
                         "bare_a1/(m/s\u00b2)\tbare_x2/m\tbare_v2/(m/s)\tbare_a2/(m/s\u00b2)\t"
                         "bare_x3/m\tbare_v3/(m/s)\tbare_a3/(m/s\u00b2)");
    const std::vector<std::complex<double>> g = frequenzgang(w);
    const std::size_t proPeriode = static_cast<std::size_t>(std::ceil(1000 / f));
    const std::size_t spalte[3] = {7, 9, 10}; // x3, a3, stroke1 after t
    for (std::size_t k = zeilen.size() - proPeriode; k < zeilen.size(); ++k) {
        std::vector<double> werte;
        const char* p = zeilen[k].c_str();
        for (char* ende = nullptr;; p = ende) {
            const double v = std::strtod(p, &ende);
            if (ende == p)
                break;
            werte.push_back(v);
        }
        ASSERT_EQ(werte.size(), 20u) << zeilen[k];
        for (int j = 0; j < 3; ++j)
            ASSERT_NEAR(werte[spalte[j]],
                        std::imag(amplitude * g[static_cast<std::size_t>(j)] *
                                  std::exp(std::complex<double>(0, w * werte[0]))),
                        1e-6 * amplitude * std::abs(g[static_cast<std::size_t>(j)]))
                << "column " << spalte[j] << " at t = " << werte[0];
    }
    const std::vector<std::string> z = prozess::zeilen(lauf.ausgabe);
    ASSERT_EQ(z.size(), 7u) << lauf.ausgabe;
    EXPECT_EQ(z[0], "Under a harmonic force of 20000 N at 2.3 Hz: t from 0 to 141 s, 141000 steps "
                    "of 0.001 s, into verlauf.tsv");
    EXPECT_EQ(z[1].substr(0, 5), "dof 3");
    EXPECT_NE(z[1].find("bare"), std::string::npos);
    EXPECT_EQ(z[6].substr(0, 29), "absorber 1: peak stroke      ");
}

// The peak and RMS over the samples t = 0, h, …, N·h of the drift
// q_i − q_(i−1) (q_0 = 0, the ground) of M·q'' + C·q' + K·q = F·sin(ωt)·e_2
// from rest, exactly: the steady state q_p = Im(F·X·e^(iωt)) with
// (K − ω²M + iωC)·X = e_2 (the complex solve), plus the free vibration
// exp(A·t)·(−q_p(0), −q_p'(0)) that starts it at rest, A = [0 I; −M⁻¹K −M⁻¹C].
struct Driftkennwerte {
    double spitze = 0, effektiv = 0;
};
Driftkennwerte exakteDrift(const Eigen::MatrixXd& m, const Eigen::MatrixXd& k,
                           const Eigen::MatrixXd& c, int i, double f, double w, double h,
                           int schritte) {
    using K = std::complex<double>;
    const Eigen::Index n = m.rows();
    const Eigen::MatrixXcd dyn = k.cast<K>() - w * w * m.cast<K>() + K(0, w) * c.cast<K>();
    Eigen::VectorXcd e2 = Eigen::VectorXcd::Zero(n);
    e2(1) = 1;
    const Eigen::VectorXcd x = f * dyn.partialPivLu().solve(e2);
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(2 * n, 2 * n);
    a.topRightCorner(n, n) = Eigen::MatrixXd::Identity(n, n);
    a.bottomLeftCorner(n, n) = -m.inverse() * k;
    a.bottomRightCorner(n, n) = -m.inverse() * c;
    const Eigen::MatrixXd schritt = (a * h).exp();
    Eigen::VectorXd frei(2 * n);
    frei << -x.imag(), -w * x.real();
    Driftkennwerte d;
    double quadrate = 0;
    for (int s = 0; s <= schritte; ++s, frei = schritt * frei) {
        const Eigen::VectorXd q = (x * std::exp(K(0, w * h * s))).imag() + frei.head(n);
        const double drift = q(i) - (i > 0 ? q(i - 1) : 0.0);
        d.spitze = std::max(d.spitze, std::abs(drift));
        quadrate += drift * drift;
    }
    d.effektiv = std::sqrt(quadrate / (schritte + 1));
    return d;
}

// response = "drift": the summary gives the storey's drift, with the
// absorber and bare, as the exact solution has it (its six digits); of the
// ground below dof 1.
// The summary's column says what ran: the frame without, with one and with
// two absorbers. Without absorbers the structure is its own bare one, so
// --compare-bare's bare_ columns in the file repeat the others digit for
// digit (the same system, steps and load).
TEST(StrukturUnterLast, SpalteNenntDieTilger) {
    const std::string ohneTilger =
        std::string(rahmen).substr(0, std::string(rahmen).find("[[absorber]]"));
    const struct {
        const char* name;
        std::string modell;
        const char* spalte;
    } faelle[] = {
        {"ohne", ohneTilger, "no absorber"},
        {"einer", rahmen, "with absorber"},
        {"zwei",
         std::string(rahmen) + "[[absorber]]\ndof = 2\nmass = 1000.0\nfrequency = 2.1\n"
                               "damping_ratio = 0.1\n",
         "with absorbers"},
    };
    for (const auto& fall : faelle) {
        prozess::Ordner ordner;
        schreibe(ordner.datei("rahmen.toml"), fall.modell);
        const prozess::Lauf lauf =
            prozess::starte(verlauf, ordner,
                            {"--model", "rahmen.toml", "--harmonic", "20000,2.3", "--step", "0.001",
                             "--duration", "2", "--compare-bare"});
        ASSERT_EQ(lauf.status, 0) << fall.name << ": " << lauf.meldungen;
        const std::vector<std::string> z = prozess::zeilen(lauf.ausgabe);
        ASSERT_GE(z.size(), 2u) << lauf.ausgabe;
        std::istringstream kopf(z[1].substr(26));
        std::string spalte, wort;
        while (kopf >> wort && wort != "bare")
            spalte += (spalte.empty() ? "" : " ") + wort;
        EXPECT_EQ(spalte, fall.spalte) << fall.name << ": " << z[1];
        if (std::string(fall.name) != "ohne")
            continue;
        const std::vector<std::string> zeilen =
            prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
        ASSERT_EQ(zeilen.size(), 2002u);
        for (const std::string& zeile : zeilen) {
            std::vector<std::string> s;
            std::istringstream ein(zeile);
            for (std::string w; std::getline(ein, w, '\t');)
                s.push_back(w);
            ASSERT_EQ(s.size(), 19u) << zeile;
            for (std::size_t i = 1; i <= 9; ++i)
                ASSERT_EQ(s[i + 9], (zeile == zeilen[0] ? "bare_" : "") + s[i]) << zeile;
        }
    }
}

TEST(StrukturUnterLast, DriftDerZusammenfassungIstDieDesStockwerks) {
    struct Fall {
        int dof;
        const char* name; // of the drift in the summary
    } faelle[] = {{3, "x3 \u2212 x2"}, {2, "x2 \u2212 x1"}, {1, "x1"}};
    Eigen::Matrix4d m, k, c;
    handmatrizen(m, k, c);
    Eigen::Matrix3d mb, kb, cb;
    rahmenmatrizen(mb, kb, cb);
    const double f = 2e4, w = 2 * pi * 2.3, h = 0.001;
    for (const Fall& fall : faelle) {
        prozess::Ordner ordner;
        std::string modell = rahmen;
        modell.replace(modell.find("response_dof = 3"), 16,
                       "response = \"drift\"\nresponse_dof = " + std::to_string(fall.dof));
        schreibe(ordner.datei("rahmen.toml"), modell);
        const prozess::Lauf lauf =
            prozess::starte(verlauf, ordner,
                            {"--model", "rahmen.toml", "--harmonic", "20000,2.3", "--step", "0.001",
                             "--duration", "20", "--compare-bare"});
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        const std::vector<std::string> z = prozess::zeilen(lauf.ausgabe);
        ASSERT_EQ(z.size(), 7u) << lauf.ausgabe;
        const Driftkennwerte mit = exakteDrift(m, k, c, fall.dof - 1, f, w, h, 20000);
        const Driftkennwerte ohne = exakteDrift(mb, kb, cb, fall.dof - 1, f, w, h, 20000);
        const std::string spitze = std::string("peak drift |") + fall.name + "|";
        const std::string effektiv = std::string("RMS drift ") + fall.name;
        const struct {
            const std::string& zeile;
            const std::string& name;
            double mit, ohne;
        } zeilen[] = {{z[2], spitze, mit.spitze, ohne.spitze},
                      {z[3], effektiv, mit.effektiv, ohne.effektiv}};
        for (const auto& zeile : zeilen) {
            ASSERT_EQ(zeile.zeile.substr(0, zeile.name.size()), zeile.name) << lauf.ausgabe;
            std::istringstream werte(zeile.zeile.substr(zeile.name.size()));
            double ist = 0, bar = 0;
            std::string einheit, einheitBar;
            werte >> ist >> einheit >> bar >> einheitBar;
            EXPECT_EQ(einheit, "m");
            EXPECT_EQ(einheitBar, "m");
            EXPECT_NEAR(ist, zeile.mit, 1e-5 * zeile.mit) << zeile.name;
            EXPECT_NEAR(bar, zeile.ohne, 1e-5 * zeile.ohne) << zeile.name << " bare";
        }
        EXPECT_EQ(z[4].substr(0, 20), "peak acceleration |a");
    }
}

struct Fall {
    const char* name;
    std::vector<std::string> argumente; // after --model rahmen.toml
    const char* meldung;                // the one line on standard error
};
class StrukturFalsch : public testing::TestWithParam<Fall> {};

TEST_P(StrukturFalsch, EineZeileStatus2UndNichtsGeschrieben) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), rahmen);
    std::vector<std::string> argumente = {"--model", "rahmen.toml"};
    argumente.insert(argumente.end(), GetParam().argumente.begin(), GetParam().argumente.end());
    const prozess::Lauf lauf = prozess::starte(verlauf, ordner, argumente);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.meldungen, std::string("verlauf: ") + GetParam().meldung + "\n");
    EXPECT_EQ(lauf.ausgabe, "");
    std::ifstream tsv(ordner.datei("verlauf.tsv"));
    EXPECT_FALSE(tsv.good());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StrukturFalsch,
    testing::Values(
        Fall{"ohne_last",
             {},
             "rahmen.toml gives a [structure]: give its load (--force, --ground-acceleration or "
             "--harmonic) or its release_dof"},
        Fall{"x1_ohne_freigabe",
             {"--x1", "0.01"},
             "--x1: the displacement of the model file's release_dof; rahmen.toml gives none"},
        Fall{"einmassenschluessel",
             {"--harmonic", "1,2", "--m1", "3"},
             "--m1: rahmen.toml gives a [structure]; its model is in the file"},
        Fall{"zwei_lasten",
             {"--harmonic", "1,2", "--force", "f.txt"},
             "force, ground_acceleration and harmonic each give the load; give one of them"}),
    [](const testing::TestParamInfo<Fall>& f) { return std::string(f.param.name); });

// A step too large: refused, naming the largest stable step H; against the
// eigenvalues λ of the hand-built A = [0 I; −M⁻¹K −M⁻¹C] (Eigen), RK4's
// R(z) = 1 + z + z²/2 + z³/6 + z⁴/24 keeps |R(H·λ)| ≤ 1 for every λ and
// not at 1.0001·H.
TEST(StrukturUnterLast, ZuGrosserSchrittNenntDenGroesstenStabilen) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), rahmen);
    const prozess::Lauf lauf = prozess::starte(
        verlauf, ordner, {"--model", "rahmen.toml", "--harmonic", "1,2", "--step", "0.1"});
    EXPECT_EQ(lauf.status, 2);
    const std::string vorne = "verlauf: h = 0.1: too large a step for this model: ";
    ASSERT_EQ(lauf.meldungen.substr(0, vorne.size()), vorne) << lauf.meldungen;
    const std::string zuletzt = "the largest stable step is ";
    const std::size_t stelle = lauf.meldungen.rfind(zuletzt);
    ASSERT_NE(stelle, std::string::npos);
    const double groesster = std::strtod(lauf.meldungen.c_str() + stelle + zuletzt.size(), nullptr);
    std::ifstream tsv(ordner.datei("verlauf.tsv"));
    EXPECT_FALSE(tsv.good());

    using K = std::complex<double>;
    const Eigen::Matrix<double, 8, 8> a = handsystem();
    const Eigen::Matrix<K, 8, 1> l =
        Eigen::EigenSolver<Eigen::Matrix<double, 8, 8>>(a).eigenvalues();
    const auto groessterBetrag = [&](double h) {
        double r = 0;
        for (int i = 0; i < 8; ++i) {
            const K z = h * l(i);
            r = std::fmax(r,
                          std::abs(1.0 + z + z * z / 2.0 + z * z * z / 6.0 + z * z * z * z / 24.0));
        }
        return r;
    };
    EXPECT_LE(groessterBetrag(groesster), 1.0);
    EXPECT_GT(groessterBetrag(1.0001 * groesster), 1.0);
}

// The free vibration: dof 2 released from x1 = 0.01 m, the rest at rest;
// x(t) = exp(A·t)·x(0) from the hand-built A (Eigen's matrix exponential),
// to 1e-8 of x1 at 0.2 ms.
TEST(StrukturUnterLast, FreieSchwingungGleichtDerMatrixexponentiellen) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), std::string("release_dof = 2\nx1 = 0.01\n") + rahmen);
    const prozess::Lauf lauf = prozess::starte(
        verlauf, ordner, {"--model", "rahmen.toml", "--step", "0.0002", "--duration", "1"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(prozess::zeilen(lauf.ausgabe)[0],
              "Under no load, dof 2 released from 0.01 m: t from 0 to 1 s, 5000 steps of 0.0002 "
              "s, into verlauf.tsv");
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(zeilen.size(), 5002u);
    const Eigen::Matrix<double, 8, 8> a = handsystem();
    Eigen::Matrix<double, 8, 1> anfang = Eigen::Matrix<double, 8, 1>::Zero();
    anfang(1) = 0.01;
    for (std::size_t z = 1; z < zeilen.size(); z += 250) {
        const std::vector<double> w = zahlen(zeilen[z]);
        ASSERT_EQ(w.size(), 11u);
        const Eigen::Matrix<double, 8, 1> x = (a * w[0]).exp() * anfang;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w[static_cast<std::size_t>(1 + 3 * i)], x(i), 1e-8 * 0.01)
                << "x" << i + 1 << " at t = " << w[0];
            EXPECT_NEAR(w[static_cast<std::size_t>(2 + 3 * i)], x(4 + i), 1e-8 * 0.01 * 56)
                << "v" << i + 1 << " at t = " << w[0];
        }
        EXPECT_NEAR(w[10], x(3) - x(2), 1e-8 * 0.01) << "stroke at t = " << w[0];
    }
}

// --compare-bare on the free vibration: the bare frame is released as the
// one with its absorber is, dof 2 from 0.01 m; the summary's peak and RMS of
// x3 over the samples are those of exp(A·t)·x(0) of the hand-built A with
// the absorber and of the frame's own three masses, and the reduction is
// 1 − with/bare of them (six digits, per cent to one decimal).
TEST(StrukturUnterLast, FreieSchwingungOhneTilgerGleichtDerMatrixexponentiellen) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), std::string("release_dof = 2\nx1 = 0.01\n") + rahmen);
    const prozess::Lauf lauf =
        prozess::starte(verlauf, ordner,
                        {"--model", "rahmen.toml", "--step", "0.0002", "--duration", "1",
                         "--compare-bare", "--output", "verlauf.tsv"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    Eigen::Matrix4d m, k, c;
    handmatrizen(m, k, c);
    // The frame alone: the masses' matrices without the absorber's terms.
    Eigen::Matrix3d m3, k3, c3;
    rahmenmatrizen(m3, k3, c3);
    const auto schwingung = [](const Eigen::MatrixXd& mm, const Eigen::MatrixXd& kk,
                               const Eigen::MatrixXd& cc, double& spitze, double& effektiv) {
        const Eigen::Index n = mm.rows();
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(2 * n, 2 * n);
        a.topRightCorner(n, n).setIdentity();
        a.bottomLeftCorner(n, n) = -mm.inverse() * kk;
        a.bottomRightCorner(n, n) = -mm.inverse() * cc;
        Eigen::VectorXd x = Eigen::VectorXd::Zero(2 * n);
        x(1) = 0.01;
        double quadrate = 0;
        spitze = 0;
        for (int s = 0; s <= 5000; ++s) {
            const Eigen::VectorXd y = (a * (0.0002 * s)).exp() * x;
            spitze = std::max(spitze, std::abs(y(2)));
            quadrate += y(2) * y(2);
        }
        effektiv = std::sqrt(quadrate / 5001);
    };
    double spitzeMit = 0, effektivMit = 0, spitzeOhne = 0, effektivOhne = 0;
    schwingung(m, k, c, spitzeMit, effektivMit);
    schwingung(m3, k3, c3, spitzeOhne, effektivOhne);
    const std::vector<std::string> bericht = prozess::zeilen(lauf.ausgabe);
    ASSERT_GE(bericht.size(), 4u) << lauf.ausgabe;
    pruefeVergleichszeile(bericht[2], spitzeMit, spitzeOhne);
    pruefeVergleichszeile(bericht[3], effektivMit, effektivOhne);
}

// A constant force of 5e4 N on force_dof = 2 from a record: x(t) =
// ∫₀ᵗ e^(Aτ)dτ·b·F0, the top right block of exp([A b; 0 0]·t) (Van Loan, 1978).
TEST(StrukturUnterLast, KraftaufzeichnungGleichtDerMatrixexponentiellen) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("rahmen.toml"), rahmen);
    schreibe(ordner.datei("f.txt"), "# t (s), F (N)\n0, 5e4\n1, 5e4\n");
    const prozess::Lauf lauf = prozess::starte(
        verlauf, ordner,
        {"--model", "rahmen.toml", "--force", "f.txt", "--step", "0.0002", "--duration", "1"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(zeilen.size(), 5002u);
    Eigen::Matrix4d m, k, c;
    handmatrizen(m, k, c);
    Eigen::Matrix<double, 9, 9> a = Eigen::Matrix<double, 9, 9>::Zero();
    a.block<4, 4>(0, 4) = Eigen::Matrix4d::Identity();
    a.block<4, 4>(4, 0) = -m.inverse() * k;
    a.block<4, 4>(4, 4) = -m.inverse() * c;
    a(5, 8) = 1 / 1e5;
    const double skala = 5e4 / 1.2e8;
    for (std::size_t z = 1; z < zeilen.size(); z += 250) {
        const std::vector<double> w = zahlen(zeilen[z]);
        ASSERT_EQ(w.size(), 11u);
        const Eigen::Matrix<double, 9, 1> x = (a * w[0]).exp().col(8) * 5e4;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(w[static_cast<std::size_t>(1 + 3 * i)], x(i), 1e-8 * skala)
                << "x" << i + 1 << " at t = " << w[0];
        EXPECT_NEAR(w[10], x(3) - x(2), 1e-8 * skala) << "stroke at t = " << w[0];
    }
}

} // namespace

// beispiele/dreigeschosser.toml (Rayleigh damping, Den Hartog's absorber on
// the roof) under a recorded ground acceleration, against the exact
// solution of the piecewise-linear load segment by segment: on [t_k, t_k+1]
// the ground's acceleration is u_k + s_k·(t − t_k), and z = (x, u, s) obeys
// z' = [A b 0; 0 0 1; 0 0 0]·z, so z(t_k+1) = exp(F·Δt)·z(t_k) (Van Loan,
// IEEE Trans. Automat. Control 23, 1978). The model's matrices are formed
// here from the file's numbers by Eigen's generalised eigensolver: Rayleigh's
// α = 2ζω1ω2/(ω1 + ω2), β = 2ζ/(ω1 + ω2) (Chopra, 11.4), the absorber's mass
// μ·φᵀMφ with φ mode 1 normalised to 1 at the roof, ωa = ω1/(1 + μ),
// ζa = √(3μ/(8(1 + μ))) (Den Hartog, Mechanical Vibrations, 1956).
TEST(StrukturUnterLast, BodenaufzeichnungGleichtDerExaktenLoesungJeAbschnitt) {
    prozess::Ordner ordner;
    // 2 s sampled every 0.01 s: a decaying 2.3 Hz burst of 2 m/s² with a
    // slower 0.7 Hz part, zero at both ends; then 1 s of free vibration.
    std::string text = "# t (s), ground acceleration (m/s²)\n";
    std::vector<double> zeiten, werte;
    for (int k = 0; k <= 200; ++k) {
        const double t = 0.01 * k;
        const double u = k == 200 ? 0.0
                                  : 2 * std::sin(2 * pi * 2.3 * t) * std::exp(-t) +
                                        0.5 * std::sin(2 * pi * 0.7 * t);
        zeiten.push_back(t);
        werte.push_back(u);
        char zeile[64];
        std::snprintf(zeile, sizeof zeile, "%.17g %.17g\n", t, u);
        text += zeile;
    }
    schreibe(ordner.datei("boden.txt"), text);
    const std::string modell = std::string(TESTDATEN) + "/../../beispiele/dreigeschosser.toml";
    const prozess::Lauf lauf =
        prozess::starte(verlauf, ordner,
                        {"--model", modell, "--ground-acceleration", "boden.txt", "--step",
                         "0.0002", "--duration", "3"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(zeilen.size(), 15002u);

    // The frame's M, K (storeys 1.2e8, 1.0e8, 0.8e8 N/m) and its modes.
    Eigen::Matrix3d ms = Eigen::Vector3d(1e5, 1e5, 1e5).asDiagonal();
    Eigen::Matrix3d ks;
    ks << 2.2e8, -1.0e8, 0, -1.0e8, 1.8e8, -0.8e8, 0, -0.8e8, 0.8e8;
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::Matrix3d> moden(ks, ms);
    const double w1 = std::sqrt(moden.eigenvalues()(0)), w2 = std::sqrt(moden.eigenvalues()(1));
    const double zeta = 0.02, alpha = 2 * zeta * w1 * w2 / (w1 + w2), beta = 2 * zeta / (w1 + w2);
    const Eigen::Vector3d phi = moden.eigenvectors().col(0) / moden.eigenvectors()(2, 0);
    const double mu = 0.02, ma = mu * phi.dot(ms * phi);
    const double wa = w1 / (1 + mu), za = std::sqrt(3 * mu / (8 * (1 + mu)));
    const double ka = ma * wa * wa, ca = 2 * za * ma * wa;
    Eigen::Matrix4d m = Eigen::Matrix4d::Zero(), k = Eigen::Matrix4d::Zero(), c;
    m.topLeftCorner<3, 3>() = ms;
    m(3, 3) = ma;
    k.topLeftCorner<3, 3>() = ks;
    c = Eigen::Matrix4d::Zero();
    c.topLeftCorner<3, 3>() = alpha * ms + beta * ks;
    k(2, 2) += ka, k(3, 3) = ka, k(2, 3) = k(3, 2) = -ka;
    c(2, 2) += ca, c(3, 3) = ca, c(2, 3) = c(3, 2) = -ca;

    // z = (q, q', u, s): q relative to the ground, M·q'' + C·q' + K·q = −M·1·u.
    Eigen::Matrix<double, 10, 10> f = Eigen::Matrix<double, 10, 10>::Zero();
    f.block<4, 4>(0, 4) = Eigen::Matrix4d::Identity();
    f.block<4, 4>(4, 0) = -m.inverse() * k;
    f.block<4, 4>(4, 4) = -m.inverse() * c;
    f.block<4, 1>(4, 8) = -Eigen::Vector4d::Ones();
    f(8, 9) = 1;
    // Every 250 steps (0.05 s) of the program's, 5 of the record's intervals.
    const Eigen::Matrix<double, 10, 10> schritt = (f * 0.01).exp();
    Eigen::Matrix<double, 10, 1> z = Eigen::Matrix<double, 10, 1>::Zero();
    double spitze = 0;
    std::vector<Eigen::Matrix<double, 10, 1>> exakt;
    for (int j = 0; j <= 300; ++j) {
        if (j % 5 == 0)
            exakt.push_back(z);
        spitze = std::max(spitze, z.head<3>().cwiseAbs().maxCoeff());
        // The next interval's slope (zero after the record).
        z(8) = j < 200 ? werte[static_cast<std::size_t>(j)] : 0.0;
        z(9) = j < 200 ? (werte[static_cast<std::size_t>(j) + 1] - z(8)) / 0.01 : 0.0;
        z = schritt * z;
    }
    ASSERT_GT(spitze, 0.01); // the roof moves by centimetres
    for (std::size_t j = 0; j < exakt.size(); ++j) {
        const std::vector<double> w = zahlen(zeilen[1 + 250 * j]);
        ASSERT_EQ(w.size(), 11u);
        EXPECT_NEAR(w[0], 0.05 * static_cast<double>(j), 1e-12);
        const Eigen::Matrix<double, 10, 1>& x = exakt[j];
        // The absolute acceleration: q'' + u = −M⁻¹·(C·q' + K·q).
        const Eigen::Vector4d a = -m.inverse() * (c * x.segment<4>(4) + k * x.head<4>());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w[static_cast<std::size_t>(1 + 3 * i)], x(i), 1e-9 * spitze)
                << "x" << i + 1 << " at t = " << w[0];
            EXPECT_NEAR(w[static_cast<std::size_t>(2 + 3 * i)], x(4 + i), 1e-9 * spitze * 56)
                << "v" << i + 1 << " at t = " << w[0];
            EXPECT_NEAR(w[static_cast<std::size_t>(3 + 3 * i)], a(i), 1e-9 * spitze * 56 * 56)
                << "a" << i + 1 << " at t = " << w[0];
        }
        EXPECT_NEAR(w[10], x(3) - x(2), 1e-9 * spitze) << "stroke at t = " << w[0];
    }
}
