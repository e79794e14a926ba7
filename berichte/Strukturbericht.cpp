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

Eigen::MatrixXd alsMatrix(const std::vector<std::vector<double>>& m) {
    const Eigen::Index n = static_cast<Eigen::Index>(m.size());
    Eigen::MatrixXd a(n, n);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j < n; ++j)
            a(i, j) = m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return a;
}

const char* holeAntwortwort(Groessenart a) {
    return a == Groessenart::beschleunigung ? "acceleration"
           : a == Groessenart::drift        ? "drift"
                                            : "displacement";
}
const char* holeEinheit(Groessenart a) {
    return a == Groessenart::beschleunigung ? "m/s\u00b2" : "m";
}

std::string alsNorm(const Normwert& n) {
    if (n.status == Normstatus::durchgriff)
        return "inf (the response passes the force straight through)";
    if (n.status != Normstatus::konvergiert)
        return alsBerichtszahl(n.wert) + " (" + beschreibeNormstatus(n.status) + ")";
    return alsBerichtszahl(n.wert);
}

// Why a design was not made, in the report's words.
std::string beschreibeAuslassung(const Auslassung& x, const Strukturaufgabe& a) {
    if (x.regel)
        return "which gives no absorber for this mode and mass";
    const std::string kriterium = x.name == "optimum-h2-joint" ? "h2" : "the peak";
    if (x.status == Normstatus::durchgriff)
        return "as " + kriterium + " is infinite for every design: the response passes the " +
               (a.eingang.art == Anregung::kraft ? "force" : "ground acceleration") +
               " straight through";
    return "as " + kriterium + " is infinite for every design (" + beschreibeNormstatus(x.status) +
           ")";
}

nlohmann::json alsJson(double wert) {
    return std::isfinite(wert) ? nlohmann::json(wert) : nlohmann::json(nullptr);
}

double holeHz(const Tilger& t) {
    return std::sqrt(t.feder / t.masse) / (2 * pi);
}
double holeZeta(const Tilger& t) {
    return t.daempfer / (2 * std::sqrt(t.feder * t.masse));
}

// An absorber's ranges, those of one mode's design: the one-mode task of its
// mode (the modal mass at its dof, the mode's ω and ζ) with the absorber's
// mass checked as pruefeAufgabe checks it, each quantity named by the
// absorber's key; then its own tuning where given (frequency, damping_ratio).
std::string pruefeTilger(const Tilgerangabe& t, int mode, const Eigenform& e, double masse,
                         Anregung anregung, double amplitude) {
    Auslegungsaufgabe einzeln{};
    einzeln.m1 = e.modaleMasse;
    einzeln.c1 = e.modaleMasse * e.omega * e.omega;
    einzeln.d1 = 2 * e.daempfungsgrad * e.modaleMasse * e.omega;
    einzeln.m2 = masse;
    einzeln.anregung = anregung;
    einzeln.amplitude = amplitude;
    const Bereichsverletzung v = pruefeAufgabe(einzeln);
    char puffer[400];
    if (v.index >= 0) {
        // m1 … ζ1 are the mode's, 6 … 9 the amplitude's, the rest the absorber's mass.
        const bool ausMode = v.index <= 3, ausAmplitude = v.index >= 6 && v.index <= 9;
        const std::string schluessel = ausMode        ? "mode = " + std::to_string(mode)
                                       : ausAmplitude ? "amplitude = " + alsBerichtszahl(amplitude)
                                       : t.massenverhaeltnis > 0
                                           ? "mass_ratio = " + alsBerichtszahl(t.massenverhaeltnis)
                                           : "mass = " + alsBerichtszahl(t.masse);
        std::snprintf(puffer, sizeof puffer,
                      "%s: %s = %.3Lg%s%s lies outside %Lg \u2026 %Lg (m1, c1: mode %d's modal "
                      "mass %.6g kg and stiffness at dof %d)",
                      schluessel.c_str(), v.name, v.wert, *v.einheit != 0 ? " " : "", v.einheit,
                      v.von, v.bis, mode, e.modaleMasse, t.freiheitsgrad);
        return puffer;
    }
    if (!t.regel.empty() || t.anzahl > 0)
        return {};
    // A given tuning within 1e-3 … 1e3 of its mode's frequency and a damping
    // ratio of at most 100: beyond, the absorber is detached or locked to its
    // dof (its slowest pole 4ζ² below its fastest), and the norms would lose
    // the digits they claim.
    const double f = t.frequenz / e.frequenz;
    if (!(f >= 1e-3 && f <= 1e3)) {
        std::snprintf(puffer, sizeof puffer,
                      "frequency = %s Hz: %.3g times mode %d's %.6g Hz lies outside 0.001 "
                      "\u2026 1000 times it",
                      alsBerichtszahl(t.frequenz).c_str(), f, mode, e.frequenz);
        return puffer;
    }
    if (!(t.daempfungsgrad <= 100))
        return "damping_ratio = " + alsBerichtszahl(t.daempfungsgrad) +
               ": expected at most 100 (beyond, the damper locks the absorber to its dof)";
    return {};
}

} // namespace

