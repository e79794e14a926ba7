#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Dateisatz.h"
#include "Fussgaengerbruecke.h"

// auslegung's report of a footbridge (legeFussgaengerbrueckeAus): for
// people, every number with its unit, and the same as one JSON object; and
// the data of its pictures.

// The mode, the deck and the load model with its source (the guideline's ψ
// or the user's, named), the traffic with n, n′ and the modal force, the
// crowd's mass, the bare structure under every traffic class (n, n′, peak
// acceleration, comfort class), the designs with their peaks and strokes and
// their comfort classes under the chosen traffic, the recommended design
// with its class and the verdict against the comfort class to meet ("CL2
// met under TC3"), the least mass ratio that meets it, the lateral lock-in
// number N_L with and without the absorber beside n, and the static sag of
// a vertical absorber's spring.
void schreibeFussgaengerbericht(std::ostream& aus, const Fussgaengeraufgabe& aufgabe,
                                const Fussgaengerauslegung& auslegung);

// schreibeJson's object with a top-level footbridge (direction, the load
// model, n_equivalent, modal_force, classes, critical_pedestrians where
// lateral, crowd_mass, static_sag where vertical, …) and each design row's
// comfort_class and worst_comfort_class.
void schreibeFussgaengerJson(std::ostream& aus, const Fussgaengeraufgabe& aufgabe,
                             const Fussgaengerauslegung& auslegung);

// The data of the footbridge's pictures, as files for ordner, to be written
// whole by ersetzeDateisatz: those of berechneBilddaten, and
//   auslegung-fussgaenger.tsv  name and value: the title, direction, traffic,
//                              the comfort classes' limits cl1 … cl3 (m/s²),
//                              the target (the limit to meet, or none),
//                              recommended and the number of designs
//   auslegung-gewichtet.tsv    over the step frequency (Hz), ψ, and the
//                              weighted acceleration ψ·|a| (m/s²) of the bare
//                              structure and of every design, each column
//                              named by it
//   auslegung-klassen.tsv      one row per design (the bare structure first):
//                              its name, nominal and worst-case peak
//                              acceleration (m/s²) and their classes 1 … 4
std::vector<Datei> berechneFussgaengerbilddaten(const Fussgaengeraufgabe& aufgabe,
                                                const Fussgaengerauslegung& auslegung,
                                                const std::string& ordner);
// Their names, for pruefeOrdner.
std::vector<std::string> holeFussgaengerbildnamen();
