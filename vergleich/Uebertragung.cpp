#include "Uebertragung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The model's doubles, widened on purpose.
long double L(double x) {
    return static_cast<long double>(x);
}

using Komplex = std::complex<long double>;

const long double unendlich = std::numeric_limits<long double>::infinity();
const long double keineZahl = std::numeric_limits<long double>::quiet_NaN();
const long double pi = 3.141592653589793238462643383279502884L;

Polynom gekuerzt(Polynom p) {
    while (p.grad >= 0 && p.k[p.grad] == 0)
        --p.grad;
    return p;
}

Polynom mal(const Polynom& a, const Polynom& b) {
    Polynom c;
    if (a.grad < 0 || b.grad < 0)
        return c;
    c.grad = a.grad + b.grad;
    for (int i = 0; i <= a.grad; ++i)
        for (int j = 0; j <= b.grad; ++j)
            c.k[i + j] += a.k[i] * b.k[j];
    return c;
}

Polynom minus(const Polynom& a, const Polynom& b) {
    Polynom c;
    c.grad = std::max(a.grad, b.grad);
    for (int i = 0; i <= c.grad; ++i)
        c.k[i] = (i <= a.grad ? a.k[i] : 0) - (i <= b.grad ? b.k[i] : 0);
    return gekuerzt(c);
}

// The even and odd parts of p at s = iω, in x = ω²: p(iω) = E(x) + iω·O(x).
void geradeUngerade(const Polynom& p, Polynom& e, Polynom& o) {
    e = Polynom();
    o = Polynom();
    for (int i = 0; i <= p.grad; ++i) {
        const long double vorzeichen = (i / 2) % 2 == 0 ? 1 : -1;
        Polynom& teil = i % 2 == 0 ? e : o;
        teil.k[i / 2] = vorzeichen * p.k[i];
        teil.grad = std::max(teil.grad, i / 2);
    }
}

// |p(iω)|² = E² + x·O² as a polynomial in x.
Polynom betragsquadrat(const Polynom& p) {
    Polynom e, o;
    geradeUngerade(p, e, o);
    Polynom x;
    x.grad = 1;
    x.k[1] = 1;
    Polynom summe = mal(e, e);
    const Polynom xoo = mal(x, mal(o, o));
    for (int i = 0; i <= xoo.grad; ++i)
        summe.k[i] += xoo.k[i];
    summe.grad = std::max(summe.grad, xoo.grad);
    return gekuerzt(summe);
}

} // namespace

