#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Fehler.h"
#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "Zeitverlauf.h"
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
    EXPECT_EQ(fehler.berechneFehler(p), modell.berechneFigur(integrator.zustaende.back().data()));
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

// ---- a run the model cannot bear -----------------------------------------

struct Divergenz {
    const char* name;
    std::vector<std::string> argumente;
    int status;
    const char* meldung; // the whole of standard error
};

void PrintTo(const Divergenz& f, std::ostream* os) {
    *os << f.name;
}

class VerlaufVerweigert : public testing::TestWithParam<Divergenz> {};

// Refused before the run (status 2) or stopped by an overflow (status 1):
// either way a message, and the older file as it was, nothing beside it.
TEST_P(VerlaufVerweigert, MeldetUndLaesstDieAeltereDatei) {
    const Divergenz& f = GetParam();
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("test1.txt")) << "older run\n";
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, f.argumente);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen, f.meldung);
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.pfad),
                            std::filesystem::directory_iterator()),
              3);
}

// The modes named are vergleich's (mode 2 of the default model: ω = 4.3517,
// ζ = 0.58532, so λ = −ζω ± iω√(1 − ζ²)); the largest steps are the stability
// limits checked against the integrator in schrittweite_test. x1 = 1e308
// overflows in the first step (c1/m1 · x1 > DBL_MAX); C2 = −20 makes a mode
// grow like e^(σt), which passes DBL_MAX after a few hundred time units.
INSTANTIATE_TEST_SUITE_P(
    Faelle, VerlaufVerweigert,
    testing::Values(
        Divergenz{"grosser_schritt",
                  {"--h", "1"},
                  2,
                  "verlauf: h = 1: too large a step for this model: Runge\u2013Kutta grows in its "
                  "mode \u03bb = -2.54716 \u00b1 3.52839i (|\u03bb| = 4.35173) for "
                  "h\u00b7|\u03bb| above 2.62316; the largest stable step is 0.602784\n"},
        Divergenz{"riesiger_schritt",
                  {"--h", "1e308"},
                  2,
                  "verlauf: h = 1e+308: too large a step for this model: Runge\u2013Kutta grows "
                  "in its mode \u03bb = -2.54716 \u00b1 3.52839i (|\u03bb| = 4.35173) for "
                  "h\u00b7|\u03bb| above 2.62316; the largest stable step is 0.602784\n"},
        Divergenz{"leichter_tilger",
                  {"--m2", "1e-3"},
                  2,
                  "verlauf: h = 0.005: too large a step for this model: Runge\u2013Kutta grows "
                  "in its mode \u03bb = -3998.08 (|\u03bb| = 3998.08) for h\u00b7|\u03bb| above "
                  "2.78529; the largest stable step is 0.000696657\n"},
        Divergenz{"steife_kopplung",
                  {"--c2", "1e308"},
                  2,
                  "verlauf: h = 0.005: too large a step for this model: Runge\u2013Kutta grows "
                  "in its mode \u03bb = -2.66667 \u00b1 1.1547e+154i (|\u03bb| = 1.1547e+154) for "
                  "h\u00b7|\u03bb| above 2.82843; the largest stable step is 2.44948e-154\n"},
        Divergenz{"winziger_schritt",
                  {"--h", "4.9e-324"},
                  2,
                  "verlauf: h = 5e-324: too small a step: below 1.33505e-307 the "
                  "Runge\u2013Kutta weights h/2 and h/6 are no longer normal doubles, and the "
                  "state does not advance\n"},
        Divergenz{"ueberlaufende_koeffizienten",
                  {"--m1", "1e-300", "--c2", "1e300"},
                  2,
                  "verlauf: the model's coefficients (c1, c2, d1, d2 over m1 and m2) are not "
                  "finite doubles: no step can integrate it\n"},
        Divergenz{"ueberlauf_sofort",
                  {"--x1", "1e308"},
                  1,
                  "verlauf: the run overflows: the state is not finite from t = 0.005 on; "
                  "test1.txt is left as it was\n"},
        Divergenz{"ueberlauf_spaet",
                  {"--c2", "-20", "--steps", "200000"},
                  1,
                  "verlauf: the run overflows: the state is not finite from t = 233.19 on; "
                  "test1.txt is left as it was\n"}),
    NachName());

