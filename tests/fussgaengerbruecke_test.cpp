// The footbridge's use case: bridges designed against values computed outside
// the project and the guideline's closed forms, the least mass ratio for a
// comfort class against an independent search, the robust design's worst case
// against a dense grid of the structure's frequency and the crowd's mass, and
// the refusals naming their keys.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Auslegung.h"
#include "Frequenzgang.h"
#include "Fussgaengerbruecke.h"

namespace {

const double pi = 3.14159265358979323846;
const double keine = std::numeric_limits<double>::quiet_NaN();
const int beschleunigung = static_cast<int>(Groesse::beschleunigung);

// A simply supported span of a half-sine mode: M* = m·L/2, mean |φ| = 2/π,
// mean φ² = 1/2, S = L·B.
Fussgaengeraufgabe spannweite(Richtung richtung, double laenge, double breite,
                              double masseProMeter, double f1, double zeta1, int verkehrsklasse,
                              double mu, double u, int komfortklasse) {
    Fussgaengeraufgabe a;
    Fussgaengerangaben& b = a.bruecke;
    b.richtung = richtung;
    b.f1hz = f1;
    b.zeta1 = zeta1;
    b.modalmasse = masseProMeter * laenge / 2;
    b.flaeche = laenge * breite;
    b.mittelBetrag = 2 / pi;
    b.mittelQuadrat = 0.5;
    b.verkehrsklasse = verkehrsklasse;
    a.massenverhaeltnis = mu;
    a.unsicherheit = u;
    a.komfortklasse = komfortklasse;
    return a;
}

const Entwurfszeile* finde(const Auslegung& aus, const std::string& name, int* index = nullptr) {
    for (std::size_t i = 0; i < aus.entwuerfe.size(); ++i)
        if (aus.entwuerfe[i].name == name) {
            if (index != nullptr)
                *index = static_cast<int>(i);
            return &aus.entwuerfe[i];
        }
    ADD_FAILURE() << "no design " << name;
    return nullptr;
}

// The guideline's closed forms for the bare mode in ψ's plateau, computed
// here independently of the core: d of the class (TC1 15/S), n = d·S,
// n′ = 10.8·√(ζ1·n)/S (d < 1) or 1.85·√n/S, F = P·n′·S·mean|φ|, and the
// acceleration's resonance peak F/(2ζ1·√(1 − ζ1²)·M*).
struct Klassenform {
    double n, nStrich, spitze;
};
Klassenform berechneKlassenform(const Fussgaengerangaben& b, double p, int klasse) {
    const double dichten[] = {15 / b.flaeche, 0.2, 0.5, 1.0, 1.5};
    const double d = dichten[klasse - 1], n = d * b.flaeche;
    const double nStrich =
        d < 1 ? 10.8 * std::sqrt(b.zeta1 * n) / b.flaeche : 1.85 * std::sqrt(n) / b.flaeche;
    const double kraft = p * nStrich * b.flaeche * b.mittelBetrag;
    return {n, nStrich,
            kraft / (2 * b.zeta1 * std::sqrt(1 - b.zeta1 * b.zeta1) * b.modalmasse)};
}

struct Brueckenfall {
    const char* name;
    Fussgaengeraufgabe aufgabe;
    double p;                 // N per pedestrian in the mode's direction
    const double* grenzen;    // CL1 … CL3, m/s²
    double modalkraft;        // N, at ψ = 1
    double ohne;              // the bare nominal peak, m/s²
    int klasseOhne;
    // optimum-peak (u = 0): its weighted peak (to 1e-7), f and ζ (to 1e-4); NaN: not given.
    double spitze, f, zeta;
    int klasseSpitze;
    double kritischOhne, kritischSpitze; // N_L, lateral only (NaN: not given)
    double zusatzmasse;                  // the crowd's modal mass 70·d·S·mean φ², kg
};

const double grenzenVertikal[] = {0.5, 1.0, 2.5};
const double grenzenLateral[] = {0.1, 0.3, 0.8};

// The first two computed outside the project (the values: mpmath, the
// weighted peak from the stationary points of ψ²·|H|² on each piece, its
// least over (f, ζ) by nested golden sections; N_L from the eigenvalues of
// the two-mass system with the crowd's −N·k·mean φ² added to the
// structure's damper); the third's bare numbers the closed forms above.
const Brueckenfall brueckenfaelle[] = {
    {"vertical, 50 m, TC3",
     spannweite(Richtung::vertikal, 50, 3, 1500, 1.9, 0.005, 3, 0.02, 0, 0), 280,
     grenzenVertikal, 1178.90156, 3.1437768, 4, 0.287288809, 0.990551892, 0.0873612457, 1, keine,
     keine, 70 * 0.5 * 150 * 0.5},
    {"lateral, 60 m, TC3", spannweite(Richtung::lateral, 60, 4, 1000, 0.9, 0.007, 3, 0.02, 0, 0),
     35, grenzenLateral, keine, 0.525137359, 3, 0.0650983443, 0.99074581, 0.0877150678, 1,
     15.8336270, 143.109946, 70 * 0.5 * 240 * 0.5},
    // A light crowd (TC1's group of 15 on 300 m²) of a longitudinal mode
    // at 2 Hz: 525 kg, 1.4 % of M*.
    {"longitudinal, 100 m, TC1",
     spannweite(Richtung::laengs, 100, 3, 750, 2.0, 0.01, 1, 0.02, 0, 0), 140, grenzenLateral,
     keine, keine, 0, keine, keine, keine, 0, keine, keine, 70 * 15 * 0.5},
};

} // namespace

