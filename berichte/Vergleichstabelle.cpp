/*
 * Renders a computed comparison in two forms: tab-separated lines for other programs, and an
 * aligned table with remarks and a legend for people. Both walk the one column list, spalten, and
 * read each value through its member pointer, so a column is added in one place. The forms part at
 * the number: the TSV keeps the raw value, while the table rounds it, scales shares to per cent
 * and picks between "-" and "nan". Row names and remarks come from shared helpers, and the remarks
 * text is identical in both outputs.
 */
#include "Vergleichstabelle.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "Bezeichnungen.h"
#include "Spalten.h"
#include "Tilgerdaten.h"

namespace {

// The columns after the name, described once for the table and the TSV.
struct Spalte {
    // Written as it stands into the header line, so it must hold no tab or line break.
    const char* tsv;  // the TSV header
    const char* oben; // the table's two header lines
    const char* unten;
    double Zeile::*feld;
    // For people, a NaN is "-" where it means that there is no such number
    // (a mode that does not oscillate, an absorber without a spring), and
    // "nan" where a number could not be computed.
    bool nanHeisstKeine;
    // schreibeBloecke prints only the entries whose number matches the block being built, so a
    // value other than 1 or 2 would appear in the TSV alone.
    int block;    // of the table for people: 1 tuning and modes, 2 criteria
    // The stored value stays a fraction: 0.05 is "5.00" in the table and 0.05 in the TSV.
    bool prozent; // shown in per cent there
};

const Spalte spalten[] = {
    {"C2", "C2", "stiffness", &Zeile::c2, false, 1, false},
    {"D2", "D2", "damping", &Zeile::d2, false, 1, false},
    {"freq_ratio", "\u03c9a/\u03c91", "f", &Zeile::frequenzverhaeltnis, true, 1, false},
    {"damping_ratio", "\u03b6", "absorber", &Zeile::daempfungsgrad, true, 1, false},
    {"mode1_omega", "mode 1", "\u03c9", &Zeile::mode1Omega, true, 1, false},
    {"mode1_zeta", "", "\u03b6", &Zeile::mode1Zeta, true, 1, false},
    {"mode2_omega", "mode 2", "\u03c9", &Zeile::mode2Omega, true, 1, false},
    {"mode2_zeta", "", "\u03b6", &Zeile::mode2Zeta, true, 1, false},
    {"decay_rate", "decay", "rate \u03c3", &Zeile::abklingrate, false, 2, false},
    {"peak", "peak", "V", &Zeile::spitze, false, 2, false},
    {"peak_omega", "peak at", "\u03c9", &Zeile::spitzenOmega, true, 2, false},
    {"h2", "h2", "", &Zeile::h2, false, 2, false},
    {"figure", "figure", "", &Zeile::figur, false, 2, false},
    {"peak_vs_best", "peak", "+%", &Zeile::spitzeAbstand, false, 2, true},
    {"h2_vs_best", "h2", "+%", &Zeile::h2Abstand, false, 2, true},
    {"decay_vs_best", "decay", "\u2212%", &Zeile::abklingAbstand, false, 2, true},
    {"peak_f1_pm10", "peak at", "f1\u00b110%", &Zeile::spitzeVerstimmt, false, 2, false},
};

// The unit of a column's numbers for people, the model's SI units (the
// README's "Your own absorber"); "" for a ratio.
const char* holeEinheit(const Spalte& spalte) {
    // Columns are recognised by the member they point to, not by their header text. A new column
    // with a unit needs a case here, otherwise it is shown as a plain ratio.
    if (spalte.feld == &Zeile::c2)
        return "N/m";
    if (spalte.feld == &Zeile::d2)
        return "N\u00b7s/m";
    if (spalte.feld == &Zeile::mode1Omega || spalte.feld == &Zeile::mode2Omega ||
        spalte.feld == &Zeile::spitzenOmega)
        return "rad/s";
    if (spalte.feld == &Zeile::abklingrate)
        return "1/s";
    return "";
}

// For people: five significant digits.
std::string fuerMenschen(double wert, const Spalte& spalte, bool ohnePaar) {
    // In a row without a pair nothing was computed, so its NaN must not read as "there is no such
    // number"; it goes on to formatiere like the NaN of any other column.
    if (std::isnan(wert) && spalte.nanHeisstKeine && !ohnePaar)
        return "-";
    if (!spalte.prozent || !std::isfinite(wert))
        return formatiere(wert, 5);
    // Per cent to two decimals; a shortfall below that but above the optima's
    // accuracy (1e-9) as <0.01.
    char puffer[40];
    const double prozent = 100 * wert + 0.0;
    if (std::abs(wert) >= 1e-9 && std::abs(prozent) < 0.005)
        return prozent > 0 ? "<0.01" : ">-0.01";
    if (std::abs(wert) < 1e-9)
        return "0.00";
    // From 10000 per cent on, two decimals say nothing more, and a huge value in "%.2f" would need
    // hundreds of characters and be cut off by the buffer.
    if (std::abs(prozent) >= 1e4)
        return formatiere(prozent, 5);
    std::snprintf(puffer, sizeof puffer, "%.2f", prozent);
    return puffer;
}

} // namespace

