#pragma once

#include <iosfwd>
#include <string>

#include "Auslegung.h"
#include "Berichtszahl.h"

// auslegung's report: for people, every number with its unit and
// frequencies in Hz, and the same as one JSON object.

// The structure, the bare structure's peaks, one row per design (its
// absorber, its peaks at the nominal structure and, where u > 0, the worst
// over the band), the recommended design with the verdict against the limit
// and the least mass ratio that meets it.
void schreibeBericht(std::ostream& aus, const Auslegung& auslegung);

// One JSON object (nlohmann-json): structure, excitation, bare, designs,
// recommended, and where a limit is given limit, meets_limit,
// least_mass_ratio (null when no μ ≤ 1 meets it) and least_mass_design.
// An unbounded peak is null.
void schreibeJson(std::ostream& aus, const Auslegung& auslegung);
