#include "simulieren.h"

#include <sstream>

#include "Dateisatz.h"
#include "Standardlauf.h"

std::string simulieren(Integrator* integrator, std::string dateiname) {
    const double h = standardlauf::schrittweite;
    double t = 0.0;
    double zustand[4];
    for (int i = 0; i < 4; ++i)
        zustand[i] = standardlauf::anfang[i];

    // The lines are collected first and the file replaced whole, so that a
    // failed write leaves an older file as it was.
    std::ostringstream zeilen;
    for (int schritt = 0; schritt < standardlauf::schritte; ++schritt) {
        zeilen << t << ' ' << zustand[0] << '\n';

        const double* r = integrator->zeitschritt(zustand, h);
        for (int i = 0; i < 4; ++i)
            zustand[i] = r[i];
        t = t + h;
    }
    return ersetzeDateisatz({{dateiname, zeilen.str()}});
}
