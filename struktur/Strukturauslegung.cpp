#include "Strukturauslegung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <nlopt.hpp>

#include "Abstimmungen.h"

namespace {

// The model is assembled anew for each set of absorbers, so a trial leaves nothing behind for the
// next.
Zustandsmatrizen holeSystem(const Strukturaufgabe& a, const std::vector<Tilger>& tilger,
                            Ausgang aus) {
    return berechneZustandsraum({a.struktur, tilger}, a.eingang, aus);
}

// The criterion of a design for the searches: the norm, or a large value
// where it is infinite (an unstable or undamped trial).
// The search's trials take the peak uncertified (every local maximum near a
// pole polished, no level set), the result is certified after it.
double kriterium(const Strukturaufgabe& a, const std::vector<Tilger>& tilger, bool spitze,
                 bool zertifiziert = false) {
    const Zustandsmatrizen z = holeSystem(a, tilger, a.antwort);
    const Normwert n = spitze ? berechneHUnendlich(z, 1e-9, zertifiziert) : berechneH2(z);
    // The largest double stands in for infinity: it loses every comparison with a real value, and
    // differences formed from it remain finite.
    return n.status == Normstatus::konvergiert ? n.wert : std::numeric_limits<double>::max();
}

} // namespace

// Modal mass depends on where the mode is scaled to 1, hence the degree of freedom: mu = 0.02 on
// 500000 kg gives 10000 kg. At a node the modal mass, and with it the result for a positive mu, is
// infinite.
double berechneTilgermasse(const Struktur& struktur, int freiheitsgrad, int mode, double mu) {
    const std::vector<Eigenform> f = berechneEigenformen(struktur, freiheitsgrad);
    return mu * f[static_cast<std::size_t>(mode)].modaleMasse;
}

// For 100 kg, ω = 10 and ζ = 0.1 the spring is 10000 N/m and the damper 200 N·s/m.
// sucheGemeinsamesOptimum inverts these two formulas to get its start values.
Tilger stimmeAb(int freiheitsgrad, double masse, double omega, double zeta) {
    // k = m·ωa², c = 2·ζ·m·ωa (ζ relative to the absorber's own ωa).
    return {freiheitsgrad, masse, masse * omega * omega, 2 * zeta * masse * omega};
}

std::vector<std::string> holeRegelnamen(Anregung anregung) {
    std::vector<std::string> namen;
    // Only the names are used, so the mass ratio 0.01 and zero damping merely serve to obtain the
    // list.
    for (const KlassischeAbstimmung& r : berechneRegeln(0.01, 0.0, anregung))
        namen.emplace_back(holeName(r.art));
    return namen;
}

bool wendeRegelAn(const Struktur& struktur, const std::string& regel, int freiheitsgrad, int mode,
                  double masse, Anregung anregung, Tilger& tilger) {
    const Eigenform e =
        berechneEigenformen(struktur, freiheitsgrad)[static_cast<std::size_t>(mode)];
    // A node gives no finite modal mass to relate the absorber to, and a zero frequency nothing to
    // tune to. The negated comparison also turns away NaN.
    if (!e.istBezogen || !(e.omega > 0))
        return false;
    const double mu = masse / e.modaleMasse;
    // The excitation's rules first, then the other's: any rule may be named.
    for (Anregung art : {anregung, anregung == Anregung::kraft ? Anregung::boden : Anregung::kraft})
        for (const KlassischeAbstimmung& r : berechneRegeln(mu, e.daempfungsgrad, art))
            if (regel == holeName(r.art)) {
                // r.f scales the mode's frequency, whereas r.zeta refers to the absorber's own
                // frequency, as stimmeAb expects.
                tilger = stimmeAb(freiheitsgrad, masse, r.f * e.omega, r.zeta);
                // tilger has been overwritten by now even if the rule gave no finite value, so a
                // caller must look at the result before using it.
                return std::isfinite(tilger.feder) && std::isfinite(tilger.daempfer);
            }
    return false;
}

