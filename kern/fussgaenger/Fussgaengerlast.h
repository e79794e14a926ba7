#pragma once

#include <vector>

// Pedestrians on a footbridge as the European footbridge guideline gives
// them (HiVoSS 2008, "Design of Footbridges", Guideline and Background
// Document; Sétra 2006 before it): the traffic classes' densities, the
// equivalent number of pedestrians, the load per pedestrian and its reduction
// ψ over the step frequency, the comfort classes' acceleration limits, the
// crowd's mass, and the lateral lock-in of a crowd that damps negatively.
// Every number of the guideline lives in the one table of Fussgaengerlast.cpp,
// its edition named there. Pure computation, SI units and Hz.

// The direction of the mode (and of the load, which acts along it).
enum class Richtung { vertikal, lateral, laengs };

// One breakpoint of ψ: the step frequency in Hz and the reduction there.
struct Stuetzstelle {
    double hz;
    double psi;
};

// The footbridge's mode and deck as a designer gives them.
struct Fussgaengerangaben {
    Richtung richtung = Richtung::vertikal;
    double f1hz = 0;       // the mode's frequency, Hz
    double zeta1 = 0;      // the structure's own damping ratio (no absorber)
    double modalmasse = 0; // M*, kg, for the mode scaled to 1 at its largest amplitude
    double flaeche = 0;    // the loaded deck surface S, m²
    // The mode's shape over the deck: the mean of |φ| and of φ² (half-sine:
    // 2/π and 1/2), φ scaled to 1 at its largest amplitude.
    double mittelBetrag = 0, mittelQuadrat = 0;
    // The traffic: a class 1 … 5 (TC1 … TC5), or 0 and a density (P/m²).
    int verkehrsklasse = 0;
    double dichte = 0;
    // The user's own ψ (Hz ascending, ψ ≥ 0), empty: the guideline's for the direction.
    std::vector<Stuetzstelle> psi;
};

// The load on the mode: the pedestrians, their equivalent number per m², the
// modal force at ψ = 1, ψ itself, and the crowd's modal mass.
struct Fussgaengerlast {
    double dichte = 0;        // d, P/m²
    double fussgaenger = 0;   // n = d·S
    double nAequivalent = 0;  // n′, per m²
    double lastProPerson = 0; // P: 280 N vertical, 140 N longitudinal, 35 N lateral
    double modalkraft = 0;    // F = P·n′·S·mean|φ| at ψ = 1, N
    std::vector<Stuetzstelle> psi;
    bool eigenesPsi = false; // ψ is the user's, not the guideline's
    double zusatzmasse = 0;  // the crowd's modal mass 70 kg·d·S·mean φ², kg
};

// The name of the guideline's edition the tables are from ("HiVoSS 2008").
const char* holeRichtlinie();

// The guideline's constants per pedestrian: the load amplitude in the
// direction (N: 280 vertical, 140 longitudinal, 35 lateral), the mass (70 kg)
// and the lock-in damping k of one walking on a laterally moving deck
// (300 N·s/m).
double holeLastProPerson(Richtung richtung);
double holeMasseProPerson();
double holeDaempfungProPerson();

// The density of a traffic class 1 … 5 on the surface S: TC1 a group of 15
// (15/S, so above 1 P/m² on a deck under 15 m², where n′ takes its dense
// form), TC2 … TC5 0.2, 0.5, 1.0, 1.5 P/m²; NaN for another class.
double holeDichte(int verkehrsklasse, double flaeche);

// ψ of the guideline for the direction (both harmonics where it has two).
std::vector<Stuetzstelle> holePsi(Richtung richtung);

// ψ(f), linear between the breakpoints (Hz ascending), 0 outside them; at a
// frequency given twice (a step) the larger of its two values.
double berechnePsi(const std::vector<Stuetzstelle>& psi, double hz);

// The load for the task (its inputs checked by the use case, not here). n′
// takes the sparse form 10.8·√(ζ1·n)/S below 1 P/m² and the dense one
// 1.85·√n/S from 1 P/m² on (TC4 exactly there); an undamped structure
// (ζ1 = 0) gets n′ = 0 below 1 P/m², as the sparse form says.
Fussgaengerlast berechneFussgaengerlast(const Fussgaengerangaben& angaben);

// The comfort class 1 … 4 of a peak acceleration (m/s²) in the direction, a
// value on a limit in the lower class (CL2: a ≤ 1.0 m/s²), NaN in CL4; and
// the upper limit of class 1 … 3 (m/s²; CL4 has none: inf; NaN for another
// class). The longitudinal direction takes the horizontal (lateral) limits.
int ordneKomfortklasse(double beschleunigung, Richtung richtung);
double holeKomfortgrenze(int klasse, Richtung richtung);

// Lateral lock-in: every pedestrian a damper of −k (k = 300 N·s/m, the
// guideline's) on the deck, weighted by mean φ². The number of pedestrians
// at which the mode (m1 = M*, c1, d1) loses its stability: 4π·ζ1·f1·M*/(k·mean φ²)
// bare (8π·ζ1·f1·M*/k for a half-sine); with an absorber (m2, c2, d2 on
// the mode) where the two-mass system's first eigenvalue reaches the
// imaginary axis. inf where no number of pedestrians destabilises it (the
// mode has no share of the deck: mean φ² = 0). An absorber without mass
// (m2 = 0) is the bare mode; an undamped one (d2 = 0) leaves the bare number.
double berechneKritischeFussgaenger(double m1, double c1, double d1, double mittelQuadrat);
double berechneKritischeFussgaenger(double m1, double c1, double d1, double m2, double c2,
                                    double d2, double mittelQuadrat);
