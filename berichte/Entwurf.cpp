/*
 * Formats the two design charts, for a force and for ground motion, and replaces their files as
 * one set. Both texts are finished before the folder is touched, and the names checked by
 * pruefeEntwurfsordner must stay the ones schreibeEntwurf writes.
 */
#include "Entwurf.h"

#include <sstream>

#include "Dateisatz.h"
#include "Daten.h"
#include "Tsv.h"

std::string alsEntwurfTsv(const std::vector<Entwurfspunkt>& punkte) {
    std::ostringstream aus;
    aus << "mu\tzeta1";
    // The eight numbers written for each tuning below follow this order; change both together.
    const char* endungen[] = {"_f",     "_zeta",         "_peak",       "_h2",
                              "_decay", "_peak_vs_best", "_h2_vs_best", "_decay_vs_best"};
    // The headings come from the first point alone, so every point must hold the same tunings in
    // the same order. Without points only mu and zeta1 are named.
    if (!punkte.empty())
        for (const Entwurfswert& w : punkte.front().werte)
            for (const char* endung : endungen)
                aus << '\t' << holeName(w.art) << endung;
    aus << '\n';
    for (const Entwurfspunkt& p : punkte) {
        aus << alsTsvZahl(p.mu) << '\t' << alsTsvZahl(p.zeta1);
        for (const Entwurfswert& w : p.werte)
            for (double zahl : {w.f, w.zeta, w.spitze, w.h2, w.abklingrate, w.spitzeAbstand,
                                w.h2Abstand, w.abklingAbstand})
                aus << '\t' << alsTsvZahl(zahl);
        aus << '\n';
    }
    return aus.str();
}

std::string schreibeEntwurf(const std::string& ordner, const Entwurfsdiagramme& diagramme) {
    const std::string kraft = alsEntwurfTsv(diagramme.kraft);
    const std::string boden = alsEntwurfTsv(diagramme.boden);
    const std::string ordnerMeldung = legeOrdnerAn(ordner);
    if (!ordnerMeldung.empty())
        return ordnerMeldung;
    return ersetzeDateisatz(
        {{ordner + "/entwurf-force.tsv", kraft}, {ordner + "/entwurf-base.tsv", boden}},
        Namensart::eigen);
}

std::string pruefeEntwurfsordner(const std::string& ordner) {
    return pruefeOrdner(ordner, {"entwurf-force.tsv", "entwurf-base.tsv"});
}
