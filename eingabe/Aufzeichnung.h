#pragma once

#include <string>
#include <vector>

// A load's record read from its file's text (verlauf's --force and
// --ground-acceleration, Python's read_record).

// The standard acceleration of gravity, m/s² (CGPM 1901), the unit of an AT2 record.
constexpr double erdbeschleunigung = 9.80665;

// Whether datei names a PEER NGA record, which liesAufzeichnung reads as one:
// its name ends in .AT2, in any case.
bool endetAufAt2(const std::string& datei);

// Reads a record from the text of the file named datei (the name only for
// messages). Two forms:
//  - two columns, time (s) and value, separated by blanks, tabs or a comma,
//    one sample a line; '#' begins a comment; blank lines are skipped;
//  - the PEER NGA .AT2 form (chosen when datei ends in .AT2 in any case):
//    four header lines, the fourth naming NPTS = count (2 at least) and DT = interval (s),
//    then NPTS values in g, any number a line, sample k at t = k·DT; the
//    values are returned in m/s².
// Returns "" and fills zeiten and werte, or one line "<datei>:<line>:
// <reason>" (a missing sample or an empty file names the line after the last).
// The header line of an AT2 file may also give the numbers first, then the
// keys: "4000 0.0100 NPTS, DT". A two-column record that ends at or before
// t = 0, where a run starts, is refused: it would give no load.
std::string liesAufzeichnung(const std::string& text, const std::string& datei,
                             std::vector<double>& zeiten, std::vector<double>& werte);
