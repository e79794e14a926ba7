#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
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

    // From rest (abstimmung --x1 0) the exact state stays 0 and so does the
    // figure for every pair, the ones above too: 0 is not negative.
    Laufdaten ruhe;
    ruhe.x1 = 0;
    ruhe.v1 = 0;
    Fehler ausRuhe(Modelldaten(), ruhe);
    for (const auto& p : {strafpaare[0], strafpaare[1], instabil})
        EXPECT_EQ(ausRuhe.berechneFehler(p), 0.0) << p[0] << ", " << p[1];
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

// ---- the update step ------------------------------------------------------

struct Zeile {
    const char* name;
    double werte[7];
    double p, s;                // value and step before the update
    int k;                      // the probe that wins
    double neuWert, neuSchritt; // after the update
};

void PrintTo(const Zeile& z, std::ostream* os) {
    *os << z.name;
}

class Aktualisierung : public testing::TestWithParam<Zeile> {};

// Moves and steps are exact binary fractions: compared with ==.
TEST_P(Aktualisierung, WaehltDieSondeUndFolgtDerTabelle) {
    const Zeile& z = GetParam();
    const Optimierer::Aktualisierung neu = Optimierer::berechneAktualisierung(z.werte, z.p, z.s);
    EXPECT_EQ(neu.k, z.k);
    EXPECT_EQ(neu.wert, z.neuWert);
    EXPECT_EQ(neu.schrittweite, z.neuSchritt);
}

const double inf = std::numeric_limits<double>::infinity();

// Worked out by hand from the update table, with p = 10 and s = 0.5 unless
// a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Aktualisierung,
    testing::Values(Zeile{"ganz_links_verdoppelt", {1, 2, 3, 4, 5, 6, 7}, 10, 0.5, 0, 9, 1},
                    Zeile{"links_bleibt", {3, 1, 2, 4, 5, 6, 7}, 10, 0.5, 1, 9.5, 0.5},
                    Zeile{"innen_links_halbiert", {5, 4, 3, 3, 7, 8, 9}, 10, 0.5, 2, 9.75, 0.25},
                    Zeile{"mitte_bleibt", {5, 4, 3, 1, 3, 4, 5}, 10, 0.5, 3, 10, 0.5},
                    Zeile{"innen_rechts_halbiert", {9, 8, 7, 6, 5, 6, 7}, 10, 0.5, 4, 10.25, 0.25},
                    Zeile{"rechts_gleich_aussen", {9, 8, 7, 6, 5, 4, 4}, 10, 0.5, 5, 10.5, 0.5},
                    Zeile{"ganz_rechts_verdoppelt", {7, 6, 5, 4, 3, 2, 1}, 10, 0.5, 6, 11, 1},
                    Zeile{"flach", {2, 2, 2, 2, 2, 2, 2}, 10, 0.5, 0, 9, 1},
                    Zeile{"mitte_gegen_rechts", {5, 4, 3, 1, 1, 4, 5}, 3, 2, 3, 3, 2},
                    Zeile{"links_gegen_mitte", {5, 4, 1, 1, 3, 4, 5}, 3, 2, 2, 2, 1},
                    Zeile{"strafe", {99999999, 99999999, 4, 5, 6, 7, 8}, -4, 1, 2, -4.5, 0.5},
                    Zeile{"unendlich", {inf, 3, inf, inf, inf, inf, inf}, 0, 1, 1, -1, 1},
                    Zeile{"nan_verliert", {5, nan, 3, 4, 6, 7, 8}, 10, 0.5, 2, 9.75, 0.25},
                    Zeile{"nan_vorne", {nan, nan, nan, nan, nan, 9, 8}, 10, 0.5, 6, 11, 1},
                    Zeile{"nur_nan", {nan, nan, nan, nan, nan, nan, nan}, 10, 0.5, 0, 9, 1}),
    NachName());

