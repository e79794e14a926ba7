#pragma once

#include <complex>
#include <cstddef>

#include "Anregung.h"
#include "Modelldaten.h"
#include "Polynom.h"
#include "Spitze.h"

// The main mass's response to a force on it, X1/F = N(s)/Δ(s), or to an
// acceleration a of the ground, X1/a = −Nb(s)/Δ(s), as polynomials in s, and
// the criteria of an absorber computed from their coefficients: stability by
// Routh–Hurwitz, the modes from the roots of Δ, the global peak of V from the
// stationary points of V² as a polynomial in ω², and the H2 integral in
// closed form.
//
//   m1·x1'' + (d1+d2)·x1' + (c1+c2)·x1 − d2·x2' − c2·x2 = F
//   m2·x2'' + d2·x2' + c2·x2 − d2·x1' − c2·x1 = 0
//   N = m2·s² + d2·s + c2,  V = c1·|X1/F|  (force on the main mass)
//   Nb = m1·m2·s² + (m1+m2)·(d2·s + c2),  V = ω1²·|X1/a|  (ground
//   acceleration, m1·x1'' + … = −m1·a, m2·x2'' + … = −m2·a, x relative to the
//   ground)
//   Δ = m1·m2·s⁴ + (m1·d2 + m2·(d1+d2))·s³ + (m1·c2 + m2·(c1+c2) + d1·d2)·s²
//       + (d1·c2 + c1·d2)·s + c1·c2
//
// N and Δ share a root only at s = 0: N(s0) = 0 gives Δ(s0) = −m2²·s0⁴. A free
// absorber (C2 = 0) makes s a common factor, C2 = D2 = 0 makes s² (of Nb
// likewise); it is cancelled, so that a mode which the main mass cannot see
// is not counted.
//
// All arithmetic is in long double: the coefficients of Δ are products of up
// to three of the model's numbers, Routh–Hurwitz's determinant a sum of
// products of six, and they stay finite for any finite double only where
// long double's exponent reaches six times double's: x86's 80-bit format and
// the quad of 64-bit ARM Linux do (to 1e4932); where long double is double
// (MSVC, Apple's arm64, 32-bit ARM) they overflow from about 1e51.

// A real polynomial of degree ≤ 5, coefficients from the constant term up.
using Polynom = PolynomBisGrad<5>;

// The real roots of p in ascending order (berechneAlleReellenWurzeln): a
// double root is written twice. Returns their number; wurzeln holds at least
// p.grad elements. kappungen, where given, gains Uebertragung::kappeBisektion
// when a bisection ended at its cap rather than at the arithmetic's resolution.
int berechneReelleWurzeln(const Polynom& p, long double* wurzeln, unsigned* kappungen = nullptr);

class Uebertragung {
  public:
    explicit Uebertragung(const Modelldaten& daten, Anregung anregung = Anregung::kraft);

    // Δ's roots as quadratic factors s² + p·s + q: a complex pair has
    // λ = −p/2 ± i·√(q − p²/4), its natural frequency √q and damping ratio
    // p/(2√q); a real root r stands alone.
    struct Paar {
        long double p, q;
        long double fehler; // estimated rounding error of p, in units of eps
    };

    // Asymptotic stability of the response, exactly from Δ's coefficients.
    bool istAsymptotischStabil() const { return stabil; }
    // On the stability boundary with every root on the imaginary axis (no
    // damping reaches the main mass): the response is unbounded at those
    // frequencies.
    bool istUngedaempft() const { return ungedaempft; }

    int holeAnzahlPaare() const { return anzahlPaare; }
    const Paar& holePaar(int i) const { return paare[i]; }
    int holeAnzahlReelle() const { return anzahlReelle; }
    long double holeReelleWurzel(int i) const { return reelle[i]; }

    // σ = min over Δ's roots of −Re λ; positive exactly when stable, 0 when
    // undamped. Each real part is resolved relative to its own size, not to
    // the largest root.
    long double berechneAbklingrate() const;
    // A bound on the relative rounding error of σ.
    long double berechneAbklingfehler() const;

    // V at the forcing frequency ω ≥ 0, from Δ's factors (see
    // betragsquadratNenner): the engine's V; inf at an undamped resonance.
    long double berechneVergroesserung(long double omega) const;

    // The complex response whose modulus is V, at each of the n forcing
    // frequencies omega[i] ≥ 0 (the model's rad/s): c1·X1/F = c1·N(iω)/Δ(iω)
    // under a force, ω1²·X1/a = −ω1²·Nb(iω)/Δ(iω) under a ground
    // acceleration; its argument is the phase of x1 behind the excitation.
    // Components inf or NaN where the response is unbounded.
    void berechneAntwort(const double* omega, std::complex<double>* antwort, std::size_t n) const;

