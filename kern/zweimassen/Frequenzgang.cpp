#include "Frequenzgang.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Uebertragung.h"

#include "Goldschnitt.h"

namespace {

const long double unendlich = std::numeric_limits<long double>::infinity();
const long double keineZahl = std::numeric_limits<long double>::quiet_NaN();

long double L(double x) {
    return static_cast<long double>(x);
}

} // namespace

int Frequenzgang::index(Groesse groesse) {
    // The one storey's drift is the displacement.
    return static_cast<int>(groesse == Groesse::drift ? Groesse::weg : groesse);
}

LangesPolynom berechneMonom(long double a, int grad) {
    LangesPolynom p;
    p.grad = grad;
    p.k[grad] = a;
    return gekuerzt(p);
}

namespace {

// |p(iΩ)|² = E² + x·O² and its first two derivatives in x, from E and O at x:
// near a sharp resonance E is small, and this keeps the relative accuracy
// that the expanded polynomial loses (its terms are of size 1, its value of
// size ζ²).
struct Betragsquadrat {
    explicit Betragsquadrat(const LangesPolynom& p) {
        teileGeradeUngerade(p, e, o);
        e1 = e.ableitung();
        e2 = e1.ableitung();
        o1 = o.ableitung();
        o2 = o1.ableitung();
    }
    // |p(iΩ)|² alone, as w[0] of berechne.
    long double wert(long double x) const {
        const long double E = e(x), O = o(x);
        return E * E + x * O * O;
    }
    void berechne(long double x, long double* w) const {
        const long double E = e(x), E1 = e1(x), E2 = e2(x), O = o(x), O1 = o1(x), O2 = o2(x);
        w[0] = E * E + x * O * O;
        w[1] = 2 * E * E1 + O * O + 2 * x * O * O1;
        w[2] = 2 * E1 * E1 + 2 * E * E2 + 4 * O * O1 + 2 * x * (O1 * O1 + O * O2);
    }
    LangesPolynom e, e1, e2, o, o1, o2;
};

// n = |N|², D = |Δ|² and their derivatives in x from the even and odd parts
// (Betragsquadrat), each made where it is first needed: |N/Δ| and
// h = d ln(n/D)/dx with its derivative, for Newton's method on a stationary
// point.
class GenauerBetrag {
  public:
    GenauerBetrag(const LangesPolynom& zaehlerN, const LangesPolynom& nennerD)
        : zaehler(zaehlerN), nenner(nennerD) {}
    void teile(long double x, long double* nw, long double* dw) {
        if (!n) {
            n.emplace(zaehler);
            d.emplace(nenner);
        }
        n->berechne(x, nw);
        d->berechne(x, dw);
    }
    long double hoehe(long double x) {
        if (!n) {
            n.emplace(zaehler);
            d.emplace(nenner);
        }
        const long double nw = n->wert(x), dw = d->wert(x);
        return dw > 0 ? std::sqrt(std::max(nw, 0.0L) / dw) : unendlich;
    }
    long double h(long double x, long double& ableitung) {
        long double nw[3], dw[3];
        teile(x, nw, dw);
        const long double a = nw[1] / nw[0], b = dw[1] / dw[0];
        ableitung = nw[2] / nw[0] - a * a - dw[2] / dw[0] + b * b;
        return a - b;
    }

