#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "Optimierer.h"
#include "hilfen.h"
#include "prozess.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// ---- Fehler ---------------------------------------------------------------

TEST(Fehler, HaengtNurVomPaarAb) {
    Fehler fehler;
    const double paar[2] = {13.0, 4.0};
    const double erster = fehler.berechneFehler(paar);
    const double andere[][2] = {{5.0, 2.0}, {-5.0, 4.0}, {-20.0, 4.0}, {13.0, -1.0}};
    for (const auto& p : andere) {
        fehler.berechneFehler(p);
        EXPECT_EQ(fehler.berechneFehler(paar), erster) << "after " << p[0] << ", " << p[1];
    }
    EXPECT_EQ(Fehler().berechneFehler(paar), erster);
}

TEST(Fehler, StraftNegativeZahlenMitAchtNeunen) {
    Fehler fehler;
    const double strafpaare[][2] = {{-5.0, 4.0}, {13.0, -1.0}};
    for (const auto& p : strafpaare)
        EXPECT_EQ(fehler.berechneFehler(p), 99999999.0) << p[0] << ", " << p[1];

    // Unstable, but the figure stays positive: returned as it is, no cap.
    const double instabil[2] = {-20.0, 4.0};
    const double e = fehler.berechneFehler(instabil);
    EXPECT_GT(e, 1e3);
    EXPECT_NE(e, 99999999.0);
}

TEST(Fehler, LiestNurZweiParameterUndAendertSieNicht) {
    Fehler fehler;
    double p[3] = {13.0, 4.0, nan};
    const double kurz[2] = {13.0, 4.0};
    EXPECT_EQ(fehler.berechneFehler(p), fehler.berechneFehler(kurz));
    EXPECT_EQ(p[0], 13.0);
    EXPECT_EQ(p[1], 4.0);
}

TEST(Fehler, GibtNaNUnveraendertZurueck) {
    Fehler fehler;
    const double p[2] = {nan, 4.0};
    EXPECT_TRUE(std::isnan(fehler.berechneFehler(p)));
}

// ---- istKleinster ---------------------------------------------------------

struct Zeile {
    const char* name;
    double werte[7];
    int k; // the first index that qualifies
};

void PrintTo(const Zeile& z, std::ostream* os) {
    *os << z.name;
}

class IstKleinster : public testing::TestWithParam<Zeile> {};

TEST_P(IstKleinster, WaehltDenErstenKleinstenWert) {
    const Zeile& z = GetParam();
    int gewaehlt = -1;
    for (int k = 0; k < 7 && gewaehlt < 0; ++k)
        if (Optimierer::istKleinster(k, z.werte))
            gewaehlt = k;
    EXPECT_EQ(gewaehlt, z.k);
}

const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Tabelle, IstKleinster,
                         testing::Values(Zeile{"flach", {2, 2, 2, 2, 2, 2, 2}, 0},
                                         Zeile{"innen_links", {5, 4, 3, 3, 7, 8, 9}, 2},
                                         Zeile{"aussen_rechts_gleich", {9, 8, 7, 6, 5, 4, 4}, 5},
                                         Zeile{"mitte", {5, 4, 3, 1, 3, 4, 5}, 3},
                                         Zeile{"mitte_gegen_rechts", {5, 4, 3, 1, 1, 4, 5}, 3},
                                         Zeile{"ganz_rechts", {7, 6, 5, 4, 3, 2, 1}, 6},
                                         Zeile{"ganz_links", {1, 2, 3, 4, 5, 6, 7}, 0},
                                         Zeile{"strafe", {99999999, 99999999, 4, 5, 6, 7, 8}, 2},
                                         Zeile{"unendlich", {inf, 3, inf, inf, inf, inf, inf}, 1},
                                         Zeile{"nan_verliert", {5, nan, 3, 4, 6, 7, 8}, 2},
                                         Zeile{"nan_vorne", {nan, nan, nan, nan, nan, 9, 8}, 6},
                                         Zeile{"nur_nan", {nan, nan, nan, nan, nan, nan, nan}, 0}),
                         NachName());

TEST(IstKleinster, NaNQualifiziertNurOhneZahl) {
    const double werte[7] = {5, nan, 3, 4, 6, 7, 8};
    EXPECT_FALSE(Optimierer::istKleinster(1, werte));
    EXPECT_TRUE(Optimierer::istKleinster(2, werte));
    EXPECT_FALSE(Optimierer::istKleinster(3, werte));
}

// ---- Optimierer -----------------------------------------------------------

TEST(Optimierer, OhneIterationenBleibtDerStartvektor) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    for (int iterationen : {0, -3}) {
        std::ostringstream aus;
        Optimierer optimierer(&fehler, 2, start, aus);
        const double* r = optimierer.starten(iterationen);
        EXPECT_EQ(aus.str(), "");
        EXPECT_EQ(r[0], 13.0);
        EXPECT_EQ(r[1], 4.0);
    }
}

TEST(Optimierer, ZeigtDieStrafeInExponentenschreibweise) {
    Fehler fehler;
    const double start[2] = {-5.0, 4.0};
    std::ostringstream aus;
    Optimierer optimierer(&fehler, 2, start, aus);
    optimierer.starten(1);
    EXPECT_EQ(aus.str(), "Iteration Nr.0 Fehler=1e+08 C2=-5 D2=4\n");
}

TEST(Optimierer, HoertAufWennDieAusgabeVersagt) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    std::ostringstream aus;
    aus.setstate(std::ios::badbit);
    Optimierer optimierer(&fehler, 2, start, aus);
    const double* r = optimierer.starten(5);
    EXPECT_EQ(r[0], 13.0); // no probe, no move after the first failed line
    EXPECT_EQ(r[1], 4.0);
}

