/*
 * Turns masses, springs and dampers into stiffness and damping matrices, undamped modes, and the
 * first-order form x' = A·x + B·u, y = C·x + D·u. The undamped modes come from one symmetric
 * eigenvalue solve, which both damping constructions and the mode table share. Everything about
 * the whole system runs along a second path: the absorbers are appended to M, C and K, A is built
 * from these, and the input and output vectors or the poles follow from A. Nothing is kept between
 * calls; the shared convention is the index order, structure first, then absorbers, and all
 * displacements before all velocities.
 */
#include "Struktur.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Konstanten.h"
namespace {

using konstanten::pi;

// The undamped modes of K·φ = ω²·M·φ for diagonal M: the symmetric problem
// M^(−1/2)·K·M^(−1/2)·ψ = ω²·ψ, φ = M^(−1/2)·ψ (Golub and Van Loan, 8.7).
struct Ungedaempft {
    // Ascending, as the solver returns them, so entries 0 and 1 are the two lowest modes. Rounding
    // can leave a zero eigenvalue slightly negative.
    Eigen::VectorXd omega2;
    Eigen::MatrixXd formen; // columns φ, φᵀ·M·φ = 1
};

Ungedaempft berechneUngedaempft(const Eigen::VectorXd& masse, const Eigen::MatrixXd& steifigkeit) {
    // Every mass must be positive, since its root is inverted here.
    const Eigen::VectorXd w = masse.cwiseSqrt().cwiseInverse();
    const Eigen::MatrixXd s = w.asDiagonal() * steifigkeit * w.asDiagonal();
    // The solver reads only one triangle; averaging with the transpose lets both count equally
    // where rounding made them differ.
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> loeser(0.5 * (s + s.transpose()));
    return {loeser.eigenvalues(), w.asDiagonal() * loeser.eigenvectors()};
}

} // namespace

// Each storey stiffness goes onto the diagonal of the floors it joins and, negated, between them.
// Storeys (3, 2) give [5, −2; −2, 2]: the top floor has no storey above it, so its diagonal keeps
// a single term.
Eigen::MatrixXd berechneStockwerkssteifigkeit(const Eigen::VectorXd& stockwerke) {
    const Eigen::Index n = stockwerke.size();
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        k(i, i) += stockwerke[i];
        if (i + 1 < n) {
            k(i, i) += stockwerke[i + 1];
            k(i, i + 1) = -stockwerke[i + 1];
            k(i + 1, i) = -stockwerke[i + 1];
        }
    }
    return k;
}

Rayleigh berechneRayleigh(const Eigen::VectorXd& masse, const Eigen::MatrixXd& steifigkeit,
                          double zeta) {
    const Ungedaempft u = berechneUngedaempft(masse, steifigkeit);
    const double w1 = std::sqrt(u.omega2[0]);
    if (u.omega2.size() < 2)
        return {2 * zeta * w1, 0.0};
    const double w2 = std::sqrt(u.omega2[1]);
    // With ω1 = 2, ω2 = 6 and ζ = 0.05 this gives α = 0.15 and β = 0.0125; the ratio α/(2ω) +
    // β·ω/2 is then 0.05 at both frequencies, lower between them and higher outside.
    return {2 * zeta * w1 * w2 / (w1 + w2), 2 * zeta / (w1 + w2)};
}

Eigen::MatrixXd berechneModaleDaempfung(const Eigen::VectorXd& masse,
                                        const Eigen::MatrixXd& steifigkeit, double zeta) {
    const Ungedaempft u = berechneUngedaempft(masse, steifigkeit);
    // Φ is mass-normalised, so mi = 1.
    const Eigen::VectorXd faktor = 2 * zeta * u.omega2.cwiseMax(0.0).cwiseSqrt();
    // Since Φᵀ·M·Φ = I, M·Φ is the inverse of Φᵀ. The product below therefore satisfies Φᵀ·C·Φ =
    // diag(2ζ·ωi) without inverting a matrix.
    const Eigen::MatrixXd mphi = masse.asDiagonal() * u.formen;
    const Eigen::MatrixXd c = mphi * faktor.asDiagonal() * mphi.transpose();
    return 0.5 * (c + c.transpose());
}

