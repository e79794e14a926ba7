#pragma once

// The ten-storey frame of the norm tests and the benchmark: uneven masses of
// 8e4 + 4e3·(i mod 3) kg and storey stiffnesses of 1.6e8 − 1.0e7·i N/m from
// the ground up, the damping ratio zeta in every mode.

#include "Struktur.h"

inline Struktur zehnStockwerke(double zeta) {
    Struktur s;
    Eigen::VectorXd k(10);
    s.masse.resize(10);
    for (int i = 0; i < 10; ++i) {
        s.masse[i] = 8e4 + 4e3 * (i % 3);
        k[i] = 1.6e8 - 1.0e7 * i;
    }
    s.steifigkeit = berechneStockwerkssteifigkeit(k);
    s.daempfung = berechneModaleDaempfung(s.masse, s.steifigkeit, zeta);
    return s;
}
