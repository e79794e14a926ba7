// vergleich as a process: its TSV, bad command lines, degenerate pairs, the
// data files of the pictures and what happens when they cannot be written.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Fehler.h"
#include "Tsv.h"
#include "Vergleich.h"
#include "hilfen.h"
#include "prozess.h"

namespace {

// The tab-separated fields of a line, an empty last one included.
std::vector<std::string> felder(const std::string& zeile) {
    std::vector<std::string> f;
    std::size_t anfang = 0;
    for (std::size_t tab; (tab = zeile.find('\t', anfang)) != std::string::npos; anfang = tab + 1)
        f.push_back(zeile.substr(anfang, tab - anfang));
    f.push_back(zeile.substr(anfang));
    return f;
}

// A TSV (or a data file whose header is a comment): each row found by its
// name, the first field, and each field by its column's header, so that a
// row or a column added elsewhere changes nothing here.
class Tsv {
  public:
    explicit Tsv(const std::string& text) {
        for (const std::string& zeile : prozess::zeilen(text)) {
            if (kopf.empty()) {
                kopf = felder(zeile.rfind("# ", 0) == 0 ? zeile.substr(2) : zeile);
                continue;
            }
            if (zeile.empty() || zeile[0] == '#')
                continue;
            zeilen.push_back(felder(zeile));
        }
    }
    std::vector<std::string> kopf;
    std::vector<std::vector<std::string>> zeilen;

    std::size_t spalte(const std::string& name) const {
        const auto s = std::find(kopf.begin(), kopf.end(), name);
        EXPECT_NE(s, kopf.end()) << "no column " << name;
        return s == kopf.end() ? 0 : static_cast<std::size_t>(s - kopf.begin());
    }
    // The fields of the row named name; no row, an empty one and a failure.
    std::vector<std::string> zeile(const std::string& name) const {
        for (const std::vector<std::string>& z : zeilen)
            if (!z.empty() && z[0] == name)
                return z;
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    std::string feld(const std::string& name, const std::string& spaltenname) const {
        const std::vector<std::string> z = zeile(name);
        const std::size_t s = spalte(spaltenname);
        return s < z.size() ? z[s] : std::string();
    }
};

// The TSV of a run with the four degenerate pairs, by row name and column.
class VergleichTsv : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        geteilt.beginne(VERGLEICH_PROGRAMM, {"--tsv", "--paar", "-5,4", "--paar", "0,0",
                                             "--paar=5,50", "--paar", "1e-9,1e-9"});
    }
    static void TearDownTestSuite() { geteilt.beende(); }
    static prozess::GeteilterLauf geteilt;
};
prozess::GeteilterLauf VergleichTsv::geteilt;

// Ioi–Ikeda at μ = 2, ζ1 = 0.5 gives f = 3.4128, ζ = −1.9675 (by hand, from
// the published fit): no row, one line above the table naming it.
TEST(VergleichProgramm, RegelOhneTilgerAusgelassen) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner,
                        {"--m1", "3", "--c1", "27", "--damping-ratio", "0.5", "--mass-ratio", "2"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_NE(lauf.ausgabe.find("Ioi\u2013Ikeda is left out: for this \u03bc and \u03b61 it gives "
                                "no absorber (f = 3.4128, \u03b6 = -1.9675).\n"),
              std::string::npos)
        << lauf.ausgabe;
    int zeilen = 0;
    for (const std::string& zeile : prozess::zeilen(lauf.ausgabe))
        zeilen += zeile.rfind("Ioi\u2013Ikeda ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(zeilen, 1) << lauf.ausgabe;
}

TEST_F(VergleichTsv, KopfUndZeilen) {
    EXPECT_EQ(geteilt.lauf.status, 0);
    EXPECT_EQ(geteilt.lauf.meldungen, "");
    const std::vector<std::string> zeilen = prozess::zeilen(geteilt.lauf.ausgabe);
    ASSERT_EQ(zeilen.size(), 17u);
    EXPECT_EQ(zeilen[0], "name\tC2\tD2\tfreq_ratio\tdamping_ratio\tmode1_omega\tmode1_zeta\t"
                         "mode2_omega\tmode2_zeta\tdecay_rate\tpeak\tpeak_omega\th2\tfigure\t"
                         "peak_vs_best\th2_vs_best\tdecay_vs_best\tpeak_f1_pm10\texcitation\t"
                         "remark");
    // Each pair named by its values, in the TSV's own notation.
    const char* namen[] = {"start",         "search",       "figure-minimum", "den-hartog",
                           "h-infinity",    "h2",           "ioi-ikeda",      "sadek",
                           "fastest-decay", "optimum-peak", "optimum-h2",     "optimum-decay",
                           "pair -5,4",     "pair 0,0",     "pair 5,50",      "pair 1e-09,1e-09"};
    for (std::size_t i = 0; i < std::size(namen); ++i) {
        const std::vector<std::string> f = felder(zeilen[i + 1]);
        ASSERT_EQ(f.size(), 20u) << zeilen[i + 1];
        EXPECT_EQ(f[0], namen[i]);
        EXPECT_EQ(f[18], "force");
    }
    // Every digit a double holds: Den Hartog's D2 = 2·√(3μ/(8(1+μ)))·m2·ωa
    // with ωa = 9/4 and μ = 1/3 is 9/4·√(3/8) = 1.37783798031553768… (mpmath,
    // 30 digits), within an ulp or two of its rounding.
    const Tsv tsv(geteilt.lauf.ausgabe);
    EXPECT_NEAR(std::stod(tsv.feld("den-hartog", "D2")), 1.37783798031553768, 4e-16);
    EXPECT_GE(tsv.feld("den-hartog", "D2").size(), 17u);
    // The remark column: empty for a row without remarks, the table's
    // remarks for one with them (the unstable pair by Routh–Hurwitz:
    // c2 = −5 < 0 makes Δ's constant term c1·c2 negative).
    EXPECT_EQ(tsv.feld("den-hartog", "remark"), "");
    EXPECT_EQ(tsv.feld("pair -5,4", "remark"), "unstable; a mode does not oscillate");
}

// A printed pair reproduces its own row: recomputed from the TSV's C2 and D2,
// σ, the peak and h2 print as the row does. At the fastest decay (a double
// root, where σ moves with the square root of a change in the pair) 12 digits
// of the pair moved σ by about 1e-6.
TEST_F(VergleichTsv, GedruckteZahlenLesenSichZurueck) {
    ASSERT_EQ(geteilt.lauf.status, 0);
    const std::vector<std::string> zeilen = prozess::zeilen(geteilt.lauf.ausgabe);
    int geprueft = 0;
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const std::vector<std::string> f = felder(zeilen[i]);
        ASSERT_GE(f.size(), 13u);
        const Kopplung k{std::stod(f[1]), std::stod(f[2])};
        if (!(std::isfinite(k.c2) && k.c2 > 0 && k.d2 > 0))
            continue;
        const Kriterien w = berechneKriterien(Modelldaten(), k, Anregung::kraft);
        EXPECT_EQ(f[9], alsTsvZahl(w.abklingrate)) << f[0];
        EXPECT_EQ(f[10], alsTsvZahl(w.spitze)) << f[0];
        EXPECT_EQ(f[12], alsTsvZahl(w.h2)) << f[0];
        ++geprueft;
    }
    EXPECT_GE(geprueft, 12);
}

struct Entartet {
    const char* name;
    const char* zeile;     // the row's name in the TSV
    const char* bemerkung; // what the table says
    bool stabil;
    bool mode2Schwingt;
};

void PrintTo(const Entartet& e, std::ostream* os) {
    *os << e.name;
}

class EntartetePaare : public VergleichTsv, public testing::WithParamInterface<Entartet> {};

