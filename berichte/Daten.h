#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Vergleich.h"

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
// for (c2(i), d2(j)). Up to threads workers (≥ 1; fewer when the system
// cannot start more) take the C2 rows from an atomic counter; each owns its
// error function. The calling
// thread first runs nebenher, then joins the workers. The result does not
// depend on threads.
//   modell, lauf: the model (its c2 and d2 are the grid's) and the run the
//                 figure scores.
std::vector<double> berechneKarte(const Raster& raster, const Modelldaten& modell,
                                  const Laufdaten& lauf, int threads,
                                  const std::function<void()>& nebenher);

// Creates ordner with its parents when missing. Returns an empty string, or
// "cannot create <ordner>: <reason>".
std::string legeOrdnerAn(const std::string& ordner);

// The folders of ordner and its parents that do not exist yet, deepest first:
// what legeOrdnerAn would make.
std::vector<std::string> holeFehlendeOrdner(const std::string& ordner);
// Removes those of ordner (deepest first) that are empty, up to the first
// that is not; rmdir only, so that it cannot fail for want of memory.
void entferneLeereOrdner(const std::vector<std::string>& ordner);

// The names of the data files in their folder, in the order they are written.
extern const std::vector<std::string> datennamen;

// Writes frequenzgang.tsv (V of the detached absorber, the rows of the
// pictures, the least peak and every pair of the user's), abklingen.tsv,
// karte.tsv, pfad.tsv, abstimmungen.tsv (the TSV, ending in a line "# model"
// with the model and the run) and verstimmung.tsv (every row) into ordner,
// creating it with its parents when missing; a row's column is named as the
// row in the TSV.
// The set is replaced whole (ersetzeDateisatz, the names the program's own: a
// link there is replaced, never followed): after a failure or a terminating
// signal ordner holds the complete old set or the complete new one, and no
// temporary file. Returns an empty string,
// or the reason: "cannot create <ordner>: …" or "cannot write <file>: …".
std::string schreibeDaten(const std::string& ordner, const Vergleich& vergleich,
                          const Raster& raster, const std::vector<double>& karte);

// Checks before any work that schreibeDaten can write into ordner
// (pruefeOrdner). Returns an empty string or the reason, as schreibeDaten's.
std::string pruefeDatenordner(const std::string& ordner);