// The load, the bare structure's class table, the least weighted peak and
// its class, the crowd and N_L of each bridge.
TEST(Fussgaengerbruecke, BrueckenGegenOrakel) {
    for (const Brueckenfall& fall : brueckenfaelle) {
        SCOPED_TRACE(fall.name);
        const Fussgaengerergebnis e = legeFussgaengerbrueckeAus(fall.aufgabe);
        ASSERT_EQ(e.fehler.schluessel, nullptr);
        ASSERT_LT(e.bereich.index, 0);
        const Fussgaengerauslegung& f = e.auslegung;
        const Auslegung& aus = f.auslegung;
        const Fussgaengerangaben& b = fall.aufgabe.bruecke;
        if (!std::isnan(fall.modalkraft)) {
            EXPECT_NEAR(f.last.modalkraft, fall.modalkraft, 1e-8 * fall.modalkraft);
        }
        const Klassenform eigene = berechneKlassenform(b, fall.p, b.verkehrsklasse);
        const double ohne = std::isnan(fall.ohne) ? eigene.spitze : fall.ohne;
        EXPECT_NEAR(aus.ohne.nominal[beschleunigung].hoehe, ohne, 1e-7 * ohne);
        EXPECT_NEAR(eigene.spitze, ohne, 1e-7 * ohne); // the closed form holds in the plateau
        const int klasseOhne = fall.klasseOhne != 0
                                   ? fall.klasseOhne
                                   : (ohne <= fall.grenzen[0]   ? 1
                                      : ohne <= fall.grenzen[1] ? 2
                                      : ohne <= fall.grenzen[2] ? 3
                                                                : 4);
        EXPECT_EQ(f.klasseOhneNominal, klasseOhne);

        ASSERT_EQ(f.klassen.size(), 5u);
        for (int k = 1; k <= 5; ++k) {
            const Verkehrszeile& z = f.klassen[static_cast<std::size_t>(k - 1)];
            const Klassenform soll = berechneKlassenform(b, fall.p, k);
            EXPECT_EQ(z.verkehrsklasse, k);
            EXPECT_NEAR(z.fussgaenger, soll.n, 1e-12 * soll.n) << "TC" << k;
            EXPECT_NEAR(z.nAequivalent, soll.nStrich, 1e-12 * soll.nStrich) << "TC" << k;
            EXPECT_NEAR(z.spitze, soll.spitze, 1e-7 * soll.spitze) << "TC" << k;
            int klasse = 4;
            for (int c = 3; c >= 1; --c)
                if (soll.spitze <= fall.grenzen[c - 1])
                    klasse = c;
            EXPECT_EQ(z.komfortklasse, klasse) << "TC" << k;
        }

        int index = -1;
        const Entwurfszeile* o = finde(aus, "optimum-peak", &index);
        ASSERT_NE(o, nullptr);
        if (!std::isnan(fall.spitze)) {
            EXPECT_NEAR(o->nominal[beschleunigung].hoehe, fall.spitze, 1e-7 * fall.spitze);
            EXPECT_NEAR(o->entwurf.f, fall.f, 1e-4 * fall.f);
            EXPECT_NEAR(o->entwurf.zeta, fall.zeta, 1e-4 * fall.zeta);
            EXPECT_EQ(f.klasseNominal[static_cast<std::size_t>(index)], fall.klasseSpitze);
        }
        // No design's worst case below its nominal peak, and none below the
        // least nominal peak found.
        for (const Entwurfszeile& z : aus.entwuerfe) {
            EXPECT_GE(z.schlimmste[beschleunigung].hoehe,
                      z.nominal[beschleunigung].hoehe * (1 - 1e-12))
                << z.name;
            EXPECT_GE(z.nominal[beschleunigung].hoehe,
                      o->nominal[beschleunigung].hoehe * (1 - 1e-9))
                << z.name;
        }

        EXPECT_NEAR(f.last.zusatzmasse, fall.zusatzmasse, 1e-12 * fall.zusatzmasse);
        EXPECT_EQ(f.zusatzmasseErheblich, fall.zusatzmasse > 0.05 * b.modalmasse);
        // A crowd makes the recommended design the robust one.
        EXPECT_EQ(aus.entwuerfe[static_cast<std::size_t>(aus.empfohlen)].name, "optimum-robust");
        const Entwurfszeile& empfohlen = aus.entwuerfe[static_cast<std::size_t>(aus.empfohlen)];
        if (b.richtung == Richtung::lateral) {
            EXPECT_NEAR(f.kritischOhne, fall.kritischOhne, 1e-8 * fall.kritischOhne);
            // The optimum-peak absorber's N_L: the oracle's design.
            const double mitSpitze = berechneKritischeFussgaenger(
                aus.aufgabe.m1, aus.aufgabe.c1, aus.aufgabe.d1, o->m2, o->c2, o->d2, 0.5);
            EXPECT_NEAR(mitSpitze, fall.kritischSpitze, 1e-4 * fall.kritischSpitze);
            EXPECT_GT(f.kritischEmpfohlen, f.kritischOhne);
            EXPECT_TRUE(std::isnan(f.absenkung));
        } else {
            EXPECT_TRUE(std::isnan(f.kritischOhne));
            EXPECT_TRUE(std::isnan(f.kritischEmpfohlen));
        }
        // The sag g/ωa² of the recommended absorber, vertical only.
        const double omegaA = 2 * pi * empfohlen.hz;
        if (b.richtung == Richtung::vertikal) {
            EXPECT_NEAR(f.absenkung, 9.80665 / (omegaA * omegaA), 1e-12 * f.absenkung);
        }
    }
}