Strukturentwurf bewerteEntwurf(const Strukturaufgabe& a, const std::string& name,
                               const std::vector<Tilger>& tilger) {
    Strukturentwurf e;
    e.name = name;
    e.tilger = tilger;
    e.moden = berechneSystemmoden({a.struktur, tilger});
    // Peak and h2 share one state space, while each stroke below needs its own because the output
    // row differs.
    const Zustandsmatrizen z = holeSystem(a, tilger, a.antwort);
    e.spitze = berechneHUnendlich(z);
    e.h2 = berechneH2(z);
    // The model is linear, so norm and absolute error bound grow by the same factor; the peak's
    // frequency does not depend on the amplitude.
    for (Normwert* n : {&e.spitze, &e.h2}) {
        n->wert *= a.amplitude;
        n->fehler *= a.amplitude;
    }
    for (std::size_t i = 0; i < tilger.size(); ++i) {
        Normwert h =
            berechneHUnendlich(holeSystem(a, tilger, {Groessenart::hub, static_cast<int>(i)}));
        h.wert *= a.amplitude;
        h.fehler *= a.amplitude;
        e.hub.push_back(h);
    }
    return e;
}

bool berechneGegeben(const Strukturaufgabe& a, std::vector<Tilger>& tilger, std::string& grund) {
    tilger.clear();
    for (std::size_t i = 0; i < a.tilger.size(); ++i) {
        const Tilgerwunsch& w = a.tilger[i];
        Tilger t;
        if (w.anzahl > 0)
            continue; // the bands below, with the single absorbers in place
        if (w.regel.empty()) {
            // The wish is in Hz, stimmeAb takes rad/s.
            t = stimmeAb(w.freiheitsgrad, w.masse, 2 * 3.14159265358979323846 * w.frequenz,
                         w.daempfungsgrad);
        } else if (!wendeRegelAn(a.struktur, w.regel, w.freiheitsgrad, w.mode, w.masse,
                                 a.eingang.art, t)) {
            // The message counts absorbers from 1, the loop from 0.
            grund = "absorber " + std::to_string(i + 1) + ": the rule " + w.regel +
                    " has no value for this mode and mass";
            return false;
        }
        tilger.push_back(t);
    }
    for (const Tilgerwunsch& w : a.tilger)
        if (w.anzahl > 0)
            tilger = sucheBand(a, tilger, w);
    return true;
}