// Rows, not failures: inf where the response is unbounded, nan only where a
// mode has no frequency, a number everywhere else.
TEST_P(EntartetePaare, SindZeilen) {
    const Entartet& e = GetParam();
    const Tsv tsv(geteilt.lauf.ausgabe);
    const std::vector<std::string> f = tsv.zeile(e.zeile);
    ASSERT_EQ(f.size(), 20u);
    const double sigma = std::stod(f[9]);
    if (e.stabil) {
        EXPECT_GT(sigma, 0.0);
        EXPECT_TRUE(std::isfinite(std::stod(f[10])));
        EXPECT_TRUE(std::isfinite(std::stod(f[12])));
    } else {
        EXPECT_LE(sigma, 0.0);
        EXPECT_EQ(f[10], "inf");
        EXPECT_EQ(f[12], "inf");
    }
    EXPECT_EQ(f[7] == "nan", !e.mode2Schwingt);
    for (int s : {1, 2, 5, 6, 9, 10, 12, 13})
        EXPECT_NE(f[static_cast<std::size_t>(s)], "nan") << "column " << s;

    prozess::Ordner anderer;
    const std::string paar = f[1] + "," + f[2];
    const prozess::Lauf tabelle = prozess::starte(VERGLEICH_PROGRAMM, anderer, {"--paar", paar});
    ASSERT_EQ(tabelle.status, 0);
    const std::vector<std::string> t = prozess::zeilen(tabelle.ausgabe);
    // The row is named by its pair; its remark follows the blocks.
    const std::string bezeichnung = "pair (" + f[1] + ", " + f[2] + ")";
    const auto z = std::find_if(t.rbegin(), t.rend(),
                                [&](const std::string& s) { return s.rfind(bezeichnung, 0) == 0; });
    ASSERT_NE(z, t.rend());
    if (*e.bemerkung) {
        EXPECT_NE(z->find(e.bemerkung), std::string::npos) << *z;
    }
    // The TSV's remark is the table's.
    EXPECT_EQ(bezeichnung + ": " + f[tsv.spalte("remark")], *e.bemerkung ? *z : bezeichnung + ": ");
}

INSTANTIATE_TEST_SUITE_P(
    Vier, EntartetePaare,
    testing::Values(Entartet{"instabil", "pair -5,4", "unstable", false, false},
                    Entartet{"abgekoppelt", "pair 0,0", "undamped", false, false},
                    Entartet{"ueberdaempft", "pair 5,50", "a mode does not oscillate", true, false},
                    Entartet{"fast_abgekoppelt", "pair 1e-09,1e-09", "", true, true}),
    NachName());

TEST_F(VergleichTsv, StrafeUndAbgekoppelteWerte) {
    const Tsv tsv(geteilt.lauf.ausgabe);
    EXPECT_EQ(tsv.feld("pair -5,4", "figure"), "99999999");
    EXPECT_EQ(tsv.feld("pair 0,0", "decay_rate"), "0");
    EXPECT_EQ(tsv.feld("pair 0,0", "peak_omega"), "3"); // the undamped resonance at ω1
}

struct Aufruf {
    const char* name;
    std::vector<std::string> argumente;
    const char* wert; // the bad value the message must name
};

void PrintTo(const Aufruf& a, std::ostream* os) {
    *os << a.name;
}

class FalscheEingabe : public testing::TestWithParam<Aufruf> {};

TEST_P(FalscheEingabe, EineZeileUndStatusZwei) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, GetParam().argumente);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.ausgabe, "");
    ASSERT_EQ(prozess::zeilen(lauf.meldungen).size(), 1u) << lauf.meldungen;
    EXPECT_EQ(lauf.meldungen.rfind("vergleich: ", 0), 0u) << lauf.meldungen;
    EXPECT_NE(lauf.meldungen.find(GetParam().wert), std::string::npos) << lauf.meldungen;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, FalscheEingabe,
                         testing::Values(Aufruf{"keine_zahl", {"--paar", "abc"}, "abc"},
                                         Aufruf{"eine_zahl", {"--paar", "5"}, "5"},
                                         Aufruf{"drei_zahlen", {"--paar", "5,2,3"}, "5,2,3"},
                                         Aufruf{"leer_hinten", {"--paar", "5,"}, "5,"},
                                         Aufruf{"nan", {"--paar", "nan,2"}, "nan,2"},
                                         Aufruf{"unendlich", {"--paar", "5,inf"}, "5,inf"},
                                         Aufruf{"ueberlauf", {"--paar", "1e400,2"}, "1e400,2"},
                                         Aufruf{"unbekannt", {"--schnell"}, "--schnell"},
                                         Aufruf{"threads_null", {"--threads", "0"}, "0"},
                                         Aufruf{"threads_text", {"--threads", "viele"}, "viele"},
                                         Aufruf{"threads_leer", {"--threads", ""}, "--threads ''"},
                                         Aufruf{"threads_zu_viele", {"--threads", "1025"}, "1025"},
                                         Aufruf{"threads_bruch", {"--threads", "2.5"}, "2.5"},
                                         Aufruf{"threads_leerzeichen", {"--threads", " 4"}, " 4"},
                                         Aufruf{"daten_leer", {"--daten", ""}, "--data ''"},
                                         Aufruf{"hexadezimal", {"--paar", "0x10,2"}, "0x10,2"},
                                         Aufruf{"leerzeichen", {"--paar", "5, 2"}, "5, 2"}),
                         NachName());

TEST(VergleichProgramm, HilfeUndVersion) {
    prozess::Ordner ordner;
    const prozess::Lauf hilfe = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--help"});
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_NE(hilfe.ausgabe.find("--paar"), std::string::npos);
    const prozess::Lauf version = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.ausgabe.rfind("vergleich ", 0), 0u);
}

// The table, the help and the version alike: a standard output that cannot
// be written is a failure.
TEST(VergleichProgramm, VolleAusgabeEndetMitStatusEins) {
    for (const std::vector<std::string>& argumente :
         {std::vector<std::string>{}, {"--help"}, {"--version"}}) {
        prozess::Ordner ordner;
        const prozess::Lauf lauf =
            prozess::starte(VERGLEICH_PROGRAMM, ordner, argumente, "/dev/full");
        EXPECT_EQ(lauf.status, 1) << (argumente.empty() ? "" : argumente[0]);
        EXPECT_EQ(lauf.meldungen,
                  "vergleich: cannot write standard output: No space left on device\n");
    }
}

// A pair whose run overflows: its figure is "nan" with a remark, not the "-"
// of a mode that does not oscillate, and the row is named by its pair.
TEST(VergleichProgramm, UnberechenbaresHeisstNan) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--paar", "1e12,1e12"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> t = prozess::zeilen(lauf.ausgabe);
    auto zeile = [&](int block) {
        int gefunden = 0;
        for (const std::string& s : t)
            if (s.rfind("pair (1e+12, 1e+12)", 0) == 0 && ++gefunden == block)
                return s;
        return std::string();
    };
    EXPECT_NE(zeile(2).find(" nan  "), std::string::npos) << zeile(2);
    // Its slow pair's damping term, 1.5e-12 beside a root of 1.3e12, is off
    // by 2e-7 (mpmath: σ = 7.3487903225898e-13 against 7.3487918079e-13), and
    // the remark says so.
    EXPECT_EQ(zeile(3), "pair (1e+12, 1e+12): \u03c3, its mode's \u03b6 and the peak only to "
                        "\u00b11e-06; a mode does not oscillate; figure: the run overflows");
    EXPECT_NE(zeile(1).find(" - "), std::string::npos) << zeile(1); // the second mode
}

// A small model whose search runs to D2 ≈ 0 (−3.5e-18, the rounding of its
// steps of 0.01): the figure's minimum starts from inside its bounds and is a
// row, not an abort.
TEST(VergleichProgramm, SucheBisAnDieGrenze) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner,
                        {"--tsv", "--m1", "1", "--c1", "1", "--m2", "0.05", "--c2", "0.05", "--d2",
                         "0.01", "--search_step", "0.01"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const Tsv tsv(lauf.ausgabe);
    EXPECT_GT(std::stod(tsv.feld("figure-minimum", "D2")), 0.0);
    // Den Hartog's peak for μ = 0.05, computed independently: 6.40844.
    EXPECT_EQ(tsv.feld("den-hartog", "peak").substr(0, 6), "6.4084");
}