  private:
    const LangesPolynom &zaehler, &nenner;
    std::optional<Betragsquadrat> n, d;
};

// The stationary points of n/D over x = Ω²: the numerator of its derivative,
// n′·D − n·D′, with the pairs i = j left out, as they cancel exactly.
LangesPolynom bildeStationaerpolynom(const LangesPolynom& n, const LangesPolynom& d) {
    LangesPolynom stationaer;
    for (int i = 0; i <= n.grad; ++i)
        for (int j = 0; j <= d.grad; ++j)
            if (i != j && i + j >= 1) {
                stationaer.k[i + j - 1] += (i - j) * n.k[i] * d.k[j];
                stationaer.grad = std::max(stationaer.grad, i + j - 1);
            }
    return gekuerzt(stationaer);
}

// A root x0 of the expanded stationary polynomial, refined by Newton's method
// on h (h(x, h′) = d ln(n/D)/dx, its derivative into h′) as long as |h|
// falls, each step within a factor of two.
template <class H> long double verfeinereStationaer(long double x0, const H& h) {
    long double x = x0, ableitung = 0;
    long double wert = h(x, ableitung);
    for (int schritt = 0; schritt < 20 && wert != 0 && std::isfinite(wert); ++schritt) {
        const long double neu = x - wert / ableitung;
        if (!(neu > x / 2 && neu < 2 * x))
            break;
        if (std::abs(neu - x) <= 1e-15L * x) {
            x = neu;
            break;
        }
        long double neuAbleitung = 0;
        const long double neuWert = h(neu, neuAbleitung);
        if (!(std::abs(neuWert) < std::abs(wert)))
            break;
        x = neu;
        wert = neuWert;
        ableitung = neuAbleitung;
    }
    return x;
}

// n, D and the stationary points of n/D over x > 0: the positive roots of
// the stationary polynomial (within Cauchy's bound: every root lies within
// 1 + max |k_i/k_n|), or those in (bereich[0], bereich[1]), each with its
// height from the expanded polynomials and whether that height holds. Their relative rounding error is about
// eps·Σ|c_j|·x^j/|p(x)| (of order eps/ζ² at a resonance of damping ratio ζ);
// a height holds where that error, of n and D together, stays below 1e-13.
struct Stationaerpunkte {
    Stationaerpunkte(const LangesPolynom& zaehler, const LangesPolynom& nenner,
                     const long double* bereich = nullptr)
        : n(betragsquadrat(zaehler)), d(betragsquadrat(nenner)) {
        if (n.grad < 0)
            return;
        nBetrag = n;
        dBetrag = d;
        for (int j = 0; j <= n.grad; ++j)
            nBetrag.k[j] = std::abs(n.k[j]);
        for (int j = 0; j <= d.grad; ++j)
            dBetrag.k[j] = std::abs(d.k[j]);
        stationaer = bildeStationaerpolynom(n, d);
        if (stationaer.grad <= 0)
            return;
        if (bereich != nullptr) {
            anzahl = berechneNullstellenIn(stationaer, bereich[0], bereich[1], wurzeln);
        } else {
            long double schranke = 0;
            for (int i = 0; i < stationaer.grad; ++i)
                schranke =
                    std::max(schranke, std::abs(stationaer.k[i] / stationaer.k[stationaer.grad]));
            anzahl = berechneNullstellenIn(stationaer, 0, 1 + schranke, wurzeln);
        }
        for (int i = 0; i < anzahl; ++i) {
            const long double x = wurzeln[i], nx = n(x), dx = d(x);
            grob[i] = dx > 0 ? std::sqrt(std::max(nx, 0.0L) / dx) : unendlich;
            genau[i] = istGenau(x, nx, dx);
            hoechste = std::max(hoechste, grob[i]);
        }
    }
    // Whether n and D expanded, nx = n(x) and dx = D(x), hold to 1e-13.
    bool istGenau(long double x, long double nx, long double dx) const {
        const long double eps = std::numeric_limits<long double>::epsilon();
        return eps * (nBetrag(x) / std::abs(nx) + dBetrag(x) / std::abs(dx)) < 1e-13L;
    }
    LangesPolynom n, d, stationaer, nBetrag, dBetrag;
    int anzahl = 0;
    long double wurzeln[LangesPolynom::kapazitaet] = {}, grob[LangesPolynom::kapazitaet] = {};
    bool genau[LangesPolynom::kapazitaet] = {};
    long double hoechste = 0;
};

// The global peak from the polynomials: at x = 0, as x → ∞ (where deg n =
// deg D), or at a stationary point; only those near the highest are refined,
// and only where their height does not hold.
Spitze berechneSpitzeAusPolynomen(const Stationaerpunkte& s, GenauerBetrag& betrag) {
    const LangesPolynom &n = s.n, &d = s.d;
    if (n.grad < 0)
        return {0, 0};
    auto h = [&betrag](long double x, long double& ableitung) { return betrag.h(x, ableitung); };
    // At x = 0 the constant terms: |N(0)/Δ(0)|.
    Spitze beste{d.k[0] > 0 ? std::sqrt(std::max(n.k[0], 0.0L) / d.k[0]) : unendlich, 0};
    if (n.grad > d.grad)
        return {unendlich, unendlich};
    if (n.grad == d.grad) {
        const long double grenze = std::sqrt(n.k[n.grad] / d.k[d.grad]);
        if (grenze > beste.hoehe)
            beste = {grenze, unendlich};
    }
    if (s.stationaer.grad <= 0)
        return beste;
    for (int i = 0; i < s.anzahl; ++i) {
        if (!(s.grob[i] >= s.hoechste * (1 - 1e-3L)))
            continue;
        if (s.genau[i]) {
            if (s.grob[i] > beste.hoehe)
                beste = {s.grob[i], std::sqrt(s.wurzeln[i])};
            continue;
        }
        const long double x = verfeinereStationaer(s.wurzeln[i], h);
        const long double hx = betrag.hoehe(x);
        if (hx > beste.hoehe)
            beste = {hx, std::sqrt(x)};
    }
    return beste;
}

// One window of a light absorber, [von, von + 120·schritt] in x: scanned on
// 120 intervals of hoehe(x) (|N/Δ|, or weighted), each a third of the width
// of the features it is for (about √μ + ζ1 + ζ in x, or √μ + ζ about the
// absorber's frequency); every local maximum among them within a factor of
// two of the highest is refined by golden section between its neighbours and
// taken into beste where higher. false where hoehe is inf at a point of the
// scan (beste is then that point).
constexpr int fensterPunkte = 120;
template <class Hoehe>
bool durchsucheFenster(const Hoehe& hoehe, long double von, long double schritt, Spitze& beste) {
    const int punkte = fensterPunkte;
    long double werte[punkte + 1];
    long double hoechster = 0;
    for (int i = 0; i <= punkte; ++i) {
        werte[i] = hoehe(von + schritt * i);
        hoechster = std::max(hoechster, werte[i]);
    }
    if (std::isinf(hoechster)) {
        for (int i = 0; i <= punkte; ++i)
            if (std::isinf(werte[i])) {
                beste = {unendlich, std::sqrt(von + schritt * i)};
                return false;
            }
    }
    for (int i = 0; i <= punkte; ++i) {
        if (!(werte[i] >= hoechster / 2) || (i > 0 && werte[i - 1] > werte[i]) ||
            (i < punkte && werte[i + 1] > werte[i]))
            continue;
        Goldschnittvorgabe<long double> grenze;
        grenze.relativ = 1e-17L;
        grenze.hoechstens = 100;
        grenze.gleichstandRechts = true;
        const Goldschnittmaximum<long double, long double> m =
            maximiereGoldschnitt(hoehe, von + schritt * std::max(i - 1, 0),
                                 von + schritt * std::min(i + 1, punkte), grenze);
        const long double x = m.x, w = m.wert;
        if (w > beste.hoehe)
            beste = {w, std::sqrt(x)};
        if (werte[i] > beste.hoehe)
            beste = {werte[i], std::sqrt(von + schritt * i)};
    }
    return true;
}

// The global peak: from the polynomials, then, for a light absorber, its
// windows scanned. The polynomials' best may be the value as Ω → ∞ only
// because they lost a finite maximum to rounding: the windows are scanned
// then too.
Spitze berechneGlobaleSpitze(const Stationaerpunkte& s, GenauerBetrag& betrag,
                             const Suchfenster& fenster) {
    Spitze beste = berechneSpitzeAusPolynomen(s, betrag);
    if (fenster.anzahl == 0 || std::isinf(beste.hoehe))
        return beste;
    auto hoehe = [&betrag](long double x) { return betrag.hoehe(x); };
    for (int k = 0; k < fenster.anzahl; ++k) {
        const long double von = fenster.mitte[k] * (1 - fenster.breite[k]);
        const long double schritt = 2 * fenster.mitte[k] * fenster.breite[k] / fensterPunkte;
        if (!durchsucheFenster(hoehe, von, schritt, beste))
            return beste;
    }
    return beste;
}

} // namespace

