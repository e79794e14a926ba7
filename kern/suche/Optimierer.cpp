// Its arithmetic is pinned, in the order written: README, "The pinned arithmetic".
#include "Optimierer.h"

#include <cmath>

Optimierer::Optimierer(Fehler* f, int n, const double* start, double anfangsschritt)
    : fehler(f), anzahlParameter(n), parameter(start, start + n),
      schrittweite(static_cast<std::size_t>(n), anfangsschritt),
      fehlerWerte(static_cast<std::size_t>(n)) {}

const double* Optimierer::starten(int iterationen) {
    abgebrochen = false;
    nichtEndlich = false;
    figurNichtEndlich = false;
    auto endlich = [this]() {
        for (double p : parameter)
            if (!std::isfinite(p))
                return false;
        return true;
    };
    for (int i = 0; i < iterationen; ++i) {
        if (!endlich()) {
            nichtEndlich = true;
            iteration = i;
            return parameter.data();
        }
        aktuellerFehler = fehler->berechneFehler(parameter.data());
        // The current pair's run is broken; a probe's is just a bad probe.
        if (!std::isfinite(aktuellerFehler)) {
            figurNichtEndlich = true;
            iteration = i;
            return parameter.data();
        }
        if (iterationsmeldung && iterationsmeldung({i, aktuellerFehler, parameter.data(),
                                                    anzahlParameter}) == Fortsetzung::abbrechen) {
            abgebrochen = true;
            iteration = i;
            break;
        }
        for (int j = 0; j < anzahlParameter; ++j)
            sondieren(j);
        // Every parameter moves by its own probes, all taken around one base.
        for (int j = 0; j < anzahlParameter; ++j) {
            const Aktualisierung neu =
                berechneAktualisierung(fehlerWerte[j].data(), parameter[j], schrittweite[j]);
            parameter[j] = neu.wert;
            schrittweite[j] = neu.schrittweite;
        }
        if (fortschritt)
            fortschritt(i + 1, iterationen);
    }
    if (iterationen > 0 && !endlich()) {
        nichtEndlich = true;
        iteration = iterationen;
    }
    return parameter.data();
}

// The probes are reached by moving the stored value in place, so every probe
// carries the rounding of the moves before it.
void Optimierer::sondieren(int j) {
    double& p = parameter[j];
    const double s = schrittweite[j];
    double* const e = fehlerWerte[j].data();
    const double* const alle = parameter.data();

    p -= s + s;
    e[0] = fehler->berechneFehler(alle); // p − 2s
    p += s + s;
    p -= s;
    e[1] = fehler->berechneFehler(alle); // p − s
    p += s;
    p -= s * 0.5;
    e[2] = fehler->berechneFehler(alle); // p − s/2
    p += s * 0.5;
    e[3] = fehler->berechneFehler(alle); // p
    p += s * 0.5;
    e[4] = fehler->berechneFehler(alle); // p + s/2
    p -= s * 0.5;
    p += s;
    e[5] = fehler->berechneFehler(alle); // p + s
    p -= s;
    p += s + s;
    e[6] = fehler->berechneFehler(alle); // p + 2s
    p -= s + s;
}

Optimierer::Aktualisierung Optimierer::berechneAktualisierung(const double* werte, double p,
                                                              double s) {
    int k = 0;
    while (k < 6 && !istKleinster(k, werte))
        ++k;

    switch (k) {
    case 0:
        return {k, p - (s + s), s + s};
    case 1:
        return {k, p - s, s};
    case 2:
        return {k, p - s * 0.5, s * 0.5};
    case 3:
        return {k, p, s};
    case 4:
        return {k, p + s * 0.5, s * 0.5};
    case 5:
        return {k, p + s, s};
    default:
        return {k, p + (s + s), s + s};
    }
}

bool Optimierer::istKleinster(int k, const double* werte) {
    const double v = werte[k];
    for (int i = 0; i < 7; ++i) {
        if (i == k || std::isnan(werte[i]))
            continue;
        if (std::isnan(v) || v > werte[i])
            return false;
    }
    return true;
}
