#include "Abstimmungen.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string>

#include "Fehler.h"
#include "NelderMead.h"
#include "Uebertragung.h"

const char* holeName(Zeilenart art) {
    switch (art) {
    case Zeilenart::start:
        return "start";
    case Zeilenart::suche:
        return "search";
    case Zeilenart::figurMinimum:
        return "figure-minimum";
    case Zeilenart::denHartog:
        return "den-hartog";
    case Zeilenart::hUnendlich:
        return "h-infinity";
    case Zeilenart::h2:
        return "h2";
    case Zeilenart::ioiIkeda:
        return "ioi-ikeda";
    case Zeilenart::festpunkteBoden:
        return "fixed-points-base";
    case Zeilenart::h2Boden:
        return "h2-base";
    case Zeilenart::tsaiLin:
        return "tsai-lin";
    case Zeilenart::sadek:
        return "sadek";
    case Zeilenart::schnellsteAbklingung:
        return "fastest-decay";
    case Zeilenart::optimumSpitze:
        return "optimum-peak";
    case Zeilenart::optimumH2:
        return "optimum-h2";
    case Zeilenart::optimumAbklingung:
        return "optimum-decay";
    case Zeilenart::ohne:
        return "bare";
    case Zeilenart::optimumRobust:
        return "optimum-robust";
    case Zeilenart::paar:
        break;
    }
    return "pair";
}

std::vector<KlassischeAbstimmung> berechneKlassischeAbstimmungen(double mu) {
    using std::sqrt;
    const double w = sqrt(4 + 3 * mu);
    // Every f is ωa/ω1 and every ζ is D2/(2·m2·ωa), relative to the absorber's
    // own frequency ωa = √(C2/m2), for an undamped main system under a force.
    return {
        // Den Hartog (1956), equal fixed points; Brock's (1946) damping,
        // √(3μ/(8(1+μ)³)) relative to ω1, is √(3μ/(8(1+μ))) relative to ωa.
        {Zeilenart::denHartog, 1 / (1 + mu), sqrt(3 * mu / (8 * (1 + mu)))},
        // Nishihara and Asami (2002), the exact minimum of the highest peak.
        {Zeilenart::hUnendlich,
         (2 / (1 + mu)) * sqrt(2 * (16 + 23 * mu + 9 * mu * mu + 2 * (2 + mu) * w) /
                               (3 * (64 + 80 * mu + 27 * mu * mu))),
         0.25 * sqrt((8 + 9 * mu - 4 * w) / (1 + mu))},
        // Warburton (1982), the least h2 under a white-noise force.
        {Zeilenart::h2, sqrt(1 + mu / 2) / (1 + mu),
         sqrt(mu * (1 + 3 * mu / 4) / (4 * (1 + mu) * (1 + mu / 2)))},
        // Both complex pairs meet (a double pair): the largest decay rate,
        // σ = (ω1/2)·√(μ/(1+μ)), half the sum of Δ's roots' real parts.
        {Zeilenart::schnellsteAbklingung, 1 / (1 + mu), sqrt(mu / (1 + mu))},
    };
}

