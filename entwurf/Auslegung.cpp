#include "Auslegung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "Abstimmungen.h"
#include "Konstanten.h"
#include "NelderMead.h"

namespace {

using konstanten::pi;
const double unendlich = std::numeric_limits<double>::infinity();

// The unweighted objective without a crowd (the design of a plain mode).
Entwurfsziel alsZiel(double zeta1, double u, Anregung anregung, Groesse groesse) {
    Entwurfsziel z;
    z.zeta1 = zeta1;
    z.u = u;
    z.anregung = anregung;
    z.groesse = groesse;
    return z;
}

// The peak of the structure (r, mass factor 1 + δ), weighted where the objective has a profile.
Spitze berechnePeak(const Entwurfsziel& z, const Tilgerentwurf* entwurf, double r, double delta) {
    const Frequenzgang gang(z.zeta1, r, entwurf, z.anregung, 1 + delta);
    return z.profil.omega.empty() ? gang.berechneSpitze(z.groesse)
                                  : gang.berechneGewichteteSpitze(z.groesse, z.profil);
}

// What an optimum minimises: the nominal peak or the worst over the band.
// raster: the worst case's grid (fein, or grob while a search approaches).
double berechneZiel(const Entwurfsziel& z, const Tilgerentwurf& entwurf,
                    Bandraster raster = Bandraster::fein) {
    if (!istRobust(z))
        return static_cast<double>(berechnePeak(z, &entwurf, 1.0, 0).hoehe);
    return static_cast<double>(berechneSchlimmsteSpitze(z, &entwurf, raster).hoehe);
}

struct Zielaufruf {
    const Entwurfsziel& ziel;
    double mu;
    Bandraster raster;
};

// Nelder–Mead from start, first simplex 5 % in f and 10 % in ζ times
// schritt, within the search's bounds.
NelderMeadLauf minimiere(const Zielaufruf& z, const std::vector<double>& start, double schritt) {
    NelderMeadAufgabe a;
    a.ziel = [&z](const std::vector<double>& x) {
        return berechneZiel(z.ziel, {z.mu, x[0], x[1]}, z.raster);
    };
    const std::vector<double> x = {std::clamp(start[0], suchgrenze, suchgrenzeF),
                                   std::clamp(start[1], suchgrenze, suchgrenzeZeta)};
    a.unten = {suchgrenze, suchgrenze};
    a.oben = {suchgrenzeF, suchgrenzeZeta};
    a.xtolRel = 1e-10;
    a.schritt = {0.05 * schritt * x[0], 0.1 * schritt * x[1]};
    return minimiereNelderMead(a, x);
}

Spitzenwert alsSi(long double hoehe, long double omega, double r, double bezug, double omega1) {
    const double hz =
        std::isinf(omega) ? unendlich : static_cast<double>(omega) * omega1 / (2 * pi);
    return {static_cast<double>(hoehe) * bezug, hz, r};
}

} // namespace

bool istRobust(const Entwurfsziel& z) {
    return z.u > 0 || z.deltaMax > 0;
}

Spitze berechneNominaleSpitze(const Entwurfsziel& z, const Tilgerentwurf* entwurf) {
    return berechnePeak(z, entwurf, 1.0, 0);
}

