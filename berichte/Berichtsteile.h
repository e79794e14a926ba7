#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "Auslegung.h"

// The parts of auslegung's report that the footbridge's report shares
// (Bericht.cpp); for the writers of berichte/ only.

// The absorber of a design in one line: mass, frequency, damping ratio,
// spring and damper, each with its unit.
std::string beschreibeTilger(const Entwurfszeile& z);

// A number for JSON: null where it is not finite, and then NAME_status
// beside it ("unbounded", or unendlich for an infinite one; "undefined" for nan).
void setzeJson(nlohmann::json& j, const std::string& name, double wert,
               const char* unendlich = "unbounded");

// A design's row as JSON (with its absorber where mitTilger).
nlohmann::json alsJson(const Entwurfszeile& z, bool mitTilger);

// The line "Uncertainty: …" of the structure's frequency (u, f1 in Hz).
void schreibeUnsicherheit(std::ostream& aus, double u, double f1hz);

// The table of the designs' absorbers, and the rules left out.
void schreibeEntwuerfe(std::ostream& aus, const Auslegung& a);

// The peaks of the bare structure and of every design: at f1, or where
// schlimmste the worst over the band with the frequency factor of each.
void schreibeSpitzen(std::ostream& aus, const Auslegung& a, const std::string& titel,
                     bool schlimmste);

// The object schreibeJson writes.
nlohmann::json alsJsonObjekt(const Auslegung& a);