namespace {

// Every published rule for the excitation, whether it applies or not.
std::vector<KlassischeAbstimmung> berechneAlleRegeln(double mu, double z1, Anregung anregung) {
    using std::sqrt;
    const std::vector<KlassischeAbstimmung> ungedaempft = berechneKlassischeAbstimmungen(mu);
    const KlassischeAbstimmung& schnellste = ungedaempft[3];
    // f = ωa/ω1 and ζ relative to ωa, as everywhere; ζ1 relative to ω1.
    // Sadek, Mohraz, Taylor, Chung (1997), a fast decay for a damped main system.
    const KlassischeAbstimmung sadek = {Zeilenart::sadek, (1 - z1 * sqrt(mu / (1 + mu))) / (1 + mu),
                                        z1 / (1 + mu) + sqrt(mu / (1 + mu))};
    std::vector<KlassischeAbstimmung> regeln;
    if (anregung == Anregung::kraft) {
        regeln = {ungedaempft[0], ungedaempft[1], ungedaempft[2]};
        // Ioi and Ikeda (1978), a fit of the H∞ optimum in ζ1 (it reduces to
        // Den Hartog's rule at ζ1 = 0).
        regeln.push_back({Zeilenart::ioiIkeda,
                          1 / (1 + mu) - (0.241 + 1.7 * mu - 2.6 * mu * mu) * z1 -
                              (1.0 - 1.9 * mu + mu * mu) * z1 * z1,
                          sqrt(3 * mu / (8 * (1 + mu))) + (0.13 + 0.12 * mu + 0.4 * mu * mu) * z1 -
                              (0.01 + 0.9 * mu + 3 * mu * mu) * z1 * z1});
    } else {
        const double w = sqrt(1 - mu / 2);
        // Warburton (1982), ground acceleration: equal fixed points of V.
        regeln.push_back({Zeilenart::festpunkteBoden, w / (1 + mu),
                          sqrt(3 * mu / (8 * (1 + mu) * (1 - mu / 2)))});
        // Warburton (1982), the least h2 under white-noise ground acceleration.
        regeln.push_back({Zeilenart::h2Boden, w / (1 + mu),
                          sqrt(mu * (1 - mu / 4) / (4 * (1 + mu) * (1 - mu / 2)))});
        // Tsai and Lin (1993), a fit of the H∞ optimum in ζ1 under ground
        // acceleration (fixed points (base) at ζ1 = 0).
        const double r = sqrt(mu);
        regeln.push_back({Zeilenart::tsaiLin,
                          (w / (1 + mu) + sqrt(1 - 2 * z1 * z1) - 1) -
                              (2.375 - 1.034 * r - 0.426 * mu) * z1 * r -
                              (3.730 - 16.903 * r + 20.496 * mu) * z1 * z1 * r,
                          sqrt(3 * mu / (8 * (1 + mu) * (1 - mu / 2))) +
                              (0.151 * z1 - 0.170 * z1 * z1) +
                              (0.163 * z1 + 4.980 * z1 * z1) * mu});
    }
    regeln.push_back(sadek);
    regeln.push_back(schnellste);
    return regeln;
}

// A rule applies where it gives an absorber: f and ζ positive and finite.
// The fits in ζ1 (Ioi–Ikeda, Tsai–Lin, Sadek) were made for light
// structures' damping and small mass ratios (ζ1 and μ up to a few tenths);
// beyond that they can give a negative frequency or damper.
bool istAnwendbar(const KlassischeAbstimmung& r) {
    return std::isfinite(r.f) && std::isfinite(r.zeta) && r.f > 0 && r.zeta > 0;
}

} // namespace

std::vector<KlassischeAbstimmung> berechneRegeln(double mu, double z1, Anregung anregung) {
    std::vector<KlassischeAbstimmung> gueltig;
    for (const KlassischeAbstimmung& r : berechneAlleRegeln(mu, z1, anregung))
        if (istAnwendbar(r))
            gueltig.push_back(r);
    return gueltig;
}

std::vector<KlassischeAbstimmung> berechneAusgelasseneRegeln(double mu, double z1,
                                                             Anregung anregung) {
    std::vector<KlassischeAbstimmung> ausgelassen;
    for (const KlassischeAbstimmung& r : berechneAlleRegeln(mu, z1, anregung))
        if (!istAnwendbar(r))
            ausgelassen.push_back(r);
    return ausgelassen;
}

Kopplung berechneKopplung(double f, double zeta, const Tilgerdaten& d) {
    const double omegaA = f * d.omega1;
    return {d.m2 * omegaA * omegaA, 2 * zeta * d.m2 * omegaA};
}

double berechneFrequenzverhaeltnis(Kopplung k, const Tilgerdaten& d) {
    return k.c2 >= 0 ? std::sqrt(k.c2 / d.m2) / d.omega1 : std::numeric_limits<double>::quiet_NaN();
}