SchlimmsteSpitze berechneSchlimmsteSpitze(const Entwurfsziel& z, const Tilgerentwurf* entwurf,
                                          Bandraster raster) {
    const double u = z.u, deltaMax = z.deltaMax;
    if (!istRobust(z)) {
        const Spitze s = berechnePeak(z, entwurf, 1.0, 0);
        return {s.hoehe, s.omega, 1.0, 0};
    }
    // At least 16 intervals, none wider than 0.0125 in r (the coarse grid has
    // half as many, and a fifth of the absorber's feature width, not a tenth).
    const double teiler = raster == Bandraster::grob ? 2 : 1;
    Bandgitter gitter;
    gitter.intervalle = raster == Bandraster::grob ? 8 : 16;
    gitter.schritt = 0.0125 * teiler;
    gitter.feinAnteil = 0.1 * teiler;
    Bandtoleranz toleranz;
    toleranz.relativ = 8 * std::numeric_limits<double>::epsilon();
    if (deltaMax == 0) {
        auto spitze = [&](double r) {
            const Spitze s = berechnePeak(z, entwurf, r, 0);
            return Bandspitze{s.hoehe, s.omega, r};
        };
        if (entwurf != nullptr && entwurf->mu > 0) {
            gitter.mitte = entwurf->f;
            gitter.breite =
                entwurf->f * std::min(std::sqrt(entwurf->mu), entwurf->zeta + z.zeta1);
        }
        // To 1e-7·u in r, or to a few units in the last place where the band is
        // narrower than that; a weighted peak's worst often lies inside the
        // band (where the response's mode passes ψ's falling edge), refined
        // by parabolic steps.
        toleranz.absolut = 1e-7 * u;
        toleranz.parabolisch = !z.profil.omega.empty();
        const Bandspitze b = sucheSchlimmsteImBand(spitze, {1 - u, 1 + u, 2 * u}, gitter, toleranz);
        return {b.hoehe, b.omega, b.r, 0};
    }
    // Over the net frequency factor r′ = r/√(1 + δ) (the header's two edges):
    // δ = 0 from 1 − u up, r = 1 − u below it.
    const double unten = 1 - u, wurzel = std::sqrt(1 + deltaMax);
    auto stelle = [&](double rNetto, double& r, double& delta) {
        if (rNetto >= unten) {
            r = rNetto;
            delta = 0;
        } else {
            r = unten;
            const double q = unten / rNetto;
            delta = std::min(q * q - 1, deltaMax);
        }
    };
    auto spitze = [&](double rNetto) {
        double r, delta;
        stelle(rNetto, r, delta);
        const Spitze s = berechnePeak(z, entwurf, r, delta);
        return Bandspitze{s.hoehe, s.omega, rNetto};
    };
    if (entwurf != nullptr && entwurf->mu > 0) {
        // The lightest the absorber and the structure's damping become on the band.
        gitter.mitte = entwurf->f;
        gitter.breite = entwurf->f * std::min(std::sqrt(entwurf->mu / (1 + deltaMax)),
                                              entwurf->zeta + z.zeta1 / wurzel);
    }
    // (1 + u) − (1 − u)/√(1 + δmax) without the cancellation of the two.
    const double breite = 2 * u + unten * deltaMax / (wurzel * (1 + wurzel));
    toleranz.absolut = 1e-7 * breite / 2;
    // Refined by parabolic steps: the crowd's edge, a weighted peak's too,
    // has its worst inside the band more often than not.
    toleranz.parabolisch = true;
    const Bandspitze b =
        sucheSchlimmsteImBand(spitze, {unten / wurzel, 1 + u, breite}, gitter, toleranz);
    SchlimmsteSpitze w{b.hoehe, b.omega, 0, 0};
    stelle(b.r, w.r, w.delta);
    return w;
}

SchlimmsteSpitze berechneSchlimmsteSpitze(double zeta1, double u, const Tilgerentwurf* entwurf,
                                          Anregung anregung, Groesse groesse, Bandraster raster) {
    return berechneSchlimmsteSpitze(alsZiel(zeta1, u, anregung, groesse), entwurf, raster);
}

Tilgerentwurf sucheOptimum(const Entwurfsziel& z, Tilgerentwurf start, double schritt) {
    // A worst case over a band is approached on the coarse grid, then
    // searched again on the fine one from there: the fine grid alone took 1.2
    // times the instructions (callgrind) for the footbridge and a floor
    // (μ = 0.05, u = 0.05), to the same designs there and on eight other
    // models but one, which ends 2e-8 away along the optimum's flat valley.
    Zielaufruf ziel{z, start.mu, Bandraster::grob};
    NelderMeadLauf lauf = minimiere(ziel, {start.f, start.zeta}, schritt);
    if (istRobust(z)) {
        ziel.raster = Bandraster::fein;
        lauf.wert = berechneZiel(z, {start.mu, lauf.x[0], lauf.x[1]});
    }
    // Restarted while that lowers the objective: a simplex can stall on the
    // kink where two peaks are equal.
    lauf = starteNeu([&](const std::vector<double>& x) { return minimiere(ziel, x, schritt); }, lauf,
                     {8, 1e-12})
               .lauf;
    return {start.mu, lauf.x[0], lauf.x[1]};
}

