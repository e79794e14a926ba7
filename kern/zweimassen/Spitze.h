#pragma once

// The global peak of a response's modulus over the forcing frequency, for
// every engine of the one-mode model: the normalised responses (Frequenzgang,
// Ω = ω/ω1) and the model in its own units (Uebertragung, rad/s).
struct Spitze {
    long double hoehe; // the peak; inf where the response is unbounded
    // Where it lies, in the engine's unit of frequency: inf for the limit
    // ω → ∞, NaN for an unstable system.
    long double omega;
};
