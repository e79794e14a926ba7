#pragma once

#include <string>

#include "Abstimmungen.h"

// The names people read for the kinds of tuning, and how those names and the
// remarks beside them write numbers.

// A number to stellen significant digits (%.*g), "nan", "inf" or "-inf".
std::string formatiere(double wert, int stellen);

// A kind of tuning as the comparison's table names it: the rules by their
// authors (Den Hartog, H∞ exact, …, Sadek, fastest decay), "pattern search",
// "minimum of the figure", "optimum: least peak", …; "start" and "pair" for
// the rows that add their coupling to it.
const char* holeBezeichnung(Zeilenart art);

// The same for the design report: its optima "least peak" and "least
// worst-case peak", the bare structure "without absorber", the rules as in
// the table.
const char* holeEntwurfsbezeichnung(Zeilenart art);

// Why a search gave no pair, as the rows' remarks say it; empty where it
// gave one.
std::string beschreibeSuchgrund(const Suchergebnis& ergebnis);

// Why a search that kept its pair may not have reached its tolerance; empty
// where nothing is known against it.
std::string beschreibeSuchhinweis(const Suchergebnis& ergebnis);

// "a real root's bisection, Aberth's iteration on the modes, …" for the bits
// of Uebertragung::Kappung that are set.
std::string beschreibeKappungen(unsigned kappungen);