Tilgerentwurf sucheOptimum(double zeta1, double u, Anregung anregung, Groesse groesse,
                           Tilgerentwurf start, double schritt) {
    return sucheOptimum(alsZiel(zeta1, u, anregung, groesse), start, schritt);
}

Tilgerentwurf sucheRobustesOptimum(const Entwurfsziel& z, Tilgerentwurf spitze) {
    // The worst case over a wide band can have its least far from the
    // nominal optimum (below the band, damped more), in a valley of its own:
    // besides from the nominal optimum, searched from the two best of a
    // coarse grid of f over [r0/2, 1 + u]·f (r0 the least net frequency
    // factor, 1 − u without a crowd) and ζ over ½ … 4 times the nominal
    // optimum's.
    struct Kandidat {
        double wert;
        Tilgerentwurf t;
    };
    const double u = z.u;
    std::vector<Kandidat> gitter;
    const double r0 = z.deltaMax > 0 ? (1 - u) / std::sqrt(1 + z.deltaMax) : 1 - u;
    const double fVon = 0.5 * r0, fBis = 1 + u;
    for (int i = 0; i <= 6; ++i)
        for (double zetaFaktor : {0.5, 1.0, 2.0, 4.0}) {
            const Tilgerentwurf t{spitze.mu,
                                  std::clamp(spitze.f * fVon * std::pow(fBis / fVon, i / 6.0),
                                             suchgrenze, suchgrenzeF),
                                  std::clamp(spitze.zeta * zetaFaktor, suchgrenze, suchgrenzeZeta)};
            gitter.push_back({berechneZiel(z, t, Bandraster::grob), t});
        }
    std::sort(gitter.begin(), gitter.end(),
              [](const Kandidat& a, const Kandidat& b) { return a.wert < b.wert; });
    Tilgerentwurf beste = sucheOptimum(z, spitze);
    double besterWert = berechneZiel(z, beste);
    for (std::size_t k = 0; k < 2 && k < gitter.size(); ++k) {
        const Tilgerentwurf t = sucheOptimum(z, gitter[k].t);
        const double wert = berechneZiel(z, t);
        if (wert < besterWert) {
            besterWert = wert;
            beste = t;
        }
    }
    return beste;
}

Tilgerentwurf sucheRobustesOptimum(double zeta1, double u, Anregung anregung, Groesse groesse,
                                   Tilgerentwurf spitze) {
    return sucheRobustesOptimum(alsZiel(zeta1, u, anregung, groesse), spitze);
}

Entwurfsziel bildeEntwurfsziel(const Auslegungsaufgabe& a) {
    const Tilgerdaten daten = berechneTilgerdaten(a);
    Entwurfsziel z = alsZiel(daten.zeta1, a.unsicherheit, a.anregung, a.antwort);
    // Ω = f/f1 = 2π·f/ω1 of the nominal mode.
    for (const Stuetzstelle& p : a.lastprofil) {
        z.profil.omega.push_back(2 * static_cast<long double>(pi) * static_cast<long double>(p.hz) /
                                 static_cast<long double>(daten.omega1));
        z.profil.psi.push_back(static_cast<long double>(p.psi));
    }
    if (a.anregung == Anregung::kraft && a.zusatzmasse > 0)
        z.deltaMax = a.zusatzmasse / a.m1;
    return z;
}

Tilgerdaten berechneTilgerdaten(const Auslegungsaufgabe& a) {
    return berechneTilgerdaten(Modelldaten{a.m1, a.c1, a.d1, a.m2, 0, 0});
}

