#pragma once

// The exact solution of the absorber's free vibration. The model is linear,
// y' = A·y, so y(t) = exp(A·t)·y(0); the matrix exponential (Eigen, scaling and
// squaring with a Padé approximant) is independent of the Runge–Kutta step.

#include "LineareAlgebra.h"
#include <unsupported/Eigen/MatrixFunctions>

#include "ModellTilger.h"
#include "Modelldaten.h"
#include "Standardlauf.h"
#include "Systemmatrix.h"

namespace exakt {

// The state at time t of the standard run with coupling (c2, d2).
inline Eigen::Vector4d zustand(double c2, double d2, double t) {
    ModellTilger modell;
    modell.setzeParameter(c2, d2);
    const Eigen::Matrix4d a = berechneSystemmatrix(modell);
    const Eigen::Vector4d anfang(standardlauf::anfang);
    return (a * t).exp() * anfang;
}

// The tuning figure of the exact state after the standard run's last step,
// t = 2001·h (for pairs whose figure is not negative).
inline double figur(double c2, double d2) {
    const double tEnde = standardlauf::schritte * standardlauf::schrittweite;
    const Eigen::Vector4d y = zustand(c2, d2, tEnde);
    ModellTilger modell;
    modell.setzeParameter(c2, d2);
    return modell.berechneGesamtenergie(y.data());
}

// A for any model, written from the equations of motion by hand, not through
// the model's right-hand side:
//   m1·x1'' = −c1·x1 − d1·v1 − c2·(x1 − x2) − d2·(v1 − v2)
//   m2·x2'' =                  c2·(x1 − x2) + d2·(v1 − v2)
inline Eigen::Matrix4d systemmatrix(const Modelldaten& m) {
    Eigen::Matrix4d a;
    a << 0, 1, 0, 0,                                                            //
        -(m.c1 + m.c2) / m.m1, -(m.d1 + m.d2) / m.m1, m.c2 / m.m1, m.d2 / m.m1, //
        0, 0, 0, 1,                                                             //
        m.c2 / m.m2, m.d2 / m.m2, -m.c2 / m.m2, -m.d2 / m.m2;
    return a;
}

// The state at time t of the free vibration from (x1, v1, 0, 0).
inline Eigen::Vector4d zustand(const Modelldaten& m, const Laufdaten& lauf, double t) {
    const Eigen::Vector4d anfang(lauf.x1, lauf.v1, 0.0, 0.0);
    return (systemmatrix(m) * t).exp() * anfang;
}

} // namespace exakt
