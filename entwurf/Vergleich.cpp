#include "Vergleich.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Fehler.h"
#include "Optimierer.h"
#include "Tilgersystem.h"
#include "Verstimmung.h"

namespace {

// A σ (and its mode's ζ and the peak) whose estimated relative error bound
// exceeds this is only so accurate: the optima's accuracy.
constexpr long double ungenauAb = 1e-9L;

Stabilitaet holeStabilitaet(const Zeile& z, const Uebertragung& u) {
    if (std::isnan(z.abklingrate))
        return Stabilitaet::unbestimmt;
    if (u.istAsymptotischStabil())
        return Stabilitaet::asymptotisch;
    return u.istUngedaempft() ? Stabilitaet::ungedaempft : Stabilitaet::instabil;
}

} // namespace

Zeile berechneZeile(Zeilenart art, Kopplung k, const Aufgabe& aufgabe) {
    const Tilgerdaten daten = berechneTilgerdaten(aufgabe.modell);
    const Tilgersystem system(aufgabe.modell, k, aufgabe.anregung);
    const Tilgersystem::Moden& moden = system.berechneModen();
    const Spitze spitze = system.berechneSpitze();
    Fehler fehler(aufgabe.modell, aufgabe.lauf);
    const double p[2] = {k.c2, k.d2};

    Zeile z;
    z.art = art;
    z.c2 = k.c2;
    z.d2 = k.d2;
    z.frequenzverhaeltnis = berechneFrequenzverhaeltnis(k, daten);
    z.daempfungsgrad = berechneDaempfungsgrad(k, daten);
    // A response of fewer than two modes (the main mass alone) has no second.
    const double nichts = std::numeric_limits<double>::quiet_NaN();
    const auto mode = [&](std::size_t i) {
        return i < moden.formen.size() ? moden.formen[i] : Tilgersystem::Eigenform{nichts, nichts};
    };
    z.mode1Omega = mode(0).omega;
    z.mode1Zeta = mode(0).zeta;
    z.mode2Omega = mode(1).omega;
    z.mode2Zeta = mode(1).zeta;
    z.abklingrate = moden.abklingrate;
    z.spitze = spitze.hoehe;
    z.spitzenOmega = spitze.omega;
    z.h2 = system.berechneH2();
    z.figur = fehler.berechneFehler(p);
    const Uebertragung& u = system.holeUebertragung();
    z.stabilitaet = holeStabilitaet(z, u);
    z.abklingfehler = static_cast<double>(u.berechneAbklingfehler());
    z.ungenau = z.stabilitaet == Stabilitaet::asymptotisch && z.abklingrate != 0 &&
                u.berechneAbklingfehler() > ungenauAb;
    z.kappungen = u.holeKappungen();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    z.spitzeAbstand = z.h2Abstand = z.abklingAbstand = nan;
    z.spitzeVerstimmt = berechneSchlimmsteSpitze(aufgabe.modell, k, aufgabe.anregung, 0.9, 1.1);
    return z;
}

Zeile berechneSuchzeile(Zeilenart art, const Suchergebnis& ergebnis, const Aufgabe& aufgabe) {
    if (ergebnis.hatPaar()) {
        Zeile z = berechneZeile(art, ergebnis.paar, aufgabe);
        z.suchergebnis = ergebnis;
        return z;
    }
    // No pair: no number of the row, and the reason as its remark.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Zeile z;
    z.art = art;
    z.c2 = z.d2 = z.frequenzverhaeltnis = z.daempfungsgrad = nan;
    z.mode1Omega = z.mode1Zeta = z.mode2Omega = z.mode2Zeta = nan;
    z.abklingrate = z.spitze = z.spitzenOmega = z.h2 = z.figur = nan;
    z.spitzeAbstand = z.h2Abstand = z.abklingAbstand = z.spitzeVerstimmt = nan;
    z.ohnePaar = true;
    z.suchergebnis = ergebnis;
    return z;
}

Suchergebnis mitMassstab(Kopplung paar, const std::string& massstab) {
    Suchergebnis e{paar};
    if (!massstab.empty()) {
        e.grund = Suchgrund::massstab;
        e.meldung = massstab;
    }
    return e;
}

Regelsatz berechneRegelsatz(const Modelldaten& modell, Anregung anregung,
                            const std::string& massstab) {
    const Tilgerdaten daten = berechneTilgerdaten(modell);
    Regelsatz r{berechneRegeln(daten.mu, daten.zeta1, anregung), {}, {}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const KlassischeAbstimmung& a : r.regeln)
        r.paare.push_back(massstab.empty() ? berechneKopplung(a.f, a.zeta, daten)
                                           : Kopplung{nan, nan});
    const Suchergebnis ohne = mitMassstab({nan, nan}, massstab);
    r.optima = massstab.empty() ? sucheOptima(modell, anregung, r.paare) : Optima{ohne, ohne, ohne};
    // A rule that is the fastest decay's double root, rounded to double as
    // its formula happens to round, splits the double pair by √eps: it takes
    // the optimum's rounding, which keeps σ to about 1e-11.
    if (massstab.empty() && r.optima.abklingung.hatPaar())
        for (Kopplung& k : r.paare)
            if (istDoppelwurzel(modell, k))
                k = r.optima.abklingung.paar;
    return r;
}

