// Its arithmetic is pinned, in the order written: README, "The pinned arithmetic".
#include "Fehler.h"

#include "Lauf.h"

Fehler::Fehler() : Fehler(Modelldaten(), Laufdaten()) {}

Fehler::Fehler(const Modelldaten& modellDaten, const Laufdaten& laufDaten)
    : lauf(laufDaten), modell(modellDaten) {}

double Fehler::berechneFehler(const double* p) {
    modell.setzeParameter(p[0], p[1]);
    double ende[4];
    laufe(modell, lauf, ende);
    const double e = modell.berechneFigur(ende);
    if (e < 0)
        return fehlerStrafe;
    return e;
}
