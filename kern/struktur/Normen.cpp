#include "Normen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Komplex = std::complex<double>;
const double eps = std::numeric_limits<double>::epsilon();
const double unendlich = std::numeric_limits<double>::infinity();

// Every entry finite and none subnormal: an entry below the least normal
// double (2.2e-308, as M⁻¹·K of a model in units far from 1 may be) has lost
// digits, and no norm of the system would hold to its bound.
bool istEndlich(const Zustandsmatrizen& s) {
    const auto gut = [](double x) {
        return std::isfinite(x) && (x == 0 || std::abs(x) >= std::numeric_limits<double>::min());
    };
    return s.a.unaryExpr(gut).all() && s.b.unaryExpr(gut).all() && s.c.unaryExpr(gut).all() &&
           gut(s.d);
}

// The system balanced and normalised: A' = T⁻¹·A·T with T a diagonal of
// powers of 2 that brings each row's and column's off-diagonal norms
// together (Parlett and Reinsch, Numer. Math. 13, 1969; LAPACK's dgebal
// without the permutation), B' = T⁻¹·B/β, C' = C·T/κ, D' = D/(β·κ), so that
// G = β·κ·G'. Exact in binary arithmetic: no digit of the model is lost.
struct Ausgeglichen {
    Zustandsmatrizen s;
    double skala = 1; // β·κ
};

double zweierpotenz(double x) {
    return x > 0 && std::isfinite(x) ? std::exp2(std::round(std::log2(x))) : 1.0;
}

Ausgeglichen gleicheAus(const Zustandsmatrizen& roh) {
    Ausgeglichen a{roh, 1.0};
    Zustandsmatrizen& s = a.s;
    const Eigen::Index n = s.a.rows();
    for (int runde = 0; runde < 20; ++runde) {
        bool fertig = true;
        for (Eigen::Index i = 0; i < n; ++i) {
            // The off-diagonal norms; where the squares may have overflowed or
            // vanished (a model in units far from 1), without squaring the
            // entries (stableNorm).
            const double aii = s.a(i, i);
            s.a(i, i) = 0;
            const auto norm = [](const auto& v) {
                const double x = v.norm();
                return x > 1e-150 && x < 1e150 ? x : v.stableNorm();
            };
            const double c = norm(s.a.col(i)), r = norm(s.a.row(i));
            s.a(i, i) = aii;
            if (c == 0 || r == 0)
                continue;
            const double f = zweierpotenz(std::sqrt(r) / std::sqrt(c));
            if (f == 1)
                continue;
            // Column i times f, row i over f, where that lowers c² + r²
            // (taken relative to the larger of c and r).
            const double g = std::max(c, r), cg = c / g, rg = r / g;
            if ((cg * f) * (cg * f) + (rg / f) * (rg / f) >= 0.95 * (cg * cg + rg * rg))
                continue;
            fertig = false;
            s.a.col(i) *= f;
            s.a.row(i) /= f;
            s.b[i] /= f;
            s.c[i] *= f;
        }
        if (fertig)
            break;
    }
    const double beta = zweierpotenz(s.b.stableNorm()), kappa = zweierpotenz(s.c.stableNorm());
    s.b /= beta;
    s.c /= kappa;
    s.d /= beta * kappa;
    a.skala = beta * kappa;
    return a;
}

// The balanced system in a time of its own: A/τ and B/τ, τ a power of two
// near A's size, so that G̃(iν) = G(iτν) exactly (G(s) = C(sI − A)⁻¹B + D)
// and the peak is the same number at ν = ω/τ. H∞'s level test squares the
// Hamiltonian, whose entries would overflow or vanish for a model whose
// frequencies lie far from 1 (units far from the model's own), though the
// peak itself lies within double; B's size is taken back into skala.
struct Zeitskaliert {
    Ausgeglichen ag;
    double tau = 1;
};

Zeitskaliert skaliereZeit(Ausgeglichen ag) {
    Zeitskaliert z{std::move(ag), 1.0};
    Zustandsmatrizen& s = z.ag.s;
    const double groesse = s.a.stableNorm() / std::sqrt(static_cast<double>(s.a.rows()));
    const double tau = zweierpotenz(groesse);
    if (tau == 1)
        return z;
    z.tau = tau;
    s.a /= tau;
    s.b /= tau;
    const double beta = zweierpotenz(s.b.stableNorm());
    s.b /= beta;
    s.d /= beta;
    z.ag.skala *= beta;
    return z;
}

// The entries below the first subdiagonal set to zero: what a Householder or
// QR step leaves there is rounding, and the form is upper Hessenberg.
void nulleUnterHessenberg(Eigen::MatrixXd& a) {
    const Eigen::Index n = a.rows();
    for (Eigen::Index j = 0; j + 2 < n; ++j)
        a.col(j).tail(n - j - 2).setZero();
}

// Σ|a_ij| over the upper Hessenberg part of a: the scale of the deflation
// test where both neighbouring diagonal entries are zero (EISPACK's hqr).
double summeHessenberg(const Eigen::MatrixXd& a) {
    const Eigen::Index n = a.rows();
    double anorm = 0;
    for (Eigen::Index j = 0; j < n; ++j)
        for (Eigen::Index i = 0; i <= std::min(j + 1, n - 1); ++i)
            anorm += std::abs(a(i, j));
    return anorm;
}

// The first row l of the unreduced block that ends at row nn: from nn up,
// the first subdiagonal entry negligible beside its two diagonal neighbours
// is set to zero, and the block starts below it (l = 0 where there is none).
Eigen::Index findeAbspaltung(Eigen::MatrixXd& a, Eigen::Index nn, double anorm) {
    Eigen::Index l = nn;
    for (; l >= 1; --l) {
        double s = std::abs(a(l - 1, l - 1)) + std::abs(a(l, l));
        if (s == 0)
            s = anorm;
        if (std::abs(a(l, l - 1)) + s == s) {
            a(l, l - 1) = 0;
            break;
        }
    }
    return l;
}

