#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fortschrittsbalken.h"
#include "hilfen.h"
#include "prozess.h"
#include "terminal.h"

namespace {

// ---- the line -------------------------------------------------------------

struct ZeilenFall {
    const char* name;
    double anteil, rest;
    int breite;
    const char* zeile;
};

void PrintTo(const ZeilenFall& f, std::ostream* os) {
    *os << f.name;
}

class Balkenzeile : public testing::TestWithParam<ZeilenFall> {};

TEST_P(Balkenzeile, ZeigtAnteilUndRestzeit) {
    const ZeilenFall& f = GetParam();
    EXPECT_EQ(Fortschrittsbalken::berechneZeile(f.anteil, f.rest, f.breite), f.zeile);
}

// Worked out by hand: the bar fills ⌊anteil·breite⌋ cells, the per cent is
// rounded down, the time rounded to the second.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Balkenzeile,
    testing::Values(ZeilenFall{"anfang", 0, -1, 10, "[          ]   0 %"},
                    ZeilenFall{"sekunden", 0.42, 12.4, 10, "[####      ]  42 %  12 s left"},
                    ZeilenFall{"minuten", 0.5, 65, 4, "[##  ]  50 %  1 min 05 s left"},
                    ZeilenFall{"stunden", 0.999, 3725, 10, "[######### ]  99 %  1 h 02 min left"},
                    ZeilenFall{"fertig", 1, 0, 10, "[##########] 100 %  0 s left"},
                    ZeilenFall{"ueber_eins", 1.5, 0, 4, "[####] 100 %  0 s left"}),
    NachName());

TEST(Fortschrittsbalken, SchweigtOhneTerminal) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("datei")) << "";
    const int fd = open(ordner.datei("datei").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    {
        Fortschrittsbalken balken(fd);
        EXPECT_FALSE(balken.istAktiv());
        EXPECT_FALSE(balken.alsMeldung()) << "no terminal, no calls from the computation";
        balken.melde(1, 2);
    }
    close(fd);
    EXPECT_EQ(prozess::lies(ordner.datei("datei")), "");
}

// ---- the programs ---------------------------------------------------------

// The bar's delay for the runs below: drawn from the first report on, or not
// within any run of these tests, so that no test depends on how fast the
// machine computes.
const std::vector<std::string> sofort = {"TILGER_PROGRESS_DELAY_MS=0"};
const std::vector<std::string> nie = {"TILGER_PROGRESS_DELAY_MS=600000"};

struct LangerLauf {
    const char* name;
    const char* programm;
    std::vector<std::string> argumente; // a run of many reports of its progress
};

void PrintTo(const LangerLauf& f, std::ostream* os) {
    *os << f.name;
}

class LangerLaufZeigt : public testing::TestWithParam<LangerLauf> {};

// On a terminal the bar appears, redrawn in place ("\r", then ANSI erase to
// the end of the line) and cleared at the end; into a file nothing is
// written. Standard output is the same either way.
TEST_P(LangerLaufZeigt, DenBalkenNurAmTerminal) {
    const LangerLauf& f = GetParam();
    prozess::Ordner amTerminal, inDatei;
    const terminal::Lauf t =
        terminal::starte(f.programm, amTerminal, f.argumente, false, SIGINT, sofort);
    const prozess::Lauf d = prozess::starte(f.programm, inDatei, f.argumente);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.meldungen, "");
    EXPECT_EQ(t.ausgabe, d.ausgabe);

    const std::string loeschen = "\r\033[K";
    ASSERT_GE(t.anzeige.size(), 2 * loeschen.size()) << "no bar on the terminal";
    EXPECT_EQ(t.anzeige.substr(0, loeschen.size() + 1), loeschen + "[");
    EXPECT_EQ(t.anzeige.substr(t.anzeige.size() - loeschen.size()), loeschen) << "not cleared";
    EXPECT_NE(t.anzeige.find(" %  "), std::string::npos) << t.anzeige;
    EXPECT_NE(t.anzeige.find(" s left"), std::string::npos) << t.anzeige;
    EXPECT_EQ(t.anzeige.find('\n'), std::string::npos) << "the bar stays on one line";
}

