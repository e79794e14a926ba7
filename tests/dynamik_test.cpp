#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IntegratorRuKu.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "hilfen.h"

namespace {

// ---- ModellTilger ---------------------------------------------------------

struct RechteSeiteFall {
    const char* name;
    double c2, d2; // NaN: keep the initial constants
    // Order x1, v1, x2, v2: the even indices of the right side give velocities, the odd ones
    // accelerations.
    double y[4];
    int i;
    double erwartet;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const RechteSeiteFall& f, std::ostream* os) {
    *os << f.name;
}

class RechteSeite : public testing::TestWithParam<RechteSeiteFall> {};

TEST_P(RechteSeite, GibtDieKomponenteDerBewegungsgleichungen) {
    const RechteSeiteFall& f = GetParam();
    ModellTilger modell;
    // Only c2 decides: with c2 NaN, d2 is ignored as well, so a case sets both or neither.
    if (!std::isnan(f.c2))
        modell.setzeParameter(f.c2, f.d2);
    // Compared within 4 ULPs, since expected values such as −20/3 have no exact binary form.
    EXPECT_DOUBLE_EQ(modell.rechteSeite(f.y, f.i), f.erwartet);
}

const double ohne = std::numeric_limits<double>::quiet_NaN();

// m1 = 3, c1 = 27, m2 = 1, c2 = 13, d2 = 4 unless set.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, RechteSeite,
    testing::Values(RechteSeiteFall{"x1_ist_v1", ohne, ohne, {0.5, 0, 0, 0}, 0, 0.0},
                    RechteSeiteFall{"a1_ausgelenkt", ohne, ohne, {0.5, 0, 0, 0}, 1, -20.0 / 3.0},
                    RechteSeiteFall{"x2_ist_v2", ohne, ohne, {0.5, 0, 0, 0}, 2, 0.0},
                    RechteSeiteFall{"a2_ausgelenkt", ohne, ohne, {0.5, 0, 0, 0}, 3, 6.5},
                    RechteSeiteFall{"v1_gelesen", ohne, ohne, {1, 2, 3, 4}, 0, 2.0},
                    RechteSeiteFall{"v2_gelesen", ohne, ohne, {1, 2, 3, 4}, 2, 4.0},
                    // m1·a1 = −27·1 − 13·(1 − 3) − 4·(2 − 4) = 7
                    RechteSeiteFall{"a1_alle_terme", ohne, ohne, {1, 2, 3, 4}, 1, 7.0 / 3.0},
                    // m2·a2 = 13·(1 − 3) + 4·(2 − 4) = −34
                    RechteSeiteFall{"a2_alle_terme", ohne, ohne, {1, 2, 3, 4}, 3, -34.0},
                    // after setzeParameter(5, 1): m2·a2 = 5·(1 − 3) + 1·(2 − 4) = −12
                    RechteSeiteFall{"a2_neue_kopplung", 5.0, 1.0, {1, 2, 3, 4}, 3, -12.0},
                    // m1·a1 = −27 − 5·(−2) − 1·(−2) = −15: m1 and c1 unchanged
                    RechteSeiteFall{"a1_neue_kopplung", 5.0, 1.0, {1, 2, 3, 4}, 1, -5.0},
                    RechteSeiteFall{"index_4", ohne, ohne, {1, 2, 3, 4}, 4, 0.0},
                    RechteSeiteFall{"index_minus_1", ohne, ohne, {1, 2, 3, 4}, -1, 0.0}),
    NachName());

// A null state shows that the index is judged before y is touched; reading y first would crash
// here.
TEST(RechteSeite, LiestBeiFremdemIndexNichts) {
    ModellTilger modell;
    EXPECT_EQ(modell.rechteSeite(nullptr, 4), 0.0);
    EXPECT_EQ(modell.rechteSeite(nullptr, -1), 0.0);
}

// 13·0.5 is exact in binary, so this row is held to the bit, more strictly than in the table.
TEST(RechteSeite, ZeileDreiIstExaktSechsEinhalb) {
    ModellTilger modell;
    const double y[4] = {0.5, 0, 0, 0};
    EXPECT_EQ(modell.rechteSeite(y, 3), 6.5);
}