    // The global peak of V over ω > 0 (the limit ω → 0 included; ω in rad/s): V² = c1²·n(x)/D(x)
    // with x = ω², and the peak lies at x → 0 or at a positive root of n′·D − n·D′, a polynomial of
    // degree ≤ 5; each root is refined by Newton's method on n′·D − n·D′
    // evaluated from n and D themselves; for an absorber of m2 ≤ 1e-6·m1 the
    // normalised model's peak (Frequenzgang.h) where the factors' departs from it. inf where the
    // response is unbounded (at the lowest undamped mode), inf and NaN where it is unstable.
    Spitze berechneSpitze() const;

    // h2 = (1/ω1)·∫₀^∞ V² dω in closed form (the normalised model's for an
    // absorber of m2 ≤ 1e-6·m1); inf unless stable.
    long double berechneH2() const;

    // The iterations that ended at their cap rather than at their tolerance,
    // as bits: the roots' bisection, Aberth's iteration, a root's polish, the
    // peak's Newton refinement. A polish or refinement whose last step at the
    // cap is already below what its result is given to (a root to a few
    // eps·|λ|, the peak's ω to double's resolution) has converged and sets
    // none, and only the refinement that gives the peak counts. The peak's is
    // known once berechneSpitze has run. 0 when every iteration converged.
    enum Kappung : unsigned {
        kappeBisektion = 1,
        kappeAberth = 2,
        kappePolitur = 4,
        kappeSpitze = 8,
    };
    unsigned holeKappungen() const { return kappungen; }

    // A polynomial's parts at s = iω, p(iω) = E(x) + iω·O(x) with x = ω², and
    // their derivatives in x, formed once.
    struct Teile {
        Teile() = default;
        explicit Teile(const Polynom& p);
        Polynom e, e1, e2, o, o1, o2;
    };

  private:
    // An absorber so light (m2 ≤ 1e-6·m1) that the factors of Δ do not
    // resolve its modes: h2 is the normalised model's, and the peak where the
    // factors' departs from it.
    bool istLeichterTilger() const;
    void berechneWurzeln();
    // The relative error bound of σ from the roots' inclusion disks, where
    // the disk of σ's root is wider than the root finders leave a simple root
    // or holds more than one root; NaN elsewhere.
    long double berechneEinschlussfehler() const;
    bool berechneUngedaempft(const long double* a); // a: Δ's monic coefficients
    // A: the size of each a[i]'s rounding, in units of eps.
    void berechneEinPaar(const long double* a, const long double* A);
    void berechneZweiPaare(const long double* a, const long double* A);
    struct Kandidat {
        long double x;
        int paar; // the lightly damped pair whose peak this is, or −1
    };
    // Where the peaks may lie, at most 8; returns their number.
    int sammleKandidaten(Kandidat* kandidaten) const;
    // h = d(ln V²)/dx at x and, in ableitung, its derivative.
    long double berechneSteigung(long double x, long double& ableitung) const;
    // gekappt: set where it stopped at its cap short of ω's resolution.
    long double verfeinereSpitze(long double x, bool& gekappt) const;
    // The local peak of V at a mode that the numerator's zero hides (an
    // absorber whose coupling is far below the main system's); height −1
    // where there is none.
    Spitze berechneVerdeckteSpitze() const;
    // |Δ(iω)|² at x = ω² from the factors of Δ, without the pair ohnePaar
    // (−1: with all).
    long double betragsquadratNenner(long double x, int ohnePaar) const;

    Modelldaten s;
    // The quartic's last Hurwitz determinant (c1·d2 times the cubic's when
    // c2 = 0), for stability and h2.
    long double hurwitz4 = 0;
    Anregung anregung;
    long double verstaerkung; // c1 (force) or ω1² (ground): V = verstaerkung·|N/Δ|
    Polynom zaehler;          // N after cancelling s^k
    Teile zaehlerTeile;
    Polynom nenner;                    // Δ after cancelling s^k
    long double nennerRundung[5] = {}; // each coefficient's rounding (see the constructor)
    bool stabil = false;
    bool ungedaempft = false;
    int anzahlPaare = 0;
    Paar paare[2] = {};
    int anzahlReelle = 0;
    long double reelle[4] = {};
    // Two pairs: one root of each as Aberth's iteration and the polish left it.
    std::complex<long double> polierte[2] = {};
    // The peak's refinement adds its bit later, from a const method: one
    // object is not for several threads at once.
    mutable unsigned kappungen = 0;
};
