#include "Strukturauslegung.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlopt.hpp>

#include "Abstimmungen.h"

namespace {

Zustandsraum holeSystem(const Strukturaufgabe& a, const std::vector<Tilger>& tilger, Ausgang aus) {
    return berechneZustandsraum({a.struktur, tilger}, a.eingang, aus);
}

// The criterion of a design for the searches: the norm, or a large value
// where it is infinite (an unstable or undamped trial).
// The search's trials take the peak uncertified (every local maximum near a
// pole polished, no level set), the result is certified after it.
double kriterium(const Strukturaufgabe& a, const std::vector<Tilger>& tilger, bool spitze,
                 bool zertifiziert = false) {
    const Zustandsraum z = holeSystem(a, tilger, a.antwort);
    const Normwert n = spitze ? berechneHUnendlich(z, 1e-9, zertifiziert) : berechneH2(z);
    return n.status == Normstatus::konvergiert ? n.wert : std::numeric_limits<double>::max();
}

} // namespace

double berechneTilgermasse(const Struktur& struktur, int freiheitsgrad, int mode, double mu) {
    const std::vector<Eigenform> f = berechneEigenformen(struktur, freiheitsgrad);
    return mu * f[static_cast<std::size_t>(mode)].modaleMasse;
}

Tilger stimmeAb(int freiheitsgrad, double masse, double omega, double zeta) {
    // k = m·ωa², c = 2·ζ·m·ωa (ζ relative to the absorber's own ωa).
    return {freiheitsgrad, masse, masse * omega * omega, 2 * zeta * masse * omega};
}

std::vector<std::string> holeRegelnamen(Anregung anregung) {
    std::vector<std::string> namen;
    for (const KlassischeAbstimmung& r : berechneRegeln(0.01, 0.0, anregung))
        namen.emplace_back(holeName(r.art));
    return namen;
}

bool wendeRegelAn(const Struktur& struktur, const std::string& regel, int freiheitsgrad, int mode,
                  double masse, Anregung anregung, Tilger& tilger) {
    const Eigenform e =
        berechneEigenformen(struktur, freiheitsgrad)[static_cast<std::size_t>(mode)];
    if (!e.istBezogen || !(e.omega > 0))
        return false;
    const double mu = masse / e.modaleMasse;
    // The excitation's rules first, then the other's: any rule may be named.
    for (Anregung art : {anregung, anregung == Anregung::kraft ? Anregung::boden : Anregung::kraft})
        for (const KlassischeAbstimmung& r : berechneRegeln(mu, e.daempfungsgrad, art))
            if (regel == holeName(r.art)) {
                tilger = stimmeAb(freiheitsgrad, masse, r.f * e.omega, r.zeta);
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
    const Zustandsraum z = holeSystem(a, tilger, a.antwort);
    e.spitze = berechneHUnendlich(z);
    e.h2 = berechneH2(z);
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
        if (w.regel.empty()) {
            t = stimmeAb(w.freiheitsgrad, w.masse, 2 * 3.14159265358979323846 * w.frequenz,
                         w.daempfungsgrad);
        } else if (!wendeRegelAn(a.struktur, w.regel, w.freiheitsgrad, w.mode, w.masse,
                                 a.eingang.art, t)) {
            grund = "absorber " + std::to_string(i + 1) + ": the rule " + w.regel +
                    " has no value for this mode and mass";
            return false;
        }
        tilger.push_back(t);
    }
    return true;
}

