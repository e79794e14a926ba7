#pragma once

#include "LineareAlgebra.h"

#include <vector>

#include "Modell.h"

// The matrix A of a linear, autonomous model y' = A·y: column j is the model's
// right-hand side at the unit vector e_j, taken through rechteSeite, so that A
// holds the model's own arithmetic and no constant is stated twice.
//   modell: any model whose right-hand side is linear in y; is not modified.
// Returns the n×n matrix, n = modell.holeAnzahlGleichungen().
inline Eigen::MatrixXd berechneSystemmatrix(const Modell& modell) {
    const int n = modell.holeAnzahlGleichungen();
    Eigen::MatrixXd a(n, n);
    std::vector<double> e(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) {
        e[static_cast<std::size_t>(j)] = 1.0;
        for (int i = 0; i < n; ++i)
            a(i, j) = modell.rechteSeite(e.data(), i);
        e[static_cast<std::size_t>(j)] = 0.0;
    }
    return a;
}
