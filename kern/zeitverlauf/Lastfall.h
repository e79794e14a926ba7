#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Anregung.h"
#include "Fortschritt.h"
#include "Last.h"
#include "Modelldaten.h"
#include "Zustandsraum.h"

// A run of the one-mode structure with its absorber, or of a structure of
// many degrees of freedom with its absorbers, under a load.
struct Lastfall {
    Modelldaten modell;
    Anregung anregung =
        Anregung::kraft; // what the load is: a force (N) or a ground acceleration (m/s²)
    Last last;
    double h = 0.005;       // the step (s)
    long long schritte = 0; // steps; the samples lie at 0, h, …, schritte·h
    double x1 = 0, v1 = 0;  // the main mass's start (m, m/s), the absorber at rest
    bool ohneTilgerVergleichen = false; // also the bare structure, run beside it
    // A structure of many degrees of freedom instead of the one mode: the
    // system with its absorbers and the bare one (Strukturlast.h), the state
    // at t = 0 of each, the response's degree of freedom (from 0: outputs
    // x, v, a at 3·i) and the absorbers' strokes after the dofs' outputs.
    Lastsystem system, bar;
    std::vector<double> anfang, barAnfang;
    int antwort = 0;
    int tilger = 0;
    // response = "drift": the displacement's figures are the drift of the
    // storey below the response's dof, x_i − x_(i−1) (the ground, 0, below
    // dof 1), instead of x_i.
    bool drift = false;
};

// The response's figures over the samples: peak |x| and RMS of the
// displacement (or drift, m), peak |a| and RMS of the acceleration (m/s²).
struct Antwortwerte {
    double spitzeWeg = 0, effektivWeg = 0;
    double spitzeBeschleunigung = 0, effektivBeschleunigung = 0;
};

struct Lastergebnis {
    bool ueberlauf = false;   // the state stopped being finite
    double ueberlaufZeit = 0; // from this time on (s)
    Antwortwerte mit;         // with the absorbers
    Antwortwerte ohne;        // the bare structure's; NaN unless compared
    // The reduction by the absorbers, 1 − with/bare; NaN unless compared or
    // where the bare figure is not positive.
    Antwortwerte minderung;
    std::vector<double> hub; // each absorber's peak stroke (m)
    // Every output's peak |y| and RMS, of the system run (the bare
    // structure's after the others' under ohneTilgerVergleichen).
    std::vector<double> spitze, effektiv;
};

// What sees the run: kopf, before the first sample, the system stepped (the
// bare structure's outputs after the others', marked ohneTilger, under
// ohneTilgerVergleichen); probe, each sample's time (s) and outputs.
struct Lastbeobachter {
    std::function<void(const Lastsystem&)> kopf;
    std::function<void(double, const double*)> probe;
};

// Runs the task: the structure (with the bare one beside it, both taking the
// same steps and load values) from its start, handing each sample to the
// observer, and returns the figures of the response and the strokes. A
// state that stops being finite ends the run (ueberlauf, the figures then
// left at zero). The response's figures are taken where the system has
// the outputs x, v, a of the response's dof. A step allocates nothing; an exception of the observer ends
// the run and passes through.
Lastergebnis laufeLastfall(const Lastfall& fall, const Lastbeobachter& beobachter,
                           const Fortschrittsmeldung& meldung = {});