// The trailing 2×2 block of the active window, [y, ·; ·, x] with w the
// product of its off-diagonal entries: the shifts σ1, σ2 of the double step
// are its eigenvalues.
struct Verschiebung {
    double x, y, w;
};

Verschiebung holeVerschiebung(const Eigen::MatrixXd& a, Eigen::Index nn) {
    return {a(nn, nn), a(nn - 1, nn - 1), a(nn, nn - 1) * a(nn - 1, nn)};
}

// The eigenvalues of the block split off at nn, from row l = nn or nn − 1,
// into werte: a 1×1 block's entry, or a 2×2 block's pair
// λ = x + p ± √(p² + w), p = (y − x)/2.
void legeBlockAb(const Eigen::MatrixXd& a, Eigen::Index l, Eigen::Index nn,
                 std::vector<Komplex>& werte) {
    const std::size_t k = static_cast<std::size_t>(nn);
    if (l == nn) {
        werte[k] = a(nn, nn);
        return;
    }
    const Verschiebung v = holeVerschiebung(a, nn);
    const double x = v.x, y = v.y, w = v.w;
    const double p = 0.5 * (y - x), q = p * p + w, z = std::sqrt(std::abs(q));
    if (q >= 0) {
        const double zz = p + std::copysign(z, p);
        werte[k - 1] = x + zz;
        werte[k] = zz != 0 ? x - w / zz : x + zz;
    } else {
        werte[k - 1] = Komplex(x + p, z);
        werte[k] = Komplex(x + p, -z);
    }
}

// The exceptional shift after 10, 20 and 30 steps without deflation, which
// breaks a cycle of the ordinary one.
Verschiebung verschiebeAusnahmsweise(const Eigen::MatrixXd& a, Eigen::Index nn, Verschiebung v) {
    const double s = std::abs(a(nn, nn - 1)) + std::abs(a(nn - 1, nn - 2));
    v.x = v.y = v.x + 0.75 * s;
    v.w = -0.4375 * s * s;
    return v;
}

// The row m where the double step starts (the lowest from which the first
// column of (a − σ1)(a − σ2) is negligible above, within l..nn − 2) and that
// column's entries (p, q, r) there, scaled by |p| + |q| + |r|.
struct Anfang {
    Eigen::Index m;
    double p, q, r;
};

Anfang findeAnfang(const Eigen::MatrixXd& a, Eigen::Index l, Eigen::Index nn,
                   const Verschiebung& sigma) {
    const double x = sigma.x, y = sigma.y, w = sigma.w;
    Eigen::Index m = nn - 2;
    double p = 0, q = 0, r = 0, z = 0;
    for (; m >= l; --m) {
        z = a(m, m);
        r = x - z;
        double s = y - z;
        p = (r * s - w) / a(m + 1, m) + a(m, m + 1);
        q = a(m + 1, m + 1) - z - r - s;
        r = a(m + 2, m + 1);
        s = std::abs(p) + std::abs(q) + std::abs(r);
        p /= s;
        q /= s;
        r /= s;
        if (m == l)
            break;
        const double u = std::abs(a(m, m - 1)) * (std::abs(q) + std::abs(r));
        const double v =
            std::abs(p) * (std::abs(a(m - 1, m - 1)) + std::abs(z) + std::abs(a(m + 1, m + 1)));
        if (u + v == v)
            break;
    }
    return {m, p, q, r};
}

// One 3×3 reflector of the chase, I − u·vᵀ with v = (1, q, r) and
// u = (x, y, z); drei is false for the last, 2×2 one (r and z unused).
struct Spiegelung {
    double x, y, z, q, r;
    bool drei;
};

// The reflector from the left on the entries e[0], e[abstand], e[2·abstand]
// of a column (of a, or of links).
inline void spiegeleVonLinks(const Spiegelung& h, double* e, Eigen::Index abstand) {
    double t = e[0] + h.q * e[abstand];
    if (h.drei) {
        t += h.r * e[2 * abstand];
        e[2 * abstand] -= t * h.z;
    }
    e[abstand] -= t * h.y;
    e[0] -= t * h.x;
}

// The reflector from the right on the entries e[0], e[abstand], e[2·abstand]
// of a row (of a, or of rechts).
inline void spiegeleVonRechts(const Spiegelung& h, double* e, Eigen::Index abstand) {
    double t = h.x * e[0] + h.y * e[abstand];
    if (h.drei) {
        t += h.z * e[2 * abstand];
        e[2 * abstand] -= t * h.r;
    }
    e[abstand] -= t * h.q;
    e[0] -= t;
}

