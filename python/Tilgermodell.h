#pragma once

// The Python module's one-mode model: the model and its task as the
// programs read them, and what every call of it needs (its coupling, its
// excitation, its derived data).

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "Eingabe.h"
#include "Tilgerdaten.h"

struct Tilgermodell {
    Einstellungen e;
};

inline const double keineZahl = std::numeric_limits<double>::quiet_NaN();

// The model from a TOML text (or none), a file (or "") and keyword values;
// a bad one raises ValueError with the programs' message.
Tilgermodell liesModellAus(const std::string* text, const std::string& datei,
                           const pybind11::handle werte, bool eigenes = false);

Anregung alsAnregung(const std::string& text);
const char* alsText(Anregung a);

// The coupling asked for: the model's own where c2 or d2 is not given.
Kopplung holeKopplung(const Tilgermodell& m, std::optional<double> c2, std::optional<double> d2);
Anregung holeAnregung(const Tilgermodell& m, const std::optional<std::string>& anregung);
Tilgerdaten holeDaten(const Tilgermodell& m);

pybind11::array_t<double> alsFeld(const std::vector<double>& werte);