TEST(IstKleinster, NaNQualifiziertNurOhneZahl) {
    const double werte[7] = {5, nan, 3, 4, 6, 7, 8};
    EXPECT_FALSE(Optimierer::istKleinster(1, werte));
    EXPECT_TRUE(Optimierer::istKleinster(2, werte));
    EXPECT_FALSE(Optimierer::istKleinster(3, werte));
}

// ---- Optimierer -----------------------------------------------------------

// What the iteration's callback was told, one entry an iteration, and the
// pair starten returned.
struct Bericht {
    int nummer;
    double fehler;
    std::array<double, 2> paar;
};
struct Aufzeichnung {
    std::vector<Bericht> berichte;
    std::array<double, 2> ergebnis;
};

// Records every report; stops the search at iteration haltBei (−1: never).
Aufzeichnung zeichneAuf(Optimierer& optimierer, int iterationen, int haltBei = -1) {
    Aufzeichnung a;
    optimierer.setzeIterationsmeldung([&](const Iterationsstand& s) {
        EXPECT_EQ(s.anzahl, 2);
        a.berichte.push_back({s.nummer, s.fehler, {s.parameter[0], s.parameter[1]}});
        return s.nummer == haltBei ? Fortsetzung::abbrechen : Fortsetzung::weiter;
    });
    const double* r = optimierer.starten(iterationen);
    a.ergebnis = {r[0], r[1]};
    return a;
}

TEST(Optimierer, OhneIterationenBleibtDerStartvektor) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    for (int iterationen : {0, -3}) {
        Optimierer optimierer(&fehler, 2, start);
        const Aufzeichnung a = zeichneAuf(optimierer, iterationen);
        EXPECT_TRUE(a.berichte.empty());
        EXPECT_EQ(a.ergebnis, (std::array<double, 2>{13.0, 4.0}));
    }
}

// A negative C2 is penalised with 99999999 exactly; the report gives the
// pair before its probes.
TEST(Optimierer, MeldetDasPaarVorSeinenSonden) {
    Fehler fehler;
    const double start[2] = {-5.0, 4.0};
    Optimierer optimierer(&fehler, 2, start);
    const std::vector<Bericht> b = zeichneAuf(optimierer, 1).berichte;
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].nummer, 0);
    EXPECT_EQ(b[0].fehler, 99999999.0);
    EXPECT_EQ(b[0].paar, (std::array<double, 2>{-5.0, 4.0}));
}

// Stopped at iteration k, the search takes no probe of it: the pair is the
// one reported last, and only the k iterations before count as done.
TEST(Optimierer, HoertAufWennDieMeldungEsVerlangt) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    for (int halt : {0, 2}) {
        Optimierer optimierer(&fehler, 2, start);
        long long erledigt = 0;
        optimierer.setzeFortschritt([&](long long i, long long) { erledigt = i; });
        const Aufzeichnung a = zeichneAuf(optimierer, 5, halt);
        ASSERT_EQ(a.berichte.size(), static_cast<std::size_t>(halt + 1));
        EXPECT_TRUE(optimierer.istAbgebrochen());
        EXPECT_EQ(optimierer.holeIteration(), halt);
        EXPECT_EQ(erledigt, halt);
        EXPECT_EQ(a.ergebnis, a.berichte.back().paar) << "stopped at " << halt;
    }
    Optimierer ohneHalt(&fehler, 2, start);
    EXPECT_EQ(zeichneAuf(ohneHalt, 3).berichte.size(), 3u);
    EXPECT_FALSE(ohneHalt.istAbgebrochen());
}

