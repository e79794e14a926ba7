// verlauf under force records, against the exact solution of the load
// linear between samples and zero outside them: records sampled evenly,
// unevenly and ending on a value other than zero, at --step auto; and the
// run that goes on after a record until the response has decayed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>
#include <unsupported/Eigen/MatrixFunctions>

#include "prozess.h"

namespace {

const std::string verlauf = VERLAUF_PROGRAMM;
const std::string daten = std::string(TESTDATEN) + "/aufzeichnungen/";
const double pi = 3.141592653589793238462643383279502884;

// The footbridge of beispiele/fussgaengerbruecke.toml (20000 kg at 2 Hz,
// ζ = 0.005, μ = 0.02) with its robust absorber, c2 = 54784.3 N/m,
// d2 = 1279.14 N·s/m: c1 = m1·(2π·2 Hz)², d1 = 2ζ·√(c1·m1).
const std::vector<std::string> bruecke = {
    "--mass", "20000", "--frequency", "2",    "--damping-ratio", "0.005", "--mass-ratio",
    "0.02",   "--c2",  "54784.3",     "--d2", "1279.14"};
const double m1 = 20000, m2 = 400, c2 = 54784.3, d2 = 1279.14;
const double c1 = m1 * (2 * pi * 2) * (2 * pi * 2), d1 = 2 * 0.005 * std::sqrt(c1 * m1);

// A of the state (x1, v1, x2, v2), written out from the equations of motion.
Eigen::Matrix4d systemmatrix() {
    Eigen::Matrix4d a;
    a << 0, 1, 0, 0,                                        //
        -(c1 + c2) / m1, -(d1 + d2) / m1, c2 / m1, d2 / m1, //
        0, 0, 0, 1,                                         //
        c2 / m2, d2 / m2, -c2 / m2, -d2 / m2;
    return a;
}

struct Aufzeichnung {
    std::vector<double> t, f;
    // The force at s from the left (links) or the right: linear between
    // samples, zero before the first and after the last.
    double wert(double s, bool links) const {
        if (s < t.front() || s > t.back() || (links && s == t.front()) || (!links && s == t.back()))
            return 0.0;
        const std::size_t i =
            static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), s) - t.begin());
        if (i == t.size())
            return f.back();
        const double anteil = (s - t[i - 1]) / (t[i] - t[i - 1]);
        return f[i - 1] + anteil * (f[i] - f[i - 1]);
    }
};

Aufzeichnung holeAufzeichnung(const std::string& pfad) {
    Aufzeichnung a;
    std::ifstream ein(pfad);
    for (std::string zeile; std::getline(ein, zeile);) {
        std::istringstream spalten(zeile);
        double t = 0, f = 0;
        if (zeile.empty() || zeile[0] == '#' || !(spalten >> t >> f))
            continue;
        a.t.push_back(t);
        a.f.push_back(f);
    }
    return a;
}

// The exact states at the times zeiten (increasing, from 0): from segment
// to segment between the times and the record's samples, the force is
// u + s·τ, and z = (x, u, s) obeys z' = [A b 0; 0 0 1; 0 0 0]·z, so
// z(τ) = exp(F·τ)·z(0) (Van Loan, IEEE Trans. Automat. Control 23, 1978).
std::vector<Eigen::Vector4d> exakt(const Aufzeichnung& last, const std::vector<double>& zeiten) {
    Eigen::Matrix<double, 6, 6> f = Eigen::Matrix<double, 6, 6>::Zero();
    f.topLeftCorner<4, 4>() = systemmatrix();
    f(1, 4) = 1 / m1;
    f(4, 5) = 1;
    std::vector<Eigen::Vector4d> zustaende;
    Eigen::Vector4d x = Eigen::Vector4d::Zero();
    double jetzt = 0;
    std::size_t naechste = 0;
    for (const double ziel : zeiten) {
        while (jetzt < ziel) {
            while (naechste < last.t.size() && last.t[naechste] <= jetzt)
                ++naechste;
            const double bis = naechste < last.t.size() ? std::min(ziel, last.t[naechste]) : ziel;
            const double u0 = last.wert(jetzt, false), u1 = last.wert(bis, true);
            Eigen::Matrix<double, 6, 1> z;
            z << x, u0, (u1 - u0) / (bis - jetzt);
            x = ((f * (bis - jetzt)).exp() * z).head<4>();
            jetzt = bis;
        }
        zustaende.push_back(x);
    }
    return zustaende;
}

// verlauf's TSV as rows of numbers.
std::vector<std::vector<double>> tabelle(const std::string& text) {
    std::vector<std::vector<double>> zeilen;
    std::istringstream ein(text);
    std::string zeile;
    std::getline(ein, zeile); // the header
    while (std::getline(ein, zeile)) {
        std::vector<double> werte;
        std::istringstream spalten(zeile);
        for (double w; spalten >> w;)
            werte.push_back(w);
        zeilen.push_back(werte);
    }
    return zeilen;
}

prozess::Lauf starte(const prozess::Ordner& ordner, std::vector<std::string> optionen) {
    std::vector<std::string> alle = bruecke;
    alle.insert(alle.end(), optionen.begin(), optionen.end());
    return prozess::starte(verlauf, ordner, alle);
}