// The double step from row m: the bulge that (p, q, r) starts chased down to
// row nn by the reflectors, applied to the columns spalteEnde at most (n − 1
// with voll, else nn) and the rows from zeileAnfang (0 with voll, else l),
// and to links and rechts where given.
void jageBeule(Eigen::MatrixXd& a, Eigen::Index l, Eigen::Index nn, Anfang start, bool voll,
               double* links, double* rechts) {
    using Index = Eigen::Index;
    const Index m = start.m, n = a.rows();
    double p = start.p, q = start.q, r = start.r, x = 0;
    for (Index i = m + 2; i <= nn; ++i) {
        a(i, i - 2) = 0;
        if (i != m + 2)
            a(i, i - 3) = 0;
    }
    const Index spalteEnde = voll ? n - 1 : nn, zeileAnfang = voll ? 0 : l;
    const Index zeilenabstand = a.outerStride();
    for (Index k = m; k <= nn - 1; ++k) {
        if (k != m) {
            p = a(k, k - 1);
            q = a(k + 1, k - 1);
            r = k != nn - 1 ? a(k + 2, k - 1) : 0.0;
            x = std::abs(p) + std::abs(q) + std::abs(r);
            if (x != 0) {
                p /= x;
                q /= x;
                r /= x;
            }
        }
        const double s = std::copysign(std::sqrt(p * p + q * q + r * r), p);
        if (s == 0)
            continue;
        if (k == m) {
            if (l != m)
                a(k, k - 1) = -a(k, k - 1);
        } else {
            a(k, k - 1) = -s * x;
        }
        p += s;
        const Spiegelung h{p / s, q / s, r / s, q / p, r / p, k != nn - 1};
        for (Index j = k; j <= spalteEnde; ++j)
            spiegeleVonLinks(h, &a(k, j), 1);
        if (links)
            spiegeleVonLinks(h, links + k, 1);
        for (Index i = zeileAnfang; i <= std::min(nn, k + 3); ++i)
            spiegeleVonRechts(h, &a(i, k), zeilenabstand);
        if (rechts)
            spiegeleVonRechts(h, rechts + k, 1);
    }
}

// Francis's implicit double-shift QR step on an upper Hessenberg matrix
// (Golub and Van Loan, Matrix Computations, Alg. 7.5.1-7.5.2; the deflation test
// and the exceptional shifts after 10, 20 and 30 steps as in EISPACK's hqr and
// hqr2, Wilkinson and Reinsch, Handbook for Automatic Computation II, 1971).
// With voll the whole quasi-triangular T = Zᵀ·a·Z is formed in a, links is
// replaced by Zᵀ·links and rechts by rechts·Z (Z itself is never formed);
// otherwise only the active window is updated, for the eigenvalues alone. The
// eigenvalues go to werte in the order of T's diagonal; a 2×2 block may hold
// a real pair. False where one does not converge within 40 steps.
bool zerlegeFrancis(Eigen::MatrixXd& a, bool voll, double* links, double* rechts,
                    std::vector<Komplex>& werte) {
    werte.assign(static_cast<std::size_t>(a.rows()), Komplex(0, 0));
    const double anorm = summeHessenberg(a);
    Eigen::Index nn = a.rows() - 1;
    int schritte = 0;
    while (nn >= 0) {
        const Eigen::Index l = findeAbspaltung(a, nn, anorm);
        if (l >= nn - 1) {
            legeBlockAb(a, l, nn, werte);
            nn = l - 1;
            schritte = 0;
            continue;
        }
        if (schritte == 40)
            return false;
        Verschiebung v = holeVerschiebung(a, nn);
        if (schritte == 10 || schritte == 20 || schritte == 30)
            v = verschiebeAusnahmsweise(a, nn, v);
        ++schritte;
        jageBeule(a, l, nn, findeAnfang(a, l, nn, v), voll, links, rechts);
    }
    if (voll)
        nulleUnterHessenberg(a);
    return true;
}

// A reduced to upper Hessenberg form H = Qᵀ·A·Q by Householder reflections
// (Eigen), with Qᵀ·b and c·Q; Q is applied, never formed.
struct Hessenbergform {
    Eigen::MatrixXd h;
    Eigen::VectorXd b;
    Eigen::RowVectorXd c;
};
Hessenbergform bildeHessenberg(const Zustandsmatrizen& s) {
    const Eigen::HessenbergDecomposition<Eigen::MatrixXd> hd(s.a);
    Hessenbergform f;
    f.h = hd.matrixH();
    f.b = hd.matrixQ().adjoint() * s.b;
    f.c = (hd.matrixQ().adjoint() * s.c.transpose()).transpose();
    return f;
}

// The eigenvalues of the Hamiltonian H = [F, G; Q, −Fᵀ], G = g·b·bᵀ and
// Q = q·cᵀ·c, from its square N = H² = [W, X; Y, Wᵀ] with W = F² + G·Q,
// X = F·G − G·Fᵀ and Y = Q·F − Fᵀ·Q skew: N is brought by symplectic
// orthogonal similarities (Householder reflections diag(P, P) and Givens
// rotations in the planes (k, n + k)) to [N1, ·; 0, N1ᵀ] with N1 upper
// Hessenberg, and H's eigenvalues are ±√μ for N1's eigenvalues μ (Van Loan,
// Linear Algebra Appl. 61, 1984; the PVL form of Paige and Van Loan). A
// simple real μ of the real N1 stays real under rounding, so a crossing of
// the imaginary axis (μ = −ω²) is not lost. False where the QR step fails.
bool berechneHamiltonQuadrat(const Eigen::MatrixXd& f, const Eigen::VectorXd& b,
                             const Eigen::RowVectorXd& c, double g, double q,
                             std::vector<Komplex>& mu) {
    const Eigen::Index n = f.rows();
    Eigen::MatrixXd w(2 * n, 2 * n);
    const Eigen::VectorXd fb = f * b;
    const Eigen::RowVectorXd cf = c * f;
    w.topLeftCorner(n, n).noalias() = f * f;
    w.topLeftCorner(n, n).noalias() += (g * q * c.dot(b)) * b * c;
    w.topRightCorner(n, n).noalias() = g * (fb * b.transpose() - b * fb.transpose());
    w.bottomLeftCorner(n, n).noalias() = q * (c.transpose() * cf - cf.transpose() * c);
    w.bottomRightCorner(n, n) = w.topLeftCorner(n, n).transpose();
    Eigen::VectorXd wesentlich(std::max<Eigen::Index>(n, 1)), arbeit(2 * n);
    // diag(P, P) on both sides, P the reflection of the column x's tail.
    const auto spiegele = [&](Eigen::Index j, Eigen::Index anfang) {
        const Eigen::Index m = n - j - 1;
        if (m < 2)
            return;
        auto v = wesentlich.head(m - 1);
        double tau, beta;
        w.col(j).segment(anfang + j + 1, m).makeHouseholder(v, tau, beta);
        for (Eigen::Index teil : {Eigen::Index(0), n}) {
            w.middleRows(teil + j + 1, m).applyHouseholderOnTheLeft(v, tau, arbeit.data());
            w.middleCols(teil + j + 1, m).applyHouseholderOnTheRight(v, tau, arbeit.data());
        }
    };
    for (Eigen::Index j = 0; j + 1 < n; ++j) {
        spiegele(j, n); // Y's column j below row j + 1
        // Y(j + 1, j) into W(j + 1, j) by the rotation in the plane (j + 1, n + j + 1).
        const double x1 = w(j + 1, j), x2 = w(n + j + 1, j), r = std::hypot(x1, x2);
        if (r > 0) {
            const double cs = x1 / r, sn = x2 / r;
            for (Eigen::Index k = 0; k < 2 * n; ++k) {
                const double u = w(j + 1, k), v = w(n + j + 1, k);
                w(j + 1, k) = cs * u + sn * v;
                w(n + j + 1, k) = -sn * u + cs * v;
            }
            for (Eigen::Index k = 0; k < 2 * n; ++k) {
                const double u = w(k, j + 1), v = w(k, n + j + 1);
                w(k, j + 1) = cs * u + sn * v;
                w(k, n + j + 1) = -sn * u + cs * v;
            }
        }
        spiegele(j, 0); // W's column j below row j + 1
    }
    Eigen::MatrixXd n1 = w.topLeftCorner(n, n);
    nulleUnterHessenberg(n1);
    return zerlegeFrancis(n1, false, nullptr, nullptr, mu);
}

