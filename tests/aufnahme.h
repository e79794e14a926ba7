#pragma once

// Every sample of a run under a load, for the tests that hold the run against
// a solution of their own.

#include <cstddef>
#include <utility>
#include <vector>

#include "Lastlauf.h"
#include "Zustandsraum.h"

// The time and the p outputs of every sample.
struct Aufnahme {
    std::vector<double> t;
    std::vector<std::vector<double>> y;
};

// The run of s under last from the state anfang, schritte steps of h.
inline Aufnahme nimmAuf(const Lastsystem& s, Last last, const std::vector<double>& anfang, double h,
                        long long schritte) {
    ZustandsraumRuKu integrator(s);
    Aufnahme a;
    laufeUnterLast(integrator, last, anfang, h, schritte, [&](double t, const double* y) {
        a.t.push_back(t);
        a.y.emplace_back(y, y + s.p);
    });
    return a;
}

// The same from rest.
inline Aufnahme nimmAuf(const Lastsystem& s, Last last, double h, long long schritte) {
    return nimmAuf(s, std::move(last), std::vector<double>(static_cast<std::size_t>(s.n), 0.0), h,
                   schritte);
}
