/*
 * Gives a load as a function of time, either a sine or a sampled record joined by straight lines
 * and zero outside its span, and reads such records from text. The readers return an empty string
 * on success and otherwise a message with file and line. Queries on a record move two cursors,
 * zeiger and stelle, so steadily increasing times need no search from the start; an earlier time
 * sets the cursor back. Even a query for a value can therefore change the object.
 */
#include "Last.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

// Nothing is checked here: the queries rely on strictly increasing times and on one value per
// time.
Last::Last(std::vector<double> t, std::vector<double> w)
    : zeiten(std::move(t)), werte(std::move(w)) {}

// The frequency is in cycles per unit of time, hence the factor 2π. The sample lists stay empty,
// which is how the other methods come to report no sample times for a sine.
Last Last::harmonisch(double amplitude, double frequenz) {
    Last last;
    last.harmonischeLast = true;
    last.amplitude = amplitude;
    last.frequenz = frequenz;
    last.kreisfrequenz = 2 * 3.141592653589793238462643383279502884 * frequenz;
    return last;
}

// Both ends of the record count as inside. The negated comparison also sends a NaN time to 0.
double Last::berechneWert(double t) {
    if (harmonischeLast)
        return amplitude * std::sin(kreisfrequenz * t);
    const std::size_t anzahl = zeiten.size();
    if (anzahl == 0 || !(t >= zeiten.front()) || t > zeiten.back())
        return 0.0;
    if (anzahl == 1)
        return werte[0];
    if (zeiten[zeiger] > t)
        zeiger = 0;
    // Stops at the last interval so that zeiger + 1 stays a valid index. With times 0, 1, 2 and t
    // = 2 the cursor stops at 1, s becomes 1 and the last value results.
    while (zeiger + 2 < anzahl && zeiten[zeiger + 1] <= t)
        ++zeiger;
    // Linear interpolation between the samples around t.
    const double t0 = zeiten[zeiger];
    const double t1 = zeiten[zeiger + 1];
    const double s = (t - t0) / (t1 - t0);
    return werte[zeiger] + s * (werte[zeiger + 1] - werte[zeiger]);
}

// The value just before t: at the first sample the load is still 0, because the record begins
// there with a jump. Elsewhere it equals berechneWert.
double Last::berechneWertLinks(double t) {
    return !zeiten.empty() && t == zeiten.front() ? 0.0 : berechneWert(t);
}

// The counterpart at the end of the record: just after the last sample the load is already 0.
double Last::berechneWertRechts(double t) {
    return !zeiten.empty() && t == zeiten.back() ? 0.0 : berechneWert(t);
}

// The first sample time strictly after t, so that t = 1 in times 0, 1, 2 gives 2. Infinity means
// that none follows.
double Last::holeNaechsteStelle(double t) {
    if (zeiten.empty() || !(t < zeiten.back()))
        return std::numeric_limits<double>::infinity();
    if (stelle >= zeiten.size() || (stelle > 0 && zeiten[stelle - 1] > t))
        stelle = 0;
    // Ends without a bounds check, since t is known to lie before the last sample.
    while (zeiten[stelle] <= t)
        ++stelle;
    return zeiten[stelle];
}

// Infinity for fewer than two samples, and so for a sine as well.
double Last::holeKleinstenAbstand() const {
    double kleinster = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < zeiten.size(); ++i)
        kleinster = std::min(kleinster, zeiten[i] - zeiten[i - 1]);
    return kleinster;
}

