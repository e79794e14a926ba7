#include "Strukturauslegung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>

#include "Abstimmungen.h"
#include "Konstanten.h"
#include "NelderMead.h"

namespace {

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
    return n.status == Normstatus::konvergiert ? n.wert : std::numeric_limits<double>::max();
}

} // namespace

Suchbereich berechneSuchbereich(const Struktur& struktur) {
    const std::vector<Eigenform> formen = berechneEigenformen(struktur, 0);
    Suchbereich b;
    b.omegaUnten = 0.5 * formen.front().omega;
    b.omegaOben = 2.0 * formen.back().omega;
    return b;
}

bool liegtAmRand(const Suchbereich& b, const Tilger& t) {
    // The absorber on a fixed base: ωa = √(k/m), ζ = d/(2·m·ωa).
    const double w = std::sqrt(t.feder / t.masse), z = t.daempfer / (2 * t.masse * w);
    const auto nahe = [](double x, double grenze) { return std::abs(x - grenze) <= 1e-6 * grenze; };
    return nahe(w, b.omegaUnten) || nahe(w, b.omegaOben) || nahe(z, b.zetaUnten) ||
           nahe(z, b.zetaOben);
}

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
    const Zustandsmatrizen z = holeSystem(a, tilger, a.antwort);
    e.spitze = berechneHUnendlich(z);
    e.h2 = berechneH2(z);
    for (Normwert* n : {&e.spitze, &e.h2}) {
        n->wert *= a.amplitude;
        n->fehler *= a.amplitude;
    }
    for (std::size_t i = 0; i < tilger.size(); ++i) {
        Normwert h = berechneHUnendlich(holeSystem(a, tilger, {Groesse::hub, static_cast<int>(i)}));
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
            t = stimmeAb(w.freiheitsgrad, w.masse, 2 * konstanten::pi * w.frequenz,
                         w.daempfungsgrad);
        } else if (!wendeRegelAn(a.struktur, w.regel, w.freiheitsgrad, w.mode, w.masse,
                                 a.eingang.art, t)) {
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

// Nelder–Mead (NelderMead.h) on the parameters x of the absorbers aus(x)
// within [unten, oben], its first simplex schritt, restarted from where it
// stops with a quarter of it while that lowers the criterion by more than
// 1e-9. The restarts are this loop's own, not starteNeu's: between two of
// them the criterion may turn to the certified peak.
std::vector<double> minimiere(const Strukturaufgabe& a, const Abbildung& aus, std::vector<double> x,
                              const std::vector<double>& schritt, const std::vector<double>& unten,
                              const std::vector<double>& oben, bool spitze) {
    bool zertifiziert = false;
    double bester = kriterium(a, aus(x), spitze);
    for (int runde = 0; runde < 12; ++runde) {
        NelderMeadAufgabe aufgabe;
        aufgabe.ziel = [&](const std::vector<double>& p) {
            return kriterium(a, aus(p), spitze, zertifiziert);
        };
        aufgabe.unten = unten;
        aufgabe.oben = oben;
        aufgabe.xtolRel = 1e-8;
        aufgabe.ftolRel = 1e-11;
        aufgabe.schritt = schritt;
        for (double& si : aufgabe.schritt)
            si *= runde == 0 ? 1.0 : 0.25;
        // Stopped by rounding or failed: y holds the best point found.
        const NelderMeadLauf lauf = minimiereNelderMead(aufgabe, x);
        if (lauf.ende == NelderMeadEnde::unzulaessig)
            break;
        const std::vector<double>& y = lauf.x;
        const double neu = kriterium(a, aus(y), spitze, zertifiziert);
        // A trial whose peak the level set raises above the uncertified one
        // had its peak away from the poles: the search goes on certified.
        if (spitze && !zertifiziert && neu < bester &&
            kriterium(a, aus(y), true, true) > neu * (1 + 1e-9)) {
            zertifiziert = true;
            bester = kriterium(a, aus(x), true, true);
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
    return x;
}

} // namespace

namespace {

// The criterion's terms at x, linearised: the peaks of |G(iω)| within 30 % of
// the largest (at most acht), or h2 alone; wert the criterion (the largest
// term), gradient per term by forward differences of 1e-7 in x, each peak's
// at its own ω held (its maximum's derivative, as ∂|G|/∂ω = 0 there).
struct Linearisierung {
    double wert = HUGE_VAL;
    std::vector<double> omega, f;
    std::vector<Eigen::VectorXd> gradient;
};

Linearisierung linearisiere(const Strukturaufgabe& a, const Abbildung& aus,
                            const std::vector<double>& x, bool spitze) {
    Linearisierung l;
    const Zustandsmatrizen z = holeSystem(a, aus(x), a.antwort);
    const auto terme = [&](const Zustandsmatrizen& s, std::vector<double>& f) {
        f.clear();
        if (spitze) {
            for (double w : l.omega)
                f.push_back(std::abs(berechneFrequenzgang(s, w)));
            return true;
        }
        const Normwert n = berechneH2(s);
        f.push_back(n.wert);
        return n.status == Normstatus::konvergiert;
    };
    if (spitze) {
        const std::vector<Normspitze> spitzen = berechneSpitzen(z);
        if (spitzen.empty())
            return l;
        l.wert = spitzen.front().wert;
        for (const Normspitze& p : spitzen)
            if (p.wert >= 0.7 * l.wert && l.omega.size() < 8)
                l.omega.push_back(p.omega);
    }
    std::vector<double> f0;
    if (!terme(z, f0))
        return l;
    if (!spitze)
        l.wert = f0.front();
    l.f = spitze ? f0 : std::vector<double>{l.wert};
    const double h = 1e-7;
    l.gradient.assign(f0.size(), Eigen::VectorXd::Zero(static_cast<Eigen::Index>(x.size())));
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::vector<double> y = x, f;
        y[i] += h;
        if (!terme(holeSystem(a, aus(y), a.antwort), f))
            return Linearisierung{};
        for (std::size_t k = 0; k < f.size(); ++k)
            l.gradient[k][static_cast<Eigen::Index>(i)] = (f[k] - f0[k]) / h;
    }
    return l;
}

// The weights λ ≥ 0, Σλ = 1, of max λ·f − ½·λᵀ·Q·λ: the dual of the step's
// problem min over d of max_k (f_k + g_kᵀd) + ½·dᵀBd with Q = G·B⁻¹·Gᵀ, by
// accelerated projected gradient (Beck and Teboulle, SIAM J. Imaging Sci. 2,
// 2009) with the simplex projection of Held, Wolfe and Crowder (Math.
// Programming 6, 1974).
Eigen::VectorXd gewichte(const Eigen::VectorXd& f, const Eigen::MatrixXd& q) {
    const Eigen::Index k = f.size();
    const double lipschitz = std::max(q.cwiseAbs().rowwise().sum().maxCoeff(), 1e-300);
    const auto projiziere = [k](Eigen::VectorXd v) {
        std::vector<double> u(v.data(), v.data() + k);
        std::sort(u.begin(), u.end(), std::greater<double>());
        double summe = 0, schwelle = 0;
        for (Eigen::Index j = 0; j < k; ++j) {
            summe += u[static_cast<std::size_t>(j)];
            const double t = (summe - 1) / static_cast<double>(j + 1);
            if (u[static_cast<std::size_t>(j)] > t)
                schwelle = t;
        }
        return Eigen::VectorXd((v.array() - schwelle).max(0.0));
    };
    Eigen::Index groesster;
    f.maxCoeff(&groesster);
    Eigen::VectorXd lambda = Eigen::VectorXd::Zero(k);
    lambda[groesster] = 1;
    Eigen::VectorXd y = lambda;
    double t = 1;
    for (int schritt = 0; schritt < 2000; ++schritt) {
        const Eigen::VectorXd alt = lambda;
        lambda = projiziere(y + (f - q * y) / lipschitz);
        const double tNeu = (1 + std::sqrt(1 + 4 * t * t)) / 2;
        y = lambda + ((t - 1) / tNeu) * (lambda - alt);
        t = tNeu;
    }
    return lambda;
}

// A local minimum of the criterion's largest term from x: sequential
// quadratic programming on the minimax problem (each step the problem
// above with B a damped BFGS approximation of the Lagrangian's Hessian,
// Powell, Lecture Notes in Math. 630, 1978; a backtracking line search on
// the criterion), every x within [unten, oben]. Stops where the step's
// predicted decrease falls below genau times the criterion.
double senke(const Strukturaufgabe& a, const Abbildung& aus, std::vector<double>& x,
             const std::vector<double>& unten, const std::vector<double>& oben, bool spitze,
             double genau) {
    const Eigen::Index n = static_cast<Eigen::Index>(x.size());
    Linearisierung l = linearisiere(a, aus, x, spitze);
    if (l.f.empty())
        return l.wert;
    // B₀: a first step of about 1 % in ωa where the gradient is of the criterion's size.
    Eigen::MatrixXd b = Eigen::MatrixXd::Identity(n, n) * 100.0 * l.wert;
    for (int schritt = 0; schritt < 300; ++schritt) {
        const Eigen::Index k = static_cast<Eigen::Index>(l.f.size());
        Eigen::MatrixXd g(k, n);
        for (Eigen::Index j = 0; j < k; ++j)
            g.row(j) = l.gradient[static_cast<std::size_t>(j)].transpose();
        const Eigen::LDLT<Eigen::MatrixXd> zerlegt(b);
        const Eigen::MatrixXd hg = zerlegt.solve(g.transpose());
        const Eigen::VectorXd f = Eigen::Map<const Eigen::VectorXd>(l.f.data(), k);
        const Eigen::VectorXd lambda = gewichte(f, g * hg);
        Eigen::VectorXd d = -hg * lambda;
        for (Eigen::Index i = 0; i < n; ++i)
            d[i] =
                std::clamp(x[static_cast<std::size_t>(i)] + d[i],
                           unten[static_cast<std::size_t>(i)], oben[static_cast<std::size_t>(i)]) -
                x[static_cast<std::size_t>(i)];
        const double vorhersage = l.wert - (f + g * d).maxCoeff();
        if (!(vorhersage > genau * l.wert))
            break;
        double alpha = 1;
        std::vector<double> y;
        Linearisierung neu;
        for (int halbiert = 0; halbiert < 30; ++halbiert, alpha *= 0.5) {
            y = x;
            for (Eigen::Index i = 0; i < n; ++i)
                y[static_cast<std::size_t>(i)] += alpha * d[i];
            neu = linearisiere(a, aus, y, spitze);
            if (!neu.f.empty() && neu.wert <= l.wert - 1e-4 * alpha * vorhersage)
                break;
        }
        if (neu.f.empty() || !(neu.wert < l.wert))
            break;
        // The Lagrangian's gradient before and after the step, each peak
        // matched to the new one nearest its ω (none within 5 %: no update).
        Eigen::VectorXd sy = Eigen::VectorXd::Zero(n);
        bool passt = true;
        for (Eigen::Index j = 0; j < k && passt; ++j) {
            if (!(lambda[j] > 0))
                continue;
            std::size_t naechster = 0;
            double abstand = HUGE_VAL;
            for (std::size_t m = 0; m < neu.f.size(); ++m) {
                const double w =
                    spitze ? std::abs(std::log(neu.omega[m] / l.omega[static_cast<std::size_t>(j)]))
                           : 0.0;
                if (w < abstand) {
                    abstand = w;
                    naechster = m;
                }
            }
            passt = abstand <= 0.05;
            sy += lambda[j] * (neu.gradient[naechster] - l.gradient[static_cast<std::size_t>(j)]);
        }
        const Eigen::VectorXd s = alpha * d;
        if (passt) {
            // Powell's damping keeps B positive definite.
            const Eigen::VectorXd bs = b * s;
            const double sbs = s.dot(bs), sty = s.dot(sy);
            const double theta = sty >= 0.2 * sbs ? 1.0 : 0.8 * sbs / (sbs - sty);
            const Eigen::VectorXd r = theta * sy + (1 - theta) * bs;
            if (sbs > 0 && s.dot(r) > 0)
                b += r * r.transpose() / s.dot(r) - bs * bs.transpose() / sbs;
        }
        x = y;
        l = std::move(neu);
    }
    return l.wert;
}

// A uniform number in [0, 1) from the generator's 53 high bits (mt19937_64's
// sequence is fixed by the standard, so the starts are the same everywhere).
double gleichverteilt(std::mt19937_64& zufall) {
    return static_cast<double>(zufall() >> 11) * 0x1.0p-53;
}

} // namespace

// The starts given, 8 drawn per absorber, and the best one's polish (two
// searches' worth).
long long zaehleSuchen(std::size_t starts, std::size_t tilger) {
    return static_cast<long long>(starts + 8 * tilger + 2);
}

std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& a,
                                            const std::vector<std::vector<Tilger>>& starts,
                                            bool spitze, const Fortschrittsmeldung& meldung) {
    if (starts.empty() || starts.front().empty())
        return starts.empty() ? std::vector<Tilger>{} : starts.front();
    const std::vector<Tilger>& erster = starts.front();
    const std::size_t n = erster.size();
    // x = (ln ωa, ln ζ) per absorber.
    const auto alsX = [n](const std::vector<Tilger>& t) {
        std::vector<double> x(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            const double w = std::sqrt(t[i].feder / t[i].masse);
            x[2 * i] = std::log(w);
            x[2 * i + 1] = std::log(t[i].daempfer / (2 * t[i].masse * w));
        }
        return x;
    };
    const Abbildung aus = [&](const std::vector<double>& p) {
        std::vector<Tilger> t = erster;
        for (std::size_t i = 0; i < n; ++i)
            t[i] = stimmeAb(erster[i].freiheitsgrad, erster[i].masse, std::exp(p[2 * i]),
                            std::exp(p[2 * i + 1]));
        return t;
    };
    // The search's bounds (berechneSuchbereich); the starts brought within
    // them, and the range of their frequencies.
    const Suchbereich bereich = berechneSuchbereich(a.struktur);
    std::vector<double> unten(2 * n), oben(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        unten[2 * i] = std::log(bereich.omegaUnten);
        oben[2 * i] = std::log(bereich.omegaOben);
        unten[2 * i + 1] = std::log(bereich.zetaUnten);
        oben[2 * i + 1] = std::log(bereich.zetaOben);
    }
    std::vector<std::vector<double>> xs;
    double wUnten = HUGE_VAL, wOben = -HUGE_VAL;
    for (const std::vector<Tilger>& t : starts) {
        if (t.size() != n)
            throw std::invalid_argument("sucheGemeinsamesOptimum: starts of different sizes");
        xs.push_back(alsX(t));
        for (std::size_t j = 0; j < 2 * n; ++j)
            xs.back()[j] = std::clamp(xs.back()[j], unten[j], oben[j]);
        for (std::size_t i = 0; i < n; ++i) {
            wUnten = std::min(wUnten, xs.back()[2 * i]);
            wOben = std::max(wOben, xs.back()[2 * i]);
        }
    }
    // Besides the starts given, 8 per absorber drawn from a fixed seed: each
    // ωa within 0.7 to 1.3 times the starts' range, ζ from 0.02 to 0.3, both
    // uniform in the logarithm. The criterion has a local minimum for about
    // every way of sharing the modes among the absorbers.
    std::mt19937_64 zufall(20240601);
    for (std::size_t j = 0; j < 8 * n; ++j) {
        std::vector<double> x(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            const double u = gleichverteilt(zufall), v = gleichverteilt(zufall);
            x[2 * i] =
                std::clamp(wUnten + std::log(0.7) + u * (wOben - wUnten + std::log(1.3 / 0.7)),
                           unten[2 * i], oben[2 * i]);
            x[2 * i + 1] = std::log(0.02) + v * std::log(15.0);
        }
        xs.push_back(x);
    }
    // Each start to 1e-7, the best of them polished: to 1e-12 by the same
    // steps, then Nelder–Mead as below (certified where the peak lies away
    // from the poles).
    std::vector<double> bestes;
    double bester = HUGE_VAL;
    const long long gesamt = zaehleSuchen(starts.size(), n);
    long long erledigt = 0;
    for (std::vector<double>& x : xs) {
        const double w = senke(a, aus, x, unten, oben, spitze, 1e-7);
        if (w < bester) {
            bester = w;
            bestes = x;
        }
        if (meldung)
            meldung(++erledigt, gesamt);
    }
    if (bestes.empty())
        bestes = xs.front();
    senke(a, aus, bestes, unten, oben, spitze, 1e-12);
    if (meldung)
        meldung(++erledigt, gesamt);
    std::vector<double> schritt(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        schritt[2 * i] = 0.02;
        schritt[2 * i + 1] = 0.2;
    }
    const std::vector<Tilger> t = aus(minimiere(a, aus, bestes, schritt, unten, oben, spitze));
    if (meldung)
        meldung(gesamt, gesamt);
    return t;
}