std::string beschreibeZeile(const Zeile& z) {
    // Twelve digits, where the columns show five, so that couplings that look alike in the table
    // can still be told apart by name.
    const auto mitPaar = [&z](const char* vorne) {
        return std::string(vorne) + " (" + formatiere(z.c2, 12) + ", " + formatiere(z.d2, 12) + ")";
    };
    // A start taken from Den Hartog's tuning is named by its origin, because the model itself
    // supplied no coupling to quote.
    if (z.art == Zeilenart::start)
        return z.startNachDenHartog ? "start (Den Hartog)" : mitPaar("start");
    return z.art == Zeilenart::paar ? mitPaar("pair") : holeBezeichnung(z.art);
}

std::string beschreibeBemerkung(const Zeile& z) {
    // The search's reason replaces all other remarks. The checks below judge computed numbers, and
    // a row without a pair has none.
    if (z.ohnePaar)
        return beschreibeSuchgrund(z.suchergebnis);
    std::vector<std::string> b;
    if (z.startNachDenHartog)
        b.push_back("the model gives no coupling (c2, d2): the search starts from Den Hartog's "
                    "tuning");
    // The stability remark comes first; the later checks are independent of it and may add to it,
    // so one row can carry several.
    switch (z.stabilitaet) {
    case Stabilitaet::unbestimmt:
        b.push_back("not a number");
        break;
    case Stabilitaet::asymptotisch:
        if (z.abklingrate == 0)
            b.push_back("\u03c3 below the range of double");
        else if (z.ungenau)
            b.push_back("\u03c3, its mode's \u03b6 and the peak only to \u00b1" +
                        formatiere(z.abklingfehler, 1));
        // For a stable system both values are finite in theory, so infinity here means overflow.
        // The test stays inside this branch because an undamped or unstable row is already
        // explained by its own remark.
        if (std::isinf(z.spitze) || std::isinf(z.h2))
            b.push_back("peak and h2 beyond the range of double");
        break;
    case Stabilitaet::ungedaempft:
        b.push_back("undamped");
        break;
    case Stabilitaet::instabil:
        b.push_back("unstable");
        break;
    }
    if (std::isnan(z.mode1Omega) || std::isnan(z.mode2Omega))
        b.push_back("a mode does not oscillate");
    if (z.kappungen != 0)
        b.push_back("stopped at its cap: " + beschreibeKappungen(z.kappungen));
    // Catches NaN as well as both infinities.
    if (!std::isfinite(z.figur))
        b.push_back("figure: the run overflows");
    if (z.suchergebnis.hinweis != Suchhinweis::keiner)
        b.push_back(beschreibeSuchhinweis(z.suchergebnis));
    // The separator goes before each remark but the first, for example "undamped; a mode does not
    // oscillate".
    std::string text;
    for (const std::string& t : b)
        text += (text.empty() ? "" : "; ") + t;
    return text;
}

// Since the numbers read back exactly, two different couplings get different names, which the 12
// digits of beschreibeZeile do not guarantee.
std::string holePaarname(Kopplung k) {
    return "pair " + alsTsvZahl(k.c2) + "," + alsTsvZahl(k.d2);
}

// Unlike beschreibeZeile, only a pair carries its coupling in the name; the start keeps its kind's
// fixed name.
std::string holeZeilenname(const Zeile& zeile) {
    return zeile.art == Zeilenart::paar ? holePaarname({zeile.c2, zeile.d2}) : holeName(zeile.art);
}

// Every line has 20 fields: the name, the 17 entries of spalten, the excitation and the remark.
// The excitation belongs to the whole comparison and is repeated on each row, so that a row can be
// read alone.
void schreibeTsv(std::ostream& aus, const Vergleich& vergleich) {
    const char* anregung = vergleich.aufgabe.anregung == Anregung::kraft ? "force" : "base";
    aus << "name";
    for (const Spalte& spalte : spalten)
        aus << '\t' << spalte.tsv;
    aus << "\texcitation\tremark\n";
    for (const Zeile& z : vergleich.zeilen) {
        aus << holeZeilenname(z);
        for (const Spalte& spalte : spalten)
            aus << '\t' << alsTsvZahl(z.*spalte.feld);
        // A remark is one field: a tab or a line break in a search's reason
        // (an exception's text) becomes a blank.
        std::string bemerkung = beschreibeBemerkung(z);
        for (char& c : bemerkung)
            if (c == '\t' || c == '\n' || c == '\r')
                c = ' ';
        aus << '\t' << anregung << '\t' << bemerkung << '\n';
    }
}

