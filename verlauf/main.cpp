// verlauf: the free vibration of the absorber system after the main mass is
// released, written as "t x1" lines to test1.txt (or the file --output names).
#include <unistd.h>

#include "Eingabe.h"
#include "Fortschrittsbalken.h"
#include "IntegratorMitFortschritt.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "Schrittpruefung.h"
#include "simulieren.h"

int main(int argc, char** argv) {
    CLI::App app{"The free vibration of a main mass with a tuned absorber after its release, "
                 "integrated by the classical Runge\u2013Kutta method: one line \"t x1\" per step, "
                 "before the step, into test1.txt. A long run shows its progress on standard "
                 "error when that is a terminal.\n\n"
                 "Exit status: 0 after an orderly run, 1 when the file cannot be written or the "
                 "run overflows, 2 for a bad command line or model file or a step the model "
                 "cannot bear.",
                 "verlauf"};
    Modelloptionen optionen;
    optionen.fuegeHinzu(app,
                        {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps", "output",
                         "precision", "mass", "frequency", "damping_ratio", "mass_ratio"});
    Einstellungen einstellungen;
    // A negative status means that the run goes on; zero or more is already the exit status.
    const int status = leseKommandozeile(app, optionen, TILGER_VERSION, argc, argv, einstellungen);
    if (status >= 0)
        return status;
    // Checked before simulieren is called, so a step that is turned down ends with status 2 and
    // leaves the output file alone.
    const std::string schritt = pruefeSchritt(einstellungen);
    if (!schritt.empty())
        return melde("verlauf", schritt, 2);

    // The order matters: the integrator takes the model's address, and mitFortschritt is built
    // from the integrator, the model and the bar. Locals are destroyed in reverse, so
    // mitFortschritt goes first.
    ModellTilger modell(einstellungen.modell);
    IntegratorRuKu integrator(&modell);
    Fortschrittsbalken balken(STDERR_FILENO);
    IntegratorMitFortschritt mitFortschritt(integrator, &modell, einstellungen.lauf.schritte,
                                            balken.alsMeldung());
    // The run gets the wrapper, not the bare integrator, as only the wrapper was given the bar's
    // callback and the number of steps.
    const std::string meldung =
        simulieren(&mitFortschritt, einstellungen.lauf, einstellungen.ausgabe,
                   einstellungen.vollePraezision ? Zeitformat::voll : Zeitformat::kurz);
    // Ended before the message is looked at, so the bar is finished on success and on failure
    // alike, and ahead of any error report.
    balken.beende();
    if (!meldung.empty())
        return melde("verlauf", meldung, 1);
    return 0;
}
