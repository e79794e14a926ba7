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
