// verlauf: the free vibration of the absorber system after the main mass is
// released, written as "t x1" lines to test1.txt (or the file --output names);
// under a load (a force or ground-acceleration record, a harmonic load) the
// whole response into verlauf.tsv and a summary of its peaks and RMS.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>

#include <unistd.h>

#include "Aufzeichnung.h"
#include "Dateisatz.h"
#include "Eingabe.h"
#include "Fortschrittsbalken.h"
#include "IntegratorMitFortschritt.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "Programmstart.h"
#include "Schrittpruefung.h"
#include "Schrittweite.h"
#include "simulieren.h"
#include "unterLast.h"
#ifdef MIT_STRUKTUR
#include "Aufgaben.h"
#include "Strukturauslegung.h"
#include "Strukturdatei.h"
#include "Strukturlast.h"
#endif

namespace {

// While it lives, the lines written into a device or a descriptor on the
// bar's terminal (--output /dev/stdout, /dev/tty) clear the bar first, as
// those of --output - do; into files and pipes nothing changes.
class GeraetNebenDemBalken {
  public:
    explicit GeraetNebenDemBalken(Fortschrittsbalken& balken) {
        setzeVorDemSchreibenInsGeraet([&balken](int fd) {
            if (balken.teiltTerminalMit(fd))
                balken.beende();
        });
    }
    ~GeraetNebenDemBalken() { setzeVorDemSchreibenInsGeraet({}); }
    GeraetNebenDemBalken(const GeraetNebenDemBalken&) = delete;
    GeraetNebenDemBalken& operator=(const GeraetNebenDemBalken&) = delete;
};

// Fills the auftrag's systems (with and without the absorbers) and starts for
// a structure of many degrees of freedom under the given excitation; "" or
// the reason (exit status 2).
using Systembildner = std::function<std::string(Anregung, Lastauftrag&)>;

Schrittgrenzen holeSystemgrenzen(const Lastsystem& system) {
#ifdef MIT_STRUKTUR
    return berechneSystemgrenzen(system);
#else
    (void)system;
    const double nan = std::nan("");
    return {nan, nan, {nan, nan}, nan, nan};
#endif
}

// The load of the settings into auftrag (its excitation, the record of datei
// or the harmonic load, or none for a structure's free vibration, and its
// description); "" or the reason (exit status 2).
std::string bildeLast(const Einstellungen& e, int lasten, const std::string& datei,
                      Lastauftrag& auftrag) {
    if (!datei.empty()) {
        auftrag.anregung = !e.kraftdatei.empty() ? Anregung::kraft : Anregung::boden;
        if (e.gegeben.count("excitation") > 0 && e.anregung != auftrag.anregung)
            return std::string("excitation = ") +
                   (e.anregung == Anregung::kraft ? "force" : "base") +
                   " does not agree with the record's " +
                   (auftrag.anregung == Anregung::kraft ? "force" : "ground_acceleration");
        std::string inhalt;
        std::string falsch = liesAufzeichnungsdatei(datei, inhalt);
        std::vector<double> zeiten, werte;
        if (falsch.empty())
            falsch = liesAufzeichnung(inhalt, datei, zeiten, werte);
        if (!falsch.empty())
            return falsch;
        auftrag.last = Last(std::move(zeiten), std::move(werte));
        auftrag.beschreibung =
            (auftrag.anregung == Anregung::kraft ? "a force (N) from "
                                                 : "a ground acceleration (m/s\u00b2) from ") +
            datei;
    } else if (lasten == 0) {
        // A structure's free vibration: no load (Last() is zero), no ground
        // motion.
        auftrag.anregung = Anregung::kraft;
        auftrag.beschreibung = "no load";
    } else {
        auftrag.anregung = e.anregung;
        const std::size_t komma = e.harmonisch.find(',');
        double amplitude = 0, frequenz = 0;
        alsZahl(e.harmonisch.substr(0, komma), amplitude);
        alsZahl(e.harmonisch.substr(komma + 1), frequenz);
        auftrag.last = Last::harmonisch(amplitude, frequenz);
        auftrag.beschreibung = std::string(auftrag.anregung == Anregung::kraft
                                               ? "a harmonic force of "
                                               : "a harmonic ground acceleration of ") +
                               alsSechsStellen(amplitude) +
                               (auftrag.anregung == Anregung::kraft ? " N" : " m/s\u00b2") +
                               " at " + alsSechsStellen(frequenz) + " Hz";
    }
    return {};
}

// The step and the length the settings ask for: the step given as h or
// step, or chosen; the run's length --steps or --duration (both: refused),
// the option over the model file's duration; then the file's duration; then
// a record's end and its free decay; then, under a harmonic load, steps·h
// (the file's steps, a free run's, never cut a record's run short).
Laufwunsch bildeLaufwunsch(const Einstellungen& e) {
    Laufwunsch wunsch;
    wunsch.automatisch = e.schritt == "auto";
    wunsch.h = e.lauf.h;
    if (!wunsch.automatisch && !e.schritt.empty())
        alsZahl(e.schritt, wunsch.h);
    const bool schritteAlsOption = e.alsOptionen.count("steps") > 0;
    wunsch.vorsatz = "--";
    wunsch.schritte = schritteAlsOption ? e.lauf.schritte : 0;
    wunsch.dauer =
        e.dauer > 0 && (!schritteAlsOption || e.alsOptionen.count("duration") > 0) ? e.dauer : 0.0;
    wunsch.ersatzDauer = static_cast<double>(e.lauf.schritte) * e.lauf.h;
    return wunsch;
}

// The run's plan for the systems of auftrag (the structure bildner builds, or
// the model's with and without its coupling), the bare one's bounds checked
// too for --compare-bare; "" or the reason (exit status 2).
std::string planeLastlauf(const Einstellungen& e, bool ohneTilgerVergleichen,
                          const Systembildner& bildner, Lastauftrag& auftrag,
                          const Lastmerkmale& merkmale, const Laufwunsch& wunsch, Laufplan& plan) {
    Modelldaten bar = e.modell;
    bar.c2 = 0;
    bar.d2 = 0;
    if (bildner) {
        const std::string falsch = bildner(auftrag.anregung, auftrag);
        if (!falsch.empty())
            return falsch;
    }
    const Schrittgrenzen grenzen = bildner ? holeSystemgrenzen(auftrag.system)
                                           : berechneSchrittgrenzen(ModellTilger(e.modell));
    const Schrittgrenzen barGrenzen =
        bildner ? holeSystemgrenzen(auftrag.bar) : berechneSchrittgrenzen(ModellTilger(bar));
    std::vector<Schrittgrenzen> alle{grenzen};
    std::vector<std::string> wofuer{""};
    if (ohneTilgerVergleichen) {
        alle.push_back(barGrenzen);
        wofuer.push_back(" (the bare structure, for --compare-bare)");
    }
    return planeLauf(alle, wofuer, !bildner, merkmale, wunsch, plan);
}

// Runs auftrag with the progress bar and writes the summary (on standard
// error where the run's lines go to standard output); the exit status.
int laufeUndFasseZusammen(const Einstellungen& e, Lastauftrag auftrag, const Lastmerkmale& merkmale,
                          const Laufwunsch& wunsch, const Laufplan& plan) {
    Fortschrittsbalken balken(STDERR_FILENO);
    std::ostringstream zusammenfassung;
    std::string meldung;
    {
        // --output - on the bar's terminal: each line clears the bar first.
        const ZeilenNebenDemBalken zeilen(balken, std::cout, STDOUT_FILENO);
        const GeraetNebenDemBalken geraet(balken);
        meldung = simuliereUnterLast(std::move(auftrag), zusammenfassung, balken.alsMeldung());
    }
    balken.beende();
    if (!meldung.empty())
        return melde("verlauf", meldung, 1);
    // The length chosen for a record, and what it leaves out.
    if (plan.hinweis.empty() && merkmale.aufzeichnung && wunsch.dauer == 0 && wunsch.schritte == 0)
        zusammenfassung << "The record ends at " << alsSechsStellen(merkmale.ende)
                        << " s; the run goes on " << alsSechsStellen(plan.abklingzeit)
                        << " s more, ln 100 over the slowest mode's decay rate, until every mode "
                           "has fallen to 1 % of its amplitude there.\n";
    if (!plan.hinweis.empty())
        zusammenfassung << plan.hinweis << '\n';
    if (e.ausgabe == "-" && e.gegeben.count("output") > 0) {
        std::cerr << zusammenfassung.str();
        return 0;
    }
    std::cout << zusammenfassung.str();
    return schliesseAusgabe("verlauf");
}

// The run under a load; the exit status. With bildner, of the structure it
// builds.
int laufeUnterLast(Einstellungen& e, bool ohneTilgerVergleichen,
                   const Systembildner& bildner = {}) {
    const int lasten = !e.kraftdatei.empty() + !e.bodendatei.empty() + !e.harmonisch.empty();
    if (lasten > 1)
        return melde("verlauf",
                     "force, ground_acceleration and harmonic each give the load; give one of them",
                     2);
    Lastauftrag auftrag;
    auftrag.modell = e.modell;
    auftrag.ohneTilgerVergleichen = ohneTilgerVergleichen;
    auftrag.ausgabe = e.gegeben.count("output") > 0 ? e.ausgabe : "verlauf.tsv";
    auftrag.x1 = e.gegeben.count("x1") > 0 ? e.lauf.x1 : 0.0;
    auftrag.v1 = e.gegeben.count("v1") > 0 ? e.lauf.v1 : 0.0;
    const std::string datei = !e.kraftdatei.empty() ? e.kraftdatei : e.bodendatei;
    const std::string last = bildeLast(e, lasten, datei, auftrag);
    if (!last.empty())
        return melde("verlauf", last, 2);
    if (!e.schritt.empty() && e.gegeben.count("h") > 0)
        return melde("verlauf", "h and step both set the step; give one of them", 2);
    const Lastmerkmale merkmale = holeLastmerkmale(auftrag.last, datei);
    const Laufwunsch wunsch = bildeLaufwunsch(e);
    Laufplan plan;
    const std::string schritt =
        planeLastlauf(e, ohneTilgerVergleichen, bildner, auftrag, merkmale, wunsch, plan);
    if (!schritt.empty())
        return melde("verlauf", schritt, 2);
    auftrag.h = plan.h;
    auftrag.schritte = plan.schritte;
    const double dauer = static_cast<double>(plan.schritte) * plan.h;
    const std::string ohneLast = ohneLastBis(auftrag.last, dauer);
    if (!ohneLast.empty())
        return melde("verlauf", datei + ": " + ohneLast, 2);
    return laufeUndFasseZusammen(e, std::move(auftrag), merkmale, wunsch, plan);
}

#ifdef MIT_STRUKTUR
// The run of a structure of many degrees of freedom read from datei: the
// options parsed as for the one mode, without --model; the one-mode model's
// own keys contradict the file.
int laufeStruktur(CLI::App& app, const Modelloptionen& optionen,
                  const Strukturdateiangabe& struktur, int argc, char** argv,
                  bool& ohneTilgerVergleichen) {
    const std::string& datei = struktur.datei;
    std::vector<char*> rest(argv, argv + argc);
    rest.erase(rest.begin() + struktur.stelle, rest.begin() + struktur.stelle + struktur.anzahl);
    Einstellungen e;
    const int status = liesKommandozeile(app, optionen, TILGER_VERSION,
                                         static_cast<int>(rest.size()), rest.data(), e);
    if (status >= 0)
        return status;
    for (const char* name : {"m1", "c1", "d1", "m2", "c2", "d2", "mass", "frequency",
                             "damping_ratio", "mass_ratio", "v1"})
        if (e.gegeben.count(name) > 0)
            return melde("verlauf",
                         std::string("--") + name + ": " + datei +
                             " gives a [structure]; its model is in the file",
                         2);
    Strukturangaben angaben;
    Strukturaufgabe aufgabe;
    std::string meldung = liesStrukturaufgabe(datei, angaben, aufgabe);
    std::vector<Tilger> tilger;
    if (meldung.empty() && !berechneGegeben(aufgabe, tilger, meldung))
        meldung = datei + ": " + meldung;
    if (!meldung.empty())
        return melde("verlauf", meldung, 2);
    const int freigabe = angaben.freigabeFreiheitsgrad - 1;
    const double x1 = e.gegeben.count("x1") > 0 ? e.lauf.x1 : angaben.auslenkung;
    if (e.gegeben.count("x1") > 0 && freigabe < 0)
        return melde(
            "verlauf",
            "--x1: the displacement of the model file's release_dof; " + datei + " gives none", 2);
    if (e.kraftdatei.empty() && e.bodendatei.empty() && e.harmonisch.empty() && freigabe < 0)
        return melde("verlauf",
                     datei + " gives a [structure]: give its load (--force, "
                             "--ground-acceleration or --harmonic) or its release_dof",
                     2);
    if (e.gegeben.count("excitation") == 0)
        e.anregung = angaben.anregung;
    const Strukturmodell mit{aufgabe.struktur, tilger};
    const Strukturmodell ohne{aufgabe.struktur, {}};
    const int antwort = aufgabe.antwort.index, kraft = aufgabe.eingang.freiheitsgrad;
    return laufeUnterLast(e, ohneTilgerVergleichen, [&](Anregung anregung, Lastauftrag& auftrag) {
        auftrag.system = bildeStruktursystem(mit, {anregung, kraft});
        auftrag.bar = bildeStruktursystem(ohne, {anregung, kraft});
        auftrag.anfang.assign(static_cast<std::size_t>(auftrag.system.n), 0.0);
        auftrag.barAnfang.assign(static_cast<std::size_t>(auftrag.bar.n), 0.0);
        if (freigabe >= 0) {
            // The dof displaced by x1, everything else at rest.
            auftrag.anfang[static_cast<std::size_t>(freigabe)] = x1;
            auftrag.barAnfang[static_cast<std::size_t>(freigabe)] = x1;
            auftrag.beschreibung += ", dof " + std::to_string(freigabe + 1) + " released from " +
                                    alsSechsStellen(x1) + " m";
        }
        auftrag.antwort = antwort;
        auftrag.drift = aufgabe.antwort.art == Groesse::drift;
        auftrag.tilger = static_cast<int>(tilger.size());
        return std::string();
    });
}
#endif

} // namespace

