#include "Abstimmungen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include <nlopt.hpp>

#include "Fehler.h"
#include "Tilgersystem.h"
#include "Uebertragung.h"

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
    case Zeilenart::ioiIkeda:
        return "ioi-ikeda";
    case Zeilenart::festpunkteBoden:
        return "fixed-points-base";
    case Zeilenart::h2Boden:
        return "h2-base";
    case Zeilenart::tsaiLin:
        return "tsai-lin";
    case Zeilenart::sadek:
        return "sadek";
    case Zeilenart::schnellsteAbklingung:
        return "fastest-decay";
    case Zeilenart::optimumSpitze:
        return "optimum-peak";
    case Zeilenart::optimumH2:
        return "optimum-h2";
    case Zeilenart::optimumAbklingung:
        return "optimum-decay";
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

std::vector<KlassischeAbstimmung> berechneRegeln(double mu, double z1, Anregung anregung) {
    using std::sqrt;
    const std::vector<KlassischeAbstimmung> ungedaempft = berechneKlassischeAbstimmungen(mu);
    const KlassischeAbstimmung& schnellste = ungedaempft[3];
    // f = ωa/ω1 and ζ relative to ωa, as everywhere; ζ1 relative to ω1.
    // Sadek, Mohraz, Taylor, Chung (1997), a fast decay for a damped main system.
    const KlassischeAbstimmung sadek = {Zeilenart::sadek, "Sadek",
                                        (1 - z1 * sqrt(mu / (1 + mu))) / (1 + mu),
                                        z1 / (1 + mu) + sqrt(mu / (1 + mu))};
    std::vector<KlassischeAbstimmung> regeln;
    if (anregung == Anregung::kraft) {
        regeln = {ungedaempft[0], ungedaempft[1], ungedaempft[2]};
        // Ioi and Ikeda (1978), a fit of the H∞ optimum in ζ1 (it reduces to
        // Den Hartog's rule at ζ1 = 0).
        regeln.push_back({Zeilenart::ioiIkeda, "Ioi\u2013Ikeda",
                          1 / (1 + mu) - (0.241 + 1.7 * mu - 2.6 * mu * mu) * z1 -
                              (1.0 - 1.9 * mu + mu * mu) * z1 * z1,
                          sqrt(3 * mu / (8 * (1 + mu))) + (0.13 + 0.12 * mu + 0.4 * mu * mu) * z1 -
                              (0.01 + 0.9 * mu + 3 * mu * mu) * z1 * z1});
    } else {
        const double w = sqrt(1 - mu / 2);
        // Warburton (1982), ground acceleration: equal fixed points of V.
        regeln.push_back({Zeilenart::festpunkteBoden, "fixed points (base)", w / (1 + mu),
                          sqrt(3 * mu / (8 * (1 + mu) * (1 - mu / 2)))});
        // Warburton (1982), the least h2 under white-noise ground acceleration.
        regeln.push_back({Zeilenart::h2Boden, "H2 (base)", w / (1 + mu),
                          sqrt(mu * (1 - mu / 4) / (4 * (1 + mu) * (1 - mu / 2)))});
        // Tsai and Lin (1993), a fit of the H∞ optimum in ζ1 under ground
        // acceleration (fixed points (base) at ζ1 = 0).
        const double r = sqrt(mu);
        regeln.push_back({Zeilenart::tsaiLin, "Tsai\u2013Lin",
                          (w / (1 + mu) + sqrt(1 - 2 * z1 * z1) - 1) -
                              (2.375 - 1.034 * r - 0.426 * mu) * z1 * r -
                              (3.730 - 16.903 * r + 20.496 * mu) * z1 * z1 * r,
                          sqrt(3 * mu / (8 * (1 + mu) * (1 - mu / 2))) +
                              (0.151 * z1 - 0.170 * z1 * z1) +
                              (0.163 * z1 + 4.980 * z1 * z1) * mu});
    }
    regeln.push_back(sadek);
    regeln.push_back(schnellste);
    std::vector<KlassischeAbstimmung> gueltig;
    for (const KlassischeAbstimmung& r : regeln)
        if (std::isfinite(r.f) && std::isfinite(r.zeta))
            gueltig.push_back(r);
    return gueltig;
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
// (or too small for a step of 10 % of its own) are set in the model's units,
// C2 in m2·ω1² and D2 in m2·ω1 over their default 9 and 3 (so 1e-9 for the
// default model). Where double cannot hold even that step (istInDouble), or a
// step from the start overflows, the search cannot take one and gives no pair.
Suchergebnis minimiere(const Ziel& ziel, const Modelldaten& m, Kopplung start, double xtolRel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(std::isfinite(start.c2) && std::isfinite(start.d2)))
        return {{nan, nan}, "its start is no number"};
    const Kopplung mass = berechneKopplungsmass(m);
    const double c2Mass = mass.c2, d2Mass = mass.d2;
    const double c2Unten = 1e-9 * c2Mass, d2Unten = 1e-9 * d2Mass;
    std::vector<double> x = {std::max(start.c2, c2Unten), std::max(start.d2, d2Unten)};
    const double unten[2] = {c2Unten, d2Unten}, einheit[2] = {c2Mass, d2Mass};
    const char* namen[2] = {"C2", "D2"};
    std::vector<double> schritt(2);
    for (std::size_t i = 0; i < 2; ++i) {
        const double zehntel = 0.1 * x[i];
        schritt[i] = x[i] > unten[i] && istInDouble(static_cast<long double>(zehntel))
                         ? zehntel
                         : 0.1 * einheit[i];
        if (!istInDouble(static_cast<long double>(schritt[i])))
            return {{nan, nan},
                    "the search has no first step: the model's units "
                    "(m2\u00b7\u03c91\u00b2, m2\u00b7\u03c91) lie outside the "
                    "range of double"};
        if (!std::isfinite(x[i] + schritt[i])) {
            char grund[80];
            std::snprintf(grund, sizeof grund, "the search's first step from %s = %g overflows",
                          namen[i], x[i]);
            return {{nan, nan}, grund};
        }
    }
    try {
        nlopt::opt opt(nlopt::LN_NELDERMEAD, 2);
        opt.set_min_objective(rufeZiel, const_cast<Ziel*>(&ziel));
        opt.set_lower_bounds({c2Unten, d2Unten});
        opt.set_xtol_rel(xtolRel);
        opt.set_maxeval(20000);
        opt.set_initial_step(schritt);
        double wert = 0.0;
        try {
            opt.optimize(x, wert);
        } catch (const std::runtime_error&) {
            // Stopped by rounding before xtol_rel was reached: x holds the
            // best point found, which is as close as the arithmetic allows.
        }
    } catch (const std::bad_alloc&) {
        throw; // no memory is no memory, not a search that failed
    } catch (const std::exception& e) {
        // NLopt refused its arguments (std::invalid_argument): the reason is
        // the row's, not the program's.
        return {{nan, nan}, std::string("the search cannot run (") + e.what() + ")"};
    }
    if (!(std::isfinite(x[0]) && std::isfinite(x[1])))
        return {{nan, nan}, "the search gave no number"};
    return {{x[0], x[1]}, ""};
}

} // namespace

