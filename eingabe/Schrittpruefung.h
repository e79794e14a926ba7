#pragma once

#include <string>
#include <vector>

#include "Eingabe.h"
#include "Last.h"
#include "Schrittweite.h"

// Whether the run of the settings can be integrated, before it begins: the
// model's coefficients are finite, the step h is no smaller than the smallest
// step (berechneKleinstenSchritt), the time steps·h is finite and still
// advances by h, and h is no larger than the largest step the model's
// decaying modes bear (berechneSchrittgrenzen, for the model's own coupling).
// Returns "", or the reason, naming h and the step to use (exit status 2).
std::string pruefeSchritt(const Einstellungen& einstellungen);

// A double in the shortest form that reads back to the same double.
std::string alsKuerzesteZahl(double wert);

// A double to six significant digits, as the streams write it.
std::string alsSechsStellen(double wert);

// A step's check against bounds of the model (berechneSchrittgrenzen, or a
// system's, berechneSystemgrenzen): the bounds finite, h no smaller than
// the smallest step, no larger than the largest stable one, and the end
// time schritte·h finite and still advancing by h. Returns "" or the reason
// naming h and the step to use; einModus words it for the one-mode model's
// coefficients, otherwise for a system's matrices.
std::string pruefeSchrittweite(double h, const Schrittgrenzen& grenzen, long long schritte,
                               bool einModus);

// What a run under a load asks for, as a front end reads it.
struct Laufwunsch {
    bool automatisch = false; // choose the step (planeLauf says how)
    double h = 0.005;         // the step (s), unless automatisch
    double dauer = 0;         // the run's length (s); 0 when not given
    long long schritte = 0;   // or its steps; 0 when not given (both given: an error)
    // How the reasons spell the keys steps and duration: "--" for options.
    std::string vorsatz;
    // The length when neither is given and the load has no end (a harmonic
    // load, or none); 0 when the front end has none, which is then an error.
    double ersatzDauer = 0;
};

// What the run's step depends on in the load.
struct Lastmerkmale {
    double frequenz = 0; // a harmonic load's frequency (Hz); 0 for none
    bool aufzeichnung = false;
    double abstand = 0; // a record's closest samples (s); +inf for one sample
    double ende = 0;    // a record's last time (s)
    std::string name;   // the record's, for the reasons; may be ""
};

// The run planned: its step and steps, and what the front end tells.
struct Laufplan {
    double h = 0;
    long long schritte = 0;
    // A record's: the free decay after its end (s), ln 100 over the slowest
    // decay of a mode (σ), after which every mode has fallen to 1 % of its
    // amplitude at the record's end; +inf when a mode does not decay; 0 for
    // other loads.
    double abklingzeit = 0;
    // A note for the summary, "" for none: a given length that ends before
    // the response has decayed, or a structure that never decays.
    std::string hinweis;
};

// The one check of a run under a load, for every front end: chooses the
// step where asked, and refuses (returns the reason; "" when the run can
// go) a step that
//  - the model cannot bear (pruefeSchrittweite, for every bound in grenzen:
//    the model's and, where compared, the bare structure's, each with its
//    words in wofuer appended to its reason),
//  - is longer than a record's closest samples,
//  - takes fewer than 20 steps a period of a harmonic load;
// and a length given both as steps and as duration, or of more than 10^8
// steps. The automatic step is h·|λ| ≤ 0.05
// on the fastest mode and on a harmonic load's 2π·f (RK4's local error
// (h·ω)⁵/120, about 3e-7 of the amplitude a period: Hairer, Nørsett and
// Wanner, Solving ODEs I, II.3), and at most half the stable step; under a
// record the closest interval divided by the least whole number that gets
// there, otherwise 1, 2 or 5 times a power of ten. The length: the given
// duration or steps; under a record without them the record's end and its
// free decay (Laufplan::abklingzeit), at most 10^6 steps of it (said in
// Laufplan::hinweis); otherwise ersatzDauer. A record of one sample, or one
// that ends by t = 0, is refused: it loads nothing. The reasons name no
// option: the front ends add their own spelling.
std::string planeLauf(const std::vector<Schrittgrenzen>& grenzen,
                      const std::vector<std::string>& wofuer, bool einModus,
                      const Lastmerkmale& last, const Laufwunsch& wunsch, Laufplan& plan);

// What the run's step and length depend on in last (planeLauf), name the
// record's for the reasons: the one reading for every front end.
Lastmerkmale holeLastmerkmale(const Last& last, const std::string& name = {});

// For a record: why a run from t = 0 to dauer (s) gets no load from it,
// "no load in the run from t = 0 to <dauer> s: <reason>"; "" where it gets
// one, and for any other load. verlauf and the Python module refuse such a
// run by this one check.
std::string ohneLastBis(const Last& last, double dauer);
