#include "Aufgaben.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>

#include "Berichtszahl.h"
#include "Struktur.h"

Auslegungsaufgabe bildeAuslegungsaufgabe(const Einstellungen& e) {
    Auslegungsaufgabe a;
    a.m1 = e.modell.m1;
    a.c1 = e.modell.c1;
    a.d1 = e.modell.d1;
    a.m2 = e.modell.m2;
    a.anregung = e.anregung;
    a.amplitude = e.amplitude;
    a.unsicherheit = e.unsicherheit;
    a.antwort = e.antwort;
    a.grenze = e.grenze;
    return a;
}

namespace {

Eigen::MatrixXd alsMatrix(const std::vector<std::vector<double>>& m) {
    const Eigen::Index n = static_cast<Eigen::Index>(m.size());
    Eigen::MatrixXd a(n, n);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j < n; ++j)
            a(i, j) = m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return a;
}

// The structure's matrices as the file gives them, its damping by the model
// it names (none, the matrix, Rayleigh's or modal damping ratios).
Struktur bildeStruktur(const Strukturangaben& s) {
    Struktur st;
    const Eigen::Index n = static_cast<Eigen::Index>(s.masse.size());
    st.masse = Eigen::Map<const Eigen::VectorXd>(s.masse.data(), n);
    st.steifigkeit = alsMatrix(s.steifigkeit);
    switch (s.daempfungsart) {
    case Daempfungsangabe::keine:
        st.daempfung = Eigen::MatrixXd::Zero(n, n);
        break;
    case Daempfungsangabe::matrix:
        st.daempfung = alsMatrix(s.daempfung);
        break;
    case Daempfungsangabe::rayleigh: {
        const Rayleigh r = berechneRayleigh(st.masse, st.steifigkeit, s.daempfungsgrad);
        st.daempfung = r.alpha * st.masse.asDiagonal().toDenseMatrix() + r.beta * st.steifigkeit;
        break;
    }
    case Daempfungsangabe::modal:
        st.daempfung = berechneModaleDaempfung(st.masse, st.steifigkeit, s.daempfungsgrad);
        break;
    }
    return st;
}

// "" where the structure vibrates in every mode and its damping dissipates,
// else why not.
std::string pruefeStruktur(const Strukturangaben& s, const Struktur& st) {
    // K must be positive definite: every mode a vibration.
    Eigen::LLT<Eigen::MatrixXd> llt(st.steifigkeit);
    if (llt.info() != Eigen::Success)
        return "structure: the stiffness is not positive definite (a mode without a spring)";
    // A damping matrix dissipates: no eigenvalue below −1e-12 of the largest
    // in magnitude (rounding), else a motion of that shape would gain energy.
    if (s.daempfungsart != Daempfungsangabe::matrix)
        return {};
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> e(st.daempfung, Eigen::EigenvaluesOnly);
    if (e.info() != Eigen::Success)
        return "structure.damping: its eigenvalues could not be computed";
    const double kleinster = e.eigenvalues().minCoeff();
    if (kleinster < -1e-12 * e.eigenvalues().cwiseAbs().maxCoeff()) {
        char zahl[32];
        std::snprintf(zahl, sizeof zahl, "%.6g", kleinster);
        return std::string("structure.damping: not positive semidefinite (an eigenvalue ") + zahl +
               " N\u00b7s/m): a motion of that shape would gain energy";
    }
    return {};
}