// A run that ends within the delay shows nothing on the terminal.
TEST(LangerLauf, InnerhalbDerVerzoegerungOhneBalken) {
    prozess::Ordner ordner;
    const terminal::Lauf t =
        terminal::starte(VERLAUF_PROGRAMM, ordner, {"--steps", "1500000"}, false, SIGINT, nie);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.anzeige, "");
}

std::vector<LangerLauf> laengereLaeufe() {
    std::vector<LangerLauf> laeufe = {
        {"verlauf", VERLAUF_PROGRAMM, {"--steps", "1500000"}},
        {"verlauf_unter_last",
         VERLAUF_PROGRAMM,
         {"--harmonic", "1,0.5", "--duration", "1500", "--h", "0.001", "--output", "/dev/null"}},
        {"abstimmung", ABSTIMMUNG_PROGRAMM, {"--iterations", "1200"}},
    };
#ifdef VERGLEICH_PROGRAMM
    laeufe.push_back({"vergleich", VERGLEICH_PROGRAMM, {"--iterations", "1200"}});
    // Both charts' 600 points on one thread: 2.7 s.
    laeufe.push_back(
        {"vergleich_karten", VERGLEICH_PROGRAMM, {"--charts", "karten", "--threads", "1"}});
#endif
#if defined(AUSLEGUNG_PROGRAMM) && defined(__OPTIMIZE__)
    // Ten storeys, three absorbers: the joint optima's searches (minutes in
    // an unoptimised build, where Eigen's loops are not inlined).
    laeufe.push_back(
        {"auslegung_struktur", AUSLEGUNG_PROGRAMM, {"--model", BEISPIELE "/zehngeschosser.toml"}});
    // The footbridge's least mass ratio for a limit just below its bare
    // worst peak: the bracket goes down three decades.
    laeufe.push_back({"auslegung_kleinste_masse",
                      AUSLEGUNG_PROGRAMM,
                      {"--model", BEISPIELE "/fussgaengerbruecke.toml", "--limit", "0.01"}});
#endif
    return laeufe;
}

INSTANTIATE_TEST_SUITE_P(Programme, LangerLaufZeigt, testing::ValuesIn(laengereLaeufe()),
                         NachName());

// The screen without the bars: each "\r" and ANSI erase to the end of the
// line, with the bar's text after it ("[", '#' and ' ', "]", then up to the
// line's end), removed, and the terminal's "\r\n" as "\n". A bar that the
// next line runs on from takes that line's text with it.
std::string ohneBalken(const std::string& anzeige) {
    const std::string loeschen = "\r\033[K";
    std::string rest;
    std::size_t i = 0;
    while (i < anzeige.size()) {
        if (anzeige.compare(i, loeschen.size(), loeschen) == 0) {
            i += loeschen.size();
            if (i < anzeige.size() && anzeige[i] == '[')
                i = std::min(anzeige.find_first_of("\r\n", i), anzeige.size());
        } else if (anzeige.compare(i, 2, "\r\n") == 0) {
            rest += '\n';
            i += 2;
        } else {
            rest += anzeige[i++];
        }
    }
    return rest;
}

class BalkenUndZeilen : public testing::TestWithParam<LangerLauf> {};

// Standard output on the bar's terminal: each line clears the bar before it,
// so that what remains on screen without the bars is the lines byte for
// byte as they go into a file, then the messages (verlauf's summary).
TEST_P(BalkenUndZeilen, AmSelbenTerminalGetrennt) {
    const LangerLauf& f = GetParam();
    prozess::Ordner amTerminal, inDatei;
    const terminal::Lauf t =
        terminal::starte(f.programm, amTerminal, f.argumente, false, SIGINT, sofort, true);
    const prozess::Lauf d = prozess::starte(f.programm, inDatei, f.argumente);
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(t.ausgabe, "");
    ASSERT_NE(t.anzeige.find(" %"), std::string::npos) << "no bar on the terminal";
    const std::string soll = d.ausgabe + d.meldungen, ist = ohneBalken(t.anzeige);
    ASSERT_EQ(ist.size(), soll.size());
    EXPECT_TRUE(ist == soll);
}