Spitze berechneSpitze(const LangesPolynom& zaehler, const LangesPolynom& nenner,
                      const Suchfenster& fenster) {
    const Stationaerpunkte s(zaehler, nenner);
    GenauerBetrag betrag(zaehler, nenner);
    return berechneGlobaleSpitze(s, betrag, fenster);
}

Frequenzgang::Frequenzgang(double zeta1, double r, const Tilgerentwurf* entwurf, Anregung anregung,
                           double massenfaktor)
    : strukturdaempfung(zeta1), frequenzfaktor(r) {
    if (entwurf != nullptr)
        tilger = *entwurf;
    LangesPolynom s;
    s.grad = 2;
    s.k[0] = L(r) * L(r);
    s.k[1] = 2 * L(zeta1) * L(r);
    s.k[2] = L(massenfaktor);
    const LangesPolynom sigma2 = berechneMonom(1, 2);
    if (entwurf == nullptr || entwurf->mu == 0) {
        nenner = s;
        const LangesPolynom eins = berechneMonom(1, 0);
        zaehler[static_cast<int>(Groesse::weg)] = eins;
        zaehler[static_cast<int>(Groesse::beschleunigung)] =
            anregung == Anregung::kraft ? sigma2 : s - sigma2;
        return;
    }
    const long double mu = L(entwurf->mu), f = L(entwurf->f), zeta = L(entwurf->zeta);
    // A light absorber's two modes lie within about √μ of the structure's
    // and the absorber's frequency (the split of two nearly equal modes
    // coupled by μ): scanned 20·(√μ + ζ1 + ζ) about each in x = Ω².
    // Where the two frequencies lie apart, each mode is the structure's or
    // the absorber's alone; on an undamped structure the structure's mode is
    // then damped only through the light absorber, and the expanded
    // polynomials lose its stationary points too (μ = 1e-10, f² − r² = 9e-4:
    // a peak of 6e8 taken for its value as Ω → ∞), so each is scanned
    // wherever μ < 1e-5.
    const long double breite = std::min(20 * (std::sqrt(mu) + L(zeta1) + zeta), 0.5L);
    // The absorber's own features (its notch in the structure's peak, the
    // two modes' split) are only about √μ + ζ wide, far narrower than the
    // structure's peak where ζ1 is larger: a third window about f², scanned
    // as finely as they need.
    if (mu < 1e-5L) {
        fenster.anzahl = 3;
        fenster.mitte[0] = L(r) * L(r) / L(massenfaktor);
        fenster.mitte[1] = fenster.mitte[2] = f * f;
        fenster.breite[0] = fenster.breite[1] = breite;
        fenster.breite[2] = std::min(20 * (std::sqrt(mu) + zeta), 0.5L);
    }
    LangesPolynom b;
    b.grad = 1;
    b.k[0] = mu * f * f;
    b.k[1] = 2 * zeta * mu * f;
    const LangesPolynom a = s + b;
    const LangesPolynom c = berechneMonom(mu, 2) + b;
    nenner = a * c - b * b;
    const LangesPolynom muB = berechneMonom(mu, 0) * b;
    LangesPolynom hub;
    if (anregung == Anregung::kraft) {
        zaehler[static_cast<int>(Groesse::weg)] = c;
        zaehler[static_cast<int>(Groesse::beschleunigung)] = sigma2 * c;
        hub = berechneMonom(mu, 2);
    } else {
        zaehler[static_cast<int>(Groesse::weg)] = c + muB;
        zaehler[static_cast<int>(Groesse::beschleunigung)] = nenner - sigma2 * (c + muB);
        hub = berechneMonom(mu, 0) * (s - sigma2);
    }
    zaehler[static_cast<int>(Groesse::hub)] = hub;
    zaehler[static_cast<int>(Groesse::federkraft)] = berechneMonom(mu * f * f, 0) * hub;
    zaehler[static_cast<int>(Groesse::daempferkraft)] = berechneMonom(2 * zeta * mu * f, 1) * hub;
}

Spitze Frequenzgang::berechneSpitze(Groesse groesse) const {
    return ::berechneSpitze(zaehler[index(groesse)], nenner, fenster);
}

long double Frequenzgang::berechneBetrag(Groesse groesse, long double omega) const {
    long double nw[3], dw[3];
    Betragsquadrat(zaehler[index(groesse)]).berechne(omega * omega, nw);
    Betragsquadrat(nenner).berechne(omega * omega, dw);
    return dw[0] > 0 ? std::sqrt(nw[0] / dw[0]) : unendlich;
}