// G(iω) and its first two derivatives in ω from the Hessenberg form
// A = Q·H·Qᵀ (b and c transformed with it): (iωI − H) is factored by Gaussian elimination with
// pivoting between neighbouring rows (Golub and Van Loan, 3.5.5), O(n²) per ω:
//   G = c·y1 + d, G' = −i·c·y2, G'' = −2·c·y3,  y_{k+1} = (iωI − H)⁻¹·y_k, y0 = b.
class Auswerter {
  public:
    Auswerter(const Hessenbergform& f, double durchgriff)
        : n(f.h.rows()), d(durchgriff), b(f.b.data(), f.b.data() + n),
          c(f.c.data(), f.c.data() + n), minusH(static_cast<std::size_t>(n * n)), re(minusH.size()),
          im(minusH.size()), lRe(b.size()), lIm(b.size()), dRe(b.size()), dIm(b.size()),
          tausch(b.size()), yRe(3 * b.size()), yIm(3 * b.size()) {
        for (Eigen::Index i = 0; i < n; ++i)
            for (Eigen::Index j = 0; j < n; ++j)
                minusH[index(i, j)] = -f.h(i, j);
    }

    // |G(iω)|² and its derivatives f', f'' (ableitungen); false where iωI − H
    // is singular.
    bool werte(double omega, double& f, double& f1, double& f2, Komplex* g = nullptr,
               bool ableitungen = true) {
        if (!zerlege(omega))
            return false;
        const std::size_t m = b.size();
        std::copy(b.begin(), b.end(), yRe.begin());
        std::fill(yIm.begin(), yIm.begin() + static_cast<std::ptrdiff_t>(m), 0.0);
        const int stufen = ableitungen ? 3 : 1;
        for (int k = 0; k < stufen; ++k) {
            double* r = yRe.data() + k * m;
            double* i = yIm.data() + k * m;
            if (k > 0) {
                std::copy(r - m, r, r);
                std::copy(i - m, i, i);
            }
            loese(r, i);
        }
        // c·y_k for k = 1, 2, 3.
        Komplex cy[3];
        for (int k = 0; k < stufen; ++k) {
            double sr = 0, si = 0;
            for (std::size_t j = 0; j < m; ++j) {
                sr += c[j] * yRe[k * m + j];
                si += c[j] * yIm[k * m + j];
            }
            cy[k] = Komplex(sr, si);
        }
        const Komplex G = cy[0] + d;
        // G' = −i·c·y2, G'' = −2·c·y3.
        const Komplex G1(cy[1].imag(), -cy[1].real());
        const Komplex G2 = -2.0 * cy[2];
        f = G.real() * G.real() + G.imag() * G.imag();
        f1 = 2 * (G.real() * G1.real() + G.imag() * G1.imag());
        f2 = 2 * (G1.real() * G1.real() + G1.imag() * G1.imag() + G.real() * G2.real() +
                  G.imag() * G2.imag());
        if (g)
            *g = G;
        return std::isfinite(f);
    }
    double betragsquadrat(double omega) {
        double f, f1, f2;
        return werte(omega, f, f1, f2, nullptr, false) ? f : unendlich;
    }

