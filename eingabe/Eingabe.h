#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "Modelldaten.h"

// What a user sets: the model, the run, the search and verlauf's file, from
// the command line (--NAME VALUE) and a TOML model file (--model FILE, keys
// NAME = VALUE), the command line overriding the file. Every value has its
// default; see the table in Eingabe.cpp for names and valid ranges.
struct Einstellungen : Rechendaten {
    std::string ausgabe = "test1.txt";
    // The structure and the absorber in the designer's terms, as given: mass
    // (kg), frequency (Hz), damping_ratio and mass_ratio. Only where gegeben
    // names the key; reading resolves them into modell (m1, c1, d1, m2).
    double masse = 0, frequenz = 0, daempfungsgrad = 0, massenverhaeltnis = 0;
    // The names of the keys given, in the model file or as options; and of
    // those given as options alone.
    std::set<std::string> gegeben, alsOptionen;
    // The user's own model: a model file or a designer's key was given, so
    // that no default of the textbook model stands in for a value of it.
    bool eigenesModell = false;
    bool vollePraezision = false; // verlauf's t and x1 in full, not to six digits
    // auslegung's design task: the excitation's amplitude (N for a force, m/s²
    // for a ground acceleration), the relative uncertainty u of the
    // structure's frequency, the response the design is judged by and the
    // largest allowed peak of it (m or m/s²; NaN: none).
    double amplitude = 1.0;
    double unsicherheit = 0.0;
    Groesse antwort = Groesse::weg;
    double grenze = std::numeric_limits<double>::quiet_NaN();
    // verlauf's load: a record of the force (N) or of the ground acceleration
    // (m/s², or g in an .AT2 file), or a harmonic load "AMPLITUDE,FREQUENCY"
    // (N or m/s² as excitation says, Hz), the run's length (s; 0: the
    // record's) and its step ("auto", or a number as h); "" where not given.
    std::string kraftdatei, bodendatei, harmonisch, schritt;
    double dauer = 0;
    // auslegung's footbridge, as given (where gegeben names the key): the
    // mode's direction ("vertical", "lateral", "longitudinal"), the deck (m,
    // m²), its shape (halbsinus, or the means of |φ| and φ²), the traffic (a
    // class 1 … 5, or a density in P/m²), the comfort class 1 … 4 to meet,
    // and the user's own ψ (Hz and ψ, as given: psi = "1.25:0,1.7:1,2.1:1").
    std::string richtung = "vertical";
    double deckLaenge = 0, deckBreite = 0, deckFlaeche = 0;
    bool halbsinus = false;
    double mittelBetrag = 0, mittelQuadrat = 0;
    int verkehrsklasse = 0, komfortklasse = 0;
    double fussgaengerdichte = 0;
    std::vector<std::pair<double, double>> psi;
    // The model file read ("" none), for the messages of the tasks built from it.
    std::string modelldatei;
};

// What a program needs of the user's own model (Einstellungen::eigenesModell)
// besides the structure (m1 or mass, c1 or frequency) and the absorber mass
// (m2 or mass_ratio): nothing more, or the coupling (c2 and d2) of the
// absorber it runs.
enum class Bedarf { tilgermasse, kopplung };

// The options of one program, read as text and checked after parsing, so that
// every bad value gets the same one-line message.
class Modelloptionen {
  public:
    // Adds --model FILE and --NAME VALUE for each of namen (names of the
    // table) to app.
    void fuegeHinzu(CLI::App& app, const std::vector<std::string>& namen,
                    Bedarf bedarf = Bedarf::tilgermasse);

    // Fills einstellungen from the model file, if one was given, then from the
    // options given. Returns an empty string, or the reason for a bad value or
    // file, naming the option or the file, its line and the key (exit status 2).
    std::string werteAus(Einstellungen& einstellungen) const;

  private:
    std::string modelldatei;
    std::map<std::string, std::string> texte;
    std::map<std::string, CLI::Option*> optionen;
    // A name with an underscore (search_step) is shown with hyphens
    // (--search-step) and kept as a hidden alias.
    std::map<std::string, std::string> aliastexte;
    std::map<std::string, CLI::Option*> aliase;
    CLI::Option* modelloption = nullptr;
    Bedarf bedarf = Bedarf::tilgermasse;
};

// The model and its task without a command line, for a caller such as the
// Python module: the model file's text dateitext (nullptr: the file datei is
// read; no file where both are empty), read with the same rules and messages
// as --model (datei names it in them), then the values werte, key and text,
// as the options are read and overriding the file, each quantity by either
// of its keys. The keys are the table's names (hyphens for underscores
// accepted); a message names a value as the file does, "m1 = -3: expected a
// finite number > 0", "m1 and mass both set the main mass; give one of
// them", "unknown key 'M1'". eigenes: the model is the user's own even
// without a file or a designer's key (a copy of one with keys changed).
// Returns an empty string or the message.
std::string liesModell(const std::string* dateitext, const std::string& datei,
                       const std::vector<std::pair<std::string, std::string>>& werte,
                       Einstellungen& e, bool eigenes = false);
