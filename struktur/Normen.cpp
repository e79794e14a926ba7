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

// The eigenvalues of a real matrix from its real Schur form alone (no
// vectors): the 1×1 blocks, and λ = (a + d)/2 ± √(((a − d)/2)² + b·c) of each
// 2×2 block [a, b; c, d].
std::vector<Komplex> berechneEigenwerte(const Eigen::MatrixXd& m) {
    Eigen::RealSchur<Eigen::MatrixXd> schur(m, false);
    const Eigen::MatrixXd& t = schur.matrixT();
    const Eigen::Index n = t.rows();
    std::vector<Komplex> werte;
    for (Eigen::Index k = 0; k < n;) {
        if (k + 1 < n && t(k + 1, k) != 0.0) {
            const double mitte = 0.5 * (t(k, k) + t(k + 1, k + 1));
            const double p = 0.5 * (t(k, k) - t(k + 1, k + 1));
            const double disk = p * p + t(k, k + 1) * t(k + 1, k);
            if (disk < 0) {
                werte.emplace_back(mitte, std::sqrt(-disk));
                werte.emplace_back(mitte, -std::sqrt(-disk));
            } else {
                werte.emplace_back(mitte + std::sqrt(disk), 0.0);
                werte.emplace_back(mitte - std::sqrt(disk), 0.0);
            }
            k += 2;
        } else {
            werte.emplace_back(t(k, k), 0.0);
            ++k;
        }
    }
    return werte;
}

// G(iω) and its first two derivatives in ω from the Hessenberg form
// A = Q·H·Qᵀ: (iωI − H) is factored by Gaussian elimination with pivoting
// between neighbouring rows (Golub and Van Loan, 3.5.5), O(n²) per ω:
//   G = c·y1 + d, G' = −i·c·y2, G'' = −2·c·y3,  y_{k+1} = (iωI − H)⁻¹·y_k, y0 = b.
class Auswerter {
  public:
    explicit Auswerter(const Zustandsmatrizen& s) : d(s.d) {
        Eigen::HessenbergDecomposition<Eigen::MatrixXd> hd(s.a);
        h = hd.matrixH();
        const Eigen::MatrixXd q = hd.matrixQ();
        bh = q.transpose() * s.b;
        ch = s.c * q;
        const Eigen::Index n = h.rows();
        lu.resize(n, n);
        faktor.resize(n);
        tausch.assign(static_cast<std::size_t>(n), 0);
        y1.resize(n);
        y2.resize(n);
        y3.resize(n);
    }

    // |G(iω)|² and its derivatives f', f''; false where iωI − H is singular.
    bool werte(double omega, double& f, double& f1, double& f2, Komplex* g = nullptr) {
        if (!zerlege(omega))
            return false;
        y1 = bh.cast<Komplex>();
        loese(y1);
        y2 = y1;
        loese(y2);
        y3 = y2;
        loese(y3);
        const Komplex ch0 = ch.cast<Komplex>() * y1;
        const Komplex G = ch0 + d;
        const Komplex G1 = Komplex(0, -1) * Komplex(ch.cast<Komplex>() * y2);
        const Komplex G2 = -2.0 * Komplex(ch.cast<Komplex>() * y3);
        f = std::norm(G);
        f1 = 2 * std::real(std::conj(G) * G1);
        f2 = 2 * (std::norm(G1) + std::real(std::conj(G) * G2));
        if (g)
            *g = G;
        return std::isfinite(f);
    }
    double betragsquadrat(double omega) {
        double f, f1, f2;
        return werte(omega, f, f1, f2) ? f : unendlich;
    }