// The designer's keys through vergleich and back: its header gives back
// ω1 = 2π·2 Hz, μ and ζ1 of the footbridge, and the rows are those for the
// spring and damper worked out by hand, 320000π² N/m and 800π N·s/m: the
// rules' rows in every column but the shortfalls, the optima in their
// criterion (found to 1e-9 in it, not in C2 and D2). The search's rows are
// left out: a last bit of c1 may send the pattern search elsewhere; and the
// start too: the designer's keys make the model one's own, started from Den
// Hartog's tuning, while m1, c1, d1 and m2 change the textbook model.
TEST(VergleichProgramm, EntwurfsschluesselHinUndZurueck) {
    prozess::Ordner ordner;
    const std::vector<std::string> entwurf = {"--mass",          "20000", "--frequency",  "2",
                                              "--damping_ratio", "0.005", "--mass_ratio", "0.02"};
    const prozess::Lauf tabelle = prozess::starte(VERGLEICH_PROGRAMM, ordner, entwurf);
    ASSERT_EQ(tabelle.status, 0) << tabelle.meldungen;
    const std::vector<std::string> kopf = prozess::zeilen(tabelle.ausgabe);
    ASSERT_GT(kopf.size(), 2u);
    // The model in SI units, as its keys state it, and each block's unit line
    // under its column names.
    EXPECT_EQ(kopf[0], "Absorber tunings for m1 = 20000 kg, c1 = 3.15827e+06 N/m, d1 = 2513.27 "
                       "N\u00b7s/m, m2 = 400 kg");
    EXPECT_EQ(kopf[1],
              "\u03c91 = \u221a(c1/m1) = 12.5664 rad/s, \u03bc = m2/m1 = 0.02, \u03b61 = 0.005");
    std::vector<std::vector<std::string>> einheiten;
    for (std::size_t i = 0; i + 1 < kopf.size(); ++i)
        if (kopf[i].rfind("tuning ", 0) == 0) {
            std::istringstream zeile(kopf[i + 1]);
            einheiten.emplace_back(std::istream_iterator<std::string>(zeile),
                                   std::istream_iterator<std::string>());
        }
    const std::vector<std::vector<std::string>> sollEinheiten = {
        {"N/m", "N\u00b7s/m", "rad/s", "rad/s"}, {"1/s", "rad/s"}};
    EXPECT_EQ(einheiten, sollEinheiten);

    std::vector<std::string> mitTsv = entwurf;
    mitTsv.push_back("--tsv");
    const prozess::Lauf a = prozess::starte(VERGLEICH_PROGRAMM, ordner, mitTsv);
    const prozess::Lauf b =
        prozess::starte(VERGLEICH_PROGRAMM, ordner,
                        {"--tsv", "--m1", "20000", "--c1", "3158273.40834859476", "--d1",
                         "2513.27412287183459", "--m2", "400"});
    ASSERT_EQ(a.status, 0) << a.meldungen;
    ASSERT_EQ(b.status, 0) << b.meldungen;
    const std::vector<std::string> za = prozess::zeilen(a.ausgabe), zb = prozess::zeilen(b.ausgabe);
    ASSERT_EQ(za.size(), 13u);
    ASSERT_EQ(zb.size(), za.size());
    for (std::size_t i = 1; i < za.size(); ++i) {
        const std::vector<std::string> fa = felder(za[i]), fb = felder(zb[i]);
        ASSERT_EQ(fa.size(), fb.size());
        ASSERT_EQ(fa[0], fb[0]);
        std::vector<std::size_t> spalten;
        if (fa[0] == "optimum-peak")
            spalten = {10};
        else if (fa[0] == "optimum-h2")
            spalten = {12};
        else if (fa[0] == "optimum-decay")
            spalten = {9};
        else if (fa[0] != "start" && fa[0] != "search" && fa[0] != "figure-minimum")
            spalten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17};
        for (std::size_t s : spalten) {
            const double x = std::stod(fa[s]), y = std::stod(fb[s]);
            EXPECT_NEAR(x, y, 1e-9 * std::abs(y)) << fa[0] << ", column " << s;
        }
    }
}

// The range a user can type, as processes: tiny and huge masses, springs,
// dampers and their ratios, the coupling and the search's step. Each run ends
// with status 0 and its rows (each of 20 fields, nan with a remark where
// nothing can be computed) or with status 2 and one line; never a signal.
// The first cases aborted with "zero step size" from NLopt (the units of a
// coupling, m2·ω1², underflowing), also with --data, which left the folder
// empty.
TEST(VergleichProgramm, GanzerBereichGibtZeilen) {
    const std::vector<std::vector<std::string>> faelle = {
        {"--c1", "4.9e-324"},
        {"--m2", "4.9e-324"},
        {"--m1", "1e300", "--c1", "1e-30"},
        {"--m2", "1e-165", "--c1", "1e-165"},
        {"--model", "winzig.toml"},
        {"--m1", "4.9e-324"},
        {"--m1", "1.7976931348623157e308"},
        {"--c1", "1.7976931348623157e308"},
        {"--m2", "1.7976931348623157e308"},
        {"--d1", "1.7976931348623157e308"},
        {"--d1", "4.9e-324"},
        {"--c1", "1.7e308", "--m1", "4.9e-324"},
        {"--c1", "4.9e-324", "--m1", "1.7e308", "--d1", "1e300"},
        {"--m1", "1e-30", "--m2", "1e300"},
        {"--m1", "1e-200", "--c1", "1e-200", "--m2", "1e-200"},
        {"--m1", "1e200", "--c1", "1e200", "--m2", "1e200"},
        {"--c2", "1.7e308", "--d2", "-1.7e308"},
        {"--search_step", "1e308"},
        {"--search_step", "4.9e-324"},
        {"--excitation", "base", "--m2", "10"},
        {"--excitation", "base", "--c1", "4.9e-324"},
    };
    struct Gestartet {
        std::unique_ptr<prozess::Ordner> ordner;
        pid_t kind;
    };
    // The first five, the reported ones, also with --data (the map is the
    // costly part of a run).
    const std::size_t mitDaten = 5;
    std::vector<Gestartet> laeufe;
    for (std::vector<std::string> argumente : faelle) {
        auto ordner = std::make_unique<prozess::Ordner>();
        std::ofstream(ordner->datei("winzig.toml")) << "c1 = 5e-324\n";
        argumente.push_back("--tsv");
        if (laeufe.size() < mitDaten)
            argumente.insert(argumente.end(), {"--data", "daten", "--threads", "2"});
        const pid_t kind = prozess::starteImHintergrund(VERGLEICH_PROGRAMM, *ordner, argumente);
        laeufe.push_back({std::move(ordner), kind});
    }
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        std::string name;
        for (const std::string& a : faelle[i])
            name += a + " ";
        const prozess::Lauf lauf = prozess::warte(laeufe[i].kind, *laeufe[i].ordner);
        EXPECT_EQ(lauf.signal, 0) << name << lauf.meldungen;
        if (lauf.status == 2) {
            EXPECT_EQ(prozess::zeilen(lauf.meldungen).size(), 1u) << name << lauf.meldungen;
            continue;
        }
        ASSERT_EQ(lauf.status, 0) << name << lauf.meldungen;
        EXPECT_EQ(lauf.meldungen, "") << name;
        const std::vector<std::string> zeilen = prozess::zeilen(lauf.ausgabe);
        EXPECT_GE(zeilen.size(), 7u) << name; // start, search, figure-minimum, three optima
        for (const std::string& zeile : zeilen)
            EXPECT_EQ(felder(zeile).size(), 20u) << name << zeile;
        if (i >= mitDaten)
            continue;
        for (const char* datei : {"frequenzgang.tsv", "abklingen.tsv", "karte.tsv", "pfad.tsv",
                                  "abstimmungen.tsv", "verstimmung.tsv"})
            EXPECT_FALSE(
                prozess::lies(laeufe[i].ordner->datei(std::string("daten/") + datei)).empty())
                << name << datei;
    }
}

