#pragma once

#include <iosfwd>
#include <string>

#include "Fortschritt.h"
#include "Lastfall.h"

// The run under a load (Lastfall.h) and where it is written.
struct Lastauftrag : Lastfall {
    std::string beschreibung; // the load in words, for the summary: "a force from walk.txt"
    std::string ausgabe = "verlauf.tsv"; // the file; "-" for standard output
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