Entwurfszeile berechneEntwurfszeile(const Auslegungsaufgabe& a, const Tilgerentwurf* entwurf,
                                    Zeilenart art) {
    const Tilgerdaten daten = berechneTilgerdaten(a);
    const double omega1 = daten.omega1, zeta1 = daten.zeta1;
    Entwurfszeile z;
    z.art = art;
    z.name = holeName(art);
    z.entwurf = entwurf != nullptr ? *entwurf : Tilgerentwurf{0, 0, 0};
    z.m2 = z.entwurf.mu * a.m1;
    // ωa = f·ω1, C2 = m2·ωa², D2 = 2ζ·m2·ωa (ζ relative to the absorber's own ωa).
    const double omegaA = z.entwurf.f * omega1;
    z.hz = omegaA / (2 * pi);
    z.c2 = z.m2 * omegaA * omegaA;
    z.d2 = 2 * z.entwurf.zeta * z.m2 * omegaA;
    Entwurfsziel ziel = bildeEntwurfsziel(a);
    const Frequenzgang nominal(zeta1, 1.0, entwurf, a.anregung);
    for (int i = 0; i < anzahlGroessen; ++i) {
        const Groesse g = static_cast<Groesse>(i);
        ziel.groesse = g;
        const double bezug = berechneBezug(g, a.m1, a.c1, a.anregung, a.amplitude);
        const Spitze s = ziel.profil.omega.empty() ? nominal.berechneSpitze(g)
                                                   : nominal.berechneGewichteteSpitze(g, ziel.profil);
        z.nominal[i] = alsSi(s.hoehe, s.omega, 1.0, bezug, omega1);
        const SchlimmsteSpitze w = berechneSchlimmsteSpitze(ziel, entwurf);
        z.schlimmste[i] = alsSi(w.hoehe, w.omega, w.r, bezug, omega1);
        z.schlimmste[i].zusatzmasse = w.delta * a.m1;
    }
    return z;
}

Entwuerfe berechneEntwuerfe(double mu, const Entwurfsziel& ziel) {
    Entwuerfe e;
    e.regeln = berechneRegeln(mu, ziel.zeta1, ziel.anregung);
    // From the rule whose nominal peak is least; where none applies, from Den
    // Hartog's f = 1/(1+μ) with Brock's ζ = √(3μ/(8(1+μ))) (ζ relative to ωa).
    Tilgerentwurf start{mu, 1 / (1 + mu), std::sqrt(3 * mu / (8 * (1 + mu)))};
    long double kleinste = HUGE_VALL;
    for (const KlassischeAbstimmung& r : e.regeln) {
        if (!(r.f > 0 && r.zeta > 0))
            continue;
        const Tilgerentwurf t{mu, r.f, r.zeta};
        const long double h = berechneNominaleSpitze(ziel, &t).hoehe;
        if (h < kleinste) {
            kleinste = h;
            start = t;
        }
    }
    // The least nominal peak: the same objective with no band and no crowd.
    Entwurfsziel nominal = ziel;
    nominal.u = 0;
    nominal.deltaMax = 0;
    e.spitze = sucheOptimum(nominal, start);
    e.robust = istRobust(ziel) ? sucheRobustesOptimum(ziel, e.spitze) : e.spitze;
    return e;
}

Entwuerfe berechneEntwuerfe(double mu, double zeta1, double u, Anregung anregung, Groesse groesse) {
    return berechneEntwuerfe(mu, alsZiel(zeta1, u, anregung, groesse));
}