namespace {

// Whether the monic a (degree ≤ 4, a.k[grad] = 1) is Hurwitz: every root in
// the open left half-plane. Routh–Hurwitz: every coefficient positive and,
// for degree 3, a2·a1 > a0; for degree 4, a3·a2·a1 > a1² + a3²·a0.
bool istHurwitz(const LangesPolynom& a) {
    for (int i = 0; i <= a.grad; ++i)
        if (!(a.k[i] > 0))
            return false;
    if (a.grad == 3)
        return a.k[2] * a.k[1] > a.k[0];
    if (a.grad == 4)
        return a.k[3] * a.k[2] * a.k[1] > a.k[1] * a.k[1] + a.k[3] * a.k[3] * a.k[0];
    return a.grad <= 2;
}

} // namespace

long double Frequenzgang::berechneH2(Groesse groesse) const {
    const LangesPolynom& zaehlerG = zaehler[index(groesse)];
    if (zaehlerG.grad < 0)
        return 0;
    const int n = nenner.grad;
    if (zaehlerG.grad >= n)
        return unendlich;
    // G = N/Δ in the controllable canonical form: Δ made monic, A the
    // companion matrix (last row −a0 … −a(n−1)), b = e_n, c = N's
    // coefficients; then h2² = c·P·cᵀ with A·P + P·Aᵀ + b·bᵀ = 0 (the
    // controllability Gramian). The n² equations, with n ≤ 4, are solved by
    // Gaussian elimination with partial pivoting.
    LangesPolynom a = nenner, c = zaehlerG;
    for (int i = 0; i <= n; ++i)
        a.k[i] /= nenner.k[n];
    for (int i = 0; i <= c.grad; ++i)
        c.k[i] /= nenner.k[n];
    if (!istHurwitz(a))
        return unendlich;
    const int m = n * n;
    long double gleichungen[16][17] = {};
    // A(i, j) of the companion matrix.
    auto element = [&](int i, int j) -> long double {
        if (i < n - 1)
            return j == i + 1 ? 1 : 0;
        return -a.k[j];
    };
    // Row (i, j) of A·P + P·Aᵀ = −b·bᵀ: Σ_k A(i,k)·P(k,j) + P(i,k)·A(j,k).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            long double* zeile = gleichungen[i * n + j];
            for (int k = 0; k < n; ++k) {
                zeile[k * n + j] += element(i, k);
                zeile[i * n + k] += element(j, k);
            }
            zeile[m] = i == n - 1 && j == n - 1 ? -1 : 0;
        }
    for (int spalte = 0; spalte < m; ++spalte) {
        int pivot = spalte;
        for (int z = spalte + 1; z < m; ++z)
            if (std::abs(gleichungen[z][spalte]) > std::abs(gleichungen[pivot][spalte]))
                pivot = z;
        if (gleichungen[pivot][spalte] == 0)
            return unendlich;
        std::swap(gleichungen[pivot], gleichungen[spalte]);
        for (int z = spalte + 1; z < m; ++z) {
            const long double faktor = gleichungen[z][spalte] / gleichungen[spalte][spalte];
            for (int k = spalte; k <= m; ++k)
                gleichungen[z][k] -= faktor * gleichungen[spalte][k];
        }
    }
    long double p[16];
    for (int z = m - 1; z >= 0; --z) {
        long double summe = gleichungen[z][m];
        for (int k = z + 1; k < m; ++k)
            summe -= gleichungen[z][k] * p[k];
        p[z] = summe / gleichungen[z][z];
    }
    long double quadrat = 0;
    for (int i = 0; i <= c.grad; ++i)
        for (int j = 0; j <= c.grad; ++j)
            quadrat += c.k[i] * p[i * n + j] * c.k[j];
    return std::sqrt(std::max(quadrat, 0.0L));
}

long double Frequenzgang::berechneAbklingrate() const {
    if (tilger.mu == 0) {
        // λ = r·(−ζ1 ± √(ζ1² − 1)): −Re λ = ζ1·r while ζ1 ≤ 1, else the
        // slower real root r·(ζ1 − √(ζ1² − 1)) = r/(ζ1 + √(ζ1² − 1)).
        const long double z = L(strukturdaempfung), w = L(frequenzfaktor);
        return z <= 1 ? z * w : w / (z + std::sqrt(z * z - 1));
    }
    const double mu = tilger.mu, f = tilger.f, zeta1 = strukturdaempfung, r = frequenzfaktor;
    return Uebertragung({1, r * r, 2 * zeta1 * r, mu, mu * f * f, 2 * tilger.zeta * mu * f})
        .berechneAbklingrate();
}

double berechneBezug(Groesse groesse, double m1, double c1, Anregung anregung, double amplitude) {
    const double p = anregung == Anregung::kraft ? amplitude : m1 * amplitude;
    switch (groesse) {
    case Groesse::weg:
    case Groesse::hub:
    case Groesse::drift:
        return p / c1;
    case Groesse::beschleunigung:
        return p / m1;
    case Groesse::federkraft:
    case Groesse::daempferkraft:
        break;
    }
    return p;
}