struct Fall {
    const char* name;
    const char* datei;
};

class AufzeichnungExakt : public testing::TestWithParam<Fall> {};

// Every sample of x1 and of the stroke within 1e-6 of its peak of the exact
// solution over 3 s at --step auto. Before the steps were split at the
// samples and the first and last samples' jumps were taken as jumps, the
// uneven record was off by 2.4e-5 and the one that ends at 100 N by 7.9e-3.
TEST_P(AufzeichnungExakt, AufJederProbeBisAufEinMillionstel) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        starte(ordner, {"--force", daten + GetParam().datei, "--duration", "3", "--step", "auto",
                        "--output", ordner.datei("v.tsv")});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::vector<double>> zeilen = tabelle(prozess::lies(ordner.datei("v.tsv")));
    ASSERT_GT(zeilen.size(), 700u);
    std::vector<double> zeiten;
    for (const std::vector<double>& z : zeilen)
        zeiten.push_back(z[0]);
    const std::vector<Eigen::Vector4d> x =
        exakt(holeAufzeichnung(daten + GetParam().datei), zeiten);
    double spitzeX = 0, spitzeHub = 0, fehlerX = 0, fehlerHub = 0;
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        spitzeX = std::max(spitzeX, std::fabs(x[k](0)));
        spitzeHub = std::max(spitzeHub, std::fabs(x[k](2) - x[k](0)));
        fehlerX = std::max(fehlerX, std::fabs(zeilen[k][1] - x[k](0)));
        fehlerHub = std::max(fehlerHub, std::fabs(zeilen[k][7] - (x[k](2) - x[k](0))));
    }
    EXPECT_LE(fehlerX, 1e-6 * spitzeX);
    EXPECT_LE(fehlerHub, 1e-6 * spitzeHub);
}

INSTANTIATE_TEST_SUITE_P(Aufzeichnungen, AufzeichnungExakt,
                         testing::Values(Fall{"gleichmaessig", "gleichmaessig.txt"},
                                         Fall{"ungleichmaessig", "ungleichmaessig.txt"},
                                         Fall{"endetBei100N", "endet_bei_100N.txt"},
                                         Fall{"beginntBei100N", "beginnt_bei_100N.txt"}),
                         [](const testing::TestParamInfo<Fall>& f) {
                             return std::string(f.param.name);
                         });

struct Harmonisch {
    const char* name;
    double frequenz;     // Hz
    const char* schritt; // 1/(20·f) rounded down to six digits
};

class HarmonischExakt : public testing::TestWithParam<Harmonisch> {};

// At the largest step a harmonic load is let through, 20 steps a period,
// every sample of x1 and of the stroke over 60 s lies within 3.5e-3 of its
// peak of the exact solution (the README's bound): near the footbridge's
// modes, where h·|λ| is largest (1.71e-3 and 3.07e-3 at 1.5 Hz, 2.01e-3 and
// 2.39e-3 at 2 Hz, measured). Exact: z = (x, s, c) with the load 280·s,
// s' = ω·c, c' = −ω·s from s = 0, c = 1, so z(t) = exp(G·t)·z(0).
TEST_P(HarmonischExakt, ZwanzigSchritteJePeriode) {
    const Harmonisch& f = GetParam();
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        starte(ordner, {"--harmonic", "280," + std::to_string(f.frequenz), "--duration", "60",
                        "--step", f.schritt, "--output", ordner.datei("v.tsv")});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::vector<double>> zeilen = tabelle(prozess::lies(ordner.datei("v.tsv")));
    ASSERT_GT(zeilen.size(), 1800u);
    const double omega = 2 * pi * f.frequenz;
    Eigen::Matrix<double, 6, 6> g = Eigen::Matrix<double, 6, 6>::Zero();
    g.topLeftCorner<4, 4>() = systemmatrix();
    g(1, 4) = 280 / m1;
    g(4, 5) = omega;
    g(5, 4) = -omega;
    Eigen::Matrix<double, 6, 1> anfang;
    anfang << 0, 0, 0, 0, 0, 1;
    double spitzeX = 0, spitzeHub = 0, fehlerX = 0, fehlerHub = 0;
    for (const std::vector<double>& z : zeilen) {
        const Eigen::Matrix<double, 6, 1> x = (g * z[0]).exp() * anfang;
        spitzeX = std::max(spitzeX, std::fabs(x(0)));
        spitzeHub = std::max(spitzeHub, std::fabs(x(2) - x(0)));
        fehlerX = std::max(fehlerX, std::fabs(z[1] - x(0)));
        fehlerHub = std::max(fehlerHub, std::fabs(z[7] - (x(2) - x(0))));
    }
    EXPECT_LE(fehlerX, 3.5e-3 * spitzeX);
    EXPECT_LE(fehlerHub, 3.5e-3 * spitzeHub);
}

