#include "Schrittpruefung.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Konstanten.h"
#include "ModellTilger.h"
#include "Schrittweite.h"

namespace {

// The limit to six significant digits, rounded towards zero, so that the
// step named is itself accepted.
std::string abgerundet(double grenze) {
    char text[32];
    // Each pass shrinks the value by a millionth until its text reads back no larger than the
    // limit: 0.12345678 first prints as 0.123457, too large, and after three passes as 0.123456. A
    // NaN limit would never end the loop.
    for (double wert = grenze;; wert *= 1 - 1e-6) {
        std::snprintf(text, sizeof text, "%.6g", wert);
        if (std::strtod(text, nullptr) <= grenze)
            return text;
    }
}

} // namespace

std::string alsSechsStellen(double wert) {
    // printf may write a NaN with a sign; this gives it one spelling.
    if (std::isnan(wert))
        return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%g", wert);
    return text;
}

std::string alsKuerzesteZahl(double wert) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, wert);
    return std::string(text, r.ptr);
}

std::string pruefeSchrittweite(double h, const Schrittgrenzen& grenzen, long long schritte,
                               bool einModus) {
    const std::string vorne = "h = " + alsKuerzesteZahl(h) + ": ";
    if (std::isnan(grenzen.groesster))
        return einModus ? "the model's coefficients (c1, c2, d1, d2 over m1 and m2) are not finite "
                          "doubles: no step can integrate it"
                        : "the model's matrices are not finite: no step can integrate it";
    const double kleinster = berechneKleinstenSchritt();
    if (einModus ? h < kleinster : !(h >= kleinster))
        return einModus ? vorne + "too small a step: below " + abgerundet(kleinster * (1 + 1e-5)) +
                              " the Runge\u2013Kutta weights h/2 and h/6 are no longer normal "
                              "doubles, and the state does not advance"
                        : vorne + "too small a step: the Runge\u2013Kutta weights h/2 and h/6 are "
                                  "no longer normal doubles";
    if (h > grenzen.groesster) {
        const std::complex<double> l = grenzen.modus;
        return vorne + "too large a step for this model: Runge\u2013Kutta grows in its mode " +
               "\u03bb = " + alsSechsStellen(l.real()) +
               (l.imag() > 1e-12 * std::abs(l) ? " \u00b1 " + alsSechsStellen(l.imag()) + "i"
                                               : "") +
               " (|\u03bb| = " + alsSechsStellen(std::abs(l)) + ") for h\u00b7|\u03bb| above " +
               alsSechsStellen(grenzen.radius) + "; the largest stable step is " +
               abgerundet(grenzen.groesster);
    }
    const double ende = static_cast<double>(schritte) * h;
    if (!std::isfinite(ende) || ende + h == ende)
        return einModus ? vorne + "the run's end time, steps \u00b7 h = " + alsSechsStellen(ende) +
                              ", is not finite or no longer advances by h"
                        : vorne + "the run's end time is not finite or no longer advances by h";
    return {};
}

std::string pruefeSchritt(const Einstellungen& e) {
    return pruefeSchrittweite(e.lauf.h, berechneSchrittgrenzen(ModellTilger(e.modell)),
                              e.lauf.schritte, true);
}

namespace {

// The largest of 1, 2 and 5 times a power of ten that is at most wert.
double rundeAb(double wert) {
    const double zehner = std::pow(10.0, std::floor(std::log10(wert)));
    for (const double f : {5.0, 2.0, 1.0})
        if (f * zehner <= wert)
            return f * zehner;
    return zehner;
}

// The fewest steps a period of a harmonic load that resolve it.
constexpr double schritteJePeriode = 20;

// The most steps of the free decay run after a record by default.
constexpr double hoechstensNachlauf = 1e6;

} // namespace

