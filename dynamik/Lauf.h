#pragma once

#include "Integrator.h"
#include "Modelldaten.h"

// The free vibration of a run, one Runge–Kutta step after the other: the state
// (x1, v1, 0, 0) at t = 0, then lauf.schritte steps of width lauf.h, t
// accumulated by repeated addition (pinned: README, "The pinned arithmetic").
//   integrator: bound to a model of four equations; only zeitschritt is used.
//   lauf: the start and the steps; is not modified.
//   beobachter: called as beobachter(t, zustand) before each step, with the
//               time and the four components of the state there; it sees the
//               states at t = 0, h, …, (schritte − 1)·h.
//   ende: receives the state after the last step, t = schritte·h.
// Allocates nothing.
template <class Beobachter>
void laufe(Integrator& integrator, const Laufdaten& lauf, Beobachter&& beobachter, double* ende) {
    double zustand[4] = {lauf.x1, lauf.v1, 0.0, 0.0};
    double t = 0.0;
    for (int schritt = 0; schritt < lauf.schritte; ++schritt) {
        beobachter(t, static_cast<const double*>(zustand));
        const double* r = integrator.zeitschritt(zustand, lauf.h);
        for (int i = 0; i < 4; ++i)
            zustand[i] = r[i];
        t = t + lauf.h;
    }
    for (int i = 0; i < 4; ++i)
        ende[i] = zustand[i];
}

// An observer that keeps nothing.
struct OhneBeobachter {
    void operator()(double, const double*) const {}
};