TEST(Figur, SummiertGenauDieDreiTerme) {
    struct Fall {
        const char* name;
        double c2, d2;
        double y[4];
        double erwartet;
    } const faelle[] = {
        {"anfang", 13, 4, {0.5, 0, 0, 0}, 27.0 / 8.0},
        {"ruhe", 13, 4, {0, 0, 0, 0}, 0.0},
        {"v1_zaehlt_nicht", 13, 4, {0, 7, 0, 0}, 0.0},
        // 13.5·1 + 6.5·9 + 2·16: absolute x2, not x1 − x2
        {"alle_terme", 13, 4, {1, 2, 3, 4}, 13.5 + 58.5 + 32.0},
        {"negatives_c2", -2, 4, {0, 0, 1, 0}, -1.0},
        {"negatives_d2", 13, -1, {0, 0, 0, 2}, -2.0},
    };
    for (const Fall& f : faelle) {
        ModellTilger modell;
        modell.setzeParameter(f.c2, f.d2);
        EXPECT_EQ(modell.berechneFigur(f.y), f.erwartet) << f.name;
    }
}

// ---- IntegratorRuKu -------------------------------------------------------

// y' = −y for every component; n chosen by the test.
class ModellZerfall final : public Modell {
  public:
    explicit ModellZerfall(int n) : Modell(n) {}
    // Reads y[i] without a range check, so the integrator may ask only for components 0 to n − 1.
    double rechteSeite(const double* y, int i) const override {
        ++aufrufe;
        return -y[i];
    }
    // Mutable because rechteSeite is const. It is never reset, so each count needs a fresh model.
    mutable int aufrufe = 0;
};

// For y' = −y the four stages combine to exactly this polynomial, so 1e-15 leaves room for
// rounding alone. At h = 0.5 it gives 0.606771, while e^−0.5 is 0.606531: the test checks the
// method, not the true solution.
TEST(IntegratorRuKu, EinSchrittIstDasTaylorpolynomVierterOrdnung) {
    ModellZerfall modell(1);
    IntegratorRuKu integrator(&modell);
    for (double h : {0.5, 0.1, 0.005}) {
        const double y = 1.0;
        const double taylor = 1 - h + h * h / 2 - h * h * h / 6 + h * h * h * h / 24;
        EXPECT_NEAR(*integrator.zeitschritt(&y, h), taylor, 1e-15) << "h=" << h;
    }
}

// Four stages over n components make 4·n calls, 16 for n = 4; an empty model must take the step
// without any evaluation.
TEST(IntegratorRuKu, WertetJedeKomponenteViermalAus) {
    for (int n : {0, 1, 4}) {
        ModellZerfall modell(n);
        IntegratorRuKu integrator(&modell);
        const std::vector<double> y(static_cast<std::size_t>(n), 1.0);
        integrator.zeitschritt(y.data(), 0.1);
        EXPECT_EQ(modell.aufrufe, 4 * n) << "n=" << n;
    }
}

// The result buffer passed back as the next step's start, as a caller may
// (y may be any array but the stage buffers): the steps are those from a
// copy elsewhere, to the bit, so no stage reads a y already overwritten.
TEST(IntegratorRuKu, SchrittVomEigenenErgebnis) {
    ModellTilger modell;
    IntegratorRuKu selbst(&modell), getrennt(&modell);
    const double y[4] = {0.5, 0, 0, 0};
    // One step from y and three from the result itself make four, matched by the four steps from
    // kopie below.
    const double* r = selbst.zeitschritt(y, 0.005);
    for (int schritt = 0; schritt < 3; ++schritt)
        r = selbst.zeitschritt(r, 0.005);
    double kopie[4] = {y[0], y[1], y[2], y[3]};
    for (int schritt = 0; schritt < 4; ++schritt) {
        const double* s = getrennt.zeitschritt(kopie, 0.005);
        for (int i = 0; i < 4; ++i)
            kopie[i] = s[i];
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r[i], kopie[i]) << "component " << i;
    // Rules out that both runs agree merely because neither moved.
    EXPECT_LT(r[0], 0.5);
}

// The signs follow from the release at x1 = 0.5: a1 = −20/3 pulls the main mass back, while a2 =
// 6.5 sets the absorber moving forward.
TEST(IntegratorRuKu, ErsterSchrittDesTilgers) {
    ModellTilger modell;
    IntegratorRuKu integrator(&modell);
    const double y[4] = {0.5, 0, 0, 0};
    const double* r = integrator.zeitschritt(y, 0.005);
    EXPECT_LT(r[0], 0.5);
    EXPECT_LT(r[1], 0.0);
    EXPECT_GT(r[3], 0.0);
    EXPECT_EQ(y[0], 0.5); // the input is not modified
}

// Hands every evaluation on to an absorber model, so that the integrator takes
// its general path through the Modell interface.
class ModellWeitergabe final : public Modell {
  public:
    explicit ModellWeitergabe(const ModellTilger& m) : Modell(4), tilger(m) {}
    double rechteSeite(const double* y, int i) const override { return tilger.rechteSeite(y, i); }
    // A reference, not a copy: the absorber must outlive the wrapper, and parameters set on it
    // later take effect here too.
    const ModellTilger& tilger;
};

