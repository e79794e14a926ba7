#include "Auslegung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlopt.hpp>

#include "Abstimmungen.h"

namespace {

const double pi = 3.14159265358979323846;
const double unendlich = std::numeric_limits<double>::infinity();

long double berechneNominal(double zeta1, const Tilgerentwurf* entwurf, Anregung anregung,
                            Groesse groesse) {
    return Frequenzgang(zeta1, 1.0, entwurf, anregung).berechneSpitze(groesse).hoehe;
}

// What an optimum minimises: the nominal peak (u = 0) or the worst over the band.
// raster: the worst case's grid (fein, or grob while a search approaches).
double berechneZiel(double zeta1, double u, Anregung anregung, Groesse groesse,
                    const Tilgerentwurf& entwurf, Bandraster raster = Bandraster::fein) {
    if (u == 0)
        return static_cast<double>(berechneNominal(zeta1, &entwurf, anregung, groesse));
    return static_cast<double>(
        berechneSchlimmsteSpitze(zeta1, u, &entwurf, anregung, groesse, raster).hoehe);
}

struct Zielaufruf {
    double zeta1, u;
    Anregung anregung;
    Groesse groesse;
    double mu;
    Bandraster raster;
};

double rufeZiel(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* daten) {
    const Zielaufruf& z = *static_cast<const Zielaufruf*>(daten);
    return berechneZiel(z.zeta1, z.u, z.anregung, z.groesse, {z.mu, x[0], x[1]}, z.raster);
}

// Nelder–Mead from start, first simplex 5 % in f and 10 % in ζ times
// schritt; wert receives the objective reached.
Tilgerentwurf minimiere(const Zielaufruf& ziel, Tilgerentwurf start, double schritt, double& wert) {
    std::vector<double> x = {std::max(start.f, suchgrenze), std::max(start.zeta, suchgrenze)};
    nlopt::opt opt(nlopt::LN_NELDERMEAD, 2);
    opt.set_min_objective(rufeZiel, const_cast<Zielaufruf*>(&ziel));
    opt.set_lower_bounds({suchgrenze, suchgrenze});
    opt.set_xtol_rel(1e-10);
    opt.set_maxeval(20000);
    opt.set_initial_step({0.05 * schritt * x[0], 0.1 * schritt * x[1]});
    wert = HUGE_VAL;
    try {
        opt.optimize(x, wert);
    } catch (const std::runtime_error&) {
        // Stopped by rounding before xtol_rel: x is the best point found.
        wert = opt.last_optimum_value();
    }
    return {start.mu, x[0], x[1]};
}

Spitzenwert alsSi(long double hoehe, long double omega, double r, double bezug, double omega1) {
    const double hz =
        std::isinf(omega) ? unendlich : static_cast<double>(omega) * omega1 / (2 * pi);
    return {static_cast<double>(hoehe) * bezug, hz, r};
}

} // namespace

