// The user's values: options and the model file as processes, bad input
// refused with one line and status 2 and test1.txt left as it was, the
// defaults stated in a file giving today's output byte for byte; a model file
// that is no regular file, too large or nested too deep refused before it is
// parsed, by verlauf, abstimmung and vergleich alike.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Eingabe.h"
#include "Zitat.h"
#include "hilfen.h"
#include "prozess.h"

namespace {

const std::string beispiele = BEISPIELE;

// The programs that read the model file and the shared options.
std::vector<std::string> programme() {
    std::vector<std::string> liste = {VERLAUF_PROGRAMM, ABSTIMMUNG_PROGRAMM};
#ifdef VERGLEICH_PROGRAMM
    liste.push_back(VERGLEICH_PROGRAMM);
#endif
    return liste;
}

std::string nameVon(const std::string& programm) {
    return programm.substr(programm.rfind('/') + 1);
}

// Waits up to sekunden for kind to end, then kills it: a program that blocks
// fails the test instead of hanging it. The process stays to be collected.
bool endetRechtzeitig(pid_t kind, int sekunden) {
    for (int i = 0; i < sekunden * 100; ++i) {
        siginfo_t info = {};
        if (waitid(P_PID, static_cast<id_t>(kind), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == kind)
            return true;
        usleep(10000);
    }
    kill(kind, SIGKILL);
    return false;
}

// The names in a folder.
std::set<std::string> inhaltVon(const prozess::Ordner& ordner) {
    std::set<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad))
        namen.insert(eintrag.path().filename().string());
    return namen;
}

struct Falsch {
    const char* name;
    std::vector<std::string> argumente;
    std::string meldung; // the whole line after "verlauf: "
};

void PrintTo(const Falsch& f, std::ostream* os) {
    *os << f.name;
}

// One line that names the option or the file, its line and key; status 2;
// nothing written, an older test1.txt intact (in ordner, prepared by the
// caller, or a fresh one).
void pruefeAbgelehnt(const std::string& programm, const std::vector<std::string>& argumente,
                     const std::string& meldung, prozess::Ordner& ordner,
                     const prozess::Grenzen& grenzen = prozess::Grenzen()) {
    {
        std::ofstream alt(ordner.datei("test1.txt"));
        alt << "older run\n";
    }
    std::set<std::string> vorher = inhaltVon(ordner);
    vorher.insert({"stdout", "stderr"});
    const pid_t kind = prozess::starteImHintergrund(programm, ordner, argumente, {}, grenzen);
    EXPECT_TRUE(endetRechtzeitig(kind, 20)) << nameVon(programm) << " blocked";
    const prozess::Lauf lauf = prozess::warte(kind, ordner);
    EXPECT_EQ(lauf.status, 2) << nameVon(programm);
    EXPECT_EQ(lauf.ausgabe, "") << nameVon(programm);
    EXPECT_EQ(lauf.meldungen, nameVon(programm) + ": " + meldung + "\n");
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n") << nameVon(programm);
    EXPECT_EQ(inhaltVon(ordner), vorher) << nameVon(programm);
}

void pruefeAbgelehnt(const Falsch& f, const std::string& datei = std::string(),
                     const std::string& inhalt = std::string()) {
    prozess::Ordner ordner;
    if (!datei.empty()) {
        std::ofstream aus(ordner.datei(datei), std::ios::binary);
        aus << inhalt;
    }
    pruefeAbgelehnt(VERLAUF_PROGRAMM, f.argumente, f.meldung, ordner);
}

