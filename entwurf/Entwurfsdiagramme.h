#pragma once

#include <vector>

#include "Abstimmungen.h"
#include "Anregung.h"
#include "Fortschritt.h"
#include "Verteilung.h"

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
    Zeilenart art;  // the optima, the rules (holeName: the table's row names)
    double f, zeta; // ωa/ω1, and ζ relative to ωa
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

// Every point of one excitation, ζ1 ascending, then μ ascending, one point a
// job of verteilung: the result does not depend on how the jobs are shared.
//   anzahlMu: the number of μ, 60 for the charts (fewer for a quick check).
//   meldung: the points done, as verteilung reports them.
std::vector<Entwurfspunkt> berechneEntwurf(Anregung anregung, const Verteilung& verteilung,
                                           int anzahlMu = entwurfAnzahlMu,
                                           const Fortschrittsmeldung& meldung = {});

// Both charts of entwurfAnzahlMu μ each.
struct Entwurfsdiagramme {
    std::vector<Entwurfspunkt> kraft, boden;
};

// The force's chart, then the base's; meldung counts the points of both as
// one run of 2·5·60.
Entwurfsdiagramme berechneEntwurfsdiagramme(const Verteilung& verteilung,
                                            const Fortschrittsmeldung& meldung = {});
