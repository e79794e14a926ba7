/*
 * Sizes an integrator's result buffer once, at binding.
 */
#include "Integrator.h"

// The model must be non-null and already know its equation count.
Integrator::Integrator(Modell* gebundenesModell)
    : modell(gebundenesModell),
      ergebnis(static_cast<std::size_t>(gebundenesModell->holeAnzahlGleichungen())) {}
