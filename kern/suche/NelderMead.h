#pragma once

#include <functional>
#include <string>
#include <vector>

// Nelder–Mead's simplex search (NLopt's LN_NELDERMEAD), which every optimum
// of the design layer runs: its criteria (the peak, the worst case over a
// band, h2, the decay rate) have their optima on kinks, where two peaks or
// two eigenvalues meet, which a simplex handles without derivatives.

struct NelderMeadAufgabe {
    std::function<double(const std::vector<double>&)> ziel; // minimised
    std::vector<double> unten, oben; // bounds per coordinate; empty: none on that side
    std::vector<double> schritt;     // the first simplex's step per coordinate
    double xtolRel = 1e-10;          // stops where a step moves x by less, relative
    double ftolRel = 0;              // or the criterion by less, relative (0: not used)
    int hoechstensAuswertungen = 20000;
};

// How a search ended.
enum class NelderMeadEnde {
    erreicht,       // a tolerance was met
    auswertungen,   // the budget of evaluations ran out
    rundung,        // rounding stopped it before a tolerance: as close as the arithmetic allows
    gestoppt,       // stopped (NLopt's forced stop)
    fehlgeschlagen, // NLopt's general failure (the criterion threw, the simplex failed)
    unzulaessig     // NLopt refused its arguments (the bounds, the steps): nothing ran
};

struct NelderMeadLauf {
    std::vector<double> x; // the best point found; the start where nothing ran
    double wert;           // its criterion; HUGE_VAL where nothing ran
    NelderMeadEnde ende;
    std::string grund; // NLopt's message where it stopped by an exception, else ""
};

// One search from start. The exceptions it catches are these, and no
// others: nlopt::roundoff_limited (rundung), nlopt::forced_stop (gestoppt),
// any other std::runtime_error (fehlgeschlagen), each with the best point
// found; and any other std::exception but std::bad_alloc, which NLopt throws
// for arguments it refuses (std::invalid_argument; unzulaessig). No memory
// is no memory: std::bad_alloc, and whatever is no std::exception, passes.
NelderMeadLauf minimiereNelderMead(const NelderMeadAufgabe& aufgabe, std::vector<double> start);

// The restarts: a simplex can stall on a kink (two equal peaks) or in a
// narrow valley, and a search from where it stopped goes on. lauf(x) runs one
// search from x; it is run from bisher's point while that lowers the
// criterion, at most hoechstens times. A restart that does not lower it is
// dropped and ends them; one that lowers it by at most toleranz, relative,
// is kept and ends them too (the point has settled).
struct Neustartregel {
    int hoechstens = 8;
    double toleranz = 1e-12;
};
struct Neustartergebnis {
    NelderMeadLauf lauf; // the best search
    int neustarts = 0;   // the restarts run
    bool fest = false;   // whether the point settled (not: the restarts ran out)
};
Neustartergebnis starteNeu(const std::function<NelderMeadLauf(const std::vector<double>&)>& lauf,
                           NelderMeadLauf bisher, const Neustartregel& regel);
