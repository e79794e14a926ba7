#include "Uebertragung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Frequenzgang.h"
#include "Konstanten.h"
#include "Tilgerdaten.h"

namespace {

// The model's doubles, widened on purpose.
long double L(double x) {
    return static_cast<long double>(x);
}

using Komplex = std::complex<long double>;

const long double unendlich = std::numeric_limits<long double>::infinity();
const long double keineZahl = std::numeric_limits<long double>::quiet_NaN();
const long double pi = konstanten::piLang;

// The root finders' caps and tolerances (the real roots' bisection's are
// Polynom.h's). Each loop that ends at its cap rather than at its tolerance
// sets its bit in Uebertragung::holeKappungen().
// Aberth's iteration on all four roots, done when every step is below
// aberthToleranz of its root (Newton's method on each root finishes from there).
constexpr int aberthSchritte = 500;
constexpr long double aberthToleranz = 1e-14L;
// Sweeps without the largest step halving (in norm, a quarter) that mean the
// rounding's floor: the iteration ends there without its cap.
constexpr int aberthStillstand = 30;
// Newton's method polishing a root, as long as |p| shrinks.
constexpr int politurSchritte = 8;
// A polish at its cap whose last step is below politurRest·eps·|λ| has left
// the root as accurate as the pairs' error estimates take a polished root to
// be (a few eps·|λ|): it has converged, and sets no bit.
constexpr long double politurRest = 4;
// Newton's method on a peak's stationary point.
constexpr int spitzenSchritte = 20;
// A refinement at its cap whose last step in x = ω² is below spitzenRest·x
// moves ω by less than double resolves (δω/ω = δx/(2x), and V moves only to
// second order at a stationary point): it has converged, and sets no bit.
constexpr long double spitzenRest =
    static_cast<long double>(std::numeric_limits<double>::epsilon());
// Below ζ = 1e-5 (p² < 4e-10·q) a peak is narrower than Newton's method on x
// can follow: its height is taken from the pair's own factor.
constexpr long double schmaleSpitze = 4e-10L;
// A mode of Δ that the main mass does not see: Δ's root lies within
// verdecktAbstand (relative) of the numerator's zero s_a, closer than the
// factors of |N|² and |Δ|² resolve, and the zero is narrow (σ_a below
// verdecktBreite·ω_a). Its peak comes from the first-order form of V near
// s_a, and the candidates within verdecktZone (relative, in x = ω²) of ω_a²,
// where the factors cannot resolve V, are left out.
constexpr long double verdecktAbstand = 1e-10L;
constexpr long double verdecktBreite = 1e-8L;
constexpr long double verdecktZone = 1e-6L;
// The rounding estimates of a pair's p add first-order terms; the roots'
// own errors beside them are of the same order. Checked against 60-digit
// roots within 1e-11 to 1e-15 of the stability boundary, where the unscaled
// estimate fell short by up to 2.1 times.
constexpr long double abklingSicherheit = 4;
// A root's inclusion disk (see berechneEinschlussfehler) up to this many
// eps·|λ| wide leaves σ to the estimates of its factors: Aberth's iteration
// and the polish leave a simple root within a few eps·|λ|, and the disk's
// bound of the rounding is a few dozen times that (up to 300 seen at simple
// real roots); a near-multiple root's disk is 1e6 to 1e11 times as wide.
constexpr long double eingeschlossenGenau = 1024;
// The fixed-point iteration for a circle's radius: it converges within a
// few steps where a circle exists at all (checked after it).
constexpr int einschlussSchritte = 30;

} // namespace

Uebertragung::Teile::Teile(const Polynom& p) {
    teileGeradeUngerade(p, e, o);
    e1 = e.ableitung();
    e2 = e1.ableitung();
    o1 = o.ableitung();
    o2 = o1.ableitung();
}

