#pragma once

#include <string>
#include <vector>

#include "Anregung.h"
#include "Modelldaten.h"

// A model file of many degrees of freedom: a table [structure] with the
// structure's matrices, entries [[absorber]], and the excitation and the
// response at the top. Read as given, checked for what is missing or
// contradicts; degrees of freedom and modes counted from 1 as in the file.
//
//   [structure]
//   mass = [1e5, 1e5, 1e5]                   kg, one per degree of freedom
//   stiffness = [[...], ...]                 N/m, symmetric; or
//   storey_stiffness = [1.2e8, 1.0e8, 0.8e8] N/m, bottom up
//   damping = [[...], ...]                   N·s/m, symmetric; or
//   damping_ratio = 0.02 and damping_model = "rayleigh" | "modal"
//   [[absorber]]
//   dof = 3, mass = 3358.66 (kg) or mass_ratio = 0.02 (of mode's modal mass at dof),
//   frequency = 2.27 (Hz) and damping_ratio = 0.085, or tune = "den-hartog";
//   mode = 1 (the target mode; 1 where not given); or spread = N with the
//   total mass (or mass_ratio) and no frequency, damping_ratio or tune: N
//   absorbers of equal mass whose band is optimised for the least peak
//   excitation = "base" | "force", force_dof, response_dof,
//   response = "displacement" | "acceleration" | "drift", amplitude;
//   release_dof and x1 (m): verlauf's start, that dof displaced by x1

// The largest model designed: its degrees of freedom, its absorbers (a
// band's parts counted), a band's parts, and the searches' work
// (n + a)²·a², which the report's time follows (measured, -O2: 10 dofs with
// a band of 8, 20736, in 47 s; 60 dofs with 2 absorbers, 15376, in 38 s), so
// that a model within them is designed in about a minute; its matrices (K, C
// and the state space's 2(n + a) square ones, dense) take a few MB.
constexpr int groessteFreiheitsgrade = 60;
constexpr int groessteTilgerzahl = 8;
constexpr int groessteBandteile = 8;
constexpr long long groessteArbeit = 25000;

enum class Daempfungsangabe { keine, matrix, rayleigh, modal };

struct Tilgerangabe {
    int freiheitsgrad = 0;        // from 1
    double masse = 0;             // kg, where > 0
    double massenverhaeltnis = 0; // where > 0
    double frequenz = 0;          // Hz, where no rule
    double daempfungsgrad = 0;
    std::string regel;        // tune = RULE: vergleich's row name; empty: frequency as given
    int mode = 1;             // from 1
    bool modeGegeben = false; // mode = k in the file
    int anzahl = 0;           // spread = N: N absorbers of mass/N over a band; 0: one
};

struct Strukturangaben {
    std::vector<double> masse;
    std::vector<std::vector<double>> steifigkeit; // full; from storey_stiffness too
    std::vector<double> stockwerke;               // storey_stiffness, where given
    Daempfungsangabe daempfungsart = Daempfungsangabe::keine;
    std::vector<std::vector<double>> daempfung;
    double daempfungsgrad = 0;
    std::vector<Tilgerangabe> tilger;
    Anregung anregung = Anregung::kraft;
    int kraftFreiheitsgrad = 0;   // from 1; the response's where not given
    int antwortFreiheitsgrad = 0; // from 1; the top (the last) where not given
    Groesse antwort = Groesse::weg;
    double amplitude = 1.0;        // N, or m/s² under the ground
    int freigabeFreiheitsgrad = 0; // release_dof, from 1; 0 where not given
    double auslenkung = 0;         // x1: its displacement at the release (m)
};

// Whether the model file's text holds a table [structure] (false for a text
// that is not TOML: the ordinary reader says why).
bool hatStruktur(const std::string& inhalt);

// The model file a command line names (--model FILE or --model=FILE) where
// it holds a table [structure], and where it stands among the arguments (the
// index of --model, 1 or 2 arguments); datei "" otherwise, also for a file
// that cannot be read (the ordinary reader then says why).
struct Strukturdateiangabe {
    std::string datei;
    int stelle = 0, anzahl = 0;
};
Strukturdateiangabe findeStrukturdatei(int argc, char** argv);

// Reads the text of datei (liesModelltext) into angaben. Returns "" or the
// reason, naming the file, its line and the keys (exit status 2).
std::string liesStruktur(const std::string& datei, const std::string& inhalt,
                         Strukturangaben& angaben);