SchlimmsteSpitze berechneSchlimmsteSpitze(double zeta1, double u, const Tilgerentwurf* entwurf,
                                          Anregung anregung, Groesse groesse, Bandraster raster) {
    auto spitze = [&](double r) {
        const Spitze s = Frequenzgang(zeta1, r, entwurf, anregung).berechneSpitze(groesse);
        return SchlimmsteSpitze{s.hoehe, s.omega, r};
    };
    if (u == 0)
        return spitze(1.0);
    // At least 16 intervals, none wider than 0.0125 in r: narrower than the
    // features of the peak over r for μ down to about 1e-3 (of width ~√μ).
    // The coarse grid has half as many.
    const int teiler = raster == Bandraster::grob ? 2 : 1;
    const int intervalle =
        std::max(16 / teiler, static_cast<int>(std::ceil(2 * u / (0.0125 * teiler))));
    std::vector<SchlimmsteSpitze> gitter(static_cast<std::size_t>(intervalle) + 1);
    auto stelle = [&](int i) { return 1 - u + 2 * u * i / intervalle; };
    for (int i = 0; i <= intervalle; ++i)
        gitter[static_cast<std::size_t>(i)] = spitze(stelle(i));
    SchlimmsteSpitze beste = gitter[0];
    for (const SchlimmsteSpitze& g : gitter)
        if (g.hoehe > beste.hoehe)
            beste = g;
    const double goldschnitt = (std::sqrt(5.0) - 1) / 2;
    const double schritt = 2 * u / intervalle;
    for (int i = 0; i <= intervalle; ++i) {
        const auto hoehe = [&](int k) { return gitter[static_cast<std::size_t>(k)].hoehe; };
        const bool lokal =
            (i == 0 || hoehe(i) >= hoehe(i - 1)) && (i == intervalle || hoehe(i) >= hoehe(i + 1));
        if (!lokal)
            continue;
        // An end whose peak falls into the band is the maximum there.
        if (i == 0 && spitze(stelle(0) + 1e-6 * schritt).hoehe < hoehe(0))
            continue;
        if (i == intervalle && spitze(stelle(intervalle) - 1e-6 * schritt).hoehe < hoehe(i))
            continue;
        // Golden-section search for the maximum on the neighbouring intervals.
        double a = stelle(std::max(i - 1, 0)), b = stelle(std::min(i + 1, intervalle));
        double x1 = b - goldschnitt * (b - a), x2 = a + goldschnitt * (b - a);
        SchlimmsteSpitze s1 = spitze(x1), s2 = spitze(x2);
        // To 1e-7·u, or to a few units in the last place of r where the band
        // is so narrow that 1e-7·u lies below them.
        const double genauigkeit =
            std::max(1e-7 * u, 8 * std::numeric_limits<double>::epsilon() * b);
        while (b - a > genauigkeit) {
            if (s1.hoehe >= s2.hoehe) {
                b = x2;
                x2 = x1;
                s2 = s1;
                x1 = b - goldschnitt * (b - a);
                s1 = spitze(x1);
            } else {
                a = x1;
                x1 = x2;
                s1 = s2;
                x2 = a + goldschnitt * (b - a);
                s2 = spitze(x2);
            }
        }
        for (const SchlimmsteSpitze& s : {s1, s2})
            if (s.hoehe > beste.hoehe)
                beste = s;
    }
    return beste;
}

Tilgerentwurf sucheOptimum(double zeta1, double u, Anregung anregung, Groesse groesse,
                           Tilgerentwurf start, double schritt) {
    // A worst case over a band is approached on the coarse grid, then
    // searched again on the fine one from there: the fine grid alone took 1.2
    // times the instructions (callgrind) for the footbridge and a floor
    // (μ = 0.05, u = 0.05), to the same designs there and on eight other
    // models but one, which ends 2e-8 away along the optimum's flat valley.
    Zielaufruf ziel{zeta1, u, anregung, groesse, start.mu, Bandraster::grob};
    double wert = 0;
    Tilgerentwurf e = minimiere(ziel, start, schritt, wert);
    if (u > 0) {
        ziel.raster = Bandraster::fein;
        wert = berechneZiel(zeta1, u, anregung, groesse, e);
    }
    // Restarted while that lowers the objective: a simplex can stall on the
    // kink where two peaks are equal.
    for (int i = 0; i < 8; ++i) {
        double neuWert = 0;
        const Tilgerentwurf neu = minimiere(ziel, e, schritt, neuWert);
        if (!(neuWert < wert))
            break;
        const bool fest = neuWert > wert * (1 - 1e-12);
        e = neu;
        wert = neuWert;
        if (fest)
            break;
    }
    return e;
}

