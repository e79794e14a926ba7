// The programs' numbers against the exact solution y(t) = exp(A·t)·y(0) of the
// linear model: RK4 with h = 0.005 is far more accurate than the six digits
// the programs print.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "exakt.h"
#include "prozess.h"

namespace {

TEST(Exakt, VerlaufFolgtDerExaktenLoesung) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner);
    ASSERT_EQ(lauf.status, 0);
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), 2001u);
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        std::istringstream ein(zeilen[k]);
        double t = 0.0, x1 = 0.0;
        ASSERT_TRUE(ein >> t >> x1) << zeilen[k];
        const double soll = exakt::zustand(13.0, 4.0, 0.005 * static_cast<double>(k))(0);
        ASSERT_LE(std::abs(x1 - soll), 1e-6) << "line " << k + 1 << ": exact " << soll;
    }
}

TEST(Exakt, BerechneFehlerIstDieFigurDesExaktenEndzustands) {
    const double paare[][2] = {{13.0, 4.0}, {5.0, 2.0}, {5.0625, 1.0334}};
    Fehler fehler;
    for (const auto& p : paare) {
        const double soll = exakt::figur(p[0], p[1]);
        EXPECT_NEAR(fehler.berechneFehler(p), soll, 1e-6 * soll) << p[0] << ", " << p[1];
    }
}

// The errors abstimmung prints for the pairs of its path, (13, 4), (11, 3.5),
// (7, 2.5) and (5, 2), anchor the pinned output in the physics.
TEST(Exakt, GedruckteFehlerDesSuchpfads) {
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt"));
    ASSERT_EQ(zeilen.size(), 102u);
    const double pfad[][2] = {{13.0, 4.0}, {11.0, 3.5}, {7.0, 2.5}, {5.0, 2.0}};
    for (int i = 0; i < 4; ++i) {
        std::ostringstream paar;
        paar << " C2=" << pfad[i][0] << " D2=" << pfad[i][1];
        const std::string& zeile = zeilen[static_cast<std::size_t>(i)];
        ASSERT_NE(zeile.find(paar.str()), std::string::npos) << zeile;
        const auto von = zeile.find("Fehler=") + 7;
        const double gedruckt = std::stod(zeile.substr(von, zeile.find(' ', von) - von));
        const double soll = exakt::figur(pfad[i][0], pfad[i][1]);
        EXPECT_NEAR(gedruckt, soll, 1e-5 * soll) << zeile;
    }
}

} // namespace
