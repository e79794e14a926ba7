#pragma once

#include <string>
#include <vector>

#include "Auslegung.h"
#include "Dateisatz.h"

// The data of auslegung's pictures, as files for ordner (each path
// ordner + "/" + name), to be written whole by ersetzeDateisatz:
//   auslegung.tsv               name and value: the title naming the structure,
//                               f1_hz, uncertainty, response, unit, recommended
//                               and the number of designs
//   auslegung-frequenzgang.tsv  over the forcing frequency (Hz), the amplitude
//                               of displacement (m) and acceleration (m/s²) of
//                               the bare structure, with the recommended and
//                               with the optimum-peak absorber
//   auslegung-band.tsv          over the structure's frequency factor r, the
//                               peak of the chosen response (m or m/s²) of
//                               every design and of the bare structure
std::vector<Datei> berechneBilddaten(const Auslegung& auslegung, const std::string& ordner);
