#pragma once

// Ctrl-C during a long computation that runs without the GIL: its progress
// report, at most every 50 ms of the clock, takes the GIL and lets Python run
// the signal handlers pending; where one raises (KeyboardInterrupt for
// SIGINT), the report throws it as error_already_set, which unwinds the
// computation and reaches the caller as that Python exception. The core
// itself knows nothing of Python: it only calls its progress report.

#include <chrono>

#include <pybind11/pybind11.h>

#include "Fortschritt.h"

inline Fortschrittsmeldung alsSignalpruefung() {
    using Uhr = std::chrono::steady_clock;
    return [letzte = Uhr::now()](long long, long long) mutable {
        const Uhr::time_point jetzt = Uhr::now();
        if (jetzt - letzte < std::chrono::milliseconds(50))
            return;
        letzte = jetzt;
        pybind11::gil_scoped_acquire mitGil;
        if (PyErr_CheckSignals() != 0)
            throw pybind11::error_already_set();
    };
}
