#pragma once

// The tuning program's standard run written as one fused loop: the absorber's
// right-hand side, the four RK4 stages and the combination with the same
// operations in the same order as the class-based code, every quantity held in
// a local variable. It is the lower bound for this arithmetic on one core.

// The state after the standard run (Standardlauf.h: 2001 steps of h = 0.005
// from (0.5, 0, 0, 0)) of the default model (Modelldaten: m1 = 3, c1 = 27,
// d1 = 0, m2 = 1) with the coupling (c2, d2); written to ende[0..3].
void grundlinieLauf(double c2, double d2, double* ende);

// The tuning error of (c2, d2) from that run, with the penalty fehlerStrafe
// for a negative figure.
double grundlinieFehler(double c2, double d2);