Bereichsverletzung pruefeAufgabe(const Auslegungsaufgabe& a) {
    // ω1, ζ1 and μ in long double, so that none overflows on the way.
    const LangeVerhaeltnisse v = berechneLangeVerhaeltnisse({a.m1, a.c1, a.d1, a.m2, 0, 0});
    const long double m1 = static_cast<long double>(a.m1), c1 = static_cast<long double>(a.c1),
                      m2 = static_cast<long double>(a.m2),
                      amplitude = static_cast<long double>(a.amplitude);
    const long double omega1 = v.omega1;
    const long double p = a.anregung == Anregung::kraft ? amplitude : m1 * amplitude;
    const char* amplitudeEinheit = a.anregung == Anregung::kraft ? "N" : "m/s\u00b2";
    const struct {
        const char* name;
        const char* schluessel;
        long double wert;
        const char* einheit;
        long double von, bis;
    } groessen[] = {
        {"m1", "m1, mass", m1, "kg", 1e-100L, 1e100L},
        {"c1", "c1, frequency", c1, "N/m", 1e-100L, 1e100L},
        {"\u03c91 = \u221a(c1/m1)", "c1, m1, frequency, mass", omega1, "1/s", 1e-100L, 1e100L},
        {"\u03b61 = d1/(2\u221a(c1\u00b7m1))", "d1, damping_ratio", v.zeta1, "", 0, 1e100L},
        {"m2", "m2, mass_ratio", m2, "kg", 1e-100L, 1e100L},
        {"\u03bc = m2/m1", "m2, mass_ratio", v.mu, "",
         static_cast<long double>(kleinstesMassenverhaeltnis), 1e3L},
        {"amplitude", "amplitude", amplitude, amplitudeEinheit, 1e-100L, 1e100L},
        {"the static deflection P/c1", "amplitude, c1, frequency", p / c1, "m", 1e-100L, 1e100L},
        {"the acceleration P/m1", "amplitude, m1, mass", p / m1, "m/s\u00b2", 1e-100L, 1e100L},
        {"the force P", "amplitude, m1, mass", p, "N", 1e-100L, 1e100L},
        {"m2\u00b7\u03c91\u00b2", "m2, mass_ratio, c1, frequency", m2 * omega1 * omega1, "N/m",
         1e-100L, 1e100L},
        {"m2\u00b7\u03c91", "m2, mass_ratio, c1, frequency", m2 * omega1, "N\u00b7s/m", 1e-100L,
         1e100L},
        {"the crowd's mass over m1", "traffic_class, pedestrian_density",
         static_cast<long double>(a.zusatzmasse) / m1, "", 0,
         a.anregung == Anregung::kraft ? 1e3L : 0},
    };
    for (const auto& g : groessen)
        if (!(g.wert >= g.von && g.wert <= g.bis))
            return {static_cast<int>(&g - groessen),
                    g.name,
                    g.schluessel,
                    g.einheit,
                    g.wert,
                    g.von,
                    g.bis};
    return {};
}

std::string beschreibe(const Bereichsverletzung& v, Schreibweise schreibweise) {
    if (v.index < 0)
        return {};
    // The keys, "m1, mass", each in the front end's spelling.
    std::string schluessel;
    for (const char* anfang = v.schluessel; *anfang != 0;) {
        const char* ende = std::strchr(anfang, ',');
        const std::string s = ende != nullptr ? std::string(anfang, ende) : std::string(anfang);
        schluessel +=
            (schluessel.empty() ? "" : ", ") + (schreibweise != nullptr ? schreibweise(s) : s);
        anfang = ende != nullptr ? ende + 2 : anfang + s.size();
    }
    char puffer[300];
    std::snprintf(puffer, sizeof puffer, "%s = %.3Lg%s%s (%s) lies outside %Lg \u2026 %Lg", v.name,
                  v.wert, *v.einheit != 0 ? " " : "", v.einheit, schluessel.c_str(), v.von, v.bis);
    return puffer;
}

Auslegungsergebnis legeAus(const Auslegungsaufgabe& aufgabe,
                           const Fortschrittsmeldung& fortschritt) {
    Auslegungsergebnis e;
    e.fehler = pruefeAufgabe(aufgabe);
    if (e.fehler.index < 0)
        e.auslegung = berechneAuslegung(aufgabe, fortschritt);
    return e;
}