std::string bildeStrukturaufgabe(const Strukturangaben& s, Strukturaufgabe& a) {
    const Eigen::Index n = static_cast<Eigen::Index>(s.masse.size());
    a.struktur.masse = Eigen::Map<const Eigen::VectorXd>(s.masse.data(), n);
    a.struktur.steifigkeit = alsMatrix(s.steifigkeit);
    switch (s.daempfungsart) {
    case Daempfungsangabe::keine:
        a.struktur.daempfung = Eigen::MatrixXd::Zero(n, n);
        break;
    case Daempfungsangabe::matrix:
        a.struktur.daempfung = alsMatrix(s.daempfung);
        break;
    case Daempfungsangabe::rayleigh: {
        const Rayleigh r =
            berechneRayleigh(a.struktur.masse, a.struktur.steifigkeit, s.daempfungsgrad);
        a.struktur.daempfung = r.alpha * a.struktur.masse.asDiagonal().toDenseMatrix() +
                               r.beta * a.struktur.steifigkeit;
        break;
    }
    case Daempfungsangabe::modal:
        a.struktur.daempfung =
            berechneModaleDaempfung(a.struktur.masse, a.struktur.steifigkeit, s.daempfungsgrad);
        break;
    }
    // K must be positive definite: every mode a vibration.
    Eigen::LLT<Eigen::MatrixXd> llt(a.struktur.steifigkeit);
    if (llt.info() != Eigen::Success)
        return "structure: the stiffness is not positive definite (a mode without a spring)";
    // A damping matrix dissipates: no eigenvalue below −1e-12 of the largest
    // in magnitude (rounding), else a motion of that shape would gain energy.
    if (s.daempfungsart == Daempfungsangabe::matrix) {
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> e(a.struktur.daempfung,
                                                               Eigen::EigenvaluesOnly);
        if (e.info() != Eigen::Success)
            return "structure.damping: its eigenvalues could not be computed";
        const double kleinster = e.eigenvalues().minCoeff();
        if (kleinster < -1e-12 * e.eigenvalues().cwiseAbs().maxCoeff()) {
            char zahl[32];
            std::snprintf(zahl, sizeof zahl, "%.6g", kleinster);
            return std::string("structure.damping: not positive semidefinite (an eigenvalue ") +
                   zahl + " N\u00b7s/m): a motion of that shape would gain energy";
        }
    }
    a.eingang = {s.anregung, s.kraftFreiheitsgrad - 1};
    a.antwort = {s.antwort == Antwortangabe::drift            ? Groessenart::drift
                 : s.antwort == Antwortangabe::beschleunigung ? Groessenart::beschleunigung
                                                              : Groessenart::weg,
                 s.antwortFreiheitsgrad - 1};
    a.amplitude = s.amplitude;
    a.tilger.clear();
    for (std::size_t i = 0; i < s.tilger.size(); ++i) {
        const Tilgerangabe& t = s.tilger[i];
        Tilgerwunsch w;
        w.freiheitsgrad = t.freiheitsgrad - 1;
        w.mode = t.mode - 1;
        w.masse = t.masse;
        // An absorber given by its frequency is for the mode nearest to it
        // (by the ratio of the frequencies, among the modes that move at its
        // dof), unless mode = k says otherwise: its mass ratio and the rules'
        // designs refer to that mode.
        if (!t.modeGegeben && t.regel.empty() && t.anzahl == 0) {
            const std::vector<Eigenform> formen = berechneEigenformen(a.struktur, w.freiheitsgrad);
            double abstand = HUGE_VAL;
            for (std::size_t k = 0; k < formen.size(); ++k) {
                const double d = std::abs(std::log(t.frequenz / formen[k].frequenz));
                if (formen[k].istBezogen && d < abstand) {
                    abstand = d;
                    w.mode = static_cast<int>(k);
                }
            }
        }
        const std::string vor = "absorber " + std::to_string(i + 1) + ": ";
        const Eigenform e =
            berechneEigenformen(a.struktur, w.freiheitsgrad)[static_cast<std::size_t>(w.mode)];
        // Masses and springs too far apart in scale (1e-300 kg on 1e8 N/m:
        // ω² = k/m overflows) leave the mode no shape: not a node.
        if (t.massenverhaeltnis > 0 &&
            !(std::isfinite(e.omega) && e.omega > 0 && std::isfinite(e.modaleMasse)))
            return vor + "mode " + std::to_string(w.mode + 1) +
                   " is out of the range of a double (stiffness over mass overflows or "
                   "underflows): mass_ratio has no modal mass there; give the masses and "
                   "springs in units nearer in scale";
        if (!e.istBezogen)
            return vor + "mode " + std::to_string(w.mode + 1) + " has a node at dof " +
                   std::to_string(t.freiheitsgrad) +
                   (t.massenverhaeltnis > 0 ? ": mass_ratio has no modal mass there; give mass"
                                            : ": an absorber there does not act on it");
        if (t.massenverhaeltnis > 0)
            w.masse = t.massenverhaeltnis * e.modaleMasse;
        const std::string bereich =
            pruefeTilger(t, w.mode + 1, e, w.masse, s.anregung, s.amplitude);
        if (!bereich.empty())
            return vor + bereich;
        w.frequenz = t.frequenz;
        w.daempfungsgrad = t.daempfungsgrad;
        w.regel = t.regel;
        w.anzahl = t.anzahl;
        a.tilger.push_back(w);
    }
    // The absorbers' masses together at most the structure's: a heavier set
    // is no absorber but a structure of its own (a mass ratio at a dof near
    // its mode's node gives one, the modal mass there being large).
    const double gesamt = a.struktur.masse.sum();
    double tilgermasse = 0;
    for (std::size_t i = 0; i < a.tilger.size(); ++i) {
        tilgermasse += a.tilger[i].masse;
        if (tilgermasse > gesamt)
            return "absorber " + std::to_string(i + 1) + ": " +
                   (s.tilger[i].massenverhaeltnis > 0
                        ? "mass_ratio = " + alsBerichtszahl(s.tilger[i].massenverhaeltnis) +
                              " of mode " + std::to_string(a.tilger[i].mode + 1) +
                              "'s modal mass at dof " + std::to_string(s.tilger[i].freiheitsgrad) +
                              " gives " + alsBerichtszahl(a.tilger[i].masse) + " kg"
                        : "mass = " + alsBerichtszahl(a.tilger[i].masse) + " kg") +
                   ": the absorbers' masses " + (i > 0 ? "together " : "") + "exceed the " +
                   "structure's " + alsBerichtszahl(gesamt) + " kg";
    }
    return {};
}

