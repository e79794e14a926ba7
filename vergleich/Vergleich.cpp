/*
 * Gathers the characteristics of several absorber couplings into rows and prints them as a table
 * for people or as tab-separated values. berechneVergleich runs the pattern search first, because
 * its last pair is a row of its own and also the point from which the figure's minimum is sought.
 * Each pair then goes through berechneZeile, which builds a fresh system for it. Both writers take
 * a row's numbers from zahlen, so the order of that array, the TSV header and the table's heading
 * cells must change together.
 */
#include "Vergleich.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "Fehler.h"
#include "ModellTilger.h"
#include "Optimierer.h"
#include "Standardlauf.h"
#include "Tilgersystem.h"

namespace {

// NaN and infinity are spelled out here because printf's wording for them differs between C
// libraries. Adding 0.0 turns a negative zero into a plain one, so that it prints as "0" and not
// "-0".
std::string formatiere(double wert, int stellen) {
    if (std::isnan(wert))
        return "nan";
    if (std::isinf(wert))
        return wert > 0 ? "inf" : "-inf";
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.*g", stellen, wert + 0.0);
    return puffer;
}

// A row's numbers in the order of the columns after the name.
std::array<double, 13> zahlen(const Zeile& z) {
    return {z.c2,          z.d2,        z.frequenzverhaeltnis, z.daempfungsgrad,
            z.mode1Omega,  z.mode1Zeta, z.mode2Omega,          z.mode2Zeta,
            z.abklingrate, z.spitze,    z.spitzenOmega,        z.h2,
            z.figur};
}

// For people: five significant digits, "-" where there is no number.
std::string fuerMenschen(double wert) {
    return std::isnan(wert) ? "-" : formatiere(wert, 5);
}

} // namespace

std::string alsTsvZahl(double wert) {
    return formatiere(wert, 12);
}

Zeile berechneZeile(const std::string& name, const std::string& bezeichnung, Kopplung k) {
    const Tilgerdaten daten = holeTilgerdaten();
    const Tilgersystem system(k.c2, k.d2);
    const Tilgersystem::Moden& moden = system.berechneModen();
    const Tilgersystem::Spitze spitze = system.berechneSpitze();
    Fehler fehler;
    const double p[2] = {k.c2, k.d2};

    Zeile z;
    z.name = name;
    z.bezeichnung = bezeichnung;
    z.c2 = k.c2;
    z.d2 = k.d2;
    z.frequenzverhaeltnis = berechneFrequenzverhaeltnis(k, daten);
    z.daempfungsgrad = berechneDaempfungsgrad(k, daten);
    // at() throws if there are fewer than two modes, where plain indexing would read past the end.
    z.mode1Omega = moden.formen.at(0).omega;
    z.mode1Zeta = moden.formen.at(0).zeta;
    z.mode2Omega = moden.formen.at(1).omega;
    z.mode2Zeta = moden.formen.at(1).zeta;
    z.abklingrate = moden.abklingrate;
    z.spitze = spitze.hoehe;
    z.spitzenOmega = spitze.omega;
    z.h2 = system.berechneH2();
    z.figur = fehler.berechneFehler(p);
    return z;
}

Vergleich berechneVergleich(const std::vector<Kopplung>& paare) {
    Vergleich v;
    const Kopplung start{13.0, 4.0};

    // abstimmung's search, one iteration at a time so that every pair is seen
    // exactly; the optimiser keeps its step widths between the calls.
    Fehler fehler;
    const double startvektor[2] = {start.c2, start.d2};
    // Takes the text the optimiser writes; the loop empties it after each iteration, so it does
    // not pile up over the 100 calls.
    std::ostringstream verworfen;
    Optimierer optimierer(&fehler, 2, startvektor, verworfen);
    v.pfad.push_back(start);
    const double* r = startvektor;
    for (int i = 0; i < 100; ++i) {
        r = optimierer.starten(1);
        verworfen.str("");
        // Copies the two numbers, so the path does not depend on r staying valid after the next
        // call. With the start pushed before the loop, pfad ends at 101 entries.
        v.pfad.push_back({r[0], r[1]});
    }
    const Kopplung suche = v.pfad.back();

    const Tilgerdaten daten = holeTilgerdaten();
    v.zeilen.push_back(berechneZeile("start", "start (13, 4)", start));
    v.zeilen.push_back(berechneZeile("search", "pattern search", suche));
    v.zeilen.push_back(
        berechneZeile("figure-minimum", "minimum of the figure", sucheMinimumFigur(suche)));
    // These tunings come as a frequency ratio and a damping ratio for the mass ratio mu, so
    // berechneKopplung has to turn them into C2 and D2 before berechneZeile can treat them like
    // the other pairs.
    for (const KlassischeAbstimmung& a : berechneKlassischeAbstimmungen(daten.mu))
        v.zeilen.push_back(
            berechneZeile(a.name, a.bezeichnung, berechneKopplung(a.f, a.zeta, daten)));
    for (const Kopplung& k : paare)
        v.zeilen.push_back(berechneZeile("pair", "your pair", k));
    return v;
}

// The header's 14 names stand for the row's name and the 13 numbers of zahlen. An empty list still
// gives the header line.
void schreibeTsv(std::ostream& aus, const std::vector<Zeile>& zeilen) {
    aus << "name\tC2\tD2\tfreq_ratio\tdamping_ratio\tmode1_omega\tmode1_zeta\tmode2_omega\t"
           "mode2_zeta\tdecay_rate\tpeak\tpeak_omega\th2\tfigure\n";
    for (const Zeile& z : zeilen) {
        aus << z.name;
        for (double w : zahlen(z))
            aus << '\t' << alsTsvZahl(w);
        aus << '\n';
    }
}

