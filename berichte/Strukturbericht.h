#pragma once

#include <iosfwd>
#include <string>

#include "Strukturauslegung.h"

// auslegung's report for a structure of many degrees of freedom: the bare
// structure's modes, then per design its absorbers, its modes, the peak of
// the response with its frequency, h2 and each absorber's peak stroke; for
// people (units, Hz) and as one JSON object (SI units, Hz; an infinite norm
// is null, with its reason in *_status).

void schreibeStrukturbericht(std::ostream& aus, const Strukturaufgabe& aufgabe,
                             const Strukturauslegung& auslegung);
void schreibeStrukturJson(std::ostream& aus, const Strukturaufgabe& aufgabe,
                          const Strukturauslegung& auslegung);