void schreibeStrukturbericht(std::ostream& aus, const Strukturaufgabe& a,
                             const Strukturauslegung& l) {
    const Eigen::Index n = a.struktur.masse.size();
    const std::string einheit = holeEinheit(a.antwort.art);
    aus << "Structure: " << n << " degrees of freedom, masses";
    for (Eigen::Index i = 0; i < n; ++i)
        aus << (i > 0 ? ", " : " ") << alsBerichtszahl(a.struktur.masse[i]);
    aus << " kg\n";
    const bool kraft = a.eingang.art == Anregung::kraft;
    aus << "Excitation: "
        << (kraft ? "a harmonic force of " + alsBerichtszahl(a.amplitude) + " N on dof " +
                        std::to_string(a.eingang.freiheitsgrad + 1)
                  : "a harmonic ground acceleration of " + alsBerichtszahl(a.amplitude) +
                        " m/s\u00b2 on every mass")
        << "\nResponse: " << holeAntwortwort(a.antwort.art)
        << (a.antwort.art == Groessenart::drift ? " of the storey below dof " : " of dof ")
        << a.antwort.index + 1
        << (a.antwort.art == Groessenart::beschleunigung ? " (absolute)"
                                                         : " (relative to the ground)")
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
    if (!a.tilger.empty()) {
        const Suchbereich& b = l.bereich;
        aus << "Search bounds: absorber frequencies " << alsBerichtszahl(b.omegaUnten / (2 * pi))
            << " \u2026 " << alsBerichtszahl(b.omegaOben / (2 * pi))
            << " Hz (half the lowest mode to twice the highest), damping ratios "
            << alsBerichtszahl(b.zetaUnten) << " \u2026 " << alsBerichtszahl(b.zetaOben)
            << ", a band's width 0 \u2026 1, masses as given\n";
        for (const std::string& name : l.amRand)
            aus << "Note: " << name << (name == "as-given" ? "'s band lies" : " has an absorber")
                << " on its search's bound: the optimum is a limit of the bounds, not a free "
                   "one\n";
        if (!l.besserAlsOhne)
            aus << "Note: no design here beats the bare structure: its peak is "
                << alsNorm(l.ohne.spitze) << " " << einheit << ", optimum-peak-joint's "
                << alsNorm(l.entwuerfe.back().spitze) << " " << einheit << "\n";
    }

    for (const Strukturentwurf& e : l.entwuerfe) {
        aus << "\n" << e.name << ":\n";
        zeilen = {{"absorber", "dof", "mass (kg)", "frequency (Hz)", "damping ratio",
                   "spring (N/m)", "damper (N\u00b7s/m)", "peak stroke (m)"}};
        for (std::size_t i = 0; i < e.tilger.size(); ++i) {
            const Tilger& t = e.tilger[i];
            zeilen.push_back({std::to_string(i + 1), std::to_string(t.freiheitsgrad + 1),
                              alsBerichtszahl(t.masse), alsBerichtszahl(holeHz(t)),
                              alsBerichtszahl(holeZeta(t)), alsBerichtszahl(t.feder),
                              alsBerichtszahl(t.daempfer), alsNorm(e.hub[i])});
        }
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
    std::vector<double> masse(a.struktur.masse.data(),
                              a.struktur.masse.data() + a.struktur.masse.size());
    j["structure"] = {{"mass", masse}};
    const auto normJson = [](nlohmann::json& ziel, const std::string& name, const Normwert& n) {
        ziel[name] = alsJson(n.wert);
        if (n.status != Normstatus::konvergiert)
            ziel[name + "_status"] = beschreibeNormstatus(n.status);
    };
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
    nackt["modes"] = moden;
    nackt.erase("absorbers");
    j["bare"] = nackt;
    nlohmann::json entwuerfe = nlohmann::json::array();
    for (const Strukturentwurf& e : l.entwuerfe)
        entwuerfe.push_back(entwurfJson(e));
    j["designs"] = entwuerfe;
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
    aus << j.dump(2) << '\n';
}
