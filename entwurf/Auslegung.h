#pragma once

#include <string>
#include <vector>

#include "Abstimmungen.h"
#include "Anregung.h"
#include "Band.h"
#include "Fortschritt.h"
#include "Frequenzgang.h"
#include "Fussgaengerlast.h"
#include "Modelldaten.h"
#include "Tilgerdaten.h"

// An absorber designed for a structure's mode: the published rules, the
// least peak of the chosen response, the least worst-case peak over an
// uncertain structure frequency and a crowd's mass on it, and the least
// absorber mass that meets a limit; under a load whose amplitude follows a
// profile over the frequency, every peak the weighted one. Pure
// computation, in SI units on the way in and out.

// What a design is judged by: the peak of one quantity (normalised, as
// Frequenzgang) of the structure with damping ratio zeta1, its frequency
// factor r anywhere in [1 − u, 1 + u] and its mass anywhere in [1, 1 + δmax]
// times the nominal (a crowd: stiffness and damping as given), under a load
// weighted by profil over Ω (empty: unweighted; then every peak is the
// largest of ψ(Ω)·|response(iΩ)| over Ω, berechneGewichteteSpitze).
struct Entwurfsziel {
    double zeta1 = 0;
    double u = 0;
    Anregung anregung = Anregung::kraft;
    Groesse groesse = Groesse::weg;
    Lastprofil profil;
    double deltaMax = 0; // δmax: the crowd's largest mass over m1 (under a force only)
};

// Whether the worst case spans more than the nominal structure (u > 0 or δmax > 0).
bool istRobust(const Entwurfsziel& ziel);

// The peak of the nominal structure (r = 1, no crowd), weighted where ziel has a profile.
Spitze berechneNominaleSpitze(const Entwurfsziel& ziel, const Tilgerentwurf* entwurf);

// The worst peak over the band, where it lies over Ω, and the structure
// there: its frequency factor r and the crowd's mass over m1, δ.
struct SchlimmsteSpitze {
    long double hoehe;
    long double omega;
    double r = 0;
    double delta = 0;
};

// The worst peak of the quantity over r ∈ [1 − u, 1 + u] and δ ∈ [0, δmax],
// the absorber as designed (nullptr: bare), by the band search (Band.h).
//
// Without a crowd, over r alone: on a grid of at least 16 intervals, none
// wider than 0.0125, graded about the absorber's own frequency f to a tenth
// of min(√μ, ζ + ζ1)·f or of |r − f|; each local maximum refined to 1e-7·u
// in r (or 1e-3 of the finest step). Its accuracy is the band search's,
// checked from μ = 1e-12 up (the README's "The band search").
//
// With a crowd: the structure of mass factor 1 + δ is, at its net frequency
// factor r′ = r/√(1 + δ) and Ω unchanged, the structure of μ/(1 + δ),
// ζ1/√(1 + δ) whose responses to a force are divided by 1 + δ (divide its
// dynamic matrix by 1 + δ). At a given r′ the response mostly falls as δ
// grows (the division outweighs the lighter absorber and the lighter
// damping: a peak falls about as 1/√(1 + δ)), so the worst is taken where δ
// is least for its r′: on the edge δ = 0 for r′ ∈ [1 − u, 1 + u] and on the
// edge r = 1 − u for r′ ∈ [(1 − u)/√(1 + δmax), 1 − u], δ = ((1 − u)/r′)² − 1.
// That is checked, not proven: at some r′ away from the worst a quantity
// rises with δ (a numpy check of six designs: the stroke and the coupling's
// forces by up to 0.24 % for u = 0.1 and a crowd of 7 % of m1, every quantity
// by up to 2 % for u = 0.2 and 20 %), yet in every dense grid of (r, δ)
// (tests/fussgaengerbruecke_test.cpp; in numpy 41 × 21 points for four
// designs, four quantities and both bands) the rectangle's worst lay on these
// edges. Both edges are one band in r′, searched as above (the absorber's
// grading about f holds in r′, its width from μ/(1 + δmax) and
// ζ1/√(1 + δmax)), refined to 1e-7 of half the band's width.
//
// Where the peak is weighted or a crowd spans the band, the worst lies
// inside the band more often than at an end (the response's mode passing
// ψ's falling edge, or the crowd's edge): its local maxima are refined by
// parabolic steps (Bandtoleranz::parabolisch), to the same tolerance in a
// third of the evaluations; the plain band keeps its golden sections.
// grob halves the grid's intervals: for a search's approach only, whose
// result is searched again on the fine grid.
enum class Bandraster { fein, grob };
SchlimmsteSpitze berechneSchlimmsteSpitze(const Entwurfsziel& ziel, const Tilgerentwurf* entwurf,
                                          Bandraster raster = Bandraster::fein);
