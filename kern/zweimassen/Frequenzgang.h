#pragma once

#include <vector>

#include "Anregung.h"
#include "Groesse.h"
#include "Modelldaten.h"
#include "Polynom.h"
#include "Spitze.h"

// The frequency response of a structure (one mode: m1, c1, d1) with or
// without an absorber (m2, c2, d2), for every quantity a designer checks, and
// the exact peak of each over the forcing frequency.
//
// Everything here is normalised to the structure's nominal mode: time by
// 1/ω1 (σ = s/ω1, so σ = iΩ with Ω = ω/ω1), masses by m1, stiffnesses by c1.
// Then every entry of the dynamic matrix is c1 times a polynomial in σ:
//   S = σ² + 2ζ1·r·σ + r²          (the structure, its frequency r·ω1, ζ1 kept)
//   B = 2ζ·μ·f·σ + μ·f²            (the coupling: C2 = μf²·c1, D2 = 2ζμf·c1/ω1)
//   A = S + B,  C = μ·σ² + B,  Δ = A·C − B²
// and the responses, divided by their reference (see berechneBezug), are
//   force F on m1 (m1·x1'' + … = F):
//     x1 = C/Δ, x1'' = σ²·C/Δ, x1 − x2 = μσ²/Δ
//   ground acceleration a (m·x'' + … = −m·a, x relative to the ground):
//     x1 = −(C + μB)/Δ, absolute x1'' + a = (Δ − σ²·(C + μB))/Δ,
//     x1 − x2 = −(C + μB − μA − B)/Δ = μ·(2ζ1·r·σ + r²)/Δ
//   the coupling's spring force μf²·(x1 − x2), its damper force 2ζμfσ·(x1 − x2).
// Without absorber (μ = 0) Δ = S, x1 = 1/S (force) or −1/S (base), the
// absolute acceleration under base excitation (2ζ1·r·σ + r²)/S.

// A real polynomial of degree ≤ 11 in long double, coefficients from the
// constant term up.
using LangesPolynom = PolynomBisGrad<11>;

// a·x^grad.
LangesPolynom berechneMonom(long double a, int grad);

// The real roots of p in an open interval: berechneNullstellenIn (Polynom.h).

// The global peak of |N(iΩ)/Δ(iΩ)| over Ω > 0 (Ω normalised), exactly: with n = |N|², D = |Δ|²
// in x = Ω², it lies at x → 0, at x → ∞ (where deg N = deg Δ) or at a positive
// root of n′·D − n·D′ = Σ (i − j)·n_i·D_j·x^(i+j−1), formed so that the terms
// i = j, which cancel, are never added.
//
// Where the expanded polynomials cannot resolve the peaks (a very light
// absorber, μ ≲ 1e-6, whose two modes lie within ~√μ of the structure's),
// fenster names up to three ranges of x, each [mitte·(1 − breite),
// mitte·(1 + breite)]: each is scanned on 120 intervals of |N/Δ| formed from
// the even and odd parts (which keep their relative accuracy there), its
// high local maxima refined by golden section, and taken where higher.
struct Suchfenster {
    int anzahl = 0;
    long double mitte[3] = {};
    long double breite[3] = {};
};
// Against mpmath over the typed range (μ from 1e-12 to 1e3) the peak and h2
// below hold to about 1e-11 relative, where the structure is undamped and
// μ = 1e-12 (the only damping ζ·√μ ≈ 6e-13) to 1e-7.
Spitze berechneSpitze(const LangesPolynom& zaehler, const LangesPolynom& nenner,
                      const Suchfenster& fenster = Suchfenster());

// The absorber in the designer's terms: mass ratio μ = m2/m1, frequency ratio
// f = ωa/ω1 with ωa = √(C2/m2), damping ratio ζ = D2/(2·√(C2·m2)).
struct Tilgerentwurf {
    double mu;
    double f;
    double zeta;
};

// A load whose amplitude depends on the forcing frequency (pedestrians' step
// frequency): the amplitude times ψ(Ω), ψ linear between breakpoints (Ω
// normalised as here, ascending; ψ ≥ 0) and 0 outside them.
struct Lastprofil {
    std::vector<long double> omega, psi;
};

// The normalised responses of one structure (damping ratio zeta1, frequency
// factor r) with the absorber entwurf, or bare where entwurf is nullptr.
// massenfaktor: the structure's mass over its nominal m1 (a crowd on a
// footbridge adds mass, not stiffness or damping): S = massenfaktor·σ² +
// 2ζ1·r·σ + r², the responses still over the nominal references (under a
// force only; 1 under base excitation).
class Frequenzgang {
  public:
    Frequenzgang(double zeta1, double r, const Tilgerentwurf* entwurf, Anregung anregung,
                 double massenfaktor = 1.0);

    // The peak of the quantity over Ω; 0 for the coupling's quantities of the
    // bare structure.
    Spitze berechneSpitze(Groesse groesse) const;
    // The peak of ψ(Ω)·|response(iΩ)| over Ω ≥ 0, exactly: on each linear
    // piece of ψ = α + β·Ω at its ends or at a root of the stationary
    // condition β·n·D + ψ·Ω·(n′·D − n·D′) = 0 (n, D as for berechneSpitze,
    // in x = Ω²), refined as berechneSpitze refines its own; a light
    // absorber's windows scanned within each piece, weighted. Where the
    // global peak lies at ψ's largest value it is the answer; a piece whose
    // largest ψ times the largest |response| on it cannot beat the best so
    // far is passed over. 0 where ψ vanishes everywhere; inf where the
    // response is unbounded where ψ > 0; {inf, NaN} for an unstable system
    // (no steady state), as Uebertragung's peak.
    Spitze berechneGewichteteSpitze(Groesse groesse, const Lastprofil& profil) const;
    // |response(iΩ)| of the quantity at Ω ≥ 0.
    long double berechneBetrag(Groesse groesse, long double omega) const;
    // The quantity's root-mean-square response to unit white noise,
    // h2 = √((1/2π)·∫|G(iΩ)|² dΩ) over all Ω (the H2 norm of kern/struktur,
    // Ω normalised); inf where the response is not strictly proper (the
    // acceleration under a force) or Δ is not Hurwitz; 0 for the coupling's
    // quantities of the bare structure.
    long double berechneH2(Groesse groesse) const;
    // How fast a free vibration dies out: σ = min over Δ's roots of −Re λ
    // (in units of ω1), positive exactly when stable. Δ's roots are
    // Uebertragung's for the same system in the model's units (m1 = 1,
    // c1 = r²); the bare structure's in closed form.
    long double berechneAbklingrate() const;

  private:
    static int index(Groesse groesse);
    double strukturdaempfung, frequenzfaktor; // ζ1, r
    Tilgerentwurf tilger{0, 0, 0};            // μ = 0: bare
    LangesPolynom nenner;
    LangesPolynom zaehler[anzahlGroessen];
    Suchfenster fenster; // where μ is too small for the expanded polynomials
};

// The reference the normalised responses are multiplied by, in SI units, for
// the structure m1, c1 and the excitation's amplitude (N for a force, m/s²
// for a ground acceleration): with P = F, or P = m1·a under base excitation,
// displacement and stroke P/c1 (m), acceleration P/m1 (m/s²), forces P (N).
double berechneBezug(Groesse groesse, double m1, double c1, Anregung anregung, double amplitude);