// A model whose coupling units underflow: the start row is still computed
// (f = √(C2/m2)/ω1 with ω1 = √(4.94e-324/3) = 1.2833e-162, so
// √13/1.2833e-162 = 2.8096e+162); the rules, the optima and the figure's
// minimum are nan, and the remark says why.
TEST(VergleichProgramm, WinzigesModellSagtWarum) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--c1", "4.9e-324"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::vector<std::string> t = prozess::zeilen(lauf.ausgabe);
    ASSERT_GT(t.size(), 5u);
    EXPECT_EQ(t[1].rfind("\u03c91 = \u221a(c1/m1) = 1.28331e-162 rad/s,", 0), 0u) << t[1];
    const std::string grund = "m2\u00b7\u03c91\u00b2 = 1.65e-324 lies outside the range of double";
    EXPECT_EQ(t[3],
              "The rules, the optima and the figure's minimum have no numbers: " + grund + ".");
    bool start = false;
    for (const std::string& zeile : t)
        if (zeile.rfind("start (13, 4)", 0) == 0 && !start) {
            start = true;
            EXPECT_NE(zeile.find(" 2.8096e+162 "), std::string::npos) << zeile;
        }
    EXPECT_TRUE(start);
    for (const char* zeile : {"Den Hartog: ", "optimum: least peak: ", "minimum of the figure: "})
        EXPECT_NE(lauf.ausgabe.find("\n" + std::string(zeile) + grund + "\n"), std::string::npos)
            << zeile;
}

// A search whose step overflows gives no pair: its row is nan with a remark of
// its own, not the criteria of a NaN pair ("unstable; a mode does not
// oscillate"), and the figure's minimum, which starts there, says so too.
TEST(VergleichProgramm, SucheOhneZahl) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--search_step", "1e308"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_NE(lauf.ausgabe.find("\nRemarks:\npattern search: the search gave no number\n"
                                "minimum of the figure: no start: the pattern search gave no "
                                "number\n"),
              std::string::npos)
        << lauf.ausgabe;
    for (const std::string& zeile : prozess::zeilen(lauf.ausgabe))
        if (zeile.rfind("pattern search ", 0) == 0) {
            EXPECT_EQ(zeile.find(" - "), std::string::npos) << zeile; // nan, not "no such"
        }
}

// ---- the data of the pictures ---------------------------------------------

const char* const dateien[] = {"frequenzgang.tsv", "abklingen.tsv",    "karte.tsv",
                               "pfad.tsv",         "abstimmungen.tsv", "verstimmung.tsv"};

class VergleichDaten : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        geteilt.beginne(VERGLEICH_PROGRAMM, {"--daten", "tief/daten", "--threads", "4"});
    }
    static void TearDownTestSuite() { geteilt.beende(); }
    static std::string datei(const std::string& name) {
        return prozess::lies(geteilt.ordner->datei("tief/daten/" + name));
    }
    static prozess::GeteilterLauf geteilt;
};
prozess::GeteilterLauf VergleichDaten::geteilt;

TEST_F(VergleichDaten, AbklingenBeginntMitDemZeitverlauf) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    ASSERT_EQ(prozess::starte(VERLAUF_PROGRAMM, *geteilt.ordner, {"--precision", "full"}).status,
              0);
    const std::vector<std::string> verlauf =
        prozess::zeilen(prozess::lies(geteilt.ordner->datei("test1.txt")));
    const std::vector<std::string> abklingen = prozess::zeilen(datei("abklingen.tsv"));
    ASSERT_EQ(abklingen.size(), 2002u);
    EXPECT_EQ(abklingen[0],
              "# t\tstart\tsearch\tden-hartog\th-infinity\tfastest-decay\tfigure-minimum");
    ASSERT_EQ(verlauf.size(), 2001u);
    for (std::size_t k = 0; k < verlauf.size(); ++k) {
        const std::vector<std::string> f = felder(abklingen[k + 1]);
        ASSERT_EQ(f.size(), 7u);
        ASSERT_EQ(f[0] + " " + f[1], verlauf[k]) << "line " << k + 1;
    }
}

TEST_F(VergleichDaten, KartePunkteSindDieFigur) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const std::vector<std::string> zeilen = prozess::zeilen(datei("karte.tsv"));
    ASSERT_EQ(zeilen.size(), 1u + 271u * 100u); // header, 99 points and a blank line per C2
    EXPECT_EQ(zeilen[0], "# C2\tD2\tfigure");
    EXPECT_EQ(zeilen[100], "");
    EXPECT_EQ(zeilen.back(), "");
    // (row, column) of the grid: first, last, and where 0.5 + i·0.05 and
    // repeated addition would round apart.
    const int punkte[][2] = {{0, 0}, {270, 98}, {90, 58}, {150, 2}};
    Fehler fehler;
    for (const auto& pt : punkte) {
        const std::vector<std::string> f = felder(zeilen[1 + 100 * pt[0] + pt[1]]);
        ASSERT_EQ(f.size(), 3u);
        const double p[2] = {0.5 + pt[0] * 0.05, 0.1 + pt[1] * 0.05};
        EXPECT_EQ(f[0], alsTsvZahl(p[0]));
        EXPECT_EQ(f[1], alsTsvZahl(p[1]));
        EXPECT_EQ(f[2], alsTsvZahl(fehler.berechneFehler(p))) << f[0] << ", " << f[1];
    }
    EXPECT_EQ(felder(zeilen[1 + 100 * 270 + 98])[0], "14");
    EXPECT_EQ(felder(zeilen[1 + 100 * 270 + 98])[1], "5");
}

TEST_F(VergleichDaten, FrequenzgangOhneTilger) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const std::vector<std::string> zeilen = prozess::zeilen(datei("frequenzgang.tsv"));
    ASSERT_GE(zeilen.size(), 1001u);
    EXPECT_EQ(zeilen[0], "# omega_ratio\tdetached\tstart\tsearch\tden-hartog\th-infinity\t"
                         "fastest-decay\toptimum-peak");
    EXPECT_EQ(felder(zeilen[1])[0], "0.2");
    EXPECT_EQ(felder(zeilen.back())[0], "2");
    for (std::size_t k = 1; k < zeilen.size(); ++k) {
        const std::vector<std::string> f = felder(zeilen[k]);
        ASSERT_EQ(f.size(), 8u);
        const double r = std::stod(f[0]);
        const double soll = 1 / std::abs(1 - r * r);
        ASSERT_NEAR(std::stod(f[1]), soll, 1e-9 * soll) << zeilen[k];
    }
}

TEST_F(VergleichDaten, PfadUndAbstimmungen) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const std::vector<std::string> pfad = prozess::zeilen(datei("pfad.tsv"));
    ASSERT_EQ(pfad.size(), 102u);
    EXPECT_EQ(pfad[1], "0\t13\t4");
    EXPECT_EQ(pfad[4], "3\t5\t2");
    EXPECT_EQ(pfad[101], "100\t5\t2");
    const std::vector<std::string> zeilen = prozess::zeilen(datei("abstimmungen.tsv"));
    ASSERT_EQ(zeilen.size(), 14u);
    EXPECT_EQ(zeilen[0].rfind("# name\tC2\tD2", 0), 0u);
    // The last line: the model and the run, for the pictures' titles.
    EXPECT_EQ(zeilen[13], "# model\tm1=3 c1=27 d1=0 m2=1 c2=13 d2=4 x1=0.5 v1=0 h=0.005 steps=2001 "
                          "excitation=force");
}