  private:
    bool zerlege(double omega) {
        const Eigen::Index n = h.rows();
        lu = -h.cast<Komplex>();
        lu.diagonal().array() += Komplex(0, omega);
        for (Eigen::Index k = 0; k + 1 < n; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            tausch[kk] = std::abs(lu(k + 1, k)) > std::abs(lu(k, k));
            if (tausch[kk])
                for (Eigen::Index j = k; j < n; ++j)
                    std::swap(lu(k, j), lu(k + 1, j));
            if (lu(k, k) == 0.0)
                return false;
            const Komplex l = lu(k + 1, k) / lu(k, k);
            faktor[k] = l;
            for (Eigen::Index j = k + 1; j < n; ++j)
                lu(k + 1, j) -= l * lu(k, j);
        }
        return n == 0 || lu(n - 1, n - 1) != 0.0;
    }
    void loese(Eigen::VectorXcd& y) const {
        const Eigen::Index n = h.rows();
        for (Eigen::Index k = 0; k + 1 < n; ++k) {
            if (tausch[static_cast<std::size_t>(k)])
                std::swap(y[k], y[k + 1]);
            y[k + 1] -= faktor[k] * y[k];
        }
        for (Eigen::Index k = n - 1; k >= 0; --k) {
            Komplex summe = y[k];
            for (Eigen::Index j = k + 1; j < n; ++j)
                summe -= lu(k, j) * y[j];
            y[k] = summe / lu(k, k);
        }
    }

    double d;
    Eigen::MatrixXd h;
    Eigen::VectorXd bh;
    Eigen::RowVectorXd ch;
    Eigen::MatrixXcd lu;
    Eigen::VectorXcd faktor, y1, y2, y3;
    std::vector<char> tausch;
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
        double schritt = f2 < 0 ? -f1 / f2 : std::copysign(0.1 * omega, f1);
        schritt = std::clamp(schritt, -0.5 * omega, 0.5 * omega);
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
            schritt *= 0.5;
        }
        if (!besser || std::abs(schritt) <= 4 * eps * omega)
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

Normwert berechneHUnendlich(const Zustandsmatrizen& roh, double toleranz, bool zertifikat) {
    Normwert ergebnis;
    if (!istEndlich(roh)) {
        ergebnis.status = Normstatus::ausserhalbDouble;
        ergebnis.wert = std::numeric_limits<double>::quiet_NaN();
        return ergebnis;
    }
    const Ausgeglichen ag = gleicheAus(roh);
    const Zustandsmatrizen& s = ag.s;
    const Eigen::Index n = s.a.rows();

    // The poles: stability, and where the peaks lie.
    const double normA = s.a.norm();
    std::vector<double> kandidaten;
    for (const Komplex& l : berechneEigenwerte(s.a)) {
        if (l.real() > 0) {
            ergebnis.status = Normstatus::instabil;
        } else if (-l.real() <= 64 * eps * normA) {
            if (ergebnis.status == Normstatus::konvergiert)
                ergebnis.status = Normstatus::ungedaempft;
            ergebnis.omega = std::abs(l.imag());
        }
        if (l.imag() > 0)
            kandidaten.push_back(l.imag());
    }
    if (ergebnis.status != Normstatus::konvergiert) {
        ergebnis.wert = unendlich;
        ergebnis.fehler = 0;
        return ergebnis;
    }

    Auswerter g(s);
    // The lower bound: ω = 0, ω → ∞ (|D|), and the best few pole frequencies
    // polished.
    Maximum bestes{0.0, g.betragsquadrat(0.0)};
    if (s.d * s.d > bestes.f)
        bestes = {unendlich, s.d * s.d};
    std::vector<Maximum> start;
    for (double w : kandidaten)
        start.push_back({w, g.betragsquadrat(w)});
    std::sort(start.begin(), start.end(),
              [](const Maximum& x, const Maximum& y) { return x.f > y.f; });
    for (std::size_t i = 0; i < start.size() && i < (zertifikat ? 2u : 3u); ++i) {
        const Maximum m = poliere(g, start[i].omega);
        if (m.f > bestes.f)
            bestes = m;
    }

    // The level-set iteration.
    double gammaOben = unendlich;
    for (int schritt = 0; schritt < 100 && zertifikat; ++schritt) {
        const double gammaUnten = std::sqrt(bestes.f);
        const double gamma = gammaUnten * (1 + 2 * toleranz);
        ergebnis.iterationen = schritt + 1;
        if (!(gamma > 0)) {
            gammaOben = 0;
            break;
        }
        // H(γ) with R = D² − γ² (a scalar for one input and one output).
        const double r = s.d * s.d - gamma * gamma;
        const Eigen::MatrixXd a0 = s.a - (s.d / r) * s.b * s.c;
        Eigen::MatrixXd ham(2 * n, 2 * n);
        ham.topLeftCorner(n, n) = a0;
        ham.topRightCorner(n, n) = (-gamma / r) * s.b * s.b.transpose();
        ham.bottomLeftCorner(n, n) = (gamma / r) * s.c.transpose() * s.c;
        ham.bottomRightCorner(n, n) = -a0.transpose();
        const double normH = ham.norm();
        std::vector<double> schnitte;
        for (const Komplex& l : berechneEigenwerte(ham))
            if (l.imag() >= 0 && std::abs(l.real()) <= 1e-6 * std::abs(l) + 1e3 * eps * normH)
                schnitte.push_back(l.imag());
        std::sort(schnitte.begin(), schnitte.end());
        // Where |G| exceeds γ lies between two neighbouring crossings; a
        // spurious crossing only splits such an interval.
        Maximum neu{0.0, -1.0};
        for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
            const double mitte = 0.5 * (schnitte[i] + schnitte[i + 1]);
            const double f = g.betragsquadrat(mitte);
            if (f > neu.f)
                neu = {mitte, f};
        }
        if (!(neu.f > gamma * gamma)) {
            gammaOben = gamma;
            break;
        }
        const Maximum m = poliere(g, neu.omega);
        bestes = m.f > neu.f ? m : neu;
    }
    ergebnis.wert = ag.skala * std::sqrt(bestes.f);
    ergebnis.omega = bestes.omega;
    ergebnis.fehler = ag.skala * std::max(gammaOben - std::sqrt(bestes.f), 0.0) +
                      16 * eps * static_cast<double>(n) * ergebnis.wert;
    if (!std::isfinite(ergebnis.wert) || (zertifikat && !std::isfinite(ergebnis.fehler)))
        ergebnis.status = Normstatus::ausserhalbDouble;
    return ergebnis;
}

