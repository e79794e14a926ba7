/*
 * Forms the contents of three tab-separated files in memory and returns them with their paths;
 * nothing is written to disk here. The two curve tables are computed anew from the Auslegung: a
 * Frequenzgang yields dimensionless amplitudes or peaks, and berechneBezug supplies the factor
 * that gives them units. Column headings and values come from separate loops or lists, so their
 * orders must agree.
 */
#include "Bilder.h"

#include <sstream>

#include "Bericht.h"
#include "Vergleich.h"

namespace {

// An unknown name gives the last design, so entwuerfe must not be empty. The result refers into a
// and is valid as long as a is.
const Entwurfszeile& findeEntwurf(const Auslegung& a, const std::string& name) {
    for (const Entwurfszeile& z : a.entwuerfe)
        if (z.name == name)
            return z;
    return a.entwuerfe.back();
}

// Must stay free of tabs and line breaks, as info puts it into a single cell.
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

std::string info(const Auslegung& a) {
    const bool weg = a.aufgabe.antwort == Antwort::weg;
    std::ostringstream aus;
    // The number of designs tells a reader how many columns follow "bare" in the band file.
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
    // The order bare, recommended, least-peak is that of the headings below. The factor 1.0 puts
    // the structure at its nominal frequency.
    const Frequenzgang gaenge[] = {Frequenzgang(a.zeta1, 1.0, nullptr, t.anregung),
                                   Frequenzgang(a.zeta1, 1.0, &empfohlen.entwurf, t.anregung),
                                   Frequenzgang(a.zeta1, 1.0, &spitze.entwurf, t.anregung)};
    // Turns the dimensionless curves into m and m/s²: a force of 100 N on 10000 N/m gives a
    // reference of 0.01 m.
    const double bezugWeg = berechneBezug(Groesse::weg, t.m1, t.c1, t.anregung, t.amplitude);
    const double bezugBeschl =
        berechneBezug(Groesse::beschleunigung, t.m1, t.c1, t.anregung, t.amplitude);
    std::ostringstream aus;
    // Named by their role, as the recommended design may be the least-peak one
    // (u = 0); auslegung.tsv names the recommended design.
    aus << "# frequency_hz\tbare_displacement\trecommended_displacement\t"
           "least-peak_displacement\tbare_acceleration\trecommended_acceleration\t"
           "least-peak_acceleration\n";
    // With u = 0.2 this runs from 0.4 to 1.8, with u = 0 from 0.5 to 1.5.
    const double von = 0.5 * (1 - t.unsicherheit), bis = 1.5 * (1 + t.unsicherheit);
    for (int k = 0; k <= 1600; ++k) {
        // The product is a double before the division, so nothing is truncated. For u = 0, k = 800
        // hits Ω = 1 exactly, where an undamped bare structure has an infinite amplitude.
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
    const Groesse g = alsGroesse(t.antwort);
    const double bezug = berechneBezug(g, t.m1, t.c1, t.anregung, t.amplitude);
    // Without a band the plot still needs a width: w = 0.1 gives r from 0.8 to 1.2 in steps of
    // 0.0025.
    const double w = t.unsicherheit > 0 ? t.unsicherheit : 0.1;
    std::ostringstream aus;
    aus << "# frequency_factor\tbare";
    for (const Entwurfszeile& z : a.entwuerfe)
        aus << '\t' << z.name;
    aus << '\n';
    for (int k = 0; k <= 160; ++k) {
        // From u = 0.5 on, 1 − 2w is no longer positive, and the structure would have no
        // stiffness. With u = 0.6 the first value, −0.2, becomes 0.001, as do the next ones below
        // the floor.
        const double r = std::max(1 - 2 * w + 4 * w * k / 160, 1e-3);
        // A peak over all forcing frequencies, not an amplitude at one. r shifts the structure
        // while each absorber keeps its tuning, and bezug stays that of the nominal structure, so
        // the columns can be compared along r.
        aus << alsTsvZahl(r) << '\t'
            << alsTsvZahl(
                   static_cast<double>(
                       Frequenzgang(a.zeta1, r, nullptr, t.anregung).berechneSpitze(g).hoehe) *
                   bezug);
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

} // namespace

// All three texts exist before the list is returned, so an exception in one of them leaves the
// caller with no partial set.
std::vector<Datei> berechneBilddaten(const Auslegung& a, const std::string& ordner) {
    return {{ordner + "/auslegung.tsv", info(a)},
            {ordner + "/auslegung-frequenzgang.tsv", frequenzgang(a)},
            {ordner + "/auslegung-band.tsv", band(a)}};
}