namespace {

// The rows: each classical rule, the optimum for the nominal peak and, with an
// uncertainty, the robust optimum; the last optimum is the one recommended.
void setzeEntwuerfe(Auslegung& aus, const Auslegungsaufgabe& a, double mu) {
    const Entwurfsziel ziel = bildeEntwurfsziel(a);
    const Entwuerfe e = berechneEntwuerfe(mu, ziel);
    aus.ausgelassen = berechneAusgelasseneRegeln(mu, aus.zeta1, a.anregung);
    for (const KlassischeAbstimmung& r : e.regeln) {
        const Tilgerentwurf t{mu, r.f, r.zeta};
        aus.entwuerfe.push_back(berechneEntwurfszeile(a, &t, r.art));
    }
    aus.entwuerfe.push_back(berechneEntwurfszeile(a, &e.spitze, Zeilenart::optimumSpitze));
    aus.empfohlen = static_cast<int>(aus.entwuerfe.size()) - 1;
    if (istRobust(ziel)) {
        aus.entwuerfe.push_back(berechneEntwurfszeile(a, &e.robust, Zeilenart::optimumRobust));
        aus.empfohlen = static_cast<int>(aus.entwuerfe.size()) - 1;
    }
}

// The optima that stopped at a bound of the search, and whether the recommended
// design's worst peak lies below the bare structure's.
void pruefeEmpfehlung(Auslegung& aus, Groesse g) {
    for (const Entwurfszeile& z : aus.entwuerfe)
        if ((z.art == Zeilenart::optimumSpitze || z.art == Zeilenart::optimumRobust) &&
            (z.entwurf.f <= suchgrenze * (1 + 1e-9) || z.entwurf.zeta <= suchgrenze * (1 + 1e-9) ||
             z.entwurf.f >= suchgrenzeF * (1 - 1e-9) ||
             z.entwurf.zeta >= suchgrenzeZeta * (1 - 1e-9)))
            aus.amRand.push_back(z.name);
    aus.besserAlsOhne = aus.entwuerfe[static_cast<std::size_t>(aus.empfohlen)]
                            .schlimmste[static_cast<int>(g)]
                            .hoehe < aus.ohne.schlimmste[static_cast<int>(g)].hoehe;
}

// The recommended design's worst peak against the limit as a function of the mass
// ratio, and the progress of the search for the least mass ratio that meets it.
class Massensuche {
  public:
    static constexpr long long einheiten = 1000;

    Massensuche(const Auslegungsaufgabe& a, const Fortschrittsmeldung& fortschritt)
        : a_(a), ziel_(bildeEntwurfsziel(a)), fortschritt_(fortschritt),
          bezug_(berechneBezug(a.antwort, a.m1, a.c1, a.anregung, a.amplitude)) {}

    // φ = ln(peak/limit) for the mass ratio m, the design t searched from the
    // last one, moved as the rules move with μ (f ∝ 1/(1 + μ), ζ ∝ √μ).
    // Where the peak is weighted or a crowd spans the band, each worst case
    // costs a few dozen weighted peaks: the first simplex there shrinks with
    // the step |ln(m/μ)| (the moved start is off by about that much, and the
    // bracket's last steps are 1e-4 and less), between 1e-4 and the plain
    // search's 0.2 (the footbridge's whole design 0.47 s -> 0.43 s, its least
    // mass ratio the same to twelve digits).
    double phi(double m, Tilgerentwurf& t) const {
        const Tilgerentwurf start{m, t.f * (1 + t.mu) / (1 + m), t.zeta * std::sqrt(m / t.mu)};
        const double schritt = teuer() ? std::clamp(std::abs(std::log(m / t.mu)), 1e-4, 0.2) : 0.2;
        t = sucheOptimum(ziel_, start, schritt);
        return std::log(berechneZiel(ziel_, t) * bezug_ / a_.grenze);
    }

    // Whether the peak is weighted or a crowd spans the band.
    bool teuer() const { return !ziel_.profil.omega.empty() || ziel_.deltaMax > 0; }