namespace {

int fuehreAus(int argc, char** argv) {
    CLI::App app{"The free vibration of a main mass with a tuned absorber after its release, "
                 "integrated by the classical Runge\u2013Kutta method: one line \"t x1\" per step, "
                 "before the step, into test1.txt. A long run shows its progress on standard "
                 "error when that is a terminal.\n\n"
                 "Under a load (--force, --ground-acceleration or --harmonic) the structure "
                 "starts at rest and the whole response goes into verlauf.tsv: t, then x1, v1, "
                 "a1, x2, v2, a2 and the absorber's stroke x2 \u2212 x1 (SI units; under ground "
                 "motion displacements relative to the ground, accelerations absolute), and a "
                 "summary of the peaks and RMS on standard output. A record's run goes on "
                 "after its last sample until every mode has fallen to 1 % of its amplitude "
                 "there (for at most 10^6 steps), unless --duration or --steps is given (not both; "
                 "either option over a model file's duration or steps). A model file with a "
                 "[structure] runs that structure of many degrees of freedom with its absorbers "
                 "(see the README): per dof x, v and a, then each absorber's stroke.\n\n"
                 "Exit status: 0 after an orderly run, 1 when the file cannot be written or the "
                 "run overflows, 2 for a bad command line, model file or record, or a step the "
                 "model, the record or the harmonic load (at least 20 steps a period) cannot "
                 "bear.",
                 "verlauf"};
    Modelloptionen optionen;
    optionen.fuegeHinzu(app, {"m1",         "c1",         "d1",
                              "m2",         "c2",         "d2",
                              "x1",         "v1",         "h",
                              "steps",      "output",     "precision",
                              "mass",       "frequency",  "damping_ratio",
                              "mass_ratio", "force",      "ground_acceleration",
                              "harmonic",   "excitation", "duration",
                              "step"},
                        Bedarf::kopplung);
    bool ohneTilgerVergleichen = false;
    app.add_flag("--compare-bare", ohneTilgerVergleichen,
                 "under a load, also run the structure without its absorber: its columns "
                 "bare_x1, bare_v1, bare_a1, ... after the others in the file, and the "
                 "reductions in the summary");
#ifdef MIT_STRUKTUR
    const Strukturdateiangabe struktur = findeStrukturdatei(argc, argv);
    if (!struktur.datei.empty())
        return laufeStruktur(app, optionen, struktur, argc, argv, ohneTilgerVergleichen);
#endif
    Einstellungen einstellungen;
    const int status = liesKommandozeile(app, optionen, TILGER_VERSION, argc, argv, einstellungen);
    if (status >= 0)
        return status;
    if (!einstellungen.kraftdatei.empty() || !einstellungen.bodendatei.empty() ||
        !einstellungen.harmonisch.empty())
        return laufeUnterLast(einstellungen, ohneTilgerVergleichen);
    // On the command line these ask for a load; a model file may hold them
    // for other programs.
    for (const char* name : {"--compare-bare", "--duration", "--step", "--excitation"})
        if (app.count(name) > 0)
            return melde("verlauf",
                         std::string(name) + " applies to a run under a load (--force, "
                                             "--ground-acceleration or --harmonic); none is given",
                         2);
    const std::string schritt = pruefeSchritt(einstellungen);
    if (!schritt.empty())
        return melde("verlauf", schritt, 2);

    ModellTilger modell(einstellungen.modell);
    IntegratorRuKu integrator(&modell);
    Fortschrittsbalken balken(STDERR_FILENO);
    const GeraetNebenDemBalken geraet(balken);
    IntegratorMitFortschritt mitFortschritt(integrator, &modell, einstellungen.lauf.schritte,
                                            balken.alsMeldung());
    const std::string meldung =
        simulieren(&mitFortschritt, einstellungen.lauf, einstellungen.ausgabe,
                   einstellungen.vollePraezision ? Zeitformat::voll : Zeitformat::kurz);
    balken.beende();
    if (!meldung.empty())
        return melde("verlauf", meldung, 1);
    return 0;
}

} // namespace

extern const char programmname[] = "verlauf";

int main(int argc, char** argv) {
    return fuehreAusMitMeldungen(fuehreAus, argc, argv);
}