double berechneDaempfungsgrad(Kopplung k, const Tilgerdaten& d) {
    return k.c2 > 0 ? k.d2 / (2 * std::sqrt(k.c2 * d.m2))
                    : std::numeric_limits<double>::quiet_NaN();
}

namespace {

using Ziel = std::function<double(Kopplung)>;

// Nelder–Mead's budget of criterion evaluations per search (a search from a
// rule's pair takes a few hundred).
constexpr int hoechstensAuswertungen = 20000;

// Nelder–Mead on (C2, D2) from start, first simplex 10 % of start, both
// coordinates kept positive. The optima of the peak and of σ are kinks (two
// equal peaks, two meeting eigenvalues), which the simplex handles without
// derivatives. The bounds and the first step for a start at or below them
// (or too small for a step of 10 % of its own) are set in the model's units,
// C2 in m2·ω1² and D2 in m2·ω1 over their default 9 and 3 (so 1e-9 for the
// default model). Where double cannot hold even that step (istInDouble), or a
// step from the start overflows, the search cannot take one and gives no pair.
Suchergebnis minimiere(const Ziel& ziel, const Modelldaten& m, Kopplung start, double xtolRel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(std::isfinite(start.c2) && std::isfinite(start.d2)))
        return {{nan, nan}, Suchgrund::startOhneZahl};
    const Kopplung mass = berechneKopplungsmass(m);
    const double c2Mass = mass.c2, d2Mass = mass.d2;
    const double c2Unten = 1e-9 * c2Mass, d2Unten = 1e-9 * d2Mass;
    std::vector<double> x = {std::max(start.c2, c2Unten), std::max(start.d2, d2Unten)};
    const double unten[2] = {c2Unten, d2Unten}, einheit[2] = {c2Mass, d2Mass};
    std::vector<double> schritt(2);
    for (std::size_t i = 0; i < 2; ++i) {
        const double zehntel = 0.1 * x[i];
        schritt[i] = x[i] > unten[i] && istInDouble(static_cast<long double>(zehntel))
                         ? zehntel
                         : 0.1 * einheit[i];
        if (!istInDouble(static_cast<long double>(schritt[i])))
            return {{nan, nan}, Suchgrund::ohneErstenSchritt};
        if (!std::isfinite(x[i] + schritt[i])) {
            Suchergebnis e{{nan, nan}, Suchgrund::ersterSchrittUeberlaeuft};
            e.koordinate = static_cast<int>(i);
            e.wert = x[i];
            return e;
        }
    }
    NelderMeadAufgabe aufgabe;
    aufgabe.ziel = [&ziel](const std::vector<double>& p) { return ziel({p[0], p[1]}); };
    aufgabe.unten = {c2Unten, d2Unten};
    aufgabe.xtolRel = xtolRel;
    aufgabe.hoechstensAuswertungen = hoechstensAuswertungen;
    aufgabe.schritt = schritt;
    const NelderMeadLauf lauf = minimiereNelderMead(aufgabe, x);
    Suchergebnis e{{nan, nan}};
    switch (lauf.ende) {
    case NelderMeadEnde::erreicht:
    case NelderMeadEnde::rundung:
        // Stopped by rounding before xtol_rel was reached: the best pair
        // found is as close as the arithmetic allows.
        break;
    case NelderMeadEnde::auswertungen:
        e.hinweis = Suchhinweis::auswertungen;
        e.anzahl = hoechstensAuswertungen;
        break;
    case NelderMeadEnde::gestoppt:
        e.hinweis = Suchhinweis::gestoppt;
        e.meldung = lauf.grund;
        break;
    case NelderMeadEnde::fehlgeschlagen:
        // The best pair found, if any.
        e.hinweis = Suchhinweis::fehlgeschlagen;
        e.meldung = lauf.grund;
        break;
    case NelderMeadEnde::unzulaessig:
        // The reason is the row's, not the program's.
        e.grund = Suchgrund::unzulaessig;
        e.meldung = lauf.grund;
        return e;
    }
    x = lauf.x;
    if (!(std::isfinite(x[0]) && std::isfinite(x[1])))
        e.grund = Suchgrund::ohneZahl;
    else
        e.paar = {x[0], x[1]};
    return e;
}

} // namespace