namespace {

// A finite number in plain decimal notation that is the whole word.
bool alsZahl(const std::string& wort, double& wert) {
    // strtod alone would also take "inf", "nan", hexadecimal numbers and leading blanks; the
    // character set keeps them out. "1e999" still passes and becomes infinite, which is why
    // callers check the range or finiteness themselves.
    if (wort.empty() || wort.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    wert = std::strtod(wort.c_str(), &ende);
    return ende != wort.c_str() && *ende == '\0';
}

std::string kurz(const std::string& wort) {
    return wort.size() > 40 ? wort.substr(0, 40) + "\u2026" : wort;
}

bool endetAufAt2(const std::string& datei) {
    if (datei.size() < 4)
        return false;
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    std::string ende = datei.substr(datei.size() - 4);
    for (char& c : ende)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ende == ".AT2";
}

// The words of a line, split at blanks, tabs and commas.
std::vector<std::string> zerlege(const std::string& zeile) {
    // Runs of separators give no empty words, so "1, 2" is two words. The carriage return counts
    // as a separator so that files with Windows line ends read alike.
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

std::string leseSpalten(const std::string& text, const std::string& datei,
                        std::vector<double>& zeiten, std::vector<double>& werte) {
    std::istringstream ein(text);
    // Counts blank and comment lines too, so that messages name the line as an editor shows it.
    std::size_t nummer = 0;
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
        // Equal times are refused as well: berechneWert divides by the distance between
        // neighbouring samples.
        if (!zeiten.empty() && !(wert[0] > zeiten.back()))
            return vorne + "time " + woerter[0] +
                   " s does not follow the line before's: times must increase";
        zeiten.push_back(wert[0]);
        werte.push_back(wert[1]);
    }
    if (zeiten.size() < 2)
        return datei + ":" + std::to_string(nummer + 1) + ": " +
               (zeiten.empty() ? "no samples" : "only one sample") +
               ": a record needs at least two lines \"time value\"";
    return {};
}

// The number after "<name>=" or "<name> =" in the header line; false when
// there is none.
bool findeWert(const std::string& zeile, const std::string& name, std::string& wort) {
    // The search runs on an upper-case copy, so name must be given in capitals. The word is cut
    // from the original line at the same positions: "Npts= 4000, DT= .005" gives "4000" for NPTS.
    std::string gross = zeile;
    for (char& c : gross)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t stelle = gross.find(name);
    if (stelle == std::string::npos)
        return false;
    std::size_t i = stelle + name.size();
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '='))
        ++i;
    const std::size_t ende = zeile.find_first_of(" ,\t\r", i);
    wort = zeile.substr(i, ende == std::string::npos ? std::string::npos : ende - i);
    return !wort.empty();
}

std::string leseAt2(const std::string& text, const std::string& datei, std::vector<double>& zeiten,
                    std::vector<double>& werte) {
    std::istringstream ein(text);
    std::string zeile;
    std::size_t nummer = 0;
    // Leaves the fourth header line in zeile, which the two searches below read.
    for (; nummer < 4; ++nummer)
        if (!std::getline(ein, zeile))
            return datei + ":" + std::to_string(nummer + 1) +
                   ": an AT2 record has four header lines, the fourth with NPTS and DT";
    const std::string kopf = datei + ":4: ";
    std::string npts, dt;
    double anzahl = 0, abstand = 0;
    // The upper limit also rejects an infinite count and keeps the conversion to an integer below
    // within range.
    if (!findeWert(zeile, "NPTS", npts) || !alsZahl(npts, anzahl) || !(anzahl >= 1) ||
        anzahl != std::floor(anzahl) || anzahl > 1e8)
        return kopf + "expected NPTS = a whole number of samples from 1 to 100000000";
    if (!findeWert(zeile, "DT", dt) || !alsZahl(dt, abstand) || !std::isfinite(abstand) ||
        !(abstand > 0))
        return kopf + "expected DT = a finite sampling interval > 0 (s)";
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
                return vorne + "more values than the header's NPTS = " + npts;
            // Sample k at k·DT; g to m/s².
            zeiten.push_back(static_cast<double>(werte.size()) * abstand);
            // Must follow the push of the time, which uses the number of values so far as this
            // sample's index.
            werte.push_back(wert * erdbeschleunigung);
        }
    }
    if (werte.size() < soll)
        return datei + ":" + std::to_string(nummer + 1) + ": the header's NPTS = " + npts +
               " but the file holds " + std::to_string(werte.size()) + " values";
    return {};
}

} // namespace

// The file name's ending alone picks the format, in either case of letters. Both lists are emptied
// first, but after an error they may hold the samples read before it.
std::string leseAufzeichnung(const std::string& text, const std::string& datei,
                             std::vector<double>& zeiten, std::vector<double>& werte) {
    zeiten.clear();
    werte.clear();
    return endetAufAt2(datei) ? leseAt2(text, datei, zeiten, werte)
                              : leseSpalten(text, datei, zeiten, werte);
}
