#pragma once

#include "Modell.h"
#include "Modelldaten.h"

// Main mass m1 on a spring c1 and a damper d1 to ground, with an absorber mass
// m2 coupled to it by a spring c2 and a damper d2. State (x1, v1, x2, v2):
//   m1·x1'' = −c1·x1 − d1·v1 − c2·(x1 − x2) − d2·(v1 − v2)
//   m2·x2'' =                  c2·(x1 − x2) + d2·(v1 − v2)
class ModellTilger final : public Modell {
  public:
    // The model with Modelldaten's default constants.
    ModellTilger();
    // The model with the given constants; is not kept.
    explicit ModellTilger(const Modelldaten& daten);

    // Rows 1 and 3 are written out term by term and summed from left to right.
    // The coefficients are the products and quotients of the current constants,
    // formed once per setzeParameter; they are the same doubles the expression
    // would form on every call.
    //   y: state (x1, v1, x2, v2); is not modified.
    //   i: component index; outside 0..3 the result is 0.0 and y is not read.
    double rechteSeite(const double* y, int i) const override {
        switch (i) {
        case 0:
            return y[1];
        case 1:
            return a10 * y[0] + a11 * y[1] + a12 * y[2] + a13 * y[3];
        case 2:
            return y[3];
        case 3:
            return a30 * y[0] + a31 * y[1] + a32 * y[2] + a33 * y[3];
        default:
            return 0.0;
        }
    }

    // Sets the coupling stiffness c2 and the coupling damping d2; m1, c1, d1
    // and m2 stay as they are.
    void setzeParameter(double neuC2, double neuD2);

    // The constants as they stand.
    Modelldaten holeDaten() const { return {m1, c1, d1, m2, c2, d2}; }

    // abstimmung's tuning figure (c1/2)·x1² + (c2/2)·x2² + (d2/2)·v2², summed
    // from left to right. It is not the mechanical energy: the masses, v1 and
    // the spring stretch x1 − x2 do not enter, and it is negative for a
    // negative c2 or d2.
    //   y: state (x1, v1, x2, v2); is not modified (v1 is not read).
    double berechneFigur(const double* y) const;

  private:
    void berechneKoeffizienten();

    double m1;
    double c1;
    double d1;
    double m2;
    double c2;
    double d2;

    // Coefficients of rows 1 and 3 of the right-hand side.
    double a10 = 0.0, a11 = 0.0, a12 = 0.0, a13 = 0.0;
    double a30 = 0.0, a31 = 0.0, a32 = 0.0, a33 = 0.0;
};