namespace {

// The searches' tolerances, relative in the pair: the optima to 1e-10, far
// below the 1e-9 asked of the criterion; the figure's minimum, whose valley
// is long and flat (a light absorber's figure changes by 3e-7 across 1e-4 of
// its pair), tighter.
constexpr double optimumToleranz = 1e-10;
constexpr double figurToleranz = 1e-13;
// A restart that lowers the criterion by no more than this, relative, has
// settled it.
constexpr double wertToleranz = 1e-14;
// At most this many restarts after the first search.
constexpr int neustarts = 8;

// minimiere, restarted from where it stopped until the pair no longer moves
// (a simplex can stall on a kink, such as two equal peaks, or in a narrow
// valley). Where the restarts run out with the pair still moving, the pair
// is kept and hinweis says so.
Suchergebnis minimiereGanz(const Ziel& ziel, const Modelldaten& m, Kopplung start,
                           double toleranz = optimumToleranz) {
    Suchergebnis k = minimiere(ziel, m, start, toleranz);
    int laeufe = 1;
    bool fest = false;
    for (; laeufe <= neustarts && k.hatPaar() && !fest; ++laeufe) {
        Suchergebnis neu = minimiere(ziel, m, k.paar, toleranz);
        // Settled: the pair stays, or it moves along a flat valley (the
        // kink of two equal peaks) without lowering the criterion.
        const double vorher = k.hatPaar() ? ziel(k.paar) : HUGE_VAL;
        const double nachher = neu.hatPaar() ? ziel(neu.paar) : HUGE_VAL;
        fest = (std::abs(neu.paar.c2 - k.paar.c2) <= toleranz * std::abs(k.paar.c2) &&
                std::abs(neu.paar.d2 - k.paar.d2) <= toleranz * std::abs(k.paar.d2)) ||
               !(vorher - nachher > wertToleranz * std::abs(vorher));
        if (neu.hinweis == Suchhinweis::keiner && neu.hatPaar()) {
            neu.hinweis = k.hinweis;
            neu.anzahl = k.anzahl;
            neu.meldung = k.meldung;
        }
        k = neu;
    }
    if (k.hatPaar() && !fest && k.hinweis == Suchhinweis::keiner) {
        k.hinweis = Suchhinweis::ruhelos;
        k.anzahl = neustarts;
    }
    k.start = start;
    k.laeufe = laeufe;
    return k;
}

Suchergebnis sucheSpitze(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return minimiereGanz(
        [&](Kopplung k) {
            return static_cast<double>(
                Uebertragung(mitKopplung(modell, k), anregung).berechneSpitze().hoehe);
        },
        modell, start);
}

Suchergebnis sucheH2(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return minimiereGanz(
        [&](Kopplung k) {
            return static_cast<double>(Uebertragung(mitKopplung(modell, k), anregung).berechneH2());
        },
        modell, start);
}

Suchergebnis sucheAbklingrate(const Modelldaten& modell, Kopplung start) {
    return minimiereGanz(
        [&](Kopplung k) {
            return -static_cast<double>(Uebertragung(mitKopplung(modell, k)).berechneAbklingrate());
        },
        modell, start);
}

} // namespace