  private:
    std::size_t index(Eigen::Index i, Eigen::Index j) const {
        return static_cast<std::size_t>(i * n + j);
    }
    // The complex arithmetic written out in real and imaginary parts (rows of
    // the Hessenberg matrix stored contiguously): no call of the library's
    // guarded complex product or quotient in the inner loops.
    bool zerlege(double omega) {
        // Only the Hessenberg part is read: row i from column i − 1.
        for (Eigen::Index i = 0; i < n; ++i) {
            const std::size_t von = index(i, std::max<Eigen::Index>(i - 1, 0)), bis = index(i, n);
            std::copy(minusH.begin() + static_cast<std::ptrdiff_t>(von),
                      minusH.begin() + static_cast<std::ptrdiff_t>(bis),
                      re.begin() + static_cast<std::ptrdiff_t>(von));
            std::fill(im.begin() + static_cast<std::ptrdiff_t>(von),
                      im.begin() + static_cast<std::ptrdiff_t>(bis), 0.0);
            im[index(i, i)] = omega;
        }
        for (Eigen::Index k = 0; k < n; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            if (k + 1 < n) {
                const std::size_t p = index(k, k), q = index(k + 1, k);
                tausch[kk] = re[q] * re[q] + im[q] * im[q] > re[p] * re[p] + im[p] * im[p];
                if (tausch[kk])
                    for (Eigen::Index j = k; j < n; ++j) {
                        std::swap(re[index(k, j)], re[index(k + 1, j)]);
                        std::swap(im[index(k, j)], im[index(k + 1, j)]);
                    }
            }
            // 1/u_kk = conj(u_kk)/|u_kk|².
            const std::size_t p = index(k, k);
            const double betrag = re[p] * re[p] + im[p] * im[p];
            if (!(betrag > 0) || !std::isfinite(betrag))
                return false;
            dRe[kk] = re[p] / betrag;
            dIm[kk] = -im[p] / betrag;
            if (k + 1 == n)
                break;
            const std::size_t q = index(k + 1, k);
            const double lr = re[q] * dRe[kk] - im[q] * dIm[kk];
            const double li = re[q] * dIm[kk] + im[q] * dRe[kk];
            lRe[kk] = lr;
            lIm[kk] = li;
            double* zr = re.data() + index(k + 1, 0);
            double* zi = im.data() + index(k + 1, 0);
            const double* pr = re.data() + index(k, 0);
            const double* pi = im.data() + index(k, 0);
            for (Eigen::Index j = k + 1; j < n; ++j) {
                zr[j] -= lr * pr[j] - li * pi[j];
                zi[j] -= lr * pi[j] + li * pr[j];
            }
        }
        return true;
    }
    void loese(double* yr, double* yi) const {
        for (Eigen::Index k = 0; k + 1 < n; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            if (tausch[kk]) {
                std::swap(yr[k], yr[k + 1]);
                std::swap(yi[k], yi[k + 1]);
            }
            yr[k + 1] -= lRe[kk] * yr[k] - lIm[kk] * yi[k];
            yi[k + 1] -= lRe[kk] * yi[k] + lIm[kk] * yr[k];
        }
        for (Eigen::Index k = n - 1; k >= 0; --k) {
            const double* ur = re.data() + index(k, 0);
            const double* ui = im.data() + index(k, 0);
            double sr = yr[k], si = yi[k];
            for (Eigen::Index j = k + 1; j < n; ++j) {
                sr -= ur[j] * yr[j] - ui[j] * yi[j];
                si -= ur[j] * yi[j] + ui[j] * yr[j];
            }
            const std::size_t kk = static_cast<std::size_t>(k);
            yr[k] = sr * dRe[kk] - si * dIm[kk];
            yi[k] = sr * dIm[kk] + si * dRe[kk];
        }
    }

    Eigen::Index n;
    double d;
    std::vector<double> b, c, minusH, re, im, lRe, lIm, dRe, dIm;
    std::vector<char> tausch;
    std::vector<double> yRe, yIm;
};

// The local maximum of |G(iω)|² near start: Newton's method on f' where f is
// concave, otherwise a step uphill of a tenth of ω; every step that does not
// raise f is halved. Returns ω and f there.
struct Maximum {
    double omega, f;
};
Maximum poliere(Auswerter& g, double start) {
    double omega = start, f, f1, f2;
    if (!g.werte(omega, f, f1, f2))
        return {omega, unendlich};
    for (int i = 0; i < 100; ++i) {
        const bool newton = f2 < 0;
        double schritt = newton ? -f1 / f2 : std::copysign(0.1 * omega, f1);
        schritt = std::clamp(schritt, -0.5 * omega, 0.5 * omega);
        // Newton's error after a step of δ is of order δ²/(ζ·ω) (quadratic
        // convergence, ζ·ω the peak's half width): after a step of 1e-8·ω
        // the maximum holds to rounding, and a smaller one that does not
        // raise f has met the rounding of f itself.
        const bool letzter = newton && std::abs(schritt) <= 1e-8 * omega;
        bool besser = false;
        for (int halbiert = 0; halbiert < 40 && std::abs(schritt) > 2 * eps * omega; ++halbiert) {
            double fn, f1n, f2n;
            if (g.werte(omega + schritt, fn, f1n, f2n) && fn >= f) {
                omega += schritt;
                besser = fn > f || std::abs(schritt) > 4 * eps * omega;
                f = fn;
                f1 = f1n;
                f2 = f2n;
                break;
            }
            if (letzter)
                break;
            schritt *= 0.5;
        }
        if (!besser || letzter || std::abs(schritt) <= 4 * eps * omega)
            break;
    }
    return {omega, f};
}

} // namespace

const char* beschreibeNormstatus(Normstatus status) {
    switch (status) {
    case Normstatus::konvergiert:
        return "converged";
    case Normstatus::instabil:
        return "unstable";
    case Normstatus::ungedaempft:
        return "undamped";
    case Normstatus::durchgriff:
        return "feedthrough";
    case Normstatus::ausserhalbDouble:
        return "beyond the range of double";
    }
    return "";
}

std::complex<double> berechneFrequenzgang(const Zustandsmatrizen& system, double omega) {
    Eigen::MatrixXcd m = -system.a.cast<Komplex>();
    m.diagonal().array() += Komplex(0, omega);
    const Eigen::VectorXcd x = m.partialPivLu().solve(system.b.cast<Komplex>());
    return (system.c.cast<Komplex>() * x)(0) + system.d;
}

