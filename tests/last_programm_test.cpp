// verlauf under a load as a process: bad records refused before anything is
// written, the file's form and the summary, the steps refused and chosen,
// standard output, and SIGINT leaving the older file whole.
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "prozess.h"

namespace {

// The child changes into the scratch folder before execv, so this path must be absolute: a
// relative one would be looked up inside that folder.
const std::string verlauf = VERLAUF_PROGRAMM;

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before a program is started on it. An older file of that name is replaced. Failure to open is
// not reported here.
void schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Directory iteration has no defined order, so the names are sorted and callers must list theirs
// in byte order. The list includes "stdout" and "stderr", which starteImHintergrund creates in the
// same folder.
std::vector<std::string> dateienIn(const prozess::Ordner& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner.pfad))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Holds just the first three of the four AT2 header lines; the test appends the fourth, with NPTS
// and DT, before the samples.
const char* const at2Kopf = "PEER NGA STRONG MOTION DATABASE RECORD\nEVENT\nUNITS OF G\n";

// One bad record and the refusal it must cause. The option is passed first and datei follows as
// its argument, so the program sees the same relative name that the message repeats.
struct Fall {
    const char* name;
    const char* datei; // the record's name; not written when inhalt is null
    const char* inhalt;
    const char* option;
    const char* meldung; // the one line on standard error
};

class SchlechteAufzeichnung : public testing::TestWithParam<Fall> {};

