/*
 * Runs each program as its own process in a scratch folder with a step that is too large or too
 * small for the integrator. Each run must end with status 2, print nothing on standard output and
 * give the exact reason on standard error. A parameterised suite repeats the same cases for every
 * program in the list.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hilfen.h"
#include "prozess.h"

namespace {

struct Programm {
    const char* name;
    const char* pfad;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in failure messages
// instead of raw bytes.
void PrintTo(const Programm& p, std::ostream* os) {
    *os << p.name;
}

class Schrittpruefung : public testing::TestWithParam<Programm> {};

// The three programs that take h check it the same way before any work,
// whether h comes from the command line or the model file; the limits are
// those checked against the integrator in schrittweite_test.
TEST_P(Schrittpruefung, VerweigertDenSchrittVorDerArbeit) {
    const Programm& p = GetParam();
    prozess::Ordner ordner;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // program reads it.
    std::ofstream(ordner.datei("m.toml"))
        << "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nh = 1e-320\n";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // The first step lies one last digit above the limit: 0.602785 · 4.35173 ≈ 2.62316.
    const Fall faelle[] = {
        {{"--h", "0.602785"},
         "h = 0.602785: too large a step for this model: Runge\u2013Kutta grows in its mode "
         "\u03bb = -2.54716 \u00b1 3.52839i (|\u03bb| = 4.35173) for h\u00b7|\u03bb| above "
         "2.62316; the largest stable step is 0.602784"},
        {{"--model", "m.toml"},
         "h = 1e-320: too small a step: below 1.33505e-307 the Runge\u2013Kutta weights h/2 "
         "and h/6 are no longer normal doubles, and the state does not advance"},
    };
    for (const Fall& f : faelle) {
        const prozess::Lauf lauf = prozess::starte(p.pfad, ordner, f.argumente);
        EXPECT_EQ(lauf.status, 2) << f.argumente[0];
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_EQ(lauf.meldungen, std::string(p.name) + ": " + f.meldung + "\n");
    }
    // The programs run inside this folder, so one look after the loop covers both refusals.
    std::ifstream test1(ordner.datei("test1.txt"));
    EXPECT_FALSE(test1.good()) << "nothing written";
}

std::vector<Programm> programme() {
    std::vector<Programm> liste = {{"verlauf", VERLAUF_PROGRAMM},
                                   {"abstimmung", ABSTIMMUNG_PROGRAMM}};
#ifdef VERGLEICH_PROGRAMM
    liste.push_back({"vergleich", VERGLEICH_PROGRAMM});
#endif
    return liste;
}

INSTANTIATE_TEST_SUITE_P(Programme, Schrittpruefung, testing::ValuesIn(programme()), NachName());

} // namespace