Entwurfszeile berechneEntwurfszeile(const Auslegungsaufgabe& a, const Tilgerentwurf* entwurf,
                                    const std::string& name, const std::string& bezeichnung) {
    // ω1 = √(c1/m1), ζ1 = d1/(2√(c1·m1)): the structure's mode.
    const double omega1 = std::sqrt(a.c1 / a.m1);
    const double zeta1 = a.d1 / (2 * std::sqrt(a.c1 * a.m1));
    Entwurfszeile z;
    z.name = name;
    z.bezeichnung = bezeichnung;
    z.entwurf = entwurf != nullptr ? *entwurf : Tilgerentwurf{0, 0, 0};
    z.m2 = z.entwurf.mu * a.m1;
    // ωa = f·ω1, C2 = m2·ωa², D2 = 2ζ·m2·ωa (ζ relative to the absorber's own ωa).
    const double omegaA = z.entwurf.f * omega1;
    z.hz = omegaA / (2 * pi);
    z.c2 = z.m2 * omegaA * omegaA;
    z.d2 = 2 * z.entwurf.zeta * z.m2 * omegaA;
    const Frequenzgang nominal(zeta1, 1.0, entwurf, a.anregung);
    for (int i = 0; i < anzahlGroessen; ++i) {
        const Groesse g = static_cast<Groesse>(i);
        const double bezug = berechneBezug(g, a.m1, a.c1, a.anregung, a.amplitude);
        const Spitze s = nominal.berechneSpitze(g);
        z.nominal[i] = alsSi(s.hoehe, s.omega, 1.0, bezug, omega1);
        const SchlimmsteSpitze w =
            berechneSchlimmsteSpitze(zeta1, a.unsicherheit, entwurf, a.anregung, g);
        z.schlimmste[i] = alsSi(w.hoehe, w.omega, w.r, bezug, omega1);
    }
    return z;
}

namespace {

// The recommended kind of design for the mass ratio mu: optimum-robust where
// u > 0, else optimum-peak; optimumSpitze receives the optimum-peak design.
struct Entwuerfe {
    std::vector<KlassischeAbstimmung> regeln;
    Tilgerentwurf spitze, robust;
};

Entwuerfe berechneEntwuerfe(double mu, double zeta1, double u, Anregung anregung, Groesse groesse) {
    Entwuerfe e;
    e.regeln = berechneRegeln(mu, zeta1, anregung);
    // From the rule whose nominal peak is least; where none applies, from Den
    // Hartog's f = 1/(1+μ) with Brock's ζ = √(3μ/(8(1+μ))) (ζ relative to ωa).
    Tilgerentwurf start{mu, 1 / (1 + mu), std::sqrt(3 * mu / (8 * (1 + mu)))};
    long double kleinste = HUGE_VALL;
    for (const KlassischeAbstimmung& r : e.regeln) {
        if (!(r.f > 0 && r.zeta > 0))
            continue;
        const Tilgerentwurf t{mu, r.f, r.zeta};
        const long double h = berechneNominal(zeta1, &t, anregung, groesse);
        if (h < kleinste) {
            kleinste = h;
            start = t;
        }
    }
    e.spitze = sucheOptimum(zeta1, 0, anregung, groesse, start);
    e.robust = u > 0 ? sucheOptimum(zeta1, u, anregung, groesse, e.spitze) : e.spitze;
    return e;
}

} // namespace