// Text quoted into a message: what acts on a terminal or is not UTF-8 is
// written out, everything else stays. The byte sequences follow RFC 3629's
// table of well-formed UTF-8.
TEST(Zitat, MaskiertSteuerzeichenUndKeinUtf8) {
    struct Fall {
        const char* name;
        std::string text, zitat;
    };
    const Fall faelle[] = {
        {"ascii", "m2 = -1e-3 'x'", "m2 = -1e-3 'x'"},
        {"c0", std::string("a\tb\nc\rd\x1b[31m\x07") + '\0' + "e\x7f",
         "a\\tb\\nc\\rd\\x1b[31m\\x07\\x00e\\x7f"},
        {"c1",
         "\xc2\x80x\xc2\x9b"
         "2J\xc2\x9f",
         "\\u0080x\\u009b2J\\u009f"},
        {"nach_c1", "\xc2\xa0\xc2\xb2", "\xc2\xa0\xc2\xb2"}, // U+00A0, U+00B2 stay
        {"zeilenmarken",
         "\xe2\x80\xae"
         "abc\xe2\x81\xa6\xe2\x80\xa8\xd8\x9c\xe2\x80\x8f",
         "\\u202eabc\\u2066\\u2028\\u061c\\u200f"},
        {"gueltig", "m/s\xc2\xb2 \xe2\x80\xa6 \xe2\x89\xa5 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
         "m/s\xc2\xb2 \xe2\x80\xa6 \xe2\x89\xa5 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
        {"einzelne_bytes", "\xff\xfe\x80z", "\\xff\\xfe\\x80z"},
        {"ueberlang", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"ersatzhaelfte", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"ueber_10ffff", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"abgebrochen", "a\xe2\x82", "a\\xe2\\x82"},
        {"abgebrochen_vor_ascii", "\xe2\x82z\xc3", "\\xe2\\x82z\\xc3"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(zitiere(f.text), f.zitat) << f.name;
        EXPECT_EQ(zitiere(f.zitat), f.zitat) << f.name << ": quoted twice";
    }
}

class FalscheOption : public testing::TestWithParam<Falsch> {};

TEST_P(FalscheOption, EineZeileStatusZweiNichtsGeschrieben) {
    pruefeAbgelehnt(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FalscheOption,
    testing::Values(
        Falsch{"unbekannt", {"--help2"}, "unknown option --help2"},
        Falsch{"ueberzaehlig", {"weiter"}, "unexpected argument weiter"},
        Falsch{"leeres_argument", {""}, "unexpected argument ''"},
        Falsch{"nicht_fuer_verlauf", {"--iterations", "5"}, "unknown option --iterations"},
        Falsch{"grossbuchstaben", {"--M1", "4"}, "unknown option --M1"},
        Falsch{"unbekannt_mit_wert", {"--M1=4", "--m1"}, "unknown option --M1"},
        Falsch{"zweimal", {"--m1", "3", "--m1", "4"}, "--m1 given twice"},
        Falsch{"dreimal", {"--m1=3", "--m1", "4", "--m1", "5"}, "--m1 given 3 times"},
        Falsch{"ohne_wert", {"--m1"}, "--m1 needs a value"},
        Falsch{"ohne_wert_nach_gleich", {"--m1="}, "--m1 needs a value"},
        Falsch{"schalter_mit_wert", {"--compare-bare=1"}, "--compare-bare takes no value"},
        // CLI11 would take --steps for the file's name.
        Falsch{"ohne_wert_vor_option", {"--output", "--steps", "3"}, "--output needs a value"},
        Falsch{"zweiter_wert",
               {"--m1", "3", "4"},
               "unexpected argument 4 after --m1 3: an option takes one value"},
        Falsch{"leerer_wert", {"--m1", ""}, "--m1 '': expected a finite number > 0"},
        // A value with a blank or a quote is shown as a POSIX shell takes it back.
        Falsch{"wert_mit_leerzeichen", {"--m1", " 3"}, "--m1 ' 3': expected a finite number > 0"},
        Falsch{"wert_mit_apostroph", {"--m1", "3'"}, "--m1 '3'\\''': expected a finite number > 0"},
        Falsch{
            "wert_mit_anfuehrung", {"--m1", "\"3\""}, "--m1 '\"3\"': expected a finite number > 0"},
        Falsch{"argument_mit_leerzeichen", {"a b"}, "unexpected argument 'a b'"},
        Falsch{"groesste_ganzzahl",
               {"--steps", "9223372036854775807"},
               "--steps 9223372036854775807: expected a whole number from 1 to 100000000"},
        // Control characters are refused in a path and shown escaped.
        Falsch{"escape_im_pfad",
               {"--output", "a\x1b[31mb"},
               "--output a\\x1b[31mb: expected a path, without control characters"},
        Falsch{"c1_im_pfad",
               {"--output", "a\xc2\x9b"
                            "2Jb"},
               "--output a\\u009b2Jb: expected a path, without control characters"},
        Falsch{"zeilenumbruch_im_pfad",
               {"--output", "a\nb\tc"},
               "--output 'a\\nb\\tc': expected a path, without control characters"},
        Falsch{"masse_null", {"--m1", "0"}, "--m1 0: expected a finite number > 0"},
        Falsch{"masse_negativ", {"--m2=-1"}, "--m2 -1: expected a finite number > 0"},
        Falsch{
            "daempfer_negativ", {"--d1", "-0.1"}, "--d1 -0.1: expected a finite number \u2265 0"},
        Falsch{"keine_zahl", {"--c1", "viel"}, "--c1 viel: expected a finite number > 0"},
        // A decimal comma is named as such, a list of commas is no number.
        Falsch{"dezimalkomma",
               {"--m2", "0,5"},
               "--m2 0,5: expected a finite number > 0 (the decimal separator is a point: 0.5, not "
               "a decimal comma)"},
        Falsch{"dezimalkomma_ausser_bereich",
               {"--m2", "-0,5"},
               "--m2 -0,5: expected a finite number > 0 (the decimal separator is a point: -0.5, "
               "not a decimal comma)"},
        Falsch{"kommaliste", {"--m2", "1,2,3"}, "--m2 1,2,3: expected a finite number > 0"},
        Falsch{"ganzzahl_mit_komma",
               {"--steps", "2,001"},
               "--steps 2,001: expected a whole number from 1 to 100000000"},
        Falsch{"nan", {"--c2", "nan"}, "--c2 nan: expected a finite number"},
        Falsch{"unendlich", {"--d2", "1e999"}, "--d2 1e999: expected a finite number"},
        Falsch{"hexadezimal", {"--x1", "0x1p-1"}, "--x1 0x1p-1: expected a finite number"},
        Falsch{"schritt_null", {"--h", "0"}, "--h 0: expected a finite number > 0"},
        Falsch{"bruch",
               {"--steps", "2001.5"},
               "--steps 2001.5: expected a whole number from 1 to 100000000"},
        Falsch{"zu_viele_schritte",
               {"--steps", "100000001"},
               "--steps 100000001: expected a whole number from 1 to 100000000"},
        Falsch{"leer", {"--output", ""}, "--output '': expected a path"},
        Falsch{"keine_datei",
               {"--model", "fehlt.toml"},
               "cannot read fehlt.toml: No such file or directory"},
        // The designer's keys: each quantity stated once, each in its range,
        // and what it gives within its field's.
        Falsch{"masse_zweimal",
               {"--m1", "3", "--mass", "3"},
               "--m1 and --mass both set the main mass; give one of them"},
        Falsch{"feder_und_frequenz",
               {"--frequency", "1", "--c1", "27"},
               "--c1 and --frequency both set the main spring; give one of them"},
        Falsch{"daempfer_und_grad",
               {"--d1", "0", "--damping_ratio", "0.1"},
               "--d1 and --damping-ratio both set the main damper; give one of them"},
        Falsch{"absorber_zweimal",
               {"--mass_ratio", "0.1", "--m2", "1"},
               "--m2 and --mass-ratio both set the absorber mass; give one of them"},
        Falsch{
            "frequenz_null", {"--frequency", "0"}, "--frequency 0: expected a finite number > 0"},
        Falsch{"frequenz_in_rad",
               {"--frequency", "2rad/s"},
               "--frequency 2rad/s: expected a finite number > 0"},
        Falsch{
            "masse_negativ_entwurf", {"--mass", "-3"}, "--mass -3: expected a finite number > 0"},
        Falsch{"grad_negativ",
               {"--damping_ratio", "-0.01"},
               "--damping_ratio -0.01: expected a finite number \u2265 0"},
        Falsch{"verhaeltnis_null",
               {"--mass_ratio", "0"},
               "--mass_ratio 0: expected a finite number > 0"},
        Falsch{"feder_ueberlauf",
               {"--frequency", "1e200"},
               "--frequency 1e200: gives c1 = inf, expected a finite number > 0"},
        Falsch{"feder_unterlauf",
               {"--frequency", "1e-200"},
               "--frequency 1e-200: gives c1 = 0, expected a finite number > 0"},
        Falsch{"daempfer_ueberlauf",
               {"--damping_ratio", "1e308"},
               "--damping_ratio 1e308: gives d1 = inf, expected a finite number \u2265 0"},
        Falsch{"absorber_unterlauf",
               {"--mass", "1e-200", "--mass_ratio", "1e-200"},
               "--mass_ratio 1e-200: gives m2 = 0, expected a finite number > 0"}),
    NachName());

struct FalscheDatei {
    const char* name;
    std::string inhalt;
    std::string meldung;
};

void PrintTo(const FalscheDatei& f, std::ostream* os) {
    *os << f.name;
}

class FalschesModell : public testing::TestWithParam<FalscheDatei> {};

TEST_P(FalschesModell, EineZeileStatusZweiNichtsGeschrieben) {
    const FalscheDatei& f = GetParam();
    pruefeAbgelehnt({f.name, {"--model", "m.toml"}, f.meldung}, "m.toml", f.inhalt);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FalschesModell,
    testing::Values(
        FalscheDatei{"unbekannter_schluessel", "m1 = 3\nm3 = 1\n", "m.toml:2: unknown key 'm3'"},
        FalscheDatei{"tabelle", "[modell]\nm1 = 3\n", "m.toml:1: unknown key 'modell'"},
        FalscheDatei{"text_statt_zahl", "c1 = \"27\"\n",
                     "m.toml:1: c1: expected a finite number > 0"},
        FalscheDatei{"zahl_statt_text", "output = 3\n",
                     "m.toml:1: output: expected a string (a path)"},
        FalscheDatei{"bruch", "\nsteps = 2001.5\n",
                     "m.toml:2: steps: expected a whole number from 1 to 100000000"},
        FalscheDatei{"ausserhalb", "m2 = -1\n", "m.toml:1: m2 = -1: expected a finite number > 0"},
        FalscheDatei{"nan", "c2 = nan\n", "m.toml:1: c2 = nan: expected a finite number"},
        FalscheDatei{"kein_toml", "m1 = = 3\n",
                     "m.toml:1: not TOML: Error while parsing value: could not determine value "
                     "type"},
        // A file names the structure and the absorber mass, each once.
        FalscheDatei{"ohne_modell", "c2 = 5\n",
                     "m.toml: missing m1 or mass, c1 or frequency, m2 or mass_ratio (a model file "
                     "names the main mass, the main spring and the absorber mass)"},
        FalscheDatei{"ohne_absorber", "mass = 20000.0\nfrequency = 2\ndamping_ratio = 0.005\n",
                     "m.toml: missing m2 or mass_ratio (a model file names the main mass, the main "
                     "spring and the absorber mass)"},
        FalscheDatei{"ohne_feder", "m1 = 3\nd1 = 0\nm2 = 1\n",
                     "m.toml: missing c1 or frequency (a model file names the main mass, the "
                     "main spring and the absorber mass)"},
        FalscheDatei{"feder_und_frequenz", "m1 = 3\nc1 = 27\nm2 = 1\nfrequency = 0.5\n",
                     "m.toml: c1 and frequency both set the main spring; give one of them"},
        FalscheDatei{"absorber_zweimal", "mass = 3\nfrequency = 0.5\nm2 = 1\nmass_ratio = 0.1\n",
                     "m.toml: m2 and mass_ratio both set the absorber mass; give one of them"},
        FalscheDatei{"frequenz_als_text", "m1 = 3\nfrequency = \"2 Hz\"\nm2 = 1\n",
                     "m.toml:2: frequency: expected a finite number > 0"},
        FalscheDatei{"grad_negativ", "damping_ratio = -0.5\n",
                     "m.toml:1: damping_ratio = -0.5: expected a finite number \u2265 0"},
        FalscheDatei{"feder_ueberlauf", "m1 = 3\nfrequency = 1e200\nm2 = 1\n",
                     "m.toml: frequency = 1e+200: gives c1 = inf, expected a finite number > 0"},
        // A refused value as the file gives it, never rounded into range.
        FalscheDatei{"knapp_zu_viele", "iterations = 1000001\n",
                     "m.toml:1: iterations = 1000001: expected a whole number from 0 to 1000000"},
        FalscheDatei{"groesste_ganzzahl", "steps = 9223372036854775807\n",
                     "m.toml:1: steps = 9223372036854775807: expected a whole number from 1 to "
                     "100000000"},
        FalscheDatei{"hexadezimal", "\nsteps = 0x7fffffffffffffff # all bits\n",
                     "m.toml:2: steps = 0x7fffffffffffffff: expected a whole number from 1 to "
                     "100000000"},
        FalscheDatei{"unterstriche", "steps = 100_000_001\n",
                     "m.toml:1: steps = 100_000_001: expected a whole number from 1 to 100000000"},
        // The columns counted after a byte-order mark and a tab.
        FalscheDatei{"bom", "\xef\xbb\xbfm2 =\t-1e-3\n",
                     "m.toml:1: m2 = -1e-3: expected a finite number > 0"},
        FalscheDatei{"null_negativ", "m2 = -0.0\n",
                     "m.toml:1: m2 = -0.0: expected a finite number > 0"},
        FalscheDatei{"jenseits_int64", "m1 = 9223372036854775808\n",
                     "m.toml:1: not TOML: Error while parsing decimal integer: "
                     "'9223372036854775808' is not representable in 64 bits"},
        // A NUL would cut the path short: refused, nothing written to "lnk".
        FalscheDatei{"nul_im_pfad", "output = \"lnk\\u0000junk\"\n",
                     "m.toml:1: output = \"lnk\\u0000junk\": expected a path, without "
                     "control characters"},
        FalscheDatei{"tab_im_pfad", "output = 'a\tb'\n",
                     "m.toml:1: output = 'a\\tb': expected a path, without control "
                     "characters"},
        FalscheDatei{"nul_im_schluessel", "\"m1\\u0000x\" = 3\n",
                     "m.toml:1: unknown key 'm1\\x00x'"},
        // The two spellings are one key (the file's keys come in sorted order).
        FalscheDatei{"zwei_schreibweisen", "search_step = 1\nsearch-step = 2\n",
                     "m.toml:1: search_step given twice (also as search-step)"}),
    NachName());

// Refused before parsing by verlauf, abstimmung and vergleich, one line naming the file:
// nesting toml++ would build by recursion (at 50,000 dotted parts its stack
// overflows), at most 100 levels, strings and comments not counted.
std::string punkte(const char* teil, int anzahl) {
    std::string text = teil;
    for (int i = 1; i < anzahl; ++i)
        text += std::string(".") + teil;
    return text;
}

std::string wiederholt(const std::string& text, int anzahl) {
    std::string ergebnis;
    for (int i = 0; i < anzahl; ++i)
        ergebnis += text;
    return ergebnis;
}

const char* const zuTief = "keys, tables or arrays nested more than 100 levels deep";

class TiefesModell : public testing::TestWithParam<FalscheDatei> {};

TEST_P(TiefesModell, VorDemParsenAbgelehnt) {
    for (const std::string& programm : programme()) {
        prozess::Ordner ordner;
        {
            std::ofstream aus(ordner.datei("m.toml"), std::ios::binary);
            aus << GetParam().inhalt;
        }
        pruefeAbgelehnt(programm, {"--model", "m.toml"}, GetParam().meldung, ordner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, TiefesModell,
    testing::Values(
        FalscheDatei{"schluessel", punkte("a", 50000) + " = 1\n",
                     std::string("m.toml:1: ") + zuTief},
        FalscheDatei{"kopf", "m1 = 3\n[" + punkte("a", 50000) + "]\n",
                     std::string("m.toml:2: ") + zuTief},
        FalscheDatei{"tabellenfeld", "[[" + punkte("a", 50000) + "]]\n",
                     std::string("m.toml:1: ") + zuTief},
        // 60 levels of header and 41 of key: 101.
        FalscheDatei{"kopf_und_schluessel",
                     "[" + punkte("a", 60) + "]\n" + punkte("b", 41) + " = 1\n",
                     std::string("m.toml:2: ") + zuTief},
        // toml++ itself would allow 256.
        FalscheDatei{"felder", "m1 = " + wiederholt("[", 100) + wiederholt("]", 100) + "\n",
                     std::string("m.toml:1: ") + zuTief},
        FalscheDatei{"inline_tabellen",
                     "m1 = " + wiederholt("{a = ", 100) + "1" + wiederholt("}", 100) + "\n",
                     std::string("m.toml:1: ") + zuTief},
        // At the limit toml++ parses it, and the key is unknown.
        FalscheDatei{"hundert", "[" + punkte("a", 60) + "]\n" + punkte("b", 40) + " = 1\n",
                     "m.toml:1: unknown key 'a'"},
        FalscheDatei{"felder_hundert", "m1 = " + wiederholt("[", 99) + wiederholt("]", 99) + "\n",
                     "m.toml:1: m1: expected a finite number > 0"},
        // Dots and brackets in strings and comments are no nesting.
        FalscheDatei{"texte",
                     "# " + punkte("a", 5000) + "\nx = '" + wiederholt("[{a.", 5000) +
                         "'\ny = \"\"\"\n" + wiederholt("[a.a.a]\n", 500) + "\"\"\"\n",
                     "m.toml:2: unknown key 'x'"}),
    NachName());

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OHNE_SANITIZER 0
#else
#define OHNE_SANITIZER 1
#endif

// A model file is a regular file of at most 1 MiB, read whole or refused: no
// directory, device, FIFO (which would block) or file larger than that; a
// read error is an error, not the end of the file. verlauf, abstimmung and
// vergleich alike.
struct Quelle {
    const char* name;
    void (*bereite)(const prozess::Ordner&); // makes "m" where it is a file
    const char* pfad;
    const char* grund; // after "cannot read <pfad>: "
};

void PrintTo(const Quelle& q, std::ostream* os) {
    *os << q.name;
}

void ohne(const prozess::Ordner&) {}

class KeineModelldatei : public testing::TestWithParam<Quelle> {};

TEST_P(KeineModelldatei, EineZeileStatusZwei) {
    const Quelle& q = GetParam();
    // A program that reads /dev/zero without end stops at this limit.
    prozess::Grenzen grenzen;
    grenzen.adressraum = OHNE_SANITIZER ? 256L << 20 : 0;
    for (const std::string& programm : programme()) {
        prozess::Ordner ordner;
        q.bereite(ordner);
        pruefeAbgelehnt(programm, {"--model", q.pfad},
                        std::string("cannot read ") + q.pfad + ": " + q.grund, ordner, grenzen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, KeineModelldatei,
    testing::Values(Quelle{"ordner",
                           [](const prozess::Ordner& o) { mkdir(o.datei("m").c_str(), 0755); }, "m",
                           "Is a directory"},
                    Quelle{"fifo",
                           [](const prozess::Ordner& o) { mkfifo(o.datei("m").c_str(), 0644); },
                           "m", "not a regular file"},
                    Quelle{"geraet", ohne, "/dev/zero", "not a regular file"},
                    // A regular file that states size 0 and cannot be read from its start.
                    Quelle{"lesefehler", ohne, "/proc/self/mem", "Input/output error"},
                    Quelle{"ein_byte_zu_viel",
                           [](const prozess::Ordner& o) {
                               std::ofstream(o.datei("m")) << std::string((1 << 20) + 1, '\n');
                           },
                           "m", "larger than 1 MiB"}),
    NachName());

// Under a 64 MB address space: a file of exactly 1 MiB is read whole (its
// last line m1 = 4 counts, as --m1 4 does), one of 101 MB (sparse) is refused
// by its size, not cut short.
TEST(Modelldatei, GanzGelesenOderAbgelehnt) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    prozess::Grenzen grenzen;
    grenzen.adressraum = 64L << 20;
    const std::string letzte = "m1 = 4\n";
    for (const std::string& programm : programme()) {
        prozess::Ordner ordner;
        {
            std::ofstream aus(ordner.datei("voll.toml"), std::ios::binary);
            aus << "# " << std::string((1 << 20) - 3 - letzte.size(), '-') << '\n' << letzte;
        }
        ASSERT_EQ(std::filesystem::file_size(ordner.datei("voll.toml")), 1u << 20);
        {
            std::ofstream aus(ordner.datei("gross.toml"), std::ios::binary);
            aus.seekp(101L << 20);
            aus << '\n' << letzte;
        }
        std::vector<std::string> kurz = {"--steps", "3"};
        if (nameVon(programm) != "verlauf")
            kurz.insert(kurz.end(), {"--iterations", "1"});
        std::vector<std::string> mitDatei = kurz, mitOption = kurz;
        mitDatei.insert(mitDatei.end(), {"--model", "voll.toml", "--c1", "27", "--m2", "1", "--c2",
                                         "13", "--d2", "4"});
        mitOption.insert(mitOption.end(), {"--m1", "4"});
        const prozess::Lauf datei = prozess::starte(programm, ordner, mitDatei, {}, grenzen);
        ASSERT_EQ(datei.status, 0) << datei.meldungen;
        const std::string ausDatei = datei.ausgabe + prozess::lies(ordner.datei("test1.txt"));
        const prozess::Lauf option = prozess::starte(programm, ordner, mitOption, {}, grenzen);
        ASSERT_EQ(option.status, 0) << option.meldungen;
        EXPECT_TRUE(ausDatei == option.ausgabe + prozess::lies(ordner.datei("test1.txt")))
            << nameVon(programm);
        const prozess::Lauf gross =
            prozess::starte(programm, ordner, {"--model", "gross.toml"}, {}, grenzen);
        EXPECT_EQ(gross.status, 2);
        EXPECT_EQ(gross.meldungen,
                  nameVon(programm) + ": cannot read gross.toml: larger than 1 MiB\n");
    }
}

// Integers beyond 2^53 are read as the nearest double (the neighbours of a
// whole number n near 2^k lie 2^(k−52) apart; a tie goes to the even one),
// as the command line reads the decimal number.
struct GrosseGanzzahl {
    const char* name;
    const char* zeile;
    std::vector<std::string> option;
};

void PrintTo(const GrosseGanzzahl& g, std::ostream* os) {
    *os << g.name;
}

class GrosseGanzzahlen : public testing::TestWithParam<GrosseGanzzahl> {};

TEST_P(GrosseGanzzahlen, AlsNaechsteZahl) {
    const GrosseGanzzahl& g = GetParam();
    prozess::Ordner ordner;
    {
        std::ofstream aus(ordner.datei("m.toml"));
        // The essentials a model file names, but the one the case sets.
        for (const char* wesentlich : {"m1 = 3", "c1 = 27", "m2 = 1", "c2 = 13", "d2 = 4"})
            if (std::string(g.zeile).compare(0, 2, wesentlich, 2) != 0)
                aus << wesentlich << "\n";
        aus << g.zeile << "\n";
    }
    const prozess::Lauf datei = prozess::starte(
        VERLAUF_PROGRAMM, ordner, {"--model", "m.toml", "--steps", "3", "--output", "a.txt"});
    ASSERT_EQ(datei.status, 0) << datei.meldungen;
    std::vector<std::string> argumente = {"--steps", "3", "--output", "b.txt"};
    argumente.insert(argumente.end(), g.option.begin(), g.option.end());
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, argumente).status, 0);
    EXPECT_EQ(prozess::lies(ordner.datei("a.txt")), prozess::lies(ordner.datei("b.txt")));
    EXPECT_FALSE(prozess::lies(ordner.datei("a.txt")) ==
                 "0 0.5\n0.005 0.499917\n0.01 0.49967\n"); // the defaults' first lines
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, GrosseGanzzahlen,
    testing::Values(
        // 2^53 + 1: a tie between 2^53 and 2^53 + 2.
        GrosseGanzzahl{
            "zwei_hoch_53_plus_1", "v1 = 9007199254740993", {"--v1", "9007199254740992"}},
        GrosseGanzzahl{"trillion", "m1 = 1000000000000000000", {"--m1", "1e18"}},
        // Spacing 16 near 1.2e17: …678 → …680.
        GrosseGanzzahl{"spacing_16", "x1 = 123456789012345678", {"--x1", "123456789012345680"}},
        GrosseGanzzahl{
            "kleinste", "x1 = -9223372036854775808", {"--x1", "-9.223372036854775808e18"}},
        // 2^63 − 1 → 2^63.
        GrosseGanzzahl{"groesste", "v1 = 9223372036854775807", {"--v1", "9223372036854775808"}}),
    NachName());

// Memory that reading or parsing a model file cannot have is a failure of
// the run, not a fault of the file: status 1 and "<program>: out of memory"
// (it was status 2, "cannot read m.toml: out of memory"), in every program.
// A 1 MiB file of one array of half a million numbers takes some 40 MB to
// parse; under a shrinking address space each run either reads it (and
// refuses its key, status 2) or runs out.
TEST(Modelldatei, ZuWenigSpeicherIstKeinFehlerDerDatei) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    prozess::Ordner ordner;
    {
        std::ofstream aus(ordner.datei("m.toml"), std::ios::binary);
        aus << "x = [";
        for (int i = 0; i < (1 << 19) - 20; ++i)
            aus << "1,";
        aus << "1]\n";
    }
    std::vector<std::string> liste = programme();
#ifdef AUSLEGUNG_PROGRAMM
    liste.push_back(AUSLEGUNG_PROGRAMM);
#endif
    for (const std::string& programm : liste) {
        bool gelesen = false, ausgegangen = false;
        for (long mb = 64; mb >= 8; mb -= 8) {
            prozess::Grenzen grenzen;
            grenzen.adressraum = mb << 20;
            const prozess::Lauf lauf =
                prozess::starte(programm, ordner, {"--model", "m.toml"}, {}, grenzen);
            if (lauf.status == 127)
                continue; // too little to be loaded at all
            const std::string name = nameVon(programm);
            if (lauf.status == 2) {
                gelesen = true;
                EXPECT_EQ(lauf.meldungen, name + ": m.toml:1: unknown key 'x'\n") << mb << " MB";
            } else {
                ausgegangen = true;
                EXPECT_EQ(lauf.status, 1) << name << ", " << mb << " MB: " << lauf.meldungen;
                EXPECT_EQ(lauf.meldungen, name + ": out of memory\n") << mb << " MB";
            }
        }
        EXPECT_TRUE(gelesen && ausgegangen) << nameVon(programm);
    }
}

TEST(Modelldatei, GrosseGanzzahlGedruckt) {
    prozess::Ordner ordner;
    {
        std::ofstream aus(ordner.datei("m.toml"));
        aus << "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nx1 = 123456789012345678\n";
    }
    ASSERT_EQ(
        prozess::starte(VERLAUF_PROGRAMM, ordner, {"--model", "m.toml", "--steps", "1"}).status, 0);
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "0 1.23457e+17\n");
}

// A file that states a quantity twice stays wrong when an option states it
// a third time; the file is read first.
TEST(Modelldatei, ZweimalInDerDateiTrotzOption) {
    pruefeAbgelehnt({"zweimal",
                     {"--model", "m.toml", "--c1", "27"},
                     "m.toml: c1 and frequency both set the main spring; give one of them"},
                    "m.toml", "m1 = 3\nc1 = 27\nfrequency = 0.5\nm2 = 1\n");
}

// A flag given twice is refused as an option of one value is, in every
// program and on either of auslegung's paths (one mode, a [structure]).
TEST(Flagge, ZweimalWieEineOption) {
    struct Fall {
        std::string programm;
        std::vector<std::string> argumente;
        std::string meldung;
    };
    std::vector<Fall> faelle = {
        {VERLAUF_PROGRAMM, {"--compare-bare", "--compare-bare"}, "--compare-bare given twice"},
        {VERLAUF_PROGRAMM,
         {"--model", std::string(BEISPIELE) + "/dreigeschosser.toml", "--harmonic", "0.5,2.2",
          "--duration", "1", "--compare-bare", "--compare-bare"},
         "--compare-bare given twice"},
    };
#ifdef VERGLEICH_PROGRAMM
    faelle.push_back({VERGLEICH_PROGRAMM, {"--tsv", "--tsv", "--tsv"}, "--tsv given 3 times"});
    faelle.push_back({AUSLEGUNG_PROGRAMM, {"--json", "--json"}, "--json given twice"});
    faelle.push_back(
        {AUSLEGUNG_PROGRAMM,
         {"--json", "--model", std::string(BEISPIELE) + "/dreigeschosser.toml", "--json"},
         "--json given twice"});
#endif
    for (const Fall& f : faelle) {
        prozess::Ordner ordner;
        pruefeAbgelehnt(f.programm, f.argumente, f.meldung, ordner);
    }
}

// The same wording for the options verlauf, abstimmung and vergleich share.
class GemeinsameOption : public testing::TestWithParam<Falsch> {};

TEST_P(GemeinsameOption, DieselbeZeileInAllenDrei) {
    for (const std::string& programm : programme()) {
        prozess::Ordner ordner;
        pruefeAbgelehnt(programm, GetParam().argumente, GetParam().meldung, ordner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, GemeinsameOption,
    testing::Values(Falsch{"zweimal", {"--c2", "5", "--d2", "1", "--c2", "6"}, "--c2 given twice"},
                    Falsch{
                        "model_zweimal", {"--model", "a", "--model", "b"}, "--model given twice"},
                    Falsch{"grossbuchstaben", {"--M1", "4"}, "unknown option --M1"},
                    Falsch{"ohne_wert", {"--h", "0.01", "--steps"}, "--steps needs a value"},
                    Falsch{"ohne_wert_vor_option", {"--x1", "--v1", "1"}, "--x1 needs a value"},
                    Falsch{"zweiter_wert",
                           {"--x1=0.1", "0.2"},
                           "unexpected argument 0.2 after --x1=0.1: an option takes one value"},
                    Falsch{"nach_doppelstrich", {"--", "--m1"}, "unexpected argument --m1"},
                    Falsch{"leerer_wert", {"--h", ""}, "--h '': expected a finite number > 0"},
                    Falsch{"leere_datei", {"--model", ""}, "--model '': expected a file"},
                    Falsch{"hilfe_mit_wert", {"--help=3"}, "--help takes no value"},
                    Falsch{"kurze_hilfe_mit_wert", {"-h=1"}, "-h takes no value"},
                    Falsch{"version_mit_wert", {"--version=1"}, "--version takes no value"}),
    NachName());

// --search-step is the name --help shows; --search_step, and either spelling
// as a key of the model file, give the same run, and one that differs from
// the default step's.
TEST(Suchschritt, VierSchreibweisenEinLauf) {
    std::vector<std::string> suchende = {ABSTIMMUNG_PROGRAMM};
#ifdef VERGLEICH_PROGRAMM
    suchende.push_back(VERGLEICH_PROGRAMM);
#endif
    prozess::Ordner ordner;
    // The textbook model as a file, its coupling (the search's start) given.
    const std::string modell = "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\n";
    std::ofstream(ordner.datei("unter.toml")) << modell << "search_step = 0.5\n";
    std::ofstream(ordner.datei("binde.toml")) << modell << "search-step = 0.5\n";
    for (const std::string& programm : suchende) {
        const prozess::Lauf hilfe = prozess::starte(programm, ordner, {"--help"});
        EXPECT_NE(hilfe.ausgabe.find("--search-step VALUE"), std::string::npos) << programm;
        EXPECT_EQ(hilfe.ausgabe.find("search_step"), std::string::npos) << programm;
        const std::vector<std::string> kurz = {"--iterations", "3", "--steps", "200"};
        const auto lauf = [&](std::vector<std::string> mehr) {
            mehr.insert(mehr.begin(), kurz.begin(), kurz.end());
            const prozess::Lauf l = prozess::starte(programm, ordner, mehr);
            EXPECT_EQ(l.status, 0) << l.meldungen;
            return l.ausgabe;
        };
        const std::string halb = lauf({"--search-step", "0.5"});
        EXPECT_FALSE(halb == lauf({})) << nameVon(programm);
        EXPECT_TRUE(halb == lauf({"--search_step=0.5"})) << nameVon(programm);
        EXPECT_TRUE(halb == lauf({"--model", "unter.toml"})) << nameVon(programm);
        EXPECT_TRUE(halb == lauf({"--model", "binde.toml"})) << nameVon(programm);
        // Refused under the name given.
        for (const char* name : {"--search-step", "--search_step"}) {
            const prozess::Lauf null = prozess::starte(programm, ordner, {name, "0"});
            EXPECT_EQ(null.status, 2);
            EXPECT_EQ(null.meldungen,
                      nameVon(programm) + ": " + name + " 0: expected a finite number > 0\n");
        }
        const prozess::Lauf beide =
            prozess::starte(programm, ordner, {"--search_step", "1", "--search-step", "2"});
        EXPECT_EQ(beide.status, 2);
        EXPECT_EQ(beide.meldungen,
                  nameVon(programm) + ": --search-step given twice (also as --search_step)\n");
    }
}

#ifdef VERGLEICH_PROGRAMM
// vergleich's own options: one pair per --pair (a second word after it is
// refused, not taken for another pair), an empty one shown as ''.
class VergleichOption : public testing::TestWithParam<Falsch> {};

TEST_P(VergleichOption, EineZeileStatusZwei) {
    prozess::Ordner ordner;
    pruefeAbgelehnt(VERGLEICH_PROGRAMM, GetParam().argumente, GetParam().meldung, ordner);
}

// Each pair its own --pair: two rows more than without.
TEST(VergleichOption, PaarePaarweise) {
    prozess::Ordner ordner;
    const prozess::Lauf ohne = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--tsv"});
    const prozess::Lauf mit =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--tsv", "--pair", "1,2", "--paar=3,4"});
    ASSERT_EQ(mit.status, 0) << mit.meldungen;
    EXPECT_EQ(prozess::zeilen(mit.ausgabe).size(), prozess::zeilen(ohne.ausgabe).size() + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, VergleichOption,
    testing::Values(
        Falsch{"zweites_paar",
               {"--pair", "1,2", "3,4"},
               "unexpected argument 3,4 after --pair 1,2: an option takes one value"},
        Falsch{"zweites_paar_nach_gleich",
               {"--paar=1,2", "3,4"},
               "unexpected argument 3,4 after --paar=1,2: an option takes one value"},
        Falsch{"gleiches_paar",
               {"--pair", "3,4", "3,4"},
               "unexpected argument 3,4 after --pair 3,4: an option takes one value"},
        Falsch{"leeres_paar", {"--pair", ""}, "--pair '': expected two finite numbers C2,D2"},
        Falsch{"data_zweimal", {"--data", "a", "--daten", "b"}, "--data given twice"},
        // A flag takes no value: CLI11 counted --tsv=3 and took --tsv=0 for off.
        Falsch{"tsv_mit_zahl", {"--tsv=3"}, "--tsv takes no value"},
        Falsch{"tsv_aus", {"--tsv=0"}, "--tsv takes no value"},
        Falsch{"tsv_leer", {"--tsv="}, "--tsv takes no value"}),
    NachName());
#endif

// The defaults stated in a file, and options that override it, give what the
// programs print without options.
TEST(Modelldatei, DieVorgabenGebenDieselbeAusgabe) {
    prozess::Ordner ohne, mit;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ohne).status, 0);
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, mit, {"--model", beispiele + "/tilger.toml"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_TRUE(prozess::lies(ohne.datei("test1.txt")) == prozess::lies(mit.datei("test1.txt")));

    const prozess::Lauf suche =
        prozess::starte(ABSTIMMUNG_PROGRAMM, mit, {"--model", beispiele + "/tilger.toml"});
    EXPECT_TRUE(suche.ausgabe == prozess::lies(std::string(TESTDATEN) + "/abstimmung.txt"));

    // The command line overrides the file.
    {
        std::ofstream aus(mit.datei("anders.toml"));
        aus << "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 5\nd2 = 2\niterations = 3\n";
    }
    const prozess::Lauf ueberschrieben = prozess::starte(
        ABSTIMMUNG_PROGRAMM, mit, {"--model", "anders.toml", "--c2", "13", "--d2", "4"});
    const std::vector<std::string> zeilen = prozess::zeilen(ueberschrieben.ausgabe);
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[0].substr(zeilen[0].find(" C2=")), " C2=13 D2=4");
    EXPECT_EQ(zeilen[3], "Beste Kombination C2, D2 nach 3 Optimierungsschritten:");
}

// The designer's keys resolved into the model, against values worked out by
// hand: c1 = m1·(2π·f)², d1 = 2·ζ1·√(c1·m1), m2 = μ·m1; an option replaces
// the file's statement of the same quantity by either key, and the
// designer's keys are resolved with the mass and spring finally given.
struct Aufloesung {
    const char* name;
    const char* datei; // the model file's text, or nullptr for none
    std::vector<std::string> argumente;
    double m1, c1, d1, m2;
};

void PrintTo(const Aufloesung& a, std::ostream* os) {
    *os << a.name;
}

// The footbridge: 20 t at 2 Hz with ζ1 = 0.005 and μ = 0.02, so
// c1 = 20000·(4π)² = 320000π², d1 = 2·0.005·20000·4π = 800π, m2 = 400.
const double brueckeC1 = 3158273.40834859476, brueckeD1 = 2513.27412287183459;

class Entwurfsschluessel : public testing::TestWithParam<Aufloesung> {};

TEST_P(Entwurfsschluessel, GebenDasModell) {
    const Aufloesung& a = GetParam();
    prozess::Ordner ordner;
    std::vector<std::string> argumente = {"verlauf"};
    if (a.datei != nullptr) {
        std::ofstream(ordner.datei("m.toml")) << a.datei;
        argumente.insert(argumente.end(), {"--model", ordner.datei("m.toml")});
    }
    argumente.insert(argumente.end(), a.argumente.begin(), a.argumente.end());
    std::vector<char*> argv;
    for (std::string& argument : argumente)
        argv.push_back(argument.data());
    CLI::App app{"", "verlauf"};
    Modelloptionen optionen;
    optionen.fuegeHinzu(app, {"m1", "c1", "d1", "m2", "c2", "d2", "x1", "v1", "h", "steps",
                              "iterations", "search_step", "excitation", "mass", "frequency",
                              "damping_ratio", "mass_ratio"});
    Einstellungen e;
    ASSERT_EQ(parseKommandozeile(app, static_cast<int>(argv.size()), argv.data()), -1);
    ASSERT_EQ(optionen.werteAus(e), "");
    EXPECT_NEAR(e.modell.m1, a.m1, 1e-15 * a.m1);
    EXPECT_NEAR(e.modell.c1, a.c1, 1e-15 * a.c1);
    EXPECT_NEAR(e.modell.d1, a.d1, 1e-15 * a.d1);
    EXPECT_NEAR(e.modell.m2, a.m2, 1e-15 * a.m2);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Entwurfsschluessel,
    testing::Values(Aufloesung{"bruecke_als_optionen",
                               nullptr,
                               {"--mass", "20000", "--frequency", "2", "--damping_ratio", "0.005",
                                "--mass_ratio", "0.02"},
                               20000,
                               brueckeC1,
                               brueckeD1,
                               400},
                    Aufloesung{
                        "bruecke_als_datei",
                        "mass = 20000.0\nfrequency = 2\ndamping_ratio = 0.005\nmass_ratio = 0.02\n",
                        {},
                        20000,
                        brueckeC1,
                        brueckeD1,
                        400},
                    // 0.5 Hz on 2 kg: c1 = 2·π², the textbook's d1 and m2 kept.
                    Aufloesung{"halbes_hertz",
                               nullptr,
                               {"--m1", "2", "--frequency", "0.5", "--m2", "1"},
                               2,
                               19.7392088021787172,
                               0,
                               1},
                    // ζ1 relative to √(c1·m1) of the spring given: 2·0.05·√(100·4) = 2.
                    Aufloesung{"grad_zur_feder",
                               nullptr,
                               {"--m1", "4", "--c1", "100", "--damping_ratio", "0.05", "--m2", "1"},
                               4,
                               100,
                               2,
                               1},
                    // --frequency replaces the file's c1; the file's d1 stays a damper.
                    Aufloesung{"frequenz_ersetzt_feder",
                               "m1 = 20000\nc1 = 1e6\nd1 = 7\nm2 = 400\n",
                               {"--frequency", "2"},
                               20000,
                               brueckeC1,
                               7,
                               400},
                    // --c1 replaces the file's frequency, and the file's ζ1 follows it:
                    // d1 = 2·0.05·√(100·2) = 0.1·√200.
                    Aufloesung{"feder_ersetzt_frequenz",
                               "mass = 2\nfrequency = 3\ndamping_ratio = 0.05\nm2 = 1\n",
                               {"--c1", "100"},
                               2,
                               100,
                               1.41421356237309513,
                               1},
                    // --mass replaces the file's m1; the file's frequency, ζ1 and μ follow.
                    Aufloesung{"masse_ersetzt_m1",
                               "m1 = 1\nfrequency = 2\ndamping_ratio = 0.005\nmass_ratio = 0.02\n",
                               {"--mass", "20000"},
                               20000,
                               brueckeC1,
                               brueckeD1,
                               400},
                    Aufloesung{"m2_ersetzt_verhaeltnis",
                               "mass = 20000\nfrequency = 2\nmass_ratio = 0.02\n",
                               {"--m2", "500"},
                               20000,
                               brueckeC1,
                               0,
                               500},
                    // The absorber mass named by an option, not in the file.
                    Aufloesung{"absorber_als_option",
                               "mass = 20000\nfrequency = 2\n",
                               {"--mass_ratio", "0.02"},
                               20000,
                               brueckeC1,
                               0,
                               400}),
    NachName());

// The same model in either terms gives the same run, byte for byte: the
// textbook's ω1 = 3 rad/s as a frequency of 3/(2π) Hz, and the footbridge
// in a file beside its springs as options.
TEST(Modelldatei, EntwurfsschluesselGebenDenselbenLauf) {
    struct Fall {
        const char* datei;
        std::vector<std::string> entwurf, absolut;
    };
    const Fall faelle[] = {
        {nullptr,
         {"--m1", "3", "--frequency", "0.477464829275686", "--m2", "1", "--c2", "13", "--d2", "4"},
         {}},
        {"mass = 20000.0\nfrequency = 2\ndamping_ratio = 0.005\nmass_ratio = 0.02\nc2 = 13\nd2 = "
         "4\n",
         {"--model", "m.toml", "--steps", "500"},
         {"--m1", "20000", "--c1", "3158273.40834859476", "--d1", "2513.27412287183459", "--m2",
          "400", "--steps", "500"}},
    };
    for (const Fall& f : faelle) {
        prozess::Ordner entwurf, absolut;
        if (f.datei != nullptr)
            std::ofstream(entwurf.datei("m.toml")) << f.datei;
        const prozess::Lauf a = prozess::starte(VERLAUF_PROGRAMM, entwurf, f.entwurf);
        const prozess::Lauf b = prozess::starte(VERLAUF_PROGRAMM, absolut, f.absolut);
        ASSERT_EQ(a.status, 0) << a.meldungen;
        ASSERT_EQ(b.status, 0) << b.meldungen;
        const std::string lauf = prozess::lies(entwurf.datei("test1.txt"));
        EXPECT_GT(lauf.size(), 1000u);
        EXPECT_TRUE(lauf == prozess::lies(absolut.datei("test1.txt"))) << f.entwurf[1];
    }
}

TEST(Modelldatei, VerlaufSchreibtWohinOutputZeigt) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "kurz.txt", "--steps", "3"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(prozess::lies(ordner.datei("kurz.txt")), "0 0.5\n0.005 0.499917\n0.01 0.49967\n");
}

TEST(Modelldatei, HilfeUndVersion) {
    for (const char* programm : {VERLAUF_PROGRAMM, ABSTIMMUNG_PROGRAMM}) {
        prozess::Ordner ordner;
        const prozess::Lauf hilfe = prozess::starte(programm, ordner, {"--help"});
        EXPECT_EQ(hilfe.status, 0) << programm;
        EXPECT_NE(hilfe.ausgabe.find("--model FILE"), std::string::npos) << programm;
        // The designer's keys in every program, with their units.
        for (const char* zeile : {"--m1 VALUE                  main mass, kg",
                                  "--mass VALUE                the structure's modal mass, kg",
                                  "--frequency VALUE           the structure's own undamped "
                                  "natural frequency, Hz",
                                  "--damping-ratio VALUE", "--mass-ratio VALUE"})
            EXPECT_NE(hilfe.ausgabe.find(zeile), std::string::npos) << programm << ": " << zeile;
        EXPECT_NE(hilfe.ausgabe.find("Exit status"), std::string::npos) << programm;
        // --help writes no test1.txt.
        EXPECT_FALSE(std::ifstream(ordner.datei("test1.txt")).good()) << programm;
        const prozess::Lauf version = prozess::starte(programm, ordner, {"--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.ausgabe,
                  std::string(programm).substr(std::string(programm).rfind('/') + 1) + " " +
                      TILGER_VERSION + "\n");
        const prozess::Lauf voll = prozess::starte(programm, ordner, {"--help"}, "/dev/full");
        EXPECT_EQ(voll.status, 1) << programm;
    }
}

} // namespace

// A model read without a command line (liesModell, the Python module's
// reading): from a model file's text and from the file itself, the message
// is the program's for --model word for word (verlauf is the oracle).
TEST(ModellOhneKommandozeile, MeldungenWieMitModelloption) {
    const char* texte[] = {
        "m1 = -3\nc1 = 27\nm2 = 1\n",                // out of range
        "m1 = 3\nc1 = 27\n",                         // m2 missing
        "mass = 3\nm1 = 3\nc1 = 27\nm2 = 1\n",       // one quantity by both keys
        "m1 = 3\nc1 = 27\nm2 = 1\nM1 = 4\n",         // unknown key
        "m1 = 3\nfrequency = 1e300\nm2 = 1\n",       // resolves to c1 = inf
        "m1 = 3\nc1 = 27\nm2 = 1\nexcitation = 4\n", // a number for a text
        "m1 = 3\nc1 = [\n",                          // not TOML
    };
    for (const char* text : texte) {
        prozess::Ordner ordner;
        const std::string datei = ordner.datei("m.toml");
        std::ofstream(datei) << text;
        const prozess::Lauf lauf =
            prozess::starte(VERLAUF_PROGRAMM, ordner, {"--model", datei, "--output", "a.txt"});
        ASSERT_EQ(lauf.status, 2) << text;
        const std::string meldung = lauf.meldungen.substr(std::string("verlauf: ").size());
        Einstellungen ausText, ausDatei;
        const std::string inhalt = text;
        EXPECT_EQ(liesModell(&inhalt, datei, {}, ausText) + "\n", meldung) << text;
        EXPECT_EQ(liesModell(datei, {}, ausDatei) + "\n", meldung) << text;
    }
}

// A designer's key (or a file) makes the model the user's own: the textbook
// model's m2 (1 kg) or coupling (13 N/m, 4 N·s/m) never fills a gap of it,
// which once designed a 1 kg absorber for a 35 t footbridge. Each program
// names what is missing as its options spell it, a file's keys as the file
// does; the absorber's coupling only where a program runs the model's own.
// An absolute key alone still changes the textbook model.
TEST(EigenesModell, NenntWasFehlt) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("bruecke.toml"))
        << "mass = 35000\nfrequency = 1.85\ndamping_ratio = 0.006\nmass_ratio = 0.02\n";
    std::ofstream(ordner.datei("ohne.toml")) << "frequency = 2\nmass_ratio = 0.02\n";
    const std::string eigenes = "given: a model of your own names the main mass, the main "
                                "spring and the absorber mass)";
    const std::string kopplung = " names the coupling of the absorber run)";
    struct Fall {
        std::string programm;
        std::vector<std::string> argumente;
        std::string meldung; // after "<program>: "; "" for a run (status 0)
    };
    std::vector<Fall> faelle = {
        {VERLAUF_PROGRAMM,
         {"--mass", "35000", "--frequency", "1.85", "--damping-ratio", "0.006"},
         "missing --m2 or --mass-ratio (--mass " + eigenes},
        {VERLAUF_PROGRAMM,
         {"--mass", "35000", "--frequency", "1.85", "--mass-ratio", "0.02"},
         "missing --c2 and --d2 (--mass given: a model of your own" + kopplung},
        {VERLAUF_PROGRAMM,
         {"--model", "bruecke.toml", "--c2", "54784.3"},
         "bruecke.toml: missing d2 (a model file" + kopplung},
        {VERLAUF_PROGRAMM, {"--model", "bruecke.toml", "--c2", "54784.3", "--d2", "1279.14"}, ""},
        {VERLAUF_PROGRAMM, {"--m1", "4", "--steps", "3"}, ""},
        {ABSTIMMUNG_PROGRAMM,
         {"--damping-ratio", "0.1"},
         "missing --m1 or --mass, --c1 or --frequency, --m2 or --mass-ratio (--damping-ratio " +
             eigenes},
        // abstimmung searches from the model's coupling: the mass suffices.
        {ABSTIMMUNG_PROGRAMM,
         {"--m1", "3", "--frequency", "0.5", "--m2", "1", "--iterations", "1"},
         ""},
    };
#ifdef VERGLEICH_PROGRAMM
    faelle.push_back({VERGLEICH_PROGRAMM,
                      {"--mass-ratio", "0.1"},
                      "missing --m1 or --mass, --c1 or --frequency (--mass-ratio " + eigenes});
    faelle.push_back({AUSLEGUNG_PROGRAMM,
                      {"--mass", "35000", "--frequency", "1.85", "--damping-ratio", "0.006",
                       "--amplitude", "280"},
                      "missing --m2 or --mass-ratio (--mass " + eigenes});
    faelle.push_back({AUSLEGUNG_PROGRAMM,
                      {"--model", "ohne.toml"},
                      "ohne.toml: missing m1 or mass (a model file names the main mass, the "
                      "main spring and the absorber mass)"});
    // The coupling is what auslegung designs.
    faelle.push_back({AUSLEGUNG_PROGRAMM, {"--model", "bruecke.toml", "--json"}, ""});
#endif
    for (const Fall& f : faelle) {
        const prozess::Lauf lauf = prozess::starte(f.programm, ordner, f.argumente);
        EXPECT_EQ(lauf.status, f.meldung.empty() ? 0 : 2) << f.argumente[0] << lauf.meldungen;
        if (!f.meldung.empty()) {
            EXPECT_EQ(lauf.meldungen, nameVon(f.programm) + ": " + f.meldung + "\n");
        }
    }
}

