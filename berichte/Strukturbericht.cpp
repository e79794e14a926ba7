/*
 * Turns a finished structural analysis into output for two readers: aligned text tables for people
 * and one JSON object for programs. Neither writer computes a response; they convert units (rad/s
 * to Hz, spring and damper to frequency and damping ratio), shift degrees of freedom from
 * zero-based to one-based and put words to results that did not converge. The small helpers at the
 * top are shared by both, so a change to a word or a conversion there shows in the text and the
 * JSON alike. Both writers only read the task and its result, and may be called in either order.
 */
#include "Strukturbericht.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include <Eigen/Eigenvalues>
#include <nlohmann/json.hpp>

#include "Spalten.h"

#include "Auslegung.h"
#include "Bericht.h"
#include "Konstanten.h"

namespace {

using konstanten::pi;

// Besides the text report, this word forms the JSON key of the peak (drift gives peak_drift), so
// rewording it renames keys for whoever parses them. Whatever is neither acceleration nor drift
// counts as displacement.
const char* holeAntwortwort(Groesse a) {
    return a == Groesse::beschleunigung ? "acceleration"
           : a == Groesse::drift        ? "drift"
                                        : "displacement";
}
const char* holeEinheit(Groesse a) {
    return a == Groesse::beschleunigung ? "m/s\u00b2" : "m";
}

// Pass-through is tested first because there the number is replaced by words; the other
// unconverged states still print their number, with the status in brackets behind it.
std::string alsNorm(const Normwert& n) {
    if (n.status == Normstatus::durchgriff)
        return "inf (the response passes the force straight through)";
    if (n.status != Normstatus::konvergiert)
        return alsBerichtszahl(n.wert) + " (" + beschreibeNormstatus(n.status) + ")";
    return alsBerichtszahl(n.wert);
}

// Why a design was not made, in the report's words.
std::string beschreibeAuslassung(const Auslassung& x, const Strukturaufgabe& a) {
    // A design ruled out by its tuning rule has no norm to blame, so this is decided before the
    // status is looked at.
    if (x.regel)
        return "which gives no absorber for this mode and mass";
    // The criterion is recognised by the design's name: only optimum-h2-joint is blamed on h2, so
    // renaming that design where it is made must be matched here.
    const std::string kriterium = x.name == "optimum-h2-joint" ? "h2" : "the peak";
    if (x.status == Normstatus::durchgriff)
        return "as " + kriterium + " is infinite for every design: the response passes the " +
               (a.eingang.art == Anregung::kraft ? "force" : "ground acceleration") +
               " straight through";
    return "as " + kriterium + " is infinite for every design (" + beschreibeNormstatus(x.status) +
           ")";
}

// JSON has no number for infinity or NaN; such values become null.
nlohmann::json alsJson(double wert) {
    return std::isfinite(wert) ? nlohmann::json(wert) : nlohmann::json(nullptr);
}

// Needs a mass above zero. For 100 kg and 3948 N/m: √39.48 ≈ 6.283 rad/s, divided by 2π gives
// about 1 Hz.
double holeHz(const Tilger& t) {
    return std::sqrt(t.feder / t.masse) / (2 * pi);
}
// The damper over the critical damping 2√(k·m). With 3948 N/m and 100 kg that is about 1257 N·s/m,
// so a damper of 125.7 N·s/m gives 0.1.
double holeZeta(const Tilger& t) {
    return t.daempfer / (2 * std::sqrt(t.feder * t.masse));
}

} // namespace

