#pragma once

#include <iosfwd>
#include <string>

#include "Tsv.h"
#include "Vergleich.h"

// An aligned table for people, with a few lines on what each criterion asks.
void schreibeTabelle(std::ostream& aus, const Vergleich& vergleich);

// One header line (name and the column names), one tab-separated line per row,
// numbers as alsTsvZahl writes them; then a column excitation (force or
// base) and last a column remark, the row's remarks as the table gives them
// ("; " between them), empty when there are none.
void schreibeTsv(std::ostream& aus, const Vergleich& vergleich);

// The name of a pair's row and column in the TSV files: "pair C2,D2", the
// numbers as alsTsvZahl writes them ("pair 5,2").
std::string holePaarname(Kopplung k);

// A row's name for people: its kind's (holeBezeichnung), the start and the
// pairs with their coupling to 12 digits, "start (5, 2)", "pair (5, 2)",
// the start of a model without a coupling "start (Den Hartog)".
std::string beschreibeZeile(const Zeile& zeile);

// What the numbers of a row do not say, as the table and the TSV give it
// ("; " between the remarks), empty when there is nothing to say; for a row
// without a pair, why it has none.
std::string beschreibeBemerkung(const Zeile& zeile);

// A row's name in the TSV files and its column's in the data files: its
// kind's (holeName), a pair's by holePaarname.
std::string holeZeilenname(const Zeile& zeile);