// The detuning: at factor 1 every row's peak, and the worst peak within
// ±10 % at least that.
TEST_F(VergleichDaten, VerstimmungBeiEinsIstDieSpitze) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const std::vector<std::string> kurven = prozess::zeilen(datei("verstimmung.tsv"));
    std::vector<std::string> tabelle = prozess::zeilen(datei("abstimmungen.tsv"));
    ASSERT_EQ(tabelle.back().rfind("# model\t", 0), 0u);
    tabelle.pop_back();
    ASSERT_EQ(kurven.size(), 122u);
    EXPECT_EQ(felder(kurven[1])[0], "0.7");
    EXPECT_EQ(felder(kurven[121])[0], "1.3");
    const std::vector<std::string> eins = felder(kurven[61]);
    ASSERT_EQ(eins[0], "1");
    ASSERT_EQ(eins.size(), tabelle.size());
    // Each row's column found by the row's name.
    const std::vector<std::string> kopf = felder(kurven[0]);
    for (std::size_t t = 1; t < tabelle.size(); ++t) {
        const std::vector<std::string> zeile = felder(tabelle[t]);
        const std::size_t i =
            static_cast<std::size_t>(std::find(kopf.begin(), kopf.end(), zeile[0]) - kopf.begin());
        ASSERT_LT(i, kopf.size()) << zeile[0];
        EXPECT_NEAR(std::stod(eins[i]), std::stod(zeile[10]), 1e-11 * std::stod(zeile[10]))
            << zeile[0];
        EXPECT_GE(std::stod(zeile[17]), std::stod(zeile[10])) << zeile[0];
        // … and at least every point of the curve within ±10 %.
        for (int k = 41; k <= 81; ++k)
            EXPECT_GE(std::stod(zeile[17]) * (1 + 1e-11),
                      std::stod(felder(kurven[static_cast<std::size_t>(k)])[i]))
                << zeile[0] << ", line " << k;
    }
}

TEST_F(VergleichDaten, EinUndVierThreadsGleich) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const prozess::Lauf einer = prozess::starte(VERGLEICH_PROGRAMM, *geteilt.ordner,
                                                {"--daten", "einer", "--threads", "1"});
    ASSERT_EQ(einer.status, 0) << einer.meldungen;
    EXPECT_EQ(einer.ausgabe, geteilt.lauf.ausgabe);
    for (const char* name : dateien)
        EXPECT_TRUE(prozess::lies(geteilt.ordner->datei(std::string("einer/") + name)) ==
                    datei(name))
            << name;
}

// An older set of the five files, each with its own content, written into a
// new folder daten of ordner.
std::filesystem::path legeAltenSatzAn(const prozess::Ordner& ordner) {
    const std::filesystem::path daten = ordner.datei("daten");
    std::filesystem::create_directory(daten);
    for (const char* name : dateien) {
        std::ofstream alt(daten / name);
        alt << "older " << name << "\n";
    }
    return daten;
}

// What a data folder holds: every entry and, for a file, its content.
std::map<std::string, std::string> inhalt(const std::filesystem::path& daten) {
    std::map<std::string, std::string> ergebnis;
    for (const auto& eintrag : std::filesystem::directory_iterator(daten))
        ergebnis[eintrag.path().filename().string()] =
            eintrag.is_directory() ? "(folder)" : prozess::lies(eintrag.path().string());
    return ergebnis;
}

// Nothing half-written: one line on standard error, status 1, the older set
// intact byte for byte and no temporary file left.
struct Schreibhindernis {
    const char* name;
    void (*vorbereitung)(const std::filesystem::path& daten);
    const char* ordner;       // the --daten argument, relative to the scratch folder
    prozess::Grenzen grenzen; // of the process
    const char* meldung;      // expected standard error
};

void PrintTo(const Schreibhindernis& s, std::ostream* os) {
    *os << s.name;
}

class DatenScheitern : public testing::TestWithParam<Schreibhindernis> {};

TEST_P(DatenScheitern, LaesstNichtsHalbGeschriebenes) {
    const Schreibhindernis& s = GetParam();
    if (std::string(s.name).rfind("schreibgeschuetzt", 0) == 0 && geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    prozess::Ordner ordner;
    const std::filesystem::path daten = legeAltenSatzAn(ordner);
    s.vorbereitung(daten);
    std::filesystem::permissions(daten, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    const std::map<std::string, std::string> vorher = inhalt(daten);
    s.vorbereitung(daten);

    // A short run (100 steps) keeps the cases quick under the sanitizers.
    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner,
                        {"--daten", s.ordner, "--threads", "2", "--steps", "100"}, {}, s.grenzen);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.signal, 0);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen, s.meldung);
    std::filesystem::permissions(daten, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(inhalt(daten), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DatenScheitern,
    testing::Values(
        Schreibhindernis{"kein_ordner",
                         [](const std::filesystem::path&) {},
                         "/dev/null/x",
                         {},
                         "vergleich: cannot create /dev/null/x: Not a directory\n"},
        // 64 KiB: the table fits, the map and the frequency responses do not.
        Schreibhindernis{"volle_platte",
                         [](const std::filesystem::path&) {},
                         "daten",
                         {65536},
                         "vergleich: cannot write daten/frequenzgang.tsv: File too large\n"},
        // The first two files are written whole, the third is not: their
        // temporary files must go too.
        Schreibhindernis{"spaetere_datei",
                         [](const std::filesystem::path&) {},
                         "daten",
                         {200000},
                         "vergleich: cannot write daten/karte.tsv: File too large\n"},
        // The same with SIGXFSZ at its default action, which would end the
        // process and leave the temporary files.
        Schreibhindernis{"dateisignal",
                         [](const std::filesystem::path&) {},
                         "daten",
                         {200000, true},
                         "vergleich: cannot write daten/karte.tsv: File too large\n"},
        // A later file of the set cannot be replaced: the earlier ones stay old.
        Schreibhindernis{"ordner_statt_datei",
                         [](const std::filesystem::path& d) {
                             std::filesystem::remove(d / "karte.tsv");
                             std::filesystem::create_directory(d / "karte.tsv");
                         },
                         "daten",
                         {},
                         "vergleich: cannot write daten/karte.tsv: Is a directory\n"},
        Schreibhindernis{"schreibgeschuetzt",
                         [](const std::filesystem::path& d) {
                             std::filesystem::permissions(d,
                                                          std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
                         },
                         "daten",
                         {},
                         "vergleich: cannot write daten/frequenzgang.tsv: Permission denied\n"},
        // A file of the set that cannot be written is not replaced either.
        Schreibhindernis{"schreibgeschuetzte_datei",
                         [](const std::filesystem::path& d) {
                             std::filesystem::permissions(d / "karte.tsv",
                                                          std::filesystem::perms::owner_read);
                         },
                         "daten",
                         {},
                         "vergleich: cannot write daten/karte.tsv: Permission denied\n"}),
    NachName());

// The sizes the cases above rest on, in their short run.
TEST(DatenGroessen, DerFaelle) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--data", "daten", "--steps", "100"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    auto groesse = [&](const char* name) {
        return prozess::lies(ordner.datei(std::string("daten/") + name)).size();
    };
    EXPECT_GT(groesse("frequenzgang.tsv"), 65536u);
    EXPECT_LT(groesse("frequenzgang.tsv") + groesse("abklingen.tsv"), 200000u);
    EXPECT_LT(groesse("abklingen.tsv"), 65536u);
    EXPECT_GT(groesse("karte.tsv"), 200000u);
}