// With a first step of 1e308 the probes overflow: s + s = inf, so p − 2s =
// −inf and p − 2s + 2s = nan; after the first update both parameters are
// nan. The search stops before that pair's report, and says so; the same
// after the last update when that is the first.
TEST(Optimierer, HaeltVorEinemPaarDasNichtEndlichIst) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    for (int iterationen : {1, 5}) {
        Optimierer optimierer(&fehler, 2, start, 1e308);
        const Aufzeichnung a = zeichneAuf(optimierer, iterationen);
        EXPECT_TRUE(optimierer.istNichtEndlich());
        EXPECT_EQ(optimierer.holeIteration(), 1);
        EXPECT_TRUE(std::isnan(a.ergebnis[0]) && std::isnan(a.ergebnis[1]));
        ASSERT_EQ(a.berichte.size(), 1u);
        EXPECT_EQ(a.berichte[0].paar, (std::array<double, 2>{13.0, 4.0}));
    }
    Optimierer endlich(&fehler, 2, start);
    zeichneAuf(endlich, 3);
    EXPECT_FALSE(endlich.istNichtEndlich());
}

TEST(Optimierer, MeldetJedeIterationAlsFortschritt) {
    Fehler fehler;
    const double start[2] = {13.0, 4.0};
    Optimierer optimierer(&fehler, 2, start);
    std::vector<std::pair<long long, long long>> meldungen;
    optimierer.setzeFortschritt([&](long long i, long long n) { meldungen.emplace_back(i, n); });
    optimierer.starten(3);
    EXPECT_EQ(meldungen, (std::vector<std::pair<long long, long long>>{{1, 3}, {2, 3}, {3, 3}}));
}

// From (1, 0.25), left of and below the optimum, the search moves right as
// well as left, so every row of the update table is taken. The path, worked
// out by hand from the table: (1, 0.25) → (0, 1.25) → (2, 0.75) → (4, 1.25) →
// (2, 1.5), then it alternates between (4, 1.25) and (2, 1.5): both parameters
// move at once on probes taken around the same pair. The pairs and steps are
// exact binary fractions, so every comparison is exact.
TEST(Optimierer, LaeuftVonLinksUntenDurchDieGanzeTabelle) {
    Fehler fehler;
    const double start[2] = {1.0, 0.25};
    Optimierer optimierer(&fehler, 2, start);
    const int iterationen = 20;
    const std::vector<Bericht> berichte = zeichneAuf(optimierer, iterationen).berichte;
    ASSERT_EQ(berichte.size(), static_cast<std::size_t>(iterationen));

    std::vector<std::array<double, 2>> paare;
    std::vector<double> fehlerWerte;
    for (int i = 0; i < iterationen; ++i) {
        ASSERT_EQ(berichte[i].nummer, i);
        paare.push_back(berichte[i].paar);
        fehlerWerte.push_back(berichte[i].fehler);
    }

    const std::array<double, 2> erwartet[] = {{1, 0.25}, {0, 1.25}, {2, 0.75}, {4, 1.25},
                                              {2, 1.5},  {4, 1.25}, {2, 1.5}};
    for (std::size_t i = 0; i < std::size(erwartet); ++i)
        EXPECT_EQ(paare[i], erwartet[i]) << "line " << i + 1;

    // Each move is one of the table's seven for the step that stands, and the
    // step changes as that row says.
    const std::array<double, 2> schritteErwartet[] = {
        {1, 1}, {1, 1}, {2, 0.5}, {2, 0.5}, {2, 0.25}};
    std::array<double, 2> s = {1.0, 1.0};
    std::set<double> zuege; // in units of the step
    for (int i = 0; i + 1 < iterationen; ++i) {
        if (static_cast<std::size_t>(i) < std::size(schritteErwartet)) {
            EXPECT_EQ(s, schritteErwartet[i]) << "step at line " << i + 1;
        }
        for (int j = 0; j < 2; ++j) {
            const double d = paare[i + 1][j] - paare[i][j];
            const double einheiten = d / s[j];
            zuege.insert(einheiten);
            if (einheiten == 2 || einheiten == -2)
                s[j] = s[j] + s[j];
            else if (einheiten == 0.5 || einheiten == -0.5)
                s[j] = s[j] * 0.5;
            else {
                EXPECT_TRUE(einheiten == 0 || einheiten == 1 || einheiten == -1)
                    << "line " << i + 2 << ", parameter " << j << ": move " << d << ", step "
                    << s[j];
            }
        }
    }
    // The right half of the table; the standard run takes the left half.
    for (double zug : {0.5, 1.0, 2.0})
        EXPECT_EQ(zuege.count(zug), 1u) << "move +" << zug << "·s never taken";

    // The alternation: the error rises on every other line.
    for (int i = 5; i < iterationen; ++i) {
        EXPECT_EQ(paare[i], paare[i - 2]) << "line " << i + 1;
        if (i % 2 == 0) {
            EXPECT_GT(fehlerWerte[i], fehlerWerte[i - 1]) << "line " << i + 1;
        }
    }
}