namespace {

// ψ at Ω ≥ 0: linear between the breakpoints, 0 outside them; at a
// breakpoint its own value (a piece of no width is passed over).
long double berechnePsi(const Lastprofil& profil, int anzahl, long double omega) {
    for (int k = 0; k < anzahl; ++k)
        if (omega == profil.omega[k])
            return profil.psi[k];
    for (int k = 0; k + 1 < anzahl; ++k) {
        const long double a = profil.omega[k], b = profil.omega[k + 1];
        if (omega > a && omega < b)
            return profil.psi[k] + (profil.psi[k + 1] - profil.psi[k]) * (omega - a) / (b - a);
    }
    return 0;
}

// Whether Δ (its leading coefficient positive, degree ≤ 4) has a root in the
// open right half-plane by Routh–Hurwitz: a negative coefficient, or for
// degree 3 a2·a1 < a3·a0, for degree 4 a3·a2·a1 < a4·a1² + a3²·a0. Equality
// (an undamped system, its roots on the imaginary axis) is not.
bool verletztRouth(const LangesPolynom& a) {
    for (int i = 0; i <= a.grad; ++i)
        if (a.k[i] < 0)
            return true;
    if (a.grad == 3)
        return a.k[2] * a.k[1] < a.k[3] * a.k[0];
    if (a.grad == 4)
        return a.k[3] * a.k[2] * a.k[1] < a.k[4] * a.k[1] * a.k[1] + a.k[3] * a.k[3] * a.k[0];
    return false;
}

// The stationary condition of ψ·|N/Δ| on a piece of ψ = α + β·Ω, as a
// polynomial in Ω: d ln(ψ²·n/D)/dΩ = 0 with n, D in x = Ω² is
//   β·n·D + (α + β·Ω)·Ω·(n′·D − n·D′) = 0,
// of degree ≤ 2·(deg n + deg D) ≤ 16.
using Omegapolynom = PolynomBisGrad<16>;

Omegapolynom bildeGewichtetesStationaerpolynom(const Stationaerpunkte& s, long double alpha,
                                              long double beta) {
    // deg n + deg D ≤ 8 fits a LangesPolynom.
    const LangesPolynom nd = s.n * s.d;
    const LangesPolynom& p = s.stationaer;
    Omegapolynom q;
    q.grad = std::max(2 * nd.grad, 2 * p.grad + 2);
    for (int i = 0; i <= nd.grad; ++i)
        q.k[2 * i] += beta * nd.k[i];
    for (int i = 0; i <= p.grad; ++i) {
        q.k[2 * i + 1] += alpha * p.k[i];
        q.k[2 * i + 2] += beta * p.k[i];
    }
    return gekuerzt(q);
}

// ψ at Ω = 0 where the first piece reaches below 0, else 0.
long double berechnePsiNull(const Lastprofil& profil, int anzahl) {
    return anzahl > 0 && profil.omega[0] < 0 ? berechnePsi(profil, anzahl, 0) : 0;
}

// ψ's largest value over Ω ≥ 0 (where the first piece reaches below 0, at
// 0 too: psiNull).
long double berechnePsiMax(const Lastprofil& profil, int anzahl, long double psiNull) {
    long double psiMax = psiNull;
    for (int k = 0; k < anzahl; ++k)
        if (profil.omega[k] >= 0)
            psiMax = std::max(psiMax, profil.psi[k]);
    return psiMax;
}

// A piece [a, b] of ψ = α + β·Ω between the breakpoints k and k + 1.
struct Stueck {
    long double a, b, psiA, psiB, beta, alpha;
    int k;
};

// A stretch (u, v) of piece k between neighbouring stationary points of
// n/D, |N/Δ| there hU and hV, and the bound on ψ·|N/Δ| within it.
struct Abschnitt {
    int k;
    long double u, v, hU, hV, schranke;
};

// A part of a stretch while it is narrowed by halving, at depth tiefe.
struct Teil {
    long double u, v, hU, hV;
    int tiefe;
};

// How the search left a piece: passed over (not searched), searched, or
// stopped where the weighted response is unbounded.
enum class Ausgang { uebergangen, durchsucht, unbeschraenkt };

// The search for the peak of ψ·|N/Δ| over ψ's support, for a stable Δ and ψ
// not 0 everywhere: what every step shares, |N/Δ| at the breakpoints and at
// n/D's stationary points, the best weighted value so far and the stretches
// left to search. Everything lives in the object (on the caller's stack):
// the search allocates nothing.
class GewichteteSuche {
  public:
    // ψ's support [Ω0, Ωn] in x, and n/D's stationary points inside it.
    GewichteteSuche(const LangesPolynom& zaehlerN, const LangesPolynom& nennerD,
                    const Suchfenster& fensterMu, const Lastprofil& psi, int ecken)
        : z(zaehlerN), nenner(nennerD), fenster(fensterMu), profil(psi), anzahl(ecken),
          betrag(zaehlerN, nennerD),
          bereich{std::max(psi.omega[0], 0.0L) * std::max(psi.omega[0], 0.0L),
                  psi.omega[ecken - 1] * psi.omega[ecken - 1]},
          s(zaehlerN, nennerD, bereich), vollstaendig(fensterMu.anzahl == 0) {}

    // The peak, psiNull and psiMax ψ at 0 and its largest (berechnePsiNull,
    // berechnePsiMax).
    Spitze berechne(long double psiNull, long double psiMax) {
        verfeinereStationaerpunkte();
        merkeEcken();
        oben = vollstaendig ? berechneHoechstenBetrag()
                            : berechneGlobaleSpitze(Stationaerpunkte(z, nenner), betrag, fenster);
        Spitze ergebnis{0, 0};
        if (liegtBeiPsiMax(psiMax, ergebnis))
            return ergebnis;
        nimmEcken(psiNull);
        if (std::isinf(beste.hoehe))
            return beste;
        if (vollstaendig && nimmStueckeMitRandspitze(ergebnis))
            return ergebnis;
        for (int k = 0; k + 1 < anzahl; ++k) {
            Stueck p;
            if (!stueck(k, p))
                continue;
            const Ausgang ausgang = vollstaendig ? sammleAbschnitte(p) : durchsucheStueck(p);
            if (ausgang == Ausgang::uebergangen)
                continue;
            if (ausgang == Ausgang::unbeschraenkt || std::isinf(beste.hoehe))
                return beste;
        }
        bearbeiteAbschnitte();
        return beste;
    }

