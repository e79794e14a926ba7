/*
 * Evaluates a grid over ζ1 and μ, each point on its own from a normalised model, so the points can
 * be handed out as jobs. A job's index encodes both coordinates and is also its slot in the
 * preallocated result, so no two jobs write the same element. A point gathers its tunings first
 * and is measured against the best values afterwards. The two charts run one after the other and
 * share one progress count.
 */
#include "Entwurfsdiagramme.h"

#include <cmath>

#include "Abstimmungen.h"
#include "Tilgerdaten.h"
#include "Vergleich.h"

const double entwurfZeta1[5] = {0, 0.01, 0.02, 0.05, 0.1};

double entwurfMu(int i, int n) {
    // With n = 60, i = 0 gives 0.005 and i = 59 gives 0.005·200 = 1. n must be at least 2, since n
    // = 1 makes the exponent 0/0.
    return 0.005 * std::pow(200.0, i / static_cast<double>(n - 1));
}

namespace {

Entwurfswert alsWert(Zeilenart art, Kopplung k, const Modelldaten& m, const Tilgerdaten& d,
                     Anregung anregung) {
    const Kriterien w = berechneKriterien(m, k, anregung);
    const double nan = std::nan("");
    // The trailing NaNs hold the places of the three distances, which need the best values and so
    // wait until the optima's rows exist.
    return {art,
            berechneFrequenzverhaeltnis(k, d),
            berechneDaempfungsgrad(k, d),
            w.spitze,
            w.h2,
            w.abklingrate,
            nan,
            nan,
            nan};
}

} // namespace

Entwurfspunkt berechneEntwurfspunkt(double mu, double zeta1, Anregung anregung) {
    // m1 = c1 = 1 and d1 = 2ζ1, so that the model's μ and ζ1 are these to the bit.
    const Modelldaten m{1, 1, 2 * zeta1, mu, 0, 0};
    const Tilgerdaten d = berechneTilgerdaten(m);
    Entwurfspunkt punkt{mu, zeta1, {}};
    const Regelsatz r = berechneRegelsatz(m, anregung);
    punkt.werte.push_back(alsWert(Zeilenart::optimumSpitze, r.optima.spitze.paar, m, d, anregung));
    punkt.werte.push_back(alsWert(Zeilenart::optimumH2, r.optima.h2.paar, m, d, anregung));
    punkt.werte.push_back(
        alsWert(Zeilenart::optimumAbklingung, r.optima.abklingung.paar, m, d, anregung));
    // regeln and paare run in parallel: the same index gives a rule and its tuning.
    for (std::size_t i = 0; i < r.regeln.size(); ++i)
        punkt.werte.push_back(alsWert(r.regeln[i].art, r.paare[i], m, d, anregung));
    // Relies on the order of the calls above: row 0 is the peak optimum, row 1 the H2 optimum, row
    // 2 the decay optimum.
    const Bestwerte beste{punkt.werte[0].spitze, punkt.werte[1].h2, punkt.werte[2].abklingrate};
    for (Entwurfswert& w : punkt.werte)
        beste.setzeAbstaende(w);
    return punkt;
}

std::vector<Entwurfspunkt> berechneEntwurf(Anregung anregung, const Verteilung& verteilung,
                                           int anzahlMu, const Fortschrittsmeldung& meldung) {
    const int anzahl = static_cast<int>(std::size(entwurfZeta1)) * anzahlMu;
    std::vector<Entwurfspunkt> punkte(static_cast<std::size_t>(anzahl));
    verteilung(
        anzahl,
        [&](int i) {
            // For anzahlMu = 60, job 61 is ζ1 index 61 / 60 = 1 (0.01) and μ index 61 % 60 = 1.
            punkte[static_cast<std::size_t>(i)] = berechneEntwurfspunkt(
                entwurfMu(i % anzahlMu, anzahlMu), entwurfZeta1[i / anzahlMu], anregung);
        },
        meldung);
    return punkte;
}

Entwurfsdiagramme berechneEntwurfsdiagramme(const Verteilung& verteilung,
                                            const Fortschrittsmeldung& meldung) {
    // Shifts one chart's count into the joint run: with 300 points a chart, the second chart's
    // first point is reported as 301 of 600. An empty meldung is passed on empty, because a
    // wrapper around it would look callable and then throw when called.
    const auto teil = [&](long long vorher) {
        return meldung ? Fortschrittsmeldung(
                             [&, vorher](long long k, long long n) { meldung(vorher + k, 2 * n); })
                       : Fortschrittsmeldung();
    };
    const long long jeKarte = static_cast<long long>(std::size(entwurfZeta1)) * entwurfAnzahlMu;
    Entwurfsdiagramme d;
    d.kraft = berechneEntwurf(Anregung::kraft, verteilung, entwurfAnzahlMu, teil(0));
    d.boden = berechneEntwurf(Anregung::boden, verteilung, entwurfAnzahlMu, teil(jeKarte));
    return d;
}