namespace {

// The width of a text on a terminal: code points, not bytes.
std::size_t breite(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. "ωa/ω1" has 7 bytes, two of
    // them continuation bytes, so its width is 5.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The comparison comes before the subtraction because both are unsigned: a text wider than b would
// otherwise ask for a huge number of blanks. Such a text is returned unpadded, not cut.
std::string rechtsbuendig(const std::string& text, std::size_t b) {
    return std::string(b > breite(text) ? b - breite(text) : 0, ' ') + text;
}

std::string linksbuendig(const std::string& text, std::size_t b) {
    return text + std::string(b > breite(text) ? b - breite(text) : 0, ' ');
}

// The order of the tests decides which remark wins. NaN comes first since it fails every
// comparison below, and an unstable row is called that even if one of its modes does not
// oscillate. An empty result means there is nothing to remark.
std::string bemerkung(const Zeile& z) {
    if (std::isnan(z.abklingrate))
        return "not a number";
    if (z.abklingrate < 0)
        return "unstable";
    if (z.abklingrate == 0)
        return "undamped";
    if (std::isnan(z.mode1Omega) || std::isnan(z.mode2Omega))
        return "a mode does not oscillate";
    return "";
}

} // namespace

void schreibeTabelle(std::ostream& aus, const std::vector<Zeile>& zeilen) {
    const Tilgerdaten d = holeTilgerdaten();
    aus << "Absorber tunings for m1 = " << d.m1 << ", c1 = " << d.c1 << ", m2 = " << d.m2
        << ": \u03c91 = \u221a(c1/m1) = " << d.omega1 << ", \u03bc = m2/m1 = " << fuerMenschen(d.mu)
        << "\n\n";

    // Two heading lines of 15 cells each: the label, the 13 numbers and the remark. Body rows have
    // the same shape, and the widths below are sized from the first heading line, so a longer row
    // would index past them.
    std::vector<std::vector<std::string>> kopf = {
        {"", "C2", "D2", "\u03c9a/\u03c91", "\u03b6", "mode 1", "", "mode 2", "", "decay", "peak",
         "peak at", "h2", "figure", ""},
        {"tuning", "stiffness", "damping", "f", "absorber", "\u03c9", "\u03b6", "\u03c9", "\u03b6",
         "rate \u03c3", "V", "\u03c9", "", "", "remark"}};
    std::vector<std::vector<std::string>> koerper;
    for (const Zeile& z : zeilen) {
        std::vector<std::string> zeile = {z.bezeichnung};
        for (double w : zahlen(z))
            zeile.push_back(fuerMenschen(w));
        zeile.push_back(bemerkung(z));
        koerper.push_back(zeile);
    }

    // The remark heading is dropped when no row has a remark, so it does not stand over an empty
    // column.
    bool bemerkungen = false;
    for (const auto& zeile : koerper)
        bemerkungen = bemerkungen || !zeile.back().empty();
    if (!bemerkungen)
        kopf[1].back().clear();

    std::vector<std::size_t> b(kopf[0].size(), 0);
    for (const std::vector<std::vector<std::string>>* teil : {&kopf, &koerper})
        for (const auto& zeile : *teil)
            for (std::size_t s = 0; s < zeile.size(); ++s)
                b[s] = std::max(b[s], breite(zeile[s]));

    // The label is left-aligned, the numbers right-aligned, and the remark follows without
    // padding, so its column width plays no part.
    auto drucke = [&](const std::vector<std::string>& zeile) {
        std::string text = linksbuendig(zeile[0], b[0]);
        for (std::size_t s = 1; s + 1 < zeile.size(); ++s)
            text += "  " + rechtsbuendig(zeile[s], b[s]);
        if (!zeile.back().empty())
            text += "  " + zeile.back();
        // Empty cells at the end of a line leave blanks, as under h2 and figure in the second
        // heading line. For a line of blanks alone the search gives npos, npos + 1 is 0, and the
        // whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        aus << text << '\n';
    };
    for (const auto& zeile : kopf)
        drucke(zeile);
    for (const auto& zeile : koerper)
        drucke(zeile);

    // The time at the end of this legend is computed from the standard run's constants, so it
    // follows them if they change.
    aus << "\n"
           "f, \u03b6       the absorber's own frequency \u221a(C2/m2) over \u03c91, and its "
           "damping "
           "ratio D2/(2\u221a(C2\u00b7m2)).\n"
           "mode \u03c9, \u03b6  natural frequency |\u03bb| and damping ratio \u2212Re "
           "\u03bb/|\u03bb| "
           "of each mode; - where a mode does not oscillate.\n"
           "decay \u03c3    min \u2212Re \u03bb over all eigenvalues: a free vibration dies out "
           "like "
           "e^(\u2212\u03c3t); fastest decay makes it largest.\n"
           "peak V     the main mass's largest amplitude under a harmonic force, over its static "
           "deflection, for 0 < \u03c9 \u2264 3\u03c91;\n"
           "           Den Hartog sets the two fixed points of V equal, H\u221e exact makes "
           "the highest peak least.\n"
           "h2         (1/\u03c91)\u00b7\u222bV\u00b2 d\u03c9, the main mass's mean-square "
           "response to a white-noise force; the H2 tuning makes it least.\n"
           "figure     what abstimmung minimises: (c1/2)\u00b7x1\u00b2 + (c2/2)\u00b7x2\u00b2 + "
           "(d2/2)\u00b7v2\u00b2 at the end of the free vibration, t = "
        << standardlauf::schritte * standardlauf::schrittweite << ".\n";
}