// A search from the model's coupling (abstimmung, vergleich's start and search
// rows) of a model of one's own without one starts from Den Hartog's tuning
// and says so; half a coupling is refused. For the 35 t bridge (m2 = 700 kg,
// ω1 = 2π·1.85 rad/s, μ = 0.02): C2 = m2·(ω1/(1+μ))² = 90907.7460357933 N/m,
// D2 = 2·√(3μ/(8(1+μ)))·m2·ω1/(1+μ) = 1368.07531424363 N·s/m (mpmath).
TEST(EigenesModell, SucheStartetBeiDenHartog) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("bruecke.toml"))
        << "mass = 35000\nfrequency = 1.85\ndamping_ratio = 0.006\nmass_ratio = 0.02\n";
    const std::string halb = " given: the search starts from the coupling c2 and d2, or from Den "
                             "Hartog's tuning where neither is given)\n";
    struct Fall {
        std::string programm;
        std::vector<std::string> argumente;
        // Part of the first line of standard output, or the message (status 2).
        std::string erste;
    };
    std::vector<Fall> faelle = {
        {ABSTIMMUNG_PROGRAMM,
         {"--model", "bruecke.toml", "--iterations", "1"},
         "Start: Den Hartog's tuning C2=90907.7 D2=1368.08 (the model gives no coupling c2, d2)"},
        {ABSTIMMUNG_PROGRAMM,
         {"--model", "bruecke.toml", "--c2", "54784.3", "--d2", "1279.14", "--iterations", "1"},
         " C2=54784.3 D2=1279.14"},
        {ABSTIMMUNG_PROGRAMM,
         {"--model", "bruecke.toml", "--c2", "54784.3"},
         "abstimmung: missing --d2 (--c2" + halb},
    };
