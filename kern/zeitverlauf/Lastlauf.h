#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "Fortschritt.h"
#include "Last.h"
#include "Zustandsraum.h"

// The peak |y| and the root mean square of each output over the samples of
// a run, t = 0, h, …, schritte·h.
struct Kennwerte {
    std::vector<double> spitze;
    std::vector<double> effektiv;
    bool ueberlauf = false;   // the state stopped being finite
    double ueberlaufZeit = 0; // from this time on (s)
};

// A run of the system under the load: the load drives the system's first
// input (the others stay zero), from the state anfang (n values) at t = 0,
// schritte steps of width h, the time of sample k being k·h; a step that
// holds a record's samples is taken in parts from sample to sample, so that
// the load is linear within each and its jumps fall between them. Before the
// first step and after each, beobachter(t, y) is given the outputs y
// (p values) at t. meldung, when set, is called every 2^16 steps and at the
// last. A step allocates nothing. A state that stops being finite ends the
// run at that sample, which the observer is not given.
template <class Beobachter>
Kennwerte laufeUnterLast(ZustandsraumRuKu& integrator, Last& last,
                         const std::vector<double>& anfang, double h, long long schritte,
                         Beobachter&& beobachter, const Fortschrittsmeldung& meldung = {}) {
    const Lastsystem& s = integrator.holeSystem();
    std::vector<double> x(anfang), y(s.p), u0(s.m), um(s.m), u1(s.m);
    Kennwerte kennwerte;
    kennwerte.spitze.assign(s.p, 0.0);
    std::vector<double> quadrate(s.p, 0.0);
    u0[0] = last.berechneWertRechts(0.0);
    long long k = 0;
    for (;; ++k) {
        const double t = static_cast<double>(k) * h;
        integrator.berechneAusgabe(x.data(), u0.data(), y.data());
        bool endlich = true;
        for (int i = 0; i < s.n; ++i)
            endlich = endlich && std::isfinite(x[i]);
        if (!endlich) {
            kennwerte.ueberlauf = true;
            kennwerte.ueberlaufZeit = t;
            break;
        }
        for (int i = 0; i < s.p; ++i) {
            kennwerte.spitze[i] = std::fmax(kennwerte.spitze[i], std::fabs(y[i]));
            quadrate[i] += y[i] * y[i];
        }
        beobachter(t, y.data());
        if (k == schritte)
            break;
        // A record's samples within the step split it: each part sees the
        // load linear, and a jump (at the record's first or last time) is
        // taken between parts, its left limit ending one and its right limit
        // starting the next. Samples within 1e-6·h of the step's end count
        // as its end (the steps k·h meet samples at i·Δt only to rounding).
        const double ende = static_cast<double>(k + 1) * h;
        const double nah = 1e-6 * h;
        double teil = t;
        double stelle = last.holeNaechsteStelle(t + nah);
        for (; stelle < ende - nah; stelle = last.holeNaechsteStelle(stelle + nah)) {
            um[0] = last.berechneWert(0.5 * (teil + stelle));
            u1[0] = last.berechneWertLinks(stelle);
            integrator.rechneSchritt(x.data(), u0.data(), um.data(), u1.data(), stelle - teil);
            u0[0] = last.berechneWertRechts(stelle);
            teil = stelle;
        }
        const bool aufStelle = stelle <= ende + nah;
        const double rand = aufStelle ? stelle : ende;
        um[0] =
            last.berechneWert(teil == t ? (static_cast<double>(k) + 0.5) * h : 0.5 * (teil + ende));
        u1[0] = last.berechneWertLinks(rand);
        integrator.rechneSchritt(x.data(), u0.data(), um.data(), u1.data(),
                                 teil == t ? h : ende - teil);
        u0[0] = aufStelle ? last.berechneWertRechts(rand) : u1[0];
        if (meldung && (((k + 1) & 0xffff) == 0 || k + 1 == schritte))
            meldung(k + 1, schritte);
    }
    // RMS = √(Σ y² / samples), over the samples taken.
    kennwerte.effektiv.resize(s.p);
    for (int i = 0; i < s.p; ++i)
        kennwerte.effektiv[i] = std::sqrt(quadrate[i] / static_cast<double>(k + 1));
    return kennwerte;
}