// SIGINT or SIGTERM at any moment of a run: the folder holds the complete old
// set or the complete new one, and no temporary file. The signals fall on
// moments spread from the middle of the computation to past its end, so that
// some land in the writing of the files and in their swap.
TEST(DatenUnterbrochen, AlterOderNeuerSatz) {
    prozess::Ordner referenz;
    const auto anfang = std::chrono::steady_clock::now();
    // A short run (100 steps, 5 iterations) keeps the test quick under the
    // sanitizers; its files are written as in any run.
    const std::vector<std::string> argumente = {"--daten", "daten", "--threads",    "4",
                                                "--steps", "100",   "--iterations", "5"};
    const prozess::Lauf ganz = prozess::starte(VERGLEICH_PROGRAMM, referenz, argumente);
    const double dauer =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    ASSERT_EQ(ganz.status, 0) << ganz.meldungen;
    const std::map<std::string, std::string> neu = inhalt(referenz.datei("daten"));
    ASSERT_EQ(neu.size(), std::size(dateien));

    // Rounds of 24 signals; a round that saw only one outcome moves the next
    // one's moments towards the other (the machine's load changes a run's
    // time), so that the test ends only once signals have landed both before
    // and after the swap, and so around it.
    const int versuche = 24, runden = 4;
    int alt = 0, erneuert = 0;
    double verschiebung = 0;
    for (int runde = 0; runde < runden && (alt == 0 || erneuert == 0); ++runde) {
        for (int i = 0; i < versuche; ++i) {
            prozess::Ordner ordner;
            const std::filesystem::path daten = legeAltenSatzAn(ordner);
            const std::map<std::string, std::string> vorher = inhalt(daten);
            const pid_t kind = prozess::starteImHintergrund(VERGLEICH_PROGRAMM, ordner, argumente);
            const double moment = std::max(0.0, 0.6 + 0.6 * i / versuche + verschiebung);
            std::this_thread::sleep_for(std::chrono::duration<double>(dauer * moment));
            kill(kind, i % 2 == 0 ? SIGINT : SIGTERM);
            const prozess::Lauf lauf = prozess::warte(kind, ordner);
            const std::map<std::string, std::string> nachher = inhalt(daten);
            if (nachher == vorher)
                ++alt;
            else if (nachher == neu)
                ++erneuert;
            else
                ADD_FAILURE() << "a mixed set after a signal at " << moment
                              << " of the run, ended by signal " << lauf.signal;
        }
        verschiebung += alt == 0 ? -0.3 : erneuert == 0 ? 0.5 : 0;
    }
    std::cout << "  old set after " << alt << " signals, new set after " << erneuert << "\n";
    EXPECT_GT(alt, 0) << "no signal landed before the swap";
    EXPECT_GT(erneuert, 0) << "no signal landed after the swap";
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OHNE_SANITIZER 0
#else
#define OHNE_SANITIZER 1
#endif

// Threads in a limited address space (RLIMIT_AS): fewer threads, the same
// files. 40 MB is a little over four times what one thread needs; the
// system's default stacks of 8 MB each used to exhaust it with two threads.
TEST_F(VergleichDaten, ThreadsOhneSpeicher) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const struct {
        long adressraum;
        const char* threads;
    } faelle[] = {{1500000L * 1024, "1024"},
                  {40000L * 1024, "2"},
                  {40000L * 1024, "15"},
                  {40000L * 1024, "1024"}};
    for (const auto& fall : faelle) {
        prozess::Grenzen grenzen;
        grenzen.adressraum = fall.adressraum;
        const std::string ordner = "eng" + std::to_string(fall.adressraum) + "-" + fall.threads;
        const prozess::Lauf lauf =
            prozess::starte(VERGLEICH_PROGRAMM, *geteilt.ordner,
                            {"--daten", ordner, "--threads", fall.threads}, {}, grenzen);
        ASSERT_EQ(lauf.status, 0) << ordner << ": " << lauf.meldungen;
        EXPECT_EQ(lauf.ausgabe, geteilt.lauf.ausgabe) << ordner;
        for (const char* name : dateien)
            EXPECT_TRUE(prozess::lies(geteilt.ordner->datei(ordner + "/" + name)) == datei(name))
                << ordner << "/" << name;
    }
}

// Less and less address space: every run either writes the whole set or
// says "out of memory" with status 1 and writes nothing, not even the folder
// and its parent it would have made; never an abort.
TEST_F(VergleichDaten, ZuWenigSpeicherIstEineMeldung) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    bool meldung = false;
    for (long kb = 30000; kb >= 4000; kb -= 2000) {
        prozess::Grenzen grenzen;
        grenzen.adressraum = kb * 1024;
        const std::string eltern = "knapp" + std::to_string(kb);
        const std::string ordner = eltern + "/daten";
        const prozess::Lauf lauf =
            prozess::starte(VERGLEICH_PROGRAMM, *geteilt.ordner,
                            {"--daten", ordner, "--threads", "8"}, {}, grenzen);
        if (lauf.status == 127 &&
            lauf.meldungen.find("error while loading shared libraries") != std::string::npos)
            break; // too little for the program to be loaded at all
        if (lauf.status == 0) {
            for (const char* name : dateien)
                EXPECT_TRUE(prozess::lies(geteilt.ordner->datei(ordner + "/" + name)) ==
                            datei(name))
                    << ordner << "/" << name;
            continue;
        }
        meldung = true;
        EXPECT_EQ(lauf.status, 1) << kb << " KB, signal " << lauf.signal << ": " << lauf.meldungen;
        EXPECT_EQ(lauf.meldungen, "vergleich: out of memory\n") << kb << " KB";
        EXPECT_FALSE(std::filesystem::exists(geteilt.ordner->datei(eltern))) << kb << " KB";
    }
    EXPECT_TRUE(meldung) << "no limit was too small";
}

// The design charts as a process: both files, 300 points each, replaced as a
// set, and nothing on standard output (no comparison was asked for); a
// folder that cannot be made is one line and status 1.
TEST(Entwurf, ChartsAlsProzess) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--charts", "karten"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(lauf.ausgabe, "");
    for (const char* name : {"entwurf-force.tsv", "entwurf-base.tsv"}) {
        const std::vector<std::string> zeilen =
            prozess::zeilen(prozess::lies(ordner.datei(std::string("karten/") + name)));
        ASSERT_EQ(zeilen.size(), 301u) << name;
        EXPECT_EQ(zeilen[0].rfind("mu\tzeta1\toptimum-peak_f\t", 0), 0u) << name;
        EXPECT_EQ(felder(zeilen[1])[0], "0.005") << name;
        EXPECT_EQ(felder(zeilen[60])[0], "1") << name;
        EXPECT_EQ(felder(zeilen[300])[1], "0.1") << name;
    }
    // Many threads in 40 MB of address space: the same charts.
    if (OHNE_SANITIZER) {
        prozess::Grenzen grenzen;
        grenzen.adressraum = 40000L * 1024;
        const prozess::Lauf eng = prozess::starte(
            VERGLEICH_PROGRAMM, ordner, {"--charts", "eng", "--threads", "1024"}, {}, grenzen);
        ASSERT_EQ(eng.status, 0) << eng.meldungen;
        for (const char* name : {"entwurf-force.tsv", "entwurf-base.tsv"})
            EXPECT_TRUE(prozess::lies(ordner.datei(std::string("eng/") + name)) ==
                        prozess::lies(ordner.datei(std::string("karten/") + name)))
                << name;
    }
    const prozess::Lauf falsch =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--charts", "/dev/null/karten"});
    EXPECT_EQ(falsch.status, 1);
    EXPECT_EQ(falsch.meldungen, "vergleich: cannot create /dev/null/karten: Not a directory\n");
}

// ---- the places the files go ------------------------------------------------

// The short run of the cases below.
const std::vector<std::string> kurzerLauf = {"--steps", "100",       "--iterations",
                                             "5",       "--threads", "2"};

std::vector<std::string> mitKurzemLauf(std::vector<std::string> argumente) {
    argumente.insert(argumente.end(), kurzerLauf.begin(), kurzerLauf.end());
    return argumente;
}