namespace {

// minimiere, restarted from where it stopped until the pair no longer moves
// (a simplex can stall on a kink, such as two equal peaks).
Suchergebnis minimiereGanz(const Ziel& ziel, const Modelldaten& m, Kopplung start) {
    Suchergebnis k = minimiere(ziel, m, start, 1e-10);
    for (int i = 0; i < 8 && k.grund.empty(); ++i) {
        const Suchergebnis neu = minimiere(ziel, m, k.paar, 1e-10);
        const bool fest = std::abs(neu.paar.c2 - k.paar.c2) <= 1e-10 * std::abs(k.paar.c2) &&
                          std::abs(neu.paar.d2 - k.paar.d2) <= 1e-10 * std::abs(k.paar.d2);
        k = neu;
        if (fest)
            break;
    }
    return k;
}

Suchergebnis sucheSpitze(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return minimiereGanz(
        [&](Kopplung k) {
            return static_cast<double>(
                Uebertragung(mitKopplung(modell, k), anregung).berechneSpitze().hoehe);
        },
        modell, start);
}

Suchergebnis sucheH2(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return minimiereGanz(
        [&](Kopplung k) {
            return static_cast<double>(Uebertragung(mitKopplung(modell, k), anregung).berechneH2());
        },
        modell, start);
}

Suchergebnis sucheAbklingrate(const Modelldaten& modell, Kopplung start) {
    return minimiereGanz(
        [&](Kopplung k) {
            return -static_cast<double>(Uebertragung(mitKopplung(modell, k)).berechneAbklingrate());
        },
        modell, start);
}

} // namespace

Kopplung sucheMinimum(const std::function<double(Kopplung)>& ziel, const Modelldaten& modell,
                      Kopplung start) {
    return minimiereGanz(ziel, modell, start).paar;
}

Kopplung sucheMinimumH2(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return sucheH2(modell, start, anregung).paar;
}

Kopplung sucheMinimumSpitze(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return sucheSpitze(modell, start, anregung).paar;
}

Kopplung sucheGroessteAbklingrate(const Modelldaten& modell, Kopplung start) {
    return sucheAbklingrate(modell, start).paar;
}

Kriterien berechneKriterien(const Modelldaten& modell, Kopplung k, Anregung anregung) {
    const Uebertragung u(mitKopplung(modell, k), anregung);
    return {static_cast<double>(u.berechneSpitze().hoehe), static_cast<double>(u.berechneH2()),
            static_cast<double>(u.berechneAbklingrate())};
}

Optima sucheOptima(const Modelldaten& modell, Anregung anregung,
                   const std::vector<Kopplung>& kandidaten) {
    Kopplung spitze{modell.c2, modell.d2}, h2 = spitze, abklingung = spitze;
    double kleinsteSpitze = HUGE_VAL, kleinstesH2 = HUGE_VAL, groessteRate = -HUGE_VAL;
    for (const Kopplung& k : kandidaten) {
        const Kriterien w = berechneKriterien(modell, k, anregung);
        if (w.spitze < kleinsteSpitze) {
            kleinsteSpitze = w.spitze;
            spitze = k;
        }
        if (w.h2 < kleinstesH2) {
            kleinstesH2 = w.h2;
            h2 = k;
        }
        if (w.abklingrate > groessteRate) {
            groessteRate = w.abklingrate;
            abklingung = k;
        }
    }
    return {sucheSpitze(modell, spitze, anregung), sucheH2(modell, h2, anregung),
            sucheAbklingrate(modell, abklingung)};
}

Suchergebnis sucheMinimumFigur(const Modelldaten& modell, const Laufdaten& lauf, Kopplung start) {
    Fehler fehler(modell, lauf);
    return minimiere(
        [&fehler](Kopplung k) {
            const double p[2] = {k.c2, k.d2};
            return fehler.berechneFehler(p);
        },
        modell, start, 1e-8);
}
