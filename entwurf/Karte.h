#pragma once

#include <cstddef>
#include <vector>

#include "Modelldaten.h"
#include "Verteilung.h"

// The grid of the figure's map: C2 = c2Anfang + i·c2Schritt and
// D2 = d2Anfang + j·d2Schritt, each value formed from its index, not by
// repeated addition. For the default model C2 runs from 0.5 to 14 and D2 from
// 0.1 to 5 in steps of 0.05; for another model all four scale with the
// coupling's units, C2 with m2·ω1² and D2 with m2·ω1, each over its value for
// the default model (9 and 3; berechneKopplungsmass), so that the grid frames
// the classical tunings for any μ up to 1.
struct Raster {
    explicit Raster(const Modelldaten& modell = Modelldaten());

    double c2Anfang;
    double c2Schritt;
    int c2Anzahl = 271;
    double d2Anfang;
    double d2Schritt;
    int d2Anzahl = 99;

    double c2(int i) const { return c2Anfang + i * c2Schritt; }
    double d2(int j) const { return d2Anfang + j * d2Schritt; }
    // Where (c2(i), d2(j)) stands in the map: C2 by C2.
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(d2Anzahl) +
               static_cast<std::size_t>(j);
    }
};

// The figure (berechneFehler) at every grid point, element raster.index(i, j)
// for (c2(i), d2(j)), one C2 row a job of verteilung, each with its own error
// function: the result does not depend on how the jobs are shared.
//   modell, lauf: the model (its c2 and d2 are the grid's) and the run the
//                 figure scores.
std::vector<double> berechneKarte(const Raster& raster, const Modelldaten& modell,
                                  const Laufdaten& lauf,
                                  const Verteilung& verteilung = nacheinander);
