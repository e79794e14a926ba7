#pragma once

// The Python module's design report of one mode (DesignReport, Design), as
// auslegung --json gives it: made by auslegung.cpp, and by fussgaenger.cpp
// with a footbridge's verdicts added.

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "Auslegung.h"

namespace py = pybind11;

struct Entwurfsergebnis {
    std::string name, bezeichnung;
    double masse, mu, hz, f, zeta, c2, d2;
    double spitzeWeg, spitzeWegHz, spitzeBeschl, spitzeBeschlHz, spitzeHub, spitzeFeder,
        spitzeDaempfer;
    double schlimmsteWeg, schlimmsteWegR, schlimmsteBeschl, schlimmsteBeschlR, schlimmsteHub,
        schlimmsteFeder, schlimmsteDaempfer;
    // A footbridge's comfort class by the nominal and the worst-case peak
    // ("CL1" … "CL4"); None for any other task.
    py::object komfortklasse = py::none(), komfortklasseSchlimmste = py::none();
    py::dict stati; // NAME_status where --json gives NAME as null, and why
};
struct Bauwerk {
    double masse, steifigkeit, daempfung, hz, zeta1;
};
struct Berichtsergebnis {
    Bauwerk bauwerk;
    std::string anregung;
    double amplitude, unsicherheit;
    std::string antwort;
    Entwurfsergebnis ohne;
    std::vector<Entwurfsergebnis> entwuerfe;
    std::string empfohlen;
    std::vector<std::string> amRand, ausgelassen;
    bool besser = true;
    py::object grenze, erfuellt, kleinsteMu, kleinste; // None where no limit is given
    py::object kleinsteUnterGrenze;                    // None where no limit is given
    py::object bruecke = py::none(); // a footbridge's part (Footbridge), else None
};

// The report of the task's design a, its statuses ("…_status" where a
// number is not finite) taken from json, the report's --json as a dict.
Berichtsergebnis alsBerichtsergebnis(const Auslegungsaufgabe& aufgabe, const Auslegung& a,
                                     const py::dict& json);

struct Tilgermodell;

// The design of a footbridge's model (istFussgaengermodell) as the
// footbridge guideline asks: a DesignReport with its footbridge
// (fussgaenger.cpp). A bad task raises ValueError naming the key.
Berichtsergebnis entwerfeFussgaengerbruecke(const Tilgermodell& m);
