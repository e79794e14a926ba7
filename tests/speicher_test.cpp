// Integration steps and error evaluations allocate nothing: every buffer is
// allocated when the objects are built. This binary counts the calls of the
// global operator new.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "IntegratorRuKu.h"
#include "Last.h"
#include "Lastlauf.h"
#include "ModellTilger.h"
#include "Zustandsraum.h"

namespace {
long anforderungen = 0;
}

// The replacements pair malloc with free; g++ at -O1 sees only the operator
// names and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t groesse) {
    ++anforderungen;
    if (void* p = std::malloc(groesse != 0 ? groesse : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(Speicher, SchrittUndFehlerFordernNichtsAn) {
    const long anfang = anforderungen;
    ModellTilger modell;
    IntegratorRuKu ruKu(&modell);
    Integrator& integrator = ruKu;
    Fehler fehler;
    const double p[2] = {13.0, 4.0}, q[2] = {-5.0, 4.0};
    double y[4] = {0.5, 0.0, 0.0, 0.0};

    const long vorher = anforderungen;
    ASSERT_GT(vorher, anfang) << "the count must see the buffers being built";
    for (int schritt = 0; schritt < 10; ++schritt) {
        const double* r = integrator.zeitschritt(y, 0.005);
        for (int i = 0; i < 4; ++i)
            y[i] = r[i];
    }
    modell.setzeParameter(5.0, 2.0);
    fehler.berechneFehler(p);
    fehler.berechneFehler(q);
    EXPECT_EQ(anforderungen - vorher, 0);
}

// A run under a record whose samples fall inside the steps (uneven times,
// none on a step's end, the first and last a jump) takes each step in parts:
// from the first sample seen to the last, nothing is allocated.
TEST(Speicher, LaufUnterAufzeichnungFordertNichtsAn) {
    Modelldaten m;
    m.c2 = 13.0;
    m.d2 = 4.0;
    const Lastsystem s = bildeEinmassenTilger(m, Anregung::kraft);
    ZustandsraumRuKu integrator(s);
    Last last({0.0013, 0.0171, 0.0172, 0.0395, 0.061}, {5.0, -2.0, 3.0, 1.0, 4.0});
    long erste = -1, letzte = -1, proben = 0;
    laufeUnterLast(integrator, last, std::vector<double>(4, 0.0), 0.01, 10,
                   [&](double, const double*) {
                       if (erste < 0)
                           erste = anforderungen;
                       letzte = anforderungen;
                       ++proben;
                   });
    EXPECT_EQ(proben, 11);
    EXPECT_EQ(letzte - erste, 0);
}

} // namespace
