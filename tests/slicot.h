#pragma once

// SLICOT's H∞ norm (AB13DD, Bruinsma–Steinbuch with structure-exploiting
// Hamiltonian eigenvalues) and Lyapunov solver (SB03MD, Bartels–Stewart on
// LAPACK's real Schur form), called from Fortran: an oracle for the tests and
// the benchmark's comparison, built where Debian's libslicot-dev is found
// (MIT_SLICOT). Not part of the core: the browser build has no Fortran.

#include <complex>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Struktur.h"

extern "C" {
void ab13dd_(const char* dico, const char* jobe, const char* equil, const char* jobd,
             const int* n, const int* m, const int* p, double* fpeak, double* a, const int* lda,
             double* e, const int* lde, double* b, const int* ldb, double* c, const int* ldc,
             double* d, const int* ldd, double* gpeak, const double* tol, int* iwork,
             double* dwork, const int* ldwork, std::complex<double>* cwork, const int* lcwork,
             int* info, std::size_t, std::size_t, std::size_t, std::size_t);
void sb03md_(const char* dico, const char* job, const char* fact, const char* trana, const int* n,
             double* a, const int* lda, double* u, const int* ldu, double* c, const int* ldc,
             double* scale, double* sep, double* ferr, double* wr, double* wi, int* iwork,
             double* dwork, const int* ldwork, int* info, std::size_t, std::size_t, std::size_t,
             std::size_t);
}

struct SlicotWert {
    double wert = 0;
    double omega = 0; // rad/s (H∞ only)
    int info = 0;     // SLICOT's INFO: 0 for success
};

// The peak of |G(iω)| to the relative tolerance tol, equilibrated first.
inline SlicotWert berechneSlicotHUnendlich(const Zustandsmatrizen& z, double tol) {
    const int n = static_cast<int>(z.a.rows()), eins = 1, lda = n > 0 ? n : 1;
    std::vector<double> a(z.a.data(), z.a.data() + z.a.size()), b(z.b.data(), z.b.data() + n),
        c(z.c.data(), z.c.data() + n), d{z.d}, e(1);
    // The workspace of the documentation's upper bound, for M = P = 1.
    const int ldwork = 15 * n * n + 2 + (6 * n + 3) * 2 + 4 + n + 22 * n + 7 + 64;
    const int lcwork = (n + 1) * (n + 1) + 3 + 64;
    std::vector<double> dwork(static_cast<std::size_t>(ldwork));
    std::vector<std::complex<double>> cwork(static_cast<std::size_t>(lcwork));
    std::vector<int> iwork(static_cast<std::size_t>(lda));
    double fpeak[2] = {0, 1}, gpeak[2] = {0, 0};
    SlicotWert w;
    ab13dd_("C", "I", "S", z.d != 0 ? "D" : "Z", &n, &eins, &eins, fpeak, a.data(), &lda, e.data(),
            &eins, b.data(), &lda, c.data(), &eins, d.data(), &eins, gpeak, &tol, iwork.data(),
            dwork.data(), &ldwork, cwork.data(), &lcwork, &w.info, 1, 1, 1, 1);
    w.wert = gpeak[1] > 0 ? gpeak[0] / gpeak[1] : HUGE_VAL;
    w.omega = fpeak[1] > 0 ? fpeak[0] / fpeak[1] : HUGE_VAL;
    return w;
}

// h2 = √(c·P·cᵀ) with A·P + P·Aᵀ + b·bᵀ = 0 (SB03MD with op(A) = Aᵀ:
// A·X + X·Aᵀ = scale·C for C = −b·bᵀ, P = X/scale).
inline SlicotWert berechneSlicotH2(const Zustandsmatrizen& z) {
    const int n = static_cast<int>(z.a.rows()), lda = n > 0 ? n : 1;
    std::vector<double> a(z.a.data(), z.a.data() + z.a.size()), u(a.size()), wr(a.size() + 1),
        wi(a.size() + 1);
    Eigen::MatrixXd x = -z.b * z.b.transpose();
    const int ldwork = 3 * n * n + 3 * n + 64;
    std::vector<double> dwork(static_cast<std::size_t>(ldwork));
    std::vector<int> iwork(1);
    double scale = 1, sep = 0, ferr = 0;
    SlicotWert w;
    sb03md_("C", "X", "N", "T", &n, a.data(), &lda, u.data(), &lda, x.data(), &lda, &scale, &sep,
            &ferr, wr.data(), wi.data(), iwork.data(), dwork.data(), &ldwork, &w.info, 1, 1, 1, 1);
    const double h22 = z.c * x * z.c.transpose();
    w.wert = std::sqrt(h22 / scale);
    return w;
}