namespace {

std::string rechtsbuendig(const std::string& text, std::size_t b) {
    return std::string(b > holeBreite(text) ? b - holeBreite(text) : 0, ' ') + text;
}

std::string linksbuendig(const std::string& text, std::size_t b) {
    return text + std::string(b > holeBreite(text) ? b - holeBreite(text) : 0, ' ');
}

// The model, its ratios and the excitation, and what the rows rest on.
void schreibeTabellenkopf(std::ostream& aus, const Vergleich& vergleich) {
    const Tilgerdaten d = berechneTilgerdaten(vergleich.aufgabe.modell);
    const bool boden = vergleich.aufgabe.anregung == Anregung::boden;
    aus << "Absorber tunings for m1 = " << d.m1 << " kg, c1 = " << d.c1 << " N/m, d1 = " << d.d1
        << " N\u00b7s/m, m2 = " << d.m2 << " kg\n\u03c91 = \u221a(c1/m1) = " << d.omega1
        << " rad/s, \u03bc = m2/m1 = " << formatiere(d.mu, 5)
        << ", \u03b61 = " << formatiere(d.zeta1, 5) << "\n"
        << (boden ? "Excitation: base, a harmonic acceleration of the ground; V = "
                    "\u03c91\u00b2\u00b7|X1/a|."
                  : "Excitation: force, a harmonic force on the main mass; V = c1\u00b7|X1/F|.")
        << "\n";
    // An empty text means the scale is usable; otherwise the text is the reason and is put into
    // the sentence.
    const std::string massstab = pruefeMassstab(vergleich.aufgabe.modell);
    if (!massstab.empty())
        aus << "The rules, the optima and the figure's minimum have no numbers: " << massstab
            << ".\n";
    // The rules named depend on the excitation, so the sentence switches its names along with
    // boden. With d1 = 0 the assumption holds and nothing is printed.
    if (d.d1 != 0)
        aus << (boden ? "Fixed points (base), H2 (base)" : "Den Hartog, H\u221e exact, H2")
            << " and fastest decay assume d1 = 0; " << (boden ? "Tsai\u2013Lin" : "Ioi\u2013Ikeda")
            << " and Sadek take \u03b61 in.\n";
    for (const KlassischeAbstimmung& r :
         berechneAusgelasseneRegeln(d.mu, d.zeta1, vergleich.aufgabe.anregung))
        aus << holeBezeichnung(r.art)
            << " is left out: for this \u03bc and \u03b61 it gives no absorber (f = "
            << formatiere(r.f, 5) << ", \u03b6 = " << formatiere(r.zeta, 5) << ").\n";
    aus << "\n";
}

// Two blocks, so that each fits in 120 columns: the tuning and its modes,
// then the criteria and how far each is from the best.
void schreibeBloecke(std::ostream& aus, const std::vector<Zeile>& zeilen) {
    for (int block = 1; block <= 2; ++block) {
        // Three header lines: upper title, lower title, unit. The first cell of each belongs to
        // the row names, hence "tuning" in the middle one.
        std::vector<std::vector<std::string>> kopf = {{""}, {"tuning"}, {""}};
        for (const Spalte& spalte : spalten)
            if (spalte.block == block) {
                kopf[0].push_back(spalte.oben);
                kopf[1].push_back(spalte.unten);
                kopf[2].push_back(holeEinheit(spalte));
            }
        // A closing empty cell on every line. drucke treats the last cell as unaligned trailing
        // text, so without it the last real column would lose its right alignment.
        for (auto& zeile : kopf)
            zeile.push_back("");
        std::vector<std::vector<std::string>> koerper;
        for (const Zeile& z : zeilen) {
            std::vector<std::string> zeile = {beschreibeZeile(z)};
            for (const Spalte& spalte : spalten)
                if (spalte.block == block)
                    zeile.push_back(fuerMenschen(z.*spalte.feld, spalte, z.ohnePaar));
            zeile.push_back("");
            koerper.push_back(zeile);
        }

        // Each column is as wide as its widest cell in header and body. The widths are sized from
        // the first header line, so header and body must be filled by the same block filter and
        // have equally many cells.
        std::vector<std::size_t> b(kopf[0].size(), 0);
        for (const std::vector<std::vector<std::string>>* teil : {&kopf, &koerper})
            for (const auto& zeile : *teil)
                for (std::size_t s = 0; s < zeile.size(); ++s)
                    b[s] = std::max(b[s], holeBreite(zeile[s]));

        auto drucke = [&](const std::vector<std::string>& zeile) {
            std::string text = linksbuendig(zeile[0], b[0]);
            for (std::size_t s = 1; s + 1 < zeile.size(); ++s)
                text += "  " + rechtsbuendig(zeile[s], b[s]);
            if (!zeile.back().empty())
                text += "  " + zeile.back();
            // Drops the padding left by empty cells at the end. For a line of blanks alone
            // find_last_not_of gives npos, and npos + 1 wraps to 0, which clears the whole line.
            text.erase(text.find_last_not_of(' ') + 1);
            aus << text << '\n';
        };
        for (const auto& zeile : kopf)
            drucke(zeile);
        for (const auto& zeile : koerper)
            drucke(zeile);
        if (block == 1)
            aus << '\n';
    }
}

// What the numbers of a row do not say, below the blocks so that they stay
// narrow.
void schreibeBemerkungen(std::ostream& aus, const std::vector<Zeile>& zeilen) {
    // The heading waits for the first row that has something to say, so a table without remarks
    // gets no empty section.
    bool ersteBemerkung = true;
    for (const Zeile& z : zeilen) {
        const std::string bemerkung = beschreibeBemerkung(z);
        if (!bemerkung.empty()) {
            if (ersteBemerkung)
                aus << "\nRemarks:\n";
            ersteBemerkung = false;
            aus << beschreibeZeile(z) << ": " << bemerkung << '\n';
        }
    }
}

// What each column means.
void schreibeLegende(std::ostream& aus, const Vergleich& vergleich) {
    const bool boden = vergleich.aufgabe.anregung == Anregung::boden;
    // The end time is steps times step size, so 2001 steps of 0.005 are shown as t = 10.005.
    aus << "\n"
           "\u03b61         d1/(2\u221a(c1\u00b7m1)), the main system's own damping ratio.\n"
           "f, \u03b6       the absorber's own frequency \u221a(C2/m2) over \u03c91, and its "
           "damping "
           "ratio D2/(2\u221a(C2\u00b7m2)).\n"
           "mode \u03c9, \u03b6  natural frequency |\u03bb| and damping ratio \u2212Re "
           "\u03bb/|\u03bb| "
           "of each mode the main mass shows.\n"
           "decay \u03c3    min \u2212Re \u03bb over those modes: a free vibration dies out like "
           "e^(\u2212\u03c3t); fastest decay makes it largest.\n"
           "peak V     the main mass's largest amplitude under the harmonic excitation, over its "
           "static value, over all \u03c9 > 0;\n"
           "           the fixed-point rules set V's two fixed points equal, the least peak makes "
           "the highest peak least.\n"
           "h2         (1/\u03c91)\u00b7\u222bV\u00b2 d\u03c9, the main mass's mean-square "
           "response to white-noise excitation; the H2 rules make it least.\n"
           "figure     what abstimmung minimises: (c1/2)\u00b7x1\u00b2 + (c2/2)\u00b7x2\u00b2 + "
           "(d2/2)\u00b7v2\u00b2 at the end of the free vibration, t = "
        << vergleich.aufgabe.lauf.schritte * vergleich.aufgabe.lauf.h
        << ".\n"
           "+%, \u2212%     how far the peak and h2 lie above the computed optimum's, and \u03c3 "
           "below the largest (optima to 1e-9).\n"
           "f1\u00b110%     the worst peak for the main system's frequency anywhere within "
           "\u00b110 % of f1 (c1\u00b7r\u00b2, d1\u00b7r), the absorber as tuned;\n"
           "           the amplitude over the nominal static deflection "
        << (boden ? "a/\u03c91\u00b2" : "F/c1")
        << ", so that it compares with the peak V.\n"
           "-, nan     - where there is no such number (a mode that does not oscillate), nan "
           "where none could be computed.\n";
}

} // namespace

// The parts are written straight to the stream in reading order. The remarks and the legend each
// begin with their own line break, so they stay separated even when there are no remarks.
void schreibeTabelle(std::ostream& aus, const Vergleich& vergleich) {
    schreibeTabellenkopf(aus, vergleich);
    schreibeBloecke(aus, vergleich.zeilen);
    schreibeBemerkungen(aus, vergleich.zeilen);
    schreibeLegende(aus, vergleich);
}
