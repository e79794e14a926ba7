#pragma once

#include "ModellTilger.h"
#include "Modelldaten.h"

// The error of a pair whose figure is negative (a negative C2 or D2 can make
// it so): larger than the figure of any pair worth having, so that the search
// moves away from it.
constexpr double fehlerStrafe = 99999999.0;

// The error of an absorber tuning (C2, D2): a free vibration of the absorber
// model with that coupling (by default the standard run: x1 = 0.5, all else at
// rest, 2001 RK4 steps of h = 0.005), scored by the model's figure of the end
// state.
class Fehler {
  public:
    // The default model and run.
    Fehler();
    // modell: the constants (its c2 and d2 are replaced by every evaluation);
    // lauf: the free vibration; neither is kept.
    Fehler(const Modelldaten& modell, const Laufdaten& lauf);

    Fehler(const Fehler&) = delete;
    Fehler& operator=(const Fehler&) = delete;

    // The error of the pair p[0] = C2, p[1] = D2.
    //   p: parameter vector of at least two doubles; is not modified (further
    //      elements are not read).
    // Returns the figure of the state after the last step, or fehlerStrafe
    // when that figure is negative. A NaN figure is returned as it is. Leaves the
    // model's c2 and d2 at p[0] and p[1]; earlier calls have no influence.
    double berechneFehler(const double* p);

  private:
    Laufdaten lauf;
    ModellTilger modell; // stepped by the run of the model itself (Lauf.h)
};
