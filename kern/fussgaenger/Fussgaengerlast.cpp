#include "Fussgaengerlast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Polynom.h"

namespace {

constexpr double unendlich = std::numeric_limits<double>::infinity();
constexpr double keineZahl = std::numeric_limits<double>::quiet_NaN();

// Every number the guideline gives, in one place: HiVoSS 2008, "Design of
// Footbridges", Guideline (load model for a stream of pedestrians, comfort
// classes, lateral lock-in), whose load model is Sétra 2006's.
struct Richtlinie {
    const char* ausgabe;
    // TC1: a group of this many on the whole deck; TC2 … TC5: P/m².
    double gruppeTC1;
    double dichte[5];
    // n′ = sparsam·√(ζ·n)/S below dicht P/m², n′ = gedraengt·√n/S from there on.
    double sparsam, gedraengt, dicht;
    // P in N by direction: vertical, lateral, longitudinal (Richtung's order).
    double lastProPerson[3];
    // ψ over the step frequency (Hz): vertical and longitudinal, both
    // harmonics in one list; lateral.
    Stuetzstelle psiVertikal[8];
    Stuetzstelle psiLateral[4];
    // The upper acceleration limits of CL1, CL2, CL3 (m/s²): vertical,
    // horizontal.
    double grenzeVertikal[3], grenzeHorizontal[3];
    double masseProPerson;     // kg
    double daempfungProPerson; // k, N·s/m, of one pedestrian on a laterally moving deck
};

constexpr Richtlinie richtlinie = {
    "HiVoSS 2008",
    15,
    {0, 0.2, 0.5, 1.0, 1.5},
    10.8,
    1.85,
    1.0,
    {280, 35, 140},
    {{1.25, 0}, {1.7, 1}, {2.1, 1}, {2.3, 0}, {2.5, 0}, {3.4, 0.25}, {4.2, 0.25}, {4.6, 0}},
    {{0.5, 0}, {0.7, 1}, {1.0, 1}, {1.2, 0}},
    {0.5, 1.0, 2.5},
    {0.1, 0.3, 0.8},
    70,
    300,
};

int index(Richtung richtung) {
    switch (richtung) {
    case Richtung::vertikal:
        return 0;
    case Richtung::lateral:
        return 1;
    case Richtung::laengs:
        return 2;
    }
    return 0;
}

} // namespace

const char* holeRichtlinie() {
    return richtlinie.ausgabe;
}

double holeLastProPerson(Richtung richtung) {
    return richtlinie.lastProPerson[index(richtung)];
}

double holeMasseProPerson() {
    return richtlinie.masseProPerson;
}

double holeDaempfungProPerson() {
    return richtlinie.daempfungProPerson;
}

double holeDichte(int verkehrsklasse, double flaeche) {
    if (verkehrsklasse < 1 || verkehrsklasse > 5)
        return keineZahl;
    // The guideline's traffic classes: TC1 a group of 15 on the deck, d = 15/S.
    if (verkehrsklasse == 1)
        return richtlinie.gruppeTC1 / flaeche;
    return richtlinie.dichte[verkehrsklasse - 1];
}

std::vector<Stuetzstelle> holePsi(Richtung richtung) {
    if (richtung == Richtung::lateral)
        return {std::begin(richtlinie.psiLateral), std::end(richtlinie.psiLateral)};
    return {std::begin(richtlinie.psiVertikal), std::end(richtlinie.psiVertikal)};
}

double berechnePsi(const std::vector<Stuetzstelle>& psi, double hz) {
    if (psi.empty() || !(hz >= psi.front().hz) || !(hz <= psi.back().hz))
        return 0;
    double wert = 0;
    for (std::size_t i = 0; i < psi.size(); ++i) {
        if (psi[i].hz == hz)
            wert = std::max(wert, psi[i].psi);
        // Linear between the neighbours a = psi[i], b = psi[i + 1]:
        // ψ = ψa + (ψb − ψa)·(f − fa)/(fb − fa).
        if (i + 1 < psi.size() && psi[i].hz < hz && hz < psi[i + 1].hz) {
            const Stuetzstelle& a = psi[i];
            const Stuetzstelle& b = psi[i + 1];
            wert = std::max(wert, a.psi + (b.psi - a.psi) * (hz - a.hz) / (b.hz - a.hz));
        }
    }
    return wert;
}

Fussgaengerlast berechneFussgaengerlast(const Fussgaengerangaben& angaben) {
    Fussgaengerlast last;
    const double flaeche = angaben.flaeche;
    last.dichte =
        angaben.verkehrsklasse != 0 ? holeDichte(angaben.verkehrsklasse, flaeche) : angaben.dichte;
    // The pedestrians on the deck: n = d·S.
    last.fussgaenger = last.dichte * flaeche;
    // The guideline's equivalent number per m² (a stream of n random walkers
    // as n′·S in phase with the mode): 10.8·√(ζ·n)/S for d < 1 P/m²,
    // 1.85·√n/S for d ≥ 1 P/m²; ζ the structure's own damping ratio.
    last.nAequivalent =
        last.dichte < richtlinie.dicht
            ? richtlinie.sparsam * std::sqrt(angaben.zeta1 * last.fussgaenger) / flaeche
            : richtlinie.gedraengt * std::sqrt(last.fussgaenger) / flaeche;
    last.lastProPerson = holeLastProPerson(angaben.richtung);
    // The guideline's load p = P·n′·ψ per m², acting along the mode on all of
    // S, projected on φ scaled to 1 at its largest: F = P·n′·S·mean|φ| at ψ = 1.
    last.modalkraft = last.lastProPerson * last.nAequivalent * flaeche * angaben.mittelBetrag;
    last.eigenesPsi = !angaben.psi.empty();
    last.psi = last.eigenesPsi ? angaben.psi : holePsi(angaben.richtung);
    // The crowd's modal mass: the guideline's 70 kg per pedestrian spread
    // evenly over S, projected on φ² (φ scaled to 1): 70·d·S·mean φ².
    last.zusatzmasse = richtlinie.masseProPerson * last.dichte * flaeche * angaben.mittelQuadrat;
    return last;
}