namespace {

// T·X + X·Tᵀ + Q̃ = 0 for the quasi-triangular T of a real Schur form.
Eigen::MatrixXd loeseLyapunovSchur(const Eigen::MatrixXd& t, const Eigen::MatrixXd& qt) {
    const Eigen::Index n = t.rows();
    // The blocks of the quasi-triangular T: 1×1 or 2×2.
    std::vector<Eigen::Index> anfang;
    for (Eigen::Index k = 0; k < n;) {
        anfang.push_back(k);
        k += (k + 1 < n && t(k + 1, k) != 0.0) ? 2 : 1;
    }
    anfang.push_back(n);
    const std::size_t bloecke = anfang.size() - 1;
    // T·X + X·Tᵀ = −Q̃ block by block from the last: for the block (i, j),
    //   T_ii·X_ij + X_ij·T_jjᵀ = −Q̃_ij − Σ_{k>i} T_ik·X_kj − Σ_{l>j} X_il·T_jlᵀ,
    // a Sylvester equation of at most 4 unknowns, (I ⊗ T_ii + T_jj ⊗ I)·vec X_ij.
    Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, n);
    for (std::size_t bj = bloecke; bj-- > 0;) {
        const Eigen::Index j = anfang[bj], qj = anfang[bj + 1] - j;
        for (std::size_t bi = bloecke; bi-- > 0;) {
            const Eigen::Index i = anfang[bi], pi = anfang[bi + 1] - i;
            Eigen::Matrix2d rechts = Eigen::Matrix2d::Zero();
            rechts.topLeftCorner(pi, qj) = -qt.block(i, j, pi, qj);
            const Eigen::Index nachI = n - (i + pi), nachJ = n - (j + qj);
            if (nachI > 0)
                rechts.topLeftCorner(pi, qj) -=
                    t.block(i, i + pi, pi, nachI) * x.block(i + pi, j, nachI, qj);
            if (nachJ > 0)
                rechts.topLeftCorner(pi, qj) -=
                    x.block(i, j + qj, pi, nachJ) * t.block(j, j + qj, qj, nachJ).transpose();
            Eigen::Matrix4d kron = Eigen::Matrix4d::Zero();
            const Eigen::Index m = pi * qj;
            for (Eigen::Index c = 0; c < qj; ++c)
                for (Eigen::Index r = 0; r < pi; ++r) {
                    const Eigen::Index zeile = c * pi + r;
                    for (Eigen::Index r2 = 0; r2 < pi; ++r2)
                        kron(zeile, c * pi + r2) += t(i + r, i + r2);
                    for (Eigen::Index c2 = 0; c2 < qj; ++c2)
                        kron(zeile, c2 * pi + r) += t(j + c, j + c2);
                }
            Eigen::Vector4d v = Eigen::Vector4d::Zero();
            for (Eigen::Index c = 0; c < qj; ++c)
                for (Eigen::Index r = 0; r < pi; ++r)
                    v[c * pi + r] = rechts(r, c);
            Eigen::Vector4d loesung = Eigen::Vector4d::Zero();
            loesung.head(m) = kron.topLeftCorner(m, m).fullPivLu().solve(v.head(m));
            for (Eigen::Index c = 0; c < qj; ++c)
                for (Eigen::Index r = 0; r < pi; ++r)
                    x(i + r, j + c) = loesung[c * pi + r];
        }
    }
    return x;
}

} // namespace

