/*
 * Steps the class-based integrator and the fused loop through the same parameter pairs and
 * requires the same four end values and the same error value from both, bit for bit.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "Grundlinie.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"

namespace {

// Compares the stored bytes, so 0.0 and -0.0 differ and a NaN equals its own copy; == would decide
// both the other way.
bool bitgleich(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The benchmark's ratio compares equal work only if the fused loop does the
// class-based code's arithmetic to the last bit.
TEST(Grundlinie, RechnetBitgleichMitDenKlassen) {
    const double paare[][2] = {{13, 4}, {5, 2}, {5.0625, 1.0333}, {-5, 4}, {13, -1}, {-20, 4}};
    Fehler fehler;
    for (const auto& p : paare) {
        ModellTilger modell;
        modell.setzeParameter(p[0], p[1]);
        IntegratorRuKu ruKu(&modell);
        Integrator& integrator = ruKu;
        double y[4] = {0.5, 0.0, 0.0, 0.0};
        // The inclusive bound makes 2001 steps, not 2000. Each result is copied back as the next
        // step's start.
        for (int schritt = 0; schritt <= 2000; ++schritt) {
            const double* r = integrator.zeitschritt(y, 0.005);
            std::memcpy(y, r, sizeof y);
        }

        double ende[4];
        grundlinieLauf(p[0], p[1], ende);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(bitgleich(ende[i], y[i]))
                << "C2=" << p[0] << " D2=" << p[1] << " component " << i;
        EXPECT_TRUE(bitgleich(grundlinieFehler(p[0], p[1]), fehler.berechneFehler(p)))
            << "C2=" << p[0] << " D2=" << p[1];
    }
}

} // namespace