std::vector<Eigenform> berechneEigenformen(const Struktur& struktur, int bezug) {
    const Ungedaempft u = berechneUngedaempft(struktur.masse, struktur.steifigkeit);
    std::vector<Eigenform> formen;
    const Eigen::Index n = struktur.masse.size();
    const Eigen::VectorXd eins = Eigen::VectorXd::Ones(n);
    for (Eigen::Index j = 0; j < n; ++j) {
        Eigenform e;
        // A rigid-body mode may come out as a tiny negative ω²; clamping makes its frequency 0
        // instead of NaN.
        e.omega = std::sqrt(std::max(u.omega2[j], 0.0));
        e.frequenz = e.omega / (2 * pi);
        Eigen::VectorXd phi = u.formen.col(j);
        Eigen::Index groesste = 0;
        phi.cwiseAbs().maxCoeff(&groesste);
        // A reference outside the structure reads as 0 and so is handled like a node.
        const double amBezug = bezug >= 0 && bezug < n ? phi[bezug] : 0.0;
        // A reference entry below 1e-12 of the largest counts as a node.
        e.istBezogen = std::abs(amBezug) > 1e-12 * std::abs(phi[groesste]);
        phi /= e.istBezogen ? amBezug : phi[groesste];
        const double mstern = phi.dot(struktur.masse.asDiagonal() * phi);
        e.modaleMasse = e.istBezogen ? mstern : std::numeric_limits<double>::infinity();
        // Uses the finite mstern, not modaleMasse, so the ratio stays meaningful at a node. It
        // does not depend on the scaling of φ, which cancels.
        e.daempfungsgrad = e.omega > 0 ? phi.dot(struktur.daempfung * phi) / (2 * e.omega * mstern)
                                       : std::numeric_limits<double>::quiet_NaN();
        // At a node, Γ = ψ_ref·ψᵀM1/ψᵀMψ of any shape ψ: 0, as m* is infinite.
        e.beteiligung = e.istBezogen ? phi.dot(struktur.masse.asDiagonal() * eins) / mstern : 0.0;
        e.form = phi;
        formen.push_back(e);
    }
    return formen;
}

Gesamtmatrizen berechneGesamtmatrizen(const Strukturmodell& modell) {
    const Eigen::Index n = modell.struktur.masse.size();
    // Absorber t has index n + t: with three floors and two absorbers the matrices are 5×5 and the
    // second absorber is at index 4.
    const Eigen::Index gesamt = n + static_cast<Eigen::Index>(modell.tilger.size());
    Gesamtmatrizen g;
    g.masse = Eigen::VectorXd::Zero(gesamt);
    g.masse.head(n) = modell.struktur.masse;
    g.steifigkeit = Eigen::MatrixXd::Zero(gesamt, gesamt);
    g.daempfung = Eigen::MatrixXd::Zero(gesamt, gesamt);
    g.steifigkeit.topLeftCorner(n, n) = modell.struktur.steifigkeit;
    g.daempfung.topLeftCorner(n, n) = modell.struktur.daempfung;
    // Contributions are added, so several absorbers may share one degree of freedom. The
    // structure's blocks must be in place before this loop.
    for (std::size_t t = 0; t < modell.tilger.size(); ++t) {
        const Tilger& tl = modell.tilger[t];
        const Eigen::Index i = tl.freiheitsgrad, a = n + static_cast<Eigen::Index>(t);
        g.masse[a] = tl.masse;
        // A two-node element between i and a: [k, −k; −k, k].
        for (auto [matrix, wert] :
             {std::pair{&g.steifigkeit, tl.feder}, std::pair{&g.daempfung, tl.daempfer}}) {
            (*matrix)(i, i) += wert;
            (*matrix)(a, a) += wert;
            (*matrix)(i, a) -= wert;
            (*matrix)(a, i) -= wert;
        }
    }
    return g;
}