TEST_P(SchlechteAufzeichnung, EineZeileStatus2UndNichtsGeschrieben) {
    const Fall& fall = GetParam();
    prozess::Ordner ordner;
    // Without this file the program meets a name that does not exist, which is the case "fehlt".
    if (fall.inhalt != nullptr)
        schreibe(ordner.datei(fall.datei), fall.inhalt);
    const prozess::Lauf lauf = prozess::starte(verlauf, ordner, {fall.option, fall.datei});
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.meldungen, std::string("verlauf: ") + fall.meldung + "\n");
    EXPECT_EQ(lauf.ausgabe, "");
    // These two exist even when nothing is written, because the child opens them before exec.
    // Comparing the whole folder therefore also catches a result file or a temporary file left
    // behind.
    std::vector<std::string> erwartet = {"stderr", "stdout"};
    // Inserting at the front keeps the list sorted: "f.txt", "r.AT2" and "r.at2" all come before
    // "stderr".
    if (fall.inhalt != nullptr)
        erwartet.insert(erwartet.begin(), fall.datei);
    EXPECT_EQ(dateienIn(ordner), erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchlechteAufzeichnung,
    testing::Values(
        Fall{"fehlt", "f.txt", nullptr, "--force", "cannot read f.txt: No such file or directory"},
        Fall{"leer", "f.txt", "", "--force",
             "f.txt:1: no samples: a record needs at least two lines \"time value\""},
        Fall{"nurKommentare", "f.txt", "# t F\n\n", "--force",
             "f.txt:3: no samples: a record needs at least two lines \"time value\""},
        Fall{"eineSpalte", "f.txt", "0 1\n0.1\n", "--force",
             "f.txt:2: expected two columns, time (s) and value, found 1"},
        Fall{"dreiSpalten", "f.txt", "0 1 2\n", "--ground-acceleration",
             "f.txt:1: expected two columns, time (s) and value, found 3"},
        Fall{"keineZahl", "f.txt", "0 1\n0.1,abc\n", "--force", "f.txt:2: 'abc' is not a number"},
        Fall{"nan", "f.txt", "0 1\n0.1 2\n0.2 nan\n", "--force", "f.txt:3: 'nan' is not a number"},
        Fall{"unendlich", "f.txt", "0 1\n0.1 1e999\n", "--force",
             "f.txt:2: '1e999' is not a finite number"},
        Fall{"zeitZurueck", "f.txt", "0 1\n0.2 2\n0.2 3\n", "--force",
             "f.txt:3: time 0.2 s does not follow the line before's: times must increase"},
        Fall{"at2ZuWenige", "r.AT2", "PEER\nEVENT\nG\nNPTS=    5, DT=   .0100 SEC\n.1 .2 .3\n",
             "--ground-acceleration", "r.AT2:6: the header's NPTS = 5 but the file holds 3 values"},
        Fall{"at2ZuViele", "r.at2", "PEER\nEVENT\nG\nNPTS= 2, DT= .01\n.1 .2\n.3\n",
             "--ground-acceleration", "r.at2:6: more values than the header's NPTS = 2"},
        Fall{"at2OhneDt", "r.AT2", "PEER\nEVENT\nG\nNPTS= 2\n.1 .2\n", "--ground-acceleration",
             "r.AT2:4: expected DT = a finite sampling interval > 0 (s)"},
        Fall{"at2Kurz", "r.AT2", "PEER\nEVENT\n", "--ground-acceleration",
             "r.AT2:3: an AT2 record has four header lines, the fourth with NPTS and DT"},
        Fall{"at2KeyZweimal", "r.AT2", "PEER\nEVENT\nG\nNPTS= 2, DT= .01, DT= .02\n.1 .2\n",
             "--ground-acceleration", "r.AT2:4: DT is given twice"},
        // The run starts at t = 0: a record over by then gives it no load.
        Fall{"vorDemLauf", "f.txt", "-3 1\n-1 2\n", "--force",
             "f.txt:2: the record ends at t = -1 s, not after the run's start at t = 0: it gives "
             "the run no load"},
        Fall{"endetBeiNull", "f.txt", "-3 1\n# end\n0 2\n\n", "--force",
             "f.txt:3: the record ends at t = 0 s, not after the run's start at t = 0: it gives "
             "the run no load"},
        // What the file holds is quoted: controls and bytes that are not UTF-8
        // escaped (U+009B is CSI to a terminal), other text as it is.
        Fall{"steuerzeichen", "f.txt", "0 1\n0.1 a\xc2\x9b[2J\xff\xe2\x80\xae\xc3\xa9\n", "--force",
             "f.txt:2: 'a\\u009b[2J\\xff\\u202e\xc3\xa9' is not a number"},
        Fall{"at2Steuerzeichen", "r.at2", "PEER\nEVENT\nG\nNPTS= 2, DT= .01\n.1 \x1b]0;x\x07\n",
             "--ground-acceleration", "r.at2:5: '\\x1b]0;x\\x07' is not a number"}),
    [](const testing::TestParamInfo<Fall>& f) { return std::string(f.param.name); });

// A record that gives the run no load within the duration given: refused
// with status 2 naming the file, nothing written.
TEST(VerlaufUnterLast, KeineLastImLauf) {
    struct Leerlauf {
        const char* inhalt;
        const char* dauer;
        const char* meldung; // after "verlauf: f.txt: no load in the run from t = 0 to "
    };
    const Leerlauf faelle[] = {
        {"20 1\n30 2\n", "10", "10 s: the record begins at t = 20 s"},
        {"10.5 1\n30 2\n", "10", "10 s: the record begins at t = 10.5 s"},
        {"0 0\n3 0\n5 1\n", "3", "3 s: the record's values there are all 0"},
        {"-1 0\n0 0\n7 0\n", "10", "10 s: the record's values there are all 0"},
    };
    for (const Leerlauf& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        prozess::Ordner ordner;
        schreibe(ordner.datei("f.txt"), f.inhalt);
        const prozess::Lauf lauf =
            prozess::starte(verlauf, ordner, {"--force", "f.txt", "--duration", f.dauer});
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.meldungen, std::string("verlauf: f.txt: no load in the run from t = 0 to ") +
                                      f.meldung + "\n");
        EXPECT_EQ(dateienIn(ordner), (std::vector<std::string>{"f.txt", "stderr", "stdout"}));
    }
    // A load that begins within the run is run.
    prozess::Ordner ordner;
    schreibe(ordner.datei("f.txt"), "0 0\n3 0\n5 1\n");
    EXPECT_EQ(prozess::starte(verlauf, ordner, {"--force", "f.txt", "--duration", "3.1"}).status,
              0);
}

