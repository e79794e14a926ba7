/*
 * Scores a grid of coupling values, scaled to the model, into a flat vector, one row per job.
 */
#include "Karte.h"

#include "Fehler.h"
#include "Tilgerdaten.h"

Raster::Raster(const Modelldaten& m) {
    const Kopplung mass = berechneKopplungsmass(m);
    c2Anfang = mass.c2 * 0.5;
    c2Schritt = mass.c2 * 0.05;
    d2Anfang = mass.d2 * 0.1;
    d2Schritt = mass.d2 * 0.05;
}

std::vector<double> berechneKarte(const Raster& raster, const Modelldaten& modell,
                                  const Laufdaten& lauf, const Verteilung& verteilung) {
    // The index one row past the last is the element count, 271 · 99 = 26829.
    std::vector<double> karte(raster.index(raster.c2Anzahl, 0));
    verteilung(raster.c2Anzahl,
               [&](int i) {
                   Fehler fehler(modell, lauf);
                   for (int j = 0; j < raster.d2Anzahl; ++j) {
                       const double p[2] = {raster.c2(i), raster.d2(j)};
                       // The vector has its full size beforehand, and no two values of i share an
                       // element.
                       karte[raster.index(i, j)] = fehler.berechneFehler(p);
                   }
               },
               {});
    return karte;
}