namespace {

// The bounds of every part of the system together: the least stable step,
// the fastest mode's |λ| and the slowest decay rate.
struct Gesamtgrenzen {
    double stabil = std::numeric_limits<double>::infinity();
    double betragMax = 0;
    double abfall = std::numeric_limits<double>::infinity();
};

Gesamtgrenzen fasseZusammen(const std::vector<Schrittgrenzen>& grenzen) {
    Gesamtgrenzen g;
    for (const Schrittgrenzen& teil : grenzen) {
        g.stabil = std::fmin(g.stabil, teil.groesster);
        g.betragMax = std::fmax(g.betragMax, teil.betragMax);
        g.abfall = std::fmin(g.abfall, teil.langsamsterAbfall);
    }
    return g;
}

// The step the run is asked for, or the automatic one: 0.05 / |λ| on the
// fastest mode and the load's 2π·f, within half the stable step (the
// reasoning is planeLauf's, in Schrittpruefung.h).
double waehleSchritt(const Laufwunsch& wunsch, const Lastmerkmale& last, const Gesamtgrenzen& g) {
    if (!wunsch.automatisch)
        return wunsch.h;
    double grenze = std::fmin(0.05 / g.betragMax, 0.5 * g.stabil);
    if (last.frequenz > 0)
        grenze = std::fmin(grenze, 0.05 / (2 * konstanten::pi * last.frequenz));
    // Within a record, a whole number of steps a sampling interval, so
    // that the steps land on the samples.
    return last.aufzeichnung && std::isfinite(last.abstand)
               ? last.abstand / std::ceil(last.abstand / grenze * (1 - 1e-12))
               : rundeAb(grenze);
}

// "" where the record loads the run and the step h resolves it, else why
// not; vorne names h.
std::string pruefeAufzeichnung(const Lastmerkmale& last, double h, const std::string& vorne,
                               const Gesamtgrenzen& g) {
    if (!last.aufzeichnung)
        return {};
    // A record of one sample, or one over by the run's start, loads nothing.
    if (!std::isfinite(last.abstand))
        return "the record has only one sample: a record needs at least two";
    if (!(last.ende > 0))
        return "the record ends at t = " + alsSechsStellen(last.ende) +
               " s, not after the run's start at t = 0: it gives the run no load";
    if (h > last.abstand * (1 + 1e-12))
        return vorne + "does not resolve the record" + (last.name.empty() ? "" : " " + last.name) +
               ", whose samples lie " + alsSechsStellen(last.abstand) +
               " s apart at the closest; the largest safe step is " +
               abgerundet(std::fmin(last.abstand, g.stabil));
    return {};
}

// The run's steps: those asked for, or its duration (asked for; after a
// record its end and the free decay, nachlauf; else the program's own) in
// steps of h. "" or why it cannot be run.
std::string bemesseSchritte(const Laufwunsch& wunsch, const Lastmerkmale& last, double h,
                            double nachlauf, const std::string& vorne, double& schritte) {
    schritte = static_cast<double>(wunsch.schritte);
    if (wunsch.schritte > 0)
        return {};
    const double dauer = wunsch.dauer > 0    ? wunsch.dauer
                         : last.aufzeichnung ? std::fmax(last.ende, 0.0) + nachlauf
                                             : wunsch.ersatzDauer;
    if (!(dauer > 0))
        return "the run's length: give its steps or duration";
    const double anteile = dauer / h;
    const double gerundet = std::round(anteile);
    schritte = std::fabs(anteile - gerundet) <= 1e-9 * gerundet ? gerundet : std::ceil(anteile);
    if (!(schritte <= 1e8))
        return vorne + "the run of " + alsSechsStellen(dauer) + " s takes " +
               alsSechsStellen(schritte) + " steps; at most 100000000";
    return {};
}

// The remark on a run that ends before the response after a record has
// decayed (abgeklungen, s); "" where it does not, and for any other load.
std::string beschreibeNachlauf(const Lastmerkmale& last, const Laufplan& plan, double abgeklungen,
                               bool gekappt) {
    if (!last.aufzeichnung)
        return {};
    const double lauf = static_cast<double>(plan.schritte) * plan.h;
    const std::string kappung =
        gekappt ? " (the free decay after a record is run for at most " +
                      std::to_string(static_cast<long long>(hoechstensNachlauf)) +
                      " steps; give a longer duration)"
                : std::string();
    if (!std::isfinite(plan.abklingzeit))
        return "A mode of the model is undamped: its response does not decay after the "
               "record's end at " +
               alsSechsStellen(last.ende) + " s, and the run ends at " + alsSechsStellen(lauf) +
               " s" + kappung + "; later peaks are not in this run.";
    if (lauf < abgeklungen * (1 - 1e-9))
        return "The run ends at " + alsSechsStellen(lauf) +
               " s, before the response has decayed: every mode falls to 1 % of its "
               "amplitude at the record's end (" +
               alsSechsStellen(last.ende) + " s) only by " + alsSechsStellen(abgeklungen) + " s" +
               kappung + "; later peaks are not in this run.";
    return {};
}

} // namespace