namespace {

// |p(iω)|² and its first two derivatives in x, from E and O at x directly.
void betragsquadratBei(const Uebertragung::Teile& t, long double x, long double* w) {
    const Polynom &e = t.e, &e1 = t.e1, &e2 = t.e2, &o = t.o, &o1 = t.o1, &o2 = t.o2;
    const long double E = e(x), E1 = e1(x), E2 = e2(x);
    const long double O = o(x), O1 = o1(x), O2 = o2(x);
    w[0] = E * E + x * O * O;
    w[1] = 2 * E * E1 + O * O + 2 * x * O * O1;
    w[2] = 2 * E1 * E1 + 2 * E * E2 + 4 * O * O1 + 2 * x * (O1 * O1 + O * O2);
}

// a/b by a·conj(b)/|b|², without the library's rescue of infinite and NaN
// parts (which costs a call per division); a non-finite result is refused by
// the caller.
Komplex durch(Komplex a, Komplex b) {
    const long double n = b.real() * b.real() + b.imag() * b.imag();
    return {(a.real() * b.real() + a.imag() * b.imag()) / n,
            (a.imag() * b.real() - a.real() * b.imag()) / n};
}

// Simultaneous Newton iteration with Aberth's correction on all roots of p,
// started on circles whose radii come from the Newton polygon of the
// coefficients, so that roots of very different sizes are each found.
void aberth(const Polynom& p, Komplex* z, unsigned& kappungen) {
    const int n = p.grad;
    const Polynom p1 = p.ableitung();
    // Upper convex hull of (i, log|k_i|).
    int ecke[6], anzahl = 0;
    for (int i = 0; i <= n; ++i) {
        if (p.k[i] == 0)
            continue;
        while (anzahl >= 2) {
            const int a = ecke[anzahl - 2], b = ecke[anzahl - 1];
            const long double la = std::log(std::abs(p.k[a])), lb = std::log(std::abs(p.k[b]));
            const long double li = std::log(std::abs(p.k[i]));
            if ((lb - la) * (i - a) <= (li - la) * (b - a))
                --anzahl;
            else
                break;
        }
        ecke[anzahl++] = i;
    }
    int m = 0;
    for (int e = 0; e + 1 < anzahl; ++e) {
        const int i = ecke[e], j = ecke[e + 1];
        const long double r = std::pow(std::abs(p.k[i] / p.k[j]), 1.0L / (j - i));
        for (int t = 0; t < j - i; ++t) {
            const long double winkel = 2 * pi * t / (j - i) + pi / (2 * n) + 0.4L;
            z[m++] = r * Komplex(L(std::cos(static_cast<double>(winkel))),
                                 L(std::sin(static_cast<double>(winkel))));
        }
    }
    // The largest relative step of a sweep; at a multiple root the steps
    // stop shrinking at the rounding's floor (√eps of the root) before they
    // reach the tolerance, which is where the iteration has done what it can.
    long double kleinsterSchritt = unendlich;
    int ohneFortschritt = 0;
    for (int schritt = 0;; ++schritt) {
        if (schritt == aberthSchritte) {
            kappungen |= Uebertragung::kappeAberth;
            break;
        }
        bool fertig = true;
        long double groessterSchritt = 0;
        for (int i = 0; i < n; ++i) {
            const Komplex w = durch(p(z[i]), p1(z[i]));
            Komplex summe = 0;
            for (int j = 0; j < n; ++j)
                if (j != i)
                    summe += durch(1.0L, z[i] - z[j]);
            const Komplex dz = durch(w, 1.0L - w * summe);
            if (std::isfinite(dz.real()) && std::isfinite(dz.imag())) {
                z[i] -= dz;
                if (std::norm(dz) > aberthToleranz * aberthToleranz * std::norm(z[i]))
                    fertig = false;
                groessterSchritt = std::max(groessterSchritt, std::norm(dz) / std::norm(z[i]));
            }
        }
        if (fertig)
            break;
        if (groessterSchritt < kleinsterSchritt / 4) {
            kleinsterSchritt = groessterSchritt;
            ohneFortschritt = 0;
        } else if (++ohneFortschritt == aberthStillstand) {
            break;
        }
    }
}

// Newton's method on p from z, as long as |p| shrinks.
Komplex poliere(const Polynom& p, Komplex z, unsigned& kappungen) {
    const Polynom p1 = p.ableitung();
    long double rest = std::abs(p(z));
    for (int i = 0; rest > 0; ++i) {
        const Komplex neu = z - p(z) / p1(z);
        const long double neuRest = std::abs(p(neu));
        if (!(neuRest < rest))
            break;
        if (i == politurSchritte) {
            if (std::abs(neu - z) >
                politurRest * std::numeric_limits<long double>::epsilon() * std::abs(z))
                kappungen |= Uebertragung::kappePolitur;
            break;
        }
        z = neu;
        rest = neuRest;
    }
    return z;
}

// The last Hurwitz determinant of the quartic Δ, a1·(a2·a3 − a1·a4) − a0·a3²,
// as a sum of products that are each ≥ 0 for c2, d1, d2 ≥ 0 (expanded, its
// terms of size c2² cancel); for d1 = 0 it is (c1·m2·d2)².
long double hurwitzDeterminante(const Modelldaten& s) {
    const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(s);
    const long double m = m1 + m2, u = c2 * m - c1 * m2;
    return c1 * c1 * m2 * m2 * d2 * d2 + d1 * d2 * (u * u + 2 * c1 * c2 * m2 * m2) +
           c1 * d1 * d1 * d2 * d2 * m2 + c1 * d1 * d2 * d2 * d2 * m + c2 * c2 * d1 * d1 * m2 * m2 +
           c2 * d1 * d1 * d1 * d2 * m2 + c2 * d1 * d1 * d2 * d2 * m;
}

} // namespace

int berechneReelleWurzeln(const Polynom& p, long double* wurzeln, unsigned* kappungen) {
    bool gekappt = false;
    const int anzahl = berechneAlleReellenWurzeln(p, wurzeln, gekappt);
    if (gekappt && kappungen)
        *kappungen |= Uebertragung::kappeBisektion;
    return anzahl;
}