// Every input that makes no footbridge names its key; the sound task passes.
TEST(Fussgaengerbruecke, FehlerNennenDenSchluessel) {
    using Aenderung = std::function<void(Fussgaengeraufgabe&)>;
    const struct {
        const char* schluessel;
        Aenderung aendere;
    } faelle[] = {
        {"mass", [](Fussgaengeraufgabe& a) { a.bruecke.modalmasse = 0; }},
        {"frequency", [](Fussgaengeraufgabe& a) { a.bruecke.f1hz = -1.9; }},
        {"frequency",
         [](Fussgaengeraufgabe& a) { a.bruecke.f1hz = std::numeric_limits<double>::infinity(); }},
        {"damping_ratio", [](Fussgaengeraufgabe& a) { a.bruecke.zeta1 = 0; }},
        {"deck_area", [](Fussgaengeraufgabe& a) { a.bruecke.flaeche = 0; }},
        {"mean_abs_shape", [](Fussgaengeraufgabe& a) { a.bruecke.mittelBetrag = 1.2; }},
        {"mean_square_shape", [](Fussgaengeraufgabe& a) { a.bruecke.mittelQuadrat = 0; }},
        // mean φ² above mean |φ|, and below its square.
        {"mean_square_shape", [](Fussgaengeraufgabe& a) { a.bruecke.mittelQuadrat = 0.7; }},
        {"mean_square_shape", [](Fussgaengeraufgabe& a) { a.bruecke.mittelQuadrat = 0.4; }},
        {"traffic_class", [](Fussgaengeraufgabe& a) { a.bruecke.verkehrsklasse = 6; }},
        {"pedestrian_density",
         [](Fussgaengeraufgabe& a) {
             a.bruecke.verkehrsklasse = 0;
             a.bruecke.dichte = -0.5;
         }},
        {"pedestrian_density",
         [](Fussgaengeraufgabe& a) {
             a.bruecke.verkehrsklasse = 0;
             a.bruecke.dichte = std::numeric_limits<double>::quiet_NaN();
         }},
        // Beyond TC5's 1.5 P/m² the guideline has no load model.
        {"pedestrian_density",
         [](Fussgaengeraufgabe& a) {
             a.bruecke.verkehrsklasse = 0;
             a.bruecke.dichte = 1.6;
         }},
        {"psi", [](Fussgaengeraufgabe& a) { a.bruecke.psi = {{1.9, 1}}; }},
        {"psi", [](Fussgaengeraufgabe& a) { a.bruecke.psi = {{1.7, 1}, {1.5, 0}}; }},
        {"psi", [](Fussgaengeraufgabe& a) { a.bruecke.psi = {{1.5, 0}, {1.7, -1}}; }},
        {"psi",
         [](Fussgaengeraufgabe& a) {
             a.bruecke.psi = {{1.5, 0}, {std::numeric_limits<double>::infinity(), 1}};
         }},
        {"comfort_class", [](Fussgaengeraufgabe& a) { a.komfortklasse = 4; }},
        {"mass_ratio", [](Fussgaengeraufgabe& a) { a.massenverhaeltnis = 0; }},
        {"uncertainty", [](Fussgaengeraufgabe& a) { a.unsicherheit = 1; }},
    };
    for (const auto& fall : faelle) {
        Fussgaengeraufgabe a = brueckenfaelle[0].aufgabe;
        fall.aendere(a);
        const Fussgaengerergebnis e = legeFussgaengerbrueckeAus(a);
        ASSERT_NE(e.fehler.schluessel, nullptr) << fall.schluessel;
        EXPECT_STREQ(e.fehler.schluessel, fall.schluessel);
        EXPECT_STRNE(e.fehler.erwartet, "");
    }
    // The task's numbers outside the design's range are the mode's
    // (pruefeAufgabe): μ = 1e4 > 1e3.
    Fussgaengeraufgabe a = brueckenfaelle[0].aufgabe;
    a.massenverhaeltnis = 1e4;
    const Fussgaengerergebnis e = legeFussgaengerbrueckeAus(a);
    EXPECT_EQ(e.fehler.schluessel, nullptr);
    EXPECT_EQ(e.bereich.index, 5);
}