namespace {

using Abbildung = std::function<std::vector<Tilger>(const std::vector<double>&)>;

// Nelder–Mead (NLopt) on the parameters x of the absorbers aus(x) within
// [unten, oben], its first simplex schritt, restarted from where it stops
// with a quarter of it while that lowers the criterion by more than 1e-9.
std::vector<double> minimiere(const Strukturaufgabe& a, const Abbildung& aus, std::vector<double> x,
                              const std::vector<double>& schritt, const std::vector<double>& unten,
                              const std::vector<double>& oben, bool spitze) {
    // NLopt passes the objective a bare pointer, so all it needs is gathered here. The struct
    // outlives every round, and a change of zertifiziert takes effect in the rounds that follow.
    struct Kontext {
        const Strukturaufgabe* a;
        const Abbildung* aus;
        bool spitze;
        bool zertifiziert;
    } kontext{&a, &aus, spitze, false};
    // Without captures the lambda converts to NLopt's function pointer. The gradient argument
    // stays unused, as Nelder–Mead needs no derivatives.
    const auto ziel = [](const std::vector<double>& p, std::vector<double>&, void* daten) {
        const Kontext& k = *static_cast<Kontext*>(daten);
        return kriterium(*k.a, (*k.aus)(p), k.spitze, k.zertifiziert);
    };
    double bester = kriterium(a, aus(x), spitze);
    // A simplex can collapse before it reaches a minimum; a fresh one around the best point lets
    // the search move again. Twelve rounds bound the effort.
    for (int runde = 0; runde < 12; ++runde) {
        nlopt::opt opt(nlopt::LN_NELDERMEAD, static_cast<unsigned>(x.size()));
        opt.set_min_objective(ziel, &kontext);
        opt.set_lower_bounds(unten);
        opt.set_upper_bounds(oben);
        opt.set_xtol_rel(1e-8);
        opt.set_ftol_rel(1e-11);
        opt.set_maxeval(20000);
        // Always scaled from the original step: 0.02 in the first round, 0.005 in each later one,
        // not smaller every time.
        std::vector<double> s = schritt;
        for (double& si : s)
            si *= runde == 0 ? 1.0 : 0.25;
        opt.set_initial_step(s);
        // The round works on a copy, so x keeps the last accepted point if this one brings
        // nothing.
        std::vector<double> y = x;
        double wert = bester;
        try {
            opt.optimize(y, wert);
        } catch (const std::runtime_error&) {
            // Stopped by rounding: y holds the best point found.
        } catch (const std::invalid_argument&) {
            break;
        }
        // Evaluated again at y instead of taking wert, which need not be up to date after an
        // exception.
        const double neu = kriterium(a, aus(y), spitze, kontext.zertifiziert);
        // A trial whose peak the level set raises above the uncertified one
        // had its peak away from the poles: the search goes on certified.
        if (spitze && !kontext.zertifiziert && neu < bester &&
            kriterium(a, aus(y), true, true) > neu * (1 + 1e-9)) {
            // The two kinds of peak must not be compared with each other, so the criterion at x is
            // taken again with the level set. y is dropped, and the next round starts from x with
            // the smaller simplex.
            kontext.zertifiziert = true;
            bester = kriterium(a, aus(x), true, true);
            continue;
        }
        // Written as a negation so that a NaN ends the search too.
        if (!(neu < bester))
            break;
        // Decided before bester is replaced; a tiny gain is still accepted below, but it is the
        // last.
        const bool kaumBesser = bester - neu <= 1e-9 * bester;
        bester = neu;
        x = y;
        if (kaumBesser)
            break;
    }
    return x;
}

} // namespace

std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& a,
                                            const std::vector<Tilger>& start, bool spitze) {
    const std::size_t n = start.size();
    if (n == 0)
        return start;
    // x = (ln ωa, ln ζ) per absorber; first steps 2 % in ωa, 20 % in ζ.
    std::vector<double> x(2 * n), schritt(2 * n), unten(2 * n, -HUGE_VAL), oben(2 * n, HUGE_VAL);
    for (std::size_t i = 0; i < n; ++i) {
        // The inverse of stimmeAb. Mass, spring and damper must be positive for the logarithms to
        // be finite.
        const double w = std::sqrt(start[i].feder / start[i].masse);
        x[2 * i] = std::log(w);
        x[2 * i + 1] = std::log(start[i].daempfer / (2 * start[i].masse * w));
        schritt[2 * i] = 0.02;
        schritt[2 * i + 1] = 0.2;
    }
    // The exponential keeps frequency and damping ratio positive for any point, which is why the
    // search needs no bounds. Masses and places come from start unchanged.
    const Abbildung aus = [&](const std::vector<double>& p) {
        std::vector<Tilger> t = start;
        for (std::size_t i = 0; i < n; ++i)
            t[i] = stimmeAb(start[i].freiheitsgrad, start[i].masse, std::exp(p[2 * i]),
                            std::exp(p[2 * i + 1]));
        return t;
    };
    return aus(minimiere(a, aus, x, schritt, unten, oben, spitze));
}

std::vector<Tilger> berechneBand(int freiheitsgrad, double masse, int anzahl, double omega,
                                 double breite, double zeta) {
    std::vector<Tilger> t;
    for (int j = 0; j < anzahl; ++j) {
        // Runs evenly from −0.5 to 0.5: five absorbers with ω = 10 and breite = 0.1 get 9.5, 9.75,
        // 10, 10.25 and 10.5. A single one sits at 0, which also avoids dividing by zero.
        const double lage = anzahl > 1 ? static_cast<double>(j) / (anzahl - 1) - 0.5 : 0.0;
        t.push_back(stimmeAb(freiheitsgrad, masse / anzahl, omega * (1 + breite * lage), zeta));
    }
    return t;
}

