// auslegung: an absorber designed for a structure's mode, in SI units and Hz:
// the published rules, the least peak, the least worst-case peak over an
// uncertain structure frequency, and the least absorber mass for a limit.
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "Aufgaben.h"
#include "Auslegung.h"
#include "Bericht.h"
#include "Bilder.h"
#include "Dateisatz.h"
#include "Daten.h"
#include "Eingabe.h"
#include "Fortschrittsbalken.h"
#include "Fussgaengerbericht.h"
#include "Programmstart.h"
#include "Strukturbericht.h"

namespace {

// Writes the report to standard output, and with ordner not empty the data
// of the pictures (made by dateien) into it as one set: the report once the
// files are written, before they take their place, so that a run that fails
// leaves the folder as it was, or none.
int gibAus(const std::string& bericht, const std::string& ordner,
           const std::function<std::vector<Datei>()>& dateien) {
    const auto schreibe = [&]() -> std::string {
        errno = 0;
        std::cout << bericht << std::flush;
        if (std::cout)
            return {};
        const int grund = errno;
        return std::string("cannot write standard output: ") +
               (grund != 0 ? std::strerror(grund) : "write error");
    };
    if (ordner.empty()) {
        const std::string meldung = schreibe();
        return meldung.empty() ? 0 : melde("auslegung", meldung, 1);
    }
    const std::vector<std::string> neu = holeFehlendeOrdner(ordner);
    std::string meldung = legeOrdnerAn(ordner);
    if (meldung.empty())
        meldung = ersetzeDateisatz(dateien(), Namensart::eigen, schreibe);
    if (meldung.empty())
        return 0;
    entferneLeereOrdner(neu);
    return melde("auslegung", meldung, 1);
}

// The folder of --pictures: "" where not given; checked before the work, made
// only when the files are written, so that a run that fails or is
// interrupted leaves no empty folder. A status >= 0 ends the run.
int pruefeBilder(const CLI::Option* option, const std::string& ordner,
                 const std::vector<std::string>& namen) {
    // Given, an empty value is no value.
    if (option->count() > 0 && ordner.empty())
        return melde("auslegung", "--pictures '': expected a folder", 2);
    if (!ordner.empty()) {
        const std::string meldung = pruefeOrdner(ordner, namen);
        if (!meldung.empty())
            return melde("auslegung", meldung, 1);
    }
    return -1;
}

// The report of a structure of many degrees of freedom: only --model,
// --json, --pictures, --help and --version; the single-mode options would
// contradict it.
int berichteStruktur(CLI::App& app, const std::string& datei, const bool& json,
                     const std::string& bilder, int argc, char** argv) {
    app.set_version_flag("--version", app.get_name() + " " + TILGER_VERSION);
    const int status = parseKommandozeile(app, argc, argv);
    if (status >= 0)
        return status;
    for (const CLI::Option* o : app.get_options()) {
        const std::string name = o->get_name();
        if (o->count() == 0 || name == "--model" || name == "--json" || name == "--pictures" ||
            name == "--help" || name == "--version")
            continue;
        return melde("auslegung",
                     name + ": " + datei + " gives a [structure]; its options are in the file", 2);
    }
    const int bildstatus =
        pruefeBilder(app.get_option("--pictures"), bilder, holeStrukturbildnamen());
    if (bildstatus >= 0)
        return bildstatus;
    Strukturangaben angaben;
    Strukturaufgabe aufgabe;
    const std::string meldung = liesStrukturaufgabe(datei, angaben, aufgabe);
    if (!meldung.empty())
        return melde("auslegung", meldung, 2);
    Strukturauslegung auslegung;
    std::string grund;
    Fortschrittsbalken balken(2); // the searches, on standard error
    const bool gut = berechneStrukturauslegung(aufgabe, auslegung, grund, balken.alsMeldung());
    balken.beende();
    if (!gut)
        return melde("auslegung", datei + ": " + grund, 2);
    std::ostringstream bericht;
    if (json)
        schreibeStrukturJson(bericht, aufgabe, auslegung);
    else
        schreibeStrukturbericht(bericht, aufgabe, auslegung);
    return gibAus(bericht.str(), bilder,
                  [&] { return berechneStrukturbilddaten(aufgabe, auslegung, bilder); });
}

// The report of a footbridge (a model with its keys): the task built and
// checked, the mode designed under the pedestrians' load, and the verdicts.
int berichteFussgaengerbruecke(const Einstellungen& e, bool json, const CLI::Option* bilderOption,
                               const std::string& bilder) {
    Fussgaengeraufgabe aufgabe;
    const std::string falsch = bildeFussgaengeraufgabe(e, aufgabe, alsOption);
    if (!falsch.empty())
        return melde("auslegung", falsch, 2);
    const int bildstatus = pruefeBilder(bilderOption, bilder, holeFussgaengerbildnamen());
    if (bildstatus >= 0)
        return bildstatus;
    Fortschrittsbalken balken(2); // the least mass ratio's search, on standard error
    const Fussgaengerergebnis ergebnis = legeFussgaengerbrueckeAus(aufgabe, balken.alsMeldung());
    balken.beende();
    if (ergebnis.fehler.schluessel != nullptr)
        return melde("auslegung", beschreibe(ergebnis.fehler, e, alsOption), 2);
    if (ergebnis.bereich.index >= 0)
        return melde("auslegung", beschreibeFussgaengerbereich(ergebnis.bereich, alsOption), 2);
    const Fussgaengerauslegung& auslegung = ergebnis.auslegung;
    std::ostringstream bericht;
    if (json)
        schreibeFussgaengerJson(bericht, aufgabe, auslegung);
    else
        schreibeFussgaengerbericht(bericht, aufgabe, auslegung);
    return gibAus(bericht.str(), bilder,
                  [&] { return berechneFussgaengerbilddaten(aufgabe, auslegung, bilder); });
}

int fuehreAus(int argc, char** argv) {
    CLI::App app{"An absorber for a structure's mode, designed in SI units and Hz: the published "
                 "rules, the least peak of the chosen response (optimum-peak) and, where the "
                 "structure's frequency is uncertain, the least worst-case peak over that band "
                 "(optimum-robust), each with its spring, damper, peak displacement, acceleration, "
                 "stroke and coupling forces; the recommended design against a limit and the "
                 "least mass ratio that meets it. A model file with a table [structure] and "
                 "entries [[absorber]] describes a structure of many degrees of freedom: then the "
                 "bare modes, the model as given, each rule on every absorber and the joint "
                 "optima of the peak and of h2 (see the README). A model with a footbridge's keys "
                 "(direction, the deck, the mode's shape, traffic_class or pedestrian_density, "
                 "comfort_class, psi) is a footbridge's mode under a stream of pedestrians as "
                 "HiVoSS 2008 gives it: their load weighted by psi over the step frequency, the "
                 "bare structure under every traffic class, each design's comfort class, the "
                 "verdict against the comfort class, the crowd's mass in the robust design, "
                 "lateral lock-in and a vertical absorber's static sag.\n\n"
                 "Exit status: 0 after an orderly run, 1 when standard output or the pictures "
                 "cannot be written, 2 for a bad command line or model file.",
                 "auslegung"};
    bool json = false;
    app.add_flag("--json", json, "the report as one JSON object");
    std::string bilder;
    CLI::Option* bilderOption =
        app.add_option("--pictures", bilder,
                       "write the data of the pictures into DIR (auslegung.tsv, "
                       "auslegung-frequenzgang.tsv, auslegung-band.tsv, for a footbridge also "
                       "auslegung-fussgaenger.tsv, auslegung-gewichtet.tsv, "
                       "auslegung-klassen.tsv; for a [structure] "
                       "struktur.tsv, struktur-frequenzgang.tsv, struktur-hub.tsv), replaced "
                       "as a whole")
            ->type_name("DIR");
    Modelloptionen optionen;
    std::vector<std::string> namen = {
        "mass", "frequency",  "damping_ratio", "mass_ratio",  "m1",       "c1",   "d1",
        "m2",   "excitation", "amplitude",     "uncertainty", "response", "limit"};
    namen.insert(namen.end(), holeFussgaengerschluessel().begin(),
                 holeFussgaengerschluessel().end());
    optionen.fuegeHinzu(app, namen);
    const std::string strukturdatei = findeStrukturdatei(argc, argv).datei;
    if (!strukturdatei.empty())
        return berichteStruktur(app, strukturdatei, json, bilder, argc, argv);
    Einstellungen e;
    const int status = liesKommandozeile(app, optionen, TILGER_VERSION, argc, argv, e);
    if (status >= 0)
        return status;
    if (istFussgaengermodell(e))
        return berichteFussgaengerbruecke(e, json, bilderOption, bilder);
    const int bildstatus =
        pruefeBilder(bilderOption, bilder,
                     {"auslegung.tsv", "auslegung-frequenzgang.tsv", "auslegung-band.tsv"});
    if (bildstatus >= 0)
        return bildstatus;

    const Auslegungsaufgabe aufgabe = bildeAuslegungsaufgabe(e);
    Fortschrittsbalken balken(2); // the least mass ratio's search, on standard error
    const Auslegungsergebnis ergebnis = legeAus(aufgabe, balken.alsMeldung());
    balken.beende();
    if (ergebnis.fehler.index >= 0)
        return melde("auslegung", beschreibe(ergebnis.fehler, alsOption), 2);
    const Auslegung& auslegung = ergebnis.auslegung;

    std::ostringstream bericht;
    if (json)
        schreibeJson(bericht, auslegung);
    else
        schreibeBericht(bericht, auslegung);
    return gibAus(bericht.str(), bilder, [&] { return berechneBilddaten(auslegung, bilder); });
}

} // namespace

extern const char programmname[] = "auslegung";

int main(int argc, char** argv) {
    return fuehreAusMitMeldungen(fuehreAus, argc, argv);
}