std::string pruefeAufgabe(const Auslegungsaufgabe& a) {
    // ω1 = √(c1/m1), ζ1 = d1/(2√(c1·m1)), in long double so that neither
    // overflows on the way.
    const long double m1 = static_cast<long double>(a.m1), c1 = static_cast<long double>(a.c1),
                      d1 = static_cast<long double>(a.d1), m2 = static_cast<long double>(a.m2),
                      amplitude = static_cast<long double>(a.amplitude);
    const long double omega1 = std::sqrt(c1 / m1);
    const long double p = a.anregung == Anregung::kraft ? amplitude : m1 * amplitude;
    const char* amplitudeEinheit = a.anregung == Anregung::kraft ? "N" : "m/s\u00b2";
    const struct {
        const char* name;
        const char* optionen;
        long double wert;
        const char* einheit;
        long double von, bis;
    } groessen[] = {
        {"m1", "--m1, --mass", m1, "kg", 1e-100L, 1e100L},
        {"c1", "--c1, --frequency", c1, "N/m", 1e-100L, 1e100L},
        {"\u03c91 = \u221a(c1/m1)", "--c1, --m1, --frequency, --mass", omega1, "1/s", 1e-100L,
         1e100L},
        {"\u03b61 = d1/(2\u221a(c1\u00b7m1))", "--d1, --damping-ratio",
         d1 / (2 * std::sqrt(c1 * m1)), "", 0, 1e100L},
        {"m2", "--m2, --mass-ratio", m2, "kg", 1e-100L, 1e100L},
        {"\u03bc = m2/m1", "--m2, --mass-ratio", m2 / m1, "", 1e-12L, 1e3L},
        {"amplitude", "--amplitude", amplitude, amplitudeEinheit, 1e-100L, 1e100L},
        {"the static deflection P/c1", "--amplitude, --c1, --frequency", p / c1, "m", 1e-100L,
         1e100L},
        {"the acceleration P/m1", "--amplitude, --m1, --mass", p / m1, "m/s\u00b2", 1e-100L,
         1e100L},
        {"the force P", "--amplitude, --m1, --mass", p, "N", 1e-100L, 1e100L},
        {"m2\u00b7\u03c91\u00b2", "--m2, --mass-ratio, --c1, --frequency", m2 * omega1 * omega1,
         "N/m", 1e-100L, 1e100L},
        {"m2\u00b7\u03c91", "--m2, --mass-ratio, --c1, --frequency", m2 * omega1, "N\u00b7s/m",
         1e-100L, 1e100L},
    };
    for (const auto& g : groessen) {
        if (g.wert >= g.von && g.wert <= g.bis)
            continue;
        char puffer[300];
        std::snprintf(puffer, sizeof puffer, "%s = %.3Lg%s%s (%s) lies outside %Lg \u2026 %Lg",
                      g.name, g.wert, *g.einheit != 0 ? " " : "", g.einheit, g.optionen, g.von,
                      g.bis);
        return puffer;
    }
    return {};
}