Uebertragung::Uebertragung(const Modelldaten& daten, Anregung art) : s(daten), anregung(art) {
    const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(s);
    Polynom n, delta;
    n.grad = 2;
    if (anregung == Anregung::kraft) {
        n.k[0] = c2;
        n.k[1] = d2;
        n.k[2] = m2;
        verstaerkung = c1;
    } else {
        n.k[0] = (m1 + m2) * c2;
        n.k[1] = (m1 + m2) * d2;
        n.k[2] = m1 * m2;
        verstaerkung = c1 / m1;
    }
    delta.grad = 4;
    delta.k[0] = c1 * c2;
    delta.k[1] = d1 * c2 + c1 * d2;
    delta.k[2] = m1 * c2 + m2 * (c1 + c2) + d1 * d2;
    delta.k[3] = m1 * d2 + m2 * (d1 + d2);
    delta.k[4] = m1 * m2;
    // Each coefficient's rounding, the sum of its terms' sizes times the
    // roundings that form it (products, sums, and one for the division by
    // the leading coefficient): where its terms cancel (D2 < 0 beside d1) it
    // is far larger than eps times the coefficient.
    Polynom rundung;
    rundung.grad = 4;
    rundung.k[0] = 2 * std::abs(c1 * c2);
    rundung.k[1] = 3 * (std::abs(d1 * c2) + std::abs(c1 * d2));
    rundung.k[2] =
        4 * (std::abs(m1 * c2) + std::abs(m2) * (std::abs(c1) + std::abs(c2)) + std::abs(d1 * d2));
    rundung.k[3] = 4 * (std::abs(m1 * d2) + std::abs(m2) * (std::abs(d1) + std::abs(d2)));
    rundung.k[4] = 2 * std::abs(m1 * m2);
    // Cancel the free absorber's roots at s = 0.
    const int kuerzen = c2 != 0 ? 0 : d2 != 0 ? 1 : 2;
    zaehler.grad = 2 - kuerzen;
    nenner.grad = 4 - kuerzen;
    for (int i = 0; i <= zaehler.grad; ++i)
        zaehler.k[i] = n.k[i + kuerzen];
    for (int i = 0; i <= nenner.grad; ++i) {
        nenner.k[i] = delta.k[i + kuerzen];
        nennerRundung[i] = rundung.k[i + kuerzen];
    }
    zaehlerTeile = Teile(zaehler);

    // Routh–Hurwitz: every coefficient positive and, for degree 3 and 4, the
    // last Hurwitz determinant positive. Each determinant is written as a sum
    // of products that are all positive for c2, d1, d2 ≥ 0, so that its sign
    // is exact there (expanded, it cancels to this from terms of size c2²).
    bool positiv = true;
    for (int i = 0; i <= nenner.grad; ++i)
        positiv = positiv && nenner.k[i] > 0;
    hurwitz4 = hurwitzDeterminante(s);
    long double hurwitz = 1;
    if (kuerzen == 0) {
        hurwitz = hurwitz4;
    } else if (kuerzen == 1) {
        // b2·b1 − b3·b0 of the cubic
        hurwitz = m1 * d1 * d2 * d2 + m2 * m2 * c1 * (d1 + d2) + m2 * d1 * d2 * (d1 + d2);
    }
    stabil = positiv && hurwitz > 0;
    berechneWurzeln();
}

namespace {

// A pair's p, the damping term, may be far smaller than its root: a lightly
// damped mode beside a stiff coupling. Each relation between the factors'
// coefficients and Δ's gives p with its own rounding error, estimated in
// units of the arithmetic's eps; the least is taken.
struct Weg {
    long double wert, fehler;
};
Weg besterWeg(std::initializer_list<Weg> wege) {
    Weg bester{0, unendlich};
    for (const Weg& w : wege)
        if (std::isfinite(w.wert) && w.fehler < bester.fehler)
            bester = w;
    return bester;
}

} // namespace

void Uebertragung::berechneWurzeln() {
    const int n = nenner.grad;
    long double a[5] = {0, 0, 0, 0, 0};
    // A[i]: the size of a[i]'s rounding, in units of eps.
    long double A[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        a[i] = nenner.k[i] / nenner.k[n];
        A[i] = std::max(std::abs(a[i]), nennerRundung[i] / std::abs(nenner.k[n]));
    }
    if (berechneUngedaempft(a))
        return;
    anzahlReelle = berechneReelleWurzeln(nenner, reelle, &kappungen);
    anzahlPaare = (n - anzahlReelle) / 2;
    if (anzahlPaare == 1)
        berechneEinPaar(a, A);
    else if (anzahlPaare == 2)
        berechneZweiPaare(a, A);
}

bool Uebertragung::berechneUngedaempft(const long double* a) {
    // No damping anywhere: Δ is a polynomial in s², and a root y ≤ 0 of it
    // in y = s² is a pair on the imaginary axis, exactly.
    const int n = nenner.grad;
    const bool gerade = a[1] == 0 && (n < 4 || a[3] == 0);
    if (!gerade || n % 2 != 0)
        return false;
    long double y[2];
    int anzahlY = 0;
    if (n == 2) {
        y[anzahlY++] = -a[0];
    } else {
        const long double diskriminante = a[2] * a[2] - 4 * a[0];
        if (diskriminante < 0)
            return false;
        // The root of larger size without cancellation, the other by Vieta.
        const long double gross = -(a[2] + std::copysign(std::sqrt(diskriminante), a[2])) / 2;
        y[anzahlY++] = a[0] / gross;
        y[anzahlY++] = gross;
    }
    for (int i = 0; i < anzahlY; ++i)
        if (!(y[i] < 0))
            return false;
    anzahlPaare = anzahlY;
    for (int i = 0; i < anzahlY; ++i)
        paare[i] = {0, -y[i], 0};
    if (anzahlY == 2 && paare[0].q > paare[1].q)
        std::swap(paare[0], paare[1]);
    ungedaempft = true;
    return true;
}

