#pragma once

#include <utility>

#include "Fortschritt.h"
#include "Integrator.h"

// An integrator that counts the steps of another and reports them: every
// 2^16 steps and at the last one it calls meldung(steps done, schritte). The
// arithmetic is the inner integrator's; a step allocates nothing.
class IntegratorMitFortschritt final : public Integrator {
  public:
    // innen: the integrator that steps, bound to modell; not owned, outlives
    // this one. schritte: the steps of the run, the whole that meldung is
    // given.
    IntegratorMitFortschritt(Integrator& inneres, Modell* gebundenesModell, long long anzahl,
                             Fortschrittsmeldung melder)
        : Integrator(gebundenesModell), innen(&inneres), schritte(anzahl),
          meldung(std::move(melder)) {}

    double* zeitschritt(const double* y, double h) override {
        double* r = innen->zeitschritt(y, h);
        ++erledigt;
        if (meldung && ((erledigt & 0xffff) == 0 || erledigt == schritte))
            meldung(erledigt, schritte);
        return r;
    }

  private:
    Integrator* innen;
    long long schritte;
    long long erledigt = 0;
    Fortschrittsmeldung meldung;
};
