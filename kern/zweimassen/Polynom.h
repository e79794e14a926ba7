#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <utility>

// Real polynomials in long double of a fixed highest degree, and the one
// real-root finder of the project: the two-mass engine's Δ and its peak's
// stationary points (degree ≤ 5), and the design core's responses with a
// structure and an absorber (degree ≤ 11).

// A real polynomial of degree ≤ Hoechstgrad, coefficients from the constant
// term up.
template <int Hoechstgrad> struct PolynomBisGrad {
    static constexpr int kapazitaet = Hoechstgrad + 1;
    int grad = -1; // −1 for the zero polynomial
    long double k[kapazitaet] = {};

    // Horner's scheme.
    long double operator()(long double x) const {
        long double wert = 0;
        for (int i = grad; i >= 0; --i)
            wert = wert * x + k[i];
        return wert;
    }
    std::complex<long double> operator()(std::complex<long double> z) const {
        std::complex<long double> wert = 0;
        for (int i = grad; i >= 0; --i)
            wert = wert * z + k[i];
        return wert;
    }
    // p′: (Σ k_i·x^i)′ = Σ i·k_i·x^(i−1).
    PolynomBisGrad ableitung() const {
        PolynomBisGrad d;
        d.grad = grad - 1;
        for (int i = 0; i < grad; ++i)
            d.k[i] = (i + 1) * k[i + 1];
        return d;
    }
};

// p with its vanishing leading coefficients dropped.
template <int G> PolynomBisGrad<G> gekuerzt(PolynomBisGrad<G> p) {
    while (p.grad >= 0 && p.k[p.grad] == 0)
        --p.grad;
    return p;
}

// a + b, a − b and a·b, coefficient by coefficient from the constant term up
// (the product's sums in the order of i, then j), their vanishing leading
// coefficients dropped. The product's degree must fit: a.grad + b.grad ≤ G.
template <int G>
PolynomBisGrad<G> operator+(const PolynomBisGrad<G>& a, const PolynomBisGrad<G>& b) {
    PolynomBisGrad<G> c;
    c.grad = std::max(a.grad, b.grad);
    for (int i = 0; i <= c.grad; ++i)
        c.k[i] = (i <= a.grad ? a.k[i] : 0) + (i <= b.grad ? b.k[i] : 0);
    return gekuerzt(c);
}
template <int G>
PolynomBisGrad<G> operator-(const PolynomBisGrad<G>& a, const PolynomBisGrad<G>& b) {
    PolynomBisGrad<G> c;
    c.grad = std::max(a.grad, b.grad);
    for (int i = 0; i <= c.grad; ++i)
        c.k[i] = (i <= a.grad ? a.k[i] : 0) - (i <= b.grad ? b.k[i] : 0);
    return gekuerzt(c);
}
template <int G>
PolynomBisGrad<G> operator*(const PolynomBisGrad<G>& a, const PolynomBisGrad<G>& b) {
    PolynomBisGrad<G> c;
    if (a.grad < 0 || b.grad < 0)
        return c;
    c.grad = a.grad + b.grad;
    for (int i = 0; i <= a.grad; ++i)
        for (int j = 0; j <= b.grad; ++j)
            c.k[i + j] += a.k[i] * b.k[j];
    return gekuerzt(c);
}

// The even and odd parts of p at s = iω, in x = ω²: p(iω) = E(x) + iω·O(x),
// as i^k is (−1)^(k/2) for even k and i·(−1)^((k−1)/2) for odd k.
template <int G>
void teileGeradeUngerade(const PolynomBisGrad<G>& p, PolynomBisGrad<G>& e, PolynomBisGrad<G>& o) {
    e = PolynomBisGrad<G>();
    o = PolynomBisGrad<G>();
    for (int i = 0; i <= p.grad; ++i) {
        const long double vorzeichen = (i / 2) % 2 == 0 ? 1 : -1;
        PolynomBisGrad<G>& teil = i % 2 == 0 ? e : o;
        teil.k[i / 2] = vorzeichen * p.k[i];
        teil.grad = std::max(teil.grad, i / 2);
    }
}

