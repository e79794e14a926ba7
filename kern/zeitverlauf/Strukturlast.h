#pragma once

#include <vector>

#include "Schrittweite.h"
#include "Struktur.h"
#include "Zustandsraum.h"

// The structure of many degrees of freedom with its absorbers as a system
// for a run under a load. State (q, q') of the structure's degrees of
// freedom followed by the absorbers' (Struktur.h); one input, a force on
// eingang.freiheitsgrad (N) or a ground acceleration on every mass (m/s²,
// the coordinates relative to the ground). Outputs, per degree of freedom i
// of the structure (from 1 in the names) xi, vi, ai (absolute under ground
// motion), then per absorber j its stroke "strokej", the absorber's
// displacement minus that of its degree of freedom:
//   A = [0, I; −M⁻¹K, −M⁻¹C],  B = [0; M⁻¹·e_f] or [0; −1]   (Chopra, 1.7, 9.4)
Lastsystem bildeStruktursystem(const Strukturmodell& modell, const Eingang& eingang);

// The largest RK4 step for the system's matrix A: its eigenvalues λ (Eigen's
// EigenSolver), each with Re λ ≤ 0 and λ ≠ 0 bounding h·|λ| by the
// stability radius on its ray (berechneStabilitaetsradius); fields as in
// Schrittgrenzen (+inf when no mode bounds it, NaN for a matrix that is not
// finite).
Schrittgrenzen berechneSystemgrenzen(const Lastsystem& system);