// Runs whose lines go to standard output while the bar is drawn.
INSTANTIATE_TEST_SUITE_P(
    Programme, BalkenUndZeilen,
    testing::Values(LangerLauf{"abstimmung", ABSTIMMUNG_PROGRAMM, {"--iterations", "3000"}},
                    LangerLauf{"verlauf_unter_last",
                               VERLAUF_PROGRAMM,
                               {"--harmonic", "1,0.5", "--duration", "350", "--output", "-"}},
                    // Written through the descriptor, not standard output's stream.
                    LangerLauf{
                        "verlauf_dev_stdout",
                        VERLAUF_PROGRAMM,
                        {"--harmonic", "1,0.5", "--duration", "350", "--output", "/dev/stdout"}},
                    LangerLauf{"verlauf_frei_dev_stdout",
                               VERLAUF_PROGRAMM,
                               {"--steps", "300000", "--output", "/dev/stdout"}}),
    NachName());

// SIGINT while the bar is drawn ends the run as before: the older file stays
// whole, and no temporary file is left.
TEST(BalkenUndSigint, LaesstDieAeltereDatei) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("test1.txt")) << "older run\n";
    const terminal::Lauf t =
        terminal::starte(VERLAUF_PROGRAMM, ordner, {"--steps", "20000000"}, true, SIGINT, sofort);
    EXPECT_EQ(t.signal, SIGINT);
    EXPECT_NE(t.anzeige.find('%'), std::string::npos);
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"stdout", "test1.txt"}));
}

struct Abbruch {
    const char* name;
    const char* programm;
    std::vector<std::string> argumente; // a run of many seconds
    int signal;
};

void PrintTo(const Abbruch& f, std::ostream* os) {
    *os << f.name;
}

class BalkenUndEndsignal : public testing::TestWithParam<Abbruch> {};

// A terminating signal while the bar is drawn clears its line ("\r", then
// ECMA-48 EL, erase to the end of the line) before the process ends by it:
// the terminal shows nothing of the bar after the end. verlauf's signal goes
// through the temporary file's handler too, abstimmung has none.
TEST_P(BalkenUndEndsignal, LoeschtDieZeile) {
    const Abbruch& f = GetParam();
    prozess::Ordner ordner;
    const terminal::Lauf t =
        terminal::starte(f.programm, ordner, f.argumente, true, f.signal, sofort);
    EXPECT_EQ(t.signal, f.signal);
    const std::string loeschen = "\r\033[K";
    ASSERT_NE(t.anzeige.find('%'), std::string::npos);
    ASSERT_GE(t.anzeige.size(), loeschen.size());
    EXPECT_EQ(t.anzeige.substr(t.anzeige.size() - loeschen.size()), loeschen)
        << "not cleared: " << t.anzeige.substr(t.anzeige.rfind('\r'));
}

std::vector<Abbruch> abgebrocheneLaeufe() {
    std::vector<Abbruch> laeufe = {
        {"verlauf_sigint", VERLAUF_PROGRAMM, {"--steps", "20000000"}, SIGINT},
        {"verlauf_sigterm", VERLAUF_PROGRAMM, {"--steps", "20000000"}, SIGTERM},
        {"abstimmung_sigint", ABSTIMMUNG_PROGRAMM, {"--iterations", "1000000"}, SIGINT},
        {"abstimmung_sigterm", ABSTIMMUNG_PROGRAMM, {"--iterations", "1000000"}, SIGTERM},
    };
#ifdef VERGLEICH_PROGRAMM
    laeufe.push_back({"vergleich_sigint", VERGLEICH_PROGRAMM, {"--iterations", "1000000"}, SIGINT});
    laeufe.push_back({"vergleich_daten_sigterm",
                      VERGLEICH_PROGRAMM,
                      {"--iterations", "1000000", "--data", "dd"},
                      SIGTERM});
#endif
    return laeufe;
}

INSTANTIATE_TEST_SUITE_P(Programme, BalkenUndEndsignal, testing::ValuesIn(abgebrocheneLaeufe()),
                         NachName());

} // namespace
