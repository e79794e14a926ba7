/*
 * Turns a footbridge task into the general design task of one mode and reads the designed peaks
 * back as comfort classes. The inputs are checked first, since the load and the modal stiffness
 * and damping are formed from them without further tests; the resulting task then has to pass its
 * own range check before the long computation starts. Either failure returns early, leaving the
 * later fields at their defaults. The recommended design then also yields the lateral lock-in
 * numbers or the vertical sag.
 */
#include "Fussgaengerbruecke.h"

#include <cmath>
#include <limits>

#include "Frequenzgang.h"
#include "Konstanten.h"

namespace {

using konstanten::pi;
const double keineZahl = std::numeric_limits<double>::quiet_NaN();
// Standard gravity (m/s²), for the absorber's static sag.
const double erdbeschleunigung = 9.80665;

bool endlichPositiv(double x) {
    // A NaN or an infinity fails isfinite, so callers need no test of their own for them.
    return std::isfinite(x) && x > 0;
}

// The first input that makes no footbridge task.
Fussgaengerfehler pruefe(const Fussgaengeraufgabe& a) {
    const Fussgaengerangaben& b = a.bruecke;
    if (!endlichPositiv(b.modalmasse))
        return {"mass", b.modalmasse, "a finite modal mass > 0 kg"};
    if (!endlichPositiv(b.f1hz))
        return {"frequency", b.f1hz, "a finite frequency > 0 Hz"};
    // n′ of a sparse crowd is the structure's own damping's (√(ζ1·n)), and
    // every traffic class's table needs it; a denser one's the bare peak.
    if (!endlichPositiv(b.zeta1))
        return {"damping_ratio", b.zeta1,
                "a finite damping ratio > 0 (the structure's own damping sets the equivalent "
                "number of pedestrians)"};
    if (!endlichPositiv(b.flaeche))
        return {"deck_area", b.flaeche, "a finite area > 0 m\u00b2"};
    // The range is tested as a negated condition so that a NaN, for which every comparison is
    // false, is refused too.
    if (!(b.mittelBetrag > 0 && b.mittelBetrag <= 1))
        return {"mean_abs_shape", b.mittelBetrag, "a mean of |\u03c6| in (0, 1]"};
    if (!(b.mittelQuadrat > 0 && b.mittelQuadrat <= 1))
        return {"mean_square_shape", b.mittelQuadrat, "a mean of \u03c6\u00b2 in (0, 1]"};
    // |φ| ≤ 1: φ² ≤ |φ|; Cauchy–Schwarz: (mean |φ|)² ≤ mean φ².
    if (!(b.mittelQuadrat <= b.mittelBetrag &&
          b.mittelBetrag * b.mittelBetrag <= b.mittelQuadrat))
        return {"mean_square_shape", b.mittelQuadrat,
                "a mean of \u03c6\u00b2 between the square of mean_abs_shape and mean_abs_shape "
                "(a mode scaled to 1 at its largest)"};
    // Class 0 means that the traffic is given by its density; with a class set, the density is not
    // looked at here.
    if (b.verkehrsklasse != 0) {
        if (b.verkehrsklasse < 1 || b.verkehrsklasse > 5)
            return {"traffic_class", static_cast<double>(b.verkehrsklasse), "TC1 \u2026 TC5"};
    } else if (!(endlichPositiv(b.dichte) && b.dichte <= holeDichte(5, b.flaeche))) {
        // The guideline's load model ends at TC5: denser, nobody walks freely.
        return {"pedestrian_density", b.dichte,
                "a finite density > 0 and \u2264 1.5 pedestrians/m\u00b2 (TC5, the densest "
                "traffic the load model covers)"};
    }
    // An empty ψ passes as "not given"; only a supplied curve is checked.
    if (!b.psi.empty()) {
        if (b.psi.size() < 2)
            return {"psi", static_cast<double>(b.psi.size()), "at least two breakpoints"};
        for (std::size_t i = 0; i < b.psi.size(); ++i) {
            const Stuetzstelle& p = b.psi[i];
            if (!(std::isfinite(p.hz) && p.hz >= 0))
                return {"psi", p.hz, "finite step frequencies \u2265 0 Hz"};
            // Strictly ascending: two breakpoints at the same frequency are refused, so the
            // interval between neighbours never has zero width.
            if (i > 0 && !(p.hz > b.psi[i - 1].hz))
                return {"psi", p.hz, "step frequencies in ascending order"};
            if (!(std::isfinite(p.psi) && p.psi >= 0))
                return {"psi", p.psi, "finite values of \u03c8 \u2265 0"};
        }
    }
    if (a.komfortklasse < 0 || a.komfortklasse > 3)
        return {"comfort_class", static_cast<double>(a.komfortklasse), "CL1, CL2 or CL3"};
    if (!endlichPositiv(a.massenverhaeltnis))
        return {"mass_ratio", a.massenverhaeltnis, "a finite mass ratio > 0"};
    // u = 1 is excluded because the lowest frequency factor, 1 − u, would then be 0.
    if (!(a.unsicherheit >= 0 && a.unsicherheit < 1))
        return {"uncertainty", a.unsicherheit, "an uncertainty in [0, 1)"};
    // The default result has a null schluessel, which the caller reads as a sound task.
    return {};
}

// The mode's design task under the load (the modal force at ψ = 1, weighted by ψ).
Auslegungsaufgabe bildeAufgabe(const Fussgaengeraufgabe& a, const Fussgaengerlast& last) {
    const Fussgaengerangaben& b = a.bruecke;
    Auslegungsaufgabe t;
    // c1 = M*·(2πf1)², d1 = 2ζ1·√(c1·M*), m2 = μ·M*.
    const double omega1 = 2 * pi * b.f1hz;
    t.m1 = b.modalmasse;
    // For example, M* = 50000 kg and f1 = 2 Hz give ω1 ≈ 12.57 rad/s and c1 ≈ 7.90e6 N/m; with ζ1
    // = 0.005, d1 is about 6283 N·s/m.
    t.c1 = b.modalmasse * omega1 * omega1;
    t.d1 = 2 * b.zeta1 * std::sqrt(t.c1 * t.m1);
    t.m2 = a.massenverhaeltnis * b.modalmasse;
    t.anregung = Anregung::kraft;
    t.amplitude = last.modalkraft;
    t.unsicherheit = a.unsicherheit;
    t.antwort = Groesse::beschleunigung;
    // Without a comfort class the limit is 0, which the design task takes as no limit, so no least
    // mass ratio is sought for one.
    t.grenze = a.komfortklasse != 0 ? holeKomfortgrenze(a.komfortklasse, b.richtung) : 0;
    t.lastprofil = last.psi;
    // The crowd's mass goes in separately and is not added to m1, so the nominal structure stays
    // the empty bridge and only the worst case spans the crowd.
    t.zusatzmasse = last.zusatzmasse;
    return t;
}

} // namespace

