#pragma once

#include <string>
#include <vector>

#include "Entwurfsdiagramme.h"

// The chart's TSV: a header line mu, zeta1, then for every tuning NAME the
// columns NAME_f, NAME_zeta, NAME_peak, NAME_h2, NAME_decay,
// NAME_peak_vs_best, NAME_h2_vs_best, NAME_decay_vs_best; one line per point,
// numbers to 12 digits.
std::string alsEntwurfTsv(const std::vector<Entwurfspunkt>& punkte);

// Replaces entwurf-force.tsv and entwurf-base.tsv in ordner (created when
// missing) with the two charts as one set, the names the program's own.
// Returns an empty string or the reason ("cannot create …", "cannot write …").
std::string schreibeEntwurf(const std::string& ordner, const Entwurfsdiagramme& diagramme);

// Checks before any work that schreibeEntwurf can write into ordner
// (pruefeOrdner). Returns an empty string or the reason.
std::string pruefeEntwurfsordner(const std::string& ordner);