void Uebertragung::berechneEinPaar(const long double* a, const long double* A) {
    Paar& pc = paare[0];
    if (anzahlReelle == 0) {
        pc = {a[1], a[0], A[1]};
    } else if (anzahlReelle == 1) {
        // (s − r)·(s² + p·s + q): a0 = −r·q, a1 = q − r·p, a2 = p − r.
        const long double r = reelle[0];
        pc.q = -a[0] / r;
        const Weg w = besterWeg({{a[2] + r, A[2] + std::abs(r)},
                                 {(pc.q - a[1]) / r, (std::abs(pc.q) + A[1]) / std::abs(r)}});
        pc.p = w.wert;
        pc.fehler = w.fehler;
    } else {
        // (s² + pr·s + qr)·(s² + p·s + q): a0 = qr·q, a1 = pr·q + p·qr,
        // a2 = qr + q + pr·p, a3 = pr + p.
        const long double pr = -(reelle[0] + reelle[1]), qr = reelle[0] * reelle[1];
        pc.q = a[0] / qr;
        const Weg w = besterWeg(
            {{a[3] - pr, A[3] + std::abs(pr)},
             {(a[2] - qr - pc.q) / pr, (A[2] + std::abs(qr) + std::abs(pc.q)) / std::abs(pr)},
             {(a[1] - pr * pc.q) / qr, (A[1] + std::abs(pr * pc.q)) / std::abs(qr)}});
        pc.p = w.wert;
        pc.fehler = w.fehler;
    }
}

void Uebertragung::berechneZweiPaare(const long double* a, const long double* A) {
    Polynom monisch = nenner;
    for (int i = 0; i <= nenner.grad; ++i)
        monisch.k[i] = a[i];
    Komplex z[4];
    aberth(monisch, z, kappungen);
    std::sort(z, z + 4, [](const Komplex& u, const Komplex& v) { return u.imag() > v.imag(); });
    Paar direkt[2];
    for (int i = 0; i < 2; ++i) {
        const Komplex w = poliere(monisch, z[i], kappungen);
        polierte[i] = w;
        // A polished root carries an error of a few eps·|λ|.
        direkt[i] = {-2 * w.real(), std::norm(w), 4 * std::abs(w)};
    }
    if (direkt[0].q > direkt[1].q)
        std::swap(direkt[0], direkt[1]);
    // a0 = q1·q2, a1 = p1·q2 + p2·q1, a2 = q1 + q2 + p1·p2, a3 = p1 + p2.
    for (int i = 0; i < 2; ++i) {
        const Paar& du = direkt[i];
        const Paar& er = direkt[1 - i];
        const long double abstand = std::abs(er.q - du.q);
        const Weg w = besterWeg(
            {{du.p, du.fehler},
             {(a[1] - a[3] * du.q) / (er.q - du.q), (A[1] + A[3] * du.q) / abstand},
             {a[3] - er.p, A[3] + std::abs(er.p) + er.fehler},
             {(a[2] - du.q - er.q) / er.p,
              (A[2] + du.q + er.q + std::abs(du.p) * er.fehler) / std::abs(er.p)},
             {(a[1] - er.p * du.q) / er.q, (A[1] + (std::abs(er.p) + er.fehler) * du.q) / er.q}});
        paare[i] = {w.wert, du.q, w.fehler};
    }
}

long double Uebertragung::berechneAbklingrate() const {
    long double sigma = unendlich;
    for (int i = 0; i < anzahlPaare; ++i)
        sigma = std::min(sigma, paare[i].p / 2);
    for (int i = 0; i < anzahlReelle; ++i)
        sigma = std::min(sigma, -reelle[i]);
    return sigma;
}

long double Uebertragung::berechneAbklingfehler() const {
    const long double sigma = berechneAbklingrate();
    const long double eps = std::numeric_limits<long double>::epsilon();
    long double fehler = 4 * eps; // a real root, found by bisection
    for (int i = 0; i < anzahlPaare; ++i)
        if (paare[i].p / 2 == sigma && sigma != 0)
            fehler =
                std::max(fehler, abklingSicherheit * eps * paare[i].fehler / std::abs(paare[i].p));
    // The estimates above take each root as accurate to a few eps·|λ|. A
    // root whose inclusion disk is wider than that (a near-multiple root,
    // whose rounding error grows like √eps) gets the disks' bound instead.
    const long double schranke = berechneEinschlussfehler();
    return std::isnan(schranke) ? fehler : std::max(fehler, schranke);
}

