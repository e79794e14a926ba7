#pragma once

#include <string>
#include <vector>

#include "Anregung.h"
#include "Fortschritt.h"
#include "Normen.h"
#include "Struktur.h"

// Absorbers designed for a structure of many degrees of freedom: each tuned
// alone to its mode by a published rule (vergleich's, applied to the mode's
// modal mass at the absorber's degree of freedom, its frequency and damping
// ratio), and all tuned together for the least peak or the least h2 of the
// chosen response. Pure computation, SI units, indices from 0.

// An absorber as wanted: where, which mode it is for, its mass, and either
// its own frequency (Hz) and damping ratio or a rule's name (regel).
struct Tilgerwunsch {
    int freiheitsgrad = 0;
    int mode = 0;
    double masse = 0; // kg
    double frequenz = 0;
    double daempfungsgrad = 0;
    std::string regel; // empty: frequenz and daempfungsgrad as given
    // spread = N: N absorbers of masse/N on freiheitsgrad, their ωa evenly
    // over ωc·[1 − b/2, 1 + b/2] with one ζ, (ωc, b, ζ) for the least peak;
    // 0: one absorber.
    int anzahl = 0;
};

struct Strukturaufgabe {
    Struktur struktur;
    std::vector<Tilgerwunsch> tilger;
    Eingang eingang;
    Ausgang antwort; // displacement, acceleration or drift
    double amplitude = 1.0;
};

// The absorber's mass for a mass ratio mu of mode's modal mass at
// freiheitsgrad, the mode normalised to 1 there.
double berechneTilgermasse(const Struktur& struktur, int freiheitsgrad, int mode, double mu);

// An absorber of mass m tuned to ω (rad/s) with damping ratio ζ:
// spring m·ω², damper 2·ζ·m·ω.
Tilger stimmeAb(int freiheitsgrad, double masse, double omega, double zeta);

// The rule regel for an absorber of the given mass on mode (f, ζ relative to
// the mode's ω, vergleich's berechneRegeln with μ = masse/m* and the mode's
// ζ1); any rule of either excitation may be named, the excitation's own
// are looked up first. False where the rule has no value for μ (or the
// mode a node at the degree of freedom).
bool wendeRegelAn(const Struktur& struktur, const std::string& regel, int freiheitsgrad, int mode,
                  double masse, Anregung anregung, Tilger& tilger);

// The names of the rules for the excitation (vergleich's rows, in order).
std::vector<std::string> holeRegelnamen(Anregung anregung);

// One design evaluated: the system's modes, the peak of the response
// (amplitude included) and where it lies, h2, and per absorber its peak stroke.
struct Strukturentwurf {
    std::string name;
    std::vector<Tilger> tilger;
    std::vector<Systemmode> moden;
    Normwert spitze; // m, m/s² (amplitude times the norm); omega in rad/s
    Normwert h2;
    std::vector<Normwert> hub; // per absorber, m
};
Strukturentwurf bewerteEntwurf(const Strukturaufgabe& aufgabe, const std::string& name,
                               const std::vector<Tilger>& tilger);

// The model as given (its rules applied, its bands optimised after the
// single absorbers, which come first); false and the reason where a rule
// does not apply.
bool berechneGegeben(const Strukturaufgabe& aufgabe, std::vector<Tilger>& tilger,
                     std::string& grund);

// Where the searches look for buildable absorbers: each absorber's ωa within
// half the structure's lowest undamped mode to twice its highest, its damping
// ratio within 1e-3 … 1 (beyond 1 the damper only stiffens the link, below
// 1e-3 no built absorber is damped), the masses as given (at most the
// structure's together, as the model's check holds them). An optimum whose
// frequency or damping ratio lies on a bound is a limit of the search, said
// as such.
struct Suchbereich {
    double omegaUnten = 0, omegaOben = 0; // rad/s
    double zetaUnten = 1e-3, zetaOben = 1.0;
};
Suchbereich berechneSuchbereich(const Struktur& struktur);
// Whether an absorber's ωa or ζ lies on a bound (within 1e-6 relative).
bool liegtAmRand(const Suchbereich& bereich, const Tilger& tilger);

// All absorbers' frequencies and damping ratios found together for the least
// peak (spitze = true) or the least h2 of the response, masses held, on
// (ln ωa, ln ζ) of every absorber: from each start (all of the same
// absorbers, the first's places and masses taken) and from 8 more per
// absorber drawn with a fixed seed, a local search (sequential quadratic
// programming on the peaks near the poles, or on h2); the best of them
// polished by Nelder–Mead (NLopt), restarted where it stops while that
// lowers the criterion, to 1e-9 relative. The same starts give the same
// result on every run. meldung hears of each local search done, of
// zaehleSuchen(starts.size(), absorbers) in all.
std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& aufgabe,
                                            const std::vector<std::vector<Tilger>>& starts,
                                            bool spitze, const Fortschrittsmeldung& meldung = {});
long long zaehleSuchen(std::size_t starts, std::size_t tilger);
std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& aufgabe,
                                            const std::vector<Tilger>& start, bool spitze);

// A band: anzahl absorbers of masse/anzahl, ωa_j = ω·(1 + breite·(j/(anzahl − 1) − 1/2)),
// all with damping ratio zeta (one absorber: ω).
std::vector<Tilger> berechneBand(int freiheitsgrad, double masse, int anzahl, double omega,
                                 double breite, double zeta);

// The band of w (w.anzahl > 0) beside the absorbers andere, its centre, width
// (0 to 1) and damping ratio found for the least peak (Nelder–Mead as below,
// from Den Hartog's rule for the whole mass and a width of 0.1); returns
// andere followed by the band.
std::vector<Tilger> sucheBand(const Strukturaufgabe& aufgabe, const std::vector<Tilger>& andere,
                              const Tilgerwunsch& w);

// A design of the report that was not made, and why: a rule that has no
// value for an absorber's mode and mass (regel), or a joint optimum whose
// criterion is infinite at its start, every design's being so (status: the
// start's, e.g. durchgriff for h2 where the response passes the input through).
struct Auslassung {
    std::string name;
    bool regel = false;
    Normstatus status = Normstatus::konvergiert;
};

// The whole report's designs: the model as given, each rule applied to every
// absorber (a band of spread = N as N equal parts of one absorber of the
// band's whole mass), optimum-peak-joint and optimum-h2-joint (each searched
// from every design before it, the best in its criterion first). In every design the absorbers come
// in the order of the model as given: the single ones, then the bands.
struct Strukturauslegung {
    std::vector<Eigenform> moden; // the bare structure's, normalised at the response's dof
    Suchbereich bereich;          // the searches' bounds
    // The optima (their names) with an absorber's ωa or ζ on a bound, a
    // band's width on its bound 1 among them.
    std::vector<std::string> amRand;
    // Whether optimum-peak-joint's peak lies below the bare structure's.
    bool besserAlsOhne = true;
    Strukturentwurf ohne; // bare
    std::vector<Strukturentwurf> entwuerfe;
    std::vector<Auslassung> ausgelassen;
};
// meldung hears how far it is, in local searches (a band's, each start of
// a joint optimum's) and designs evaluated.
bool berechneStrukturauslegung(const Strukturaufgabe& aufgabe, Strukturauslegung& auslegung,
                               std::string& grund, const Fortschrittsmeldung& meldung = {});
