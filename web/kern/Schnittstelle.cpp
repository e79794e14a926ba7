// The design page's WebAssembly module: auslegung's own computation
// (Auslegung.h, Frequenzgang.h, Bericht.h) and the model file's reader
// (Eingabe.h) for JavaScript, through Embind. Nothing here reads or writes a
// file or starts a thread: a dropped model file comes in as its text.

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "Aufgaben.h"
#include "Auslegung.h"
#include "Bericht.h"
#include "Eingabe.h"
#include "Frequenzgang.h"
#include "Fussgaengerbericht.h"
#include "Fussgaengerbruecke.h"
#include "Fussgaengerlast.h"
#include "Konstanten.h"
#include "Strukturdatei.h"

using emscripten::val;

namespace {

using konstanten::pi;

// The keys and texts of a JavaScript object {key: text}, in its order.
std::vector<std::pair<std::string, std::string>> holeWerte(const val& werte) {
    std::vector<std::pair<std::string, std::string>> paare;
    if (werte.isUndefined() || werte.isNull())
        return paare;
    const val schluessel = val::global("Object").call<val>("keys", werte);
    const unsigned anzahl = schluessel["length"].as<unsigned>();
    for (unsigned i = 0; i < anzahl; ++i) {
        const std::string name = schluessel[i].as<std::string>();
        paare.emplace_back(name, werte[name].as<std::string>());
    }
    return paare;
}

// The model file's text (empty: none; name names it in messages) and the
// values, read as auslegung reads --model and its options.
std::string liesEinstellungen(const std::string& text, const std::string& name, const val& werte,
                              Einstellungen& e) {
    const std::vector<std::pair<std::string, std::string>> paare = holeWerte(werte);
    if (text.empty() && name.empty())
        return liesModell(nullptr, "", paare, e);
    if (text.size() > groessteModelldatei)
        return "cannot read " + name + ": larger than 1 MiB";
    // A structure of many degrees of freedom has a report of its own, which
    // the page does not give: say so rather than name its first table.
    if (hatStruktur(text))
        return name + ": a [structure] of many degrees of freedom; this page designs one mode (" +
               "auslegung --model " + name + " reports the structure)";
    return liesModell(&text, name, paare, e);
}

// A number as the model's reader takes one (a finite decimal number, the
// whole text), or NaN: for the page's own keys in its link.
double liesZahl(const std::string& text) {
    double wert = 0;
    return alsZahl(text, wert) ? wert : std::numeric_limits<double>::quiet_NaN();
}

double alsZahlOderNull(double wert) {
    return std::isfinite(wert) ? wert : std::numeric_limits<double>::quiet_NaN();
}

// A footbridge's keys as the page's fields take them, those the model gives
// (the others ""): numbers as the shortest text that reads back, ψ's
// breakpoints as "f:ψ,…".
val alsBrueckenfelder(const Einstellungen& e) {
    val felder = val::object();
    const auto gegeben = [&](const char* name) { return e.gegeben.count(name) > 0; };
    const auto zahl = [](double wert) {
        char text[40];
        return std::string(text, std::to_chars(text, text + sizeof text, wert).ptr);
    };
    felder.set("direction", gegeben("direction") ? e.richtung : std::string());
    for (const auto& [name, wert] : {std::pair<const char*, double>{"deck_length", e.deckLaenge},
                                     {"deck_width", e.deckBreite},
                                     {"deck_area", e.deckFlaeche},
                                     {"mean_abs_shape", e.mittelBetrag},
                                     {"mean_square_shape", e.mittelQuadrat},
                                     {"pedestrian_density", e.fussgaengerdichte}})
        felder.set(name, gegeben(name) ? zahl(wert) : std::string());
    felder.set("mode_shape", std::string(gegeben("mode_shape") ? "half-sine" : ""));
    felder.set("traffic_class",
               gegeben("traffic_class") ? "TC" + std::to_string(e.verkehrsklasse) : std::string());
    felder.set("comfort_class",
               gegeben("comfort_class") ? "CL" + std::to_string(e.komfortklasse) : std::string());
    std::string psi;
    for (const auto& [hz, wert] : e.psi)
        psi += (psi.empty() ? "" : ",") + zahl(hz) + ":" + zahl(wert);
    felder.set("psi", gegeben("psi") ? psi : std::string());
    return felder;
}

// The task in the designer's terms, as the page's fields show it: the value
// given where the model names the key, else the one the structure implies.
// {message, range, mass, frequency, damping_ratio, mass_ratio, excitation,
// amplitude, uncertainty, response, limit (NaN: none)}; message is the
// reader's, range the task's check's, naming the model keys ("" where none).
val liesAufgabe(const std::string& text, const std::string& name, const val& werte) {
    Einstellungen e;
    val ergebnis = val::object();
    const std::string meldung = liesEinstellungen(text, name, werte, e);
    ergebnis.set("message", meldung);
    if (!meldung.empty())
        return ergebnis;
    // A footbridge's task is built by its own rules (its essentials, nothing
    // beside it that contradicts it): their message is the reader's here.
    if (istFussgaengermodell(e)) {
        Fussgaengeraufgabe fa;
        const std::string fehler = bildeFussgaengeraufgabe(e, fa);
        ergebnis.set("message", fehler);
        if (!fehler.empty())
            return ergebnis;
        ergebnis.set("footbridge", alsBrueckenfelder(e));
    }
    const Auslegungsaufgabe a = bildeAuslegungsaufgabe(e);
    ergebnis.set("range", beschreibe(pruefeAufgabe(a)));
    const auto gegeben = [&](const char* schluessel) { return e.gegeben.count(schluessel) > 0; };
    // f1 = ω1/(2π) Hz, ζ1 and μ: the mode in the designer's terms.
    const Tilgerdaten d = berechneTilgerdaten(a);
    ergebnis.set("mass", gegeben("mass") ? e.masse : a.m1);
    ergebnis.set("frequency", gegeben("frequency") ? e.frequenz : d.omega1 / (2 * pi));
    ergebnis.set("damping_ratio", gegeben("damping_ratio") ? e.daempfungsgrad : d.zeta1);
    ergebnis.set("mass_ratio", gegeben("mass_ratio") ? e.massenverhaeltnis : d.mu);
    ergebnis.set("excitation", std::string(a.anregung == Anregung::boden ? "base" : "force"));
    ergebnis.set("amplitude", a.amplitude);
    ergebnis.set("uncertainty", a.unsicherheit);
    ergebnis.set("response", std::string(a.antwort == Groesse::beschleunigung ? "acceleration"
                                                                              : "displacement"));
    ergebnis.set("limit", alsZahlOderNull(a.grenze));
    // The model's own absorber where c2 and d2 are given (as in the page's
    // downloaded file): fa = √(c2/m2)/(2π) Hz, ζ = d2/(2√(c2·m2)) relative to
    // its own frequency; NaN where they are not given or give no frequency.
    const bool kopplung = gegeben("c2") && gegeben("d2") && e.modell.c2 > 0;
    const double m2 = a.m2, c2 = e.modell.c2, d2 = e.modell.d2;
    ergebnis.set("absorber_frequency", kopplung ? std::sqrt(c2 / m2) / (2 * pi)
                                                : std::numeric_limits<double>::quiet_NaN());
    ergebnis.set("absorber_damping_ratio", kopplung ? d2 / (2 * std::sqrt(c2 * m2))
                                                    : std::numeric_limits<double>::quiet_NaN());
    return ergebnis;
}

// A footbridge's design (legeFussgaengerbrueckeAus) as `auslegung --json`
// writes it into json; "" or the message naming the key.
std::string legeBrueckeAus(const Einstellungen& e, std::string& json) {
    Fussgaengeraufgabe aufgabe;
    std::string meldung = bildeFussgaengeraufgabe(e, aufgabe);
    if (!meldung.empty())
        return meldung;
    const Fussgaengerergebnis r = legeFussgaengerbrueckeAus(aufgabe);
    if (r.fehler.schluessel != nullptr)
        return beschreibe(r.fehler, e);
    if (r.bereich.index >= 0)
        return beschreibe(r.bereich);
    std::ostringstream text;
    schreibeFussgaengerJson(text, aufgabe, r.auslegung);
    json = text.str();
    return {};
}

// The whole design, as `auslegung --json` writes it for the same model:
// {message, json}, message the reader's or the task's check's (naming the
// model keys) where the task cannot be designed (json then empty). A
// footbridge's model designs as the footbridge guideline asks.
val berechneAuslegungsjson(const std::string& text, const std::string& name, const val& werte) {
    Einstellungen e;
    val ergebnis = val::object();
    const std::string meldung = liesEinstellungen(text, name, werte, e);
    if (meldung.empty() && istFussgaengermodell(e)) {
        std::string json;
        ergebnis.set("message", legeBrueckeAus(e, json));
        ergebnis.set("json", json);
        return ergebnis;
    }
    Auslegungsergebnis a;
    if (meldung.empty())
        a = legeAus(bildeAuslegungsaufgabe(e));
    ergebnis.set("message", meldung.empty() ? beschreibe(a.fehler) : meldung);
    if (!meldung.empty() || a.fehler.index >= 0) {
        ergebnis.set("json", std::string());
        return ergebnis;
    }
    std::ostringstream json;
    schreibeJson(json, a.auslegung);
    ergebnis.set("json", json.str());
    return ergebnis;
}

// One task's curves and the peaks of an absorber of the user's, for the
// page's plots and its sliders. The absorber is given as auslegung's table
// gives it: its frequency in Hz and its damping ratio ζ (relative to its own
// frequency); its mass is the task's. Built once per task, so that a slider
// move allocates nothing but the numbers it hands back.
class Rechner {
  public:
    Rechner(const std::string& text, const std::string& name, const val& werte) {
        Einstellungen e;
        meldung = liesEinstellungen(text, name, werte, e);
        aufgabe = bildeAuslegungsaufgabe(e);
        // A footbridge's mode under its traffic's load: the modal force at
        // ψ = 1, weighted by ψ, judged by the acceleration, its worst case
        // over the crowd's mass too.
        Fussgaengeraufgabe fa;
        if (meldung.empty() && istFussgaengermodell(e))
            meldung = bildeFussgaengeraufgabe(e, fa);
        if (meldung.empty() && istFussgaengermodell(e)) {
            const Fussgaengerlast last = berechneFussgaengerlast(fa.bruecke);
            aufgabe.anregung = Anregung::kraft;
            aufgabe.amplitude = last.modalkraft;
            aufgabe.antwort = Groesse::beschleunigung;
            aufgabe.lastprofil = last.psi;
            aufgabe.zusatzmasse = last.zusatzmasse;
        }
        if (meldung.empty())
            meldung = beschreibe(pruefeAufgabe(aufgabe));
        // The structure's mode, as berechneEntwurfszeile forms it.
        const Tilgerdaten d = berechneTilgerdaten(aufgabe);
        omega1 = d.omega1;
        zeta1 = d.zeta1;
        mu = d.mu;
        groesse = aufgabe.antwort;
        bezug = berechneBezug(groesse, aufgabe.m1, aufgabe.c1, aufgabe.anregung, aufgabe.amplitude);
        // A load weighted by ψ over the frequency (a footbridge's): its
        // breakpoints at Ω = f/f1, as the design weighs every peak.
        for (const Stuetzstelle& s : aufgabe.lastprofil) {
            profil.omega.push_back(static_cast<long double>(2 * pi * s.hz / omega1));
            profil.psi.push_back(static_cast<long double>(s.psi));
        }
    }

