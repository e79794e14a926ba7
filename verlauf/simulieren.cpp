#include "simulieren.h"

#include <sstream>

#include "Dateisatz.h"
#include "Lauf.h"

std::string simulieren(Integrator* integrator, std::string dateiname) {
    return simulieren(integrator, Laufdaten(), dateiname);
}

std::string simulieren(Integrator* integrator, const Laufdaten& lauf,
                       const std::string& dateiname) {
    // The lines are collected first and the file replaced whole, so that a
    // failed write leaves an older file as it was.
    std::ostringstream zeilen;
    double ende[4];
    laufe(
        *integrator, lauf,
        [&](double t, const double* zustand) { zeilen << t << ' ' << zustand[0] << '\n'; }, ende);
    return ersetzeDateisatz({{dateiname, zeilen.str()}});
}
