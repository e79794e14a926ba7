#pragma once

#include <string>
#include <vector>

#include "Auslegung.h"
#include "Dateisatz.h"
#include "Strukturauslegung.h"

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

// The data of auslegung's pictures for a structure of many degrees of
// freedom, as files for ordner, to be written whole by ersetzeDateisatz:
//   struktur.tsv                name and value: the title, response, response_dof,
//                               unit, stroke_unit, designs and absorbers (counts),
//                               design_k (the k-th design's name) and
//                               absorber_j (its degree of freedom, from 1)
//   struktur-frequenzgang.tsv   over the forcing frequency (Hz), the amplitude of
//                               the chosen response (unit) of the bare structure
//                               and of every design, each column named by it
//   struktur-hub.tsv            over the same frequencies, the stroke amplitude (m)
//                               of absorber j in design k, column 1 + (j − 1)·designs + k
// The frequencies: 2001 from 0 to 1.25 times the highest mode of any design,
// and every design's peak frequency of the response and of each stroke, so
// that each column's largest value is the peak of the report.
std::vector<Datei> berechneStrukturbilddaten(const Strukturaufgabe& aufgabe,
                                             const Strukturauslegung& auslegung,
                                             const std::string& ordner);
// Their names, for pruefeOrdner.
std::vector<std::string> holeStrukturbildnamen();
