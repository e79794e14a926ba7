// The user's values: options and the model file as processes, bad input
// refused with one line and status 2 and test1.txt left as it was, the
// defaults stated in a file giving today's output byte for byte.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hilfen.h"
#include "prozess.h"

namespace {

const std::string beispiele = BEISPIELE;

struct Falsch {
    const char* name;
    std::vector<std::string> argumente;
    const char* meldung; // the whole line after "verlauf: "
};

void PrintTo(const Falsch& f, std::ostream* os) {
    *os << f.name;
}

// One line that names the option or the file, its line and key; status 2;
// nothing written, an older test1.txt intact.
void pruefeAbgelehnt(const Falsch& f, const std::string& datei = std::string(),
                     const std::string& inhalt = std::string()) {
    prozess::Ordner ordner;
    {
        std::ofstream alt(ordner.datei("test1.txt"));
        alt << "older run\n";
    }
    if (!datei.empty()) {
        std::ofstream aus(ordner.datei(datei));
        aus << inhalt;
    }
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, f.argumente);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen, std::string("verlauf: ") + f.meldung + "\n");
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
}

class FalscheOption : public testing::TestWithParam<Falsch> {};

TEST_P(FalscheOption, EineZeileStatusZweiNichtsGeschrieben) {
    pruefeAbgelehnt(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FalscheOption,
    testing::Values(
        Falsch{"unbekannt", {"--help2"}, "The following argument was not expected: --help2"},
        Falsch{"ueberzaehlig", {"weiter"}, "The following argument was not expected: weiter"},
        Falsch{"nicht_fuer_verlauf",
               {"--iterations", "5"},
               "The following arguments were not expected: 5 --iterations"},
        Falsch{"masse_null", {"--m1", "0"}, "--m1 0: expected a finite number > 0"},
        Falsch{"masse_negativ", {"--m2=-1"}, "--m2 -1: expected a finite number > 0"},
        Falsch{
            "daempfer_negativ", {"--d1", "-0.1"}, "--d1 -0.1: expected a finite number \u2265 0"},
        Falsch{"keine_zahl", {"--c1", "viel"}, "--c1 viel: expected a finite number > 0"},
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
               "cannot read fehlt.toml: No such file or directory"}),
    NachName());

struct FalscheDatei {
    const char* name;
    const char* inhalt;
    const char* meldung;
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
                     "type"}),
    NachName());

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
        aus << "c2 = 5\nd2 = 2\niterations = 3\n";
    }
    const prozess::Lauf ueberschrieben = prozess::starte(
        ABSTIMMUNG_PROGRAMM, mit, {"--model", "anders.toml", "--c2", "13", "--d2", "4"});
    const std::vector<std::string> zeilen = prozess::zeilen(ueberschrieben.ausgabe);
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[0].substr(zeilen[0].find(" C2=")), " C2=13 D2=4");
    EXPECT_EQ(zeilen[3], "Beste Kombination C2, D2 nach 3 Optimierungsschritten:");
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