// |p(iω)|² = E(x)² + x·O(x)² as a polynomial in x = ω² (E, O: p's even and
// odd parts above). G must hold twice p's degree.
template <int G> PolynomBisGrad<G> betragsquadrat(const PolynomBisGrad<G>& p) {
    PolynomBisGrad<G> e, o, x;
    teileGeradeUngerade(p, e, o);
    x.grad = 1;
    x.k[1] = 1;
    return e * e + x * (o * o);
}

namespace polynomwurzeln {

// The caps of the bisection. Bisection in the ratio: a root of any size from
// Cauchy's bound is reached in about 2·log2(log2(bound/root)) + 64 steps, far
// below the cap.
constexpr int verhaeltnisSchritte = 4000;
// Newton's method inside the bracket, from a bracket of a factor of four.
constexpr int klammerSchritte = 200;

// The root of p in (links, rechts), where p changes sign; p1 = p′. While the
// bracket spans more than a factor of four, it is bisected in the ratio rather
// than the difference, so that a root of any size is reached in a few dozen
// steps; then Newton's method takes over, kept inside the bracket (a step that
// leaves it bisects instead), until its step is below the arithmetic's
// resolution. gekappt is set when a loop ended at its cap rather than there.
// linksNegativ: whether p(links) is negative, where the caller knows it.
template <int G>
long double bisektion(const PolynomBisGrad<G>& p, const PolynomBisGrad<G>& p1, long double links,
                      long double rechts, bool linksNegativ, bool& gekappt) {
    const long double eps = std::numeric_limits<long double>::epsilon();
    // p < 0 left of the root or not, whatever the sign at the bracket's ends.
    auto nachLinks = [&](long double fx) { return std::signbit(fx) != linksNegativ; };
    for (int i = 0;; ++i) {
        if (i == verhaeltnisSchritte) {
            gekappt = true;
            break;
        }
        long double mitte;
        if (links < 0 && rechts > 0)
            mitte = 0;
        else if (links == 0)
            mitte = rechts / 16;
        else if (rechts == 0)
            mitte = links / 16;
        else if (links > 0 && rechts > 4 * links)
            mitte = std::sqrt(links) * std::sqrt(rechts);
        else if (rechts < 0 && links < 4 * rechts)
            mitte = -std::sqrt(-links) * std::sqrt(-rechts);
        else
            break;
        // A bracket at 0 that a sixteenth no longer narrows: the root is 0 to
        // the arithmetic's resolution.
        if (mitte == 0 && (links == 0 || rechts == 0))
            return 0;
        const long double fm = p(mitte);
        if (fm == 0)
            return mitte;
        if (nachLinks(fm))
            rechts = mitte;
        else
            links = mitte;
    }
    long double x = links + (rechts - links) / 2;
    for (int i = 0; i < klammerSchritte; ++i) {
        const long double fx = p(x);
        if (fx == 0)
            return x;
        if (nachLinks(fx))
            rechts = x;
        else
            links = x;
        // Newton's step x − p(x)/p′(x).
        long double neu = x - fx / p1(x);
        if (!(neu > links && neu < rechts))
            neu = links + (rechts - links) / 2;
        if (!(neu > links && neu < rechts) || std::abs(neu - x) <= 2 * eps * std::abs(x))
            return neu > links && neu < rechts ? neu : x;
        x = neu;
    }
    gekappt = true;
    return x;
}

// The roots of p between the points stellen[0] < … < stellen[anzahlStellen − 1],
// the inner ones the real roots of p1 = p′, so that p is monotone between
// neighbours: each sign change is resolved by bisektion, and an inner point
// where p vanishes is a root of p and p′ at once, a double root, written
// doppelt times (1 or 2). At most p.grad roots, ascending.
template <int G>
int sammleWurzeln(const PolynomBisGrad<G>& p, const PolynomBisGrad<G>& p1,
                  const long double* stellen, int anzahlStellen, int doppelt, long double* wurzeln,
                  bool& gekappt) {
    int anzahl = 0;
    // p at each point once: a piece's right end is the next one's left.
    long double fr = anzahlStellen > 0 ? p(stellen[0]) : 0;
    for (int i = 0; i + 1 < anzahlStellen && anzahl < p.grad; ++i) {
        const long double links = stellen[i], rechts = stellen[i + 1];
        const long double fl = fr;
        fr = p(rechts);
        if (i > 0 && fl == 0) {
            wurzeln[anzahl++] = links;
            if (doppelt == 2 && anzahl < p.grad)
                wurzeln[anzahl++] = links;
            continue;
        }
        if (fl != 0 && fr != 0 && std::signbit(fl) != std::signbit(fr))
            wurzeln[anzahl++] = bisektion(p, p1, links, rechts, std::signbit(fl), gekappt);
    }
    return anzahl;
}

} // namespace polynomwurzeln

