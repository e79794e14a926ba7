#pragma once

#include "Modelldaten.h"

// The run both programs integrate without options, Laufdaten's defaults: the
// main mass released from x1 = 0.5 with everything else at rest, 2001 steps
// of h = 0.005, so that the last state computed lies at t = 2001·h.
namespace standardlauf {

constexpr Laufdaten lauf{};
constexpr double schrittweite = lauf.h;
constexpr int schritte = lauf.schritte;
constexpr double anfang[4] = {lauf.x1, lauf.v1, 0.0, 0.0}; // (x1, v1, x2, v2)

} // namespace standardlauf
