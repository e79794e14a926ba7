// vergleich: the pair abstimmung reaches beside the classical absorber tunings,
// as a table, as TSV, and with --daten as the data of the pictures.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "Daten.h"
#include "Vergleich.h"

namespace {

// One line on standard error; returns the exit status.
int melde(const std::string& meldung, int status) {
    std::cerr << "vergleich: " << meldung << '\n';
    return status;
}

// A bad command line: exit status 2.
int meldeFalschenAufruf(const std::string& meldung) {
    return melde(meldung, 2);
}

// A finite decimal number that is the whole text; false otherwise (hex
// floats, "inf", "nan" and blanks included).
bool alsZahl(const std::string& text, double& wert) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    wert = std::strtod(text.c_str(), &ende);
    // Overflow gives ±inf and is refused; underflow rounds to a number and is
    // accepted.
    return ende != text.c_str() && *ende == '\0' && std::isfinite(wert);
}

// Writes what is left in standard output; 0, or 1 after one line on standard
// error when it cannot be written.
// errno is to be 0 before the writes began.
int schliesseAusgabe() {
    if (std::cout)
        errno = 0;
    std::cout.flush();
    if (!std::cout) {
        const int grund = errno;
        return melde(std::string("cannot write standard output: ") +
                         (grund != 0 ? std::strerror(grund) : "write error"),
                     1);
    }
    return 0;
}

// "C2,D2" → a coupling; the reason in meldung otherwise.
bool alsPaar(const std::string& text, Kopplung& k, std::string& meldung) {
    const auto komma = text.find(',');
    double c2 = 0.0, d2 = 0.0;
    if (komma == std::string::npos || text.find(',', komma + 1) != std::string::npos ||
        !alsZahl(text.substr(0, komma), c2) || !alsZahl(text.substr(komma + 1), d2)) {
        meldung = "--paar " + text + ": expected two finite numbers C2,D2";
        return false;
    }
    k = {c2, d2};
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"The pair abstimmung reaches beside the classical absorber tunings: modes, "
                 "frequency response, H2, decay rate and the figure's own minimum.",
                 "vergleich"};
    std::vector<std::string> paare;
    bool tsv = false;
    std::string daten;
    std::string threadsText;
    app.add_option("--paar", paare, "a coupling C2,D2 to add as a row (repeatable)")
        ->type_name("C2,D2")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--tsv", tsv, "tab-separated values instead of the table");
    app.add_option("--daten", daten, "write the data of the pictures into DIR")->type_name("DIR");
    app.add_option("--threads", threadsText,
                   "threads that compute the map for --daten (default: the machine's cores)")
        ->type_name("N");
    app.set_version_flag("--version", std::string("vergleich ") + TILGER_VERSION);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        errno = 0;
        app.exit(e);
        return schliesseAusgabe();
    } catch (const CLI::CallForVersion& e) {
        errno = 0;
        app.exit(e);
        return schliesseAusgabe();
    } catch (const CLI::ParseError& e) {
        return meldeFalschenAufruf(e.what());
    }

    std::vector<Kopplung> kopplungen;
    for (const std::string& text : paare) {
        Kopplung k{};
        std::string meldung;
        if (!alsPaar(text, k, meldung))
            return meldeFalschenAufruf(meldung);
        kopplungen.push_back(k);
    }
    // Given, an empty value is no value.
    if (app.count("--daten") > 0 && daten.empty())
        return meldeFalschenAufruf("--daten '': expected a folder");
    if (app.count("--threads") > 0 && threadsText.empty())
        return meldeFalschenAufruf("--threads '': expected a whole number from 1 to 1024");
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads < 1)
        threads = 1;
    if (!threadsText.empty()) {
        char* ende = nullptr;
        errno = 0;
        const long n = std::strtol(threadsText.c_str(), &ende, 10);
        if (*ende != '\0' || errno == ERANGE || n < 1 || n > 1024 ||
            std::isspace(static_cast<unsigned char>(threadsText[0])))
            return meldeFalschenAufruf("--threads " + threadsText +
                                       ": expected a whole number from 1 to 1024");
        threads = static_cast<int>(n);
    }

    Vergleich vergleich;
    if (!daten.empty()) {
        // Before the work, so that a folder that cannot be made fails at once.
        const std::string ordnerMeldung = legeOrdnerAn(daten);
        if (!ordnerMeldung.empty())
            return melde(ordnerMeldung, 1);
        const Raster raster;
        const std::vector<double> karte =
            berechneKarte(raster, threads, [&]() { vergleich = berechneVergleich(kopplungen); });
        const std::string meldung = schreibeDaten(daten, vergleich, raster, karte);
        if (!meldung.empty())
            return melde(meldung, 1);
    } else {
        vergleich = berechneVergleich(kopplungen);
    }

    errno = 0;
    if (tsv)
        schreibeTsv(std::cout, vergleich.zeilen);
    else
        schreibeTabelle(std::cout, vergleich.zeilen);
    return schliesseAusgabe();
}
