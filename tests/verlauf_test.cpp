#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "hilfen.h"
#include "prozess.h"
#include "simulieren.h"

namespace {

// An RK4 integrator that remembers every state it returned.
class IntegratorMitProtokoll final : public Integrator {
  public:
    explicit IntegratorMitProtokoll(Modell* m) : Integrator(m), ruKu(m) {}
    double* zeitschritt(const double* y, double h) override {
        double* r = ruKu.zeitschritt(y, h);
        zustaende.emplace_back(r, r + 4);
        return r;
    }
    IntegratorRuKu ruKu;
    std::vector<std::vector<double>> zustaende;
};

TEST(Simulieren, SchreibtVorJedemSchrittDenZustand) {
    prozess::Ordner ordner;
    ModellTilger modell;
    IntegratorMitProtokoll integrator(&modell);
    ASSERT_EQ(simulieren(&integrator, ordner.datei("test1.txt")), "");

    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), 2001u);
    ASSERT_EQ(integrator.zustaende.size(), 2001u);
    EXPECT_EQ(zeilen[0], "0 0.5");
    for (std::size_t k = 1; k < zeilen.size(); ++k) {
        const std::string x1 = zeilen[k].substr(zeilen[k].find(' ') + 1);
        ASSERT_EQ(x1, alsText(integrator.zustaende[k - 1][0])) << "line " << k + 1;
    }

    // The tuning error of the initial pair scores the state one step beyond
    // the file's last line.
    Fehler fehler;
    const double p[2] = {13.0, 4.0};
    EXPECT_EQ(fehler.berechneFehler(p),
              modell.berechneGesamtenergie(integrator.zustaende.back().data()));
}

TEST(Simulieren, MeldetDenGrundWennDieDateiNichtGeschriebenWerdenKann) {
    prozess::Ordner ordner;
    ModellTilger modell;
    IntegratorRuKu integrator(&modell);
    const std::string pfad = ordner.datei("fehlt/test1.txt");
    EXPECT_EQ(simulieren(&integrator, pfad),
              "cannot write " + pfad + ": No such file or directory");
}

// ---- the program as a process ---------------------------------------------

TEST(VerlaufProgramm, SchreibtDenZeitverlauf) {
    prozess::Ordner ordner;
    {
        std::ofstream alt(ordner.datei("test1.txt"));
        for (int i = 0; i < 3000; ++i)
            alt << "old line " << i << '\n';
    }
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner);
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen, "");

    // The displacement column is checked against the exact solution in
    // exakt_test; here the file's shape and its time column.
    const std::string text = prozess::lies(ordner.datei("test1.txt"));
    const std::vector<std::string> zeilen = prozess::zeilen(text);
    ASSERT_EQ(zeilen.size(), 2001u); // the old, longer file is replaced
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(zeilen.front(), "0 0.5");
    EXPECT_EQ(zeilen.back().substr(0, 3), "10 ");

    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        std::istringstream ein(zeilen[k]);
        double t = 0.0, x1 = 0.0;
        std::string rest;
        ASSERT_TRUE(ein >> t >> x1) << zeilen[k];
        ASSERT_FALSE(ein >> rest) << zeilen[k];
        ASSERT_NEAR(t, 0.005 * static_cast<double>(k), 1e-9) << "line " << k + 1;
    }
}

// The programs are started without a shell: a folder whose name holds a quote,
// a blank and a dollar sign is just a name.
TEST(VerlaufProgramm, LaeuftInEinemOrdnerMitSonderzeichen) {
    prozess::Ordner aussen;
    const std::string innen = aussen.datei("it's a $HOME");
    std::filesystem::create_directory(innen);
    const char* alt = std::getenv("TMPDIR");
    const std::string altWert = alt != nullptr ? alt : "";
    setenv("TMPDIR", innen.c_str(), 1);
    {
        prozess::Ordner ordner;
        ASSERT_EQ(ordner.pfad.rfind(innen, 0), 0u);
        const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(prozess::zeilen(prozess::lies(ordner.datei("test1.txt"))).size(), 2001u);
    }
    if (alt != nullptr)
        setenv("TMPDIR", altWert.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(innen),
                            std::filesystem::directory_iterator()),
              0)
        << "the scratch folder is removed";
}

struct Hindernis {
    const char* name;
    void (*vorbereitung)(const std::filesystem::path& test1); // puts something in the way
    const char* grund;
};

void PrintTo(const Hindernis& f, std::ostream* os) {
    *os << f.name;
}

class VerlaufScheitert : public testing::TestWithParam<Hindernis> {};

TEST_P(VerlaufScheitert, MeldetUndEndetMitStatusEins) {
    prozess::Ordner ordner;
    GetParam().vorbereitung(ordner.datei("test1.txt"));

    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen,
              std::string("verlauf: cannot write test1.txt: ") + GetParam().grund + "\n");
}

INSTANTIATE_TEST_SUITE_P(Faelle, VerlaufScheitert,
                         testing::Values(Hindernis{"Verzeichnis",
                                                   [](const std::filesystem::path& p) {
                                                       std::filesystem::create_directory(p);
                                                   },
                                                   "Is a directory"},
                                         Hindernis{"VolleDisk",
                                                   [](const std::filesystem::path& p) {
                                                       std::filesystem::create_symlink("/dev/full",
                                                                                       p);
                                                   },
                                                   "No space left on device"}),
                         NachName());

// A write that fails in mid-file (here a file-size limit of 16 KiB, with
// SIGXFSZ at its default action) leaves an older test1.txt as it was and no
// temporary file beside it.
TEST(VerlaufScheitert, LaesstDieAeltereDatei) {
    prozess::Ordner ordner;
    {
        std::ofstream alt(ordner.datei("test1.txt"));
        alt << "older run\n";
    }
    prozess::Grenzen grenzen;
    grenzen.dateigroesse = 16384;
    grenzen.dateisignal = true;
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, {}, {}, grenzen);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.meldungen, "verlauf: cannot write test1.txt: File too large\n");
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"stderr", "stdout", "test1.txt"}));
}

} // namespace
