#pragma once

// The run both programs integrate: the main mass released from x1 = 0.5 with
// everything else at rest, 2001 steps of h = 0.005, so that the last state
// computed lies at t = 2001·h.
namespace standardlauf {

constexpr double schrittweite = 0.005;
constexpr int schritte = 2001;
constexpr double anfang[4] = {0.5, 0.0, 0.0, 0.0}; // (x1, v1, x2, v2)

} // namespace standardlauf
