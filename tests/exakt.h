#pragma once

// The exact solution of the absorber's free vibration. The model is linear,
// y' = A·y, so y(t) = exp(A·t)·y(0); the matrix exponential (Eigen, scaling and
// squaring with a Padé approximant) is independent of the Runge–Kutta step.
// A and the figure are written here from the equations of motion by hand, not
// taken from the model's right-hand side, so that they check it.

#include <utility>

#include "LineareAlgebra.h"
#include <unsupported/Eigen/MatrixFunctions>

#include "Modelldaten.h"

namespace exakt {

// The textbook model, written out: m1 = 3, c1 = 27, d1 = 0, m2 = 1, with the
// coupling (c2, d2).
inline Modelldaten lehrbuch(double c2, double d2) {
    Modelldaten m;
    m.m1 = 3.0;
    m.c1 = 27.0;
    m.d1 = 0.0;
    m.m2 = 1.0;
    m.c2 = c2;
    m.d2 = d2;
    return m;
}

// A for any model:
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

// The state at time t of the textbook model's run from x1 = 0.5, all else at
// rest, with coupling (c2, d2).
inline Eigen::Vector4d zustand(double c2, double d2, double t) {
    Laufdaten lauf;
    lauf.x1 = 0.5;
    lauf.v1 = 0.0;
    return zustand(lehrbuch(c2, d2), lauf, t);
}

// abstimmung's figure (c1/2)·x1² + (c2/2)·x2² + (d2/2)·v2² of the state y.
inline double figur(const Modelldaten& m, const Eigen::Vector4d& y) {
    return m.c1 / 2 * y(0) * y(0) + m.c2 / 2 * y(2) * y(2) + m.d2 / 2 * y(3) * y(3);
}

// The figure of the exact state after the textbook run's last step,
// t = 2001·0.005 (for pairs whose figure is not negative).
inline double figur(double c2, double d2) {
    return figur(lehrbuch(c2, d2), zustand(c2, d2, 2001 * 0.005));
}

// Under a harmonic force F·sin(ω·t) on the main mass from (x1, v1, 0, 0) at
// t = 0: the load is the state of an oscillator s' = ω·c, c' = −ω·s with
// s(0) = 0, c(0) = 1 joined to the model, so that (x1, v1, x2, v2, s, c)
// solves a linear system without input, exp(A6·t)·y(0). Returned is x1.
inline double unterHarmonischerKraft(const Modelldaten& m, double x1, double v1, double kraft,
                                     double omega, double t) {
    Eigen::Matrix<double, 6, 6> a = Eigen::Matrix<double, 6, 6>::Zero();
    a.topLeftCorner<4, 4>() = systemmatrix(m);
    a(1, 4) = kraft / m.m1;
    a(4, 5) = omega;
    a(5, 4) = -omega;
    Eigen::Matrix<double, 6, 1> anfang;
    anfang << x1, v1, 0, 0, 0, 1;
    const Eigen::Matrix<double, 6, 1> y = (a * t).exp() * anfang;
    return y(0);
}

// Under a force rising linearly from 0 at t = 0 at anstieg N/s on the main
// mass, from rest: the load is the state τ of τ' = κ, κ' = 0, τ(0) = 0,
// κ(0) = 1, joined to the model. Returned are x1 and v1.
inline std::pair<double, double> unterRampe(const Modelldaten& m, double anstieg, double t) {
    Eigen::Matrix<double, 6, 6> a = Eigen::Matrix<double, 6, 6>::Zero();
    a.topLeftCorner<4, 4>() = systemmatrix(m);
    a(1, 4) = anstieg / m.m1;
    a(4, 5) = 1;
    Eigen::Matrix<double, 6, 1> anfang;
    anfang << 0, 0, 0, 0, 0, 1;
    const Eigen::Matrix<double, 6, 1> y = (a * t).exp() * anfang;
    return {y(0), y(1)};
}

} // namespace exakt