// Splits at tabs and keeps empty fields between two tabs, but a tab at the very end adds no field:
// "a\t\tb" gives three parts, "a\t" gives one. An empty line gives none.
std::vector<std::string> spalten(const std::string& zeile) {
    std::vector<std::string> teile;
    std::istringstream ein(zeile);
    for (std::string teil; std::getline(ein, teil, '\t');)
        teile.push_back(teil);
    return teile;
}

// The file's header and columns; the summary's peaks are those of the file's
// columns, with their units, and the bare structure's beside them.
TEST(VerlaufUnterLast, DateiUndZusammenfassung) {
    prozess::Ordner ordner;
    std::string aufzeichnung = std::string(at2Kopf) + "NPTS=  201, DT=   .0100 SEC\n";
    for (int k = 0; k <= 200; ++k)
        aufzeichnung +=
            std::to_string(0.3 * std::sin(0.37 * k) * (k < 150)) + (k % 5 == 4 ? "\n" : " ");
    schreibe(ordner.datei("beben.AT2"), aufzeichnung);
    const prozess::Lauf lauf = prozess::starte(
        verlauf, ordner,
        {"--mass", "20000", "--frequency", "2", "--damping-ratio", "0.02", "--mass-ratio", "0.05",
         "--c2", "150000", "--d2", "5000", "--ground-acceleration", "beben.AT2", "--h", "0.001",
         "--compare-bare", "--duration", "2"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(lauf.meldungen, "");
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("verlauf.tsv")));
    ASSERT_EQ(zeilen.size(), 2u + 2000u);
    // With --compare-bare the bare structure's columns follow.
    EXPECT_EQ(zeilen[0],
              "t/s\tx1/m\tv1/(m/s)\ta1/(m/s\u00b2)\tx2/m\tv2/(m/s)\ta2/(m/s\u00b2)\tstroke/m\t"
              "bare_x1/m\tbare_v1/(m/s)\tbare_a1/(m/s\u00b2)");
    double spitzeX = 0, spitzeA = 0, spitzeHub = 0;
    for (std::size_t k = 1; k < zeilen.size(); ++k) {
        const std::vector<std::string> s = spalten(zeilen[k]);
        ASSERT_EQ(s.size(), 11u) << zeilen[k];
        EXPECT_NEAR(std::stod(s[0]), (k - 1) * 0.001, 1e-12);
        spitzeX = std::max(spitzeX, std::fabs(std::stod(s[1])));
        spitzeA = std::max(spitzeA, std::fabs(std::stod(s[3])));
        // The stroke is x2 − x1.
        EXPECT_NEAR(std::stod(s[7]), std::stod(s[4]) - std::stod(s[1]), 1e-15);
        spitzeHub = std::max(spitzeHub, std::fabs(std::stod(s[7])));
    }
    const std::vector<std::string> bericht = prozess::zeilen(lauf.ausgabe);
    ASSERT_EQ(bericht.size(), 9u) << lauf.ausgabe;
    EXPECT_EQ(bericht[0],
              "Under a ground acceleration (m/s\u00b2) from beben.AT2: t from 0 to 2 s, "
              "2000 steps of 0.001 s, into verlauf.tsv");
    EXPECT_EQ(bericht[1], "Displacements relative to the ground, accelerations absolute.");
    char text[32];
    std::snprintf(text, sizeof text, "%g m ", spitzeX);
    EXPECT_NE(bericht[3].find(text), std::string::npos) << bericht[3];
    std::snprintf(text, sizeof text, "%g m/s\u00b2 ", spitzeA);
    EXPECT_NE(bericht[5].find(text), std::string::npos) << bericht[5];
    std::snprintf(text, sizeof text, "%g m ", spitzeHub);
    EXPECT_NE(bericht[7].find(text), std::string::npos) << bericht[7];
    EXPECT_NE(bericht[3].find(" %"), std::string::npos) << bericht[3];
    // The record's end is the run's: the response has not decayed, and says so.
    EXPECT_EQ(bericht[8].rfind("The run ends at 2 s, before the response has decayed", 0), 0u)
        << bericht[8];
}

