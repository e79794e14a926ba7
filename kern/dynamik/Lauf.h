#pragma once

#include <utility>

#include "Integrator.h"
#include "ModellTilger.h"
#include "Modelldaten.h"

// The free vibration of a run, one Runge–Kutta step after the other: the state
// (x1, v1, 0, 0) at t = 0, then lauf.schritte steps of width lauf.h, t
// accumulated by repeated addition (pinned: README, "The pinned arithmetic").
//   schritt: called as schritt(y, h, neu); writes the state one step of width
//            h after y (four doubles) to neu (four doubles). y is a copy of
//            the state taken before the step, neu the state itself.
//   lauf: the start and the steps; is not modified.
//   beobachter: called as beobachter(t, zustand) before each step, with the
//               time and the four components of the state there; it sees the
//               states at t = 0, h, …, (schritte − 1)·h.
//   ende: receives the state after the last step, t = schritte·h.
// Allocates nothing.
template <class Schritt, class Beobachter>
void laufeMit(Schritt&& schritt, const Laufdaten& lauf, Beobachter&& beobachter, double* ende) {
    double zustand[4] = {lauf.x1, lauf.v1, 0.0, 0.0};
    double t = 0.0;
    for (int n = 0; n < lauf.schritte; ++n) {
        beobachter(t, static_cast<const double*>(zustand));
        // The step reads a copy and writes the state: g++ then keeps both in
        // registers instead of packing the last stage into vector operations
        // (measured: 172 against 166 instructions a step, a third longer).
        const double vorher[4] = {zustand[0], zustand[1], zustand[2], zustand[3]};
        schritt(vorher, lauf.h, zustand);
        t = t + lauf.h;
    }
    for (int i = 0; i < 4; ++i)
        ende[i] = zustand[i];
}

// The run through an integrator bound to a model of four equations; only
// zeitschritt is used (a virtual call each step, so that a wrapper such as
// IntegratorMitFortschritt can count them).
template <class Beobachter>
void laufe(Integrator& integrator, const Laufdaten& lauf, Beobachter&& beobachter, double* ende) {
    laufeMit(
        [&integrator](const double* y, double h, double* neu) {
            const double* r = integrator.zeitschritt(y, h);
            for (int i = 0; i < 4; ++i)
                neu[i] = r[i];
        },
        lauf, std::forward<Beobachter>(beobachter), ende);
}

// The run of the absorber model itself, with no observer: the state after the
// last step to ende (four doubles). The same arithmetic as through
// IntegratorRuKu, but the right-hand side is bound statically and the step is
// inlined into the loop with its stages in arrays of the loop's own, so that
// the state, the stages and the model's coefficients stay in registers: no
// virtual call, result buffer or copy a step. Allocates nothing.
void laufe(const ModellTilger& modell, const Laufdaten& lauf, double* ende);

// An observer that keeps nothing.
struct OhneBeobachter {
    void operator()(double, const double*) const {}
};