namespace {

// Newton's method on the double root's two equations: at most this many steps
// (it converges in about six from the rule's pair) and done when a step is
// below this many long-double eps of P and Q.
constexpr int doppelwurzelSchritte = 60;
constexpr long double doppelwurzelToleranz = 1024;
// The points along the ray of imaginary splitting, 2^−k of C2 from the root.
constexpr int doppelwurzelStrahlAnfang = 20, doppelwurzelStrahlEnde = 60;

using L = long double;

// P and Q of the double root, in ω1's units, from μ and ζ1; konvergiert false
// where Newton's method did not settle within its cap.
struct Doppelwurzel {
    L p, q;
    bool konvergiert;
};
Doppelwurzel loeseDoppelwurzel(L mu, L zeta1) {
    const L eins = 1 + mu;
    // Δ/(m1·m2) = (s² + P·ω1·s + Q·ω1²)², compared coefficient by coefficient
    // (s³: d2 = 2·m2·ω1·(P − ζ1)/(1+μ); s⁰: C2 = Q²·m2·ω1², so Q = f; s¹ and
    // s² are the two equations, in ω1's units):
    //   F1 = ζ1·Q² + (P − ζ1)/(1+μ) − P·Q = 0
    //   F2 = (1+μ)·Q² + 1 + 4·ζ1·(P − ζ1)/(1+μ) − P² − 2·Q = 0
    // For ζ1 = 0: Q = 1/(1+μ), P = √(μ/(1+μ)). Started from Sadek's rule
    // (its f as Q, P = ζ1 + (1+μ)·ζ·f).
    const L wurzel = std::sqrt(mu / eins);
    L q = (1 - zeta1 * wurzel) / eins;
    L p = zeta1 + eins * (zeta1 / eins + wurzel) * q;
    const L eps = std::numeric_limits<L>::epsilon();
    bool konvergiert = false;
    for (int schritt = 0; schritt < doppelwurzelSchritte && !konvergiert; ++schritt) {
        const L f1 = zeta1 * q * q + (p - zeta1) / eins - p * q;
        const L f2 = eins * q * q + 1 + 4 * zeta1 * (p - zeta1) / eins - p * p - 2 * q;
        const L a = 1 / eins - q, b = 2 * zeta1 * q - p;            // ∂F1/∂P, ∂F1/∂Q
        const L c = 4 * zeta1 / eins - 2 * p, d = 2 * eins * q - 2; // ∂F2/∂P, ∂F2/∂Q
        const L det = a * d - b * c;
        const L dp = (f1 * d - b * f2) / det, dq = (a * f2 - c * f1) / det;
        if (!(std::isfinite(dp) && std::isfinite(dq)))
            break;
        p -= dp;
        q -= dq;
        konvergiert = std::abs(dp) <= doppelwurzelToleranz * eps * std::abs(p) &&
                      std::abs(dq) <= doppelwurzelToleranz * eps * std::abs(q);
    }
    return {p, q, konvergiert};
}

// The double root (c2, d2), whose z0 = −P·ω1/2 + i·ω1·√(Q − P²/4), rounded
// to the doubles that keep σ best.
Kopplung rundeDoppelwurzel(const Modelldaten& modell, L c2, L d2, L p, L q) {
    const LangeModelldaten l = alsLangeDaten(modell);
    const L m1 = l.m1, c1 = l.c1, d1 = l.d1, m2 = l.m2;
    const L omega1 = berechneLangeVerhaeltnisse(modell).omega1;
    // Rounded to double, the pair is no longer a double root: the roots split
    // by the square root of the rounding, along the imaginary axis (σ kept to
    // first order) or along the real one (σ lower by about 1e-8), more than
    // the roots themselves resolve σ by there. So the split is estimated to
    // first order: with P = a3/2 and Q = (a2 − P²)/2 of the monic Δ,
    // Δ = (s² + P·s + Q)² + R(s), R = (a1 − 2PQ)·s + (a0 − Q²), and a root z0
    // of the square moves by ±√(−R(z0))/(2·z0 + P) (perturbation of a double
    // root, to first order in R). Of the four neighbouring doubles, the one
    // whose slower root decays fastest.
    auto geschaetzteRate = [&](double kc, double kd) {
        const L c2k = L(kc), d2k = L(kd), mm = m1 * m2;
        const L a3 = (m1 * d2k + m2 * (d1 + d2k)) / mm;
        const L a2 = (m1 * c2k + m2 * (c1 + c2k) + d1 * d2k) / mm;
        const L a1 = (d1 * c2k + c1 * d2k) / mm, a0 = c1 * c2k / mm;
        const L pp = a3 / 2, qq = (a2 - pp * pp) / 2;
        const std::complex<L> z0(-pp / 2, std::sqrt(std::max(qq - pp * pp / 4, L(0))));
        const std::complex<L> rest = (a1 - 2 * pp * qq) * z0 + (a0 - qq * qq);
        const std::complex<L> verschiebung = std::sqrt(-rest) / (2.0L * z0 + pp);
        return pp / 2 - std::abs(verschiebung.real());
    };
    // The two doubles around x.
    auto umgebung = [](L x, double* paar) {
        const double n = static_cast<double>(x);
        paar[0] = L(n) > x ? std::nextafter(n, -HUGE_VAL) : n;
        paar[1] = L(n) > x ? n : std::nextafter(n, HUGE_VAL);
    };
    // Along one ray from the double root the roots split along the imaginary
    // axis only: Δ changes at the double root z0 by G·(ΔC2 + z0·ΔD2), G =
    // ((m1+m2)·z0² + d1·z0 + c1)/(m1·m2), and the split is δs² =
    // −ΔΔ(z0)/(2·z0 + P)² with (2·z0 + P)² = −4·Im(z0)², real and negative
    // for ΔΔ(z0) < 0. There σ falls only linearly, so that doubles a little
    // way along it keep σ closer than those next to the root.
    const std::complex<L> z0(-p * omega1 / 2, omega1 * std::sqrt(std::max(q - p * p / 4, L(0))));
    const std::complex<L> kehr = L(1) / (((m1 + m2) * z0 + d1) * z0 + c1);
    Kopplung beste{static_cast<double>(c2), static_cast<double>(d2)};
    L besteRate = -std::numeric_limits<L>::infinity();
    for (int k = doppelwurzelStrahlAnfang; k <= doppelwurzelStrahlEnde + 1; ++k) {
        L c2Punkt = c2, d2Punkt = d2;
        if (k <= doppelwurzelStrahlEnde) {
            // ΔC2 + z0·ΔD2 = −t/G with t > 0, scaled to |ΔC2| + |ΔD2|·|z0| = C2·2^−k.
            const std::complex<L> richtung = -kehr * m1 * m2;
            const L dd2 = richtung.imag() / z0.imag(), dc2 = richtung.real() - z0.real() * dd2;
            const L mass = std::ldexp(c2, -k) / (std::abs(dc2) + std::abs(dd2) * std::abs(z0));
            c2Punkt += mass * dc2;
            d2Punkt += mass * dd2;
        }
        double c2Nachbarn[2], d2Nachbarn[2];
        umgebung(c2Punkt, c2Nachbarn);
        umgebung(d2Punkt, d2Nachbarn);
        for (double kc : c2Nachbarn)
            for (double kd : d2Nachbarn) {
                const L rate = geschaetzteRate(kc, kd);
                if (rate > besteRate) {
                    besteRate = rate;
                    beste = {kc, kd};
                }
            }
    }
    return beste;
}

} // namespace

