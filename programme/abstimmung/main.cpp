// abstimmung: tunes the absorber's coupling stiffness C2 and damping D2 by a
// pattern search from the model's coupling (13, 4; Den Hartog's tuning for
// a model of the user's own without one) and reports the pair reached after
// the last iteration (100 by default).
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>

#include <unistd.h>

#include "Eingabe.h"
#include "Fehler.h"
#include "Fortschrittsbalken.h"
#include "Optimierer.h"
#include "Programmstart.h"
#include "Schrittpruefung.h"
#include "Vergleich.h"

namespace {

// grund: the errno value of the failed write, 0 when none was given.
int meldeGescheiterteAusgabe(int grund) {
    return melde("abstimmung",
                 std::string("cannot write standard output: ") +
                     (grund != 0 ? std::strerror(grund) : "write error"),
                 1);
}

} // namespace

namespace {

int fuehreAus(int argc, char** argv) {
    CLI::App app{
        "Tunes the absorber's coupling stiffness C2 and damping D2 by a pattern search "
        "that minimises (c1/2)\u00b7x1\u00b2 + (c2/2)\u00b7x2\u00b2 + (d2/2)\u00b7v2\u00b2 at the "
        "end of the free vibration, from the model's coupling (for a model of your own "
        "without c2 and d2 from Den Hartog's tuning, said in a first line): one progress "
        "line per iteration, then the pair reached.\n\n"
        "A long search shows its progress on standard error when that is a terminal.\n\n"
        "Exit status: 0 after an orderly run, 1 when standard output cannot be written, "
        "the search's pair is no longer finite or its run overflows, 2 for a bad command line or "
        "model file, a step the model cannot bear or a search step too small to move the start "
        "pair.",
        "abstimmung"};
    Modelloptionen optionen;
    optionen.fuegeHinzu(app,
                        {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps", "iterations",
                         "search_step", "mass", "frequency", "damping_ratio", "mass_ratio"});
    Einstellungen e;
    const int status = liesKommandozeile(app, optionen, TILGER_VERSION, argc, argv, e);
    if (status >= 0)
        return status;
    // The search's start: the model's coupling, or Den Hartog's tuning where
    // a model of the user's own gives none (as vergleich's search row); the
    // step is checked for it.
    Aufgabe aufgabe{e, {}};
    const std::string halb = pruefeSuchstart(e, "--", aufgabe.ohneKopplung);
    if (!halb.empty())
        return melde("abstimmung", halb, 2);
    const Kopplung k = berechneSuchstart(aufgabe);
    e.modell.c2 = k.c2;
    e.modell.d2 = k.d2;
    const std::string schritt = pruefeSchritt(e);
    if (!schritt.empty())
        return melde("abstimmung", schritt, 2);

    const double start[2] = {e.modell.c2, e.modell.d2};
    // A first step whose half is lost in the rounding of the start pair leaves
    // every inner probe on the pair itself: the search cannot move.
    for (const double p : start)
        if (p - e.suchschritt * 0.5 == p || p + e.suchschritt * 0.5 == p)
            return melde(
                "abstimmung",
                "--search-step " + alsSechsStellen(e.suchschritt) +
                    ": its half is lost in the start pair C2=" + alsSechsStellen(start[0]) +
                    " D2=" + alsSechsStellen(start[1]) + " (p \u00b1 step/2 rounds to p)",
                2);
    Fehler fehler(e.modell, e.lauf);
    Fortschrittsbalken balken(STDERR_FILENO);
    // On one terminal with the bar, each progress line clears it first.
    Zeilenpuffer zeilenpuffer(balken, *std::cout.rdbuf());
    std::ostream amBalken(&zeilenpuffer);
    amBalken.copyfmt(std::cout);
    std::ostream& zeilen = balken.teiltTerminalMit(STDOUT_FILENO) ? amBalken : std::cout;
    Optimierer optimierer(&fehler, 2, start, e.suchschritt);
    // One flushed line an iteration; a line that cannot be written stops the
    // search, its reason kept for the message.
    int schreibgrund = 0;
    optimierer.setzeIterationsmeldung([&](const Iterationsstand& s) {
        errno = 0; // a failed write leaves its own reason
        zeilen << "Iteration Nr." << s.nummer << " Fehler=" << s.fehler << " C2=" << s.parameter[0]
               << " D2=" << s.parameter[1] << std::endl;
        if (zeilen)
            return Fortsetzung::weiter;
        schreibgrund = errno;
        return Fortsetzung::abbrechen;
    });
    optimierer.setzeFortschritt(balken.alsMeldung());
    if (aufgabe.ohneKopplung)
        zeilen << "Start: Den Hartog's tuning C2=" << start[0] << " D2=" << start[1]
               << " (the model gives no coupling c2, d2)" << std::endl;

    const double* r = optimierer.starten(e.iterationen);
    balken.beende();
    if (optimierer.istAbgebrochen())
        return meldeGescheiterteAusgabe(schreibgrund);
    if (optimierer.istNichtEndlich())
        return melde("abstimmung",
                     "the search's pair is not finite at iteration " +
                         std::to_string(optimierer.holeIteration()) +
                         " (C2=" + alsSechsStellen(r[0]) + " D2=" + alsSechsStellen(r[1]) +
                         "): its steps overflowed; a smaller search_step keeps it finite",
                     1);
    if (optimierer.istFigurNichtEndlich())
        return melde("abstimmung",
                     "the run overflows: the figure of C2=" + alsSechsStellen(r[0]) +
                         " D2=" + alsSechsStellen(r[1]) + " is not finite at iteration " +
                         std::to_string(optimierer.holeIteration()),
                     1);

    // A failed line leaves the stream bad, so nothing after it is written.
    errno = 0;
    std::cout << "Beste Kombination C2, D2 nach " << e.iterationen
              << " Optimierungsschritten:" << std::endl
              << "C2=" << r[0] << " D2=" << r[1] << std::endl;
    if (!std::cout)
        return meldeGescheiterteAusgabe(errno);
    return 0;
}

} // namespace

extern const char programmname[] = "abstimmung";

int main(int argc, char** argv) {
    return fuehreAusMitMeldungen(fuehreAus, argc, argv);
}
