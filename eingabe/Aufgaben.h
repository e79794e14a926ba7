#pragma once

#include <string>
#include <vector>

#include "Auslegung.h"
#include "Eingabe.h"
#include "Fussgaengerbruecke.h"
#include "Strukturauslegung.h"
#include "Strukturdatei.h"

// The tasks of the design layer's use cases, built from what a front end has
// read: its settings (one mode) or a model file's [structure].

// The design task of a program's settings (the model, its excitation and
// amplitude, the uncertainty, the response and the limit), as every front end
// forms it.
Auslegungsaufgabe bildeAuslegungsaufgabe(const Einstellungen& e);

// The footbridge's model keys, in the order --help shows them (and the
// messages name the first given as what makes the model a footbridge).
const std::vector<std::string>& holeFussgaengerschluessel();

// Whether e's model is a footbridge: it gives one of direction, deck_length,
// deck_width, deck_area, mode_shape, mean_abs_shape, mean_square_shape,
// traffic_class, pedestrian_density, comfort_class or psi.
bool istFussgaengermodell(const Einstellungen& e);

// The footbridge's task of e's model (istFussgaengermodell), as every front
// end forms it: the deck (deck_area, or deck_length and deck_width), the
// shape (mode_shape, or mean_abs_shape and mean_square_shape), the traffic
// (traffic_class or pedestrian_density), the mode (mass or m1, frequency or
// c1, damping_ratio or d1) and the absorber (mass_ratio or m2) all given, no
// quantity both ways within the file or within the options (an option's way
// replaces the file's), and nothing that contradicts a footbridge beside
// them (amplitude, excitation = "base", response = "displacement", limit:
// the comfort class sets it). "" or the message; it names a key of the file
// as the file does, after the file's name ("m.toml: missing deck_width ..."),
// and a key given as an option or a value (liesModell's werte) as
// schreibweise spells it (nullptr: as the key itself).
std::string bildeFussgaengeraufgabe(const Einstellungen& e, Fussgaengeraufgabe& aufgabe,
                                    Schreibweise schreibweise = nullptr);

// The use case's refusal of a footbridge task (legeFussgaengerbrueckeAus) in
// the front end's words, its key named as bildeFussgaengeraufgabe names it:
// "m.toml: pedestrian_density = -1: expected a finite number > 0"; "" where f
// names no key.
std::string beschreibe(const Fussgaengerfehler& f, const Einstellungen& e,
                       Schreibweise schreibweise = nullptr);

// The refusal of a footbridge's design task (its range, pruefeAufgabe) in the
// front end's words: as beschreibe(v, schreibweise), but a quantity of the
// amplitude, which a footbridge does not give, named as the pedestrians'
// modal force; "" where v names none.
std::string beschreibeFussgaengerbereich(const Bereichsverletzung& v,
                                         Schreibweise schreibweise = nullptr);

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