    std::string holeMeldung() const { return meldung; }

    // The structure's frequency f1 in Hz.
    double holeFrequenz() const { return omega1 / (2 * pi); }

    // The user's absorber (hz Hz, damping ratio zeta) in auslegung's row:
    // {frequency_ratio, stiffness, damping, peak, peak_hz, worst, worst_factor}
    // of the task's response (m or m/s², Hz, the factor r of f1).
    val berechneZeile(double hz, double zeta) const {
        const Tilgerentwurf t = alsEntwurf(hz, zeta);
        const Entwurfszeile z = berechneEntwurfszeile(aufgabe, &t, Zeilenart::paar);
        const int i = static_cast<int>(groesse);
        val ergebnis = val::object();
        ergebnis.set("frequency_ratio", t.f);
        ergebnis.set("stiffness", z.c2);
        ergebnis.set("damping", z.d2);
        ergebnis.set("peak", z.nominal[i].hoehe);
        ergebnis.set("peak_hz", z.nominal[i].hz);
        ergebnis.set("worst", z.schlimmste[i].hoehe);
        ergebnis.set("worst_factor", z.schlimmste[i].r);
        return ergebnis;
    }

    // The nominal peak of the response alone, with where it lies: {peak, peak_hz}.
    val berechneSpitze(double hz, double zeta) const {
        const Tilgerentwurf t = alsEntwurf(hz, zeta);
        const Spitze s = holeSpitze(Frequenzgang(zeta1, 1.0, &t, aufgabe.anregung));
        val ergebnis = val::object();
        ergebnis.set("peak", static_cast<double>(s.hoehe) * bezug);
        ergebnis.set("peak_hz", static_cast<double>(s.omega) * omega1 / (2 * pi));
        return ergebnis;
    }

