#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Anregung.h"
#include "Fortschritt.h"
#include "Last.h"
#include "Modelldaten.h"
#include "Zustandsraum.h"

// A run of the one-mode structure with its absorber under a load.
struct Lastauftrag {
    Modelldaten modell;
    Anregung anregung =
        Anregung::kraft; // what the load is: a force (N) or a ground acceleration (m/s²)
    Last last;
    std::string beschreibung; // the load in words, for the summary: "a force from walk.txt"
    double h = 0.005;         // the step (s)
    long long schritte = 0;   // steps; the samples lie at 0, h, …, schritte·h
    double x1 = 0, v1 = 0;    // the main mass's start (m, m/s), the absorber at rest
    std::string ausgabe = "verlauf.tsv"; // the file; "-" for standard output
    bool ohneTilgerVergleichen = false;  // also the bare structure, for the summary
    // A structure of many degrees of freedom instead of the one mode: the
    // system with its absorbers and the bare one (Strukturlast.h), the state
    // at t = 0 of each, the response's degree of freedom (from 0: outputs
    // x, v, a at 3·i) and the absorbers' strokes after the dofs' outputs.
    Lastsystem system, bar;
    std::vector<double> anfang, barAnfang;
    int antwort = 0;
    int tilger = 0;
    // response = "drift": the summary's displacement rows are the drift of
    // the storey below the response's dof, x_i − x_(i−1) (the ground, 0,
    // below dof 1), instead of x_i.
    bool drift = false;
};

// Runs the structure under the load and writes the file: a header line
// "t/s x1/m v1/(m/s) a1/(m/s²) x2/m v2/(m/s) a2/(m/s²) stroke/m", tab
// separated (with ohneTilgerVergleichen the bare structure's outputs after
// them, "bare_x1/m …"), then one line a sample, each number in the shortest
// form that reads back to the same double. The file is replaced whole (Dateisatz), or
// standard output is written as the lines come. Then the summary (peak and
// RMS of x1 and a1, the peak stroke, and with ohneTilgerVergleichen the bare
// structure's and the reductions; the drift in place of x1 where asked)
// goes to zusammenfassung. Returns "" or the
// reason (exit status 1): a file that cannot be written, or an overflow;
// then an older file is left as it was. With a system (system.n > 0) its
// outputs are the columns and the summary is of the response's dof.
std::string simuliereUnterLast(Lastauftrag auftrag, std::ostream& zusammenfassung,
                               const Fortschrittsmeldung& meldung = {});
