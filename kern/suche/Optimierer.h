#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "Fehler.h"
#include "Fortschritt.h"

// One iteration as the search reports it, before its probes: the iteration's
// number (from 0), the figure of its pair and the pair itself.
struct Iterationsstand {
    int nummer;
    double fehler;
    const double* parameter; // anzahl values, valid during the call
    int anzahl;
};

// What the iteration's callback answers: go on with the probes, or stop the
// search on this pair.
enum class Fortsetzung { weiter, abbrechen };

// Called once an iteration, on the thread that searches; an empty function is
// never called. Printing the progress lines is one such callback.
using Iterationsmeldung = std::function<Fortsetzung(const Iterationsstand&)>;

// Coordinate-wise pattern search. Each iteration probes every parameter at
// p − 2s, p − s, p − s/2, p, p + s/2, p + s, p + 2s (Sondenindex 0..6) with the
// others held, then moves every parameter to its best probe; the step s of a
// parameter doubles when an outer probe wins, halves when an inner one wins and
// stays otherwise.
class Optimierer {
  public:
    // fehler: the error function, not owned; n: the number of parameters, 2
    // (C2, D2), for the error function reads two; start: n doubles, copied.
    // anfangsschritt: every parameter's first step width (> 0).
    Optimierer(Fehler* fehler, int n, const double* start, double anfangsschritt = 1.0);

    // Runs the given number of iterations, each reported to the iteration's
    // callback before its probes. Stops early when the callback asks to (see
    // istAbgebrochen), and before the report of a pair that is not finite (see
    // istNichtEndlich) or whose figure is not finite (see
    // istFigurNichtEndlich). Returns the parameter vector (n doubles), valid
    // as long as the optimiser lives. Steps and pair carry over to the next
    // call, the iterations' numbers start from 0 again.
    const double* starten(int iterationen);

    // Told of every iteration of starten, its answer decides whether the
    // search goes on.
    void setzeIterationsmeldung(Iterationsmeldung meldung) {
        iterationsmeldung = std::move(meldung);
    }

    // Called after every iteration of starten with the iterations done and
    // the iterations asked for.
    void setzeFortschritt(Fortschrittsmeldung meldung) { fortschritt = std::move(meldung); }

    // True when the last starten ended on a pair with a parameter that is not
    // finite (its steps overflowed): before that pair's report, or after the
    // last iteration's update. holeIteration gives the iteration that was not
    // reported (iterationen after the last update).
    bool istNichtEndlich() const { return nichtEndlich; }
    int holeIteration() const { return iteration; }

    // True when the last starten ended on a pair whose own figure is not
    // finite (its run overflowed; a negative figure is the finite penalty),
    // before that pair's report; holeIteration gives its iteration. A probe
    // whose figure is NaN only loses (see istKleinster): the search goes on.
    bool istFigurNichtEndlich() const { return figurNichtEndlich; }

    // True when the last starten stopped because the iteration's callback
    // asked to; holeIteration gives that iteration, whose probes were not
    // taken.
    bool istAbgebrochen() const { return abgebrochen; }

    // True when werte[k] is the smallest of the seven values: no other value is
    // smaller. A NaN ranks behind every number: it never disqualifies a number,
    // and every number disqualifies it.
    //   k: 0..6; werte: 7 doubles, is not modified.
    static bool istKleinster(int k, const double* werte);

    // The update of one parameter after its probes.
    struct Aktualisierung {
        int k;               // the winning Sondenindex: the first k that istKleinster
        double wert;         // new value of the parameter
        double schrittweite; // its new step width
    };

    // Picks the winning probe from the seven probe errors and moves the
    // parameter p with step s by the update table: k = 0 → p − 2s, step 2s;
    // 1 → p − s; 2 → p − s/2, step s/2; 3 → p; 4 → p + s/2, step s/2;
    // 5 → p + s; 6 → p + 2s, step 2s (the step is kept where none is named).
    //   werte: the seven probe errors, by Sondenindex; is not modified.
    //   p, s: the parameter's value and step width after the probes.
    static Aktualisierung berechneAktualisierung(const double* werte, double p, double s);

  private:
    void sondieren(int j);

    Fehler* fehler;
    int anzahlParameter;
    std::vector<double> parameter;
    std::vector<double> schrittweite;
    std::vector<std::array<double, 7>> fehlerWerte;
    double aktuellerFehler = 0.0;
    bool abgebrochen = false;
    bool nichtEndlich = false;
    bool figurNichtEndlich = false;
    int iteration = 0;
    Iterationsmeldung iterationsmeldung;
    Fortschrittsmeldung fortschritt;
};