void schreibeStrukturbericht(std::ostream& aus, const Strukturaufgabe& a,
                             const Strukturauslegung& l) {
    const Eigen::Index n = a.struktur.masse.size();
    const std::string einheit = holeEinheit(a.antwort.art);
    aus << "Structure: " << n << " degrees of freedom, masses";
    for (Eigen::Index i = 0; i < n; ++i)
        aus << (i > 0 ? ", " : " ") << alsBerichtszahl(a.struktur.masse[i]);
    aus << " kg\n";
    // Degrees of freedom are counted from 0 in the data and from 1 in the report: index 0 is
    // printed as dof 1. A ground acceleration acts on every mass, so it names no dof.
    const bool kraft = a.eingang.art == Anregung::kraft;
    aus << "Excitation: "
        << (kraft ? "a harmonic force of " + alsBerichtszahl(a.amplitude) + " N on dof " +
                        std::to_string(a.eingang.freiheitsgrad + 1)
                  : "a harmonic ground acceleration of " + alsBerichtszahl(a.amplitude) +
                        " m/s\u00b2 on every mass")
        << "\nResponse: " << holeAntwortwort(a.antwort.art)
        << (a.antwort.art == Groesse::drift ? " of the storey below dof " : " of dof ")
        << a.antwort.index + 1
        << (a.antwort.art == Groesse::beschleunigung ? " (absolute)" : " (relative to the ground)")
        << ", " << einheit << "\n\n";

    aus << "Bare structure's modes, each normalised to 1 at dof " << a.antwort.index + 1 << ":\n";
    std::vector<std::vector<std::string>> zeilen = {
        {"mode", "frequency (Hz)", "damping ratio", "modal mass (kg)", "participation"}};
    for (std::size_t i = 0; i < l.moden.size(); ++i) {
        const Eigenform& e = l.moden[i];
        // A node at the response's dof: the mode does not move it.
        const std::string knoten = " (a node at dof " + std::to_string(a.antwort.index + 1) + ")";
        zeilen.push_back({std::to_string(i + 1), alsBerichtszahl(e.frequenz),
                          alsBerichtszahl(e.daempfungsgrad),
                          alsBerichtszahl(e.modaleMasse) + (e.istBezogen ? "" : knoten),
                          alsBerichtszahl(e.beteiligung)});
    }
    schreibeSpalten(aus, zeilen);

    // h2 integrates |G|² over ω (rad/s): the response's unit times s^-½.
    zeilen = {{"design", "peak (" + einheit + ")", "at (Hz)", "h2 (" + einheit + "/\u221as)"}};
    // The bare structure goes first, as the row to compare the designs with. Pointers spare
    // copying the designs and stay valid because l outlives the table.
    std::vector<const Strukturentwurf*> alle = {&l.ohne};
    for (const Strukturentwurf& e : l.entwuerfe)
        alle.push_back(&e);
    for (const Strukturentwurf* e : alle)
        zeilen.push_back({e->name, alsNorm(e->spitze), alsBerichtszahl(e->spitze.omega / (2 * pi)),
                          alsNorm(e->h2)});
    aus << "\nPeak and h2 of the response, h2 = \u221a((1/2\u03c0)\u00b7\u222b|G(i\u03c9)|\u00b2 "
           "d\u03c9) over all \u03c9:\n";
    schreibeSpalten(aus, zeilen);
    for (const Auslassung& x : l.ausgelassen)
        aus << "Left out: " << x.name << ", " << beschreibeAuslassung(x, a) << "\n";
    // Without absorbers there was nothing to tune, so the bounds and the notes about them are left
    // out.
    if (!a.tilger.empty()) {
        const Suchbereich& b = l.bereich;
        aus << "Search bounds: absorber frequencies " << alsBerichtszahl(b.omegaUnten / (2 * pi))
            << " \u2026 " << alsBerichtszahl(b.omegaOben / (2 * pi))
            << " Hz (half the lowest mode to twice the highest), damping ratios "
            << alsBerichtszahl(b.zetaUnten) << " \u2026 " << alsBerichtszahl(b.zetaOben)
            << ", a band's width 0 \u2026 1, masses as given\n";
        // For as-given the note speaks of the band lying on the bound, for the other designs of an
        // absorber.
        for (const std::string& name : l.amRand)
            aus << "Note: " << name << (name == "as-given" ? "'s band lies" : " has an absorber")
                << " on its search's bound: the optimum is a limit of the bounds, not a free "
                   "one\n";
        // Takes the last design to be optimum-peak-joint, and needs at least one design here:
        // back() on an empty vector is undefined. Keep that order where the designs are made.
        if (!l.besserAlsOhne)
            aus << "Note: no design here beats the bare structure: its peak is "
                << alsNorm(l.ohne.spitze) << " " << einheit << ", optimum-peak-joint's "
                << alsNorm(l.entwuerfe.back().spitze) << " " << einheit << "\n";
    }

    for (const Strukturentwurf& e : l.entwuerfe) {
        aus << "\n" << e.name << ":\n";
        zeilen = {{"absorber", "dof", "mass (kg)", "frequency (Hz)", "damping ratio",
                   "spring (N/m)", "damper (N\u00b7s/m)", "peak stroke (m)"}};
        // Absorbers and strokes are matched by index, so hub must hold an entry for each absorber
        // of the design.
        for (std::size_t i = 0; i < e.tilger.size(); ++i) {
            const Tilger& t = e.tilger[i];
            zeilen.push_back({std::to_string(i + 1), std::to_string(t.freiheitsgrad + 1),
                              alsBerichtszahl(t.masse), alsBerichtszahl(holeHz(t)),
                              alsBerichtszahl(holeZeta(t)), alsBerichtszahl(t.feder),
                              alsBerichtszahl(t.daempfer), alsNorm(e.hub[i])});
        }
        // A design without absorbers would otherwise print a lone header row.
        if (!e.tilger.empty())
            schreibeSpalten(aus, zeilen);
        aus << "  modes:";
        for (std::size_t i = 0; i < e.moden.size(); ++i)
            aus << (i > 0 ? "," : "") << " " << alsBerichtszahl(e.moden[i].frequenz) << " Hz ("
                << "\u03b6 " << alsBerichtszahl(e.moden[i].daempfungsgrad) << ")";
        aus << "\n";
    }
}