Eigen::MatrixXd loeseLyapunov(const Eigen::MatrixXd& a, const Eigen::MatrixXd& q) {
    Eigen::RealSchur<Eigen::MatrixXd> schur(a);
    const Eigen::MatrixXd& u = schur.matrixU();
    const Eigen::MatrixXd p =
        u * loeseLyapunovSchur(schur.matrixT(), u.transpose() * q * u) * u.transpose();
    return 0.5 * (p + p.transpose());
}

Normwert berechneH2(const Zustandsmatrizen& roh) {
    Normwert ergebnis;
    if (!istEndlich(roh)) {
        ergebnis.status = Normstatus::ausserhalbDouble;
        ergebnis.wert = std::numeric_limits<double>::quiet_NaN();
        return ergebnis;
    }
    const Ausgeglichen ag = gleicheAus(roh);
    const Zustandsmatrizen& s = ag.s;
    const Eigen::Index n = s.a.rows();
    Eigen::RealSchur<Eigen::MatrixXd> schur(s.a);
    const Eigen::MatrixXd& t = schur.matrixT();
    // The poles from T's blocks: stability and the smallest decay rate.
    double kleinsteAbklingung = unendlich;
    const double normT = t.norm();
    for (Eigen::Index k = 0; k < n;) {
        const bool paar = k + 1 < n && t(k + 1, k) != 0.0;
        const double re = paar ? 0.5 * (t(k, k) + t(k + 1, k + 1)) : t(k, k);
        if (re > 0)
            ergebnis.status = Normstatus::instabil;
        else if (-re <= 64 * eps * normT && ergebnis.status == Normstatus::konvergiert)
            ergebnis.status = Normstatus::ungedaempft;
        kleinsteAbklingung = std::min(kleinsteAbklingung, -re);
        k += paar ? 2 : 1;
    }
    if (ergebnis.status == Normstatus::konvergiert && s.d != 0)
        ergebnis.status = Normstatus::durchgriff;
    if (ergebnis.status != Normstatus::konvergiert) {
        ergebnis.wert = unendlich;
        return ergebnis;
    }
    // The Gramian in Schur coordinates: T·X + X·Tᵀ + (Uᵀb)(Uᵀb)ᵀ = 0, then
    // h2² = (c·U)·X·(c·U)ᵀ.
    const Eigen::MatrixXd& u = schur.matrixU();
    const Eigen::VectorXd bt = u.transpose() * s.b;
    const Eigen::RowVectorXd ct = s.c * u;
    const Eigen::MatrixXd x = loeseLyapunovSchur(t, bt * bt.transpose());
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