// A step the record or the model cannot bear names the largest safe one;
// --step auto takes a whole fraction of the record's interval.
TEST(VerlaufUnterLast, SchrittAbgelehntOderGewaehlt) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("f.txt"), "0 0\n0.01 1\n0.02 0\n1 0\n");
    prozess::Lauf lauf = prozess::starte(verlauf, ordner, {"--force", "f.txt", "--h", "0.02"});
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.meldungen, "verlauf: h = 0.02: does not resolve the record f.txt, whose samples "
                              "lie 0.01 s apart at the closest; the largest safe step is 0.01\n");
    lauf = prozess::starte(verlauf, ordner, {"--harmonic", "1,0.5", "--step", "1"});
    EXPECT_EQ(lauf.status, 2);
    EXPECT_NE(lauf.meldungen.find("the largest stable step is 0.602784\n"), std::string::npos)
        << lauf.meldungen;
    lauf =
        prozess::starte(verlauf, ordner, {"--force", "f.txt", "--step", "auto", "--duration", "1"});
    EXPECT_EQ(lauf.status, 0) << lauf.meldungen;
    // 0.05/|λ|max = 0.05/4.35173 = 0.01149 bounds it; 0.01/1 fits.
    EXPECT_NE(lauf.ausgabe.find("100 steps of 0.01 s"), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(dateienIn(ordner),
              (std::vector<std::string>{"f.txt", "stderr", "stdout", "verlauf.tsv"}));
    for (const char* option : {"--compare-bare", "--step=auto", "--duration=3"}) {
        lauf = prozess::starte(verlauf, ordner, {option});
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.meldungen,
                  "verlauf: " + std::string(option).substr(0, std::string(option).find('=')) +
                      " applies to a run under a load (--force, --ground-acceleration or "
                      "--harmonic); none is given\n");
    }
}

struct HarmonischerFall {
    const char* name;
    const char* last;        // --harmonic
    const char* schritt;     // --step, or null for the default h = 0.005
    const char* groesster;   // the largest step that resolves it, 1/(20·f) to six digits
    double spitzeX, spitzeA; // the exact peaks |x1| (m) and |a1| (m/s²) at that step
};

class HarmonischerSchritt : public testing::TestWithParam<HarmonischerFall> {};

