// Integration steps and error evaluations allocate nothing: every buffer is
// allocated when the objects are built. This binary counts the calls of the
// global operator new.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"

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

} // namespace
