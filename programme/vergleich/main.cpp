// vergleich: the pair abstimmung reaches beside the classical absorber tunings,
// as a table, as TSV, and with --data as the data of the pictures.
#include <cerrno>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Arbeitsteilung.h"
#include "Daten.h"
#include "Eingabe.h"
#include "Entwurf.h"
#include "Fortschrittsbalken.h"
#include "Programmstart.h"
#include "Schrittpruefung.h"
#include "Vergleich.h"
#include "Vergleichstabelle.h"

namespace {

// A bad command line: exit status 2.
int meldeFalschenAufruf(const std::string& meldung) {
    return melde("vergleich", meldung, 2);
}

// "C2,D2" → a coupling; the reason in meldung otherwise.
bool alsPaar(const std::string& text, Kopplung& k, std::string& meldung) {
    const auto komma = text.find(',');
    double c2 = 0.0, d2 = 0.0;
    if (komma == std::string::npos || text.find(',', komma + 1) != std::string::npos ||
        !alsZahl(text.substr(0, komma), c2) || !alsZahl(text.substr(komma + 1), d2)) {
        meldung = "--pair " + alsWert(text) + ": expected two finite numbers C2,D2";
        return false;
    }
    k = {c2, d2};
    return true;
}

// vergleich's own options, as given.
struct Vergleichsoptionen {
    std::vector<std::string> paare;
    bool tsv = false;
    std::string daten, entwurf, threadsText;
    CLI::Option* datenOption = nullptr;
    CLI::Option* entwurfOption = nullptr;
    CLI::Option* threadsOption = nullptr;
};

void fuegeOptionenHinzu(CLI::App& app, Vergleichsoptionen& o) {
    // One pair per --pair, as every option takes one value: a second word
    // after it is refused, not read as another pair.
    app.add_option("--pair,--paar", o.paare,
                   "a coupling C2,D2 to add as a row (repeatable: --pair 5,2 --pair 4,1)")
        ->type_name("C2,D2")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--tsv", o.tsv, "tab-separated values instead of the table");
    o.datenOption =
        app.add_option("--data,--daten", o.daten, "write the data of the pictures into DIR")
            ->type_name("DIR");
    o.entwurfOption =
        app.add_option("--charts", o.entwurf,
                       "write the design charts over mu and zeta1 into DIR (entwurf-force.tsv, "
                       "entwurf-base.tsv) and print nothing, unless --tsv, --data or --pair asks "
                       "for the model's comparison too")
            ->type_name("DIR");
    o.threadsOption =
        app.add_option("--threads", o.threadsText,
                       "threads that compute the map for --data and the charts (default: the "
                       "machine's cores)")
            ->type_name("N");
}

// The pairs, the folders and the threads of o checked: an empty string and
// aufgabe.paare and threads set, or the message of a bad command line.
std::string pruefeOptionen(const Vergleichsoptionen& o, Aufgabe& aufgabe, int& threads) {
    for (const std::string& text : o.paare) {
        Kopplung k{};
        std::string meldung;
        if (!alsPaar(text, k, meldung))
            return meldung;
        aufgabe.paare.push_back(k);
    }
    // Given, an empty value is no value.
    if (o.datenOption->count() > 0 && o.daten.empty())
        return "--data '': expected a folder";
    if (o.entwurfOption->count() > 0 && o.entwurf.empty())
        return "--charts '': expected a folder";
    threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads < 1)
        threads = 1;
    if (o.threadsOption->count() > 0) {
        const std::string& text = o.threadsText;
        double n = 0;
        if (!alsGanzzahl(text, n) || n < 1 || n > 1024)
            return "--threads " + (text.empty() ? std::string("''") : text) +
                   ": expected a whole number from 1 to 1024";
        threads = static_cast<int>(n);
    }
    return {};
}