  private:
    static constexpr int gemerkt = 32, tiefste = 6, gemerkteTeile = 16, gemerkteAbschnitte = 32;

    // n/D's stationary points in the support, each at its place refined and
    // its height, where the expanded polynomials do not hold (as
    // berechneSpitze refines its own). They are all there is unless a light
    // absorber's windows stand for those the expanded polynomials lose.
    void verfeinereStationaerpunkte() {
        auto h = [this](long double x, long double& ableitung) { return betrag.h(x, ableitung); };
        for (int i = 0; i < s.anzahl; ++i) {
            stelle[i] = s.wurzeln[i];
            betragDort[i] = s.grob[i];
            if (!s.genau[i]) {
                stelle[i] =
                    std::clamp(verfeinereStationaer(s.wurzeln[i], h), bereich[0], bereich[1]);
                betragDort[i] = betrag.hoehe(stelle[i]);
            }
        }
    }

    // |N/Δ| at the breakpoints (each once, for the first 32).
    void merkeEcken() {
        for (int k = 0; k < std::min(anzahl, gemerkt); ++k)
            betragEcke[k] = betrag.hoehe(profil.omega[k] * profil.omega[k]);
    }

    // |N/Δ| at breakpoint k.
    long double ecke(int k) {
        return k < gemerkt ? betragEcke[k] : betrag.hoehe(profil.omega[k] * profil.omega[k]);
    }

    // The largest |N/Δ| on ψ's support and where, the stationary points all
    // known: at a breakpoint, a stationary point, or Ω = 0 where a first
    // piece reaching below it ends there.
    Spitze berechneHoechstenBetrag() {
        Spitze hoechste{0, 0};
        for (int k = 0; k < anzahl; ++k)
            if (profil.omega[k] >= 0 && ecke(k) > hoechste.hoehe)
                hoechste = {ecke(k), profil.omega[k]};
        for (int i = 0; i < s.anzahl; ++i)
            if (betragDort[i] > hoechste.hoehe)
                hoechste = {betragDort[i], std::sqrt(stelle[i])};
        if (profil.omega[0] < 0 && betrag.hoehe(0) > hoechste.hoehe)
            hoechste = {betrag.hoehe(0), 0};
        return hoechste;
    }

    // ψ·|N/Δ| ≤ max ψ · the largest |N/Δ| on ψ's support, reached where
    // that lies at ψ's largest value (the global peak where it lies there):
    // true with the peak in ergebnis where it does, or where |N/Δ| is
    // unbounded there and ψ > 0.
    bool liegtBeiPsiMax(long double psiMax, Spitze& ergebnis) {
        if (!std::isfinite(oben.omega))
            return false;
        const long double psi = berechnePsi(profil, anzahl, oben.omega);
        if (psi == psiMax) {
            ergebnis = {psiMax * oben.hoehe, oben.omega};
            return true;
        }
        if (std::isinf(oben.hoehe) && psi > 0) {
            ergebnis = {unendlich, oben.omega};
            return true;
        }
        return false;
    }

    // ψ·|N/Δ| at Ω taken into the best where higher.
    void nimm(long double psi, long double omega) {
        const long double w = psi > 0 ? psi * betrag.hoehe(omega * omega) : 0;
        if (w > beste.hoehe)
            beste = {w, omega};
    }

    // The breakpoints' ψ·|N/Δ| as the first candidates, and Ω = 0's where ψ
    // is positive there.
    void nimmEcken(long double psiNull) {
        for (int k = 0; k < anzahl; ++k)
            if (profil.omega[k] >= 0 && profil.psi[k] > 0 && profil.psi[k] * ecke(k) > beste.hoehe)
                beste = {profil.psi[k] * ecke(k), profil.omega[k]};
        if (psiNull > 0)
            nimm(psiNull, 0);
    }

    // Piece k of ψ into p; whether ψ is not 0 throughout it.
    bool stueck(int k, Stueck& p) const {
        p.k = k;
        p.a = std::max(profil.omega[k], 0.0L);
        p.b = profil.omega[k + 1];
        p.psiA = profil.psi[k];
        p.psiB = profil.psi[k + 1];
        p.beta = (p.psiB - p.psiA) / (p.b - p.a);
        p.alpha = p.psiA - p.beta * p.a;
        return p.b > p.a && (p.psiA > 0 || p.psiB > 0);
    }

    // ψ at Ω on the piece: at a breakpoint its own value.
    long double psiIn(const Stueck& p, long double omega) const {
        if (omega == p.b)
            return p.psiB;
        if (omega == profil.omega[p.k])
            return p.psiA;
        return p.alpha + p.beta * omega;
    }

    // The largest |N/Δ| on the piece, at an end or a stationary point
    // inside, and where (of equal heights the end of the larger ψ first).
    long double hoechsterBetrag(const Stueck& p, long double& omega) {
        const bool rechtsZuerst = p.psiB >= p.psiA;
        const long double hA = p.a == profil.omega[p.k] ? ecke(p.k) : betrag.hoehe(p.a * p.a);
        const long double hB = ecke(p.k + 1);
        long double hoechster = rechtsZuerst ? hB : hA;
        omega = rechtsZuerst ? p.b : p.a;
        if ((rechtsZuerst ? hA : hB) > hoechster) {
            hoechster = rechtsZuerst ? hA : hB;
            omega = rechtsZuerst ? p.a : p.b;
        }
        for (int i = 0; i < s.anzahl; ++i)
            if (stelle[i] > p.a * p.a && stelle[i] < p.b * p.b && betragDort[i] > hoechster) {
                hoechster = betragDort[i];
                omega = std::sqrt(stelle[i]);
            }
        return hoechster;
    }