// All real roots of p in ascending order, each found by bisection on the sign
// of p between the real roots of p′ (found the same way) and Cauchy's bound,
// so that none is missed and each is resolved relative to its own size. A
// double root (a root of p′ where p vanishes) is written twice. Returns their
// number; wurzeln holds at least p.grad elements. gekappt is set when a
// bisection ended at its cap rather than at the arithmetic's resolution.
template <int G>
int berechneAlleReellenWurzeln(const PolynomBisGrad<G>& roh, long double* wurzeln, bool& gekappt) {
    const PolynomBisGrad<G> p = gekuerzt(roh);
    if (p.grad <= 0)
        return 0;
    if (p.grad == 1) {
        wurzeln[0] = -p.k[0] / p.k[1];
        return 1;
    }
    const PolynomBisGrad<G> p1 = p.ableitung();
    long double stellen[PolynomBisGrad<G>::kapazitaet + 1];
    const int anzahlKritisch = berechneAlleReellenWurzeln(p1, stellen + 1, gekappt);
    // Cauchy's bound: every root lies within 1 + max |k_i/k_n|.
    long double schranke = 0;
    for (int i = 0; i < p.grad; ++i)
        schranke = std::max(schranke, std::abs(p.k[i] / p.k[p.grad]));
    schranke = 1 + schranke;
    stellen[0] = -schranke;
    stellen[anzahlKritisch + 1] = schranke;
    return polynomwurzeln::sammleWurzeln(p, p1, stellen, anzahlKritisch + 2, 2, wurzeln, gekappt);
}

// The real roots of p in the open interval (links, rechts), ascending: the
// roots of p′ there (found the same way) split it into pieces on which p is
// monotone, and each sign change is resolved as by berechneAlleReellenWurzeln;
// a quadratic is solved in closed form. A double root is written once.
// Returns their number; wurzeln holds p.grad elements.
template <int G>
int berechneNullstellenIn(const PolynomBisGrad<G>& roh, long double links, long double rechts,
                          long double* wurzeln) {
    const PolynomBisGrad<G> p = gekuerzt(roh);
    if (p.grad <= 0)
        return 0;
    if (p.grad == 1) {
        const long double x = -p.k[0] / p.k[1];
        wurzeln[0] = x;
        return x > links && x < rechts ? 1 : 0;
    }
    if (p.grad == 2) {
        // x = q/a and c/q with q = −(b + sign(b)·√(b² − 4ac))/2: the root of
        // larger size without cancellation, the other by Vieta (x1·x2 = c/a).
        const long double diskriminante = p.k[1] * p.k[1] - 4 * p.k[2] * p.k[0];
        if (diskriminante < 0)
            return 0;
        const long double q = -(p.k[1] + std::copysign(std::sqrt(diskriminante), p.k[1])) / 2;
        long double x[2] = {q / p.k[2], q != 0 ? p.k[0] / q : 0};
        if (x[0] > x[1])
            std::swap(x[0], x[1]);
        int anzahl = 0;
        for (long double w : x)
            if (w > links && w < rechts)
                wurzeln[anzahl++] = w;
        return anzahl;
    }
    const PolynomBisGrad<G> p1 = p.ableitung();
    long double stellen[PolynomBisGrad<G>::kapazitaet + 1];
    int anzahlStellen = 0;
    stellen[anzahlStellen++] = links;
    anzahlStellen += berechneNullstellenIn(p1, links, rechts, stellen + 1);
    stellen[anzahlStellen++] = rechts;
    bool gekappt = false;
    return polynomwurzeln::sammleWurzeln(p, p1, stellen, anzahlStellen, 1, wurzeln, gekappt);
}
