#pragma once

#include <string>
#include <vector>

#include "Karte.h"
#include "Vergleich.h"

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
