// Classical fourth-order Runge–Kutta, nodes 0, h/2, h/2, h and weights
// 1/6, 2/6, 2/6, 1/6 (Kutta 1901; Hairer, Nørsett, Wanner, Solving ODEs I, II.1).
#include "IntegratorRuKu.h"

IntegratorRuKu::IntegratorRuKu(Modell *gebundenesModell)
    : Integrator(gebundenesModell), zwischenwerte(ergebnis.size()), k1(ergebnis.size()),
      k2(ergebnis.size()), k3(ergebnis.size()), k4(ergebnis.size()) {}

double *IntegratorRuKu::zeitschritt(const double *y, double h) {
    const Modell &f = *modell;
    const int n = static_cast<int>(ergebnis.size());
    double *const z = zwischenwerte.data();

    // Stage 1: slope at the start.
    for (int i = 0; i < n; ++i)
        k1[i] = f.rechteSeite(y, i);
    for (int i = 0; i < n; ++i)
        z[i] = (h * 0.5) * k1[i] + y[i];

    // Stage 2: slope at the midpoint, reached with k1. All of k2 is known
    // before the stage vector is rewritten.
    for (int i = 0; i < n; ++i)
        k2[i] = f.rechteSeite(z, i);
    for (int i = 0; i < n; ++i)
        z[i] = (h * 0.5) * k2[i] + y[i];

    // Stage 3: slope at the midpoint, reached with k2.
    for (int i = 0; i < n; ++i)
        k3[i] = f.rechteSeite(z, i);
    for (int i = 0; i < n; ++i)
        z[i] = h * k3[i] + y[i];

    // Stage 4: slope at the end, reached with k3.
    for (int i = 0; i < n; ++i)
        k4[i] = f.rechteSeite(z, i);

    // Weighted mean of the four slopes.
    for (int i = 0; i < n; ++i)
        ergebnis[i] = (h / 6) * ((((k2[i] + k2[i]) + k1[i]) + (k3[i] + k3[i])) + k4[i]) + y[i];
    return ergebnis.data();
}