// The largest stable step named is accepted, and the run stays bounded over
// 12,000 time units: at the limit the fast mode neither grows nor decays
// (|R(hλ)| = 1), the coarse steps' error lets |x1| overshoot 0.5 a little.
TEST(VerlaufVerweigert, NichtDenGroesstenStabilenSchritt) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner, {"--h", "0.602784", "--steps", "20000"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.meldungen, "");
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), 20000u);
    for (const std::string& zeile : zeilen) {
        const double x1 = std::stod(zeile.substr(zeile.find(' ') + 1));
        ASSERT_LT(std::abs(x1), 1.0) << zeile;
    }
}

// ---- the time in full -----------------------------------------------------

// The significant digits of a number's text: no sign, point, exponent, nor
// leading or trailing zeros.
std::size_t ziffern(const std::string& text) {
    std::string z;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9')
            z += c;
    z.erase(0, std::min(z.find_first_not_of('0'), z.size()));
    z.erase(z.find_last_not_of('0') + 1);
    return std::max<std::size_t>(z.size(), 1);
}

// With --precision full every number reads back to the double the run
// computed (t accumulated by repeated addition, x1 the integrator's), and in
// no fewer digits of printf's %.*g would it do so.
TEST(VolleGenauigkeit, LiestSichZumSelbenDoubleZurueck) {
    prozess::Ordner ordner;
    ModellTilger modell;
    IntegratorMitProtokoll integrator(&modell);
    Laufdaten lauf;
    ASSERT_EQ(simulieren(&integrator, lauf, ordner.datei("test1.txt"), Zeitformat::voll), "");
    const std::vector<std::string> zeilen =
        prozess::zeilen(prozess::lies(ordner.datei("test1.txt")));
    ASSERT_EQ(zeilen.size(), 2001u);
    EXPECT_EQ(zeilen[0], "0 0.5");
    double t = 0.0;
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        const std::string zeit = zeilen[k].substr(0, zeilen[k].find(' '));
        const std::string x1 = zeilen[k].substr(zeilen[k].find(' ') + 1);
        const double x1Soll = k == 0 ? 0.5 : integrator.zustaende[k - 1][0];
        ASSERT_EQ(std::strtod(zeit.c_str(), nullptr), t) << "line " << k + 1;
        ASSERT_EQ(std::strtod(x1.c_str(), nullptr), x1Soll) << "line " << k + 1;
        for (const auto& [text, wert] : {std::pair{zeit, t}, std::pair{x1, x1Soll}}) {
            char kuerzer[320];
            std::snprintf(kuerzer, sizeof kuerzer, "%.*g", static_cast<int>(ziffern(text)) - 1,
                          wert);
            if (ziffern(text) > 1) {
                ASSERT_NE(std::strtod(kuerzer, nullptr), wert) << text << " is not the shortest";
            }
        }
        t = t + lauf.h;
    }
}

// Six digits resolve a step h while the printed values' spacing, 10^(e−5) for
// t in [10^e, 10^(e+1)), is at most h: for h = 0.005 up to t = 1000, step
// 200,000 (line 200,001). From there consecutive lines repeat their time,
// 49,999 times in 300,000 steps; with --precision full none does.
TEST(VolleGenauigkeit, AufgeloesteZeitAbSchritt200000) {
    prozess::Ordner ordner;
    auto wiederholungen = [&](const std::vector<std::string>& argumente, std::size_t& erste) {
        EXPECT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, argumente).status, 0);
        std::ifstream ein(ordner.datei("test1.txt"));
        std::string zeile, vorige;
        std::size_t n = 0, nummer = 0;
        erste = 0;
        while (std::getline(ein, zeile)) {
            ++nummer;
            const std::string zeit = zeile.substr(0, zeile.find(' '));
            if (zeit == vorige) {
                ++n;
                if (erste == 0)
                    erste = nummer;
            }
            vorige = zeit;
        }
        return n;
    };
    std::size_t erste = 0;
    EXPECT_EQ(wiederholungen({"--steps", "300000"}, erste), 49999u);
    EXPECT_EQ(erste, 200002u); // t = 1000 on lines 200,001 and 200,002
    EXPECT_EQ(wiederholungen({"--steps", "300000", "--precision", "full"}, erste), 0u);
}

