#pragma once

// The exact solution of the absorber's free vibration. The model is linear,
// y' = A·y, so y(t) = exp(A·t)·y(0); the matrix exponential (Eigen, scaling and
// squaring with a Padé approximant) is independent of the Runge–Kutta step.

#include "LineareAlgebra.h"
#include <unsupported/Eigen/MatrixFunctions>

#include "ModellTilger.h"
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

} // namespace exakt