std::vector<Tilger> sucheGemeinsamesOptimum(const Strukturaufgabe& a,
                                            const std::vector<Tilger>& start, bool spitze) {
    return sucheGemeinsamesOptimum(a, std::vector<std::vector<Tilger>>{start}, spitze);
}

std::vector<Tilger> berechneBand(int freiheitsgrad, double masse, int anzahl, double omega,
                                 double breite, double zeta) {
    std::vector<Tilger> t;
    for (int j = 0; j < anzahl; ++j) {
        const double lage = anzahl > 1 ? static_cast<double>(j) / (anzahl - 1) - 0.5 : 0.0;
        t.push_back(stimmeAb(freiheitsgrad, masse / anzahl, omega * (1 + breite * lage), zeta));
    }
    return t;
}

std::vector<Tilger> sucheBand(const Strukturaufgabe& a, const std::vector<Tilger>& andere,
                              const Tilgerwunsch& w) {
    const Eigenform e =
        berechneEigenformen(a.struktur, w.freiheitsgrad)[static_cast<std::size_t>(w.mode)];
    // From Den Hartog's rule for the whole mass, a band of ±1 %, ±5 % and
    // ±15 % (a narrow band with less damping and a wide one are separate
    // local minima), the best kept; within the searches' bounds.
    const double mu = w.masse / e.modaleMasse;
    const Suchbereich bereich = berechneSuchbereich(a.struktur);
    const double zeta = std::sqrt(3 * mu / (8 * (1 + mu)));
    const Abbildung aus = [&](const std::vector<double>& p) {
        std::vector<Tilger> t = andere;
        for (const Tilger& b :
             berechneBand(w.freiheitsgrad, w.masse, w.anzahl, std::exp(p[0]), p[1], std::exp(p[2])))
            t.push_back(b);
        return t;
    };
    // One absorber has no width: it stays 0.
    const bool breit = w.anzahl > 1;
    const std::vector<double> unten = {std::log(bereich.omegaUnten), 0.0,
                                       std::log(bereich.zetaUnten)};
    const std::vector<double> oben = {std::log(bereich.omegaOben), breit ? 1.0 : 0.0,
                                      std::log(bereich.zetaOben)};
    std::vector<double> bestes;
    double bester = HUGE_VAL;
    for (const auto& [breite, teil] :
         {std::pair{0.02, 0.5}, std::pair{0.1, 1.0}, std::pair{0.3, 1.0}}) {
        if (!breit && breite != 0.1)
            continue;
        std::vector<double> x = {std::log(e.omega / (1 + mu)), breit ? breite : 0.0,
                                 std::log(teil * zeta)};
        for (std::size_t j = 0; j < 3; ++j)
            x[j] = std::clamp(x[j], unten[j], oben[j]);
        x = minimiere(a, aus, x, {0.02, breit ? 0.25 * breite : 0.05, 0.2}, unten, oben, true);
        const double wert = kriterium(a, aus(x), true, true);
        if (bestes.empty() || wert < bester) {
            bester = wert;
            bestes = x;
        }
    }
    return aus(bestes);
}