// The option and the model file's key give the same file; another value is
// refused like every bad value.
TEST(VolleGenauigkeit, AusOptionUndModelldatei) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("m.toml"))
        << "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nprecision = \"full\"\n";
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, {"--precision", "full"}).status, 0);
    const std::string option = prozess::lies(ordner.datei("test1.txt"));
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, {"--model", "m.toml"}).status, 0);
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), option);
    EXPECT_EQ(prozess::zeilen(option)[1], "0.005 0.49991703301745755");

    const prozess::Lauf falsch = prozess::starte(VERLAUF_PROGRAMM, ordner, {"--precision", "6"});
    EXPECT_EQ(falsch.status, 2);
    EXPECT_EQ(falsch.meldungen, "verlauf: --precision 6: expected short or full\n");
}

// What the scratch folder holds besides the program's stdout and stderr.
std::set<std::string> namenIn(const prozess::Ordner& ordner) {
    std::set<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad))
        namen.insert(eintrag.path().filename().string());
    namen.erase("stdout");
    namen.erase("stderr");
    return namen;
}

// ---- --output through a symbolic link ---------------------------------------

// The link out -> ziel, with what is made in the scratch folder first.
struct Ausgabelink {
    const char* name;
    const char* ziel;
    void (*vorbereitung)(const std::filesystem::path& ordner);
    int status;
    const char* meldung;  // standard error after "verlauf: cannot write out: "
    const char* erneuert; // the file that receives the lines, or nullptr
};

void PrintTo(const Ausgabelink& a, std::ostream* os) {
    *os << a.name;
}

class AusgabeUeberLink : public testing::TestWithParam<Ausgabelink> {};

// A link is followed to a regular file, which is replaced, or to a device,
// which is written into; anything else is an error naming the link. The link
// itself is never replaced.
TEST_P(AusgabeUeberLink, FolgtOderMeldet) {
    const Ausgabelink& a = GetParam();
    prozess::Ordner ordner;
    a.vorbereitung(ordner.pfad);
    std::filesystem::create_symlink(a.ziel, ordner.datei("out"));
    const std::set<std::string> vorher = namenIn(ordner);
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "out"});
    EXPECT_EQ(lauf.status, a.status);
    EXPECT_EQ(lauf.meldungen, a.status == 0
                                  ? std::string()
                                  : std::string("verlauf: cannot write out: ") + a.meldung + "\n");
    ASSERT_TRUE(std::filesystem::is_symlink(ordner.datei("out")));
    EXPECT_EQ(std::filesystem::read_symlink(ordner.datei("out")), a.ziel);
    if (a.erneuert != nullptr) {
        EXPECT_EQ(prozess::zeilen(prozess::lies(ordner.datei(a.erneuert))).size(), 2001u);
    }
    EXPECT_EQ(namenIn(ordner), vorher) << "nothing made beside the link";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AusgabeUeberLink,
    testing::Values(Ausgabelink{"ins_leere", "missing.txt", [](const std::filesystem::path&) {}, 1,
                                "No such file or directory", nullptr},
                    Ausgabelink{"in_fehlenden_ordner", "nofolder/test1.txt",
                                [](const std::filesystem::path&) {}, 1, "No such file or directory",
                                nullptr},
                    Ausgabelink{"auf_sich", "out", [](const std::filesystem::path&) {}, 1,
                                "Too many levels of symbolic links", nullptr},
                    Ausgabelink{"auf_ordner", "folder",
                                [](const std::filesystem::path& o) {
                                    std::filesystem::create_directory(o / "folder");
                                },
                                1, "Is a directory", nullptr},
                    Ausgabelink{"auf_datei", "elsewhere/run.txt",
                                [](const std::filesystem::path& o) {
                                    std::filesystem::create_directory(o / "elsewhere");
                                    std::ofstream(o / "elsewhere/run.txt") << "older run\n";
                                },
                                0, "", "elsewhere/run.txt"},
                    Ausgabelink{"ueber_zweiten_link", "second",
                                [](const std::filesystem::path& o) {
                                    std::filesystem::create_directory(o / "elsewhere");
                                    std::ofstream(o / "elsewhere/run.txt") << "older run\n";
                                    std::filesystem::create_symlink("elsewhere/run.txt",
                                                                    o / "second");
                                },
                                0, "", "elsewhere/run.txt"},
                    Ausgabelink{"auf_geraet", "/dev/null", [](const std::filesystem::path&) {}, 0,
                                "", nullptr}),
    NachName());

