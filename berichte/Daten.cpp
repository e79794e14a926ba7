#include "Daten.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <sstream>

#include <unistd.h>

#include "Dateisatz.h"
#include "IntegratorRuKu.h"
#include "Lauf.h"
#include "ModellTilger.h"
#include "Tilgersystem.h"
#include "Vergleichstabelle.h"
#include "Verstimmung.h"

namespace {

// The text of a file's stream. A stream that could not grow (out of memory)
// keeps what it had and sets badbit instead of throwing: that would be a
// truncated file written as if whole.
std::string alsText(const std::ostringstream& aus) {
    if (aus.bad())
        throw std::bad_alloc();
    return aus.str();
}

// The rows of the pictures: start, search, the fixed-point rule and the least
// peak (Den Hartog and H∞ exact under a force, fixed points (base) and the
// computed least peak under ground acceleration), the fastest decay, and for
// the free vibration the figure's minimum; those the comparison has.
std::vector<Zeilenart> bildzeilen(const Vergleich& v, bool mitFigur) {
    const bool kraft = v.aufgabe.anregung == Anregung::kraft;
    std::vector<Zeilenart> arten = {Zeilenart::start, Zeilenart::suche,
                                    kraft ? Zeilenart::denHartog : Zeilenart::festpunkteBoden,
                                    kraft ? Zeilenart::hUnendlich : Zeilenart::optimumSpitze,
                                    Zeilenart::schnellsteAbklingung};
    if (mitFigur)
        arten.push_back(Zeilenart::figurMinimum);
    // A rule without a value for the model's μ (the fixed points under ground
    // acceleration for μ > 2) has no row, and so no curve.
    std::vector<Zeilenart> vorhanden;
    for (Zeilenart art : arten)
        for (const Zeile& z : v.zeilen)
            if (z.art == art) {
                vorhanden.push_back(art);
                break;
            }
    return vorhanden;
}

// V over ω/ω1 from 0.2 to 2.0 in 1000 intervals (no point falls on the
// detached absorber's resonance ω/ω1 = 1 exactly), for the detached absorber,
// the rows of the pictures, the computed least peak and every pair of the
// user's, each column named as its row in the TSV.
std::string frequenzgang(const Vergleich& v) {
    std::vector<const Zeile*> zeilen;
    for (Zeilenart art : bildzeilen(v, false))
        zeilen.push_back(&findeZeile(v, art));
    if (v.aufgabe.anregung == Anregung::kraft)
        zeilen.push_back(&findeZeile(v, Zeilenart::optimumSpitze));
    for (const Zeile& z : v.zeilen)
        if (z.art == Zeilenart::paar)
            zeilen.push_back(&z);
    std::vector<Tilgersystem> systeme = {
        Tilgersystem(v.aufgabe.modell, Kopplung{0.0, 0.0}, v.aufgabe.anregung)};
    for (const Zeile* z : zeilen)
        systeme.emplace_back(v.aufgabe.modell, Kopplung{z->c2, z->d2}, v.aufgabe.anregung);
    std::ostringstream aus;
    aus << "# omega_ratio\tdetached";
    for (const Zeile* z : zeilen)
        aus << '\t' << holeZeilenname(*z);
    aus << '\n';
    const double omega1 = systeme.front().holeOmega1();
    for (int k = 0; k <= 1000; ++k) {
        // The double nearest to the decimal 0.2 + k·0.0018, so that it prints so.
        const double r = (2000 + 18 * k) / 10000.0;
        aus << alsTsvZahl(r);
        for (const Tilgersystem& s : systeme)
            aus << '\t' << alsTsvZahl(s.berechneVergroesserung(r * omega1));
        aus << '\n';
    }
    return alsText(aus);
}

// x1 over the run, with verlauf's arithmetic and its full notation (precision
// = full): the line is written before the step, t advances by repeated
// addition.
std::string abklingen(const Vergleich& v) {
    const std::vector<Zeilenart> arten = bildzeilen(v, true);
    std::vector<std::vector<double>> spalten;
    std::vector<double> zeiten;
    for (Zeilenart art : arten) {
        const Zeile& z = findeZeile(v, art);
        ModellTilger modell(mitKopplung(v.aufgabe.modell, {z.c2, z.d2}));
        IntegratorRuKu integrator(&modell);
        std::vector<double> x1;
        zeiten.clear();
        double ende[4];
        laufe(
            integrator, v.aufgabe.lauf,
            [&](double t, const double* zustand) {
                zeiten.push_back(t);
                x1.push_back(zustand[0]);
            },
            ende);
        spalten.push_back(x1);
    }
    std::ostringstream aus;
    aus << "# t";
    for (Zeilenart art : arten)
        aus << '\t' << holeName(art);
    aus << '\n';
    for (std::size_t k = 0; k < zeiten.size(); ++k) {
        aus << alsTsvZahl(zeiten[k]);
        for (const std::vector<double>& x1 : spalten)
            aus << '\t' << alsTsvZahl(x1[k]);
        aus << '\n';
    }
    return alsText(aus);
}

// gnuplot's grid layout: one block per C2, a blank line after each.
std::string karteAlsText(const Raster& raster, const std::vector<double>& karte) {
    std::ostringstream aus;
    aus << "# C2\tD2\tfigure\n";
    for (int i = 0; i < raster.c2Anzahl; ++i) {
        for (int j = 0; j < raster.d2Anzahl; ++j)
            aus << alsTsvZahl(raster.c2(i)) << '\t' << alsTsvZahl(raster.d2(j)) << '\t'
                << alsTsvZahl(karte[raster.index(i, j)]) << '\n';
        aus << '\n';
    }
    return alsText(aus);
}

// The peak of every row, over the nominal static deflection, as the main
// system's frequency is taken from 0.7 to 1.3 times ω1 (121 points, each
// factor formed from its index; m1 and ζ1 kept), the absorber as tuned.
std::string verstimmung(const Vergleich& v) {
    std::ostringstream aus;
    aus << "# f1_factor";
    for (const Zeile& z : v.zeilen)
        aus << '\t' << holeZeilenname(z);
    aus << '\n';
    for (int k = 0; k <= 120; ++k) {
        const double faktor = (700 + 5 * k) / 1000.0; // the double nearest 0.7 + k·0.005
        aus << alsTsvZahl(faktor);
        for (const Zeile& z : v.zeilen)
            aus << '\t'
                << alsTsvZahl(berechneVerstimmteSpitze(v.aufgabe.modell, {z.c2, z.d2},
                                                       v.aufgabe.anregung, faktor));
        aus << '\n';
    }
    return alsText(aus);
}

std::string pfad(const Vergleich& v) {
    std::ostringstream aus;
    aus << "# iteration\tC2\tD2\n";
    for (std::size_t i = 0; i < v.pfad.size(); ++i)
        aus << i << '\t' << alsTsvZahl(v.pfad[i].c2) << '\t' << alsTsvZahl(v.pfad[i].d2) << '\n';
    return alsText(aus);
}

// The table's TSV, its header a comment, and last a comment line "# model"
// and, in one field, the model and the run as NAME=VALUE words, for the
// pictures' titles.
std::string abstimmungen(const Vergleich& v) {
    std::ostringstream aus;
    aus << "# ";
    schreibeTsv(aus, v);
    const Modelldaten& m = v.aufgabe.modell;
    const Laufdaten& l = v.aufgabe.lauf;
    aus << "# model\tm1=" << alsTsvZahl(m.m1) << " c1=" << alsTsvZahl(m.c1)
        << " d1=" << alsTsvZahl(m.d1) << " m2=" << alsTsvZahl(m.m2) << " c2=" << alsTsvZahl(m.c2)
        << " d2=" << alsTsvZahl(m.d2) << " x1=" << alsTsvZahl(l.x1) << " v1=" << alsTsvZahl(l.v1)
        << " h=" << alsTsvZahl(l.h) << " steps=" << l.schritte << " excitation="
        << (v.aufgabe.anregung == Anregung::kraft ? "force" : "base") << '\n';
    return alsText(aus);
}

} // namespace