// ---- the program as a process ---------------------------------------------

class AbstimmungProgramm : public testing::Test {
  protected:
    static void SetUpTestSuite() { geteilt.beginne(ABSTIMMUNG_PROGRAMM); }
    static void TearDownTestSuite() { geteilt.beende(); }
    static prozess::GeteilterLauf geteilt;
};
prozess::GeteilterLauf AbstimmungProgramm::geteilt;

// The whole output, pinned. Its pairs follow from the update table by hand:
// (13, 4) → (11, 3.5) → (7, 2.5) → (5, 2) with the steps (1, 1) → (2, 0.5) →
// (4, 1) → (2, 0.5), then the centre wins for both parameters; the errors of
// these four pairs are checked against the exact solution in exakt_test.
TEST_F(AbstimmungProgramm, DruecktGenauDieErwarteteAusgabe) {
    EXPECT_EQ(geteilt.lauf.status, 0);
    EXPECT_EQ(geteilt.lauf.meldungen, "");
    const std::string soll = prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt");
    ASSERT_EQ(prozess::zeilen(soll).size(), 102u);
    const std::vector<std::string> erwartet = prozess::zeilen(soll);
    const std::vector<std::string> erhalten = prozess::zeilen(geteilt.lauf.ausgabe);
    for (std::size_t i = 0; i < std::max(erwartet.size(), erhalten.size()); ++i) {
        const std::string e = i < erwartet.size() ? erwartet[i] : "(no line)";
        const std::string g = i < erhalten.size() ? erhalten[i] : "(no line)";
        ASSERT_EQ(g, e) << "first difference in line " << i + 1;
    }
    EXPECT_EQ(geteilt.lauf.ausgabe, soll); // line ends included
}

TEST_F(AbstimmungProgramm, ZweiLaeufeSindGleich) {
    prozess::Ordner anderer;
    const prozess::Lauf zweiter = prozess::starte(ABSTIMMUNG_PROGRAMM, anderer);
    EXPECT_EQ(zweiter.status, 0);
    EXPECT_EQ(zweiter.ausgabe, geteilt.lauf.ausgabe);
}

TEST(AbstimmungScheitert, VolleAusgabeEndetMitStatusEins) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(ABSTIMMUNG_PROGRAMM, ordner, {}, "/dev/full");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.meldungen,
              "abstimmung: cannot write standard output: No space left on device\n");
}

// The penalty, 99999999, in the stream's six digits.
TEST(AbstimmungZeilen, ZeigtDieStrafeInExponentenschreibweise) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(ABSTIMMUNG_PROGRAMM, ordner, {"--c2", "-5", "--iterations", "1"});
    EXPECT_EQ(lauf.status, 0);
    const std::vector<std::string> zeilen = prozess::zeilen(lauf.ausgabe);
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0], "Iteration Nr.0 Fehler=1e+08 C2=-5 D2=4");
}

struct Abbruch {
    const char* name;
    std::vector<std::string> argumente;
    int status;
    const char* ausgabe;
    const char* meldung;
};

void PrintTo(const Abbruch& f, std::ostream* os) {
    *os << f.name;
}

class AbstimmungVerweigert : public testing::TestWithParam<Abbruch> {};

