#pragma once

#include <complex>
#include <vector>

#include "Struktur.h"

// The two criteria of a response G(s) = C·(sI − A)⁻¹·B + D: its peak over all
// real frequencies (the H∞ norm) and its root-mean-square response to white
// noise, h2 = √((1/2π)·∫|G(iω)|² dω) over all ω (the H2 norm). Each comes with
// an error bound and a status (beschreibeNormstatus gives its words).

enum class Normstatus {
    konvergiert,      // the value holds to its error bound
    instabil,         // a pole with a positive real part: infinite
    ungedaempft,      // a pole on the imaginary axis: infinite
    durchgriff,       // h2 of a response with D ≠ 0 (acceleration under a force): infinite
    ausserhalbDouble, // the model or the value lies beyond the range of double
};

// The words of a status, the same in auslegung's report, its JSON and
// Python: "converged", "unstable", "undamped", "feedthrough", "beyond the
// range of double".
const char* beschreibeNormstatus(Normstatus status);

struct Normwert {
    double wert = 0;   // the norm (inf for unstable, undamped, feedthrough)
    double fehler = 0; // an upper bound of |wert − exact|, absolute
    double omega = 0;  // where the peak lies, rad/s (H∞ only; inf for the limit ω → ∞)
    Normstatus status = Normstatus::konvergiert;
    int iterationen = 0; // H∞: level-set steps (Hamiltonian eigenvalue problems)
};

// G(iω) by a complex solve of (iωI − A)·x = B.
std::complex<double> berechneFrequenzgang(const Zustandsmatrizen& system, double omega);

// The H∞ norm: the level-set iteration of Boyd–Balakrishnan and Bruinsma–
// Steinbuch. A lower bound γ from G at ω = 0, ∞ and at every pole's frequency,
// each local maximum polished by Newton's method on |G(iω)|²; then the
// Hamiltonian
//   H(γ) = [A − B·R⁻¹·D·C, −γ·B·R⁻¹·Bᵀ; γ·Cᵀ·R⁻¹·C, −(A − B·R⁻¹·D·C)ᵀ],  R = D² − γ²
// has an eigenvalue iω exactly where |G(iω)| = γ (Boyd, Balakrishnan, Kabamba,
// Math. Control Signals Systems 2, 1989). At γ·(1 + 2·toleranz) the imaginary
// eigenvalues bound the intervals where |G| exceeds it; their midpoints raise
// the bound and are polished in turn, until none exceeds it: the peak then lies
// in [wert, wert·(1 + 2·toleranz + 4·√ε)] certified (a peak less than about
// √ε above the level crosses it near-tangentially, a double eigenvalue that
// rounding may move off the axis; each pole's own maximum is polished after
// the level set for such a peak), and wert itself is a local
// maximum to rounding. The system is balanced (powers of 2) first. H's
// eigenvalues come from its square (Van Loan, Linear Algebra Appl. 61, 1984),
// the poles from the Hessenberg form that also serves the evaluations of G;
// a QR step that does not converge gives ausserhalbDouble.
// Without zertifikat, the maxima near the three poles where |G| is largest
// are polished and the level set left out: a lower bound that is the peak
// unless it lies elsewhere (for a search's trials; fehler is then inf).
Normwert berechneHUnendlich(const Zustandsmatrizen& system, double toleranz = 1e-9,
                            bool zertifikat = true);

// Every local maximum of |G(iω)| that Newton's method reaches from a pole's
// frequency (as berechneHUnendlich's lower bound polishes them, each once:
// poles that lead to the same maximum give one), the largest first; ω in
// rad/s. Empty unless the system is stable and within double (a search's
// trials, where the peak is their largest and each moves smoothly with the
// model's parameters while it stays apart from the others).
struct Normspitze {
    double omega = 0;
    double wert = 0;
};
std::vector<Normspitze> berechneSpitzen(const Zustandsmatrizen& system);

// The H2 norm from the controllability Gramian: A·P + P·Aᵀ + B·Bᵀ = 0 solved
// by Bartels–Stewart on the real Schur form of A (Bartels and Stewart, Comm.
// ACM 15, 1972), h2 = √(C·P·Cᵀ). The error bound is taken from the residual
// of the Lyapunov equation.
Normwert berechneH2(const Zustandsmatrizen& system);

// The solution P of A·P + P·Aᵀ + Q = 0 (Q symmetric) by the same method.
Eigen::MatrixXd loeseLyapunov(const Eigen::MatrixXd& a, const Eigen::MatrixXd& q);
