#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Anregung.h"
#include "Modelldaten.h"
#include "Tilgerdaten.h"

// The classical absorber tunings in closed form (for an undamped main mass,
// and the published fits in the main system's damping ratio ζ1), and the
// numerical searches for the optima they claim, so that each closed form can
// be checked against the model itself.

// The kinds of tuning, by what they are: the rows of the comparison and the
// designs.
enum class Zeilenart {
    start,        // the model's own coupling
    suche,        // the pattern search's pair
    figurMinimum, // the figure's local minimum near it
    denHartog,    // the published rules
    hUnendlich,
    h2,
    ioiIkeda,
    festpunkteBoden,
    h2Boden,
    tsaiLin,
    sadek,
    schnellsteAbklingung,
    optimumSpitze, // the computed optima
    optimumH2,
    optimumAbklingung,
    paar,          // a pair of the user's
    ohne,          // the design's bare structure
    optimumRobust, // the design's least worst-case peak
};

// The row's name in the TSV and the data files: start, search,
// figure-minimum, den-hartog, h-infinity, h2, ioi-ikeda, fixed-points-base,
// h2-base, tsai-lin, sadek, fastest-decay, optimum-peak, optimum-h2,
// optimum-decay, pair; the designs' bare and optimum-robust.
const char* holeName(Zeilenart art);

// A tuning as frequency ratio f = ωa/ω1, ωa = √(C2/m2), and damping ratio
// ζ = D2/(2·√(C2·m2)) = D2/(2·m2·ωa), relative to the absorber's own frequency.
struct KlassischeAbstimmung {
    Zeilenart art;
    double f;
    double zeta;
};

// The four tunings for the mass ratio mu:
//   den-hartog     equal fixed points, f = 1/(1+μ), Brock's ζ = √(3μ/(8(1+μ)))
//                  (ζ relative to ωa; relative to ω1 it is √(3μ/(8(1+μ)³)));
//   h-infinity     the exact minimum of the highest peak (Nishihara and Asami);
//   h2             the minimum of h2 under white-noise force (Warburton);
//   fastest-decay  the largest decay rate: both modes' eigenvalues meet,
//                  f = 1/(1+μ), ζ = √(μ/(1+μ)).
std::vector<KlassischeAbstimmung> berechneKlassischeAbstimmungen(double mu);

// The published rules that apply to the excitation, for the mass ratio mu and
// the main system's damping ratio zeta1 (relative to ω1), in the table's
// order; a rule that gives no absorber there is left out: one whose formula
// has no real value (√(1 − μ/2) for μ > 2), or whose f or ζ is not positive
// (the fits in ζ1 far outside their range, e.g. Ioi–Ikeda at ζ1 = 0.5, μ = 2).
//   force: den-hartog, h-infinity, h2, ioi-ikeda, sadek, fastest-decay
//   base:  fixed-points-base, h2-base, tsai-lin, sadek, fastest-decay
std::vector<KlassischeAbstimmung> berechneRegeln(double mu, double zeta1, Anregung anregung);

// The rules berechneRegeln leaves out, in the same order.
std::vector<KlassischeAbstimmung> berechneAusgelasseneRegeln(double mu, double zeta1,
                                                             Anregung anregung);

// C2 = m2·(f·ω1)², D2 = 2·ζ·m2·f·ω1.
Kopplung berechneKopplung(double f, double zeta, const Tilgerdaten& daten);

// The inverse: f and ζ of a coupling; NaN where C2 ≤ 0 leaves them undefined.
double berechneFrequenzverhaeltnis(Kopplung k, const Tilgerdaten& daten);
double berechneDaempfungsgrad(Kopplung k, const Tilgerdaten& daten);

// Derivative-free searches (NLopt, Nelder–Mead, restarted from where it
// stops until it stops moving) from start, over C2, D2 > 0, for the model's
// m1, c1, d1 and m2 (its c2 and d2 are not read), to 1e-10 relative in the
// pair, far below the 1e-9 asked of the criterion. Where a search cannot run
// (see Suchergebnis) the pair is NaN.
// The same search for any criterion ziel of a coupling (smaller is better).
Kopplung sucheMinimum(const std::function<double(Kopplung)>& ziel, const Modelldaten& modell,
                      Kopplung start);
Kopplung sucheMinimumH2(const Modelldaten& modell, Kopplung start,
                        Anregung anregung = Anregung::kraft); // least h2