namespace {

// The work done so far of the whole, in local searches and designs, reported on.
struct Arbeitsstand {
    const Fortschrittsmeldung& meldung;
    long long gesamt;
    long long erledigt = 0;

    void weiter(long long schritte) {
        erledigt += schritte;
        if (meldung)
            meldung(erledigt, gesamt);
    }
};

// Whether a band of the given model lies on a bound: its centre or damping
// ratio, or its width b = 2·(ω_N − ω_1)/(ω_1 + ω_N) at 1.
bool liegtGegebenAmRand(const Strukturaufgabe& a, const std::vector<Tilger>& gegeben,
                        const Suchbereich& bereich) {
    std::size_t k = 0;
    for (const Tilgerwunsch& w : a.tilger)
        k += w.anzahl > 0 ? 0 : 1;
    bool amRand = false;
    for (const Tilgerwunsch& w : a.tilger) {
        if (w.anzahl == 0)
            continue;
        const Tilger& erster = gegeben[k];
        const Tilger& letzter = gegeben[k + static_cast<std::size_t>(w.anzahl) - 1];
        const double w1 = std::sqrt(erster.feder / erster.masse),
                     wn = std::sqrt(letzter.feder / letzter.masse);
        const double mitte = 0.5 * (w1 + wn);
        amRand = amRand ||
                 liegtAmRand(bereich,
                             stimmeAb(0, 1, mitte, erster.daempfer / (2 * erster.masse * w1))) ||
                 (w.anzahl > 1 && (wn - w1) / mitte >= 1 - 1e-6);
        k += static_cast<std::size_t>(w.anzahl);
    }
    return amRand;
}

// The absorbers each tuned by the rule, the single ones first, then the bands;
// false where the rule does not apply to one of them.
bool legeNachRegelAus(const Strukturaufgabe& a, const std::string& regel, std::vector<Tilger>& t) {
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
    return gut;
}

// The joint optimum in the peak (spitze) or in h2, searched from every design
// so far, the best in its criterion first (those where it is infinite left
// out); none where the criterion is infinite for every design.
void fuegeGemeinsamesOptimumHinzu(const Strukturaufgabe& a, bool spitze, std::size_t anzahl,
                                  long long gemeinsam, Strukturauslegung& aus,
                                  Arbeitsstand& stand) {
    const auto wert = [spitze](const Strukturentwurf& e) {
        const Normwert& n = spitze ? e.spitze : e.h2;
        return n.status == Normstatus::konvergiert ? n.wert : HUGE_VAL;
    };
    std::vector<const Strukturentwurf*> reihe;
    for (const Strukturentwurf& e : aus.entwuerfe)
        reihe.push_back(&e);
    std::stable_sort(
        reihe.begin(), reihe.end(),
        [&](const Strukturentwurf* x, const Strukturentwurf* y) { return wert(*x) < wert(*y); });
    const char* name = spitze ? "optimum-peak-joint" : "optimum-h2-joint";
    const Strukturentwurf* start = reihe.front();
    const Normwert& anfang = spitze ? start->spitze : start->h2;
    if (anfang.status != Normstatus::konvergiert) {
        aus.ausgelassen.push_back({name, false, anfang.status});
        stand.weiter(gemeinsam);
        return;
    }
    std::vector<std::vector<Tilger>> starts;
    for (const Strukturentwurf* e : reihe)
        if (wert(*e) < HUGE_VAL)
            starts.push_back(e->tilger);
    // Fewer starts than designs: the searches not made counted first.
    stand.weiter(gemeinsam - zaehleSuchen(starts.size(), anzahl));
    const long long vorher = stand.erledigt;
    const Fortschrittsmeldung& meldung = stand.meldung;
    const long long gesamt = stand.gesamt;
    const std::vector<Tilger> t = sucheGemeinsamesOptimum(
        a, starts, spitze,
        meldung ? Fortschrittsmeldung([&](long long k, long long) { meldung(vorher + k, gesamt); })
                : Fortschrittsmeldung());
    aus.entwuerfe.push_back(bewerteEntwurf(a, name, t));
    stand.weiter(zaehleSuchen(starts.size(), anzahl));
    if (std::any_of(t.begin(), t.end(),
                    [&](const Tilger& x) { return liegtAmRand(aus.bereich, x); }))
        aus.amRand.push_back(name);
    if (spitze) {
        const Normwert& mit = aus.entwuerfe.back().spitze;
        const Normwert& ohne = aus.ohne.spitze;
        aus.besserAlsOhne = mit.status == Normstatus::konvergiert &&
                            (ohne.status != Normstatus::konvergiert || mit.wert < ohne.wert);
    }
}

} // namespace

