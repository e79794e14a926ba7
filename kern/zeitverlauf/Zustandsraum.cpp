#include "Zustandsraum.h"

Lastsystem bildeEinmassenTilger(const Modelldaten& m, Anregung anregung) {
    Lastsystem s;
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
    s.c = {1,     0,     0,     0,     //
           0,     1,     0,     0,     //
           r1[0], r1[1], r1[2], r1[3], //
           0,     0,     1,     0,     //
           0,     0,     0,     1,     //
           r3[0], r3[1], r3[2], r3[3], //
           -1,    0,     1,     0};
    s.d = {0, 0, boden ? 0.0 : 1 / m.m1, 0, 0, 0, 0};
    s.ausgaenge = {
        {Ausgangsart::weg, 1}, {Ausgangsart::geschwindigkeit, 1}, {Ausgangsart::beschleunigung, 1},
        {Ausgangsart::weg, 2}, {Ausgangsart::geschwindigkeit, 2}, {Ausgangsart::beschleunigung, 2},
        {Ausgangsart::hub, 0}};
    return s;
}

Lastsystem bildeOhneTilger(const Modelldaten& m, Anregung anregung) {
    Lastsystem s;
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
    s.ausgaenge = {
        {Ausgangsart::weg, 1}, {Ausgangsart::geschwindigkeit, 1}, {Ausgangsart::beschleunigung, 1}};
    return s;
}

namespace {

// k = A·z + B·u for n states and m inputs, each row summed from left to
// right; with n and m known at compile time (N, M > 0) the loops unroll, and
// the sums are the same doubles.
template <int N, int M>
inline void ableitung(const double* a, const double* b, const int* einheitsspalte, int n, int m,
                      const double* z, const double* u, double* k) {
    if (N > 0) {
        n = N;
        m = M;
    }
    for (int i = 0; i < n; ++i) {
        // A unit row (x1' = v1 of a mechanical model) is a copy.
        if (einheitsspalte[i] >= 0) {
            k[i] = z[einheitsspalte[i]];
            continue;
        }
        double summe = a[i * n] * z[0];
        for (int j = 1; j < n; ++j)
            summe += a[i * n + j] * z[j];
        for (int j = 0; j < m; ++j)
            summe += b[i * m + j] * u[j];
        k[i] = summe;
    }
}

// y = C·x + D·u, each row summed from left to right.
template <int N, int M>
inline void ausgabe(const Lastsystem& s, const int* einheitsspalte, const double* x,
                    const double* u, double* y) {
    const int n = N > 0 ? N : s.n;
    const int m = N > 0 ? M : s.m;
    const double* c = s.c.data();
    const double* d = s.d.data();
    for (int i = 0; i < s.p; ++i) {
        if (einheitsspalte[i] >= 0) {
            y[i] = x[einheitsspalte[i]];
            continue;
        }
        double summe = c[i * n] * x[0];
        for (int j = 1; j < n; ++j)
            summe += c[i * n + j] * x[j];
        for (int j = 0; j < m; ++j)
            summe += d[i * m + j] * u[j];
        y[i] = summe;
    }
}

// The classical Runge–Kutta method (Hairer, Nørsett and Wanner, Solving
// ODEs I, II.1, Table 1.2), the input taken at t, t + h/2 and t + h. With N
// known the stages live in local arrays, which the compiler keeps in
// registers; otherwise in the integrator's buffers.
template <int N, int M>
inline void schritt(const Lastsystem& s, double* x, const double* u0, const double* um,
                    const double* u1, double h, const int* e, double* p1, double* p2, double* p3,
                    double* p4, double* pz) {
    constexpr int L = N > 0 ? N : 1;
    double l1[L], l2[L], l3[L], l4[L], lz[L], lx[L];
    double* k1 = N > 0 ? l1 : p1;
    double* k2 = N > 0 ? l2 : p2;
    double* k3 = N > 0 ? l3 : p3;
    double* k4 = N > 0 ? l4 : p4;
    double* z = N > 0 ? lz : pz;
    const int n = N > 0 ? N : s.n;
    double* y = x;
    if (N > 0) {
        for (int i = 0; i < n; ++i)
            lx[i] = x[i];
        y = lx;
    }
    const double* a = s.a.data();
    const double* b = s.b.data();
    const double halb = h * 0.5;
    ableitung<N, M>(a, b, e, s.n, s.m, y, u0, k1);
    for (int i = 0; i < n; ++i)
        z[i] = y[i] + halb * k1[i];
    ableitung<N, M>(a, b, e, s.n, s.m, z, um, k2);
    for (int i = 0; i < n; ++i)
        z[i] = y[i] + halb * k2[i];
    ableitung<N, M>(a, b, e, s.n, s.m, z, um, k3);
    for (int i = 0; i < n; ++i)
        z[i] = y[i] + h * k3[i];
    ableitung<N, M>(a, b, e, s.n, s.m, z, u1, k4);
    const double sechstel = h / 6;
    for (int i = 0; i < n; ++i)
        x[i] = y[i] + sechstel * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
}

// Row i of P·x + Q·u (rows × n and rows × m) is x_j alone where P's row is
// the unit row e_j and Q's row is zero: then it is a copy, the same double.
// Per row j, or −1.
std::vector<int> findeEinheitszeilen(const std::vector<double>& p, const std::vector<double>& q,
                                     int zeilen, int n, int m) {
    std::vector<int> spalte(static_cast<std::size_t>(zeilen), -1);
    for (int i = 0; i < zeilen; ++i) {
        int eins = -1;
        bool einheit = true;
        for (int j = 0; j < n && einheit; ++j) {
            const double a = p[static_cast<std::size_t>(i * n + j)];
            if (a == 1 && eins < 0)
                eins = j;
            else if (a != 0)
                einheit = false;
        }
        for (int j = 0; j < m && einheit; ++j)
            einheit = q[static_cast<std::size_t>(i * m + j)] == 0;
        if (einheit && eins >= 0)
            spalte[static_cast<std::size_t>(i)] = eins;
    }
    return spalte;
}

} // namespace