    // Where the stationary points are all known, the largest |N/Δ| on a
    // piece bounds its peak by max ψ times it, and is its peak where it lies
    // where ψ is largest (on a plateau, or at the end ψ rises to): those
    // pieces first. true with {inf, Ω} in ergebnis where |N/Δ| is unbounded
    // there.
    bool nimmStueckeMitRandspitze(Spitze& ergebnis) {
        for (int k = 0; k + 1 < anzahl; ++k) {
            Stueck p;
            long double omega;
            if (!stueck(k, p))
                continue;
            const long double hoechster = hoechsterBetrag(p, omega);
            if (p.beta == 0 || omega == (p.beta > 0 ? p.b : p.a)) {
                if (std::isinf(hoechster)) {
                    ergebnis = {unendlich, omega};
                    return true;
                }
                nimm(psiIn(p, omega), omega);
            }
        }
        return false;
    }

    // The bound on ψ·|N/Δ| over (u, v) of the piece: the larger ψ times the
    // larger |N/Δ| at the ends, |N/Δ| monotone between them.
    static long double schrankeVon(const Stueck& p, long double u, long double v, long double hU,
                                   long double hV) {
        return (p.alpha + p.beta * (p.beta > 0 ? v : u)) * std::max(hU, hV);
    }

    // The stretches of the piece (stationary points all known) where
    // ψ·|N/Δ| may have a maximum inside and its bound exceeds the best so
    // far, kept for bearbeiteAbschnitte (beyond 32 searched at once);
    // passed over where the piece's peak is at an end or cannot beat the
    // best.
    Ausgang sammleAbschnitte(const Stueck& p) {
        long double omega = 0;
        const long double psiGross = std::max(p.psiA, p.psiB);
        const long double hoechster = hoechsterBetrag(p, omega);
        if (p.beta == 0 || omega == (p.beta > 0 ? p.b : p.a) ||
            !(psiGross * hoechster > beste.hoehe))
            return Ausgang::uebergangen;
        // Between neighbouring stationary points |N/Δ| is monotone, and
        // ψ·|N/Δ| can have a maximum inside only where |N/Δ| falls as ψ
        // rises (or the reverse), bounded there by the larger ψ times the
        // larger |N/Δ|.
        const int k = p.k;
        long double u = p.a, hU = p.a == profil.omega[k] ? ecke(k) : betrag.hoehe(p.a * p.a);
        for (int i = 0; i <= s.anzahl; ++i) {
            if (i < s.anzahl && !(stelle[i] > p.a * p.a && stelle[i] < p.b * p.b))
                continue;
            const long double v = i < s.anzahl ? std::sqrt(stelle[i]) : p.b;
            const long double hV = i < s.anzahl ? betragDort[i] : ecke(k + 1);
            const bool gegenlaeufig = p.beta > 0 ? hV < hU : hV > hU;
            const Abschnitt ab{k, u, v, hU, hV, schrankeVon(p, u, v, hU, hV)};
            if (gegenlaeufig && v > u && ab.schranke > beste.hoehe) {
                if (anzahlAbschnitte < gemerkteAbschnitte)
                    abschnitte[anzahlAbschnitte++] = ab;
                else
                    bearbeite(ab);
            }
            u = v;
            hU = hV;
        }
        return Ausgang::durchsucht;
    }

    // A piece where a light absorber's windows stand for stationary points
    // the expanded polynomials lose: on a plateau n/D's own stationary
    // points, else the stationary condition's roots, then the windows
    // within the piece scanned, weighted. Passed over where the largest ψ
    // times the global peak cannot beat the best; unbounded where a window
    // is.
    Ausgang durchsucheStueck(const Stueck& p) {
        const long double psiGross = std::max(p.psiA, p.psiB);
        if (!(psiGross * oben.hoehe > beste.hoehe))
            return Ausgang::uebergangen;
        if (p.beta == 0) {
            for (int i = 0; i < s.anzahl; ++i)
                if (stelle[i] > p.a * p.a && stelle[i] < p.b * p.b)
                    nimm(p.psiA, std::sqrt(stelle[i]));
        } else {
            sucheStationaer(p, bildeGewichtetesStationaerpolynom(s, p.alpha, p.beta), p.a, p.b);
        }
        auto gewichtet = [&](long double x) {
            const long double psi = p.alpha + p.beta * std::sqrt(x);
            return psi > 0 ? psi * betrag.hoehe(x) : 0;
        };
        for (int j = 0; j < fenster.anzahl; ++j) {
            const long double von = std::max(fenster.mitte[j] * (1 - fenster.breite[j]), p.a * p.a);
            const long double bis = std::min(fenster.mitte[j] * (1 + fenster.breite[j]), p.b * p.b);
            if (bis > von && !durchsucheFenster(gewichtet, von, (bis - von) / fensterPunkte, beste))
                return Ausgang::unbeschraenkt;
        }
        return Ausgang::durchsucht;
    }