TEST(AusgabeUeberLink, StandardausgabeGeschlossen) {
    // /dev/stdout names /proc/self/fd/1, which leads nowhere while standard
    // output is closed; the file the program opens must not take its place.
    for (const char* ziel : {"/proc/self/fd/1", "/dev/stdout"}) {
        prozess::Ordner ordner;
        std::filesystem::create_symlink(ziel, ordner.datei("out"));
        prozess::Grenzen grenzen;
        grenzen.ohneAusgabe = true;
        const prozess::Lauf lauf =
            prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "out"}, {}, grenzen);
        EXPECT_EQ(lauf.status, 1) << ziel;
        EXPECT_EQ(lauf.meldungen, "verlauf: cannot write out: No such file or directory\n") << ziel;
        EXPECT_EQ(std::filesystem::read_symlink(ordner.datei("out")), ziel);
        EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"out"})) << ziel;
    }
    // A plain file is written as ever.
    prozess::Ordner ordner;
    prozess::Grenzen grenzen;
    grenzen.ohneAusgabe = true;
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, {}, {}, grenzen);
    EXPECT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(prozess::zeilen(prozess::lies(ordner.datei("test1.txt"))).size(), 2001u);
}

// Without root's privilege: a link to a file that cannot be written.
TEST(AusgabeUeberLink, SchreibgeschuetzteDatei) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only file";
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("run.txt")) << "older run\n";
    std::filesystem::permissions(ordner.datei("run.txt"), std::filesystem::perms::owner_read);
    std::filesystem::create_symlink("run.txt", ordner.datei("out"));
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "out"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.meldungen, "verlauf: cannot write out: Permission denied\n");
    EXPECT_EQ(prozess::lies(ordner.datei("run.txt")), "older run\n");
}

