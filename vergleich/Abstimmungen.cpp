#include "Abstimmungen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <nlopt.hpp>

#include "Fehler.h"
#include "Tilgersystem.h"

const char* holeName(Zeilenart art) {
    switch (art) {
    case Zeilenart::start:
        return "start";
    case Zeilenart::suche:
        return "search";
    case Zeilenart::figurMinimum:
        return "figure-minimum";
    case Zeilenart::denHartog:
        return "den-hartog";
    case Zeilenart::hUnendlich:
        return "h-infinity";
    case Zeilenart::h2:
        return "h2";
    case Zeilenart::schnellsteAbklingung:
        return "fastest-decay";
    case Zeilenart::paar:
        break;
    }
    return "pair";
}

std::vector<KlassischeAbstimmung> berechneKlassischeAbstimmungen(double mu) {
    using std::sqrt;
    const double w = sqrt(4 + 3 * mu);
    // Every f is ωa/ω1 and every ζ is D2/(2·m2·ωa), relative to the absorber's
    // own frequency ωa = √(C2/m2), for an undamped main system under a force.
    return {
        // Den Hartog (1956), equal fixed points; Brock's (1946) damping,
        // √(3μ/(8(1+μ)³)) relative to ω1, is √(3μ/(8(1+μ))) relative to ωa.
        {Zeilenart::denHartog, "Den Hartog", 1 / (1 + mu), sqrt(3 * mu / (8 * (1 + mu)))},
        // Nishihara and Asami (2002), the exact minimum of the highest peak.
        {Zeilenart::hUnendlich, "H\u221e exact",
         (2 / (1 + mu)) * sqrt(2 * (16 + 23 * mu + 9 * mu * mu + 2 * (2 + mu) * w) /
                               (3 * (64 + 80 * mu + 27 * mu * mu))),
         0.25 * sqrt((8 + 9 * mu - 4 * w) / (1 + mu))},
        // Warburton (1982), the least h2 under a white-noise force.
        {Zeilenart::h2, "H2", sqrt(1 + mu / 2) / (1 + mu),
         sqrt(mu * (1 + 3 * mu / 4) / (4 * (1 + mu) * (1 + mu / 2)))},
        // Both complex pairs meet (a double pair): the largest decay rate,
        // σ = (ω1/2)·√(μ/(1+μ)), half the sum of Δ's roots' real parts.
        {Zeilenart::schnellsteAbklingung, "fastest decay", 1 / (1 + mu), sqrt(mu / (1 + mu))},
    };
}

Kopplung berechneKopplung(double f, double zeta, const Tilgerdaten& d) {
    const double omegaA = f * d.omega1;
    return {d.m2 * omegaA * omegaA, 2 * zeta * d.m2 * omegaA};
}

double berechneFrequenzverhaeltnis(Kopplung k, const Tilgerdaten& d) {
    return k.c2 >= 0 ? std::sqrt(k.c2 / d.m2) / d.omega1 : std::numeric_limits<double>::quiet_NaN();
}

double berechneDaempfungsgrad(Kopplung k, const Tilgerdaten& d) {
    return k.c2 > 0 ? k.d2 / (2 * std::sqrt(k.c2 * d.m2))
                    : std::numeric_limits<double>::quiet_NaN();
}

namespace {

using Ziel = std::function<double(Kopplung)>;

double rufeZiel(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* daten) {
    return (*static_cast<const Ziel*>(daten))({x[0], x[1]});
}

// Nelder–Mead on (C2, D2) from start, first simplex 10 % of start, both
// coordinates kept positive. The optima of the peak and of σ are kinks (two
// equal peaks, two meeting eigenvalues), which the simplex handles without
// derivatives. The bounds and the first step for a start at or below them
// are set in the model's units, C2 in m2·ω1² and D2 in m2·ω1 over their
// default 9 and 3 (so 1e-9 for the default model).
Kopplung minimiere(const Ziel& ziel, const Modelldaten& m, Kopplung start, double xtolRel) {
    const double c2Mass = m.m2 * (m.c1 / m.m1) / 9, d2Mass = m.m2 * std::sqrt(m.c1 / m.m1) / 3;
    const double c2Unten = 1e-9 * c2Mass, d2Unten = 1e-9 * d2Mass;
    std::vector<double> x = {std::max(start.c2, c2Unten), std::max(start.d2, d2Unten)};
    if (!(std::isfinite(x[0]) && std::isfinite(x[1])))
        return start;
    nlopt::opt opt(nlopt::LN_NELDERMEAD, 2);
    opt.set_min_objective(rufeZiel, const_cast<Ziel*>(&ziel));
    opt.set_lower_bounds({c2Unten, d2Unten});
    opt.set_xtol_rel(xtolRel);
    opt.set_maxeval(20000);
    opt.set_initial_step({x[0] > c2Unten ? 0.1 * x[0] : 0.1 * c2Mass,
                          x[1] > d2Unten ? 0.1 * x[1] : 0.1 * d2Mass});
    double wert = 0.0;
    try {
        opt.optimize(x, wert);
    } catch (const std::runtime_error&) {
        // Stopped by rounding before xtol_rel was reached: x holds the best
        // point found, which is as close as the arithmetic allows.
    }
    return {x[0], x[1]};
}

} // namespace

Kopplung sucheMinimumH2(const Modelldaten& modell, Kopplung start) {
    return minimiere([&](Kopplung k) { return Tilgersystem(modell, k).berechneH2(); }, modell,
                     start, 1e-10);
}

Kopplung sucheMinimumSpitze(const Modelldaten& modell, Kopplung start) {
    return minimiere([&](Kopplung k) { return Tilgersystem(modell, k).berechneSpitze().hoehe; },
                     modell, start, 1e-10);
}

Kopplung sucheGroessteAbklingrate(const Modelldaten& modell, Kopplung start) {
    return minimiere(
        [&](Kopplung k) { return -Tilgersystem(modell, k).berechneModen().abklingrate; }, modell,
        start, 1e-10);
}

Kopplung sucheMinimumFigur(const Modelldaten& modell, const Laufdaten& lauf, Kopplung start) {
    Fehler fehler(modell, lauf);
    return minimiere(
        [&fehler](Kopplung k) {
            const double p[2] = {k.c2, k.d2};
            return fehler.berechneFehler(p);
        },
        modell, start, 1e-8);
}
