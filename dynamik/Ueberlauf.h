#pragma once

#include <cmath>

#include "Integrator.h"
#include "Lauf.h"
#include "Modelldaten.h"

// The first state of the run lauf that is not finite (an overflow, or a NaN
// from one): the run is integrated once, as laufe does it, without keeping
// anything. Returns the number k of that state (the state at t = k·h before
// step k, k = schritte for the state after the last step), or −1 when every
// state is finite; t receives its time. Allocates nothing.
inline long long findeUeberlauf(Integrator& integrator, const Laufdaten& lauf, double& t) {
    auto endlich = [](const double* z) {
        return std::isfinite(z[0]) && std::isfinite(z[1]) && std::isfinite(z[2]) &&
               std::isfinite(z[3]);
    };
    long long schritt = 0, erster = -1;
    double ende[4];
    laufe(
        integrator, lauf,
        [&](double zeit, const double* zustand) {
            if (erster < 0 && !endlich(zustand)) {
                erster = schritt;
                t = zeit;
            }
            ++schritt;
        },
        ende);
    if (erster < 0 && !endlich(ende)) {
        erster = lauf.schritte;
        t = static_cast<double>(lauf.schritte) * lauf.h;
    }
    return erster;
}
