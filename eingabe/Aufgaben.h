#pragma once

#include <string>

#include "Auslegung.h"
#include "Eingabe.h"
#include "Strukturauslegung.h"
#include "Strukturdatei.h"

// The tasks of the design layer's use cases, built from what a front end has
// read: its settings (one mode) or a model file's [structure].

// The design task of a program's settings (the model, its excitation and
// amplitude, the uncertainty, the response and the limit), as every front end
// forms it.
Auslegungsaufgabe bildeAuslegungsaufgabe(const Einstellungen& e);

// The task from the model file's statements (the mass ratios resolved,
// degrees of freedom and modes from 0); "" or the reason, naming the keys.
std::string bildeStrukturaufgabe(const Strukturangaben& angaben, Strukturaufgabe& aufgabe);

// The text inhalt of the model file datei read (liesStruktur) into angaben
// and its task built into aufgabe; "" or the reason, naming the file (exit
// status 2).
std::string liesStrukturaufgabe(const std::string& datei, const std::string& inhalt,
                                Strukturangaben& angaben, Strukturaufgabe& aufgabe);
// The same, the file read first (liesModelltext).
std::string liesStrukturaufgabe(const std::string& datei, Strukturangaben& angaben,
                                Strukturaufgabe& aufgabe);