#ifdef VERGLEICH_PROGRAMM
    faelle.push_back(
        {VERGLEICH_PROGRAMM,
         {"--mass", "35000", "--frequency", "1.85", "--mass-ratio", "0.02", "--d2", "1"},
         "vergleich: missing --c2 (--d2" + halb});
#endif
    for (const Fall& f : faelle) {
        const prozess::Lauf lauf = prozess::starte(f.programm, ordner, f.argumente);
        if (f.erste.rfind(nameVon(f.programm) + ": ", 0) == 0) {
            EXPECT_EQ(lauf.status, 2);
            EXPECT_EQ(lauf.meldungen, f.erste);
        } else {
            EXPECT_EQ(lauf.status, 0) << lauf.meldungen;
            EXPECT_NE(prozess::zeilen(lauf.ausgabe).at(0).find(f.erste), std::string::npos)
                << lauf.ausgabe;
        }
    }
#ifdef VERGLEICH_PROGRAMM
    // vergleich's start row is that pair, named so, and its search row is
    // abstimmung's pair from the same start.
    const prozess::Lauf tsv =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--model", "bruecke.toml", "--tsv"});
    const prozess::Lauf suche =
        prozess::starte(ABSTIMMUNG_PROGRAMM, ordner, {"--model", "bruecke.toml"});
    ASSERT_EQ(tsv.status, 0) << tsv.meldungen;
    const std::vector<std::string> zeilen = prozess::zeilen(tsv.ausgabe);
    ASSERT_GT(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].rfind("start\t90907.746035793", 0), 0u) << zeilen[1];
    EXPECT_NE(zeilen[1].find("\t1368.075314243"), std::string::npos) << zeilen[1];
    EXPECT_NE(zeilen[1].find("\tthe model gives no coupling (c2, d2): the search starts from Den "
                             "Hartog's tuning"),
              std::string::npos);
    std::istringstream zeile(zeilen[2]);
    std::string name;
    double c2 = 0, d2 = 0;
    zeile >> name >> c2 >> d2;
    std::ostringstream paar;
    paar << "C2=" << c2 << " D2=" << d2;
    EXPECT_EQ(name, "search");
    EXPECT_EQ(prozess::zeilen(suche.ausgabe).back(), paar.str());