namespace {

// A result beyond the range of double: no number of it can be trusted.
Normwert ausserhalbDouble() {
    Normwert ergebnis;
    ergebnis.status = Normstatus::ausserhalbDouble;
    ergebnis.wert = std::numeric_limits<double>::quiet_NaN();
    return ergebnis;
}

// The poles, the eigenvalues of the Hessenberg form (a copy of it is
// reduced); false where the QR step fails.
bool berechnePole(const Hessenbergform& hf, std::vector<Komplex>& pole) {
    Eigen::MatrixXd h = hf.h;
    return zerlegeFrancis(h, false, nullptr, nullptr, pole);
}

// The poles judged: one within rounding of the imaginary axis (achse), on
// either side, is undamped, its frequency (times tau) the result's ω; only
// one beyond it to the right is unstable. Either makes the norm infinite.
// The frequencies of the poles above the real axis go to kandidaten, where
// the peaks lie.
Normwert beurteilePole(const std::vector<Komplex>& pole, double achse, double tau,
                       std::vector<double>& kandidaten) {
    Normwert ergebnis;
    for (const Komplex& l : pole) {
        if (l.real() > achse) {
            ergebnis.status = Normstatus::instabil;
        } else if (-l.real() <= achse) {
            if (ergebnis.status == Normstatus::konvergiert)
                ergebnis.status = Normstatus::ungedaempft;
            ergebnis.omega = tau * std::abs(l.imag());
        }
        if (l.imag() > 0)
            kandidaten.push_back(l.imag());
    }
    if (ergebnis.status != Normstatus::konvergiert) {
        ergebnis.wert = unendlich;
        ergebnis.fehler = 0;
    }
    return ergebnis;
}

// The starts start[von] up to start[bis − 1] (as far as there are) polished;
// bestes is raised to the highest maximum found.
void poliereStarts(Auswerter& g, const std::vector<Maximum>& start, std::size_t von,
                   std::size_t bis, Maximum& bestes) {
    for (std::size_t i = von; i < start.size() && i < bis; ++i) {
        const Maximum m = poliere(g, start[i].omega);
        if (m.f > bestes.f)
            bestes = m;
    }
}

// The lower bound: ω = 0, ω → ∞ (|D|), and the first polierte of the pole
// frequencies polished, the highest |G|² first. start receives every pole
// frequency with |G|² there, in that order.
Maximum findeUntereSchranke(Auswerter& g, double d, const std::vector<double>& kandidaten,
                            std::size_t polierte, std::vector<Maximum>& start) {
    Maximum bestes{0.0, g.betragsquadrat(0.0)};
    if (d * d > bestes.f)
        bestes = {unendlich, d * d};
    for (double w : kandidaten)
        start.push_back({w, g.betragsquadrat(w)});
    std::sort(start.begin(), start.end(),
              [](const Maximum& x, const Maximum& y) { return x.f > y.f; });
    poliereStarts(g, start, 0, polierte, bestes);
    return bestes;
}

// The frequencies ω > 0 where |G(iω)| = γ, sorted: H(γ)'s eigenvalues on the
// imaginary axis within rounding; false where the QR step fails.
bool findeSchnitte(const Hessenbergform& hf, double d, double gamma,
                   std::vector<double>& schnitte) {
    // H(γ) with R = D² − γ² (a scalar for one input and one output), in
    // the Hessenberg coordinates (an orthogonal similarity of H).
    const double r = d * d - gamma * gamma;
    const Eigen::MatrixXd a0 = hf.h - (d / r) * hf.b * hf.c;
    // ‖H‖ (Frobenius) from its blocks, the rank-one ones as products of norms.
    const double normH =
        std::sqrt(2 * a0.squaredNorm() + std::pow(gamma / r * hf.b.squaredNorm(), 2) +
                  std::pow(gamma / r * hf.c.squaredNorm(), 2));
    std::vector<Komplex> mu;
    if (!berechneHamiltonQuadrat(a0, hf.b, hf.c, -gamma / r, gamma / r, mu))
        return false;
    // μ = λ² on the negative real axis within rounding: |Re λ| ≤ 1e-6·|λ|
    // + 1e3·ε·‖H‖ for λ = √μ, as |Im μ| = 2·|Re λ|·|Im λ|.
    const double grenze = 2e3 * eps * normH * normH;
    for (const Komplex& m : mu)
        if (m.real() <= grenze && std::abs(m.imag()) <= 2e-6 * std::abs(m) + grenze)
            schnitte.push_back(std::sqrt(-m).real());
    std::sort(schnitte.begin(), schnitte.end());
    return true;
}

// The highest |G|² at the midpoints of neighbouring crossings (f = −1 where
// there are fewer than two): where |G| exceeds γ lies between two of them; a
// spurious crossing only splits such an interval.
Maximum findeHoechsteMitte(Auswerter& g, const std::vector<double>& schnitte) {
    Maximum neu{0.0, -1.0};
    for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
        const double mitte = 0.5 * (schnitte[i] + schnitte[i + 1]);
        const double f = g.betragsquadrat(mitte);
        if (f > neu.f)
            neu = {mitte, f};
    }
    return neu;
}

// The level-set iteration from the lower bound bestes, which it raises, at
// most 100 levels (counted in iterationen): returns the level γ that no
// frequency exceeds, the certified upper bound (∞ where none was reached).
double iteriereNiveaus(Auswerter& g, const Hessenbergform& hf, double d, double toleranz,
                       Maximum& bestes, int& iterationen) {
    for (int schritt = 0; schritt < 100; ++schritt) {
        const double gammaUnten = std::sqrt(bestes.f);
        const double gamma = gammaUnten * (1 + 2 * toleranz);
        iterationen = schritt + 1;
        if (!(gamma > 0))
            return 0;
        std::vector<double> schnitte;
        if (!findeSchnitte(hf, d, gamma, schnitte))
            return unendlich;
        const Maximum neu = findeHoechsteMitte(g, schnitte);
        if (!(neu.f > gamma * gamma))
            return gamma;
        const Maximum m = poliere(g, neu.omega);
        bestes = m.f > neu.f ? m : neu;
    }
    return unendlich;
}

} // namespace