    // |response| (m or m/s²) at each of the forcing frequencies (Hz) into
    // werte, with the absorber (hz Hz, ζ), or bare where hz ≤ 0; under a
    // weighted load ψ(f)·|response|.
    void berechneKurve(double hz, double zeta, uintptr_t frequenzen, uintptr_t werte,
                       int anzahl) const {
        const double* w = reinterpret_cast<const double*>(frequenzen);
        double* y = reinterpret_cast<double*>(werte);
        const Tilgerentwurf t = alsEntwurf(hz, zeta);
        const Frequenzgang gang(zeta1, 1.0, hz > 0 ? &t : nullptr, aufgabe.anregung);
        // Ω = 2π·f/ω1: the forcing frequency normalised to the structure's.
        for (int k = 0; k < anzahl; ++k)
            y[k] = static_cast<double>(gang.berechneBetrag(
                       groesse, static_cast<long double>(2 * pi * w[k] / omega1))) *
                   bezug *
                   (aufgabe.lastprofil.empty() ? 1.0 : berechnePsi(aufgabe.lastprofil, w[k]));
    }

    // The peak of the response over the forcing frequency (m or m/s²) for each
    // of the structure's frequency factors r into werte, the absorber (hz
    // Hz, ζ, tuned to the nominal structure) as built, or bare where hz ≤ 0.
    void berechneBand(double hz, double zeta, uintptr_t faktoren, uintptr_t werte,
                      int anzahl) const {
        const double* r = reinterpret_cast<const double*>(faktoren);
        double* y = reinterpret_cast<double*>(werte);
        const Tilgerentwurf t = alsEntwurf(hz, zeta);
        for (int k = 0; k < anzahl; ++k) {
            const Frequenzgang gang(zeta1, r[k], hz > 0 ? &t : nullptr, aufgabe.anregung);
            y[k] = static_cast<double>(holeSpitze(gang).hoehe) * bezug;
        }
    }