TEST_P(AbstimmungVerweigert, MeldetStattNaNZuDrucken) {
    const Abbruch& f = GetParam();
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(ABSTIMMUNG_PROGRAMM, ordner, f.argumente);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.ausgabe, f.ausgabe);
    EXPECT_EQ(lauf.meldungen, f.meldung);
}

// h = 1 is refused for the start pair (its limit as in verlauf_test); the
// first step 1e308 gives nan after the first update, as worked out above.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AbstimmungVerweigert,
    testing::Values(
        Abbruch{"grosser_schritt",
                {"--h", "1"},
                2,
                "",
                "abstimmung: h = 1: too large a step for this model: Runge\u2013Kutta grows in "
                "its mode \u03bb = -2.54716 \u00b1 3.52839i (|\u03bb| = 4.35173) for "
                "h\u00b7|\u03bb| above 2.62316; the largest stable step is 0.602784\n"},
        Abbruch{"ueberlaufender_suchschritt",
                {"--search_step", "1e308"},
                1,
                "Iteration Nr.0 Fehler=0.410443 C2=13 D2=4\n",
                "abstimmung: the search's pair is not finite at iteration 1 (C2=nan D2=nan): its "
                "steps overflowed; a smaller search_step keeps it finite\n"},
        // D2 = −1000 undamps the absorber: its amplitude grows like
        // e^(1000/(2·m2)·t) and passes 1.8e308 within the run (verlauf: from
        // t = 0.7), so the start pair's own figure is nan.
        Abbruch{"negative_daempfung",
                {"--d2", "-1e3"},
                1,
                "",
                "abstimmung: the run overflows: the figure of C2=13 D2=-1000 is not finite at "
                "iteration 0\n"},
        // (c1/2)·x1² with x1 = 1e308 is above the largest double already at t = 0.
        Abbruch{"riesige_auslenkung",
                {"--x1", "1e308"},
                1,
                "",
                "abstimmung: the run overflows: the figure of C2=13 D2=4 is not finite at "
                "iteration 0\n"},
        // A probe whose run overflows only loses: with step 1000 the probe
        // D2 = 4 − 2000 overflows (as the start pair D2 = −1996 does), the other
        // probes are worse, and the pair stays with its figure of the pinned
        // output's first line.
        Abbruch{"ueberlaufende_sonde_verliert",
                {"--search-step", "1000", "--iterations", "2"},
                0,
                "Iteration Nr.0 Fehler=0.410443 C2=13 D2=4\n"
                "Iteration Nr.1 Fehler=0.410443 C2=13 D2=4\n"
                "Beste Kombination C2, D2 nach 2 Optimierungsschritten:\nC2=13 D2=4\n",
                ""},
        // 13 has an ulp of 2^-49 = 1.78e-15: the half of a step up to that is
        // lost in 13 ± s/2 (2^-50 is a tie, which rounds to the even 13), so
        // every inner probe is the pair itself; 0 ± 2^-1075 rounds to 0.
        Abbruch{"kleinster_suchschritt",
                {"--search-step", "4.9e-324"},
                2,
                "",
                "abstimmung: --search-step 4.94066e-324: its half is lost in the start pair "
                "C2=13 D2=4 (p \u00b1 step/2 rounds to p)\n"},
        Abbruch{"suchschritt_unter_der_aufloesung",
                {"--search-step", "1.7e-15"},
                2,
                "",
                "abstimmung: --search-step 1.7e-15: its half is lost in the start pair "
                "C2=13 D2=4 (p \u00b1 step/2 rounds to p)\n"},
        Abbruch{"suchschritt_null_paar",
                {"--d2", "0", "--search-step", "4.9e-324"},
                2,
                "",
                "abstimmung: --search-step 4.94066e-324: its half is lost in the start pair "
                "C2=13 D2=0 (p \u00b1 step/2 rounds to p)\n"}),
    NachName());

} // namespace