Normwert berechneHUnendlich(const Zustandsmatrizen& roh, double toleranz, bool zertifikat) {
    if (!istEndlich(roh))
        return ausserhalbDouble();
    const Zeitskaliert zs = skaliereZeit(gleicheAus(roh));
    const Ausgeglichen& ag = zs.ag;
    const Zustandsmatrizen& s = ag.s;
    const Eigen::Index n = s.a.rows();

    // The poles: stability, and where the peaks lie; from the Hessenberg form
    // that also serves the evaluations of G.
    const Hessenbergform hf = bildeHessenberg(s);
    std::vector<Komplex> pole;
    if (!berechnePole(hf, pole))
        return ausserhalbDouble();
    std::vector<double> kandidaten;
    Normwert ergebnis = beurteilePole(pole, 64 * eps * s.a.norm(), zs.tau, kandidaten);
    if (ergebnis.status != Normstatus::konvergiert)
        return ergebnis;

    Auswerter g(hf, s.d);
    std::vector<Maximum> start;
    Maximum bestes = findeUntereSchranke(g, s.d, kandidaten, zertifikat ? 2 : 3, start);
    const double gammaOben =
        zertifikat ? iteriereNiveaus(g, hf, s.d, toleranz, bestes, ergebnis.iterationen)
                   : unendlich;
    // A peak that rises less than about √ε above γ crosses the level
    // near-tangentially: its pair of crossings is a double eigenvalue, which
    // rounding moves off the axis by the order of √ε, and the level set may
    // not see it. Every pole's own maximum polished finds such a peak near a
    // pole; the bound takes in 4·√ε relative for one elsewhere.
    if (zertifikat)
        poliereStarts(g, start, 2, start.size(), bestes);
    ergebnis.wert = ag.skala * std::sqrt(bestes.f);
    ergebnis.omega = zs.tau * bestes.omega;
    ergebnis.fehler = ag.skala * std::max(gammaOben - std::sqrt(bestes.f), 0.0) +
                      (zertifikat ? 4 * std::sqrt(eps) : 0.0) * ergebnis.wert +
                      16 * eps * static_cast<double>(n) * ergebnis.wert;
    if (!std::isfinite(ergebnis.wert) || (zertifikat && !std::isfinite(ergebnis.fehler)))
        ergebnis.status = Normstatus::ausserhalbDouble;
    return ergebnis;
}

std::vector<Normspitze> berechneSpitzen(const Zustandsmatrizen& roh) {
    std::vector<Normspitze> spitzen;
    if (!istEndlich(roh))
        return spitzen;
    const Zeitskaliert zs = skaliereZeit(gleicheAus(roh));
    const Ausgeglichen& ag = zs.ag;
    const Hessenbergform hf = bildeHessenberg(ag.s);
    std::vector<Komplex> pole;
    if (!berechnePole(hf, pole))
        return spitzen;
    // Stable only where every pole lies beyond rounding left of the axis
    // (as berechneHUnendlich judges it).
    const double achse = 64 * eps * ag.s.a.norm();
    for (const Komplex& l : pole)
        if (!(-l.real() > achse))
            return spitzen;
    Auswerter g(hf, ag.s.d);
    std::vector<Maximum> maxima;
    for (const Komplex& l : pole) {
        if (!(l.imag() > 0))
            continue;
        const Maximum m = poliere(g, l.imag());
        if (!std::isfinite(m.f))
            return {};
        // Two poles whose maxima are one within Newton's accuracy (1e-8·ω).
        bool neu = true;
        for (Maximum& x : maxima)
            if (std::abs(x.omega - m.omega) <= 1e-6 * m.omega) {
                x = m.f > x.f ? m : x;
                neu = false;
            }
        if (neu)
            maxima.push_back(m);
    }
    std::sort(maxima.begin(), maxima.end(),
              [](const Maximum& x, const Maximum& y) { return x.f > y.f; });
    for (const Maximum& m : maxima)
        spitzen.push_back({zs.tau * m.omega, ag.skala * std::sqrt(m.f)});
    return spitzen;
}