  private:
    // The peak of the response, weighted by ψ where the load is.
    Spitze holeSpitze(const Frequenzgang& gang) const {
        return aufgabe.lastprofil.empty() ? gang.berechneSpitze(groesse)
                                          : gang.berechneGewichteteSpitze(groesse, profil);
    }

    // f = 2π·hz/ω1: the absorber in the core's normalised terms.
    Tilgerentwurf alsEntwurf(double hz, double zeta) const {
        return {mu, 2 * pi * hz / omega1, zeta};
    }

    std::string meldung;
    Auslegungsaufgabe aufgabe{};
    double omega1 = 0, zeta1 = 0, mu = 0, bezug = 0;
    Groesse groesse = Groesse::weg;
    Lastprofil profil; // ψ over Ω, empty where the load is not weighted
};

} // namespace

EMSCRIPTEN_BINDINGS(tilger) {
    emscripten::function("readTask", &liesAufgabe);
    emscripten::function("designJson", &berechneAuslegungsjson);
    emscripten::function("readNumber", &liesZahl);
    emscripten::class_<Rechner>("Calculator")
        .constructor<std::string, std::string, val>()
        .function("message", &Rechner::holeMeldung)
        .function("structureFrequency", &Rechner::holeFrequenz)
        .function("row", &Rechner::berechneZeile)
        .function("peak", &Rechner::berechneSpitze)
        .function("curve", &Rechner::berechneKurve, emscripten::allow_raw_pointers())
        .function("band", &Rechner::berechneBand, emscripten::allow_raw_pointers());
}
