#pragma once

#include <string>
#include <vector>

#include "Anregung.h"
#include "Fortschritt.h"
#include "Modelldaten.h"

// Design charts: for each excitation, each ζ1 of entwurfZeta1 and 60 mass
// ratios evenly spaced in log μ from 0.005 to 1 (ends included), the computed
// optima and every published rule that applies, for the normalised model
// m1 = c1 = 1 (so ω1 = 1: f, ζ and V are dimensionless and the charts hold
// for any m1, c1).

extern const double entwurfZeta1[5]; // 0, 0.01, 0.02, 0.05, 0.1
constexpr int entwurfAnzahlMu = 60;
// μ_i = 0.005·200^(i/(n − 1)), i = 0 … n − 1, each formed from its index.
double entwurfMu(int i, int n = entwurfAnzahlMu);

// One tuning at one point of the charts.
struct Entwurfswert {
    std::string name; // optimum-peak, …, den-hartog, … (the table's row names)
    double f, zeta;   // ωa/ω1, and ζ relative to ωa
    double spitze, h2, abklingrate;
    double spitzeAbstand, h2Abstand, abklingAbstand; // as the table's columns
};

struct Entwurfspunkt {
    double mu, zeta1;
    std::vector<Entwurfswert> werte; // the three optima, then the rules
};

// One point: the optima started from the rule best in each criterion, so
// that a point depends on nothing but its own μ, ζ1 and excitation.
Entwurfspunkt berechneEntwurfspunkt(double mu, double zeta1, Anregung anregung);

// Every point of one excitation, ζ1 ascending, then μ ascending, computed by
// up to threads workers that take the points from an atomic counter (fewer
// when the system cannot start more); the result does not depend on threads.
//   anzahlMu: the number of μ, 60 for the charts (fewer for a quick check).
//   meldung: the points done, from the calling thread only; what it throws
//   ends the computation once the workers have stopped, and is rethrown.
std::vector<Entwurfspunkt> berechneEntwurf(Anregung anregung, int threads,
                                           int anzahlMu = entwurfAnzahlMu,
                                           const Fortschrittsmeldung& meldung = {});

// The chart's TSV: a header line mu, zeta1, then for every tuning NAME the
// columns NAME_f, NAME_zeta, NAME_peak, NAME_h2, NAME_decay,
// NAME_peak_vs_best, NAME_h2_vs_best, NAME_decay_vs_best; one line per point,
// numbers to 12 digits.
std::string alsEntwurfTsv(const std::vector<Entwurfspunkt>& punkte);

// Computes both charts and replaces entwurf-force.tsv and entwurf-base.tsv in
// ordner (created when missing, after the computation) as one set, the names
// the program's own. Returns an empty string or the reason ("cannot create
// …", "cannot write …"). meldung: the points of both charts done.
std::string schreibeEntwurf(const std::string& ordner, int threads,
                            const Fortschrittsmeldung& meldung = {});

// Checks before any work that schreibeEntwurf can write into ordner
// (pruefeOrdner). Returns an empty string or the reason.
std::string pruefeEntwurfsordner(const std::string& ordner);