    void melde(long long erledigt) const {
        if (fortschritt_)
            fortschritt_(std::min(std::max(erledigt, 0LL), einheiten), einheiten);
    }

  private:
    const Auslegungsaufgabe& a_;
    Entwurfsziel ziel_;
    const Fortschrittsmeldung& fortschritt_;
    double bezug_;
};

// A bracket [lo, hi] of mass ratios with φ(lo) > 0 ≥ φ(hi), hi's design beside it.
struct Massenklammer {
    enum Ausgang { geklammert, unterGrenze, keine } ausgang = keine;
    double lo = 0, hi = 0, phiLo = 0, phiHi = 0;
    Tilgerentwurf entwurfHi{};
};

// Over μ from the least the design is computed for to 1, the given μ's design
// (worst peak hoeheMu) the first point where the least μ is bracketed.
Massenklammer klammereKleinstes(const Massensuche& suche, double mu, double hoeheMu, double grenze,
                                Tilgerentwurf& tMu) {
    Massenklammer k;
    double m = std::min(mu, 1.0);
    const double m0 = m;
    double phi = mu <= 1 ? std::log(hoeheMu / grenze) : suche.phi(m, tMu);
    for (int schritt = 0; schritt < 100; ++schritt) {
        if (phi <= 0) {
            k.hi = m;
            k.phiHi = phi;
            k.entwurfHi = tMu;
            if (k.lo > 0)
                break;
            if (m <= kleinstesMassenverhaeltnis) {
                k.ausgang = Massenklammer::unterGrenze; // below the range designed for
                return k;
            }
        } else {
            k.lo = m;
            k.phiLo = phi;
            if (k.hi > 0)
                break;
            if (m >= 1)
                return k; // μ = 1 does not meet the limit
        }
        // A peak falls roughly as 1/√μ: the next guess, at least a factor 1.5
        // up or 4 down (where the bare peak is barely above the limit, the
        // least μ can lie many decades down).
        double faktor = std::exp(2 * phi);
        faktor = phi > 0 ? std::max(faktor * 1.2, 1.5) : std::min(faktor / 1.2, 0.25);
        m = std::min(std::max(m * faktor, kleinstesMassenverhaeltnis), 1.0);
        phi = suche.phi(m, tMu);
        // The bracket's share: how far μ has gone, in ln μ, towards the end
        // of the range it moves to (1 up, the least designed for down).
        const double ende = phi > 0 ? 1.0 : kleinstesMassenverhaeltnis;
        if (m0 != ende)
            suche.melde(
                std::llround(Massensuche::einheiten / 2 * std::log(m / m0) / std::log(ende / m0)));
    }
    if (k.lo > 0 && k.hi > 0)
        k.ausgang = Massenklammer::geklammert;
    return k;
}

// The bracket narrowed in t = ln μ, where φ decreases, by regula falsi with the
// Illinois modification; returns the least μ, its design in k.entwurfHi.
double verengeKleinstes(const Massensuche& suche, Massenklammer& k, Tilgerentwurf& tMu) {
    const long long einheiten = Massensuche::einheiten;
    double tLo = std::log(k.lo), tHi = std::log(k.hi);
    double phiLo = k.phiLo, phiHi = k.phiHi;
    // The share done: ln(w0/w)/ln(w0/1e-9) of the width w in ln μ.
    const double breite0 = tHi - tLo;
    const auto meldeBreite = [&] {
        if (breite0 > 1e-9)
            suche.melde(einheiten / 2 +
                        std::llround(einheiten / 2 * std::log(breite0 / (tHi - tLo)) /
                                     std::log(breite0 / 1e-9)));
    };
    int seite = 0;
    for (int schritt = 0; schritt < 100 && tHi - tLo > 1e-9; ++schritt) {
        double t = (tLo * phiHi - tHi * phiLo) / (phiHi - phiLo);
        if (!(t > tLo && t < tHi))
            t = (tLo + tHi) / 2;
        if (t == tLo || t == tHi)
            break;
        const double wert = suche.phi(std::exp(t), tMu);
        // The far end's φ scaled where the same end moves twice: by ½
        // (Illinois), or where each φ is costly by 1 − φ(new)/φ(old) where
        // that is positive (Anderson–Björck, which converges faster).
        auto faktor = [&](double alt) {
            const double m = 1 - wert / alt;
            return suche.teuer() && m > 0 ? m : 0.5;
        };
        // Within rounding of the limit: the answer.
        if (wert <= 0 || std::abs(wert) < 1e-12) {
            if (seite == -1)
                phiLo *= faktor(phiHi);
            tHi = t;
            phiHi = wert;
            k.entwurfHi = tMu;
            seite = -1;
        } else {
            if (seite == 1)
                phiHi *= faktor(phiLo);
            tLo = t;
            phiLo = wert;
            seite = 1;
        }
        meldeBreite();
        if (std::abs(wert) < 1e-12)
            break;
    }
    return std::min(std::exp(tHi), 1.0);
}

// The row of the design t at the least mass ratio mu.
void setzeKleinste(Auslegung& aus, const Auslegungsaufgabe& a, double mu, Tilgerentwurf t,
                   Zeilenart art) {
    aus.kleinsteGefunden = true;
    aus.kleinsteMu = mu;
    t.mu = mu;
    Auslegungsaufgabe mitKleinster = a;
    mitKleinster.m2 = mu * a.m1;
    aus.kleinste = berechneEntwurfszeile(mitKleinster, &t, art);
}

// The least mass ratio whose recommended design meets the limit, where there is one.
void sucheKleinstes(Auslegung& aus, const Auslegungsaufgabe& a, double mu,
                    const Fortschrittsmeldung& fortschritt) {
    const int gi = static_cast<int>(a.antwort);
    const double grenze = a.grenze;
    const Entwurfszeile& empfohlen = aus.entwuerfe[aus.empfohlen];
    aus.erfuellt = empfohlen.schlimmste[gi].hoehe <= grenze;
    const Massensuche suche(a, fortschritt);
    const Zeilenart empfohlenArt = empfohlen.art;

    if (aus.ohne.schlimmste[gi].hoehe <= grenze) {
        aus.kleinsteGefunden = true;
        aus.kleinsteMu = 0;
        aus.kleinste = aus.ohne;
        return;
    }
    Tilgerentwurf tMu = empfohlen.entwurf;
    Massenklammer k = klammereKleinstes(suche, mu, empfohlen.schlimmste[gi].hoehe, grenze, tMu);
    if (k.ausgang == Massenklammer::unterGrenze) {
        aus.kleinsteUnterGrenze = true;
        setzeKleinste(aus, a, k.hi, k.entwurfHi, empfohlenArt);
        return;
    }
    if (k.ausgang != Massenklammer::geklammert)
        return;
    const double kleinste = verengeKleinstes(suche, k, tMu);
    setzeKleinste(aus, a, kleinste, k.entwurfHi, empfohlenArt);
}

} // namespace

Auslegung berechneAuslegung(const Auslegungsaufgabe& a, const Fortschrittsmeldung& fortschritt) {
    Auslegung aus;
    aus.aufgabe = a;
    // The structure's mode, f1 = ω1/(2π).
    const Tilgerdaten daten = berechneTilgerdaten(a);
    aus.omega1 = daten.omega1;
    aus.f1hz = aus.omega1 / (2 * pi);
    aus.zeta1 = daten.zeta1;
    aus.ohne = berechneEntwurfszeile(a, nullptr, Zeilenart::ohne);
    setzeEntwuerfe(aus, a, daten.mu);
    pruefeEmpfehlung(aus, a.antwort);
    aus.mitGrenze = std::isfinite(a.grenze) && a.grenze > 0;
    if (aus.mitGrenze)
        sucheKleinstes(aus, a, daten.mu, fortschritt);
    return aus;
}
