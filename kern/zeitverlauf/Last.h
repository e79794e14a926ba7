#pragma once

#include <string>
#include <vector>

// A load in time: a record of samples, linear between them, or a harmonic
// A·sin(2π·f·t). Its unit is the input's (N for a force, m/s² for a ground
// acceleration). Outside the record's first and last time it is zero.
class Last {
  public:
    // No load at all.
    Last() = default;
    // A record: zeiten strictly increasing (s), werte finite, the same count ≥ 1.
    Last(std::vector<double> zeiten, std::vector<double> werte);
    // A·sin(2π·f·t), f in Hz.
    static Last harmonisch(double amplitude, double frequenz);

    // The value at t. Times that increase from call to call cost a constant
    // time each (a cursor moves along the record); any t is allowed.
    double berechneWert(double t);

    // The limits at t from the left and from the right: they differ only at
    // a record's first and last time, where the load jumps from and to 0.
    double berechneWertLinks(double t);
    double berechneWertRechts(double t);

    // The first of the record's times later than t, +inf after the last and
    // for any other load: the kinks and jumps a step must not straddle.
    // Increasing t cost a constant time each.
    double holeNaechsteStelle(double t);

    bool istAufzeichnung() const { return !zeiten.empty(); }
    bool istHarmonisch() const { return harmonischeLast; }
    // The record's smallest sampling interval (s); +inf for one sample or none.
    double holeKleinstenAbstand() const;
    // The record's last time (s); 0 for none.
    double holeEnde() const { return zeiten.empty() ? 0.0 : zeiten.back(); }
    double holeFrequenz() const { return frequenz; }
    // Whether the load is other than zero over some time from von to bis (s);
    // a value at one instant only does not count.
    bool belastetZwischen(double von, double bis) const;
    // For a record: why a run from t = 0 to dauer (s) gets no load from it,
    // "no load in the run from t = 0 to <dauer> s: <reason>"; "" where it
    // gets one, and for any other load. verlauf and the Python module refuse
    // such a run by this one check.
    std::string ohneLastBis(double dauer) const;
    const std::vector<double>& holeZeiten() const { return zeiten; }
    const std::vector<double>& holeWerte() const { return werte; }

  private:
    std::vector<double> zeiten;
    std::vector<double> werte;
    std::size_t zeiger = 0; // zeiten[zeiger] ≤ t of the last call, where it can be
    std::size_t stelle = 0; // the index holeNaechsteStelle last gave
    bool harmonischeLast = false;
    double amplitude = 0;
    double frequenz = 0;
    double kreisfrequenz = 0;
};

// The standard acceleration of gravity, m/s² (CGPM 1901), the unit of an AT2 record.
constexpr double erdbeschleunigung = 9.80665;

// Whether datei names a PEER NGA record, which leseAufzeichnung reads as one:
// its name ends in .AT2, in any case.
bool endetAufAt2(const std::string& datei);

// Reads a record from the text of the file named datei (the name only for
// messages). Two forms:
//  - two columns, time (s) and value, separated by blanks, tabs or a comma,
//    one sample a line; '#' begins a comment; blank lines are skipped;
//  - the PEER NGA .AT2 form (chosen when datei ends in .AT2 in any case):
//    four header lines, the fourth naming NPTS = count (2 at least) and DT = interval (s),
//    then NPTS values in g, any number a line, sample k at t = k·DT; the
//    values are returned in m/s².
// Returns "" and fills zeiten and werte, or one line "<datei>:<line>:
// <reason>" (a missing sample or an empty file names the line after the last).
// The header line of an AT2 file may also give the numbers first, then the
// keys: "4000 0.0100 NPTS, DT". A two-column record that ends at or before
// t = 0, where a run starts, is refused: it would give no load.
std::string leseAufzeichnung(const std::string& text, const std::string& datei,
                             std::vector<double>& zeiten, std::vector<double>& werte);

struct Lastmerkmale; // Schrittpruefung.h

// What the run's step and length depend on in last (planeLauf), name the
// record's for the reasons: the one reading for every front end.
Lastmerkmale holeLastmerkmale(const Last& last, const std::string& name = {});