ZustandsraumRuKu::ZustandsraumRuKu(const Lastsystem& s)
    : system(&s), k1(s.n), k2(s.n), k3(s.n), k4(s.n), z(s.n),
      einheitsspalte(findeEinheitszeilen(s.a, s.b, s.n, s.n, s.m)),
      ausgabespalte(findeEinheitszeilen(s.c, s.d, s.p, s.n, s.m)) {}

void ZustandsraumRuKu::rechneSchritt(double* x, const double* u0, const double* um,
                                     const double* u1, double h) {
    // The one-mode model with and without its absorber unrolled; any other
    // size through the same loops with its n and m.
    const Lastsystem& s = *system;
    if (s.n == 4 && s.m == 1)
        schritt<4, 1>(s, x, u0, um, u1, h, einheitsspalte.data(), k1.data(), k2.data(), k3.data(),
                      k4.data(), z.data());
    else if (s.n == 2 && s.m == 1)
        schritt<2, 1>(s, x, u0, um, u1, h, einheitsspalte.data(), k1.data(), k2.data(), k3.data(),
                      k4.data(), z.data());
    else
        schritt<0, 0>(s, x, u0, um, u1, h, einheitsspalte.data(), k1.data(), k2.data(), k3.data(),
                      k4.data(), z.data());
}

void ZustandsraumRuKu::berechneAusgabe(const double* x, const double* u, double* y) const {
    const Lastsystem& s = *system;
    if (s.n == 4 && s.m == 1)
        ausgabe<4, 1>(s, ausgabespalte.data(), x, u, y);
    else
        ausgabe<0, 0>(s, ausgabespalte.data(), x, u, y);
}