// Without root's privilege: a file named directly that cannot be written is
// refused as through a link, and stays as it was (mode 0444 too).
TEST(AusgabeUeberLink, SchreibgeschuetzteDateiDirekt) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only file";
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("ro.txt")) << "older run\n";
    ASSERT_EQ(chmod(ordner.datei("ro.txt").c_str(), 0444), 0);
    const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "ro.txt"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.meldungen, "verlauf: cannot write ro.txt: Permission denied\n");
    EXPECT_EQ(prozess::lies(ordner.datei("ro.txt")), "older run\n");
    struct stat info = {};
    ASSERT_EQ(stat(ordner.datei("ro.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"ro.txt"}));
}

// A replaced file keeps the permission bits chmod gave it, named directly or
// through a link (the link stays a link); a new file gets 0666 less the umask
// 022 set here. setuid, setgid and sticky are not carried over.
TEST(AusgabeUeberLink, ErsetzteDateiBehaeltIhrenModus) {
    const mode_t umaskVorher = umask(022);
    struct Fall {
        mode_t vorher;
        bool ueberLink;
        mode_t nachher;
    };
    for (const Fall f : {Fall{0600, false, 0600}, Fall{0640, false, 0640}, Fall{0755, false, 0755},
                         Fall{0600, true, 0600}, Fall{04700, false, 0700}}) {
        prozess::Ordner ordner;
        std::ofstream(ordner.datei("run.txt")) << "older run\n";
        ASSERT_EQ(chmod(ordner.datei("run.txt").c_str(), f.vorher), 0);
        if (f.ueberLink)
            std::filesystem::create_symlink("run.txt", ordner.datei("out"));
        const prozess::Lauf lauf = prozess::starte(VERLAUF_PROGRAMM, ordner,
                                                   {"--output", f.ueberLink ? "out" : "run.txt"});
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        EXPECT_EQ(prozess::zeilen(prozess::lies(ordner.datei("run.txt"))).size(), 2001u);
        struct stat info = {};
        ASSERT_EQ(stat(ordner.datei("run.txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, f.nachher) << std::oct << f.vorher;
    }
    prozess::Ordner ordner;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "neu.txt"}).status, 0);
    struct stat info = {};
    ASSERT_EQ(stat(ordner.datei("neu.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    umask(umaskVorher);
}

// ---- --output into a descriptor a redirection opened ------------------------

// verlauf run by the shell with a redirection: the descriptor's file gets the
// lines after what it held (appended, or at the offset the shell left), and
// keeps its inode; it is never replaced. A descriptor that is not open or
// open for reading only is refused, and the file stays as it was.
TEST(AusgabeInDeskriptor, SchreibtHineinOderMeldet) {
    struct Fall {
        const char* befehl; // after "verlauf ", run by sh in the scratch folder
        int status;
        const char* meldung; // after "verlauf: cannot write "; "" for none
    };
    const Fall faelle[] = {
        {"--output /dev/stdout >> run.log", 0, ""},
        {"--output /dev/stderr 2>> run.log", 0, ""},
        {"--output /dev/fd/3 3>> run.log", 0, ""},
        {"--output /proc/self/fd/3 3>> run.log", 0, ""},
        // A link to the file, or the file itself, that standard output holds.
        {"--output out >> run.log", 0, ""},
        {"--output run.log >> run.log", 0, ""},
        {"--output /dev/fd/3 3< run.log", 1, "/dev/fd/3: descriptor 3 is open for reading only"},
        {"--output /dev/fd/7", 1, "/dev/fd/7: descriptor 7 is not open"},
        // The same descriptors by another spelling or through a link
        // (fd3 -> /dev/fd/3): never the file replaced behind them.
        {"--output /dev//stdout 1< run.log", 1,
         "/dev//stdout: descriptor 1 is open for reading only"},
        {"--output /dev/fd/./3 3< run.log", 1,
         "/dev/fd/./3: descriptor 3 is open for reading only"},
        {"--output fd3 3< run.log", 1, "fd3: descriptor 3 is open for reading only"},
        {"--output /proc/thread-self/fd/3 3< run.log", 1,
         "/proc/thread-self/fd/3: descriptor 3 is open for reading only"},
        {"--output /dev//fd/3 3>> run.log", 0, ""},
        {"--output fd3 3>> run.log", 0, ""},
    };
    prozess::Ordner vorlage;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, vorlage, {"--output", "lines.txt"}).status, 0);
    const std::string zeilen = prozess::lies(vorlage.datei("lines.txt"));
    ASSERT_EQ(prozess::zeilen(zeilen).size(), 2001u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        prozess::Ordner ordner;
        std::ofstream(ordner.datei("run.log")) << "older run\n";
        std::filesystem::create_symlink("run.log", ordner.datei("out"));
        std::filesystem::create_symlink("/dev/fd/3", ordner.datei("fd3"));
        struct stat vorher = {};
        ASSERT_EQ(stat(ordner.datei("run.log").c_str(), &vorher), 0);
        const prozess::Lauf lauf = prozess::starte(
            "/bin/sh", ordner, {"-c", std::string("exec '") + VERLAUF_PROGRAMM + "' " + f.befehl});
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.meldungen, *f.meldung == '\0'
                                      ? std::string()
                                      : std::string("verlauf: cannot write ") + f.meldung + "\n");
        EXPECT_EQ(prozess::lies(ordner.datei("run.log")),
                  f.status == 0 ? "older run\n" + zeilen : std::string("older run\n"));
        struct stat nachher = {};
        ASSERT_EQ(stat(ordner.datei("run.log").c_str(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino) << "replaced";
        EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"fd3", "out", "run.log"}));
    }
}

// Another process's descriptor, /proc/<pid>/fd/N: here a sleep's 4, opened
// for appending. Where verlauf holds the file too (the shell's 4, inherited
// by both), it appends through its own; where only the sleep holds it, the
// file is that process's, never replaced: refused, and it stays as it was.
TEST(AusgabeInDeskriptor, EinesAnderenProzesses) {
    prozess::Ordner vorlage;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, vorlage, {"--output", "lines.txt"}).status, 0);
    const std::string zeilen = prozess::lies(vorlage.datei("lines.txt"));
    for (const bool geschlossen : {false, true}) {
        SCOPED_TRACE(geschlossen ? "the sleep's own 4" : "4 inherited");
        prozess::Ordner ordner;
        std::ofstream(ordner.datei("run.log")) << "older run\n";
        struct stat vorher = {};
        ASSERT_EQ(stat(ordner.datei("run.log").c_str(), &vorher), 0);
        const std::string halter =
            geschlossen ? "sleep 30 4>> run.log & " : "exec 4>> run.log; sleep 30 & ";
        const prozess::Lauf lauf = prozess::starte(
            "/bin/sh", ordner,
            {"-c", halter + "p=$!; while [ ! -e /proc/$p/fd/4 ]; do :; done; '" + VERLAUF_PROGRAMM +
                       "' --output /proc/$p/fd/4; kill $p; echo $p >&2"});
        const std::string pid = prozess::zeilen(lauf.meldungen).back();
        if (geschlossen)
            EXPECT_EQ(lauf.meldungen, "verlauf: cannot write /proc/" + pid +
                                          "/fd/4: it is descriptor 4 of process " + pid +
                                          ", not of this one\n" + pid + "\n");
        else
            EXPECT_EQ(lauf.meldungen, pid + "\n");
        EXPECT_EQ(prozess::lies(ordner.datei("run.log")),
                  geschlossen ? std::string("older run\n") : "older run\n" + zeilen);
        struct stat nachher = {};
        ASSERT_EQ(stat(ordner.datei("run.log").c_str(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino) << "replaced";
        EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"run.log"}));
    }
}