Fussgaengerergebnis legeFussgaengerbrueckeAus(const Fussgaengeraufgabe& aufgabe,
                                              const Fortschrittsmeldung& fortschritt) {
    Fussgaengerergebnis e;
    e.fehler = pruefe(aufgabe);
    // Has to come before the load is computed, which takes the bridge's data as checked.
    if (e.fehler.schluessel != nullptr)
        return e;
    const Fussgaengerangaben& b = aufgabe.bruecke;
    Fussgaengerauslegung& f = e.auslegung;
    f.last = berechneFussgaengerlast(b);
    const Auslegungsaufgabe t = bildeAufgabe(aufgabe, f.last);
    e.bereich = pruefeAufgabe(t);
    // An index of −1 means that every quantity lies within its range. On this return the load is
    // already filled in, but the design is not.
    if (e.bereich.index >= 0)
        return e;
    f.auslegung = berechneAuslegung(t, fortschritt);
    const Auslegung& aus = f.auslegung;
    const int beschleunigung = static_cast<int>(Groesse::beschleunigung);

    // The bare structure under each traffic class: its nominal weighted peak
    // is the normalised one (the same for every class) times F/M*.
    const Entwurfsziel ziel = bildeEntwurfsziel(t);
    // One evaluation serves all five classes, because only the modal force changes from class to
    // class; mode and ψ stay those of the task.
    const double normiert =
        static_cast<double>(berechneNominaleSpitze(ziel, nullptr).hoehe);
    for (int k = 1; k <= 5; ++k) {
        // Works on a copy with the class overwritten, so the table has all five rows even where
        // the task gives a density, and the task itself stays as it was.
        Fussgaengerangaben klasse = b;
        klasse.verkehrsklasse = k;
        const Fussgaengerlast last = berechneFussgaengerlast(klasse);
        // A normalised peak of 100 under a modal force of 50 N on 50000 kg gives 100·50/50000 =
        // 0.1 m/s².
        const double spitze = normiert * last.modalkraft / b.modalmasse;
        f.klassen.push_back({k, last.fussgaenger, last.nAequivalent, spitze,
                             ordneKomfortklasse(spitze, b.richtung)});
    }

    // Both lists grow in the order of entwuerfe, so index i, and with it empfohlen, means the same
    // design in all three.
    for (const Entwurfszeile& z : aus.entwuerfe) {
        f.klasseNominal.push_back(ordneKomfortklasse(z.nominal[beschleunigung].hoehe, b.richtung));
        f.klasseSchlimmste.push_back(
            ordneKomfortklasse(z.schlimmste[beschleunigung].hoehe, b.richtung));
    }
    f.klasseOhneNominal = ordneKomfortklasse(aus.ohne.nominal[beschleunigung].hoehe, b.richtung);
    f.klasseOhneSchlimmste =
        ordneKomfortklasse(aus.ohne.schlimmste[beschleunigung].hoehe, b.richtung);
    // On 50000 kg the threshold is 2500 kg: a crowd of 3000 kg sets the flag, one of 2000 kg does
    // not.
    f.zusatzmasseErheblich = f.last.zusatzmasse > 0.05 * b.modalmasse;

    const Entwurfszeile& empfohlen = aus.entwuerfe[static_cast<std::size_t>(aus.empfohlen)];
    // NaN marks "does not apply" and stays for every direction but lateral.
    f.kritischOhne = f.kritischEmpfohlen = keineZahl;
    if (b.richtung == Richtung::lateral) {
        // Both numbers use the structure's nominal mass, without the crowd's, so they differ only
        // by the absorber's m2, c2 and d2.
        f.kritischOhne = berechneKritischeFussgaenger(t.m1, t.c1, t.d1, b.mittelQuadrat);
        f.kritischEmpfohlen = berechneKritischeFussgaenger(t.m1, t.c1, t.d1, empfohlen.m2,
                                                           empfohlen.c2, empfohlen.d2,
                                                           b.mittelQuadrat);
    }
    // The static sag of the absorber's mass on its spring: m2·g/c2.
    f.absenkung = b.richtung == Richtung::vertikal ? empfohlen.m2 * erdbeschleunigung / empfohlen.c2
                                                   : keineZahl;
    return e;
}
