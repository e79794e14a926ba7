/*
 * Builds the dense matrix column by column from n² scalar model calls that share one probe vector.
 */
#include "Systemmatrix.h"

#include <vector>

Eigen::MatrixXd berechneSystemmatrix(const Modell& modell) {
    const int n = modell.holeAnzahlGleichungen();
    Eigen::MatrixXd a(n, n);
    std::vector<double> e(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) {
        e[static_cast<std::size_t>(j)] = 1.0;
        for (int i = 0; i < n; ++i)
            a(i, j) = modell.rechteSeite(e.data(), i);
        // Without this reset, column 1 would hold the sum of columns 0 and 1.
        e[static_cast<std::size_t>(j)] = 0.0;
    }
    return a;
}