#endif
}

// Values by key override the file, each quantity by either key, as options
// do; their messages name them as a model file does.
TEST(ModellOhneKommandozeile, WerteWieOptionen) {
    const std::string text = "m1 = 3\nc1 = 27\nm2 = 1\nd1 = 0.5\n";
    Einstellungen e;
    ASSERT_EQ(liesModell(&text, "m.toml", {{"frequency", "2"}, {"mass_ratio", "0.1"}}, e), "");
    // c1 = m1·(2π·f1)², m2 = μ·m1; d1 is the file's.
    const double pi = 3.141592653589793;
    EXPECT_DOUBLE_EQ(e.modell.c1, 3 * (2 * pi * 2) * (2 * pi * 2));
    EXPECT_DOUBLE_EQ(e.modell.m2, 0.3);
    EXPECT_EQ(e.modell.d1, 0.5);
    const struct {
        std::vector<std::pair<std::string, std::string>> werte;
        const char* meldung;
    } faelle[] = {
        {{{"m1", "-3"}}, "m1 = -3: expected a finite number > 0"},
        {{{"m1", "3"}, {"mass", "3"}}, "m1 and mass both set the main mass; give one of them"},
        {{{"search_step", "1"}, {"search-step", "2"}},
         "search-step given twice (also as search_step)"},
        {{{"M1", "3"}}, "unknown key 'M1'"},
        {{{"excitation", ""}}, "excitation = '': expected force or base"},
        {{{"frequency", "1e300"}},
         "frequency = 1e300: gives c1 = inf, expected a finite number > 0"},
        // The Python module's and the page's keys: no textbook m2 for them either.
        {{{"mass", "35000"}, {"frequency", "1.85"}, {"damping_ratio", "0.006"}},
         "missing m2 or mass_ratio (mass given: a model of your own names the main mass, the "
         "main spring and the absorber mass)"},
    };
    for (const auto& f : faelle) {
        Einstellungen ohneDatei;
        EXPECT_EQ(liesModell(nullptr, "", f.werte, ohneDatei), f.meldung);
    }
}

