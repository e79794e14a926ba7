#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "Abstimmungen.h"

// One tuning of the comparison with everything the criteria ask of it.
struct Zeile {
    std::string name;        // machine name: start, search, figure-minimum, …, pair
    std::string bezeichnung; // the row's name for people
    double c2, d2;
    double frequenzverhaeltnis; // f = ωa/ω1
    double daempfungsgrad;      // ζ
    // Natural frequency and damping ratio of the two modes; NaN for a mode
    // that does not oscillate.
    double mode1Omega, mode1Zeta, mode2Omega, mode2Zeta;
    double abklingrate;    // σ, the slowest decay rate
    double spitze;         // the peak of V, inf unless asymptotically stable
    double spitzenOmega;   // where the peak lies
    double h2;             // (1/ω1)·∫V² dω, inf unless asymptotically stable
    double figur;          // berechneFehler of the pair, the number abstimmung prints
    std::string bemerkung; // what the numbers do not say: unstable, undamped, …
};

// The characteristics of one coupling under the given names.
Zeile berechneZeile(const std::string& name, const std::string& bezeichnung, Kopplung k);

struct Vergleich {
    std::vector<Zeile> zeilen;
    // The pattern search's pair at iterations 0 to 100: the start, the pair
    // of every progress line, and the pair reached after the last update.
    std::vector<Kopplung> pfad;
};

// The rows start (13, 4), search (abstimmung's 100 iterations), figure-minimum
// (refined from the search's pair), the four classical tunings, then one
// pair row for each of paare, in that order.
Vergleich berechneVergleich(const std::vector<Kopplung>& paare);

// An aligned table for people, with a few lines on what each criterion asks.
void schreibeTabelle(std::ostream& aus, const std::vector<Zeile>& zeilen);

// One header line (name and the column names), one tab-separated line per row,
// numbers to 12 significant digits, inf and nan spelled so.
void schreibeTsv(std::ostream& aus, const std::vector<Zeile>& zeilen);

// A number as the TSV files write it: 12 significant digits, "inf", "-inf",
// "nan".
std::string alsTsvZahl(double wert);