// The mode (from 0) nearest to frequenz (Hz) by the ratio of the
// frequencies, among the modes that move at freiheitsgrad; vorgabe where none
// does.
int findeNaechstenMode(const Struktur& st, int freiheitsgrad, double frequenz, int vorgabe) {
    const std::vector<Eigenform> formen = berechneEigenformen(st, freiheitsgrad);
    int mode = vorgabe;
    double abstand = HUGE_VAL;
    for (std::size_t k = 0; k < formen.size(); ++k) {
        const double d = std::abs(std::log(frequenz / formen[k].frequenz));
        if (formen[k].istBezogen && d < abstand) {
            abstand = d;
            mode = static_cast<int>(k);
        }
    }
    return mode;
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

// One absorber as the design takes it (its dof and mode from 0, its mass
// ratio resolved into a mass), checked for its mode; "" or the reason.
std::string bildeTilgerwunsch(const Strukturangaben& s, const Tilgerangabe& t, const Struktur& st,
                              Tilgerwunsch& w) {
    w.freiheitsgrad = t.freiheitsgrad - 1;
    w.mode = t.mode - 1;
    w.masse = t.masse;
    // An absorber given by its frequency is for the mode nearest to it,
    // unless mode = k says otherwise: its mass ratio and the rules' designs
    // refer to that mode.
    if (!t.modeGegeben && t.regel.empty() && t.anzahl == 0)
        w.mode = findeNaechstenMode(st, w.freiheitsgrad, t.frequenz, w.mode);
    const Eigenform e = berechneEigenformen(st, w.freiheitsgrad)[static_cast<std::size_t>(w.mode)];
    // Masses and springs too far apart in scale (1e-300 kg on 1e8 N/m:
    // ω² = k/m overflows) leave the mode no shape: not a node.
    if (t.massenverhaeltnis > 0 &&
        !(std::isfinite(e.omega) && e.omega > 0 && std::isfinite(e.modaleMasse)))
        return "mode " + std::to_string(w.mode + 1) +
               " is out of the range of a double (stiffness over mass overflows or "
               "underflows): mass_ratio has no modal mass there; give the masses and "
               "springs in units nearer in scale";
    if (!e.istBezogen)
        return "mode " + std::to_string(w.mode + 1) + " has a node at dof " +
               std::to_string(t.freiheitsgrad) +
               (t.massenverhaeltnis > 0 ? ": mass_ratio has no modal mass there; give mass"
                                        : ": an absorber there does not act on it");
    if (t.massenverhaeltnis > 0)
        w.masse = t.massenverhaeltnis * e.modaleMasse;
    const std::string bereich = pruefeTilger(t, w.mode + 1, e, w.masse, s.anregung, s.amplitude);
    if (!bereich.empty())
        return bereich;
    w.frequenz = t.frequenz;
    w.daempfungsgrad = t.daempfungsgrad;
    w.regel = t.regel;
    w.anzahl = t.anzahl;
    return {};
}

// The absorbers' masses together at most the structure's: a heavier set is
// no absorber but a structure of its own (a mass ratio at a dof near its
// mode's node gives one, the modal mass there being large). "" or the reason.
std::string pruefeTilgermassen(const Strukturangaben& s, const Strukturaufgabe& a) {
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

} // namespace

std::string bildeStrukturaufgabe(const Strukturangaben& s, Strukturaufgabe& a) {
    a.struktur = bildeStruktur(s);
    const std::string struktur = pruefeStruktur(s, a.struktur);
    if (!struktur.empty())
        return struktur;
    a.eingang = {s.anregung, s.kraftFreiheitsgrad - 1};
    a.antwort = {s.antwort, s.antwortFreiheitsgrad - 1};
    a.amplitude = s.amplitude;
    a.tilger.clear();
    for (std::size_t i = 0; i < s.tilger.size(); ++i) {
        Tilgerwunsch w;
        const std::string tilger = bildeTilgerwunsch(s, s.tilger[i], a.struktur, w);
        if (!tilger.empty())
            return "absorber " + std::to_string(i + 1) + ": " + tilger;
        a.tilger.push_back(w);
    }
    return pruefeTilgermassen(s, a);
}

std::string liesStrukturaufgabe(const std::string& datei, const std::string& inhalt,
                                Strukturangaben& angaben, Strukturaufgabe& aufgabe) {
    std::string meldung = liesStruktur(datei, inhalt, angaben);
    if (meldung.empty() && !(meldung = bildeStrukturaufgabe(angaben, aufgabe)).empty())
        meldung = datei + ": " + meldung;
    return meldung;
}

std::string liesStrukturaufgabe(const std::string& datei, Strukturangaben& angaben,
                                Strukturaufgabe& aufgabe) {
    std::string inhalt;
    const std::string meldung = liesModelltext(datei, inhalt);
    return meldung.empty() ? liesStrukturaufgabe(datei, inhalt, angaben, aufgabe) : meldung;
}

namespace {

// How the messages of a footbridge's task name its keys: a key of the model
// file as the file does, one given as an option (or a value of liesModell)
// as schreibweise spells it; a message on the file's keys alone after the
// file's name.
struct Benennung {
    const Einstellungen& e;
    Schreibweise schreibweise;

    bool gegeben(const std::string& k) const { return e.gegeben.count(k) > 0; }
    bool alsOption(const std::string& k) const { return e.alsOptionen.count(k) > 0; }
    bool ausDatei(const std::string& k) const { return gegeben(k) && !alsOption(k); }
    std::string nenne(const std::string& k) const {
        return alsOption(k) && schreibweise != nullptr ? schreibweise(k) : k;
    }
    // A key with its value, as the user gave it: "--deck-area 150" or "deck_area = 150".
    std::string mitWert(const std::string& k, double wert) const {
        return alsOption(k) && schreibweise != nullptr
                   ? schreibweise(k) + " " + alsBerichtszahl(wert)
                   : k + " = " + alsBerichtszahl(wert);
    }
    // A key that is not given, as the user would give it: in the file where
    // there is one.
    std::string fehlend(const std::string& k) const {
        return e.modelldatei.empty() && schreibweise != nullptr ? schreibweise(k) : k;
    }
    // Text about the keys given, after the file's name where all of them are the file's.
    std::string meldung(std::initializer_list<std::string> schluessel,
                        const std::string& text) const {
        bool alleAusDatei = !e.modelldatei.empty();
        for (const std::string& k : schluessel)
            alleAusDatei = alleAusDatei && ausDatei(k);
        return (alleAusDatei ? e.modelldatei + ": " : std::string()) + text;
    }
    std::string fehlt(const std::string& text) const {
        return (e.modelldatei.empty() ? std::string() : e.modelldatei + ": ") + "missing " + text;
    }
};

// One quantity of a footbridge given one of two ways (the deck's area, or its
// length and width): the way the options give, else the file's, each given
// within the file or within the options at most one way. 0 for none given,
// 1 or 2 for the way; "" or the message.
std::string waehleWeg(const Benennung& b, const std::vector<std::string>& erster,
                      const std::vector<std::string>& zweiter, const char* groesse, int& weg) {
    const auto erstes = [&](const std::vector<std::string>& schluessel, bool option) {
        for (const std::string& k : schluessel)
            if (option ? b.alsOption(k) : b.ausDatei(k))
                return k;
        return std::string();
    };
    const std::string o1 = erstes(erster, true), o2 = erstes(zweiter, true);
    const std::string d1 = erstes(erster, false), d2 = erstes(zweiter, false);
    const std::string beide = std::string(" both give ") + groesse + "; give one of them";
    if (!o1.empty() && !o2.empty())
        return b.nenne(o1) + " and " + b.nenne(o2) + beide;
    if (o1.empty() && o2.empty() && !d1.empty() && !d2.empty())
        return b.meldung({d1, d2}, d1 + " and " + d2 + beide);
    weg = !o1.empty() ? 1 : !o2.empty() ? 2 : !d1.empty() ? 1 : !d2.empty() ? 2 : 0;
    return {};
}

// The first of the footbridge's keys given, for the messages.
std::string holeAnlass(const Einstellungen& e) {
    for (const std::string& k : holeFussgaengerschluessel())
        if (e.gegeben.count(k) > 0)
            return k;
    return {};
}

Richtung alsRichtung(const std::string& text) {
    return text == "lateral"        ? Richtung::lateral
           : text == "longitudinal" ? Richtung::laengs
                                    : Richtung::vertikal;
}

} // namespace

const std::vector<std::string>& holeFussgaengerschluessel() {
    static const std::vector<std::string> schluessel = {
        "deck_length",   "deck_width",         "deck_area",
        "mode_shape",    "mean_abs_shape",     "mean_square_shape",
        "traffic_class", "pedestrian_density", "comfort_class",
        "psi",           "direction"};
    return schluessel;
}

bool istFussgaengermodell(const Einstellungen& e) {
    return !holeAnlass(e).empty();
}

namespace {

// The way each of a footbridge's quantities is given: 0 for none, 1 or 2
// for the way (waehleWeg's).
struct Wege {
    int deck = 0, form = 0, verkehr = 0;
};

// The ways the deck, the mode's shape and the traffic are given; "" or the
// message on the first given both ways.
std::string waehleWege(const Benennung& b, Wege& w) {
    std::string meldung =
        waehleWeg(b, {"deck_area"}, {"deck_length", "deck_width"}, "the deck's area", w.deck);
    if (meldung.empty())
        meldung = waehleWeg(b, {"mode_shape"}, {"mean_abs_shape", "mean_square_shape"},
                            "the mode's shape", w.form);
    if (meldung.empty())
        meldung = waehleWeg(b, {"traffic_class"}, {"pedestrian_density"}, "the traffic", w.verkehr);
    return meldung;
}

// Nothing beside the footbridge that would say otherwise of its load, its
// response or its limit; "" or the message on the first.
std::string pruefeWidersprueche(const Einstellungen& e, const Benennung& b,
                                const std::string& anlass) {
    const auto daneben = [&](const char* k, const std::string& warum) {
        return b.meldung({k, anlass},
                         b.nenne(k) + " given beside " + b.nenne(anlass) + ": " + warum);
    };
    if (b.gegeben("amplitude"))
        return daneben("amplitude", "a footbridge's load is its pedestrians' (traffic_class or "
                                    "pedestrian_density, weighted by psi); leave amplitude out");
    if (b.gegeben("excitation") && e.anregung == Anregung::boden)
        return daneben("excitation", "a footbridge's pedestrians are a force on the deck, not a "
                                     "ground acceleration; leave excitation out or give force");
    if (b.gegeben("response") && e.antwort == Groesse::weg)
        return daneben("response", "a footbridge is judged by its peak acceleration; leave "
                                   "response out or give acceleration");
    if (b.gegeben("limit") && b.gegeben("comfort_class"))
        return b.meldung({"limit", "comfort_class"}, b.nenne("limit") + " and " +
                                                         b.nenne("comfort_class") +
                                                         " both set the limit; give one of them");
    if (b.gegeben("limit"))
        return daneben("limit", "a footbridge's limit is its comfort class's; give comfort_class "
                                "(CL1, CL2 or CL3) instead");
    return {};
}

// The essentials: no textbook value stands in for the user's bridge; "" or
// the message naming all that are missing.
std::string pruefeWesentliches(const Benennung& b, const Wege& w, const std::string& anlass) {
    std::string fehlend;
    const auto verlange = [&](bool da, const std::string& was) {
        if (!da)
            fehlend += (fehlend.empty() ? "" : ", ") + was;
    };
    const auto einer = [&](const char* absolut, const char* entwurf) {
        verlange(b.gegeben(absolut) || b.gegeben(entwurf),
                 b.fehlend(entwurf) + " or " + b.fehlend(absolut));
    };
    // The direction sets the load per pedestrian (280 N vertical, 35 N
    // lateral), ψ and the comfort limits: no default stands in for it.
    verlange(b.gegeben("direction"), b.fehlend("direction"));
    einer("m1", "mass");
    einer("c1", "frequency");
    einer("d1", "damping_ratio");
    einer("m2", "mass_ratio");
    verlange(w.deck != 0, w.deck == 0
                              ? b.fehlend("deck_area") + ", or " + b.fehlend("deck_length") +
                                    " and " + b.fehlend("deck_width")
                              : "");
    if (w.deck == 2)
        for (const char* k : {"deck_length", "deck_width"})
            verlange(b.gegeben(k), b.fehlend(k));
    verlange(w.form != 0, w.form == 0
                              ? b.fehlend("mode_shape") + ", or " + b.fehlend("mean_abs_shape") +
                                    " and " + b.fehlend("mean_square_shape")
                              : "");
    if (w.form == 2)
        for (const char* k : {"mean_abs_shape", "mean_square_shape"})
            verlange(b.gegeben(k), b.fehlend(k));
    verlange(w.verkehr != 0, b.fehlend("traffic_class") + " or " + b.fehlend("pedestrian_density"));
    if (fehlend.empty())
        return {};
    const std::string grund = " (" + b.nenne(anlass) + " given: a footbridge";
    return b.fehlt(fehlend + grund +
                   " names its mode's direction, mass, frequency and damping ratio, the "
                   "absorber's mass ratio, its deck, its mode's shape and its traffic)");
}

// The task's fields from the settings, the ways given; "" or the message
// where the mode's shape by its means contradicts itself.
std::string fuelleFussgaengeraufgabe(const Einstellungen& e, const Benennung& b, const Wege& w,
                                     Fussgaengeraufgabe& a) {
    const Modelldaten& m = e.modell;
    Fussgaengerangaben& f = a.bruecke;
    f = Fussgaengerangaben{};
    f.richtung = alsRichtung(e.richtung);
    // f1 = √(c1/m1)/(2π) and ζ1 = d1/(2√(c1·m1)), as the designer's keys resolved them.
    f.f1hz = std::sqrt(m.c1 / m.m1) / (2 * 3.14159265358979323846);
    f.zeta1 = m.d1 / (2 * std::sqrt(m.c1) * std::sqrt(m.m1));
    f.modalmasse = m.m1;
    f.flaeche = w.deck == 1 ? e.deckFlaeche : e.deckLaenge * e.deckBreite;
    if (w.form == 1) {
        // A half-sine φ = sin(πx/L) over the span: mean |φ| = 2/π, mean φ² = 1/2.
        f.mittelBetrag = 2 / 3.14159265358979323846;
        f.mittelQuadrat = 0.5;
    } else {
        // |φ| ≤ 1 gives mean φ² ≤ mean |φ|, and Cauchy–Schwarz (mean |φ|)² ≤ mean φ².
        const double betrag = e.mittelBetrag, quadrat = e.mittelQuadrat;
        if (!(quadrat <= betrag && betrag * betrag <= quadrat))
            return b.meldung({"mean_abs_shape", "mean_square_shape"},
                             b.mitWert("mean_abs_shape", betrag) + " and " +
                                 b.mitWert("mean_square_shape", quadrat) +
                                 " contradict: a mode scaled to 1 at its largest has mean "
                                 "\u03c6\u00b2 \u2264 mean |\u03c6| and (mean |\u03c6|)\u00b2 "
                                 "\u2264 mean \u03c6\u00b2");
        f.mittelBetrag = betrag;
        f.mittelQuadrat = quadrat;
    }
    f.verkehrsklasse = w.verkehr == 1 ? e.verkehrsklasse : 0;
    f.dichte = w.verkehr == 2 ? e.fussgaengerdichte : 0;
    f.psi.clear();
    if (b.gegeben("psi"))
        for (const auto& [hz, psi] : e.psi)
            f.psi.push_back({hz, psi});
    a.massenverhaeltnis = m.m2 / m.m1;
    a.unsicherheit = e.unsicherheit;
    a.komfortklasse = b.gegeben("comfort_class") ? e.komfortklasse : 0;
    return {};
}

} // namespace

std::string bildeFussgaengeraufgabe(const Einstellungen& e, Fussgaengeraufgabe& a,
                                    Schreibweise schreibweise) {
    const Benennung b{e, schreibweise};
    const std::string anlass = holeAnlass(e);
    Wege w;
    std::string meldung = waehleWege(b, w);
    if (meldung.empty())
        meldung = pruefeWidersprueche(e, b, anlass);
    if (meldung.empty())
        meldung = pruefeWesentliches(b, w, anlass);
    if (meldung.empty())
        meldung = fuelleFussgaengeraufgabe(e, b, w, a);
    return meldung;
}

std::string beschreibe(const Fussgaengerfehler& f, const Einstellungen& e,
                       Schreibweise schreibweise) {
    if (f.schluessel == nullptr)
        return {};
    const Benennung b{e, schreibweise};
    const std::string k = f.schluessel;
    const std::string erwartet = ": expected " + std::string(f.erwartet);
    // The use case names the designer's keys; the user may have given their
    // partners (d1 for damping_ratio), or the deck by its length and width.
    const std::pair<const char*, const char*> partner[] = {
        {"mass", "m1"}, {"frequency", "c1"}, {"damping_ratio", "d1"}, {"mass_ratio", "m2"}};
    for (const auto& [entwurf, absolut] : partner) {
        if (k != entwurf)
            continue;
        const bool option = b.alsOption(entwurf) || b.alsOption(absolut);
        const std::string gegeben = option ? (b.alsOption(entwurf) ? entwurf : absolut)
                                           : (b.gegeben(entwurf) ? entwurf : absolut);
        if (gegeben == absolut)
            return b.meldung({gegeben}, b.nenne(gegeben) + " gives " + k + " = " +
                                            alsBerichtszahl(f.wert) + erwartet);
    }
    int deck = 0;
    if (k == "deck_area" &&
        waehleWeg(b, {"deck_area"}, {"deck_length", "deck_width"}, "", deck).empty() && deck == 2)
        return b.meldung({"deck_length", "deck_width"},
                         b.nenne("deck_length") + " and " + b.nenne("deck_width") + " give " + k +
                             " = " + alsBerichtszahl(f.wert) + erwartet);
    return b.meldung({k}, b.mitWert(k, f.wert) + erwartet);
}

std::string beschreibeFussgaengerbereich(const Bereichsverletzung& v, Schreibweise schreibweise) {
    if (v.index < 0 || std::string(v.schluessel).find("amplitude") == std::string::npos)
        return beschreibe(v, schreibweise);
    char puffer[300];
    std::snprintf(puffer, sizeof puffer,
                  "%s = %.3Lg%s%s lies outside %Lg \u2026 %Lg (the amplitude is the pedestrians' "
                  "modal force at \u03c8 = 1, from the deck, the mode's shape and the traffic)",
                  v.name, v.wert, *v.einheit != 0 ? " " : "", v.einheit, v.von, v.bis);
    return puffer;
}