std::string planeLauf(const std::vector<Schrittgrenzen>& grenzen,
                      const std::vector<std::string>& wofuer, bool einModus,
                      const Lastmerkmale& last, const Laufwunsch& wunsch, Laufplan& plan) {
    plan = Laufplan();
    if (wunsch.schritte > 0 && wunsch.dauer > 0)
        return wunsch.vorsatz + "steps and " + wunsch.vorsatz +
               "duration both give the run's length; give one of them";
    for (const Schrittgrenzen& g : grenzen)
        if (std::isnan(g.groesster))
            return pruefeSchrittweite(wunsch.h, g, 1, einModus);
    const Gesamtgrenzen g = fasseZusammen(grenzen);
    const double h = waehleSchritt(wunsch, last, g);
    const std::string vorne = "h = " + alsKuerzesteZahl(h) + ": ";
    std::string grund = pruefeAufzeichnung(last, h, vorne, g);
    if (!grund.empty())
        return grund;
    // The free decay after a record: ln 100 / σ (an envelope e^(−σ·t)).
    if (last.aufzeichnung)
        plan.abklingzeit =
            g.abfall > 0 ? std::log(100.0) / g.abfall : std::numeric_limits<double>::infinity();
    const double abgeklungen = std::fmax(last.ende, 0.0) + plan.abklingzeit;
    // The free decay run by default, at most hoechstensNachlauf steps: a
    // lightly damped or undamped model would otherwise run for days.
    const double nachlauf = std::fmin(plan.abklingzeit, hoechstensNachlauf * h);
    const bool gekappt = last.aufzeichnung && wunsch.schritte <= 0 && !(wunsch.dauer > 0) &&
                         nachlauf < plan.abklingzeit;
    double schritte = 0;
    grund = bemesseSchritte(wunsch, last, h, nachlauf, vorne, schritte);
    if (!grund.empty())
        return grund;
    plan.h = h;
    plan.schritte = std::max(1LL, static_cast<long long>(schritte));
    for (std::size_t i = 0; i < grenzen.size(); ++i) {
        grund = pruefeSchrittweite(h, grenzen[i], plan.schritte, einModus);
        if (!grund.empty())
            return grund + (i < wofuer.size() ? wofuer[i] : std::string());
    }
    // A harmonic load's largest step: schritteJePeriode steps a period.
    const double aufgeloest = last.frequenz > 0 ? 1 / (schritteJePeriode * last.frequenz)
                                                : std::numeric_limits<double>::infinity();
    if (h > aufgeloest * (1 + 1e-12))
        return vorne + "does not resolve the harmonic load of " + alsSechsStellen(last.frequenz) +
               " Hz: " + alsSechsStellen(1 / (h * last.frequenz)) + " steps a period, at least " +
               alsSechsStellen(schritteJePeriode) + " are needed; the largest safe step is " +
               abgerundet(std::fmin(aufgeloest, g.stabil));
    plan.hinweis = beschreibeNachlauf(last, plan, abgeklungen, gekappt);
    return {};
}

Lastmerkmale holeLastmerkmale(const Last& last, const std::string& name) {
    Lastmerkmale m;
    m.frequenz = last.istHarmonisch() ? last.holeFrequenz() : 0.0;
    m.aufzeichnung = last.istAufzeichnung();
    m.abstand = last.holeKleinstenAbstand();
    m.ende = last.holeEnde();
    m.name = name;
    return m;
}

std::string ohneLastBis(const Last& last, double dauer) {
    if (!last.istAufzeichnung() || last.belastetZwischen(0, dauer))
        return {};
    std::string grund = "no load in the run from t = 0 to " + alsSechsStellen(dauer) + " s: ";
    // (A record of one sample or over by t = 0 the run's check refuses first.)
    if (last.holeZeiten().front() >= dauer)
        return grund + "the record begins at t = " + alsSechsStellen(last.holeZeiten().front()) +
               " s";
    return grund + "the record's values there are all 0";
}