// A harmonic load of fewer than 20 steps a period is refused (at h = 0.005,
// 199 Hz aliased to 1 Hz and 200 Hz vanished; at h = 0.2, 1.85 Hz came out
// 8.6 times too low), naming the largest step that resolves it; at that
// step the peaks of the samples lie within 1e-3 of the exact ones at the
// same times on the footbridge with its robust absorber (NumPy: the
// particular solution Im(X·e^(iωt)), X = (iωI − A)⁻¹·b·F, plus e^(At) of
// minus its start; a1 the row of A and F/m1·sin ωt).
TEST_P(HarmonischerSchritt, AbgelehntMitDemGroesstenDerIhnAufloest) {
    const HarmonischerFall& f = GetParam();
    prozess::Ordner ordner;
    std::vector<std::string> optionen = {
        "--mass", "20000",        "--frequency", "2",    "--damping-ratio",
        "0.005",  "--mass-ratio", "0.02",        "--c2", "54784.3",
        "--d2",   "1279.14",      "--harmonic",  f.last, "--duration",
        "20"};
    std::vector<std::string> zuGross = optionen;
    if (f.schritt != nullptr)
        zuGross.insert(zuGross.end(), {"--step", f.schritt});
    prozess::Lauf lauf = prozess::starte(verlauf, ordner, zuGross);
    EXPECT_EQ(lauf.status, 2);
    const std::string ende =
        "at least 20 are needed; the largest safe step is " + std::string(f.groesster) + "\n";
    ASSERT_GE(lauf.meldungen.size(), ende.size()) << lauf.meldungen;
    EXPECT_EQ(lauf.meldungen.substr(lauf.meldungen.size() - ende.size()), ende) << lauf.meldungen;
    EXPECT_EQ(dateienIn(ordner), (std::vector<std::string>{"stderr", "stdout"}));

    optionen.insert(optionen.end(), {"--step", f.groesster});
    lauf = prozess::starte(verlauf, ordner, optionen);
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> bericht = prozess::zeilen(lauf.ausgabe);
    ASSERT_GE(bericht.size(), 4u) << lauf.ausgabe;
    EXPECT_NEAR(std::stod(bericht[2].substr(26)), f.spitzeX, 1e-3 * f.spitzeX) << bericht[2];
    EXPECT_NEAR(std::stod(bericht[4].substr(26)), f.spitzeA, 1e-3 * f.spitzeA) << bericht[4];
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, HarmonischerSchritt,
    testing::Values(
        HarmonischerFall{"f199Hz", "280,199", nullptr, "0.000251256", 8.84752e-07, 0.0141402},
        HarmonischerFall{"f200Hz", "280,200", nullptr, "0.00025", 8.80298e-07, 0.0141395},
        HarmonischerFall{"f1_85HzBeiH0_2", "280,1.85", "0.2", "0.027027", 0.000734493, 0.103362}),
    [](const testing::TestParamInfo<HarmonischerFall>& f) { return std::string(f.param.name); });

// --output - writes the lines to standard output and the summary to
// standard error; a model file names the load as the options do.
TEST(VerlaufUnterLast, StandardausgabeUndModelldatei) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("m.toml"),
             "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nharmonic = \"2,0.5\"\nduration = 1\n");
    const prozess::Lauf lauf =
        prozess::starte(verlauf, ordner, {"--model", "m.toml", "--output", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(prozess::zeilen(lauf.ausgabe).size(), 202u);
    EXPECT_EQ(lauf.meldungen.rfind("Under a harmonic force of 2 N at 0.5 Hz: t from 0 to 1 s, 200 "
                                   "steps of 0.005 s, into standard output\n",
                                   0),
              0u)
        << lauf.meldungen;
    EXPECT_EQ(dateienIn(ordner), (std::vector<std::string>{"m.toml", "stderr", "stdout"}));
}

// SIGINT during a long run leaves the older file as it was and no temporary file.
TEST(VerlaufUnterLast, SigintLaesstDieAlteDatei) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("verlauf.tsv"), "old\n");
    // 9000 s in steps of 0.0001 s are 90 million steps, meant to be still running when the signal
    // comes. A run that had finished first would leave signal at 0 and fail the test.
    const pid_t kind = prozess::starteImHintergrund(
        verlauf, ordner, {"--harmonic", "1,0.5", "--duration", "9000", "--h", "0.0001"});
    // Gives the child time to get through fork and exec and into the run before it is interrupted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(kind, SIGINT);
    // Waits for the process to end before the folder is examined, so the checks below see its
    // final state.
    const prozess::Lauf lauf = prozess::warte(kind, ordner);
    // The process must be ended by the signal itself; catching it and exiting with a status of its
    // own would leave this field at 0.
    EXPECT_EQ(lauf.signal, SIGINT);
    EXPECT_EQ(prozess::lies(ordner.datei("verlauf.tsv")), "old\n");
    EXPECT_EQ(dateienIn(ordner), (std::vector<std::string>{"stderr", "stdout", "verlauf.tsv"}));
}

} // namespace
