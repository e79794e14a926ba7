// vergleich: the pair abstimmung reaches beside the classical absorber tunings,
// as a table, as TSV, and with --data as the data of the pictures.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Daten.h"
#include "Eingabe.h"
#include "Entwurf.h"
#include "Fortschrittsbalken.h"
#include "Schrittpruefung.h"
#include "Vergleich.h"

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

int fuehreAus(int argc, char** argv) {
    CLI::App app{"The pair abstimmung reaches beside the classical absorber tunings: modes, "
                 "frequency response, H2, decay rate and the figure's own minimum, for the "
                 "model given.\n\n"
                 "Exit status: 0 after an orderly run, 1 when a data file or standard output "
                 "cannot be written, 2 for a bad command line or model file.",
                 "vergleich"};
    std::vector<std::string> paare;
    bool tsv = false;
    std::string daten;
    std::string threadsText;
    // One pair per --pair, as every option takes one value: a second word
    // after it is refused, not read as another pair.
    app.add_option("--pair,--paar", paare,
                   "a coupling C2,D2 to add as a row (repeatable: --pair 5,2 --pair 4,1)")
        ->type_name("C2,D2")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--tsv", tsv, "tab-separated values instead of the table");
    CLI::Option* datenOption =
        app.add_option("--data,--daten", daten, "write the data of the pictures into DIR")
            ->type_name("DIR");
    std::string entwurf;
    CLI::Option* entwurfOption =
        app.add_option("--charts", entwurf,
                       "write the design charts over mu and zeta1 into DIR (entwurf-force.tsv, "
                       "entwurf-base.tsv) and print nothing, unless --tsv, --data or --pair asks "
                       "for the model's comparison too")
            ->type_name("DIR");
    CLI::Option* threadsOption =
        app.add_option("--threads", threadsText,
                       "threads that compute the map for --data and the charts (default: the "
                       "machine's cores)")
            ->type_name("N");
    Modelloptionen optionen;
    optionen.fuegeHinzu(app, {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps",
                              "iterations", "search_step", "excitation", "mass", "frequency",
                              "damping_ratio", "mass_ratio"});
    Einstellungen e;
    const int status = leseKommandozeile(app, optionen, TILGER_VERSION, argc, argv, e);
    if (status >= 0)
        return status;
    const std::string schritt = pruefeSchritt(e);
    if (!schritt.empty())
        return meldeFalschenAufruf(schritt);

    Aufgabe aufgabe{e, {}};
    for (const std::string& text : paare) {
        Kopplung k{};
        std::string meldung;
        if (!alsPaar(text, k, meldung))
            return meldeFalschenAufruf(meldung);
        aufgabe.paare.push_back(k);
    }
    // Given, an empty value is no value.
    if (datenOption->count() > 0 && daten.empty())
        return meldeFalschenAufruf("--data '': expected a folder");
    if (entwurfOption->count() > 0 && entwurf.empty())
        return meldeFalschenAufruf("--charts '': expected a folder");
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads < 1)
        threads = 1;
    if (threadsOption->count() > 0) {
        char* ende = nullptr;
        errno = 0;
        const long n = std::strtol(threadsText.c_str(), &ende, 10);
        if (threadsText.empty() || *ende != '\0' || errno == ERANGE || n < 1 || n > 1024 ||
            std::isspace(static_cast<unsigned char>(threadsText[0])))
            return meldeFalschenAufruf("--threads " +
                                       (threadsText.empty() ? std::string("''") : threadsText) +
                                       ": expected a whole number from 1 to 1024");
        threads = static_cast<int>(n);
    }

    // Every output place is checked before any work.
    for (const std::string& meldung :
         {daten.empty() ? std::string() : pruefeDatenordner(daten),
          entwurf.empty() ? std::string() : pruefeEntwurfsordner(entwurf)})
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);

    if (!entwurf.empty()) {
        const std::string meldung = schreibeEntwurf(entwurf, threads);
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);
        // The charts are the normalised model's: the comparison of the model
        // given only when --tsv, --data or --pair asks for it as well.
        if (!tsv && daten.empty() && paare.empty())
            return 0;
    }

    Vergleich vergleich;
    Fortschrittsbalken balken(2); // the search's iterations, on standard error
    if (!daten.empty()) {
        const Raster raster(aufgabe.modell);
        const std::vector<double> karte =
            berechneKarte(raster, aufgabe.modell, aufgabe.lauf, threads,
                          [&]() { vergleich = berechneVergleich(aufgabe, balken.alsMeldung()); });
        balken.beende();
        const std::string meldung = schreibeDaten(daten, vergleich, raster, karte);
        if (!meldung.empty())
            return melde("vergleich", meldung, 1);
    } else {
        vergleich = berechneVergleich(aufgabe, balken.alsMeldung());
        balken.beende();
    }

    errno = 0;
    if (tsv)
        schreibeTsv(std::cout, vergleich);
    else
        schreibeTabelle(std::cout, vergleich);
    return schliesseAusgabe("vergleich");
}

} // namespace

int main(int argc, char** argv) {
    // Memory that the calling thread cannot have, for the work or its files,
    // ends the run with one line (a worker thread's leaves its work to it);
    // so does any other failure, rather than an abort.
    try {
        return fuehreAus(argc, argv);
    } catch (const std::bad_alloc&) {
        return melde("vergleich", "out of memory", 1);
    } catch (const std::exception& e) {
        return melde("vergleich", std::string("internal error: ") + e.what(), 1);
    }
}
