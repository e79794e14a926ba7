#pragma once

#include <vector>

#include "Anregung.h"
#include "Groesse.h"
#include "LineareAlgebra.h"

#include "Modelldaten.h"

// A linear structure of many degrees of freedom with absorbers attached:
//   M·q'' + C·q' + K·q = f(t)
// M diagonal, K and C symmetric; each absorber is a mass on a spring and a
// damper to one degree of freedom. This model is the one source of truth:
// the modes, the state-space matrices and every input and output are derived
// from it. Pure computation, in SI units; degrees of freedom and absorbers
// are numbered from 0 here (the model file counts from 1).

// The structure without absorbers.
struct Struktur {
    Eigen::VectorXd masse;       // kg, the diagonal of M
    Eigen::MatrixXd steifigkeit; // N/m, symmetric
    Eigen::MatrixXd daempfung;   // N·s/m, symmetric
};

// An absorber: its mass (kg) attached to freiheitsgrad by a spring (N/m)
// and a damper (N·s/m).
struct Tilger {
    int freiheitsgrad = 0;
    double masse = 0;
    double feder = 0;
    double daempfer = 0;
};

struct Strukturmodell {
    Struktur struktur;
    std::vector<Tilger> tilger;
};

// The shear building: storey i (bottom up) joins floor i−1 and floor i, the
// first the ground and floor 0:
//   K[i][i] = k[i] + k[i+1], K[i][i+1] = K[i+1][i] = −k[i+1]   (k[n] = 0).
Eigen::MatrixXd berechneStockwerkssteifigkeit(const Eigen::VectorXd& stockwerke);

// Rayleigh damping C = α·M + β·K with the ratio zeta in the first two undamped
// modes ω1 < ω2: α = 2ζ·ω1·ω2/(ω1 + ω2), β = 2ζ/(ω1 + ω2) (Chopra, Dynamics of
// Structures, 11.4); with one degree of freedom, β = 0 and α = 2ζ·ω1.
struct Rayleigh {
    double alpha; // 1/s
    double beta;  // s
};
Rayleigh berechneRayleigh(const Eigen::VectorXd& masse, const Eigen::MatrixXd& steifigkeit,
                          double zeta);

// Modal damping with the ratio zeta in every mode: C = M·Φ·diag(2ζ·ωi/mi)·Φᵀ·M,
// mi = φiᵀ·M·φi (Chopra, 11.4, the superposition of modal damping matrices).
Eigen::MatrixXd berechneModaleDaempfung(const Eigen::VectorXd& masse,
                                        const Eigen::MatrixXd& steifigkeit, double zeta);

// A mode of the undamped structure K·φ = ω²·M·φ, φ normalised to 1 at the
// reference degree of freedom:
//   modal mass m* = φᵀ·M·φ, damping ratio ζ = φᵀ·C·φ/(2·ω·m*) (exact for
//   classical damping, the modal projection otherwise), participation factor
//   Γ = φᵀ·M·1/m* (the mode's share of a ground acceleration on every mass).
// Where φ vanishes at the reference, the modal mass is infinite, the
// participation 0 (their limits as the reference entry goes to 0) and
// istBezogen is false (φ then has its largest entry 1).
struct Eigenform {
    double omega;          // rad/s
    double frequenz;       // Hz
    double daempfungsgrad; // ζ
    double modaleMasse;    // kg
    double beteiligung;    // Γ
    Eigen::VectorXd form;
    bool istBezogen = true;
};
// All modes, by ascending frequency; bezug is the reference degree of freedom.
std::vector<Eigenform> berechneEigenformen(const Struktur& struktur, int bezug);

// The system's modes: one row per pole λ of the whole system (absorbers
// included; a complex pair is one row), natural frequency |λ| and damping
// ratio −Re λ/|λ|, by ascending frequency.
struct Systemmode {
    double omega;          // |λ|, rad/s
    double frequenz;       // Hz
    double daempfungsgrad; // −Re λ/|λ|
};
std::vector<Systemmode> berechneSystemmoden(const Strukturmodell& modell);

// What drives the system: a force on one degree of freedom (N), or an
// acceleration of the ground (m/s²) on every mass, the absorbers' too, with
// the coordinates relative to the ground.
struct Eingang {
    Anregung art = Anregung::boden;
    int freiheitsgrad = 0; // under a force
};

// What is observed (Groesse): a degree of freedom's displacement, its
// acceleration or the drift of the storey below it (q_i − q_{i−1}), or an
// absorber's stroke, spring force or damper force.
struct Ausgang {
    Groesse art = Groesse::weg;
    int index = 0; // the degree of freedom, or the absorber for its own quantities
};

// The state-space form x' = A·x + B·u, y = C·x + D·u of one input and one
// output, with the state x = (q, q') of the structure's degrees of freedom
// followed by the absorbers':
//   A = [0, I; −M⁻¹K, −M⁻¹C],  B = [0; M⁻¹·e_f] (force) or [0; −1] (ground)
//   C, D: q_i → [e_i, 0]; q_i'' absolute → row i of [−M⁻¹K, −M⁻¹C] and
//   D = (M⁻¹e_f)_i under a force, D = 0 under the ground (q'' + a).
// The matrices are the physical ones, unscaled, for a time integration too.
// (Named apart from verlauf's Zustandsraum: the Python module links both.)
struct Zustandsmatrizen {
    Eigen::MatrixXd a;
    Eigen::VectorXd b;
    Eigen::RowVectorXd c;
    double d = 0;
};

// The whole system's M, C and K (structure then absorbers).
struct Gesamtmatrizen {
    Eigen::VectorXd masse;
    Eigen::MatrixXd daempfung, steifigkeit;
};
Gesamtmatrizen berechneGesamtmatrizen(const Strukturmodell& modell);
// A alone, and A with B, C, D for an input and an output.
Eigen::MatrixXd berechneSystemmatrix(const Strukturmodell& modell);
Zustandsmatrizen berechneZustandsraum(const Strukturmodell& modell, Eingang eingang,
                                      Ausgang ausgang);