namespace {

// The monic Δ, a, and a bound b on what separates it from the exact model's
// and on Horner's rounding in complex arithmetic (Higham, Accuracy and
// Stability of Numerical Algorithms, 5.1: γ_2n·Σ|a_k||z|^k, a complex
// product counted as two roundings), coefficientwise: each coefficient's
// rounding (rundung, A as in berechneWurzeln, and twice its size for the
// division), with a margin of two.
void bildeMonischMitRundung(const Polynom& nenner, const long double* rundung, Polynom& a,
                            Polynom& b) {
    const int n = nenner.grad;
    const long double eps = std::numeric_limits<long double>::epsilon();
    a.grad = b.grad = n;
    for (int k = 0; k <= n; ++k) {
        a.k[k] = nenner.k[k] / nenner.k[n];
        b.k[k] = 2 * eps * (rundung[k] / std::abs(nenner.k[n]) + (2 + 2 * n) * std::abs(a.k[k]));
    }
}

// Pellet's theorem (Rouché against t_k·w^k): with Δ(c + w) = Σ t_j·w^j,
// where |t_k|·ρ^k > Σ_{j≠k} |t_j|·ρ^j, Δ has exactly k roots in |w| < ρ.
// The t_j are Taylor's coefficients at c of the monic a, each within the
// same expansion of b at |c| of the exact model's. Returns the least such ρ
// (a fixed-point iteration, then checked), inf where none is found.
long double berechnePelletRadius(const Polynom& a, const Polynom& b, Komplex c, int k) {
    const int n = a.grad;
    Komplex t[5];
    long double f[5];
    for (int j = 0; j <= n; ++j) {
        t[j] = a.k[j];
        f[j] = b.k[j];
    }
    const long double betrag = std::abs(c);
    // Synthetic division: after pass j, t[j] is the j-th coefficient.
    for (int j = 0; j <= n; ++j)
        for (int i = n - 1; i >= j; --i) {
            t[i] += t[i + 1] * c;
            f[i] += f[i + 1] * betrag;
        }
    long double oben[5], unten = std::abs(t[k]) - f[k];
    for (int j = 0; j <= n; ++j)
        oben[j] = std::abs(t[j]) + f[j];
    if (!(unten > 0))
        return unendlich;
    auto rest = [&](long double r) {
        long double summe = 0, potenz = 1;
        for (int j = 0; j <= n; ++j) {
            if (j != k)
                summe += oben[j] * potenz;
            potenz *= r;
        }
        return summe;
    };
    long double r = std::pow(oben[0] / unten, 1.0L / k);
    for (int schritt = 0; schritt < einschlussSchritte && std::isfinite(r); ++schritt)
        r = std::pow(rest(r) / unten, 1.0L / k);
    r = r * (1 + 1e-6L) + std::numeric_limits<long double>::denorm_min();
    return std::isfinite(r) && unten * std::pow(r, static_cast<long double>(k)) > rest(r)
               ? r
               : unendlich;
}

// Disjoint disks that hold all n roots of a: the roots z as found in
// groups, group g about its mean mitte[g] with radius rho[g] (−1 for a group
// left empty), gruppe[i] the group of z[i].
struct Einschluss {
    int gruppe[4];
    Komplex mitte[4];
    long double rho[4];
};

// Each root starts alone, and the two closest groups are merged while a
// group's disk cannot be found or two disks meet. A group of k roots, about
// its mean, is resolved only to about the k-th root of the rounding: the
// √eps of a double root. False where no such disks are found.
bool schliesseEin(const Komplex* z, const Polynom& a, const Polynom& b, Einschluss& e) {
    const int n = a.grad;
    for (int i = 0; i < n; ++i)
        e.gruppe[i] = i;
    for (int versuch = 0; versuch < n; ++versuch) {
        bool gefunden = true;
        for (int g = 0; g < n; ++g) {
            int anzahl = 0;
            Komplex c = 0;
            for (int i = 0; i < n; ++i)
                if (e.gruppe[i] == g) {
                    c += z[i];
                    ++anzahl;
                }
            if (anzahl == 0) {
                e.rho[g] = -1;
            } else {
                c /= static_cast<long double>(anzahl);
                e.rho[g] = berechnePelletRadius(a, b, c, anzahl);
            }
            e.mitte[g] = c;
            gefunden = gefunden && std::isfinite(e.rho[g]);
        }
        for (int g = 0; g < n && gefunden; ++g)
            for (int h = g + 1; h < n && gefunden; ++h)
                if (e.rho[g] >= 0 && e.rho[h] >= 0 &&
                    std::abs(e.mitte[g] - e.mitte[h]) <= e.rho[g] + e.rho[h])
                    gefunden = false;
        if (gefunden)
            return true;
        // Merge the two closest groups.
        long double abstand = unendlich;
        int ga = -1, gb = -1;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (e.gruppe[i] != e.gruppe[j] && std::abs(z[i] - z[j]) < abstand) {
                    abstand = std::abs(z[i] - z[j]);
                    ga = std::min(e.gruppe[i], e.gruppe[j]);
                    gb = std::max(e.gruppe[i], e.gruppe[j]);
                }
        if (ga < 0)
            break;
        for (int i = 0; i < n; ++i)
            if (e.gruppe[i] == gb)
                e.gruppe[i] = ga;
    }
    return false;
}

// The relative bound on σ that the disks e of the n roots z give. Only
// where the disk of σ's root is wider than the root finders leave a simple
// root, or holds more roots than one, does it bound σ; elsewhere the
// factors' estimates do (NaN).
long double berechneScheibenschranke(const Komplex* z, int n, const Einschluss& e,
                                     long double sigma) {
    const long double eps = std::numeric_limits<long double>::epsilon();
    int langsamste = 0;
    for (int i = 1; i < n; ++i)
        if (z[i].real() > z[langsamste].real())
            langsamste = i;
    int imTeil = 0;
    for (int i = 0; i < n; ++i)
        imTeil += e.gruppe[i] == e.gruppe[langsamste];
    const bool weit = imTeil > 1 || e.rho[e.gruppe[langsamste]] >
                                        eingeschlossenGenau * eps * std::abs(z[langsamste]);
    if (!weit)
        return keineZahl;
    // σ ≥ the least −Re c − ρ (every root lies in a disk), and each disk
    // holds a root, so σ ≤ the least −Re c + ρ.
    long double unten = unendlich, oben = unendlich;
    for (int g = 0; g < n; ++g)
        if (e.rho[g] >= 0) {
            unten = std::min(unten, -e.mitte[g].real() - e.rho[g]);
            oben = std::min(oben, -e.mitte[g].real() + e.rho[g]);
        }
    return std::max(sigma - unten, oben - sigma) / sigma;
}

} // namespace

