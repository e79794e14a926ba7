// Its arithmetic is pinned, in the order written: README, "The pinned arithmetic".
#include "Lauf.h"

#include "RuKuSchritt.h"

namespace {

// The absorber's four indices as a type of this file alone. A step
// instantiated with it, and the run loop with the lambda below, have internal
// linkage and one call each, so the compilers inline them into laufe (g++ and
// clang both do so for a function of this file called once, whatever its
// size) and keep the step's values in registers.
struct VierIndizes : ruku::FesteIndizes<4> {};

} // namespace

void laufe(const ModellTilger& modell, const Laufdaten& lauf, double* ende) {
    laufeMit(
        [&modell](const double* y, double h, double* neu) {
            double z[4], k1[4], k2[4], k3[4], k4[4];
            ruku::rk4Schritt(modell, VierIndizes(), y, h, z, k1, k2, k3, k4, neu);
        },
        lauf, OhneBeobachter(), ende);
}