namespace {

// A footbridge's keys as a model file and as values (the Python module's and
// the page's way): ψ given as an array of pairs in the file and as the text
// FREQUENCY:PSI,… elsewhere reads as the same breakpoints, to the last bit;
// each bad value is refused naming the key and what it expects.
TEST(Fussgaengerschluessel, PsiAlsFeldUndAlsText) {
    const std::vector<std::pair<double, double>> soll = {
        {1.25, 0}, {1.7, 1}, {2.1, 1}, {2.3, 0}, {2.5, 0}, {3.4, 0.25}, {4.2, 0.25}, {4.6, 0}};
    const std::string datei = "psi = [[1.25, 0], [1.7, 1], [2.1, 1.0], [2.3, 0], [2.5, 0], "
                              "[3.4, 0.25], [4.2, 0.25], [4.6, 0]]\ntraffic_class = \"TC3\"\n";
    Einstellungen ausDatei, ausText, ausZeichenkette;
    ASSERT_EQ(liesModell(&datei, "m.toml",
                         {{"mass", "1"}, {"frequency", "1"}, {"mass_ratio", "0.1"}}, ausDatei),
              "");
    EXPECT_EQ(ausDatei.psi, soll);
    EXPECT_EQ(ausDatei.verkehrsklasse, 3);
    ASSERT_EQ(liesModell(nullptr, "",
                         {{"psi", "1.25:0,1.7:1,2.1:1.0,2.3:0,2.5:0,3.4:0.25,4.2:0.25,4.6:0"}},
                         ausText),
              "");
    EXPECT_EQ(ausText.psi, soll);
    const std::string alsZeichenkette = "psi = \"1.25:0,1.7:1,2.1:1,2.3:0,2.5:0,3.4:0.25,"
                                        "4.2:0.25,4.6:0\"\nm1 = 1\nc1 = 1\nm2 = 0.1\n";
    ASSERT_EQ(liesModell(&alsZeichenkette, "m.toml", {}, ausZeichenkette), "");
    EXPECT_EQ(ausZeichenkette.psi, soll);
}

TEST(Fussgaengerschluessel, FalscheWerteNennenDenSchluessel) {
    const struct {
        const char* datei; // a model file's text, or nullptr
        std::vector<std::pair<std::string, std::string>> werte;
        const char* meldung; // the start of the message
    } faelle[] = {
        {"psi = [[1.7, 1], [1.25, 0]]\n", {}, "m.toml:1: psi = [[1.7, 1], [1.25, 0]]: expected"},
        {"psi = [[1.25, 0], [1.7, -1]]\n", {}, "m.toml:1: psi = [[1.25, 0], [1.7, -1]]: expected"},
        {"psi = [[1.25, 0, 3]]\n", {}, "m.toml:1: psi = [[1.25, 0, 3]]: expected an array"},
        {"psi = [1.25, 0]\n", {}, "m.toml:1: psi = [1.25, 0]: expected an array"},
        {"psi = [[1.25, \"0\"], [2, 1]]\n", {}, "m.toml:1: psi = [[1.25, \"0\"], [2, 1]]"},
        {"psi = 1.25\n", {}, "m.toml:1: psi = 1.25: expected an array"},
        {nullptr, {{"psi", "1.7:1"}}, "psi = 1.7:1: expected breakpoints"},
        {nullptr, {{"psi", "1.25:0,1.7:0"}}, "psi = 1.25:0,1.7:0: expected"},
        {nullptr, {{"psi", "1.25:0,1.7:1,1.7:1"}}, "psi = 1.25:0,1.7:1,1.7:1: expected"},
        {nullptr, {{"psi", "1.25;0,1.7;1"}}, "psi = 1.25;0,1.7;1: expected"},
        {nullptr, {{"psi", "1,25:0"}}, "psi = 1,25:0: expected"},
        {"comfort_class = \"CL4\"\n",
         {},
         "m.toml:1: comfort_class = \"CL4\": expected "
         "CL1, CL2 or CL3 (CL4 has no limit to meet"},
        {nullptr, {{"comfort_class", "cl2"}}, "comfort_class = cl2: expected CL1, CL2 or CL3"},
        {nullptr, {{"traffic_class", "TC6"}}, "traffic_class = TC6: expected TC1, TC2, TC3, TC4"},
        {nullptr,
         {{"direction", "torsional"}},
         "direction = torsional: expected vertical, lateral"},
        {nullptr, {{"mode_shape", "sine"}}, "mode_shape = sine: expected half-sine"},
        {"pedestrian_density = -0.5\n",
         {},
         "m.toml:1: pedestrian_density = -0.5: expected a "
         "finite number > 0"},
        {nullptr,
         {{"mean_abs_shape", "1.5"}},
         "mean_abs_shape = 1.5: expected a finite number > "
         "0 and \u2264 1"},
        {nullptr, {{"mean_square_shape", "0"}}, "mean_square_shape = 0: expected"},
        {nullptr,
         {{"deck_area", "0,5"}},
         "deck_area = 0,5: expected a finite number > 0 (the "
         "decimal separator is a point"},
    };
    for (const auto& f : faelle) {
        Einstellungen e;
        const std::string text = f.datei != nullptr ? f.datei : "";
        const std::string meldung = f.datei != nullptr ? liesModell(&text, "m.toml", f.werte, e)
                                                       : liesModell(nullptr, "", f.werte, e);
        EXPECT_EQ(meldung.rfind(f.meldung, 0), 0u) << meldung;
    }
}

} // namespace
