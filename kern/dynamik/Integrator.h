#pragma once

#include <vector>

#include "Modell.h"

// A one-step integrator bound to one model: given a state and a step width it
// produces the state one step later.
class Integrator {
  public:
    explicit Integrator(Modell* gebundenesModell);

    Integrator(const Integrator&) = delete;
    Integrator& operator=(const Integrator&) = delete;

    // One step of width h from the state y.
    //   y: current state, n = modell->holeAnzahlGleichungen() doubles; is not
    //      modified.
    //   h: step width.
    // Returns the integrator's result buffer of n doubles. It is overwritten by
    // the next call; copy what you need before stepping again.
    virtual double* zeitschritt(const double* y, double h) = 0;

  protected:
    // Integrators are never destroyed through an Integrator pointer.
    ~Integrator() = default;

    Modell* modell;               // not owned
    std::vector<double> ergebnis; // result of the latest step
};