std::vector<Tilger> sucheBand(const Strukturaufgabe& a, const std::vector<Tilger>& andere,
                              const Tilgerwunsch& w) {
    const Eigenform e =
        berechneEigenformen(a.struktur, w.freiheitsgrad)[static_cast<std::size_t>(w.mode)];
    // From Den Hartog's rule for the whole mass, a band of ±5 %.
    const double mu = w.masse / e.modaleMasse;
    const std::vector<double> x = {std::log(e.omega / (1 + mu)), 0.1,
                                   std::log(std::sqrt(3 * mu / (8 * (1 + mu))))};
    const Abbildung aus = [&](const std::vector<double>& p) {
        std::vector<Tilger> t = andere;
        for (const Tilger& b :
             berechneBand(w.freiheitsgrad, w.masse, w.anzahl, std::exp(p[0]), p[1], std::exp(p[2])))
            t.push_back(b);
        return t;
    };
    // One absorber has no width: it stays 0.
    const bool breit = w.anzahl > 1;
    const std::vector<double> p =
        minimiere(a, aus, {x[0], breit ? x[1] : 0.0, x[2]}, {0.02, 0.05, 0.2},
                  {-HUGE_VAL, 0.0, -HUGE_VAL}, {HUGE_VAL, breit ? 1.0 : 0.0, HUGE_VAL}, true);
    return aus(p);
}

bool berechneStrukturauslegung(const Strukturaufgabe& a, Strukturauslegung& aus,
                               std::string& grund) {
    aus.moden = berechneEigenformen(a.struktur, a.antwort.index);
    aus.ohne = bewerteEntwurf(a, "bare", {});
    aus.entwuerfe.clear();
    aus.ausgelassen.clear();
    std::vector<Tilger> gegeben;
    if (!berechneGegeben(a, gegeben, grund))
        return false;
    aus.entwuerfe.push_back(bewerteEntwurf(a, "as-given", gegeben));
    if (a.tilger.empty())
        return true;
    for (const std::string& regel : holeRegelnamen(a.eingang.art)) {
        std::vector<Tilger> t;
        bool gut = true;
        for (bool band : {false, true})
            for (const Tilgerwunsch& w : a.tilger) {
                if ((w.anzahl > 0) != band)
                    continue;
                // A band's N parts of mass m/N, each tuned as one absorber of
                // the whole m (k and c split N ways), act as that absorber.
                const int teile = std::max(w.anzahl, 1);
                Tilger ganz;
                gut = gut && wendeRegelAn(a.struktur, regel, w.freiheitsgrad, w.mode, w.masse,
                                          a.eingang.art, ganz);
                for (int j = 0; j < teile; ++j)
                    t.push_back({ganz.freiheitsgrad, ganz.masse / teile, ganz.feder / teile,
                                 ganz.daempfer / teile});
            }
        if (gut)
            aus.entwuerfe.push_back(bewerteEntwurf(a, regel, t));
        else
            aus.ausgelassen.push_back({regel, true, Normstatus::konvergiert});
    }
    // Each optimum from the design best in its criterion so far; none where
    // the criterion is infinite for every design.
    for (bool spitze : {true, false}) {
        const Strukturentwurf* start = &aus.entwuerfe.front();
        for (const Strukturentwurf& e : aus.entwuerfe) {
            const double w = spitze ? e.spitze.wert : e.h2.wert;
            const double s = spitze ? start->spitze.wert : start->h2.wert;
            if (w < s)
                start = &e;
        }
        const char* name = spitze ? "optimum-peak-joint" : "optimum-h2-joint";
        const Normwert& anfang = spitze ? start->spitze : start->h2;
        if (anfang.status != Normstatus::konvergiert) {
            aus.ausgelassen.push_back({name, false, anfang.status});
            continue;
        }
        const std::vector<Tilger> t = sucheGemeinsamesOptimum(a, start->tilger, spitze);
        aus.entwuerfe.push_back(bewerteEntwurf(a, name, t));
    }
    return true;
}