// The same, unweighted and without a crowd.
SchlimmsteSpitze berechneSchlimmsteSpitze(double zeta1, double u, const Tilgerentwurf* entwurf,
                                          Anregung anregung, Groesse groesse,
                                          Bandraster raster = Bandraster::fein);

// The least nominal peak of the quantity over f and ζ (nominal only), or the
// least worst-case peak (istRobust), from start: Nelder–Mead (NLopt) on
// (f, ζ) > 0 to 1e-10 relative, its first simplex 5 % in f and 10 % in ζ
// times schritt (smaller for a start known to be close), restarted where it
// stops while that lowers the peak (the optimum is a kink where two peaks
// are equal).
// The least f and ζ the optima search (an optimum there is a limit beyond
// the search, as f → 0 with a damper kept, not a design of its own).
constexpr double suchgrenze = 1e-6;
// The largest f and ζ they search: an absorber tuned ten times above the
// structure moves with it as a mass would (f → ∞ locks it), and one damped
// beyond critically (ζ > 1, relative to its own frequency) no longer
// oscillates on its spring but drags the structure through its damper
// (ζ → ∞ locks it too). An optimum there is flagged like one on suchgrenze.
constexpr double suchgrenzeF = 10;
constexpr double suchgrenzeZeta = 1;

Tilgerentwurf sucheOptimum(const Entwurfsziel& ziel, Tilgerentwurf start, double schritt = 1.0);
Tilgerentwurf sucheOptimum(double zeta1, double u, Anregung anregung, Groesse groesse,
                           Tilgerentwurf start, double schritt = 1.0);

// The least worst-case peak (istRobust): sucheOptimum from the nominal
// optimum spitze and from the two best points of a coarse grid around it (f
// over [r0/2, 1 + u] times spitze's, r0 = (1 − u)/√(1 + δmax) the least net
// frequency factor, ζ over ½ … 4 times spitze's), the least of the three.
Tilgerentwurf sucheRobustesOptimum(const Entwurfsziel& ziel, Tilgerentwurf spitze);
Tilgerentwurf sucheRobustesOptimum(double zeta1, double u, Anregung anregung, Groesse groesse,
                                   Tilgerentwurf spitze);

// The least mass ratio μ = m2/m1 a design is computed for (pruefeAufgabe),
// and the least the least-mass search goes down to.
constexpr double kleinstesMassenverhaeltnis = 1e-12;

// The design task, in SI units.
struct Auslegungsaufgabe {
    double m1, c1, d1; // the structure's modal mass (kg), stiffness (N/m), damping (N·s/m)
    double m2;         // the absorber's mass (kg)
    Anregung anregung = Anregung::kraft;
    double amplitude = 1.0;    // N, or m/s² under base excitation
    double unsicherheit = 0.0; // u: the structure's frequency in [1 − u, 1 + u]·f1
    Groesse antwort = Groesse::weg;
    double grenze = 0.0; // the largest allowed peak of the response (m or m/s²); ≤ 0 or NaN: none
    // A load whose amplitude follows ψ over the forcing frequency (Hz; the
    // amplitude is the load at ψ = 1), as pedestrians' (Fussgaengerlast.h);
    // empty: the amplitude at every frequency. Every peak of the design is
    // then the largest of ψ(f)·|response| over f. Ascending in Hz, ψ ≥ 0,
    // all finite (as legeFussgaengerbrueckeAus checks them).
    std::vector<Stuetzstelle> lastprofil;
    // The structure's mass lies anywhere in [m1, m1 + zusatzmasse] (kg; a
    // crowd on a footbridge, under a force only), its stiffness and damping
    // as given: the worst case spans it together with u, and the robust
    // optimum is designed for it.
    double zusatzmasse = 0.0;
};

// The objective of the task's response (berechneTilgerdaten's ζ1):
// its profile in Ω = f/f1 of the nominal f1, δmax = zusatzmasse/m1
// (under a force; 0 under base excitation, where pruefeAufgabe refuses a crowd).
Entwurfsziel bildeEntwurfsziel(const Auslegungsaufgabe& aufgabe);

// The peak of one quantity in SI units, where it lies in Hz, and the
// structure there: its frequency factor r and the crowd's mass (kg).
struct Spitzenwert {
    double hoehe;
    double hz;
    double r;
    double zusatzmasse = 0;
};

// One design with its peaks at the nominal structure and worst over the band.
struct Entwurfszeile {
    Zeilenart art;    // a rule, optimumSpitze, optimumRobust; ohne for the bare structure
    std::string name; // holeName(art): as vergleich names the rules; optimum-peak, optimum-robust
    Tilgerentwurf entwurf;
    double m2, hz, c2, d2; // kg, Hz, N/m, N·s/m
    Spitzenwert nominal[anzahlGroessen];
    Spitzenwert schlimmste[anzahlGroessen];
};

// The structure's mode and the mass ratio of the task (berechneTilgerdaten).
Tilgerdaten berechneTilgerdaten(const Auslegungsaufgabe& aufgabe);