    // The roots of the piece's stationary condition q in (u, v), refined by
    // Newton's method on d ln(ψ·|N/Δ|)/dΩ = β/ψ + Ω·h(Ω²) (its derivative
    // −β²/ψ² + h + 2Ω²·h′) where the expanded polynomials do not hold, each
    // taken as a candidate.
    void sucheStationaer(const Stueck& p, const Omegapolynom& q, long double u, long double v) {
        auto hOmega = [&](long double om, long double& ableitung) {
            long double hx = 0;
            const long double wert = betrag.h(om * om, hx);
            const long double psi = p.alpha + p.beta * om;
            ableitung = -p.beta * p.beta / (psi * psi) + wert + 2 * om * om * hx;
            return p.beta / psi + om * wert;
        };
        const int n = berechneNullstellenIn(q, u, v, wurzeln);
        for (int i = 0; i < n; ++i) {
            long double om = wurzeln[i];
            if (!s.istGenau(om * om, s.n(om * om), s.d(om * om)))
                om = std::clamp(verfeinereStationaer(om, hOmega), u, v);
            nimm(p.alpha + p.beta * om, om);
        }
    }

    // One stretch whose bound exceeds the best: narrowed by halving to 2⁻⁶
    // of it (the bound on each part the larger ψ times the larger |N/Δ| at
    // its ends, the midpoints taken as candidates); the stationary
    // condition is solved on the parts whose bound still exceeds the best,
    // neighbours joined (on the whole stretch where more than 16 parts
    // remain).
    void bearbeite(const Abschnitt& ab) {
        Stueck p;
        if (!(ab.schranke > beste.hoehe) || !stueck(ab.k, p))
            return;
        Teil teile[gemerkteTeile];
        int anzahlTeile = 0;
        if (!halbiere(p, ab, teile, anzahlTeile))
            return;
        const Omegapolynom q = bildeGewichtetesStationaerpolynom(s, p.alpha, p.beta);
        if (anzahlTeile > gemerkteTeile) {
            sucheStationaer(p, q, ab.u, ab.v);
            return;
        }
        for (int i = 0; i < anzahlTeile;) {
            if (!(schrankeVon(p, teile[i].u, teile[i].v, teile[i].hU, teile[i].hV) > beste.hoehe)) {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < anzahlTeile && teile[j].u == teile[j - 1].v)
                ++j;
            // A root at a part's end is its parent's midpoint, taken already.
            sucheStationaer(p, q, teile[i].u, teile[j - 1].v);
            i = j;
        }
    }

    // The stretch's halving, its midpoints taken as candidates: the parts
    // of the deepest level whose bound exceeds the best into teile, in
    // order (anzahlTeile beyond gemerkteTeile where they are too many to
    // keep); false where ψ·|N/Δ| is unbounded at a midpoint.
    bool halbiere(const Stueck& p, const Abschnitt& ab, Teil* teile, int& anzahlTeile) {
        Teil stapel[2 * tiefste + 2];
        int n = 0;
        stapel[n++] = {ab.u, ab.v, ab.hU, ab.hV, 0};
        while (n > 0) {
            const Teil t = stapel[--n];
            if (!(schrankeVon(p, t.u, t.v, t.hU, t.hV) > beste.hoehe))
                continue;
            if (t.tiefe == tiefste) {
                if (anzahlTeile == gemerkteTeile) {
                    anzahlTeile = gemerkteTeile + 1;
                    return true;
                }
                teile[anzahlTeile++] = t;
                continue;
            }
            const long double c = (t.u + t.v) / 2, hC = betrag.hoehe(c * c);
            const long double w = (p.alpha + p.beta * c) * hC;
            if (w > beste.hoehe)
                beste = {w, c};
            if (std::isinf(w))
                return false;
            stapel[n++] = {c, t.v, hC, t.hV, t.tiefe + 1};
            stapel[n++] = {t.u, c, t.hU, hC, t.tiefe + 1};
        }
        return true;
    }

    // The stretches kept, by their bound, the highest first.
    void bearbeiteAbschnitte() {
        std::sort(abschnitte, abschnitte + anzahlAbschnitte,
                  [](const Abschnitt& l, const Abschnitt& r) { return l.schranke > r.schranke; });
        for (int i = 0; i < anzahlAbschnitte && !std::isinf(beste.hoehe); ++i)
            bearbeite(abschnitte[i]);
    }

    const LangesPolynom &z, &nenner;
    const Suchfenster& fenster;
    const Lastprofil& profil;
    const int anzahl;
    GenauerBetrag betrag;
    const long double bereich[2];
    const Stationaerpunkte s;
    const bool vollstaendig; // no window: n/D's stationary points are all there is
    long double stelle[LangesPolynom::kapazitaet], betragDort[LangesPolynom::kapazitaet];
    long double betragEcke[gemerkt];
    Spitze oben{0, 0};  // the largest |N/Δ| on the support (or globally, with windows)
    Spitze beste{0, 0}; // the best ψ·|N/Δ| so far
    long double wurzeln[Omegapolynom::kapazitaet];
    Abschnitt abschnitte[gemerkteAbschnitte];
    int anzahlAbschnitte = 0;
};

} // namespace

Spitze Frequenzgang::berechneGewichteteSpitze(Groesse groesse, const Lastprofil& profil) const {
    const LangesPolynom& z = zaehler[index(groesse)];
    const int anzahl = static_cast<int>(std::min(profil.omega.size(), profil.psi.size()));
    const long double psiNull = berechnePsiNull(profil, anzahl);
    const long double psiMax = berechnePsiMax(profil, anzahl, psiNull);
    if (z.grad < 0 || !(psiMax > 0))
        return {0, 0};
    // As Uebertragung's peak: no steady state to weigh. Routh's test first,
    // the decay rate where it fails (a light absorber's Δ is nearly
    // marginal, and the test's rounding alone may fail it).
    if (verletztRouth(nenner) && berechneAbklingrate() < 0)
        return {unendlich, keineZahl};
    GewichteteSuche suche(z, nenner, fenster, profil, anzahl);
    return suche.berechne(psiNull, psiMax);
}
