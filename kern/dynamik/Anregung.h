#pragma once

// What drives the main mass in a forced vibration: a harmonic force on it,
// or a harmonic acceleration of the ground (coordinates relative to the
// ground).
enum class Anregung { kraft, boden };
