#pragma once

#include <string>
#include <vector>

#include "Abstimmungen.h"
#include "Anregung.h"
#include "Fortschritt.h"

// What the comparison is asked: the program's Rechendaten (the model's own
// coupling is the start row and the search's start) and pairs of the user's.
struct Aufgabe : Rechendaten {
    std::vector<Kopplung> paare;
    // The model gives no coupling (a model of the user's own without c2 and
    // d2): the start is Den Hartog's tuning instead (berechneSuchstart).
    bool ohneKopplung = false;
};

// The pattern search's start: the model's coupling, or where the task's model
// gives none Den Hartog's tuning of its μ, f = 1/(1+μ), ζ = √(3μ/(8(1+μ)))
// (the rule's row of the table, the same doubles): the free vibration the
// search scores is the same under either excitation.
Kopplung berechneSuchstart(const Aufgabe& aufgabe);

// The published rules that apply to a model and an excitation, each with its
// coupling, and the computed optima, each started from the rule best in its
// criterion: what the comparison and the design charts both give.
struct Regelsatz {
    std::vector<KlassischeAbstimmung> regeln;
    std::vector<Kopplung> paare; // regeln[i]'s coupling
    Optima optima;
};

// The rules and optima of the model (its μ and ζ1) under the excitation.
// massstab: empty, or why double cannot hold the model's units
// (pruefeMassstab): then every rule's pair is NaN, and every optimum a NaN
// pair for that reason (Suchgrund::massstab).

// The result of a search that could not run as double cannot hold the
// model's units, massstab saying why; an empty massstab: the pair, found.
Suchergebnis mitMassstab(Kopplung paar, const std::string& massstab);

Regelsatz berechneRegelsatz(const Modelldaten& modell, Anregung anregung,
                            const std::string& massstab = "");

// The optima's values in their criteria, and how far a tuning falls short of
// them: peak/optimum-peak's − 1, h2/optimum-h2's − 1, 1 − σ/optimum-decay's.
struct Bestwerte {
    double spitze, h2, abklingrate;

    // Sets w's spitzeAbstand, h2Abstand and abklingAbstand from its spitze, h2
    // and abklingrate (a Zeile or an Entwurfswert).
    template <class Wert> void setzeAbstaende(Wert& w) const {
        w.spitzeAbstand = w.spitze / spitze - 1;
        w.h2Abstand = w.h2 / h2 - 1;
        w.abklingAbstand = 1 - w.abklingrate / abklingrate;
    }
};

// Whether a row's pair lets the free vibration die out.
enum class Stabilitaet {
    unbestimmt,   // σ is no number
    asymptotisch, // every mode decays
    ungedaempft,  // a mode neither decays nor grows
    instabil,     // a mode grows
};

// One tuning of the comparison with everything the criteria ask of it.
struct Zeile {
    Zeilenart art;
    // The start row of a model without a coupling: the pair is Den Hartog's
    // tuning (berechneSuchstart).
    bool startNachDenHartog = false;
    double c2, d2;
    double frequenzverhaeltnis; // f = ωa/ω1
    double daempfungsgrad;      // ζ
    // Natural frequency and damping ratio of the two modes; NaN for a mode
    // that does not oscillate.
    double mode1Omega, mode1Zeta, mode2Omega, mode2Zeta;
    double abklingrate;  // σ, the slowest decay rate
    double spitze;       // the peak of V, inf unless asymptotically stable
    double spitzenOmega; // where the peak lies
    double h2;           // (1/ω1)·∫V² dω, inf unless asymptotically stable
    double figur;        // berechneFehler of the pair, the number abstimmung prints
    // How far from the computed optima: peak/optimum-peak's − 1,
    // h2/optimum-h2's − 1, 1 − σ/optimum-decay's.
    double spitzeAbstand, h2Abstand, abklingAbstand;
    // The worst peak for the main system's frequency anywhere within ±10 % of
    // ω1 (m1 and ζ1 kept), over the nominal static deflection, the absorber
    // as tuned: how the tuning copes with a structure that is off.
    double spitzeVerstimmt;
    // What the numbers do not say by themselves. σ's estimated relative error
    // bound (the smallest damping term beside a far larger root: what the
    // rounding of Δ's coefficients leaves of it), which also bounds its
    // mode's ζ and the peak; ungenau where it exceeds the optima's accuracy.
    Stabilitaet stabilitaet = Stabilitaet::unbestimmt;
    double abklingfehler = 0;
    bool ungenau = false;
    unsigned kappungen = 0; // Uebertragung::Kappung's bits: an iteration stopped at its cap
    // The search that gave the pair, with its note on a pair it kept
    // (hinweis); a search that gave none: every number is NaN, "nan" for
    // people too, and its grund says why. The rows of a given pair: none.
    Suchergebnis suchergebnis{};
    bool ohnePaar = false;
};

// The characteristics of the coupling k of the task's model.
Zeile berechneZeile(Zeilenart art, Kopplung k, const Aufgabe& aufgabe);

// The row of a searched pair; where the search gave none, a row of NaN
// with its reason.
Zeile berechneSuchzeile(Zeilenart art, const Suchergebnis& ergebnis, const Aufgabe& aufgabe);

struct Vergleich {
    Aufgabe aufgabe;
    std::vector<Zeile> zeilen;
    // The pattern search's pair at iterations 0 to 100: the start, the pair
    // of every iteration as it reported it, and the pair reached after the
    // last update.
    std::vector<Kopplung> pfad;
};

// The rows start (the model's coupling), search (abstimmung's iterations),
// figure-minimum (refined from the search's pair), the published rules that
// apply to the excitation for the model's μ and ζ1, the computed optima
// (optimum-peak, optimum-h2, optimum-decay, each started from the rule that
// is best in its criterion), then one pair row for each of the task's pairs,
// in that order. fortschritt is told of every iteration of the search.
Vergleich berechneVergleich(const Aufgabe& aufgabe, const Fortschrittsmeldung& fortschritt = {});

// The row of the given kind (the first, for pairs); every comparison has one
// of each kind but pair.
const Zeile& findeZeile(const Vergleich& vergleich, Zeilenart art);