void schreibeStrukturJson(std::ostream& aus, const Strukturaufgabe& a, const Strukturauslegung& l) {
    const std::string spitzenname = std::string("peak_") + holeAntwortwort(a.antwort.art);
    nlohmann::json j;
    j["excitation"] = a.eingang.art == Anregung::kraft ? "force" : "base";
    if (a.eingang.art == Anregung::kraft)
        j["force_dof"] = a.eingang.freiheitsgrad + 1;
    j["response"] = holeAntwortwort(a.antwort.art);
    j["response_dof"] = a.antwort.index + 1;
    j["amplitude"] = a.amplitude;
    // Copies the masses out of Eigen's contiguous storage into a std::vector, which the JSON
    // library turns into an array.
    std::vector<double> masse(a.struktur.masse.data(),
                              a.struktur.masse.data() + a.struktur.masse.size());
    j["structure"] = {{"mass", masse}};
    // Writes the value under its name and adds name_status only when the norm did not converge, so
    // a missing status means a converged value. An infinite peak drift gives peak_drift null with
    // peak_drift_status beside it.
    const auto normJson = [](nlohmann::json& ziel, const std::string& name, const Normwert& n) {
        ziel[name] = alsJson(n.wert);
        if (n.status != Normstatus::konvergiert)
            ziel[name + "_status"] = beschreibeNormstatus(n.status);
    };
    // Used for the bare structure and the designs alike, so their peak and h2 keys stay the same
    // and can be compared directly.
    const auto entwurfJson = [&](const Strukturentwurf& e) {
        nlohmann::json d;
        d["name"] = e.name;
        nlohmann::json moden = nlohmann::json::array();
        for (const Systemmode& m : e.moden)
            moden.push_back({{"frequency_hz", m.frequenz}, {"damping_ratio", m.daempfungsgrad}});
        d["modes"] = moden;
        normJson(d, spitzenname, e.spitze);
        d[spitzenname + "_hz"] = alsJson(e.spitze.omega / (2 * pi));
        normJson(d, "h2", e.h2);
        nlohmann::json tilger = nlohmann::json::array();
        for (std::size_t i = 0; i < e.tilger.size(); ++i) {
            const Tilger& t = e.tilger[i];
            nlohmann::json tj = {{"dof", t.freiheitsgrad + 1}, {"mass", t.masse},
                                 {"frequency_hz", holeHz(t)},  {"damping_ratio", holeZeta(t)},
                                 {"spring", t.feder},          {"damper", t.daempfer}};
            normJson(tj, "peak_stroke", e.hub[i]);
            tilger.push_back(tj);
        }
        d["absorbers"] = tilger;
        return d;
    };
    nlohmann::json nackt = entwurfJson(l.ohne);
    nlohmann::json moden = nlohmann::json::array();
    for (const Eigenform& e : l.moden) {
        moden.push_back({{"frequency_hz", e.frequenz},
                         {"damping_ratio", alsJson(e.daempfungsgrad)},
                         {"modal_mass", alsJson(e.modaleMasse)},
                         {"participation", e.beteiligung}});
        if (!e.istBezogen)
            moden.back()["modal_mass_status"] = "a node at the response's dof";
    }
    // Replaces the modes entwurfJson wrote with the fuller list that also carries modal mass and
    // participation; absorbers is dropped, as the bare structure has none.
    nackt["modes"] = moden;
    nackt.erase("absorbers");
    j["bare"] = nackt;
    nlohmann::json entwuerfe = nlohmann::json::array();
    for (const Strukturentwurf& e : l.entwuerfe)
        entwuerfe.push_back(entwurfJson(e));
    j["designs"] = entwuerfe;
    // These keys are absent, not null, when the task has no absorbers; a reader must test for
    // them. The same holds for left_out when no design was left out.
    if (!a.tilger.empty()) {
        j["search_bounds"] = {
            {"frequency_hz", {l.bereich.omegaUnten / (2 * pi), l.bereich.omegaOben / (2 * pi)}},
            {"damping_ratio", {l.bereich.zetaUnten, l.bereich.zetaOben}},
            {"band_width", {0.0, 1.0}}};
        j["on_search_bound"] = l.amRand;
        j["beats_bare"] = l.besserAlsOhne;
    }
    if (!l.ausgelassen.empty()) {
        j["left_out"] = nlohmann::json::array();
        for (const Auslassung& x : l.ausgelassen)
            j["left_out"].push_back({{"name", x.name}, {"reason", beschreibeAuslassung(x, a)}});
    }
    // The library keeps keys sorted by name, so the order of the assignments above does not show
    // in the output. dump throws if a string, such as a design's name, is not valid UTF-8.
    aus << j.dump(2) << '\n';
}
