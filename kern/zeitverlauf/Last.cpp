#include "Last.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "Konstanten.h"

Last::Last(std::vector<double> t, std::vector<double> w)
    : zeiten(std::move(t)), werte(std::move(w)) {}

Last Last::harmonisch(double amplitude, double frequenz) {
    Last last;
    last.harmonischeLast = true;
    last.amplitude = amplitude;
    last.frequenz = frequenz;
    last.kreisfrequenz = 2 * konstanten::pi * frequenz;
    return last;
}

double Last::berechneWert(double t) {
    if (harmonischeLast)
        return amplitude * std::sin(kreisfrequenz * t);
    const std::size_t anzahl = zeiten.size();
    if (anzahl == 0 || !(t >= zeiten.front()) || t > zeiten.back())
        return 0.0;
    if (anzahl == 1)
        return werte[0];
    if (zeiten[zeiger] > t)
        zeiger = 0;
    while (zeiger + 2 < anzahl && zeiten[zeiger + 1] <= t)
        ++zeiger;
    // Linear interpolation between the samples around t.
    const double t0 = zeiten[zeiger];
    const double t1 = zeiten[zeiger + 1];
    const double s = (t - t0) / (t1 - t0);
    return werte[zeiger] + s * (werte[zeiger + 1] - werte[zeiger]);
}

double Last::berechneWertLinks(double t) {
    return !zeiten.empty() && t == zeiten.front() ? 0.0 : berechneWert(t);
}

double Last::berechneWertRechts(double t) {
    return !zeiten.empty() && t == zeiten.back() ? 0.0 : berechneWert(t);
}

double Last::holeNaechsteStelle(double t) {
    if (zeiten.empty() || !(t < zeiten.back()))
        return std::numeric_limits<double>::infinity();
    if (stelle >= zeiten.size() || (stelle > 0 && zeiten[stelle - 1] > t))
        stelle = 0;
    while (zeiten[stelle] <= t)
        ++stelle;
    return zeiten[stelle];
}

double Last::holeKleinstenAbstand() const {
    double kleinster = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < zeiten.size(); ++i)
        kleinster = std::min(kleinster, zeiten[i] - zeiten[i - 1]);
    return kleinster;
}

bool Last::belastetZwischen(double von, double bis) const {
    if (harmonischeLast)
        return amplitude != 0 && bis > von;
    // Sample i acts between its neighbours, and from the first time or up to
    // the last: the load is zero outside. It counts where that stretch and
    // [von, bis] overlap over a time, not at an instant only (a record of one
    // sample, or one that ends where the run begins).
    const std::size_t n = zeiten.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double links = i > 0 ? zeiten[i - 1] : zeiten[i];
        const double rechts = i + 1 < n ? zeiten[i + 1] : zeiten[i];
        if (werte[i] != 0 && std::max(links, von) < std::min(rechts, bis))
            return true;
    }
    return false;
}
