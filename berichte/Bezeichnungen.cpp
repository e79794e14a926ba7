/*
 * Puts numbers, row kinds and the outcome of a search into short English text. The switches have
 * no default label; what leaves them by break gets the return at the end, which is an empty string
 * where there is nothing to report. beschreibeSuchgrund falls back on beschreibeSuchhinweis when a
 * search gave no number but left a hint.
 */
#include "Bezeichnungen.h"

#include <cmath>
#include <cstdio>

#include "Uebertragung.h"

std::string formatiere(double wert, int stellen) {
    // Handled before snprintf because the C library may spell these values differently, for
    // instance "-nan".
    if (std::isnan(wert))
        return "nan";
    if (std::isinf(wert))
        return wert > 0 ? "inf" : "-inf";
    char puffer[40];
    // Adding 0.0 turns -0.0 into 0.0, so no "-0" is printed. stellen counts significant digits:
    // 1234567 with 3 gives "1.23e+06". Text beyond 39 characters would be cut off.
    std::snprintf(puffer, sizeof puffer, "%.*g", stellen, wert + 0.0);
    return puffer;
}

const char* holeBezeichnung(Zeilenart art) {
    switch (art) {
    case Zeilenart::start:
        return "start";
    case Zeilenart::suche:
        return "pattern search";
    case Zeilenart::figurMinimum:
        return "minimum of the figure";
    case Zeilenart::denHartog:
        return "Den Hartog";
    case Zeilenart::hUnendlich:
        return "H\u221e exact";
    case Zeilenart::h2:
        return "H2";
    case Zeilenart::ioiIkeda:
        return "Ioi\u2013Ikeda";
    case Zeilenart::festpunkteBoden:
        return "fixed points (base)";
    case Zeilenart::h2Boden:
        return "H2 (base)";
    case Zeilenart::tsaiLin:
        return "Tsai\u2013Lin";
    case Zeilenart::sadek:
        return "Sadek";
    case Zeilenart::schnellsteAbklingung:
        return "fastest decay";
    case Zeilenart::optimumSpitze:
        return "optimum: least peak";
    case Zeilenart::optimumH2:
        return "optimum: least h2";
    case Zeilenart::optimumAbklingung:
        return "optimum: fastest decay";
    case Zeilenart::ohne:
        return "without absorber";
    case Zeilenart::optimumRobust:
        return "least worst-case peak";
    // "pair" is also the answer for a value outside the list, so the function returns a valid
    // string in either case.
    case Zeilenart::paar:
        break;
    }
    return "pair";
}

const char* holeEntwurfsbezeichnung(Zeilenart art) {
    return art == Zeilenart::optimumSpitze ? "least peak" : holeBezeichnung(art);
}

// e.anzahl has no fixed unit: it counts evaluations or restarts depending on hinweis, and Newton
// steps in beschreibeSuchgrund.
std::string beschreibeSuchhinweis(const Suchergebnis& e) {
    switch (e.hinweis) {
    case Suchhinweis::keiner:
        break;
    case Suchhinweis::auswertungen:
        return "the search stopped after " + std::to_string(e.anzahl) + " evaluations";
    case Suchhinweis::gestoppt:
        return "the search stopped (" + e.meldung + ")";
    case Suchhinweis::fehlgeschlagen:
        return "the search failed (" + e.meldung + ")";
    case Suchhinweis::ruhelos:
        return "the search still moved after " + std::to_string(e.anzahl) + " restarts";
    }
    return "";
}

std::string beschreibeSuchgrund(const Suchergebnis& e) {
    switch (e.grund) {
    case Suchgrund::keiner:
        break;
    case Suchgrund::startOhneZahl:
        return "its start is no number";
    case Suchgrund::ohneErstenSchritt:
        return "the search has no first step: the model's units (m2\u00b7\u03c91\u00b2, "
               "m2\u00b7\u03c91) lie outside the range of double";
    // koordinate 0 stands for C2, any other value for D2. With %g at its default six digits the
    // text needs at most 57 characters and fits the buffer.
    case Suchgrund::ersterSchrittUeberlaeuft: {
        char text[80];
        std::snprintf(text, sizeof text, "the search's first step from %s = %g overflows",
                      e.koordinate == 0 ? "C2" : "D2", e.wert);
        return text;
    }
    case Suchgrund::unzulaessig:
        return "the search cannot run (" + e.meldung + ")";
    // The hint says more than the general sentence and so goes first; testing for keiner keeps the
    // reason from coming out empty.
    case Suchgrund::ohneZahl:
        return e.hinweis != Suchhinweis::keiner ? beschreibeSuchhinweis(e)
                                                : "the search gave no number";
    case Suchgrund::doppelwurzelOhneKonvergenz:
        return "the double root did not converge in " + std::to_string(e.anzahl) + " Newton steps";
    case Suchgrund::ohneQuadrat:
        return "no coupling with C2, D2 > 0 makes \u0394 a square";
    case Suchgrund::doppelwurzelAusserhalb:
        return "the double root's pair lies outside the range of double";
    case Suchgrund::massstab:
        return e.meldung;
    case Suchgrund::ohneStart:
        return "no start: the pattern search gave no number";
    }
    return "";
}

// Several bits may be set at once; the names follow the table's order, not the order of events. 0
// gives an empty text, and bits not in the table are passed over. Example: kappeBisektion |
// kappePolitur gives "a real root's bisection, a mode's polish".
std::string beschreibeKappungen(unsigned k) {
    std::string text;
    const struct {
        unsigned bit;
        const char* name;
    } namen[] = {{Uebertragung::kappeBisektion, "a real root's bisection"},
                 {Uebertragung::kappeAberth, "Aberth's iteration on the modes"},
                 {Uebertragung::kappePolitur, "a mode's polish"},
                 {Uebertragung::kappeSpitze, "the peak's Newton refinement"}};
    for (const auto& n : namen)
        if (k & n.bit)
            text += (text.empty() ? "" : ", ") + std::string(n.name);
    return text;
}