Auslegung berechneAuslegung(const Auslegungsaufgabe& a) {
    Auslegung aus;
    aus.aufgabe = a;
    // ω1 = √(c1/m1), f1 = ω1/(2π), ζ1 = d1/(2√(c1·m1)): the structure's mode.
    aus.omega1 = std::sqrt(a.c1 / a.m1);
    aus.f1hz = aus.omega1 / (2 * pi);
    aus.zeta1 = a.d1 / (2 * std::sqrt(a.c1 * a.m1));
    const double mu = a.m2 / a.m1;
    const double u = a.unsicherheit;
    const Groesse g = alsGroesse(a.antwort);
    aus.ohne = berechneEntwurfszeile(a, nullptr, "bare", "without absorber");

    const Entwuerfe e = berechneEntwuerfe(mu, aus.zeta1, u, a.anregung, g);
    aus.ausgelassen = berechneAusgelasseneRegeln(mu, aus.zeta1, a.anregung);
    for (const KlassischeAbstimmung& r : e.regeln) {
        const Tilgerentwurf t{mu, r.f, r.zeta};
        aus.entwuerfe.push_back(berechneEntwurfszeile(a, &t, holeName(r.art), r.bezeichnung));
    }
    aus.entwuerfe.push_back(berechneEntwurfszeile(a, &e.spitze, "optimum-peak", "least peak"));
    aus.empfohlen = static_cast<int>(aus.entwuerfe.size()) - 1;
    if (u > 0) {
        aus.entwuerfe.push_back(
            berechneEntwurfszeile(a, &e.robust, "optimum-robust", "least worst-case peak"));
        aus.empfohlen = static_cast<int>(aus.entwuerfe.size()) - 1;
    }

    for (const Entwurfszeile& z : aus.entwuerfe)
        if ((z.name == "optimum-peak" || z.name == "optimum-robust") &&
            (z.entwurf.f <= suchgrenze * (1 + 1e-9) || z.entwurf.zeta <= suchgrenze * (1 + 1e-9)))
            aus.amRand.push_back(z.name);
    aus.besserAlsOhne = aus.entwuerfe[static_cast<std::size_t>(aus.empfohlen)]
                            .schlimmste[static_cast<int>(g)]
                            .hoehe < aus.ohne.schlimmste[static_cast<int>(g)].hoehe;

    aus.mitGrenze = std::isfinite(a.grenze) && a.grenze > 0;
    if (!aus.mitGrenze)
        return aus;
    const int gi = static_cast<int>(g);
    const double grenze = a.grenze;
    aus.erfuellt = aus.entwuerfe[aus.empfohlen].schlimmste[gi].hoehe <= grenze;
    const double bezug = berechneBezug(g, a.m1, a.c1, a.anregung, a.amplitude);
    const std::string empfohlenName = aus.entwuerfe[aus.empfohlen].name;
    const std::string empfohlenBezeichnung = aus.entwuerfe[aus.empfohlen].bezeichnung;

    if (aus.ohne.schlimmste[gi].hoehe <= grenze) {
        aus.kleinsteGefunden = true;
        aus.kleinsteMu = 0;
        aus.kleinste = aus.ohne;
        return aus;
    }
    // The recommended design's worst peak (SI) for the mass ratio m, and the design.
    // Each searched from the last design, moved as the rules move with μ
    // (f ∝ 1/(1 + μ), ζ ∝ √μ).
    auto spitzeBei = [&](double m, Tilgerentwurf& t) {
        const Tilgerentwurf start{m, t.f * (1 + t.mu) / (1 + m), t.zeta * std::sqrt(m / t.mu)};
        t = sucheOptimum(aus.zeta1, u, a.anregung, g, start, 0.2);
        return berechneZiel(aus.zeta1, u, a.anregung, g, t) * bezug;
    };
    // φ(t) = ln(peak/limit) at μ = e^t, decreasing in t: a root bracketed,
    // then regula falsi with the Illinois modification.
    Tilgerentwurf tMu = aus.entwuerfe[aus.empfohlen].entwurf;
    double lo = 0, hi = 0, phiLo = 0, phiHi = 0;
    Tilgerentwurf entwurfHi{};
    double m = mu, phi = std::log(aus.entwuerfe[aus.empfohlen].schlimmste[gi].hoehe / grenze);
    for (int schritt = 0; schritt < 60; ++schritt) {
        if (phi <= 0) {
            hi = m;
            phiHi = phi;
            entwurfHi = tMu;
            if (lo > 0)
                break;
        } else {
            lo = m;
            phiLo = phi;
            if (hi > 0)
                break;
            if (m >= 1)
                return aus; // μ = 1 does not meet the limit
        }
        // A peak falls roughly as 1/√μ: the next guess, at least a factor 1.5 on.
        double faktor = std::exp(2 * phi);
        faktor = phi > 0 ? std::max(faktor * 1.2, 1.5) : std::min(faktor / 1.2, 1 / 1.5);
        m = std::min(std::max(m * faktor, 1e-9), 1.0);
        phi = std::log(spitzeBei(m, tMu) / grenze);
    }
    if (!(lo > 0 && hi > 0))
        return aus;
    double tLo = std::log(lo), tHi = std::log(hi);
    int seite = 0;
    for (int schritt = 0; schritt < 100 && tHi - tLo > 1e-9; ++schritt) {
        double t = (tLo * phiHi - tHi * phiLo) / (phiHi - phiLo);
        if (!(t > tLo && t < tHi))
            t = (tLo + tHi) / 2;
        if (t == tLo || t == tHi)
            break;
        const double wert = std::log(spitzeBei(std::exp(t), tMu) / grenze);
        // Within rounding of the limit: the answer.
        if (wert <= 0 || std::abs(wert) < 1e-12) {
            tHi = t;
            phiHi = wert;
            entwurfHi = tMu;
            if (seite == -1)
                phiLo /= 2;
            seite = -1;
        } else {
            tLo = t;
            phiLo = wert;
            if (seite == 1)
                phiHi /= 2;
            seite = 1;
        }
        if (std::abs(wert) < 1e-12)
            break;
    }
    aus.kleinsteGefunden = true;
    aus.kleinsteMu = std::exp(tHi);
    entwurfHi.mu = aus.kleinsteMu;
    Auslegungsaufgabe mitKleinster = a;
    mitKleinster.m2 = aus.kleinsteMu * a.m1;
    aus.kleinste =
        berechneEntwurfszeile(mitKleinster, &entwurfHi, empfohlenName, empfohlenBezeichnung);
    return aus;
}