int ordneKomfortklasse(double beschleunigung, Richtung richtung) {
    const double* grenze =
        richtung == Richtung::vertikal ? richtlinie.grenzeVertikal : richtlinie.grenzeHorizontal;
    // The guideline's comfort classes by the peak acceleration: CLk for
    // a ≤ its limit (the lowest such k), CL4 above CL3's or for NaN.
    for (int klasse = 1; klasse <= 3; ++klasse)
        if (beschleunigung <= grenze[klasse - 1])
            return klasse;
    return 4;
}

double holeKomfortgrenze(int klasse, Richtung richtung) {
    if (klasse == 4)
        return unendlich;
    if (klasse < 1 || klasse > 4)
        return keineZahl;
    return richtung == Richtung::vertikal ? richtlinie.grenzeVertikal[klasse - 1]
                                          : richtlinie.grenzeHorizontal[klasse - 1];
}

double berechneKritischeFussgaenger(double /*m1*/, double /*c1*/, double d1, double mittelQuadrat) {
    if (!(mittelQuadrat > 0))
        return unendlich;
    // The guideline's lock-in model: N pedestrians of −k each, spread over
    // the deck, damp the mode by −N·k·mean φ²; it loses its stability where
    // that cancels d1:
    // N_L = d1/(k·mean φ²) = 4π·ζ1·f1·M*/(k·mean φ²).
    return d1 / (richtlinie.daempfungProPerson * mittelQuadrat);
}

double berechneKritischeFussgaenger(double m1, double c1, double d1, double m2, double c2,
                                    double d2, double mittelQuadrat) {
    if (!(mittelQuadrat > 0))
        return unendlich;
    if (!(m2 > 0))
        return berechneKritischeFussgaenger(m1, c1, d1, mittelQuadrat);
    // Normalised to the structure (m1 = 1, c1 = 1, time in 1/ω1): μ = m2/m1,
    // κ = c2/c1, δ = d2/(m1·ω1) and the structure's net damping D (its own
    // 2ζ1 less the pedestrians'). The characteristic quartic
    //   μ·s⁴ + (δ(1+μ) + μD)·s³ + (κ + μ(1+κ) + Dδ)·s² + (Dκ + δ)·s + κ
    // has coefficients linear in D, and its constant term κ does not depend
    // on D, so for κ > 0 a root crosses the imaginary axis only as a pair ±iω, where
    // the Hurwitz determinant H = a1·a2·a3 − a0·a3² − a4·a1² (Routh–Hurwitz)
    // vanishes. Expanded, H is the cubic in D
    //   δκμ·D³ + (δ²κμ + δ²κ + δ²μ + κ²μ²)·D² + δ·(δ²(1+μ) + (κ(1+μ) − μ)² + 2κμ²)·D + δ²μ²,
    // whose coefficients are all ≥ 0: stable for every D ≥ 0, and it loses its
    // stability at H's largest root D* < 0 (the absorber's damping carries
    // the structure that far). Undamped (δ = 0) H = κ²μ²·D²: D* = 0, the bare
    // number. Without a spring (κ = 0) one root stays at s = 0 and H = a1·H2 of
    // the remaining cubic, the same condition.
    // In long double throughout, the inputs widened once.
    auto lang = [](double x) { return static_cast<long double>(x); };
    const long double lm1 = lang(m1), lc1 = lang(c1), ld1 = lang(d1);
    const long double lm2 = lang(m2), lc2 = lang(c2), ld2 = lang(d2);
    const long double omega1 = std::sqrt(lc1 / lm1);
    const long double mu = lm2 / lm1;
    const long double kappa = lc2 / lc1;
    const long double delta = ld2 / (lm1 * omega1);
    const long double eigen = ld1 / (lm1 * omega1); // 2ζ1
    long double grenze = 0;                         // D*
    if (delta > 0) {
        const long double abweichung = kappa * (1 + mu) - mu;
        PolynomBisGrad<3> h;
        h.grad = 3;
        h.k[0] = delta * delta * mu * mu;
        h.k[1] = delta * (delta * delta * (1 + mu) + abweichung * abweichung + 2 * kappa * mu * mu);
        h.k[2] = delta * delta * (kappa * mu + kappa + mu) + kappa * kappa * mu * mu;
        h.k[3] = delta * kappa * mu;
        h = gekuerzt(h);
        // Every root within Cauchy's bound 1 + max |k_i/k_n|.
        long double schranke = 0;
        for (int i = 0; i < h.grad; ++i)
            schranke = std::max(schranke, std::abs(h.k[i] / h.k[h.grad]));
        long double wurzeln[3];
        const int anzahl = berechneNullstellenIn(h, -2 * (1 + schranke), 0.0L, wurzeln);
        if (anzahl == 0)
            return unendlich;
        grenze = wurzeln[anzahl - 1];
    }
    // N_L·k·mean φ² = d1 − D*·m1·ω1.
    const long double nenner = lang(richtlinie.daempfungProPerson) * lang(mittelQuadrat);
    return static_cast<double>((eigen - grenze) * lm1 * omega1 / nenner);
}