// ---- the program as a process ---------------------------------------------

struct Fortschritt {
    int nummer = -1;
    std::string fehler, c2, d2;
};

// Splits "Iteration Nr.<i> Fehler=<e> C2=<c2> D2=<d2>"; nummer stays −1 when
// the line has another shape.
Fortschritt zerlege(const std::string& zeile) {
    Fortschritt f;
    const std::string kopf = "Iteration Nr.";
    const auto pf = zeile.find(" Fehler="), pc = zeile.find(" C2="), pd = zeile.find(" D2=");
    if (zeile.compare(0, kopf.size(), kopf) != 0 || pf == std::string::npos ||
        pc == std::string::npos || pd == std::string::npos || !(pf < pc && pc < pd))
        return f;
    f.fehler = zeile.substr(pf + 8, pc - pf - 8);
    f.c2 = zeile.substr(pc + 4, pd - pc - 4);
    f.d2 = zeile.substr(pd + 4);
    f.nummer = std::stoi(zeile.substr(kopf.size(), pf - kopf.size()));
    return f;
}

class AbstimmungProgramm : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ordner = new prozess::Ordner;
        lauf = new prozess::Lauf(prozess::starte(ABSTIMMUNG_PROGRAMM, *ordner));
    }
    static void TearDownTestSuite() {
        delete lauf;
        delete ordner;
    }
    static prozess::Ordner* ordner;
    static prozess::Lauf* lauf;
};

prozess::Ordner* AbstimmungProgramm::ordner = nullptr;
prozess::Lauf* AbstimmungProgramm::lauf = nullptr;

TEST_F(AbstimmungProgramm, DruecktHundertFortschrittsZeilenUndDasErgebnis) {
    EXPECT_EQ(lauf->status, 0);
    EXPECT_EQ(lauf->fehler, "");
    ASSERT_EQ(lauf->ausgabe.back(), '\n');
    const std::vector<std::string> zeilen = prozess::zeilen(lauf->ausgabe);
    ASSERT_EQ(zeilen.size(), 102u);

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(zerlege(zeilen[i]).nummer, i) << zeilen[i];
    const std::string ende = " C2=13 D2=4";
    EXPECT_EQ(zeilen[0].substr(zeilen[0].size() - ende.size()), ende);
    EXPECT_EQ(zeilen[100], "Beste Kombination C2, D2 nach 100 Optimierungsschritten:");

    EXPECT_EQ(zeilen[101].rfind("C2=", 0), 0u);
    std::istringstream ergebnis(zeilen[101].substr(3));
    double c2 = 0.0, d2 = 0.0;
    ASSERT_TRUE(ergebnis >> c2);
    ergebnis.ignore(4); // " D2="
    ASSERT_TRUE(ergebnis >> d2);
    EXPECT_EQ("C2=" + alsText(c2) + " D2=" + alsText(d2), zeilen[101]);
}

// Every printed error is the error function's value at the printed pair.
TEST_F(AbstimmungProgramm, FehlerPasstZumGedrucktenPaar) {
    Fehler fehler;
    const std::vector<std::string> zeilen = prozess::zeilen(lauf->ausgabe);
    ASSERT_GE(zeilen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const Fortschritt f = zerlege(zeilen[i]);
        const double p[2] = {std::stod(f.c2), std::stod(f.d2)};
        if (alsText(p[0]) != f.c2 || alsText(p[1]) != f.d2)
            continue;
        EXPECT_EQ(alsText(fehler.berechneFehler(p)), f.fehler) << zeilen[i];
    }
}

// Between lines each parameter moves by 0, ±s/2, ±s or ±2s of its own step s,
// which starts at 1 and halves after ±s/2 and doubles after ±2s.
TEST_F(AbstimmungProgramm, SchritteFolgenDerAktualisierungstabelle) {
    const std::vector<std::string> zeilen = prozess::zeilen(lauf->ausgabe);
    ASSERT_GE(zeilen.size(), 100u);
    double s[2] = {1.0, 1.0};
    for (int i = 0; i + 1 < 100; ++i) {
        const Fortschritt a = zerlege(zeilen[i]), b = zerlege(zeilen[i + 1]);
        const double vorher[2] = {std::stod(a.c2), std::stod(a.d2)};
        const double nachher[2] = {std::stod(b.c2), std::stod(b.d2)};
        for (int j = 0; j < 2; ++j) {
            const double d = nachher[j] - vorher[j];
            const double toleranz = 1e-5 * std::max(1.0, std::abs(vorher[j]));
            if (std::abs(std::abs(d) - 2 * s[j]) <= toleranz)
                s[j] *= 2;
            else if (std::abs(std::abs(d) - s[j] / 2) <= toleranz)
                s[j] /= 2;
            else
                EXPECT_TRUE(std::abs(d) <= toleranz || std::abs(std::abs(d) - s[j]) <= toleranz)
                    << "line " << i + 2 << ", parameter " << j << ": move " << d << ", step "
                    << s[j];
        }
    }
}

TEST_F(AbstimmungProgramm, ZweiLaeufeSindGleich) {
    prozess::Ordner anderer;
    const prozess::Lauf zweiter = prozess::starte(ABSTIMMUNG_PROGRAMM, anderer);
    EXPECT_EQ(zweiter.status, 0);
    EXPECT_EQ(zweiter.ausgabe, lauf->ausgabe);
}

TEST(AbstimmungProgrammFehler, VolleAusgabeEndetMitStatusEins) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(ABSTIMMUNG_PROGRAMM, ordner, "/dev/full");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler, "abstimmung: cannot write standard output: No space left on device\n");
}

} // namespace
