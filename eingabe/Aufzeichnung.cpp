#include "Aufzeichnung.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "Zitat.h"

namespace {

// A finite number in plain decimal notation that is the whole word.
bool alsZahl(const std::string& wort, double& wert) {
    if (wort.empty() || wort.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    wert = std::strtod(wort.c_str(), &ende);
    return ende != wort.c_str() && *ende == '\0';
}

// A word of the file for a message: at most 40 bytes (cut before a
// character, not inside one) and quoted (zitiere).
std::string kurz(const std::string& wort) {
    if (wort.size() <= 40)
        return zitiere(wort);
    std::size_t ende = 40;
    while (ende > 0 && (static_cast<unsigned char>(wort[ende]) & 0xc0) == 0x80)
        --ende;
    return zitiere(wort.substr(0, ende)) + "\u2026";
}

} // namespace

bool endetAufAt2(const std::string& datei) {
    if (datei.size() < 4)
        return false;
    std::string ende = datei.substr(datei.size() - 4);
    for (char& c : ende)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ende == ".AT2";
}

namespace {

// The words of a line, split at blanks, tabs and commas.
std::vector<std::string> zerlege(const std::string& zeile) {
    std::vector<std::string> woerter;
    std::string wort;
    for (const char c : zeile) {
        if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
            if (!wort.empty())
                woerter.push_back(wort);
            wort.clear();
        } else
            wort += c;
    }
    if (!wort.empty())
        woerter.push_back(wort);
    return woerter;
}

std::string liesSpalten(const std::string& text, const std::string& datei,
                        std::vector<double>& zeiten, std::vector<double>& werte) {
    std::istringstream ein(text);
    std::size_t nummer = 0;
    std::size_t letzte = 0;  // the line of the last sample
    std::string letzterText; // its time as written
    for (std::string zeile; std::getline(ein, zeile);) {
        ++nummer;
        const std::string vorne = datei + ":" + std::to_string(nummer) + ": ";
        const std::size_t kommentar = zeile.find('#');
        if (kommentar != std::string::npos)
            zeile.erase(kommentar);
        const std::vector<std::string> woerter = zerlege(zeile);
        if (woerter.empty())
            continue;
        if (woerter.size() != 2)
            return vorne + "expected two columns, time (s) and value, found " +
                   std::to_string(woerter.size());
        double wert[2];
        for (int i = 0; i < 2; ++i) {
            if (!alsZahl(woerter[i], wert[i]))
                return vorne + "'" + kurz(woerter[i]) + "' is not a number";
            if (!std::isfinite(wert[i]))
                return vorne + "'" + kurz(woerter[i]) + "' is not a finite number";
        }
        if (!zeiten.empty() && !(wert[0] > zeiten.back()))
            return vorne + "time " + kurz(woerter[0]) +
                   " s does not follow the line before's: times must increase";
        zeiten.push_back(wert[0]);
        werte.push_back(wert[1]);
        letzte = nummer;
        letzterText = woerter[0];
    }
    if (zeiten.size() < 2)
        return datei + ":" + std::to_string(nummer + 1) + ": " +
               (zeiten.empty() ? "no samples" : "only one sample") +
               ": a record needs at least two lines \"time value\"";
    // The run starts at t = 0: a record over by then gives it no load.
    if (!(zeiten.back() > 0))
        return datei + ":" + std::to_string(letzte) +
               ": the record ends at t = " + kurz(letzterText) +
               " s, not after the run's start at t = 0: it gives the run no load";
    return {};
}

bool gleichGross(const std::string& wort, const char* name) {
    std::size_t i = 0;
    for (; i < wort.size() && name[i] != '\0'; ++i)
        if (std::toupper(static_cast<unsigned char>(wort[i])) != name[i])
            return false;
    return i == wort.size() && name[i] == '\0';
}

// The values of NPTS and DT in the fourth header line, in either form:
// "NPTS= 4000, DT= .0050 SEC" (each key a whole word in any case, then blanks
// or '=' and its value), or the older "4000 0.0100 NPTS, DT" (the values
// first, then the keys in the same order). Returns "" with npts and dt set
// ("" for a key not found), or the reason (a key given twice).
std::string liesKopfzeile(std::string zeile, std::string& npts, std::string& dt) {
    for (char& c : zeile)
        if (c == '=')
            c = ' ';
    const std::vector<std::string> woerter = zerlege(zeile);
    std::size_t zahlen = 0;
    double wert = 0;
    while (zahlen < woerter.size() && alsZahl(woerter[zahlen], wert))
        ++zahlen;
    const char* const namen[2] = {"NPTS", "DT"};
    std::string* const werte[2] = {&npts, &dt};
    for (int k = 0; k < 2; ++k) {
        bool gefunden = false;
        for (std::size_t i = zahlen; i < woerter.size(); ++i) {
            if (!gleichGross(woerter[i], namen[k]))
                continue;
            if (gefunden)
                return std::string(namen[k]) + " is given twice";
            gefunden = true;
            // The older form: the key's place among the keys is its value's
            // among the numbers.
            const std::size_t stelle = zahlen > 0 ? i - zahlen : i + 1;
            *werte[k] = zahlen > 0 ? (stelle < zahlen ? woerter[stelle] : std::string())
                                   : (stelle < woerter.size() ? woerter[stelle] : std::string());
        }
    }
    return {};
}

std::string liesAt2(const std::string& text, const std::string& datei, std::vector<double>& zeiten,
                    std::vector<double>& werte) {
    std::istringstream ein(text);
    std::string zeile;
    std::size_t nummer = 0;
    for (; nummer < 4; ++nummer)
        if (!std::getline(ein, zeile))
            return datei + ":" + std::to_string(nummer + 1) +
                   ": an AT2 record has four header lines, the fourth with NPTS and DT";
    const std::string kopf = datei + ":4: ";
    std::string npts, dt;
    const std::string doppelt = liesKopfzeile(zeile, npts, dt);
    if (!doppelt.empty())
        return kopf + doppelt;
    double anzahl = 0, abstand = 0;
    // Two samples at least, as a record of two columns: one acts at no time.
    if (!alsZahl(npts, anzahl) || !(anzahl >= 2) || anzahl != std::floor(anzahl) || anzahl > 1e8)
        return kopf + "expected NPTS = a whole number of samples from 2 to 100000000";
    if (!alsZahl(dt, abstand) || !std::isfinite(abstand) || !(abstand > 0))
        return kopf + "expected DT = a finite sampling interval > 0 (s)";
    // The last sample's time, (NPTS - 1)·DT, must be a double too.
    if (!std::isfinite((anzahl - 1) * abstand))
        return kopf + "NPTS = " + kurz(npts) + " and DT = " + kurz(dt) +
               " s: the last sample's time, (NPTS - 1)·DT, is beyond the range of a double";
    const std::size_t soll = static_cast<std::size_t>(anzahl);
    while (std::getline(ein, zeile)) {
        ++nummer;
        const std::string vorne = datei + ":" + std::to_string(nummer) + ": ";
        for (const std::string& wort : zerlege(zeile)) {
            double wert = 0;
            if (!alsZahl(wort, wert))
                return vorne + "'" + kurz(wort) + "' is not a number";
            if (!std::isfinite(wert))
                return vorne + "'" + kurz(wort) + "' is not a finite number";
            if (werte.size() == soll)
                return vorne + "more values than the header's NPTS = " + kurz(npts);
            // Sample k at k·DT; g to m/s².
            zeiten.push_back(static_cast<double>(werte.size()) * abstand);
            werte.push_back(wert * erdbeschleunigung);
        }
    }
    if (werte.size() < soll)
        return datei + ":" + std::to_string(nummer + 1) + ": the header's NPTS = " + kurz(npts) +
               " but the file holds " + std::to_string(werte.size()) + " values";
    return {};
}

} // namespace

std::string liesAufzeichnung(const std::string& text, const std::string& datei,
                             std::vector<double>& zeiten, std::vector<double>& werte) {
    zeiten.clear();
    werte.clear();
    return endetAufAt2(datei) ? liesAt2(text, datei, zeiten, werte)
                              : liesSpalten(text, datei, zeiten, werte);
}