// The comparison, with --data the map beside it and the data files, then the
// table or the TSV on standard output: the exit status.
int vergleiche(const Aufgabe& aufgabe, const Vergleichsoptionen& o, int threads) {
    Vergleich vergleich;
    Fortschrittsbalken balken(2); // the search's iterations, on standard error
    if (!o.daten.empty()) {
        const Raster raster(aufgabe.modell);
        // The map's rows on the threads, the comparison on this one beside them.
        const std::vector<double> karte =
            berechneKarte(raster, aufgabe.modell, aufgabe.lauf, alsVerteilung(threads, [&]() {
                              vergleich = berechneVergleich(aufgabe, balken.alsMeldung());
                          }));
        balken.beende();
        const std::string meldung = schreibeDaten(o.daten, vergleich, raster, karte);
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);
    } else {
        vergleich = berechneVergleich(aufgabe, balken.alsMeldung());
        balken.beende();
    }

    errno = 0;
    if (o.tsv)
        schreibeTsv(std::cout, vergleich);
    else
        schreibeTabelle(std::cout, vergleich);
    return schliesseAusgabe("vergleich");
}

int fuehreAus(int argc, char** argv) {
    CLI::App app{"The pair abstimmung reaches beside the classical absorber tunings: modes, "
                 "frequency response, H2, decay rate and the figure's own minimum, for the "
                 "model given. The search starts from the model's coupling, or, for a model of "
                 "your own without c2 and d2, from Den Hartog's tuning (row \"start (Den "
                 "Hartog)\").\n\n"
                 "Exit status: 0 after an orderly run, 1 when a data file or standard output "
                 "cannot be written, 2 for a bad command line or model file.",
                 "vergleich"};
    Vergleichsoptionen o;
    fuegeOptionenHinzu(app, o);
    Modelloptionen optionen;
    optionen.fuegeHinzu(app, {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps",
                              "iterations", "search_step", "excitation", "mass", "frequency",
                              "damping_ratio", "mass_ratio"});
    Einstellungen e;
    const int status = liesKommandozeile(app, optionen, TILGER_VERSION, argc, argv, e);
    if (status >= 0)
        return status;
    // The search starts from the model's coupling, or from Den Hartog's
    // tuning where a model of the user's own gives none; the step is checked
    // for that start.
    bool ohneKopplung = false;
    const std::string start = pruefeSuchstart(e, "--", ohneKopplung);
    if (!start.empty())
        return meldeFalschenAufruf(start);
    Aufgabe aufgabe{e, {}};
    aufgabe.ohneKopplung = ohneKopplung;
    const Kopplung k = berechneSuchstart(aufgabe);
    e.modell.c2 = k.c2;
    e.modell.d2 = k.d2;
    const std::string schritt = pruefeSchritt(e);
    if (!schritt.empty())
        return meldeFalschenAufruf(schritt);
    int threads = 1;
    const std::string falsch = pruefeOptionen(o, aufgabe, threads);
    if (!falsch.empty())
        return meldeFalschenAufruf(falsch);

    // Every output place is checked before any work.
    for (const std::string& meldung :
         {o.daten.empty() ? std::string() : pruefeDatenordner(o.daten),
          o.entwurf.empty() ? std::string() : pruefeEntwurfsordner(o.entwurf)})
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);

    if (!o.entwurf.empty()) {
        Fortschrittsbalken balken(2); // the charts' points, on standard error
        const Entwurfsdiagramme diagramme =
            berechneEntwurfsdiagramme(alsVerteilung(threads), balken.alsMeldung());
        balken.beende();
        const std::string meldung = schreibeEntwurf(o.entwurf, diagramme);
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);
        // The charts are the normalised model's: the comparison of the model
        // given only when --tsv, --data or --pair asks for it as well.
        if (!o.tsv && o.daten.empty() && o.paare.empty())
            return 0;
    }
    return vergleiche(aufgabe, o, threads);
}

} // namespace

extern const char programmname[] = "vergleich";

int main(int argc, char** argv) {
    return fuehreAusMitMeldungen(fuehreAus, argc, argv);
}