const std::vector<std::string> datennamen = {"frequenzgang.tsv", "abklingen.tsv",
                                             "karte.tsv",        "pfad.tsv",
                                             "abstimmungen.tsv", "verstimmung.tsv"};

std::string legeOrdnerAn(const std::string& ordner) {
    std::error_code systemgrund;
    std::filesystem::create_directories(ordner, systemgrund);
    if (systemgrund)
        return "cannot create " + ordner + ": " + systemgrund.message();
    if (!std::filesystem::is_directory(ordner, systemgrund))
        return "cannot create " + ordner + ": " + std::strerror(ENOTDIR);
    return {};
}

std::vector<std::string> holeFehlendeOrdner(const std::string& ordner) {
    std::vector<std::string> fehlend;
    std::error_code grund;
    for (std::filesystem::path p = std::filesystem::absolute(ordner, grund).lexically_normal();
         !grund && !p.empty() && !std::filesystem::exists(p, grund) && p != p.parent_path();
         p = p.parent_path())
        fehlend.push_back(p.string());
    return fehlend;
}

void entferneLeereOrdner(const std::vector<std::string>& ordner) {
    for (const std::string& o : ordner)
        if (rmdir(o.c_str()) != 0)
            return;
}

std::string schreibeDaten(const std::string& ordner, const Vergleich& vergleich,
                          const Raster& raster, const std::vector<double>& karte) {
    // The contents first; a run that fails (for want of memory, too) leaves
    // no folder it made.
    std::vector<Datei> satz;
    {
        const std::string inhalte[] = {frequenzgang(vergleich),     abklingen(vergleich),
                                       karteAlsText(raster, karte), pfad(vergleich),
                                       abstimmungen(vergleich),     verstimmung(vergleich)};
        for (std::size_t k = 0; k < datennamen.size(); ++k)
            satz.push_back({ordner + "/" + datennamen[k], inhalte[k]});
    }
    const std::vector<std::string> neu = holeFehlendeOrdner(ordner);
    try {
        std::string meldung = legeOrdnerAn(ordner);
        if (meldung.empty())
            meldung = ersetzeDateisatz(satz, Namensart::eigen);
        if (!meldung.empty())
            entferneLeereOrdner(neu);
        return meldung;
    } catch (...) {
        entferneLeereOrdner(neu);
        throw;
    }
}

std::string pruefeDatenordner(const std::string& ordner) {
    return pruefeOrdner(ordner, datennamen);
}
