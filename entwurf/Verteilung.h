#pragma once

#include <functional>

#include "Fortschritt.h"

// How the design layer's long computations share their work without starting
// a thread themselves: the front end hands in a Verteilung.

// One job of a computation: auftrag(i) computes item i into its own place of
// the result. Jobs do not depend on each other, may run at once on different
// items, and one may be run again from the start (after a worker failed).
using Auftrag = std::function<void(int)>;

// verteilung(anzahl, auftrag, meldung) runs auftrag(i) for every i from 0 to
// anzahl − 1 and returns when all are done; what a job throws reaches the
// caller. meldung (may be empty) gets the items done and anzahl, from the
// calling thread only; what it throws stops the work and reaches the caller.
using Verteilung =
    std::function<void(int anzahl, const Auftrag& auftrag, const Fortschrittsmeldung& meldung)>;

// The jobs one after the other on the calling thread, each reported.
inline void nacheinander(int anzahl, const Auftrag& auftrag, const Fortschrittsmeldung& meldung) {
    for (int i = 0; i < anzahl; ++i) {
        auftrag(i);
        if (meldung)
            meldung(i + 1, anzahl);
    }
}