Uebertragung::Teile::Teile(const Polynom& p) {
    geradeUngerade(p, e, o);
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

// The root of p in (links, rechts), where p changes sign. While the bracket
// spans more than a factor of four, it is bisected in the ratio rather than
// the difference, so that a root of any size is reached in a few dozen steps;
// then Newton's method takes over, kept inside the bracket (a step that
// leaves it bisects instead), until its step is below the arithmetic's
// resolution.
long double bisektion(const Polynom& p, long double links, long double rechts) {
    const Polynom p1 = p.ableitung();
    const long double eps = std::numeric_limits<long double>::epsilon();
    const bool linksNegativ = std::signbit(p(links));
    // p < 0 left of the root or not, whatever the sign at the bracket's ends.
    auto nachLinks = [&](long double fx) { return std::signbit(fx) != linksNegativ; };
    for (int i = 0; i < 4000; ++i) {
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
        const long double fm = p(mitte);
        if (fm == 0)
            return mitte;
        if (nachLinks(fm))
            rechts = mitte;
        else
            links = mitte;
    }
    long double x = links + (rechts - links) / 2;
    for (int i = 0; i < 200; ++i) {
        const long double fx = p(x);
        if (fx == 0)
            return x;
        if (nachLinks(fx))
            rechts = x;
        else
            links = x;
        long double neu = x - fx / p1(x);
        if (!(neu > links && neu < rechts))
            neu = links + (rechts - links) / 2;
        if (!(neu > links && neu < rechts) || std::abs(neu - x) <= 2 * eps * std::abs(x))
            return neu > links && neu < rechts ? neu : x;
        x = neu;
    }
    return x;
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
void aberth(const Polynom& p, Komplex* z) {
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
    for (int schritt = 0; schritt < 500; ++schritt) {
        bool fertig = true;
        for (int i = 0; i < n; ++i) {
            const Komplex w = durch(p(z[i]), p1(z[i]));
            Komplex summe = 0;
            for (int j = 0; j < n; ++j)
                if (j != i)
                    summe += durch(1.0L, z[i] - z[j]);
            const Komplex dz = durch(w, 1.0L - w * summe);
            if (std::isfinite(dz.real()) && std::isfinite(dz.imag())) {
                z[i] -= dz;
                // Newton's method on each root finishes from 1e-14.
                if (std::norm(dz) > 1e-28L * std::norm(z[i]))
                    fertig = false;
            }
        }
        if (fertig)
            break;
    }
}

// Newton's method on p from z, as long as |p| shrinks.
Komplex poliere(const Polynom& p, Komplex z) {
    const Polynom p1 = p.ableitung();
    long double rest = std::abs(p(z));
    for (int i = 0; i < 8 && rest > 0; ++i) {
        const Komplex neu = z - p(z) / p1(z);
        const long double neuRest = std::abs(p(neu));
        if (!(neuRest < rest))
            break;
        z = neu;
        rest = neuRest;
    }
    return z;
}

// The last Hurwitz determinant of the quartic Δ, a1·(a2·a3 − a1·a4) − a0·a3²,
// as a sum of products that are each ≥ 0 for c2, d1, d2 ≥ 0 (expanded, its
// terms of size c2² cancel); for d1 = 0 it is (c1·m2·d2)².
long double hurwitzDeterminante(const Modelldaten& s) {
    const long double m1 = L(s.m1), c1 = L(s.c1), d1 = L(s.d1), m2 = L(s.m2), c2 = L(s.c2),
                      d2 = L(s.d2);
    const long double m = m1 + m2, u = c2 * m - c1 * m2;
    return c1 * c1 * m2 * m2 * d2 * d2 + d1 * d2 * (u * u + 2 * c1 * c2 * m2 * m2) +
           c1 * d1 * d1 * d2 * d2 * m2 + c1 * d1 * d2 * d2 * d2 * m + c2 * c2 * d1 * d1 * m2 * m2 +
           c2 * d1 * d1 * d1 * d2 * m2 + c2 * d1 * d1 * d2 * d2 * m;
}

} // namespace

Polynom Polynom::ableitung() const {
    Polynom d;
    d.grad = grad - 1;
    for (int i = 0; i < grad; ++i)
        d.k[i] = (i + 1) * k[i + 1];
    return d;
}

int berechneReelleWurzeln(const Polynom& roh, long double* wurzeln) {
    const Polynom p = gekuerzt(roh);
    if (p.grad <= 0)
        return 0;
    if (p.grad == 1) {
        wurzeln[0] = -p.k[0] / p.k[1];
        return 1;
    }
    long double kritisch[5];
    const int anzahlKritisch = berechneReelleWurzeln(p.ableitung(), kritisch);
    // Cauchy's bound: every root lies within 1 + max |k_i/k_n|.
    long double schranke = 0;
    for (int i = 0; i < p.grad; ++i)
        schranke = std::max(schranke, std::abs(p.k[i] / p.k[p.grad]));
    schranke = 1 + schranke;

    long double stellen[7];
    int anzahlStellen = 0;
    stellen[anzahlStellen++] = -schranke;
    for (int i = 0; i < anzahlKritisch; ++i)
        stellen[anzahlStellen++] = kritisch[i];
    stellen[anzahlStellen++] = schranke;

    int anzahl = 0;
    for (int i = 0; i + 1 < anzahlStellen && anzahl < p.grad; ++i) {
        const long double links = stellen[i], rechts = stellen[i + 1];
        const long double fl = p(links), fr = p(rechts);
        if (i > 0 && fl == 0) {
            // A root of p and p′ at once: a double root, counted twice.
            wurzeln[anzahl++] = links;
            if (anzahl < p.grad)
                wurzeln[anzahl++] = links;
            continue;
        }
        if (fl != 0 && fr != 0 && std::signbit(fl) != std::signbit(fr))
            wurzeln[anzahl++] = bisektion(p, links, rechts);
    }
    return anzahl;
}

Uebertragung::Uebertragung(const Modelldaten& daten, Anregung art) : s(daten), anregung(art) {
    const long double m1 = L(s.m1), c1 = L(s.c1), d1 = L(s.d1), m2 = L(s.m2), c2 = L(s.c2),
                      d2 = L(s.d2);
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
    // Cancel the free absorber's roots at s = 0.
    const int kuerzen = c2 != 0 ? 0 : d2 != 0 ? 1 : 2;
    zaehler.grad = 2 - kuerzen;
    nenner.grad = 4 - kuerzen;
    for (int i = 0; i <= zaehler.grad; ++i)
        zaehler.k[i] = n.k[i + kuerzen];
    for (int i = 0; i <= nenner.grad; ++i)
        nenner.k[i] = delta.k[i + kuerzen];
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

void Uebertragung::berechneWurzeln() {
    const int n = nenner.grad;
    long double a[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i <= n; ++i)
        a[i] = nenner.k[i] / nenner.k[n];

    // No damping anywhere: Δ is a polynomial in s², and a root y ≤ 0 of it
    // in y = s² is a pair on the imaginary axis, exactly.
    const bool gerade = a[1] == 0 && (n < 4 || a[3] == 0);
    if (gerade && n % 2 == 0) {
        long double y[2];
        int anzahlY = 0;
        bool reell = true;
        if (n == 2) {
            y[anzahlY++] = -a[0];
        } else {
            const long double diskriminante = a[2] * a[2] - 4 * a[0];
            if (diskriminante >= 0) {
                // The root of larger size without cancellation, the other by Vieta.
                const long double gross =
                    -(a[2] + std::copysign(std::sqrt(diskriminante), a[2])) / 2;
                y[anzahlY++] = a[0] / gross;
                y[anzahlY++] = gross;
            } else {
                reell = false;
            }
        }
        bool alleNegativ = reell;
        for (int i = 0; i < anzahlY; ++i)
            alleNegativ = alleNegativ && y[i] < 0;
        if (alleNegativ) {
            anzahlPaare = anzahlY;
            for (int i = 0; i < anzahlY; ++i)
                paare[i] = {0, -y[i], 0};
            if (anzahlY == 2 && paare[0].q > paare[1].q)
                std::swap(paare[0], paare[1]);
            ungedaempft = true;
            return;
        }
    }

    anzahlReelle = berechneReelleWurzeln(nenner, reelle);
    anzahlPaare = (n - anzahlReelle) / 2;
    // A pair's p, the damping term, may be far smaller than its root: a
    // lightly damped mode beside a stiff coupling. Each relation between the
    // factors' coefficients and Δ's gives p with its own rounding error,
    // estimated here in units of the arithmetic's eps; the least is taken.
    struct Weg {
        long double wert, fehler;
    };
    auto besterWeg = [](std::initializer_list<Weg> wege) {
        Weg bester{0, unendlich};
        for (const Weg& w : wege)
            if (std::isfinite(w.wert) && w.fehler < bester.fehler)
                bester = w;
        return bester;
    };
    if (anzahlPaare == 1) {
        Paar& pc = paare[0];
        if (anzahlReelle == 0) {
            pc = {a[1], a[0], std::abs(a[1])};
        } else if (anzahlReelle == 1) {
            // (s − r)·(s² + p·s + q): a0 = −r·q, a1 = q − r·p, a2 = p − r.
            const long double r = reelle[0];
            pc.q = -a[0] / r;
            const Weg w =
                besterWeg({{a[2] + r, std::abs(a[2]) + std::abs(r)},
                           {(pc.q - a[1]) / r, (std::abs(pc.q) + std::abs(a[1])) / std::abs(r)}});
            pc.p = w.wert;
            pc.fehler = w.fehler;
        } else {
            // (s² + pr·s + qr)·(s² + p·s + q): a0 = qr·q, a1 = pr·q + p·qr,
            // a2 = qr + q + pr·p, a3 = pr + p.
            const long double pr = -(reelle[0] + reelle[1]), qr = reelle[0] * reelle[1];
            pc.q = a[0] / qr;
            const Weg w = besterWeg(
                {{a[3] - pr, std::abs(a[3]) + std::abs(pr)},
                 {(a[2] - qr - pc.q) / pr,
                  (std::abs(a[2]) + std::abs(qr) + std::abs(pc.q)) / std::abs(pr)},
                 {(a[1] - pr * pc.q) / qr, (std::abs(a[1]) + std::abs(pr * pc.q)) / std::abs(qr)}});
            pc.p = w.wert;
            pc.fehler = w.fehler;
        }
    } else if (anzahlPaare == 2) {
        Polynom monisch = nenner;
        for (int i = 0; i <= n; ++i)
            monisch.k[i] = a[i];
        Komplex z[4];
        aberth(monisch, z);
        std::sort(z, z + 4, [](const Komplex& u, const Komplex& v) { return u.imag() > v.imag(); });
        Paar direkt[2];
        for (int i = 0; i < 2; ++i) {
            const Komplex w = poliere(monisch, z[i]);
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
                 {(a[1] - a[3] * du.q) / (er.q - du.q),
                  (std::abs(a[1]) + std::abs(a[3]) * du.q) / abstand},
                 {a[3] - er.p, std::abs(a[3]) + std::abs(er.p) + er.fehler},
                 {(a[2] - du.q - er.q) / er.p,
                  (std::abs(a[2]) + du.q + er.q + std::abs(du.p) * er.fehler) / std::abs(er.p)},
                 {(a[1] - er.p * du.q) / er.q,
                  (std::abs(a[1]) + (std::abs(er.p) + er.fehler) * du.q) / er.q}});
            paare[i] = {w.wert, du.q, w.fehler};
        }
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
            fehler = std::max(fehler, eps * paare[i].fehler / std::abs(paare[i].p));
    return fehler;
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

Uebertragung::Spitze Uebertragung::berechneSpitze() const {
    if (!stabil) {
        if (!ungedaempft)
            return {unendlich, keineZahl};
        long double omega = unendlich;
        for (int i = 0; i < anzahlPaare; ++i)
            omega = std::min(omega, std::sqrt(paare[i].q));
        return {unendlich, omega};
    }
    // d(n/D)/dx = 0 ⇔ n′·D − n·D′ = 0, expanded: where the peaks lie roughly.
    const Polynom n = betragsquadrat(zaehler), d = betragsquadrat(nenner);
    const Polynom stationaer = minus(mal(n.ableitung(), d), mal(n, d.ableitung()));
    long double wurzeln[5];
    struct Kandidat {
        long double x;
        int paar; // the lightly damped pair whose peak this is, or −1
    };
    Kandidat kandidaten[8];
    int anzahl = 0;
    const int anzahlWurzeln = berechneReelleWurzeln(stationaer, wurzeln);
    for (int i = 0; i < anzahlWurzeln; ++i)
        if (wurzeln[i] > 0)
            kandidaten[anzahl++] = {wurzeln[i], -1};
    // The peak of each mode alone, x = q − p²/2, in case the expanded
    // polynomial's rounding hides a sharp peak's sign change. Below ζ = 1e-5
    // the peak is narrower than Newton's method on x can follow: there the
    // pair's own factor takes its least value p²·(q − p²/4) exactly, and the
    // other factors, smooth across the peak, are taken at x (an error of
    // order ζ²).
    for (int i = 0; i < anzahlPaare; ++i) {
        const Paar& paar = paare[i];
        const long double x = paar.q - paar.p * paar.p / 2;
        if (x > 0)
            kandidaten[anzahl++] = {x, paar.p * paar.p < 4e-10L * paar.q ? i : -1};
    }

    // h = d(ln V²)/dx and its derivative, from the factors.
    auto h = [this](long double x, long double& ableitung) {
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
    };
    long double nw[3];
    betragsquadratBei(zaehlerTeile, 0, nw);
    Spitze beste{verstaerkung * std::sqrt(nw[0] / betragsquadratNenner(0, -1)), 0};
    for (int i = 0; i < anzahl; ++i) {
        long double x = kandidaten[i].x;
        long double hoehe;
        if (kandidaten[i].paar >= 0) {
            const Paar& paar = paare[kandidaten[i].paar];
            betragsquadratBei(zaehlerTeile, x, nw);
            const long double eigener = paar.p * paar.p * (paar.q - paar.p * paar.p / 4);
            hoehe = verstaerkung *
                    std::sqrt(nw[0] / (betragsquadratNenner(x, kandidaten[i].paar) * eigener));
        } else {
            long double ableitung = 0;
            long double wert = h(x, ableitung);
            for (int schritt = 0; schritt < 20 && wert != 0; ++schritt) {
                const long double neu = x - wert / ableitung;
                if (!(neu > x / 2 && neu < 2 * x))
                    break;
                long double neuAbleitung = 0;
                const long double neuWert = h(neu, neuAbleitung);
                if (!(std::abs(neuWert) < std::abs(wert)))
                    break;
                x = neu;
                wert = neuWert;
                ableitung = neuAbleitung;
            }
            betragsquadratBei(zaehlerTeile, x, nw);
            hoehe = verstaerkung * std::sqrt(nw[0] / betragsquadratNenner(x, -1));
        }
        if (hoehe > beste.hoehe)
            beste = {hoehe, std::sqrt(x)};
    }
    return beste;
}

long double Uebertragung::berechneH2() const {
    if (!stabil)
        return unendlich;
    const long double m1 = L(s.m1), c1 = L(s.c1), d1 = L(s.d1), m2 = L(s.m2), c2 = L(s.c2),
                      d2 = L(s.d2);
    const long double m = m1 + m2;
    const long double omega1 = std::sqrt(c1 / m1);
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