TEST(IntegratorRuKu, AllgemeinerWegRechnetWieDerDirekte) {
    ModellTilger modell;
    // Constants other than the initial ones, so a path that ignored setzeParameter would show up
    // as a difference.
    modell.setzeParameter(7.0, 2.5);
    ModellWeitergabe weitergabe(modell);
    IntegratorRuKu direkt(&modell), allgemein(&weitergabe);
    double a[4] = {0.5, 0, 0, 0}, b[4] = {0.5, 0, 0, 0};
    for (int schritt = 0; schritt < 500; ++schritt) {
        const double* ra = direkt.zeitschritt(a, 0.005);
        const double* rb = allgemein.zeitschritt(b, 0.005);
        for (int i = 0; i < 4; ++i) {
            a[i] = ra[i];
            b[i] = rb[i];
        }
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a[i], b[i]) << "component " << i;
}

// The run of the model itself (the step inlined, stages in the loop's own
// arrays) against the run through the general path of IntegratorRuKu (every
// evaluation a virtual call): the same arithmetic, so the same bits of the
// end state, also where the run overflows.
TEST(Lauf, DesModellsRechnetWieDerUeberDenIntegrator) {
    struct Fall {
        const char* name;
        Modelldaten modell;
        Laufdaten lauf;
    } const faelle[] = {
        {"standard", {}, {}},
        {"gedaempft_mit_anfangsgeschwindigkeit",
         {2, 8, 0.16, 0.1, 0.36, 0.05},
         {-0.3, 1.5, 0.01, 700}},
        {"kein_schritt", {}, {0.5, 0, 0.005, 0}},
        {"ein_schritt", {}, {0.5, 0, 0.005, 1}},
        // h·|λ| far beyond the RK4 limit: the state grows past every double.
        {"ueberlauf", {}, {0.5, 0, 5.0, 400}},
    };
    const auto gleich = [](double a, double b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    for (const Fall& f : faelle) {
        const ModellTilger modell(f.modell);
        ModellWeitergabe weitergabe(modell);
        IntegratorRuKu allgemein(&weitergabe);
        double soll[4], ist[4];
        laufe(allgemein, f.lauf, OhneBeobachter(), soll);
        laufe(modell, f.lauf, ist);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(gleich(ist[i], soll[i])) << f.name << ": component " << i;
        if (std::string(f.name) == "ueberlauf") {
            EXPECT_FALSE(std::isfinite(ist[0]));
        }
        if (f.lauf.schritte == 0) {
            EXPECT_EQ(ist[0], f.lauf.x1);
            EXPECT_EQ(ist[1], f.lauf.v1);
        }
    }
}

// The state of the absorber at time t_end, integrated with step h.
std::vector<double> zustandBei(double tEnde, double h) {
    ModellTilger modell;
    IntegratorRuKu integrator(&modell);
    std::vector<double> y = {0.5, 0, 0, 0};
    // Rounded, because a quotient just below a whole number would lose a step if truncated. tEnde
    // should be a multiple of h, or the state belongs to a slightly different time.
    const int schritte = static_cast<int>(std::lround(tEnde / h));
    for (int s = 0; s < schritte; ++s) {
        const double* r = integrator.zeitschritt(y.data(), h);
        // Copied into y, since r points into the local integrator's memory and would dangle after
        // the return.
        y.assign(r, r + 4);
    }
    return y;
}

// Fourth order: halving h divides the global error by about 2^4. A wrong
// weight or a stage evaluated on a half-updated vector drops the order.
TEST(IntegratorRuKu, KonvergiertMitOrdnungVier) {
    const double tEnde = 2.0;
    // A step 64 times finer than the smallest one tested: at fourth order its own error is about
    // 64^4, or 17 million, times smaller and does not disturb the ratios.
    const std::vector<double> referenz = zustandBei(tEnde, 0.1 / 256);
    double abweichungVorher = 0.0;
    for (double h : {0.1, 0.05, 0.025}) {
        const std::vector<double> y = zustandBei(tEnde, h);
        double abweichung = 0.0;
        for (int i = 0; i < 4; ++i)
            abweichung = std::max(abweichung, std::abs(y[i] - referenz[i]));
        // The first h has no predecessor, so three step sizes give two ratios.
        if (abweichungVorher > 0.0) {
            const double verhaeltnis = abweichungVorher / abweichung;
            // The bounds enclose 2^4 = 16 and exclude the neighbouring orders, whose ratios would
            // be near 8 and 32.
            EXPECT_GT(verhaeltnis, 14.0) << "h=" << h;
            EXPECT_LT(verhaeltnis, 18.5) << "h=" << h;
        }
        abweichungVorher = abweichung;
    }
}

} // namespace