Kopplung sucheMinimumSpitze(const Modelldaten& modell, Kopplung start,
                            Anregung anregung = Anregung::kraft);             // least peak of V
Kopplung sucheGroessteAbklingrate(const Modelldaten& modell, Kopplung start); // largest σ

// Why a search gave no pair.
enum class Suchgrund {
    keiner,                     // it gave one
    startOhneZahl,              // its start is no number
    ohneErstenSchritt,          // double cannot hold its units m2·ω1², m2·ω1 (istInDouble)
    ersterSchrittUeberlaeuft,   // the first step from the start's koordinate, wert, overflows
    unzulaessig,                // NLopt refused its arguments (meldung)
    ohneZahl,                   // it ended on no number (after hinweis, where there is one)
    doppelwurzelOhneKonvergenz, // Newton's method did not converge in anzahl steps
    ohneQuadrat,                // no coupling with C2, D2 > 0 makes Δ a square
    doppelwurzelAusserhalb,     // the double root's pair lies outside the range of double
    massstab,                   // double cannot hold the model's units (meldung: pruefeMassstab's)
    ohneStart,                  // its start, the pattern search's pair, is no number
};

// Why a search that ran may not have reached its tolerance.
enum class Suchhinweis {
    keiner,
    auswertungen,   // Nelder–Mead's budget of anzahl evaluations spent
    gestoppt,       // NLopt's forced stop (meldung)
    fehlgeschlagen, // NLopt's failure (meldung)
    ruhelos,        // the pair still moved after anzahl restarts
};

// What a search found: the pair, or NaN and the reason why it has none.
// No exception of NLopt's leaves a search but std::bad_alloc. A search that
// ran but may not have reached its tolerance keeps its best pair and says
// why in hinweis.
struct Suchergebnis {
    Kopplung paar;
    Suchgrund grund = Suchgrund::keiner;
    Suchhinweis hinweis = Suchhinweis::keiner;
    // What the reason or the note rests on (see each): a count, the
    // coordinate (0 for C2, 1 for D2) and its value, NLopt's message or
    // pruefeMassstab's reason.
    int anzahl = 0;
    int koordinate = 0;
    double wert = 0;
    std::string meldung = {};
    Kopplung start{}; // where the search began
    int laeufe = 0;   // Nelder–Mead runs: the first and its restarts

    bool hatPaar() const { return grund == Suchgrund::keiner; }
};

// The largest σ: the coupling that makes Δ a square, (s² + p·s + q)², both
// modes' eigenvalues one double pair (for d1 = 0, f = 1/(1+μ), ζ = √(μ/(1+μ))),
// solved for by Newton's method in long double from Sadek's rule, and rounded
// to the neighbouring doubles' best. The pair, or NaN and the reason where no
// coupling with C2, D2 > 0 does it (a main system so damped that its own
// decay is the slower) or Newton's method does not converge.
Suchergebnis berechneSchnellsteAbklingung(const Modelldaten& modell);

// Whether the coupling k is that double root but for the rounding of a
// rule's formula to double (C2 and D2 each within 16 units in the last place
// of the long-double root): fastest decay's rule, and Sadek's, at d1 = 0.
// Such a pair splits the double pair by √eps, and its σ falls short by up to
// 4e-8; the rule takes berechneSchnellsteAbklingung's rounding instead.
bool istDoppelwurzel(const Modelldaten& modell, Kopplung k);

// The three criteria of a coupling, from the transfer function alone.
struct Kriterien {
    double spitze;      // the peak of V
    double h2;          // (1/ω1)·∫V² dω
    double abklingrate; // σ
};
Kriterien berechneKriterien(const Modelldaten& modell, Kopplung k, Anregung anregung);

// The computed optima, each searched from the coupling among kandidaten (the
// rules) that is best in its criterion; with no candidate, from the model's
// own coupling. The fastest decay is berechneSchnellsteAbklingung's double
// root, and searched only where there is none.
struct Optima {
    Suchergebnis spitze, h2, abklingung;
};
Optima sucheOptima(const Modelldaten& modell, Anregung anregung,
                   const std::vector<Kopplung>& kandidaten);

// The local minimum of abstimmung's figure (berechneFehler with the model and
// the run) near start, to a relative tolerance of 1e-13 in C2 and D2: its
// valley is long and flat, so the pair is searched far tighter than the
// optima's 1e-10.
Suchergebnis sucheMinimumFigur(const Modelldaten& modell, const Laufdaten& lauf, Kopplung start);