namespace {

// The worst weighted acceleration peak (normalised) of the design t over a
// dense grid of the structure's frequency factor r ∈ [1 − u, 1 + u] and the
// crowd's mass δ ∈ [0, δmax] (over M*), each point's peak the structure's
// with mass factor 1 + δ: the brute force beside the search's two edges.
double berechneRasterSchlimmste(const Auslegung& aus, const Tilgerentwurf& t) {
    const Entwurfsziel ziel = bildeEntwurfsziel(aus.aufgabe);
    const double u = aus.aufgabe.unsicherheit, deltaMax = ziel.deltaMax;
    const int nr = u > 0 ? 100 : 0, nd = 50;
    double hoechste = 0;
    for (int i = 0; i <= nr; ++i)
        for (int j = 0; j <= nd; ++j) {
            const double r = 1 - u + (nr > 0 ? 2 * u * i / nr : 0), delta = deltaMax * j / nd;
            hoechste = std::max(
                hoechste, static_cast<double>(Frequenzgang(aus.zeta1, r, &t, Anregung::kraft, 1 + delta)
                                                  .berechneGewichteteSpitze(Groesse::beschleunigung,
                                                                            ziel.profil)
                                                  .hoehe));
        }
    return hoechste;
}

} // namespace

// The robust design over u = 0.1 and the crowd (TC3: 2625 kg, 7 % of M*) of
// the vertical bridge: its worst case is the dense grid's over the whole
// rectangle, and designs nearby do worse.
TEST(Fussgaengerbruecke, RobustGegenDasDichteRaster) {
    Fussgaengeraufgabe a = brueckenfaelle[0].aufgabe;
    a.unsicherheit = 0.1;
    const Fussgaengerergebnis e = legeFussgaengerbrueckeAus(a);
    const Auslegung& aus = e.auslegung.auslegung;
    const Entwurfszeile* robust = finde(aus, "optimum-robust");
    ASSERT_NE(robust, nullptr);
    const double bezug = aus.aufgabe.amplitude / aus.aufgabe.m1; // F/M*
    const double w = robust->schlimmste[beschleunigung].hoehe;
    const double raster = berechneRasterSchlimmste(aus, robust->entwurf) * bezug;
    EXPECT_GE(w, raster * (1 - 1e-12));
    EXPECT_LE(w, raster * (1 + 5e-4));
    EXPECT_LT(w, finde(aus, "optimum-peak")->schlimmste[beschleunigung].hoehe);
    const Entwurfsziel ziel = bildeEntwurfsziel(aus.aufgabe);
    for (double df : {-1e-3, 1e-3})
        for (double dz : {-1e-3, 0.0, 1e-3}) {
            const Tilgerentwurf t{0.02, robust->entwurf.f + df, robust->entwurf.zeta + dz};
            EXPECT_GT(static_cast<double>(berechneSchlimmsteSpitze(ziel, &t).hoehe) * bezug, w)
                << df << " " << dz;
        }
}