// Under a load the summary goes to standard output after the file is
// written: into one redirected file, the lines come first, then the summary,
// as from one stream; a truncating redirection is written from its start.
TEST(AusgabeInDeskriptor, ZusammenfassungFolgtDenZeilen) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("f.txt")) << "0 0\n1 1\n2 0\n";
    std::ofstream(ordner.datei("run.log")) << "older run, longer than nothing\n";
    const prozess::Lauf lauf =
        prozess::starte("/bin/sh", ordner,
                        {"-c", std::string("exec '") + VERLAUF_PROGRAMM +
                                   "' --force f.txt --duration 2 --output /dev/stdout > run.log"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> z = prozess::zeilen(prozess::lies(ordner.datei("run.log")));
    ASSERT_GT(z.size(), 10u);
    EXPECT_EQ(z[0].rfind("t/s\t", 0), 0u) << z[0];
    const auto zusammenfassung = std::find_if(z.begin(), z.end(), [](const std::string& zeile) {
        return zeile.rfind("Under a force (N) from f.txt", 0) == 0;
    });
    ASSERT_NE(zusammenfassung, z.end());
    EXPECT_NE(zusammenfassung->find("into /dev/stdout"), std::string::npos) << *zusammenfassung;
    // Every line before the summary is a sample; the last at t = 2 s.
    EXPECT_EQ(z[static_cast<std::size_t>(zusammenfassung - z.begin()) - 1].rfind("2\t", 0), 0u);
}

// ---- long runs --------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OHNE_SANITIZER 0
#else
#define OHNE_SANITIZER 1
#endif

// 2,000,000 lines (43 MB) in 32 MB of address space: the lines go to the file
// as they come. The first 2001 are the default run's.
TEST(VerlaufLang, InFesterSpeichergroesse) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    prozess::Ordner ordner;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner, {"--output", "kurz.txt"}).status, 0);
    prozess::Grenzen grenzen;
    grenzen.adressraum = 32L << 20;
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner, {"--steps", "2000000"}, {}, grenzen);
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::string lang = prozess::lies(ordner.datei("test1.txt"));
    const std::string kurz = prozess::lies(ordner.datei("kurz.txt"));
    EXPECT_EQ(std::count(lang.begin(), lang.end(), '\n'), 2000000);
    EXPECT_EQ(lang.substr(0, kurz.size()), kurz);
}