Suchergebnis berechneSchnellsteAbklingung(const Modelldaten& modell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const L m2 = alsLangeDaten(modell).m2;
    const auto [omega1, mu, zeta1] = berechneLangeVerhaeltnisse(modell);
    const Doppelwurzel w = loeseDoppelwurzel(mu, zeta1);
    if (!w.konvergiert) {
        Suchergebnis e{{nan, nan}, Suchgrund::doppelwurzelOhneKonvergenz};
        e.anzahl = doppelwurzelSchritte;
        return e;
    }
    if (!(w.q > 0 && w.p > zeta1))
        return {{nan, nan}, Suchgrund::ohneQuadrat};
    // C2 = Q²·m2·ω1², D2 = 2·m2·ω1·(P − ζ1)/(1+μ) (see loeseDoppelwurzel).
    const L c2 = w.q * w.q * m2 * omega1 * omega1, d2 = 2 * m2 * omega1 * (w.p - zeta1) / (1 + mu);
    if (!(istInDouble(c2) && istInDouble(d2)))
        return {{nan, nan}, Suchgrund::doppelwurzelAusserhalb};
    return {rundeDoppelwurzel(modell, c2, d2, w.p, w.q)};
}

bool istDoppelwurzel(const Modelldaten& modell, Kopplung k) {
    const L m2 = alsLangeDaten(modell).m2;
    const auto [omega1, mu, zeta1] = berechneLangeVerhaeltnisse(modell);
    const Doppelwurzel w = loeseDoppelwurzel(mu, zeta1);
    if (!(w.konvergiert && w.q > 0 && w.p > zeta1))
        return false;
    // C2 = Q²·m2·ω1², D2 = 2·m2·ω1·(P − ζ1)/(1+μ) (see loeseDoppelwurzel).
    const L c2 = w.q * w.q * m2 * omega1 * omega1, d2 = 2 * m2 * omega1 * (w.p - zeta1) / (1 + mu);
    const L ulp = 16 * static_cast<L>(std::numeric_limits<double>::epsilon());
    return std::abs(L(k.c2) - c2) <= ulp * c2 && std::abs(L(k.d2) - d2) <= ulp * d2;
}