Kopplung berechneSuchstart(const Aufgabe& aufgabe) {
    if (!aufgabe.ohneKopplung)
        return {aufgabe.modell.c2, aufgabe.modell.d2};
    const Tilgerdaten d = berechneTilgerdaten(aufgabe.modell);
    // Den Hartog's rule is the first of the classical ones.
    const KlassischeAbstimmung r = berechneKlassischeAbstimmungen(d.mu).front();
    return berechneKopplung(r.f, r.zeta, d);
}

Vergleich berechneVergleich(const Aufgabe& aufgabe, const Fortschrittsmeldung& fortschritt) {
    Vergleich v;
    v.aufgabe = aufgabe;
    const Kopplung start = berechneSuchstart(aufgabe);

    // abstimmung's search, its pair recorded as each iteration reports it.
    Fehler fehler(aufgabe.modell, aufgabe.lauf);
    const double startvektor[2] = {start.c2, start.d2};
    Optimierer optimierer(&fehler, 2, startvektor, aufgabe.suchschritt);
    optimierer.setzeIterationsmeldung([&v](const Iterationsstand& s) {
        v.pfad.push_back({s.parameter[0], s.parameter[1]});
        return Fortsetzung::weiter;
    });
    optimierer.setzeFortschritt(fortschritt);
    const double* r = optimierer.starten(aufgabe.iterationen);
    // The pair reached; a search that stopped early (its pair or figure no
    // longer finite) stays on the pair it stopped at for the iterations left,
    // and they count as done.
    const std::size_t laenge = static_cast<std::size_t>(std::max(aufgabe.iterationen, 0)) + 1;
    const bool vorzeitig = v.pfad.size() + 1 < laenge;
    while (v.pfad.size() < laenge)
        v.pfad.push_back({r[0], r[1]});
    if (fortschritt && vorzeitig)
        fortschritt(aufgabe.iterationen, aufgabe.iterationen);
    const Kopplung suche = v.pfad.back();
    const bool sucheHatPaar = std::isfinite(suche.c2) && std::isfinite(suche.d2);
    const Suchergebnis sucheErgebnis{suche, sucheHatPaar ? Suchgrund::keiner : Suchgrund::ohneZahl};

    v.zeilen.push_back(berechneZeile(Zeilenart::start, start, aufgabe));
    v.zeilen.back().startNachDenHartog = aufgabe.ohneKopplung;
    v.zeilen.push_back(berechneSuchzeile(Zeilenart::suche, sucheErgebnis, aufgabe));
    const std::string massstab = pruefeMassstab(aufgabe.modell);
    const Suchergebnis minimum = !sucheHatPaar ? Suchergebnis{suche, Suchgrund::ohneStart}
                                 : massstab.empty()
                                     ? sucheMinimumFigur(aufgabe.modell, aufgabe.lauf, suche)
                                     : mitMassstab(suche, massstab);
    v.zeilen.push_back(berechneSuchzeile(Zeilenart::figurMinimum, minimum, aufgabe));
    // The rules, and the best of them in each criterion as the start of its
    // optimum's search. Written in the model's ratios and units: where double
    // cannot hold those, they have no numbers.
    const Regelsatz regelsatz = berechneRegelsatz(aufgabe.modell, aufgabe.anregung, massstab);
    for (std::size_t i = 0; i < regelsatz.regeln.size(); ++i)
        v.zeilen.push_back(berechneSuchzeile(regelsatz.regeln[i].art,
                                             mitMassstab(regelsatz.paare[i], massstab), aufgabe));
    const Optima& optima = regelsatz.optima;
    v.zeilen.push_back(berechneSuchzeile(Zeilenart::optimumSpitze, optima.spitze, aufgabe));
    v.zeilen.push_back(berechneSuchzeile(Zeilenart::optimumH2, optima.h2, aufgabe));
    v.zeilen.push_back(berechneSuchzeile(Zeilenart::optimumAbklingung, optima.abklingung, aufgabe));
    for (const Kopplung& k : aufgabe.paare)
        v.zeilen.push_back(berechneZeile(Zeilenart::paar, k, aufgabe));

    const Bestwerte beste{findeZeile(v, Zeilenart::optimumSpitze).spitze,
                          findeZeile(v, Zeilenart::optimumH2).h2,
                          findeZeile(v, Zeilenart::optimumAbklingung).abklingrate};
    for (Zeile& z : v.zeilen)
        beste.setzeAbstaende(z);
    return v;
}

const Zeile& findeZeile(const Vergleich& vergleich, Zeilenart art) {
    for (const Zeile& z : vergleich.zeilen)
        if (z.art == art)
            return z;
    throw std::logic_error(std::string("no row ") + holeName(art));
}
