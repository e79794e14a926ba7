// verlauf: the free vibration of the absorber system after the main mass is
// released, written as "t x1" lines to test1.txt (or the file --output names).
#include "Eingabe.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "simulieren.h"

int main(int argc, char** argv) {
    CLI::App app{"The free vibration of a main mass with a tuned absorber after its release, "
                 "integrated by the classical Runge\u2013Kutta method: one line \"t x1\" per step, "
                 "before the step, into test1.txt.\n\n"
                 "Exit status: 0 after an orderly run, 1 when the file cannot be written, 2 for "
                 "a bad command line or model file.",
                 "verlauf"};
    Modelloptionen optionen;
    optionen.fuegeHinzu(app, {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps",
                              "output", "mass", "frequency", "damping_ratio", "mass_ratio"});
    Einstellungen einstellungen;
    const int status = leseKommandozeile(app, optionen, TILGER_VERSION, argc, argv, einstellungen);
    if (status >= 0)
        return status;

    ModellTilger modell(einstellungen.modell);
    IntegratorRuKu integrator(&modell);
    const std::string meldung = simulieren(&integrator, einstellungen.lauf, einstellungen.ausgabe);
    if (!meldung.empty())
        return melde("verlauf", meldung, 1);
    return 0;
}