bool berechneStrukturauslegung(const Strukturaufgabe& a, Strukturauslegung& aus, std::string& grund,
                               const Fortschrittsmeldung& meldung) {
    // The work in local searches and designs: the model as given (a search
    // per band, else one), a design per rule, and each joint optimum's
    // searches from at most every design before it.
    const std::vector<std::string> regeln = holeRegelnamen(a.eingang.art);
    long long baender = 0;
    std::size_t anzahl = 0;
    for (const Tilgerwunsch& w : a.tilger) {
        baender += w.anzahl > 0;
        anzahl += static_cast<std::size_t>(std::max(w.anzahl, 1));
    }
    const long long gemeinsam = zaehleSuchen(regeln.size() + 1, anzahl);
    Arbeitsstand stand{
        meldung,
        std::max(baender, 1LL) +
            (a.tilger.empty() ? 0 : static_cast<long long>(regeln.size()) + 2 * gemeinsam)};

    aus.moden = berechneEigenformen(a.struktur, a.antwort.index);
    aus.ohne = bewerteEntwurf(a, "bare", {});
    aus.entwuerfe.clear();
    aus.ausgelassen.clear();
    std::vector<Tilger> gegeben;
    if (!berechneGegeben(a, gegeben, grund))
        return false;
    aus.entwuerfe.push_back(bewerteEntwurf(a, "as-given", gegeben));
    aus.bereich = berechneSuchbereich(a.struktur);
    aus.amRand.clear();
    aus.besserAlsOhne = true;
    if (liegtGegebenAmRand(a, gegeben, aus.bereich))
        aus.amRand.push_back("as-given");
    stand.weiter(std::max(baender, 1LL));
    if (a.tilger.empty())
        return true;
    for (const std::string& regel : regeln) {
        std::vector<Tilger> t;
        if (legeNachRegelAus(a, regel, t))
            aus.entwuerfe.push_back(bewerteEntwurf(a, regel, t));
        else
            aus.ausgelassen.push_back({regel, true, Normstatus::konvergiert});
        stand.weiter(1);
    }
    for (bool spitze : {true, false})
        fuegeGemeinsamesOptimumHinzu(a, spitze, anzahl, gemeinsam, aus, stand);
    return true;
}
