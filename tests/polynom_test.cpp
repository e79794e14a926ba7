// The real-root finder of Polynom.h, which the two-mass engine (degree ≤ 5)
// and the design core (degree ≤ 11) share, on polynomials built from their
// roots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Polynom.h"

namespace {

// Real roots and complex pairs u ± iv of a polynomial with leading coefficient 1.
struct Fall {
    const char* name;
    std::vector<double> reell;
    std::vector<std::pair<double, double>> paare;
    double links, rechts; // the interval of berechneNullstellenIn
};

// ∏ (x − r) · ∏ (x² − 2u·x + u² + v²), multiplied out in long double.
template <int G> PolynomBisGrad<G> ausWurzeln(const Fall& f) {
    PolynomBisGrad<G> p;
    p.grad = 0;
    p.k[0] = 1;
    auto mal = [&p](std::initializer_list<long double> faktor) {
        PolynomBisGrad<G> q;
        q.grad = p.grad + static_cast<int>(faktor.size()) - 1;
        int j = 0;
        for (long double c : faktor) {
            for (int i = 0; i <= p.grad; ++i)
                q.k[i + j] += p.k[i] * c;
            ++j;
        }
        p = q;
    };
    for (double r : f.reell)
        mal({-static_cast<long double>(r), 1});
    for (auto [u, v] : f.paare) {
        const long double lu = static_cast<long double>(u), lv = static_cast<long double>(v);
        mal({lu * lu + lv * lv, -2 * lu, 1});
    }
    return p;
}

template <int G> void pruefe(const Fall& f) {
    SCOPED_TRACE(f.name);
    const PolynomBisGrad<G> p = ausWurzeln<G>(f);
    std::vector<double> soll = f.reell;
    std::sort(soll.begin(), soll.end());
    long double wurzeln[PolynomBisGrad<G>::kapazitaet];
    bool gekappt = false;
    const int anzahl = berechneAlleReellenWurzeln(p, wurzeln, gekappt);
    EXPECT_FALSE(gekappt);
    ASSERT_EQ(anzahl, static_cast<int>(soll.size()));
    for (int i = 0; i < anzahl; ++i)
        EXPECT_NEAR(static_cast<double>(wurzeln[i]), soll[i], 1e-13 * std::abs(soll[i]));

    std::vector<double> innen;
    for (double r : soll)
        if (r > f.links && r < f.rechts)
            innen.push_back(r);
    const int anzahlInnen = berechneNullstellenIn(p, static_cast<long double>(f.links),
                                                  static_cast<long double>(f.rechts), wurzeln);
    ASSERT_EQ(anzahlInnen, static_cast<int>(innen.size()));
    for (int i = 0; i < anzahlInnen; ++i)
        EXPECT_NEAR(static_cast<double>(wurzeln[i]), innen[i], 1e-13 * std::abs(innen[i]));
}

} // namespace

// Roots 3e4 apart down to 1e-6, of either sign, and complex pairs the finder
// must not take for real roots; at the design core's degree 11 and the
// engine's degree 5 (the same finder, whatever the capacity).
TEST(Polynomwurzeln, AusIhrenWurzelnGebaut) {
    const Fall faelle[] = {
        {"degree 11, real roots from -3e4 to 3e4",
         {-3e4, -7, -2.5, -1e-3, 1e-6, 0.01, 0.5, 2, 40, 900, 3e4},
         {},
         0,
         1e6},
        {"degree 9, two complex pairs, a narrow one among the real roots",
         {-4, 0.3, 1.7, 8, 1e3},
         {{1, 1e-3}, {-2, 5}},
         0.1,
         100},
        {"degree 5, the engine's: a pair and three real roots", {-2, 1e-4, 3}, {{-1, 2}}, 0, 10},
        {"degree 4, no real root", {}, {{0.5, 1}, {-3, 0.25}}, -10, 10},
    };
    for (const Fall& f : faelle)
        pruefe<11>(f);
    pruefe<5>(faelle[2]);
    pruefe<5>(faelle[3]);
}

// (x − 2)²·(x + 1) = x³ − 3x² + 4: p′ = 3x(x − 2) vanishes exactly at 0 and 2
// and p(2) = 0, so 2 is found as a root of p and p′ at once, to the last bit;
// the whole line counts it twice (the engine counts Δ's roots by their
// multiplicity), the interval once (the design core's stationary points).
TEST(Polynomwurzeln, DoppelteWurzel) {
    PolynomBisGrad<5> p;
    p.grad = 3;
    p.k[0] = 4;
    p.k[1] = 0;
    p.k[2] = -3;
    p.k[3] = 1;
    long double wurzeln[6];
    bool gekappt = false;
    ASSERT_EQ(berechneAlleReellenWurzeln(p, wurzeln, gekappt), 3);
    EXPECT_NEAR(static_cast<double>(wurzeln[0]), -1, 1e-15);
    EXPECT_EQ(wurzeln[1], 2.0L);
    EXPECT_EQ(wurzeln[2], 2.0L);
    ASSERT_EQ(berechneNullstellenIn(p, -10, 10, wurzeln), 2);
    EXPECT_NEAR(static_cast<double>(wurzeln[0]), -1, 1e-15);
    EXPECT_EQ(wurzeln[1], 2.0L);
}
