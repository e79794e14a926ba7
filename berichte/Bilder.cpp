/*
 * Turns finished designs into the tab-separated texts that pictures are drawn from, for one mode
 * with an absorber and for a structure of many degrees of freedom. The two builders at the end
 * write nothing to disk: they return pairs of path and content for the caller to store. Each text
 * comes from its own helper, which reads the design as const and shares no state with the others.
 * The one-mode curves are dimensionless until a reference from berechneBezug scales them; the
 * many-degree curves are scaled by the load's amplitude. There one list of frequencies is made
 * first and both tables are computed on it, so their rows line up.
 */
#include "Bilder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

#include "Bericht.h"
#include "Konstanten.h"
#include "Tsv.h"

namespace {

// Returns the first design of that name, or the last design where none has it, so the caller gets
// a reference without having to test for a miss. The list must hold at least one design, as back()
// of an empty vector is undefined.
const Entwurfszeile& findeEntwurf(const Auslegung& a, const std::string& name) {
    for (const Entwurfszeile& z : a.entwuerfe)
        if (z.name == name)
            return z;
    return a.entwuerfe.back();
}

// The mass ratio is formed here as m2/m1: 20 kg on 1000 kg prints μ = 0.02. The amplitude's unit
// follows the excitation, N for a force and m/s² for the ground.
std::string holeTitel(const Auslegung& a) {
    const Auslegungsaufgabe& t = a.aufgabe;
    std::ostringstream aus;
    aus << "structure " << alsBerichtszahl(t.m1) << " kg at " << alsBerichtszahl(a.f1hz)
        << " Hz, damping ratio " << alsBerichtszahl(a.zeta1) << "; absorber "
        << alsBerichtszahl(t.m2) << " kg (μ = " << alsBerichtszahl(t.m2 / t.m1) << "); "
        << (t.anregung == Anregung::kraft
                ? "force " + alsBerichtszahl(t.amplitude) + " N"
                : "ground acceleration " + alsBerichtszahl(t.amplitude) + " m/s²");
    return aus.str();
}

// The title is worded in the report's notation, while the numbers on their own lines go through
// alsTsvZahl for a program to read. The name on the recommended line is spelled as in the column
// headings of band, so the column can be found by it.
std::string info(const Auslegung& a) {
    const bool weg = a.aufgabe.antwort == Groesse::weg;
    std::ostringstream aus;
    aus << "name\tvalue\n"
        << "title\t" << holeTitel(a) << '\n'
        << "f1_hz\t" << alsTsvZahl(a.f1hz) << '\n'
        << "uncertainty\t" << alsTsvZahl(a.aufgabe.unsicherheit) << '\n'
        << "response\t" << (weg ? "displacement" : "acceleration") << '\n'
        << "unit\t" << (weg ? "m" : "m/s²") << '\n'
        << "recommended\t" << a.entwuerfe[static_cast<std::size_t>(a.empfohlen)].name << '\n'
        << "designs\t" << a.entwuerfe.size() << '\n';
    return aus.str();
}

// 1601 points of Ω = ω/ω1 from 0.5·(1 − u) to 1.5·(1 + u), each formed from its index.
std::string frequenzgang(const Auslegung& a) {
    const Auslegungsaufgabe& t = a.aufgabe;
    const Entwurfszeile& empfohlen = a.entwuerfe[static_cast<std::size_t>(a.empfohlen)];
    const Entwurfszeile& spitze = findeEntwurf(a, "optimum-peak");
    // The order is bare, recommended, least-peak, as in the heading below; both inner loops run
    // through it, so a change here must be made in the heading too. A null pointer stands for no
    // absorber, and 1.0 is the frequency factor that band varies: here the structure stays at its
    // nominal frequency.
    const Frequenzgang gaenge[] = {Frequenzgang(a.zeta1, 1.0, nullptr, t.anregung),
                                   Frequenzgang(a.zeta1, 1.0, &empfohlen.entwurf, t.anregung),
                                   Frequenzgang(a.zeta1, 1.0, &spitze.entwurf, t.anregung)};
    // The curves are dimensionless, and displacement and acceleration need different references,
    // so each quantity gets its own factor to m or m/s².
    const double bezugWeg = berechneBezug(Groesse::weg, t.m1, t.c1, t.anregung, t.amplitude);
    const double bezugBeschl =
        berechneBezug(Groesse::beschleunigung, t.m1, t.c1, t.anregung, t.amplitude);
    std::ostringstream aus;
    // Named by their role, as the recommended design may be the least-peak one
    // (u = 0); auslegung.tsv names the recommended design.
    aus << "# frequency_hz\tbare_displacement\trecommended_displacement\t"
           "least-peak_displacement\tbare_acceleration\trecommended_acceleration\t"
           "least-peak_acceleration\n";
    // With u = 0.1 the range is 0.45 to 1.65 in steps of 0.00075; with u = 0 it is 0.5 to 1.5, and
    // k = 800 falls on Ω = 1.
    const double von = 0.5 * (1 - t.unsicherheit), bis = 1.5 * (1 + t.unsicherheit);
    for (int k = 0; k <= 1600; ++k) {
        const double omega = von + (bis - von) * k / 1600;
        aus << alsTsvZahl(omega * a.f1hz);
        for (const Frequenzgang& g : gaenge)
            aus << '\t'
                << alsTsvZahl(static_cast<double>(
                                  g.berechneBetrag(Groesse::weg, static_cast<long double>(omega))) *
                              bezugWeg);
        for (const Frequenzgang& g : gaenge)
            aus << '\t'
                << alsTsvZahl(static_cast<double>(g.berechneBetrag(
                                  Groesse::beschleunigung, static_cast<long double>(omega))) *
                              bezugBeschl);
        aus << '\n';
    }
    return aus.str();
}

// 161 points of r from 1 − 2w to 1 + 2w, w = u or 0.1 where u = 0.
std::string band(const Auslegung& a) {
    const Auslegungsaufgabe& t = a.aufgabe;
    const Groesse g = t.antwort;
    // Formed once from the nominal m1 and c1 and used for every r, so that all rows share one
    // scale and can be compared.
    const double bezug = berechneBezug(g, t.m1, t.c1, t.anregung, t.amplitude);
    // With w = 0 all 161 rows would repeat r = 1, hence the substitute width.
    const double w = t.unsicherheit > 0 ? t.unsicherheit : 0.1;
    std::ostringstream aus;
    aus << "# frequency_factor\tbare";
    for (const Entwurfszeile& z : a.entwuerfe)
        aus << '\t' << z.name;
    aus << '\n';
    for (int k = 0; k <= 160; ++k) {
        // For w = 0.1, r runs from 0.8 to 1.2 in steps of 0.0025 and k = 80 gives 1. From w = 0.5
        // upwards 1 − 2w is no longer positive, and the floor keeps r above zero: with w = 0.6 the
        // first 14 rows all hold r = 0.001.
        const double r = std::max(1 - 2 * w + 4 * w * k / 160, 1e-3);
        aus << alsTsvZahl(r) << '\t'
            << alsTsvZahl(
                   static_cast<double>(
                       Frequenzgang(a.zeta1, r, nullptr, t.anregung).berechneSpitze(g).hoehe) *
                   bezug);
        // Each cell is a peak of its own, computed for a system built with this r, so the cost
        // grows as 161 times the number of designs plus one.
        for (const Entwurfszeile& z : a.entwuerfe)
            aus << '\t'
                << alsTsvZahl(static_cast<double>(Frequenzgang(a.zeta1, r, &z.entwurf, t.anregung)
                                                      .berechneSpitze(g)
                                                      .hoehe) *
                              bezug);
        aus << '\n';
    }
    return aus.str();
}

// ---- a structure of many degrees of freedom --------------------------------

using konstanten::pi;

// Whatever is neither acceleration nor drift reads as displacement.
const char* holeAntwortname(Groesse a) {
    return a == Groesse::beschleunigung ? "acceleration"
           : a == Groesse::drift        ? "drift"
                                        : "displacement";
}

// Degrees of freedom are counted from 0 in the data and from 1 in the text. A drift with index 0
// therefore reads "drift of the storey below dof 1".
std::string holeStrukturtitel(const Strukturaufgabe& a) {
    const Eigen::Index n = a.struktur.masse.size();
    std::ostringstream aus;
    aus << n << (n == 1 ? " degree" : " degrees") << " of freedom, masses";
    for (Eigen::Index i = 0; i < n; ++i)
        aus << (i > 0 ? ", " : " ") << alsBerichtszahl(a.struktur.masse[i]);
    aus << " kg; "
        << (a.eingang.art == Anregung::kraft
                ? "force " + alsBerichtszahl(a.amplitude) + " N on dof " +
                      std::to_string(a.eingang.freiheitsgrad + 1)
                : "ground acceleration " + alsBerichtszahl(a.amplitude) + " m/s\u00b2")
        << "; " << holeAntwortname(a.antwort.art)
        << (a.antwort.art == Groesse::drift ? " of the storey below dof " : " of dof ")
        << a.antwort.index + 1
        << (a.antwort.art == Groesse::beschleunigung ? " (absolute)"
            : a.antwort.art == Groesse::weg          ? " (relative to the ground)"
                                                     : "");
    return aus.str();
}

// The first design stands for all of them in the number of absorbers and their places; without
// designs the count is 0 and no absorber line follows.
std::string strukturinfo(const Strukturaufgabe& a, const Strukturauslegung& l) {
    const std::size_t tilger = l.entwuerfe.empty() ? 0 : l.entwuerfe.front().tilger.size();
    std::ostringstream aus;
    aus << "name\tvalue\n"
        << "title\t" << holeStrukturtitel(a) << '\n'
        << "response\t" << holeAntwortname(a.antwort.art) << '\n'
        << "response_dof\t" << a.antwort.index + 1 << '\n'
        << "unit\t" << (a.antwort.art == Groesse::beschleunigung ? "m/s\u00b2" : "m") << '\n'
        << "stroke_unit\tm\n"
        << "designs\t" << l.entwuerfe.size() << '\n'
        << "absorbers\t" << tilger << '\n';
    for (std::size_t k = 0; k < l.entwuerfe.size(); ++k)
        aus << "design_" << k + 1 << '\t' << l.entwuerfe[k].name << '\n';
    for (std::size_t j = 0; j < tilger; ++j)
        aus << "absorber_" << j + 1 << '\t' << l.entwuerfe.front().tilger[j].freiheitsgrad + 1
            << '\n';
    return aus.str();
}

// The angular frequencies of the curves (rad/s), ascending, each once.
std::vector<double> holeKreisfrequenzen(const Strukturauslegung& l) {
    // The upper end has to cover the modes with absorbers as well as the structure's own, since an
    // added absorber can shift the highest mode. A highest mode of 100 rad/s gives a grid up to
    // 125 rad/s in steps of 0.0625.
    double oben = 0;
    for (const Eigenform& e : l.moden)
        oben = std::max(oben, e.omega);
    std::vector<const Strukturentwurf*> alle = {&l.ohne};
    for (const Strukturentwurf& e : l.entwuerfe)
        alle.push_back(&e);
    for (const Strukturentwurf* e : alle)
        for (const Systemmode& m : e->moden)
            oben = std::max(oben, m.omega);
    oben *= 1.25;
    std::vector<double> w;
    for (int k = 0; k <= 2000; ++k)
        w.push_back(oben * k / 2000);
    // Leaves out peaks without a usable frequency. A NaN among the values would also break the
    // ordering that std::sort relies on.
    const auto nimm = [&w](const Normwert& n) {
        if (std::isfinite(n.omega) && n.omega >= 0)
            w.push_back(n.omega);
    };
    for (const Strukturentwurf* e : alle) {
        nimm(e->spitze);
        for (const Normwert& h : e->hub)
            nimm(h);
    }
    // Sorting must come first, as std::unique drops only equal neighbours. Only exactly equal
    // values merge; a peak very close to a grid point keeps its own row.
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

// |G(iω)|·amplitude of one input and output, at every ω of w.
std::vector<double> holeBetraege(const Strukturaufgabe& a, const std::vector<Tilger>& tilger,
                                 Ausgang ausgang, const std::vector<double>& w) {
    // The matrices are built once for the structure with these absorbers and then evaluated at
    // each ω; an empty list of absorbers gives the bare structure. The result is as long as w,
    // which alsTabelle needs.
    const Zustandsmatrizen z = berechneZustandsraum({a.struktur, tilger}, a.eingang, ausgang);
    std::vector<double> b;
    b.reserve(w.size());
    for (double omega : w)
        b.push_back(std::abs(berechneFrequenzgang(z, omega)) * a.amplitude);
    return b;
}

// Needs one name for each column and columns at least as long as w, as s[i] is not checked.
// Without columns the table still lists the frequencies.
std::string alsTabelle(const std::vector<std::string>& namen, const std::vector<double>& w,
                       const std::vector<std::vector<double>>& spalten) {
    std::ostringstream aus;
    aus << "# frequency_hz";
    for (const std::string& n : namen)
        aus << '\t' << n;
    aus << '\n';
    for (std::size_t i = 0; i < w.size(); ++i) {
        // f = ω/(2π)
        aus << alsTsvZahl(w[i] / (2 * pi));
        for (const std::vector<double>& s : spalten)
            aus << '\t' << alsTsvZahl(s[i]);
        aus << '\n';
    }
    return aus.str();
}

} // namespace

// The order matters: berechneStrukturbilddaten picks the names by position, for the information,
// the response and the stroke.
std::vector<std::string> holeStrukturbildnamen() {
    return {"struktur.tsv", "struktur-frequenzgang.tsv", "struktur-hub.tsv"};
}

std::vector<Datei> berechneStrukturbilddaten(const Strukturaufgabe& a, const Strukturauslegung& l,
                                             const std::string& ordner) {
    const std::vector<double> w = holeKreisfrequenzen(l);
    std::vector<std::string> namen = {"bare"};
    std::vector<std::vector<double>> spalten = {holeBetraege(a, {}, a.antwort, w)};
    for (const Strukturentwurf& e : l.entwuerfe) {
        namen.push_back(e.name);
        spalten.push_back(holeBetraege(a, e.tilger, a.antwort, w));
    }
    // The text has to be formed before the two lists are cleared, because they are filled again
    // for the stroke table.
    const std::string frequenzgang = alsTabelle(namen, w, spalten);
    namen.clear();
    spalten.clear();
    const std::size_t tilger = l.entwuerfe.empty() ? 0 : l.entwuerfe.front().tilger.size();
    // Absorbers outside and designs inside give the column order. With three designs, absorber 2
    // in the first design lands in column 1 + 3 + 1 = 5, the frequency being column 1.
    for (std::size_t j = 0; j < tilger; ++j)
        for (const Strukturentwurf& e : l.entwuerfe) {
            namen.push_back("absorber " + std::to_string(j + 1) + ": " + e.name);
            // Every design has the same absorbers (the model's, each band
            // of spread = N as N); one that had fewer would have no stroke.
            spalten.push_back(
                j < e.tilger.size()
                    ? holeBetraege(a, e.tilger, {Groesse::hub, static_cast<int>(j)}, w)
                    : std::vector<double>(w.size(), std::nan("")));
        }
    const std::vector<std::string> dateien = holeStrukturbildnamen();
    return {{ordner + "/" + dateien[0], strukturinfo(a, l)},
            {ordner + "/" + dateien[1], frequenzgang},
            {ordner + "/" + dateien[2], alsTabelle(namen, w, spalten)}};
}

// These three names also stand in holeFussgaengerbildnamen, since the footbridge's data begin with
// this set; a renamed file must be renamed there too.
std::vector<Datei> berechneBilddaten(const Auslegung& a, const std::string& ordner) {
    return {{ordner + "/auslegung.tsv", info(a)},
            {ordner + "/auslegung-frequenzgang.tsv", frequenzgang(a)},
            {ordner + "/auslegung-band.tsv", band(a)}};
}