INSTANTIATE_TEST_SUITE_P(Lasten, HarmonischExakt,
                         testing::Values(Harmonisch{"f1_5Hz", 1.5, "0.033333"},
                                         Harmonisch{"f2Hz", 2.0, "0.025"},
                                         Harmonisch{"f2_1Hz", 2.1, "0.023809"}),
                         [](const testing::TestParamInfo<Harmonisch>& f) {
                             return std::string(f.param.name);
                         });

// A pedestrian's 280 N at 2 Hz for 3 s: the absorber's stroke peaks after
// the record has ended (exactly 3.12721e-3 m up to 3 s, 3.22708e-3 m over
// 200 s, SciPy's expm of the same augmented matrix). Without --duration the
// run goes on ln 100/σ after the record, σ = min −Re λ of A (Eigen's
// eigenvalues), and its peak is the whole response's; a --duration of the
// record's 3 s is run as given, and the summary says the response has not
// decayed.
TEST(AufzeichnungAbklingen, LaeuftBisDieAntwortAbgeklungenIst) {
    prozess::Ordner ordner;
    std::string text;
    for (int k = 0; k <= 300; ++k) {
        char zeile[64];
        std::snprintf(zeile, sizeof zeile, "%.17g %.17g\n", k * 0.01,
                      280 * std::sin(2 * pi * 2 * k * 0.01));
        text += zeile;
    }
    std::ofstream(ordner.datei("puls.txt")) << text;
    const Eigen::VectorXcd lambda =
        Eigen::EigenSolver<Eigen::Matrix4d>(systemmatrix()).eigenvalues();
    double sigma = std::numeric_limits<double>::infinity();
    for (const std::complex<double>& l : lambda)
        sigma = std::min(sigma, -l.real());
    const double abklingen = std::log(100.0) / sigma;

    prozess::Lauf lauf = starte(
        ordner, {"--force", "puls.txt", "--step", "auto", "--output", ordner.datei("v.tsv")});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    std::vector<std::vector<double>> zeilen = tabelle(prozess::lies(ordner.datei("v.tsv")));
    const double h = zeilen[1][0];
    EXPECT_NEAR(zeilen.back()[0], 3 + abklingen, h);
    double hub = 0;
    for (const std::vector<double>& z : zeilen)
        hub = std::max(hub, std::fabs(z[7]));
    EXPECT_NEAR(hub, 3.22707599e-3, 1e-6 * 3.22707599e-3);
    EXPECT_NE(lauf.ausgabe.find("The record ends at 3 s; the run goes on "), std::string::npos)
        << lauf.ausgabe;

    lauf = starte(ordner, {"--force", "puls.txt", "--step", "auto", "--duration", "3", "--output",
                           ordner.datei("v.tsv")});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    zeilen = tabelle(prozess::lies(ordner.datei("v.tsv")));
    EXPECT_NEAR(zeilen.back()[0], 3, 1e-12);
    hub = 0;
    for (const std::vector<double>& z : zeilen)
        hub = std::max(hub, std::fabs(z[7]));
    EXPECT_NEAR(hub, 3.12721441e-3, 1e-6 * 3.12721441e-3);
    EXPECT_NE(lauf.ausgabe.find("The run ends at 3 s, before the response has decayed"),
              std::string::npos)
        << lauf.ausgabe;
}

// A lightly damped or undamped model does not decay in any run worth
// writing: without --duration the free decay after the record is run for at
// most 10^6 steps and the summary says what is left out. m1 = 1 kg on
// 100 N/m, m2 = 0.1 kg on 9 N/m, d1 = d2 = 1e-5 N·s/m: σ = 2.13345e-5 1/s
// (NumPy's eigenvalues of A), decayed only by 1 + ln 100/σ = 215856 s; the
// run ends at 1 s + 10^6 · 0.005 s = 5001 s, 1000200 steps.
TEST(AufzeichnungAbklingen, NachlaufHoechstensEineMillionSchritte) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("p.txt")) << "0 0\n0.5 100\n1 0\n";
    struct Daempfung {
        const char* d;
        const char* hinweis;
    };
    const Daempfung faelle[] = {
        {"1e-5", "The run ends at 5001 s, before the response has decayed: every mode falls to "
                 "1 % of its amplitude at the record's end (1 s) only by 215856 s (the free decay "
                 "after a record is run for at most 1000000 steps; give a longer duration); later "
                 "peaks are not in this run."},
        {"0", "A mode of the model is undamped: its response does not decay after the record's "
              "end at 1 s, and the run ends at 5001 s (the free decay after a record is run for "
              "at most 1000000 steps; give a longer duration); later peaks are not in this run."},
    };
    for (const Daempfung& f : faelle) {
        const prozess::Lauf lauf =
            prozess::starte(verlauf, ordner,
                            {"--m1", "1", "--c1", "100", "--d1", f.d, "--m2", "0.1", "--c2", "9",
                             "--d2", f.d, "--force", "p.txt", "--output", "/dev/null"});
        ASSERT_EQ(lauf.status, 0) << f.d << lauf.meldungen;
        EXPECT_NE(lauf.ausgabe.find("t from 0 to 5001 s, 1000200 steps of 0.005 s"),
                  std::string::npos)
            << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find(std::string(f.hinweis) + "\n"), std::string::npos)
            << lauf.ausgabe;
    }
}

} // namespace
