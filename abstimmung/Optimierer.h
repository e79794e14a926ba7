#pragma once

#include <array>
#include <iosfwd>
#include <vector>

#include "Fehler.h"

// Coordinate-wise pattern search. Each iteration probes every parameter at
// p − 2s, p − s, p − s/2, p, p + s/2, p + s, p + 2s (Sondenindex 0..6) with the
// others held, then moves every parameter to its best probe; the step s of a
// parameter doubles when an outer probe wins, halves when an inner one wins and
// stays otherwise.
class Optimierer {
  public:
    // fehler: the error function, not owned; n ≥ 2 parameters; start: n doubles,
    // copied. Progress lines go to ausgabe, which must outlive the optimiser.
    Optimierer(Fehler* fehler, int n, const double* start, std::ostream& ausgabe);
    Optimierer(Fehler* fehler, int n, const double* start);

    // Runs the given number of iterations, one flushed progress line each:
    // "Iteration Nr.<i> Fehler=<e> C2=<p0> D2=<p1>". Stops early when the
    // output stream has failed. Returns the parameter vector (n doubles), valid
    // as long as the optimiser lives.
    const double* starten(int iterationen);

    // True when werte[k] is the smallest of the seven values: no other value is
    // smaller. A NaN ranks behind every number: it never disqualifies a number,
    // and every number disqualifies it.
    //   k: 0..6; werte: 7 doubles, is not modified.
    static bool istKleinster(int k, const double* werte);

  private:
    void sondieren(int j);
    void aktualisieren(int j);

    Fehler* fehler;
    int anzahlParameter;
    std::vector<double> parameter;
    std::vector<double> schrittweite;
    std::vector<std::array<double, 7>> fehlerWerte;
    double aktuellerFehler = 0.0;
    std::ostream* ausgabe;
};
