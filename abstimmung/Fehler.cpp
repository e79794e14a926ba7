/*
 * Scores a parameter pair by the model's total energy after integrating the standard run from its
 * fixed initial state.
 */
#include "Fehler.h"

#include "Standardlauf.h"

Fehler::Fehler() : ruKu(&modell), integrator(&ruKu) {}

double Fehler::berechneFehler(const double* p) {
    modell.setzeParameter(p[0], p[1]);

    const double h = standardlauf::schrittweite;
    double zustand[4];
    for (int i = 0; i < 4; ++i)
        zustand[i] = standardlauf::anfang[i];
    const double* r = zustand;
    for (int schritt = 0; schritt < standardlauf::schritte; ++schritt) {
        r = integrator->zeitschritt(zustand, h);
        for (int i = 0; i < 4; ++i)
            zustand[i] = r[i];
    }

    const double e = modell.berechneGesamtenergie(r);
    // A negative energy would otherwise win the minimisation; NaN fails this test and is returned
    // unchanged.
    if (e < 0)
        return 99999999.0;
    return e;
}
