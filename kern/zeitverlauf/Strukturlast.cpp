/*
 * Builds the matrices of a structure with its absorbers for a run under a load, and finds from the
 * eigenvalues of such a system's A how large an RK4 step may be. The two functions share no state;
 * a Lastsystem, its matrices flat and row by row, is what passes between them. In building, one
 * block of accelerations per unit state is computed first and then serves both A's lower half and
 * C's acceleration rows, so the two cannot disagree.
 */
#include "Strukturlast.h"

#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>

Lastsystem bildeStruktursystem(const Strukturmodell& modell, const Eingang& eingang) {
    const Gesamtmatrizen g = berechneGesamtmatrizen(modell);
    const int gesamt = static_cast<int>(g.masse.size());
    const int n = static_cast<int>(modell.struktur.masse.size());
    const int tilger = static_cast<int>(modell.tilger.size());
    const bool boden = eingang.art == Anregung::boden;
    Lastsystem s;
    s.n = 2 * gesamt;
    s.m = 1;
    s.p = 3 * n + tilger;
    // −M⁻¹K and −M⁻¹C, row i divided by the mass of dof i (M diagonal).
    Eigen::MatrixXd unten(gesamt, 2 * gesamt);
    for (int i = 0; i < gesamt; ++i)
        for (int j = 0; j < gesamt; ++j) {
            unten(i, j) = -g.steifigkeit(i, j) / g.masse[i];
            unten(i, gesamt + j) = -g.daempfung(i, j) / g.masse[i];
        }
    // B's lower half: M⁻¹·e_f under a force, −1 on every mass under the ground.
    std::vector<double> bUnten(static_cast<std::size_t>(gesamt), boden ? -1.0 : 0.0);
    if (!boden)
        bUnten[static_cast<std::size_t>(eingang.freiheitsgrad)] =
            1 / g.masse[eingang.freiheitsgrad];
    s.a.assign(static_cast<std::size_t>(s.n * s.n), 0.0);
    s.b.assign(static_cast<std::size_t>(s.n), 0.0);
    for (int i = 0; i < gesamt; ++i) {
        // The upper half is q' = v, a single 1 per row, which ZustandsraumRuKu copies instead of
        // summing. With gesamt = 3, row 1 has its 1 at 1·6 + 3 + 1 = 10, column 4.
        s.a[static_cast<std::size_t>(i * s.n + gesamt + i)] = 1;
        for (int j = 0; j < s.n; ++j)
            s.a[static_cast<std::size_t>((gesamt + i) * s.n + j)] = unten(i, j);
        s.b[static_cast<std::size_t>(gesamt + i)] = bUnten[static_cast<std::size_t>(i)];
    }
    s.c.assign(static_cast<std::size_t>(s.p * s.n), 0.0);
    s.d.assign(static_cast<std::size_t>(s.p), 0.0);
    const auto setze = [&](int zeile, int spalte, double wert) {
        s.c[static_cast<std::size_t>(zeile * s.n + spalte)] = wert;
    };
    // This order is relied on by laufeLastfall, which reads x, v, a at 3·i and the strokes from p
    // − tilger on.
    for (int i = 0; i < n; ++i) {
        setze(3 * i, i, 1);
        setze(3 * i + 1, gesamt + i, 1);
        // q'' = row i of A·x + B·u; the absolute acceleration under the
        // ground adds ag back, so that D = B + 1 = 0 there.
        for (int j = 0; j < s.n; ++j)
            setze(3 * i + 2, j, unten(i, j));
        s.d[static_cast<std::size_t>(3 * i + 2)] =
            boden ? 0.0 : bUnten[static_cast<std::size_t>(i)];
        for (Ausgangsart art :
             {Ausgangsart::weg, Ausgangsart::geschwindigkeit, Ausgangsart::beschleunigung})
            s.ausgaenge.push_back({art, i + 1});
    }
    // Absorber j's own displacement is state n + j. With n = 2 and one absorber, row 6 gets +1 in
    // column 2 and −1 in the column of its dof.
    for (int j = 0; j < tilger; ++j) {
        setze(3 * n + j, n + j, 1);
        setze(3 * n + j, modell.tilger[static_cast<std::size_t>(j)].freiheitsgrad, -1);
        s.ausgaenge.push_back({Ausgangsart::hub, j + 1});
    }
    return s;
}

Schrittgrenzen berechneSystemgrenzen(const Lastsystem& system) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Schrittgrenzen g{std::numeric_limits<double>::infinity(),
                     0.0,
                     {},
                     0.0,
                     std::numeric_limits<double>::infinity()};
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>
        a(system.a.data(), system.n, system.n);
    // NaN or infinite entries are caught before the eigenvalue iteration, which needs finite
    // input.
    if (!a.allFinite())
        return {nan, nan, {nan, nan}, nan, nan};
    const Eigen::EigenSolver<Eigen::MatrixXd> loeser(a, false);
    if (loeser.info() != Eigen::Success)
        return {nan, nan, {nan, nan}, nan, nan};
    const Eigen::VectorXcd eigenwerte = loeser.eigenvalues();
    g.langsamsterAbfall =
        berechneLangsamstenAbfall(eigenwerte.data(), static_cast<std::size_t>(eigenwerte.size()));
    for (const std::complex<double>& l : eigenwerte) {
        const double betrag = std::abs(l);
        g.betragMax = std::fmax(g.betragMax, betrag);
        // Zero would divide below, and a growing mode has no decay for the step to preserve; both
        // have already counted towards betragMax.
        if (betrag == 0 || l.real() > 0)
            continue;
        // R(hλ) on the ray of λ: h·|λ| up to the stability radius there.
        const double winkel = std::atan2(std::fabs(l.imag()), l.real());
        const double radius = berechneStabilitaetsradius(winkel);
        // The strict comparison keeps the first of a conjugate pair, whose bounds are equal. For λ
        // = −10 the radius is about 2.785, so h may reach about 0.2785.
        if (radius / betrag < g.groesster) {
            g.groesster = radius / betrag;
            g.modus = {l.real(), std::fabs(l.imag())};
            g.radius = radius;
        }
    }
    return g;
}
