#include "Zustandsraum.h"

Zustandsraum bildeEinmassenTilger(const Modelldaten& m, Anregung anregung) {
    Zustandsraum s;
    s.n = 4;
    s.m = 1;
    s.p = 7;
    // Newton's second law for each mass, divided by its mass, as first-order
    // equations for (x1, v1, x2, v2); relative coordinates under ground motion
    // (Chopra, Dynamics of Structures, 1.7: the effective force −m·ag).
    const double r1[4] = {-(m.c1 + m.c2) / m.m1, -(m.d1 + m.d2) / m.m1, m.c2 / m.m1, m.d2 / m.m1};
    const double r3[4] = {m.c2 / m.m2, m.d2 / m.m2, -m.c2 / m.m2, -m.d2 / m.m2};
    s.a = {0, 1, 0, 0, r1[0], r1[1], r1[2], r1[3], 0, 0, 0, 1, r3[0], r3[1], r3[2], r3[3]};
    const bool boden = anregung == Anregung::boden;
    s.b = {0, boden ? -1.0 : 1 / m.m1, 0, boden ? -1.0 : 0.0};
    // The accelerations are the rows of A·x + B·u; the absolute ones under
    // ground motion add ag back, so that their D is B + 1 = 0.
    s.c = {1, 0, 0, 0, //
           0, 1, 0, 0, //
           r1[0], r1[1], r1[2], r1[3], //
           0, 0, 1, 0, //
           0, 0, 0, 1, //
           r3[0], r3[1], r3[2], r3[3], //
           -1, 0, 1, 0};
    s.d = {0, 0, boden ? 0.0 : 1 / m.m1, 0, 0, 0, 0};
    s.namen = {"x1", "v1", "a1", "x2", "v2", "a2", "stroke"};
    s.einheiten = {"m", "m/s", "m/s\u00b2", "m", "m/s", "m/s\u00b2", "m"};
    return s;
}

Zustandsraum bildeOhneTilger(const Modelldaten& m, Anregung anregung) {
    Zustandsraum s;
    s.n = 2;
    s.m = 1;
    s.p = 3;
    // m1·x1'' = −c1·x1 − d1·v1 + F, or − m1·ag relative to the ground (Chopra, 1.7).
    const double r1[2] = {-m.c1 / m.m1, -m.d1 / m.m1};
    s.a = {0, 1, r1[0], r1[1]};
    const bool boden = anregung == Anregung::boden;
    s.b = {0, boden ? -1.0 : 1 / m.m1};
    s.c = {1, 0, 0, 1, r1[0], r1[1]};
    s.d = {0, 0, boden ? 0.0 : 1 / m.m1};
    s.namen = {"x1", "v1", "a1"};
    s.einheiten = {"m", "m/s", "m/s\u00b2"};
    return s;
}

ZustandsraumRuKu::ZustandsraumRuKu(const Zustandsraum& s)
    : system(&s), k1(s.n), k2(s.n), k3(s.n), k4(s.n), z(s.n) {}

void ZustandsraumRuKu::berechneAbleitung(const double* x, const double* u, double* k) const {
    const int n = system->n;
    const int m = system->m;
    const double* a = system->a.data();
    const double* b = system->b.data();
    for (int i = 0; i < n; ++i) {
        double summe = 0;
        for (int j = 0; j < n; ++j)
            summe += a[i * n + j] * x[j];
        for (int j = 0; j < m; ++j)
            summe += b[i * m + j] * u[j];
        k[i] = summe;
    }
}

void ZustandsraumRuKu::rechneSchritt(double* x, const double* u0, const double* um,
                                     const double* u1, double h) {
    // The classical Runge–Kutta method (Hairer, Nørsett and Wanner, Solving
    // ODEs I, II.1, Table 1.2), the input taken at t, t + h/2 and t + h.
    const int n = system->n;
    const double halb = h * 0.5;
    berechneAbleitung(x, u0, k1.data());
    for (int i = 0; i < n; ++i)
        z[i] = x[i] + halb * k1[i];
    berechneAbleitung(z.data(), um, k2.data());
    for (int i = 0; i < n; ++i)
        z[i] = x[i] + halb * k2[i];
    berechneAbleitung(z.data(), um, k3.data());
    for (int i = 0; i < n; ++i)
        z[i] = x[i] + h * k3[i];
    berechneAbleitung(z.data(), u1, k4.data());
    const double sechstel = h / 6;
    for (int i = 0; i < n; ++i)
        x[i] += sechstel * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
}

void ZustandsraumRuKu::berechneAusgabe(const double* x, const double* u, double* y) const {
    const int n = system->n;
    const int m = system->m;
    const double* c = system->c.data();
    const double* d = system->d.data();
    for (int i = 0; i < system->p; ++i) {
        double summe = 0;
        for (int j = 0; j < n; ++j)
            summe += c[i * n + j] * x[j];
        for (int j = 0; j < m; ++j)
            summe += d[i * m + j] * u[j];
        y[i] = summe;
    }
}