long double Uebertragung::berechneEinschlussfehler() const {
    const int n = nenner.grad;
    const long double sigma = berechneAbklingrate();
    if (n < 1 || !(sigma > 0) || ungedaempft)
        return keineZahl;
    // The roots as found: both of each pair (for two pairs the polished
    // roots themselves), then the real ones.
    Komplex z[4];
    int m = 0;
    for (int i = 0; i < anzahlPaare; ++i) {
        const Komplex w =
            anzahlPaare == 2
                ? polierte[i]
                : Komplex(-paare[i].p / 2,
                          std::sqrt(std::max(paare[i].q - paare[i].p * paare[i].p / 4, 0.0L)));
        z[m++] = w;
        z[m++] = std::conj(w);
    }
    for (int i = 0; i < anzahlReelle; ++i)
        z[m++] = {reelle[i], 0};
    if (m != n)
        return keineZahl;
    Polynom a, b;
    bildeMonischMitRundung(nenner, nennerRundung, a, b);
    Einschluss e;
    if (!schliesseEin(z, a, b, e))
        return unendlich;
    return berechneScheibenschranke(z, n, e, sigma);
}

long double Uebertragung::betragsquadratNenner(long double x, int ohnePaar) const {
    // |Δ(iω)|² from Δ's factors: (q − x)² + p²·x for a pair, x + r² for a
    // real root. Near a lightly damped mode this keeps the small p²·x that
    // the expanded polynomial loses beside its terms of size q².
    long double wert = nenner.k[nenner.grad] * nenner.k[nenner.grad];
    for (int i = 0; i < anzahlPaare; ++i)
        if (i != ohnePaar)
            wert *= (paare[i].q - x) * (paare[i].q - x) + paare[i].p * paare[i].p * x;
    for (int i = 0; i < anzahlReelle; ++i)
        wert *= x + reelle[i] * reelle[i];
    return wert;
}

long double Uebertragung::berechneVergroesserung(long double omega) const {
    long double n[3];
    betragsquadratBei(zaehlerTeile, omega * omega, n);
    return verstaerkung * std::sqrt(n[0] / betragsquadratNenner(omega * omega, -1));
}

int Uebertragung::sammleKandidaten(Kandidat* kandidaten) const {
    // d(n/D)/dx = 0 ⇔ n′·D − n·D′ = 0, expanded: where the peaks lie roughly.
    const Polynom n = betragsquadrat(zaehler), d = betragsquadrat(nenner);
    const Polynom stationaer = n.ableitung() * d - n * d.ableitung();
    long double wurzeln[5];
    int anzahl = 0;
    const int anzahlWurzeln = berechneReelleWurzeln(stationaer, wurzeln, &kappungen);
    for (int i = 0; i < anzahlWurzeln; ++i)
        if (wurzeln[i] > 0)
            kandidaten[anzahl++] = {wurzeln[i], -1};
    // The peak of each mode alone, x = q − p²/2, in case the expanded
    // polynomial's rounding hides a sharp peak's sign change. Below
    // schmaleSpitze the pair's own factor takes its least value
    // p²·(q − p²/4) exactly, and the other factors, smooth across the peak,
    // are taken at x (an error of order ζ²).
    for (int i = 0; i < anzahlPaare; ++i) {
        const Paar& paar = paare[i];
        const long double x = paar.q - paar.p * paar.p / 2;
        if (x > 0)
            kandidaten[anzahl++] = {x, paar.p * paar.p < schmaleSpitze * paar.q ? i : -1};
    }
    return anzahl;
}

long double Uebertragung::berechneSteigung(long double x, long double& ableitung) const {
    // h = d(ln V²)/dx and its derivative, from the factors.
    long double nw[3];
    betragsquadratBei(zaehlerTeile, x, nw);
    long double wert = nw[1] / nw[0];
    ableitung = nw[2] / nw[0] - wert * wert;
    for (int i = 0; i < anzahlPaare; ++i) {
        const Paar& paar = paare[i];
        const long double f = (paar.q - x) * (paar.q - x) + paar.p * paar.p * x;
        const long double f1 = -2 * (paar.q - x) + paar.p * paar.p;
        wert -= f1 / f;
        ableitung -= 2 / f - (f1 / f) * (f1 / f);
    }
    for (int i = 0; i < anzahlReelle; ++i) {
        const long double f = x + reelle[i] * reelle[i];
        wert -= 1 / f;
        ableitung += 1 / (f * f);
    }
    return wert;
}

long double Uebertragung::verfeinereSpitze(long double x, bool& gekappt) const {
    // Newton's method on h = 0, each step kept within a factor of two and
    // taken only while |h| shrinks.
    long double ableitung = 0;
    long double wert = berechneSteigung(x, ableitung);
    for (int schritt = 0; wert != 0; ++schritt) {
        const long double neu = x - wert / ableitung;
        if (!(neu > x / 2 && neu < 2 * x))
            break;
        long double neuAbleitung = 0;
        const long double neuWert = berechneSteigung(neu, neuAbleitung);
        if (!(std::abs(neuWert) < std::abs(wert)))
            break;
        if (schritt == spitzenSchritte) {
            gekappt = std::abs(neu - x) > spitzenRest * x;
            break;
        }
        x = neu;
        wert = neuWert;
        ableitung = neuAbleitung;
    }
    return x;
}

void Uebertragung::berechneAntwort(const double* omega, std::complex<double>* antwort,
                                   std::size_t n) const {
    // p(iω) = E(ω²) + iω·O(ω²), the even and odd parts of N and Δ, so that
    // each frequency costs four real polynomials and one complex division.
    const Teile nennerTeile(nenner);
    const long double faktor = anregung == Anregung::kraft ? verstaerkung : -verstaerkung;
    for (std::size_t i = 0; i < n; ++i) {
        const long double w = L(omega[i]), x = w * w;
        const long double a = zaehlerTeile.e(x), b = w * zaehlerTeile.o(x);
        const long double c = nennerTeile.e(x), d = w * nennerTeile.o(x);
        // (a + ib)/(c + id) = ((ac + bd) + i(bc − ad))/(c² + d²).
        const long double betrag = c * c + d * d;
        antwort[i] = {static_cast<double>(faktor * (a * c + b * d) / betrag),
                      static_cast<double>(faktor * (b * c - a * d) / betrag)};
    }
}