struct Auslegung {
    Auslegungsaufgabe aufgabe;
    double omega1, f1hz, zeta1; // the structure's mode
    Entwurfszeile ohne;         // the bare structure (its coupling's quantities 0)
    std::vector<Entwurfszeile> entwuerfe;
    // The rules that give no absorber here (f or ζ not positive), left out of entwuerfe.
    std::vector<KlassischeAbstimmung> ausgelassen;
    // index into entwuerfe: optimum-robust where u > 0 or a crowd, else optimum-peak
    int empfohlen = 0;
    // The optima (their names) whose f or ζ lies on a bound of the search
    // (suchgrenze, suchgrenzeF, suchgrenzeZeta).
    std::vector<std::string> amRand;
    // Whether the recommended design's worst peak of the response lies below the bare one's.
    bool besserAlsOhne = true;
    bool mitGrenze = false;
    bool erfuellt = false; // the recommended design's worst peak ≤ grenze
    // The least μ ≤ 1 that meets grenze with the recommended kind of design:
    // 0 when the bare structure meets it; not found when μ = 1 does not;
    // kleinstesMassenverhaeltnis with kleinsteUnterGrenze where that meets
    // it (the least lies below the range the design is computed for).
    bool kleinsteGefunden = false;
    bool kleinsteUnterGrenze = false;
    double kleinsteMu = 0;
    Entwurfszeile kleinste;
};

// The first of the task's numbers outside the range where the design is
// computed, as data: the model's values, ω1, f1 and the references of the
// responses (P/c1, P/m1, P, with P = F or m1·a) and the absorber's units
// m2·ω1², m2·ω1 within 1e-100 … 1e100 (so that every number reported stays
// within double), ζ1 at most 1e100, and μ = m2/m1 within 1e-12 … 1e3 (beyond
// which the optima lie on their search's bounds), and the crowd's mass over
// m1 within 0 … 1e3 (0 under base excitation, which moves no crowd here).
// index is the quantity's place in that order (m1 0 … m2·ω1 11, the crowd
// 12; −1 where all lie within), schluessel
// the model keys that give it ("m1, mass"), for each front end to spell as
// its own.
struct Bereichsverletzung {
    int index = -1;
    const char* name = "";
    const char* schluessel = "";
    const char* einheit = "";
    long double wert = 0, von = 0, bis = 0;
};
Bereichsverletzung pruefeAufgabe(const Auslegungsaufgabe& aufgabe);

// How a front end spells a model key (mass_ratio: --mass-ratio on a command line).
using Schreibweise = std::string (*)(const std::string& schluessel);

// The message of a quantity outside its range, its keys in the front end's
// spelling (nullptr: the model keys themselves): "m1 = 1e-120 kg (m1, mass)
// lies outside 1e-100 … 1e+100"; "" where v names none.
std::string beschreibe(const Bereichsverletzung& v, Schreibweise schreibweise = nullptr);

// The rules that apply (vergleich's berechneRegeln, in its order),
// optimum-peak and, where u > 0 or a crowd, optimum-robust, and the least
// mass ratio; every peak weighted by the task's profile where it has one.
// The least mass ratio's search, the long part (seconds where the least μ
// lies decades below the given one), reports to fortschritt in 1000 units:
// the first half how far the bracket has moved in ln μ towards the end of the
// range, the second how far its width in ln μ has closed towards 1e-9.
Auslegung berechneAuslegung(const Auslegungsaufgabe& aufgabe,
                            const Fortschrittsmeldung& fortschritt = {});

// Designing one mode, the use case: the task checked (pruefeAufgabe), then
// designed (berechneAuslegung); auslegung is meaningful only where fehler
// names no quantity.
struct Auslegungsergebnis {
    Bereichsverletzung fehler;
    Auslegung auslegung;
};
Auslegungsergebnis legeAus(const Auslegungsaufgabe& aufgabe,
                           const Fortschrittsmeldung& fortschritt = {});

// The designs a mode's task recommends, for mass ratio mu: the published
// rules that apply (berechneRegeln), the least nominal peak searched from the
// rule whose nominal peak is least (Den Hartog's tuning where none applies),
// and the least worst-case peak over the band (istRobust; else the same).
struct Entwuerfe {
    std::vector<KlassischeAbstimmung> regeln;
    Tilgerentwurf spitze, robust;
};
Entwuerfe berechneEntwuerfe(double mu, const Entwurfsziel& ziel);
Entwuerfe berechneEntwuerfe(double mu, double zeta1, double u, Anregung anregung, Groesse groesse);

// The row of a design of the kind art for the task (SI units).
Entwurfszeile berechneEntwurfszeile(const Auslegungsaufgabe& aufgabe, const Tilgerentwurf* entwurf,
                                    Zeilenart art);