std::string liesModell(const std::string& datei,
                       const std::vector<std::pair<std::string, std::string>>& werte,
                       Einstellungen& e);

// Before a run of the absorber of e's model with a coupling not given where it
// is run (c2, d2: given to the call): "" where the model is the textbook one
// or states the coupling, otherwise "missing c2 and d2 (...)", the keys as a
// model file names them.
std::string pruefeKopplung(const Einstellungen& e, bool c2, bool d2);

// Before a pattern search from the model's coupling (abstimmung, vergleich,
// Python's compare): ohne is whether the user's own model gives no coupling,
// so that the search starts from a stated rule instead; half a coupling is
// refused: "" or "missing d2 (c2 given: ...)", the keys spelt as vorsatz + key.
std::string pruefeSuchstart(const Einstellungen& e, const std::string& vorsatz, bool& ohne);

// Whether the key name (the table's, hyphens for underscores accepted) takes
// a number, as a model file must give it (m1 = 3, not m1 = "3"); false for a
// text key and an unknown one.
bool nimmtZahl(const std::string& name);

// A value given, as a message shows it: in single quotes when empty or when it
// holds a blank or a quote (a quote inside as '\''), as given otherwise.
std::string alsWert(const std::string& text);

// A finite decimal number that is the whole text (no hex, no "inf" or "nan",
// no blanks); false otherwise.
bool alsZahl(const std::string& text, double& wert);
// A footbridge's own ψ in its text form, FREQUENCY:PSI pairs (Hz, no unit)
// separated by commas, "1.25:0,1.7:1,2.1:1,2.3:0", into paare: true where
// there are at least two, each two numbers as alsZahl reads them, the
// frequencies ascending and ≥ 0, ψ ≥ 0 and not 0 at every one.
bool liesPsi(const std::string& text, std::vector<std::pair<double, double>>& paare);

// A whole number in plain decimal digits with an optional sign, as alsZahl
// reads it (so beyond 2^53 rounded); false otherwise.
bool alsGanzzahl(const std::string& text, double& wert);

// Parses the command line into app. Returns −1 when the program is to go on;
// otherwise its exit status: after --help or --version 0, or 1 when standard
// output cannot be written; after a bad command line 2, with one line
// "<name>: <reason>" on standard error (name: app's name), in the words of
// the value checks: "unknown option --M1", "--m1 needs a value", "--m1 given
// twice", "unexpected argument 4 after --m1 3: an option takes one value".
// Every option of one value is set to keep its last, so that a repeated one
// is found after parsing.
int parseKommandozeile(CLI::App& app, int argc, char** argv);

// Adds --version ("<name> <version>"), parses the command line and reads
// the model file and the options into einstellungen. Returns −1 when the
// program is to go on; otherwise its exit status: parseKommandozeile's, or 2
// after one line "<name>: <reason>" for a bad value or model file.
int liesKommandozeile(CLI::App& app, const Modelloptionen& optionen, const std::string& version,
                      int argc, char** argv, Einstellungen& einstellungen);

// A model key as a command line spells it: mass_ratio as --mass-ratio.
std::string alsOption(const std::string& schluessel);

// Flushes standard output. Returns 0, or 1 after one line "<programm>: cannot
// write standard output: <reason>" on standard error. errno is to be 0 before
// the writes began.
int schliesseAusgabe(const std::string& programm);

// One line "<programm>: <meldung>" on standard error, meldung quoted by
// zitiere (controls as \t, \n, \r, \xHH or \uNNNN, bytes that are no
// UTF-8 as \xHH); returns status.
int melde(const std::string& programm, const std::string& meldung, int status);

// The largest model file, 1 MiB: far more than any model needs, little
// enough to read whole under a tight memory limit.
constexpr std::size_t groessteModelldatei = std::size_t{1} << 20;

// The model file read whole into inhalt with the checks of every model file
// (a regular file of at most 1 MiB, nesting at most 100 deep, TOML); "" or
// the reason, naming the file and its line. For readers of further tables
// (Strukturdatei.h).
std::string liesModelltext(const std::string& datei, std::string& inhalt);

// A regular file of at most hoechstens bytes read whole into inhalt (empty
// after a failure). Opened without blocking, so that a FIFO is refused rather
// than waited for. Returns "" or the reason: the system's, "not a regular
// file" or "larger than <groesse>" (groesse: the limit in words, "1 MiB").
std::string liesRegulaereDatei(const std::string& datei, std::size_t hoechstens,
                               const char* groesse, std::string& inhalt);

// A record file (verlauf's --force and --ground-acceleration, Python's
// read_record) read whole into inhalt: a regular file of at most 256 MiB.
// Returns "" or "cannot read <datei>: <reason>".
std::string liesAufzeichnungsdatei(const std::string& datei, std::string& inhalt);