namespace {

// Below this mass ratio the factors of Δ lose the absorber's two modes, which
// lie within about √μ of the main system's: against mpmath the peak of an
// undamped or lightly damped main system came out 7e-3 low at μ = 1e-12, 93 %
// low at μ = 1e-9 (ζ1 = 1e-4, ζ a hundredth of Den Hartog's), still 5e-6 at
// μ = 1e-7 and h2 up to 7e-3 off at μ = 1e-11; from μ = 1e-6 up they agree
// with the normalised model to 1e-9. There h2 is the normalised model's, and
// so is the peak where the factors' departs from it (Frequenzgang.h).
constexpr long double leichterTilger = 1e-6L;
// How far apart the two peaks may lie for the factors' to stand: the
// normalised model's is good to about 1e-7 relative at the very least
// damping, the factors' where they resolve the modes to about 1e-12.
constexpr long double spitzenAbweichung = 1e-9L;

// The same system normalised to the main system's mode (r = 1): ζ1 =
// d1/(2√(c1·m1)), μ = m2/m1, f = √(c2/m2)/ω1, ζ = d2/(2√(c2·m2)).
Frequenzgang alsNormiert(const Modelldaten& s, Anregung anregung) {
    const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(s);
    const LangeVerhaeltnisse v = berechneLangeVerhaeltnisse(s);
    const Tilgerentwurf t{static_cast<double>(v.mu),
                          static_cast<double>(std::sqrt(c2 / m2) / v.omega1),
                          static_cast<double>(d2 / (2 * std::sqrt(c2 * m2)))};
    return Frequenzgang(static_cast<double>(v.zeta1), 1, &t, anregung);
}

} // namespace

bool Uebertragung::istLeichterTilger() const {
    return s.m2 > 0 && s.c2 > 0 &&
           static_cast<long double>(s.m2) <= leichterTilger * static_cast<long double>(s.m1);
}

Spitze Uebertragung::berechneSpitze() const {
    if (!stabil) {
        if (!ungedaempft)
            return {unendlich, keineZahl};
        long double omega = unendlich;
        for (int i = 0; i < anzahlPaare; ++i)
            omega = std::min(omega, std::sqrt(paare[i].q));
        return {unendlich, omega};
    }
    Kandidat kandidaten[8];
    const int anzahl = sammleKandidaten(kandidaten);
    long double nw[3];
    betragsquadratBei(zaehlerTeile, 0, nw);
    Spitze beste{verstaerkung * std::sqrt(nw[0] / betragsquadratNenner(0, -1)), 0};
    const Spitze verdeckt = berechneVerdeckteSpitze();
    if (verdeckt.hoehe > beste.hoehe)
        beste = verdeckt;
    // Whether the refinement that gave beste stopped short of ω's resolution.
    // A candidate that is not the peak reaches no result: beside a narrow
    // mode, whose height the pair's own factor gives, Newton's method on the
    // flanks stalls at its cap without that mattering.
    bool besteGekappt = false;
    for (int i = 0; i < anzahl; ++i) {
        long double x = kandidaten[i].x;
        // Inside a hidden mode's zone the factors cannot resolve V: its
        // peak is berechneVerdeckteSpitze's.
        if (verdeckt.hoehe >= 0 && std::abs(x - verdeckt.omega * verdeckt.omega) <=
                                       verdecktZone * verdeckt.omega * verdeckt.omega)
            continue;
        long double hoehe;
        bool gekappt = false;
        if (kandidaten[i].paar >= 0) {
            const Paar& paar = paare[kandidaten[i].paar];
            betragsquadratBei(zaehlerTeile, x, nw);
            const long double eigener = paar.p * paar.p * (paar.q - paar.p * paar.p / 4);
            hoehe = verstaerkung *
                    std::sqrt(nw[0] / (betragsquadratNenner(x, kandidaten[i].paar) * eigener));
        } else {
            x = verfeinereSpitze(x, gekappt);
            betragsquadratBei(zaehlerTeile, x, nw);
            hoehe = verstaerkung * std::sqrt(nw[0] / betragsquadratNenner(x, -1));
        }
        if (hoehe > beste.hoehe) {
            beste = {hoehe, std::sqrt(x)};
            besteGekappt = gekappt;
        }
    }
    if (besteGekappt)
        kappungen |= kappeSpitze;
    if (istLeichterTilger()) {
        // Where the factors lost the light modes their peak leaves the
        // normalised model's (V = c1·|x1|, or ω1²·|x1| under a ground
        // acceleration, is its |x1|; its Ω in units of ω1); where the two
        // agree the factors' peak stands, its ω resolved to double's
        // precision.
        const Spitze n = alsNormiert(s, anregung).berechneSpitze(Groesse::weg);
        if (!(std::abs(beste.hoehe - n.hoehe) <= spitzenAbweichung * n.hoehe))
            return {n.hoehe, n.omega * berechneLangeVerhaeltnisse(s).omega1};
    }
    return beste;
}