Kopplung sucheMinimum(const std::function<double(Kopplung)>& ziel, const Modelldaten& modell,
                      Kopplung start) {
    return minimiereGanz(ziel, modell, start).paar;
}

Kopplung sucheMinimumH2(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return sucheH2(modell, start, anregung).paar;
}

Kopplung sucheMinimumSpitze(const Modelldaten& modell, Kopplung start, Anregung anregung) {
    return sucheSpitze(modell, start, anregung).paar;
}

Kopplung sucheGroessteAbklingrate(const Modelldaten& modell, Kopplung start) {
    return sucheAbklingrate(modell, start).paar;
}

Kriterien berechneKriterien(const Modelldaten& modell, Kopplung k, Anregung anregung) {
    const Uebertragung u(mitKopplung(modell, k), anregung);
    return {static_cast<double>(u.berechneSpitze().hoehe), static_cast<double>(u.berechneH2()),
            static_cast<double>(u.berechneAbklingrate())};
}

Optima sucheOptima(const Modelldaten& modell, Anregung anregung,
                   const std::vector<Kopplung>& kandidaten) {
    Kopplung spitze{modell.c2, modell.d2}, h2 = spitze, abklingung = spitze;
    double kleinsteSpitze = HUGE_VAL, kleinstesH2 = HUGE_VAL, groessteRate = -HUGE_VAL;
    for (const Kopplung& k : kandidaten) {
        const Kriterien w = berechneKriterien(modell, k, anregung);
        if (w.spitze < kleinsteSpitze) {
            kleinsteSpitze = w.spitze;
            spitze = k;
        }
        if (w.h2 < kleinstesH2) {
            kleinstesH2 = w.h2;
            h2 = k;
        }
        if (w.abklingrate > groessteRate) {
            groessteRate = w.abklingrate;
            abklingung = k;
        }
    }
    // σ's optimum is a double root, solved for as one; only where there is
    // none with C2, D2 > 0, the search.
    Suchergebnis schnellste = berechneSchnellsteAbklingung(modell);
    if (!schnellste.hatPaar())
        schnellste = sucheAbklingrate(modell, abklingung);
    return {sucheSpitze(modell, spitze, anregung), sucheH2(modell, h2, anregung), schnellste};
}

Suchergebnis sucheMinimumFigur(const Modelldaten& modell, const Laufdaten& lauf, Kopplung start) {
    Fehler fehler(modell, lauf);
    return minimiereGanz(
        [&fehler](Kopplung k) {
            const double p[2] = {k.c2, k.d2};
            return fehler.berechneFehler(p);
        },
        modell, start, figurToleranz);
}