std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& a,
                                            const std::vector<Tilger>& start, bool spitze) {
    const std::size_t n = start.size();
    if (n == 0)
        return start;
    // x = (ln ωa, ln ζ) per absorber.
    std::vector<double> x(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double w = std::sqrt(start[i].feder / start[i].masse);
        x[2 * i] = std::log(w);
        x[2 * i + 1] = std::log(start[i].daempfer / (2 * start[i].masse * w));
    }
    const auto ausX = [&](const std::vector<double>& p) {
        std::vector<Tilger> t = start;
        for (std::size_t i = 0; i < n; ++i)
            t[i] = stimmeAb(start[i].freiheitsgrad, start[i].masse, std::exp(p[2 * i]),
                            std::exp(p[2 * i + 1]));
        return t;
    };
    struct Kontext {
        const Strukturaufgabe* a;
        const decltype(ausX)* aus;
        bool spitze;
        bool zertifiziert;
    } kontext{&a, &ausX, spitze, false};
    const auto ziel = [](const std::vector<double>& p, std::vector<double>&, void* daten) {
        const Kontext& k = *static_cast<Kontext*>(daten);
        return kriterium(*k.a, (*k.aus)(p), k.spitze, k.zertifiziert);
    };
    double bester = kriterium(a, start, spitze);
    for (int runde = 0; runde < 12; ++runde) {
        nlopt::opt opt(nlopt::LN_NELDERMEAD, static_cast<unsigned>(2 * n));
        opt.set_min_objective(ziel, &kontext);
        opt.set_xtol_rel(1e-8);
        opt.set_ftol_rel(1e-11);
        opt.set_maxeval(20000);
        // 2 % in ωa, 20 % in ζ on the first round, smaller on the restarts.
        std::vector<double> schritt(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            schritt[2 * i] = runde == 0 ? 0.02 : 0.005;
            schritt[2 * i + 1] = runde == 0 ? 0.2 : 0.05;
        }
        opt.set_initial_step(schritt);
        std::vector<double> y = x;
        double wert = bester;
        try {
            opt.optimize(y, wert);
        } catch (const std::runtime_error&) {
            // Stopped by rounding: y holds the best point found.
        } catch (const std::invalid_argument&) {
            break;
        }
        const double neu = kriterium(a, ausX(y), spitze);
        // A trial whose peak the level set raises above the uncertified one
        // had a peak away from every pole: the search goes on with the
        // certified criterion.
        if (spitze && neu < bester && kriterium(a, ausX(y), true, true) > neu * (1 + 1e-9)) {
            kontext.zertifiziert = true;
            continue;
        }
        if (!(neu < bester))
            break;
        const bool kaumBesser = bester - neu <= 1e-9 * bester;
        bester = neu;
        x = y;
        if (kaumBesser)
            break;
    }
    return ausX(x);
}

bool berechneStrukturauslegung(const Strukturaufgabe& a, Strukturauslegung& aus,
                               std::string& grund) {
    aus.moden = berechneEigenformen(a.struktur, a.antwort.index);
    aus.ohne = bewerteEntwurf(a, "bare", {});
    aus.entwuerfe.clear();
    std::vector<Tilger> gegeben;
    if (!berechneGegeben(a, gegeben, grund))
        return false;
    aus.entwuerfe.push_back(bewerteEntwurf(a, "as-given", gegeben));
    if (a.tilger.empty())
        return true;
    for (const std::string& regel : holeRegelnamen(a.eingang.art)) {
        std::vector<Tilger> t;
        bool gut = true;
        for (const Tilgerwunsch& w : a.tilger) {
            Tilger ti;
            gut = gut && wendeRegelAn(a.struktur, regel, w.freiheitsgrad, w.mode, w.masse,
                                      a.eingang.art, ti);
            t.push_back(ti);
        }
        if (gut)
            aus.entwuerfe.push_back(bewerteEntwurf(a, regel, t));
    }
    // Each optimum from the design best in its criterion so far.
    for (bool spitze : {true, false}) {
        const Strukturentwurf* start = &aus.entwuerfe.front();
        for (const Strukturentwurf& e : aus.entwuerfe) {
            const double w = spitze ? e.spitze.wert : e.h2.wert;
            const double s = spitze ? start->spitze.wert : start->h2.wert;
            if (w < s)
                start = &e;
        }
        const std::vector<Tilger> t = sucheGemeinsamesOptimum(a, start->tilger, spitze);
        aus.entwuerfe.push_back(
            bewerteEntwurf(a, spitze ? "optimum-peak-joint" : "optimum-h2-joint", t));
    }
    return true;
}