// Every entry below a folder: a file by its content, a link by its target.
std::map<std::string, std::string> baum(const std::filesystem::path& ordner) {
    std::map<std::string, std::string> ergebnis;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ordner)) {
        const std::string name = std::filesystem::relative(e.path(), ordner).string();
        if (e.is_symlink())
            ergebnis[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
        else
            ergebnis[name] = e.is_directory() ? "(folder)" : prozess::lies(e.path().string());
    }
    return ergebnis;
}

// Links and a pipe planted in a data folder by someone who can write there:
// each is replaced by the new file; nothing outside the folder changes.
TEST(DatenGepflanzt, WirdErsetztNieVerfolgt) {
    prozess::Ordner ordner;
    ASSERT_EQ(prozess::starte(VERGLEICH_PROGRAMM, ordner, mitKurzemLauf({"--data", "ref"})).status,
              0);
    const std::filesystem::path d = ordner.datei("D"), aussen = ordner.datei("outside");
    std::filesystem::create_directories(d);
    std::filesystem::create_directories(aussen / "ablage");
    std::ofstream(aussen / "victim") << "the victim's own content\n";
    std::filesystem::create_symlink("../outside/victim", d / "karte.tsv");
    std::filesystem::create_symlink("../outside/ablage", d / "pfad.tsv");
    std::filesystem::create_symlink("nowhere", d / "verstimmung.tsv");
    ASSERT_EQ(mkfifo((d / "abklingen.tsv").c_str(), 0644), 0);
    const std::map<std::string, std::string> aussenVorher = baum(aussen);

    const prozess::Lauf lauf =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, mitKurzemLauf({"--data", "D"}));
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_TRUE(baum(d) == baum(ordner.datei("ref"))) << "the new set, six regular files";
    EXPECT_EQ(baum(aussen), aussenVorher);
}

// Each output place is checked before any work: a bad one fails at once,
// and nothing is made, not even the other place's folder.
struct Ausgabeort {
    const char* name;
    void (*vorbereitung)(const std::filesystem::path& ordner);
    std::vector<std::string> argumente;
    const char* meldung;
};

void PrintTo(const Ausgabeort& a, std::ostream* os) {
    *os << a.name;
}

class AusgabeorteVorher : public testing::TestWithParam<Ausgabeort> {};

TEST_P(AusgabeorteVorher, GeprueftVorDerArbeit) {
    const Ausgabeort& a = GetParam();
    prozess::Ordner ordner;
    a.vorbereitung(ordner.pfad);
    std::map<std::string, std::string> vorher = baum(ordner.pfad);
    const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, a.argumente);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen, std::string("vergleich: ") + a.meldung + "\n");
    std::map<std::string, std::string> nachher = baum(ordner.pfad);
    nachher.erase("stdout");
    nachher.erase("stderr");
    EXPECT_EQ(nachher, vorher);
}

void nichts(const std::filesystem::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AusgabeorteVorher,
    testing::Values(Ausgabeort{"daten_geraet",
                               nichts,
                               {"--charts", "C", "--data", "/dev/null"},
                               "cannot create /dev/null: Not a directory"},
                    Ausgabeort{"charts_unter_geraet",
                               nichts,
                               {"--data", "D", "--charts", "/dev/null/x"},
                               "cannot create /dev/null/x: Not a directory"},
                    Ausgabeort{
                        "daten_unter_datei",
                        [](const std::filesystem::path& o) { std::ofstream(o / "f") << "x"; },
                        {"--charts", "C", "--data", "f/D"},
                        "cannot create f/D: Not a directory"},
                    Ausgabeort{"daten_link_ins_leere",
                               [](const std::filesystem::path& o) {
                                   std::filesystem::create_symlink("nowhere", o / "D");
                               },
                               {"--charts", "C", "--data", "D"},
                               "cannot create D: No such file or directory"},
                    Ausgabeort{"ordner_statt_karte",
                               [](const std::filesystem::path& o) {
                                   std::filesystem::create_directories(o / "D/karte.tsv");
                               },
                               {"--charts", "C", "--data", "D"},
                               "cannot write D/karte.tsv: Is a directory"},
                    Ausgabeort{"ordner_statt_chart",
                               [](const std::filesystem::path& o) {
                                   std::filesystem::create_directories(o / "C/entwurf-base.tsv");
                               },
                               {"--data", "D", "--charts", "C"},
                               "cannot write C/entwurf-base.tsv: Is a directory"}),
    NachName());

// ---- runs at once -----------------------------------------------------------

// The temporary files in a folder (their names begin with a dot).
int vorlaeufigeIn(const std::filesystem::path& ordner) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        if (e.path().filename().string()[0] == '.')
            ++n;
    return n;
}

// A program that writes a set into the folder shared.
struct Satzschreiber {
    const char* name;
    std::string programm;
    std::vector<std::string> argumente; // into shared
    int dateien;                        // of its set
};

void PrintTo(const Satzschreiber& s, std::ostream* os) {
    *os << s.name;
}

class FremdeSperre : public testing::TestWithParam<Satzschreiber> {};

