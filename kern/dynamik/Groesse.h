#pragma once

// What is read off a response, for every model: a degree of freedom's
// displacement (relative to the ground under base excitation; m), its
// acceleration (absolute; m/s²), an absorber's stroke (the structure's
// displacement at its degree of freedom minus the absorber's; m), the force
// in its spring and in its damper (N), and the drift of a storey (its
// displacement minus the one below, the ground below the first; m).
enum class Groesse { weg, beschleunigung, hub, federkraft, daempferkraft, drift };

// The quantities of the one-mode design, the first five (the drift of its one
// storey is its displacement).
constexpr int anzahlGroessen = 5;