Spitze Uebertragung::berechneVerdeckteSpitze() const {
    const Spitze keine{-1, keineZahl};
    if (zaehler.grad != 2 || nenner.grad != 4)
        return keine;
    // The numerator's zeros s_a = −σ_a ± i·ω_a (an absorber that oscillates).
    const long double k0 = zaehler.k[0], k1 = zaehler.k[1], k2 = zaehler.k[2];
    const long double diskriminante = 4 * k2 * k0 - k1 * k1;
    if (!(diskriminante > 0))
        return keine;
    const Komplex sa(-k1 / (2 * k2), std::sqrt(diskriminante) / (2 * k2));
    const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(s);
    // Δ(s_a) exactly from Δ = K1·N − C², K1 = m1·s² + (d1+d2)·s + c1 + c2,
    // C = d2·s + c2, N = m2·s² + C (the equations of motion's determinant):
    // with N(s_a) = 0, Δ(s_a) = −m2²·s_a⁴ (force); with Nb(s_a) = 0,
    // C(s_a) = −m1·m2·s_a²/(m1+m2) and N(s_a) = m2²·s_a²/(m1+m2) (base).
    const Komplex sa2 = sa * sa;
    Komplex deltaSa;
    if (anregung == Anregung::kraft) {
        deltaSa = -m2 * m2 * sa2 * sa2;
    } else {
        const long double m = m1 + m2;
        const Komplex k1s = (m1 * sa + (d1 + d2)) * sa + (c1 + c2);
        const Komplex cs = -m1 * m2 * sa2 / m;
        deltaSa = k1s * (m2 * m2 * sa2 / m) - cs * cs;
    }
    const Komplex zaehler1 = 2.0L * k2 * sa + k1;
    const Komplex nenner1 = nenner.ableitung()(sa);
    // Δ's root beside s_a, s_a − Δ(s_a)/Δ′(s_a): hidden where it lies closer
    // than the factors resolve, and narrow.
    const long double abstand = std::abs(deltaSa / nenner1) / std::abs(sa);
    const long double sigmaA = -sa.real(), omegaA = sa.imag();
    if (!(abstand <= verdecktAbstand && sigmaA <= verdecktBreite * omegaA))
        return keine;
    // Near s_a, to first order, V = g/|K + B/(s − s_a)| with K = Δ′/Z′ and
    // B = Δ(s_a)/Z′ (Z the numerator). Along s = iω, 1/(s − s_a) runs on the
    // circle through 0 of centre 1/(2σ_a) (a line, Im = 0 side, for σ_a = 0),
    // so the least |K + w| is the distance of −K from that circle.
    const Komplex kk = nenner1 / zaehler1, bb = deltaSa / zaehler1;
    long double kleinst;
    if (sigmaA > 0) {
        const Komplex mitte = bb / (2 * sigmaA);
        kleinst = std::abs(std::abs(kk + mitte) - std::abs(bb) / (2 * sigmaA));
    } else {
        // w = −i·B·t for real t: the distance of −K from the line through 0
        // along i·B.
        const Komplex richtung = Komplex(0, 1) * bb / std::abs(bb);
        kleinst = std::abs((-kk * std::conj(richtung)).imag());
    }
    return {kleinst > 0 ? verstaerkung / kleinst : unendlich, omegaA};
}

long double Uebertragung::berechneH2() const {
    if (!stabil)
        return unendlich;
    if (istLeichterTilger()) {
        // (1/ω1)·∫₀^∞ V² dω = ∫₀^∞ |x1|² dΩ = π·h2², h2 the normalised RMS.
        const long double h2 = alsNormiert(s, anregung).berechneH2(Groesse::weg);
        return pi * h2 * h2;
    }
    const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(s);
    const long double m = m1 + m2;
    const long double omega1 = berechneLangeVerhaeltnisse(s).omega1;
    if (c2 == 0 && d2 == 0) // the main oscillator alone: ∫|1/(m1s²+d1s+c1)|² dω = π/(c1·d1)
        return pi * c1 / (2 * omega1 * d1);
    // h2 = (G²/ω1)·π·P₀₀ with P the Lyapunov solution of A·P + P·Aᵀ + b·bᵀ = 0
    // and G the gain of V; P₀₀ = zaehler/(2·c1·Hurwitz determinant), solved in
    // closed form (sympy), every term positive for c2, d1, d2 ≥ 0.
    if (anregung == Anregung::kraft) {
        // b = (0, 1/m1, 0, 0), G = c1.
        const long double u = c2 * m - c1 * m2;
        const long double zaehlerH2 = d2 * (u * u + c1 * c2 * m2 * m2) + c1 * d2 * d2 * d2 * m +
                                      c1 * d1 * d2 * d2 * m2 + c2 * c2 * d1 * m2 * m2 +
                                      c2 * d1 * d1 * d2 * m2 + c2 * d1 * d2 * d2 * m;
        return pi * c1 * zaehlerH2 / (2 * omega1 * hurwitz4);
    }
    // b = (0, −1, 0, −1), G = ω1².
    const long double u = c2 * m * m - c1 * m1 * m2;
    const long double zaehlerH2 = d2 * (u * u + c1 * c2 * m2 * m2 * m * m) +
                                  c1 * c2 * d1 * m2 * m2 * m2 * m2 +
                                  c1 * d1 * d2 * d2 * m2 * m * m + c1 * d2 * d2 * d2 * m * m * m +
                                  c2 * c2 * d1 * m2 * m2 * m * m + c2 * d1 * d1 * d2 * m2 * m * m +
                                  c2 * d1 * d2 * d2 * m * m * m;
    return pi * omega1 * omega1 * omega1 * zaehlerH2 / (2 * c1 * hurwitz4);
}
