#include "Entwurf.h"

#include <cmath>
#include <sstream>

#include "Abstimmungen.h"
#include "Arbeitsteilung.h"
#include "Dateisatz.h"
#include "Daten.h"
#include "Vergleich.h"

const double entwurfZeta1[5] = {0, 0.01, 0.02, 0.05, 0.1};

double entwurfMu(int i, int n) {
    return 0.005 * std::pow(200.0, i / static_cast<double>(n - 1));
}

namespace {

Entwurfswert alsWert(const char* name, Kopplung k, const Modelldaten& m, const Tilgerdaten& d,
                     Anregung anregung) {
    const Kriterien w = berechneKriterien(m, k, anregung);
    const double nan = std::nan("");
    return {name,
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
    punkt.werte.push_back(alsWert("optimum-peak", r.optima.spitze.paar, m, d, anregung));
    punkt.werte.push_back(alsWert("optimum-h2", r.optima.h2.paar, m, d, anregung));
    punkt.werte.push_back(alsWert("optimum-decay", r.optima.abklingung.paar, m, d, anregung));
    for (std::size_t i = 0; i < r.regeln.size(); ++i)
        punkt.werte.push_back(alsWert(holeName(r.regeln[i].art), r.paare[i], m, d, anregung));
    const Bestwerte beste{punkt.werte[0].spitze, punkt.werte[1].h2, punkt.werte[2].abklingrate};
    for (Entwurfswert& w : punkt.werte)
        beste.setzeAbstaende(w);
    return punkt;
}

std::vector<Entwurfspunkt> berechneEntwurf(Anregung anregung, int threads, int anzahlMu,
                                           const Fortschrittsmeldung& meldung) {
    const int anzahl = static_cast<int>(std::size(entwurfZeta1)) * anzahlMu;
    std::vector<Entwurfspunkt> punkte(static_cast<std::size_t>(anzahl));
    verteileArbeit(
        anzahl, threads,
        [&]() {
            return [&](int i) {
                punkte[static_cast<std::size_t>(i)] = berechneEntwurfspunkt(
                    entwurfMu(i % anzahlMu, anzahlMu), entwurfZeta1[i / anzahlMu], anregung);
            };
        },
        []() {},
        [&](long long erledigt, long long gesamt) {
            if (meldung)
                meldung(erledigt, gesamt);
        });
    return punkte;
}

std::string alsEntwurfTsv(const std::vector<Entwurfspunkt>& punkte) {
    std::ostringstream aus;
    aus << "mu\tzeta1";
    const char* endungen[] = {"_f",     "_zeta",         "_peak",       "_h2",
                              "_decay", "_peak_vs_best", "_h2_vs_best", "_decay_vs_best"};
    if (!punkte.empty())
        for (const Entwurfswert& w : punkte.front().werte)
            for (const char* endung : endungen)
                aus << '\t' << w.name << endung;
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

std::string schreibeEntwurf(const std::string& ordner, int threads,
                            const Fortschrittsmeldung& meldung) {
    // Both charts as one run of 2·5·60 points for the report.
    const auto teil = [&](long long vorher) {
        return meldung ? Fortschrittsmeldung(
                             [&, vorher](long long k, long long n) { meldung(vorher + k, 2 * n); })
                       : Fortschrittsmeldung();
    };
    const long long jeKarte = static_cast<long long>(std::size(entwurfZeta1)) * entwurfAnzahlMu;
    const std::string kraft =
        alsEntwurfTsv(berechneEntwurf(Anregung::kraft, threads, entwurfAnzahlMu, teil(0)));
    const std::string boden =
        alsEntwurfTsv(berechneEntwurf(Anregung::boden, threads, entwurfAnzahlMu, teil(jeKarte)));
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
