#pragma once

#include "LineareAlgebra.h"

#include "Modell.h"

// The matrix A of a linear, autonomous model y' = A·y: column j is the model's
// right-hand side at the unit vector e_j, taken through rechteSeite, so that A
// holds the model's own arithmetic and no constant is stated twice.
//   modell: any model whose right-hand side is linear in y; is not modified.
// Returns the n×n matrix, n = modell.holeAnzahlGleichungen().
Eigen::MatrixXd berechneSystemmatrix(const Modell& modell);
