#pragma once

#include <vector>

#include "Auslegung.h"
#include "Fortschritt.h"
#include "Fussgaengerlast.h"

// Designing an absorber for a footbridge's mode as the footbridge guideline
// asks (Fussgaengerlast.h): the pedestrians' load of a traffic class weighted
// by ψ over the step frequency, the comfort class of every design, the
// crowd's mass in the robust design, the least mass ratio for a comfort
// class, and the lateral lock-in. Pure computation, SI units and Hz.

// The task: the mode, deck and traffic, the absorber's mass ratio, the
// frequency uncertainty and the comfort class to meet.
struct Fussgaengeraufgabe {
    Fussgaengerangaben bruecke;
    double massenverhaeltnis = 0; // μ = m2/M*
    double unsicherheit = 0;      // u
    int komfortklasse = 0;        // 1 … 3 (CL1 … CL3) to meet; 0: none
};

// The bare structure under one traffic class (nominal, ψ weighting the load,
// the crowd's mass not counted).
struct Verkehrszeile {
    int verkehrsklasse;  // 1 … 5
    double fussgaenger;  // n
    double nAequivalent; // n′, per m²
    double spitze;       // the peak acceleration, m/s²
    int komfortklasse;   // 1 … 4
};

struct Fussgaengerauslegung {
    Fussgaengerlast last; // under the task's traffic
    // The design of the mode (m1 = M*, the modal force weighted by ψ,
    // the response the acceleration, the limit the comfort class's, the
    // crowd's mass as zusatzmasse).
    Auslegung auslegung;
    std::vector<Verkehrszeile> klassen; // the bare structure under TC1 … TC5
    // Each design's comfort class (the rows of auslegung.entwuerfe, then
    // the bare structure's), by its nominal and its worst-case peak.
    std::vector<int> klasseNominal, klasseSchlimmste;
    int klasseOhneNominal = 0, klasseOhneSchlimmste = 0;
    // The crowd's mass exceeds 5 % of M*.
    bool zusatzmasseErheblich = false;
    // Lateral lock-in (direction lateral only, else NaN): the critical number
    // of pedestrians without and with the recommended absorber.
    double kritischOhne = 0, kritischEmpfohlen = 0;
    // The static sag m2·g/c2 of the recommended absorber's spring (m;
    // vertical only, else NaN), g = 9.80665 m/s².
    double absenkung = 0;
};

// The first input that makes no footbridge task, as data for each front end to
// word: the model key that gives it ("pedestrian_density"), the value, and
// what was expected; schluessel nullptr where the task is sound. In this
// order: mass (M*), frequency and damping_ratio finite > 0 (the structure's
// own damping sets n′), deck_area finite > 0, mean_abs_shape and
// mean_square_shape in (0, 1] with (mean |φ|)² ≤ mean φ² ≤ mean |φ|
// (mean_square_shape named), traffic_class 1 … 5 or else pedestrian_density
// finite > 0, psi (where given) at least two breakpoints (wert their number),
// finite, step frequencies ≥ 0 ascending, ψ ≥ 0, comfort_class 0 … 3,
// mass_ratio finite > 0, uncertainty in [0, 1).
struct Fussgaengerfehler {
    const char* schluessel = nullptr;
    double wert = 0;
    const char* erwartet = "";
};

struct Fussgaengerergebnis {
    Fussgaengerfehler fehler;
    Bereichsverletzung bereich; // the mode's design task outside its range (pruefeAufgabe)
    Fussgaengerauslegung auslegung;
};

// The use case: the task checked, its load formed, the mode designed
// (berechneAuslegung) and the footbridge's verdicts added. Progress as
// berechneAuslegung's.
Fussgaengerergebnis legeFussgaengerbrueckeAus(const Fussgaengeraufgabe& aufgabe,
                                              const Fortschrittsmeldung& fortschritt = {});