// The least mass ratio for CL1 (0.5 m/s²) of the vertical bridge under TC3
// with its crowd: its design's worst case over the dense grid meets the
// limit, and a mass ratio 1e-3 smaller meets it with no (f, ζ) of a grid
// refined five times about the design (each level a fifth of the last's
// span about the best point), the worst cases by the edges' search.
TEST(Fussgaengerbruecke, KleinsteMasseFuerDieKomfortklasse) {
    Fussgaengeraufgabe a = brueckenfaelle[0].aufgabe;
    a.komfortklasse = 1;
    const Fussgaengerergebnis e = legeFussgaengerbrueckeAus(a);
    const Auslegung& aus = e.auslegung.auslegung;
    ASSERT_TRUE(aus.kleinsteGefunden);
    EXPECT_TRUE(aus.erfuellt); // μ = 0.02 meets CL1
    const double mu = aus.kleinsteMu, grenze = 0.5, bezug = aus.aufgabe.amplitude / aus.aufgabe.m1;
    EXPECT_GT(mu, 1e-3);
    EXPECT_LT(mu, 0.02);
    EXPECT_NEAR(aus.kleinste.schlimmste[beschleunigung].hoehe, grenze, 1e-9 * grenze);
    EXPECT_LE(berechneRasterSchlimmste(aus, aus.kleinste.entwurf) * bezug, grenze * (1 + 1e-9));

    const Entwurfsziel ziel = bildeEntwurfsziel(aus.aufgabe);
    double f = aus.kleinste.entwurf.f, zeta = aus.kleinste.entwurf.zeta;
    double spanneF = 0.03 * f, spanneZeta = 0.3 * zeta, kleinste = HUGE_VAL;
    for (int stufe = 0; stufe < 5; ++stufe) {
        const double f0 = f, zeta0 = zeta;
        for (int i = -5; i <= 5; ++i)
            for (int j = -5; j <= 5; ++j) {
                const Tilgerentwurf t{mu * (1 - 1e-3), f0 + spanneF * i / 5,
                                      zeta0 + spanneZeta * j / 5};
                const double w = static_cast<double>(berechneSchlimmsteSpitze(ziel, &t).hoehe);
                if (w < kleinste) {
                    kleinste = w;
                    f = t.f;
                    zeta = t.zeta;
                }
            }
        spanneF /= 5;
        spanneZeta /= 5;
    }
    EXPECT_GT(kleinste * bezug, grenze);
}