// While another process holds the folder's lock, a run writes its temporary
// files and then waits, leaving the older set as it is; once the lock is let
// go, the run swaps its set in.
TEST_P(FremdeSperre, WartetMitDemTausch) {
    const Satzschreiber& s = GetParam();
    prozess::Ordner ordner;
    const std::filesystem::path geteilt = ordner.datei("shared");
    std::filesystem::create_directory(geteilt);
    std::filesystem::create_directory(ordner.datei("neu"));
    std::vector<std::string> argumente = s.argumente;
    for (std::string& a : argumente)
        if (a.rfind("shared", 0) == 0)
            a.replace(0, 6, "neu");
    ASSERT_EQ(prozess::starte(s.programm, ordner, argumente).status, 0);
    const std::map<std::string, std::string> neu = baum(ordner.datei("neu"));
    for (const auto& [name, inhalt] : neu)
        std::ofstream(geteilt / name) << "older " << name << "\n";
    const std::map<std::string, std::string> alt = baum(geteilt);

    const int sperre = open(geteilt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(sperre, 0);
    ASSERT_EQ(flock(sperre, LOCK_EX), 0);
    const pid_t kind = prozess::starteImHintergrund(s.programm, ordner, s.argumente);
    for (int i = 0; i < 20000 && vorlaeufigeIn(geteilt) < s.dateien; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int roh = 0;
    EXPECT_EQ(waitpid(kind, &roh, WNOHANG), 0) << "the run did not wait for the lock";
    EXPECT_EQ(vorlaeufigeIn(geteilt), s.dateien);
    EXPECT_EQ(baum(geteilt).size(), alt.size() + s.dateien);
    for (const auto& [name, inhalt] : alt)
        EXPECT_EQ(prozess::lies((geteilt / name).string()), inhalt) << name;
    close(sperre);

    const prozess::Lauf lauf = prozess::warte(kind, ordner);
    EXPECT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_TRUE(baum(geteilt) == neu) << "the new set";
}

INSTANTIATE_TEST_SUITE_P(
    Programme, FremdeSperre,
    testing::Values(
        Satzschreiber{"verlauf", VERLAUF_PROGRAMM, {"--output", "shared/x.txt", "--steps", "3"}, 1},
        Satzschreiber{"vergleich", VERGLEICH_PROGRAMM, mitKurzemLauf({"--data", "shared"}), 6}),
    NachName());

// Rounds of 20 runs with different models into one data folder: every run
// succeeds, and after each round the folder holds one run's whole set. (Without
// the lock a round fails only now and then; FremdeSperre shows the lock itself.)
TEST(DatenGleichzeitig, EinGanzerSatz) {
    prozess::Ordner ordner;
    const int anzahl = 20;
    auto argumente = [](int i, const std::string& daten) {
        return std::vector<std::string>{
            "--m1", std::to_string(2 + i), "--data", daten,       "--steps",
            "100",  "--iterations",        "5",      "--threads", "1"};
    };
    // Each run in its own scratch folder, for its standard streams.
    auto alleZugleich = [&](auto zielVon) {
        std::vector<std::unique_ptr<prozess::Ordner>> kinder;
        std::vector<pid_t> pids;
        for (int i = 0; i < anzahl; ++i) {
            kinder.push_back(std::make_unique<prozess::Ordner>());
            pids.push_back(prozess::starteImHintergrund(VERGLEICH_PROGRAMM, *kinder.back(),
                                                        argumente(i, zielVon(i))));
        }
        int fehlschlaege = 0;
        for (int i = 0; i < anzahl; ++i) {
            const prozess::Lauf lauf = prozess::warte(pids[i], *kinder[i]);
            if (lauf.status != 0) {
                ++fehlschlaege;
                ADD_FAILURE() << lauf.meldungen;
            }
        }
        return fehlschlaege;
    };
    ASSERT_EQ(alleZugleich([&](int i) { return ordner.datei("ref" + std::to_string(i)); }), 0);
    std::vector<std::map<std::string, std::string>> saetze;
    for (int i = 0; i < anzahl; ++i)
        saetze.push_back(baum(ordner.datei("ref" + std::to_string(i))));

    int gemischt = 0, fehlschlaege = 0;
    for (int runde = 0; runde < 3; ++runde) {
        fehlschlaege += alleZugleich([&](int) { return ordner.datei("shared"); });
        if (std::find(saetze.begin(), saetze.end(), baum(ordner.datei("shared"))) == saetze.end())
            ++gemischt;
    }
    EXPECT_EQ(gemischt, 0) << "rounds that left a mixed set";
    EXPECT_EQ(fehlschlaege, 0);
}

} // namespace

namespace {

// The TSV of a run as rows of fields, and a column's index by its header.
struct TsvNachPaar {
    std::vector<std::string> kopf;
    std::vector<std::vector<std::string>> zeilen;
    explicit TsvNachPaar(const std::string& text) {
        const std::vector<std::string> alle = prozess::zeilen(text);
        if (alle.empty())
            return;
        kopf = felder(alle[0]);
        for (std::size_t i = 1; i < alle.size(); ++i)
            zeilen.push_back(felder(alle[i]));
    }
    std::size_t spalte(const std::string& name) const {
        for (std::size_t i = 0; i < kopf.size(); ++i)
            if (kopf[i] == name)
                return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    // The row of the pair (C2, D2), by its numbers, not its name.
    const std::vector<std::string>* paar(double c2, double d2) const {
        for (const std::vector<std::string>& z : zeilen)
            if (z.size() > 2 && std::stod(z[spalte("C2")]) == c2 &&
                std::stod(z[spalte("D2")]) == d2)
                return &z;
        ADD_FAILURE() << "no row (" << c2 << ", " << d2 << ")";
        return nullptr;
    }
    double zahl(double c2, double d2, const std::string& name) const {
        const std::vector<std::string>* z = paar(c2, d2);
        return z ? std::stod((*z)[spalte(name)]) : std::nan("");
    }
};

} // namespace

// The program's own criteria for cases the default model does not reach,
// each against a value from outside: mpmath's peak (40 digits, from the exact
// stationary polynomial of |X1|², tools of the test's own, see each case) or
// a closed form.
TEST(VergleichProgramm, FaelleJenseitsDesStandardmodells) {
    const double pi = std::acos(-1.0);
    struct Soll {
        double c2, d2;
        const char* spalte;
        double wert, toleranz; // relative; 0 for exact
    };
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        const char* anregung;
        std::vector<Soll> soll;
    } const faelle[] = {
        // Ground acceleration through the program: V = ω1²·|X1/a| of the start
        // (13, 4), its peak by mpmath; the rules are the base excitation's.
        {"base",
         {"--tsv", "--excitation", "base"},
         "base",
         {{13, 4, "peak", 14.614405939498028689, 1e-12},
          {13, 4, "peak_omega", 2.4805245136153415321, 1e-7}}},
        // The worst peak within ±10 % of f1 lies inside the band, in its upper
        // half (f1 factor 1.0413 and 1.0771, tools/grenzwerte.py verstimmt:
        // golden-section search on the exact peak), for a lightly damped main system and absorber.
        {"detuned inside",
         {"--tsv", "--d1", "0.1", "--pair", "3.5,0.15", "--pair", "4.5,0.09"},
         "force",
         {{3.5, 0.15, "peak_f1_pm10", 19.264958166146205140, 1e-9},
          {4.5, 0.09, "peak_f1_pm10", 23.458236210101596592, 1e-9}}},
        // A detached absorber on a damped main system: the single oscillator,
        // ζ1 = 1/9: h2 = π·c1/(2·ω1·d1), peak 1/(2ζ1·√(1 − ζ1²)) at
        // ω1·√(1 − 2ζ1²).
        {"detached, damped",
         {"--tsv", "--d1", "2", "--pair", "0,0"},
         "force",
         {{0, 0, "h2", pi * 27 / (2 * 3 * 2), 1e-12},
          {0, 0, "peak", 1 / (2.0 / 9 * std::sqrt(80.0 / 81)), 1e-12},
          {0, 0, "peak_omega", 3 * std::sqrt(79.0 / 81), 1e-9}}},
        // An overdamped main system (ζ1 = 10/9): the peak is V(0) = 1 at ω → 0,
        // detached or not (mpmath for (100, 40): no stationary point above it).
        {"peak at omega 0",
         {"--tsv", "--d1", "20", "--pair", "0,0", "--pair", "100,40"},
         "force",
         {{0, 0, "peak", 1, 1e-15},
          {0, 0, "peak_omega", 0, 0},
          {0, 0, "h2", pi * 27 / (2 * 3 * 20), 1e-12},
          {100, 40, "peak", 1, 1e-15},
          {100, 40, "peak_omega", 0, 0}}},
    };
    for (const Fall& f : faelle) {
        prozess::Ordner ordner;
        const prozess::Lauf lauf = prozess::starte(VERGLEICH_PROGRAMM, ordner, f.argumente);
        ASSERT_EQ(lauf.status, 0) << f.name << ": " << lauf.meldungen;
        const TsvNachPaar tsv(lauf.ausgabe);
        for (const std::vector<std::string>& z : tsv.zeilen)
            EXPECT_EQ(z[tsv.spalte("excitation")], f.anregung) << f.name;
        for (const Soll& s : f.soll)
            EXPECT_NEAR(tsv.zahl(s.c2, s.d2, s.spalte), s.wert, s.toleranz * s.wert)
                << f.name << ": (" << s.c2 << ", " << s.d2 << ") " << s.spalte;
    }
}

// Base excitation from a model file is the option's: the same TSV, and the
// base rules' rows, not the force's.
TEST(VergleichProgramm, BodenanregungAusDerModelldatei) {
    prozess::Ordner ordner;
    std::ofstream(ordner.datei("boden.toml"))
        << "m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nexcitation = \"base\"\n";
    const prozess::Lauf datei =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--tsv", "--model", "boden.toml"});
    const prozess::Lauf option =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--tsv", "--excitation", "base"});
    ASSERT_EQ(datei.status, 0) << datei.meldungen;
    EXPECT_EQ(datei.ausgabe, option.ausgabe);
    const TsvNachPaar tsv(datei.ausgabe);
    std::vector<std::string> namen;
    for (const std::vector<std::string>& z : tsv.zeilen)
        namen.push_back(z[0]);
    for (const char* name : {"fixed-points-base", "h2-base", "tsai-lin"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), name), namen.end()) << name;
    for (const char* name : {"den-hartog", "h-infinity", "ioi-ikeda"})
        EXPECT_EQ(std::find(namen.begin(), namen.end(), name), namen.end()) << name;
    // The table for people says so too.
    const prozess::Lauf tabelle =
        prozess::starte(VERGLEICH_PROGRAMM, ordner, {"--model", "boden.toml"});
    EXPECT_NE(tabelle.ausgabe.find("Excitation: base"), std::string::npos);
}