// A file that takes no more ends the run at once: 100,000,000 steps with a
// file-size limit of 16 KiB fail as quickly as the default run does.
TEST(VerlaufLang, EndetBeimErstenFehlschlag) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("test1.txt")) << "older run\n";
    prozess::Grenzen grenzen;
    grenzen.dateigroesse = 16384;
    const auto anfang = std::chrono::steady_clock::now();
    const prozess::Lauf lauf =
        prozess::starte(VERLAUF_PROGRAMM, ordner, {"--steps", "100000000"}, {}, grenzen);
    const double dauer =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.meldungen, "verlauf: cannot write test1.txt: File too large\n");
    EXPECT_LT(dauer, 10.0) << "the whole run takes a minute";
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
    EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"test1.txt"}));
}

class VerlaufUnterbrochen : public testing::TestWithParam<int> {};

// A terminating signal while the lines are being written: the process ends
// by it, the older test1.txt stays and the temporary file goes.
TEST_P(VerlaufUnterbrochen, LaesstDieAeltereDatei) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("test1.txt")) << "older run\n";
    const pid_t kind =
        prozess::starteImHintergrund(VERLAUF_PROGRAMM, ordner, {"--steps", "5000000"});
    // Until the temporary file holds a megabyte.
    bool unterwegs = false;
    for (int i = 0; i < 20000 && !unterwegs; ++i) {
        for (const auto& e : std::filesystem::directory_iterator(ordner.pfad)) {
            std::error_code ignoriert;
            if (e.path().filename().string().rfind(".test1.txt.", 0) == 0 &&
                e.file_size(ignoriert) > 1000000 && !ignoriert)
                unterwegs = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(unterwegs) << "no temporary file grew";
    kill(kind, GetParam());
    const prozess::Lauf lauf = prozess::warte(kind, ordner);
    EXPECT_EQ(lauf.signal, GetParam());
    EXPECT_EQ(prozess::lies(ordner.datei("test1.txt")), "older run\n");
    EXPECT_EQ(namenIn(ordner), (std::set<std::string>{"test1.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Signale, VerlaufUnterbrochen, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& s) {
                             return std::string(sigabbrev_np(s.param));
                         });

// ---- runs at once -----------------------------------------------------------

// Rounds of 20 runs with different models into one shared.txt: every run
// succeeds and the file is always one run's whole file.
TEST(VerlaufGleichzeitig, EineDateiGanz) {
    prozess::Ordner ordner;
    const int anzahl = 20;
    std::set<std::string> ganze;
    for (int i = 0; i < anzahl; ++i) {
        const std::string name = "ref" + std::to_string(i) + ".txt";
        ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, ordner,
                                  {"--m1", std::to_string(2 + i), "--output", name})
                      .status,
                  0);
        ganze.insert(prozess::lies(ordner.datei(name)));
    }
    ASSERT_EQ(ganze.size(), static_cast<std::size_t>(anzahl));
    int fehlschlaege = 0;
    for (int runde = 0; runde < 10; ++runde) {
        std::vector<std::unique_ptr<prozess::Ordner>> kinder;
        std::vector<pid_t> pids;
        for (int i = 0; i < anzahl; ++i) {
            kinder.push_back(std::make_unique<prozess::Ordner>());
            // Each run in its own scratch folder, for its standard error.
            pids.push_back(prozess::starteImHintergrund(
                VERLAUF_PROGRAMM, *kinder.back(),
                {"--m1", std::to_string(2 + i), "--output", ordner.datei("shared.txt")}));
        }
        for (int i = 0; i < anzahl; ++i) {
            const prozess::Lauf lauf = prozess::warte(pids[i], *kinder[i]);
            if (lauf.status != 0) {
                ++fehlschlaege;
                ADD_FAILURE() << "round " << runde << ": " << lauf.meldungen;
            }
        }
        EXPECT_EQ(ganze.count(prozess::lies(ordner.datei("shared.txt"))), 1u)
            << "round " << runde << " left a file of no run";
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_EQ(namenIn(ordner).size(), static_cast<std::size_t>(anzahl + 1)) << "temporary files";
}

} // namespace