Eigen::MatrixXd berechneSystemmatrix(const Strukturmodell& modell) {
    const Gesamtmatrizen g = berechneGesamtmatrizen(modell);
    const Eigen::Index n = g.masse.size();
    const Eigen::VectorXd minv = g.masse.cwiseInverse();
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(2 * n, 2 * n);
    // The upper half states that the derivative of q is q'; the lower half is the equation of
    // motion divided by the masses.
    a.topRightCorner(n, n).setIdentity();
    a.bottomLeftCorner(n, n) = -(minv.asDiagonal() * g.steifigkeit);
    a.bottomRightCorner(n, n) = -(minv.asDiagonal() * g.daempfung);
    return a;
}

Zustandsmatrizen berechneZustandsraum(const Strukturmodell& modell, Eingang eingang,
                                      Ausgang ausgang) {
    Zustandsmatrizen z;
    z.a = berechneSystemmatrix(modell);
    const Eigen::Index n = z.a.rows() / 2;
    const Eigen::Index ns = modell.struktur.masse.size();
    // B must be complete before the switch, because the acceleration output reads its feedthrough
    // from it.
    z.b = Eigen::VectorXd::Zero(2 * n);
    double minvF = 0; // (M⁻¹·e_f) at the observed degree of freedom
    if (eingang.art == Anregung::kraft)
        z.b[n + eingang.freiheitsgrad] = 1 / modell.struktur.masse[eingang.freiheitsgrad];
    else
        z.b.tail(n).setConstant(-1);
    z.c = Eigen::RowVectorXd::Zero(2 * n);
    const Eigen::Index i = ausgang.index;
    switch (ausgang.art) {
    case Groesse::weg:
        z.c[i] = 1;
        break;
    case Groesse::drift:
        // Storey 0 stands on the ground, to which the coordinates are relative, so its drift is
        // simply q_0.
        z.c[i] = 1;
        if (i > 0)
            z.c[i - 1] = -1;
        break;
    case Groesse::hub:
        z.c[modell.tilger[static_cast<std::size_t>(i)].freiheitsgrad] = 1;
        // Here n counts absorbers too, while ns counts the structure alone: absorber i has its
        // displacement at ns + i and its velocity at n + ns + i.
        z.c[ns + i] = -1;
        break;
    case Groesse::federkraft: {
        // C2·(q_f − q_a) and D2·(q_f' − q_a'), the absorber's spring and damper.
        const Tilger& t = modell.tilger[static_cast<std::size_t>(i)];
        z.c[t.freiheitsgrad] = t.feder;
        z.c[ns + i] = -t.feder;
        break;
    }
    case Groesse::daempferkraft: {
        const Tilger& t = modell.tilger[static_cast<std::size_t>(i)];
        z.c[n + t.freiheitsgrad] = t.daempfer;
        z.c[n + ns + i] = -t.daempfer;
        break;
    }
    case Groesse::beschleunigung:
        // Row n + i of A is the equation for q_i''. Under ground motion it leaves out the −a held
        // in B, which makes the output the absolute acceleration.
        z.c = z.a.row(n + i);
        // M is diagonal, so a force acts instantly only on the acceleration of its own degree of
        // freedom; elsewhere D stays 0.
        if (eingang.art == Anregung::kraft && eingang.freiheitsgrad == i)
            minvF = z.b[n + i];
        break;
    }
    z.d = minvF;
    return z;
}

std::vector<Systemmode> berechneSystemmoden(const Strukturmodell& modell) {
    // False skips the eigenvectors, as only the poles are needed.
    Eigen::EigenSolver<Eigen::MatrixXd> loeser(berechneSystemmatrix(modell), false);
    std::vector<Systemmode> moden;
    for (const std::complex<double>& l : loeser.eigenvalues()) {
        // Drops the lower half of each conjugate pair. Real poles have imaginary part 0 and stay,
        // so an overdamped mode appears as two rows.
        if (l.imag() < 0)
            continue;
        Systemmode m;
        m.omega = std::abs(l);
        m.frequenz = m.omega / (2 * pi);
        // The pole −3 + 4i gives |λ| = 5 and a ratio of 0.6. A pole with positive real part gives
        // a negative ratio, and one at the origin gets 0 to avoid 0/0.
        m.daempfungsgrad = m.omega > 0 ? -l.real() / m.omega : 0.0;
        moden.push_back(m);
    }
    std::sort(moden.begin(), moden.end(),
              [](const Systemmode& x, const Systemmode& y) { return x.omega < y.omega; });
    return moden;
}