namespace {

// T·X + X·Tᵀ + Q̃ = 0 for the quasi-triangular T of a real Schur form and a
// symmetric Q̃ (qt(i, j) its entries): X is symmetric, so only the blocks on
// and above the diagonal are solved, each mirrored below. x is n×n on entry;
// nothing is allocated but the list of T's blocks.
template <class Rechte>
void loeseLyapunovSchur(const Eigen::MatrixXd& t, const Rechte& qt, Eigen::MatrixXd& x) {
    using Index = Eigen::Index;
    const Index n = t.rows();
    // The blocks of the quasi-triangular T: 1×1 or 2×2.
    std::vector<Index> anfang;
    anfang.reserve(static_cast<std::size_t>(n) + 1);
    for (Index k = 0; k < n;) {
        anfang.push_back(k);
        k += (k + 1 < n && t(k + 1, k) != 0.0) ? 2 : 1;
    }
    anfang.push_back(n);
    const std::size_t bloecke = anfang.size() - 1;
    // T·X + X·Tᵀ = −Q̃ block by block from the last column: for the block
    // (i, j), i ≤ j,
    //   T_ii·X_ij + X_ij·T_jjᵀ = −Q̃_ij − Σ_{k>i} T_ik·X_kj − Σ_{l>j} X_il·T_jlᵀ
    // (Bartels and Stewart, Comm. ACM 15, 1972), a Sylvester equation of at
    // most 4 unknowns, (I ⊗ T_ii + T_jj ⊗ I)·vec X_ij, solved by Gaussian
    // elimination with partial pivoting.
    for (std::size_t bj = bloecke; bj-- > 0;) {
        const Index j = anfang[bj], qj = anfang[bj + 1] - j;
        for (std::size_t bi = bj + 1; bi-- > 0;) {
            const Index i = anfang[bi], pi = anfang[bi + 1] - i;
            const Index m = pi * qj;
            double k[4][4] = {}, v[4] = {};
            for (Index c = 0; c < qj; ++c)
                for (Index r = 0; r < pi; ++r) {
                    double summe = -qt(i + r, j + c);
                    for (Index l = i + pi; l < n; ++l)
                        summe -= t(i + r, l) * x(l, j + c);
                    for (Index l = j + qj; l < n; ++l)
                        summe -= x(i + r, l) * t(j + c, l);
                    const Index zeile = c * pi + r;
                    v[zeile] = summe;
                    for (Index r2 = 0; r2 < pi; ++r2)
                        k[zeile][c * pi + r2] += t(i + r, i + r2);
                    for (Index c2 = 0; c2 < qj; ++c2)
                        k[zeile][c2 * pi + r] += t(j + c, j + c2);
                }
            for (Index s = 0; s < m; ++s) {
                Index p = s;
                for (Index z = s + 1; z < m; ++z)
                    if (std::abs(k[z][s]) > std::abs(k[p][s]))
                        p = z;
                if (p != s) {
                    for (Index z = 0; z < m; ++z)
                        std::swap(k[s][z], k[p][z]);
                    std::swap(v[s], v[p]);
                }
                for (Index z = s + 1; z < m; ++z) {
                    const double f = k[z][s] / k[s][s];
                    for (Index y = s; y < m; ++y)
                        k[z][y] -= f * k[s][y];
                    v[z] -= f * v[s];
                }
            }
            for (Index s = m; s-- > 0;) {
                double summe = v[s];
                for (Index y = s + 1; y < m; ++y)
                    summe -= k[s][y] * v[y];
                v[s] = summe / k[s][s];
            }
            for (Index c = 0; c < qj; ++c)
                for (Index r = 0; r < pi; ++r)
                    x(i + r, j + c) = x(j + c, i + r) = v[c * pi + r];
        }
    }
}

} // namespace

Eigen::MatrixXd loeseLyapunov(const Eigen::MatrixXd& a, const Eigen::MatrixXd& q) {
    const Eigen::RealSchur<Eigen::MatrixXd> schur(a);
    if (schur.info() != Eigen::Success)
        return Eigen::MatrixXd::Constant(a.rows(), a.cols(),
                                         std::numeric_limits<double>::quiet_NaN());
    const Eigen::MatrixXd& u = schur.matrixU();
    const Eigen::MatrixXd qt = u.transpose() * (0.5 * (q + q.transpose())) * u;
    Eigen::MatrixXd x(a.rows(), a.cols());
    loeseLyapunovSchur(
        schur.matrixT(), [&](Eigen::Index i, Eigen::Index j) { return qt(i, j); }, x);
    return u * x * u.transpose();
}

Normwert berechneH2(const Zustandsmatrizen& roh) {
    if (!istEndlich(roh))
        return ausserhalbDouble();
    Normwert ergebnis;
    const Ausgeglichen ag = gleicheAus(roh);
    const Zustandsmatrizen& s = ag.s;
    const Eigen::Index n = s.a.rows();
    // The real Schur form T = Uᵀ·A·U from the Hessenberg form, with Uᵀ·b and
    // c·U carried along (U is never formed).
    const Hessenbergform hf = bildeHessenberg(s);
    Eigen::MatrixXd t = hf.h;
    Eigen::VectorXd bt = hf.b;
    Eigen::RowVectorXd ct = hf.c;
    std::vector<Komplex> pole;
    if (!zerlegeFrancis(t, true, bt.data(), ct.data(), pole))
        return ausserhalbDouble();
    // The poles: stability and the smallest decay rate.
    double kleinsteAbklingung = unendlich;
    // Within rounding of the imaginary axis (either side) undamped, beyond it
    // to the right unstable, as in berechneHUnendlich.
    const double normT = t.norm();
    const double achse = 64 * eps * normT;
    for (const Komplex& l : pole) {
        if (l.real() > achse)
            ergebnis.status = Normstatus::instabil;
        else if (-l.real() <= achse && ergebnis.status == Normstatus::konvergiert)
            ergebnis.status = Normstatus::ungedaempft;
        kleinsteAbklingung = std::min(kleinsteAbklingung, -l.real());
    }
    if (ergebnis.status == Normstatus::konvergiert && s.d != 0)
        ergebnis.status = Normstatus::durchgriff;
    if (ergebnis.status != Normstatus::konvergiert) {
        ergebnis.wert = unendlich;
        return ergebnis;
    }
    // The Gramian in Schur coordinates: T·X + X·Tᵀ + (Uᵀb)(Uᵀb)ᵀ = 0, then
    // h2² = (c·U)·X·(c·U)ᵀ.
    Eigen::MatrixXd x(n, n);
    loeseLyapunovSchur(
        t, [&](Eigen::Index i, Eigen::Index j) { return bt[i] * bt[j]; }, x);
    const double h22 = ct * x * ct.transpose();
    ergebnis.wert = ag.skala * std::sqrt(std::max(h22, 0.0));
    // First-order: the Lyapunov operator's smallest singular value is about
    // 2·min(−Re λ) for a normal A; the relative error of h2 is half h2²'s.
    const double relativ = static_cast<double>(n) * eps * normT / (2 * kleinsteAbklingung);
    ergebnis.fehler = 0.5 * relativ * ergebnis.wert + 4 * eps * ergebnis.wert;
    if (!std::isfinite(ergebnis.wert))
        ergebnis.status = Normstatus::ausserhalbDouble;
    return ergebnis;
}
