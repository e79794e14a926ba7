// The rendered plots are real PNG pictures of a sensible size: the signature,
// a well-formed IHDR chunk first and the IEND chunk last. The pictures of a
// model that is not the textbook's take their ranges and titles from its data,
// and tilger-bilder draws a data folder's pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "prozess.h"

namespace {

std::uint32_t grossEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

class Bild : public testing::TestWithParam<const char*> {};

// Checks that the file at pfad is a PNG picture of a sensible size.
void pruefePng(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    ASSERT_TRUE(ein) << pfad;
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(ein),
                                       std::istreambuf_iterator<char>()};
    ASSERT_GT(b.size(), 10000u) << pfad;

    const unsigned char signatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signatur, signatur + 8, b.begin())) << "no PNG signature";

    EXPECT_EQ(grossEndian(b, 8), 13u) << "IHDR length";
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    const std::uint32_t breite = grossEndian(b, 16), hoehe = grossEndian(b, 20);
    EXPECT_GE(breite, 640u);
    EXPECT_LE(breite, 4000u);
    EXPECT_GE(hoehe, 400u);
    EXPECT_LE(hoehe, 4000u);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_TRUE(b[25] == 2 || b[25] == 6) << "colour type " << int{b[25]};

    EXPECT_EQ(std::string(b.end() - 8, b.end() - 4), "IEND") << "truncated picture";
}

TEST_P(Bild, IstEinPngVonSinnvollerGroesse) {
    pruefePng(std::string(BILDER_ORDNER) + "/" + GetParam());
}

const char* const bilder[] = {
    "verlauf.png",      "abstimmung.png",
#ifdef MIT_VERGLEICH
    "frequenzgang.png", "abklingen.png",      "karte.png", "verstimmung.png",
    "entwurf.png",      "entwurf-abstand.png",
    "auslegung-frequenzgang.png", "auslegung-band.png",
    "struktur-frequenzgang.png", "struktur-hub.png",
    "fussgaenger/auslegung-gewichtet.png", "fussgaenger/auslegung-klassen.png"
#endif
};

INSTANTIATE_TEST_SUITE_P(
    Plots, Bild, testing::ValuesIn(bilder), [](const testing::TestParamInfo<const char*>& fall) {
        std::string name = std::string(fall.param).substr(0, std::string(fall.param).find('.'));
        for (char& c : name)
            if (c == '-' || c == '/')
                c = '_';
        return name;
    });

// tilger-bilder on auslegung's data of a structure without absorbers: the
// frequency response is drawn, the strokes, which have no column, are not.
// The data by hand: one degree of freedom of 1 kg on 4π² N/m (1 Hz), ζ = 0.1,
// |X/F| = 1/√((k − mω²)² + (cω)²), its peak 1/(2ζk·√(1 − ζ²)) at
// f·√(1 − 2ζ²) (Den Hartog, Mechanical Vibrations, 1956, §2.3).
TEST(StrukturBilder, OhneTilgerNurDerFrequenzgang) {
    prozess::Ordner ordner;
    const double pi = 3.14159265358979323846, k = 4 * pi * pi, c = 2 * 0.1 * 2 * pi;
    std::ofstream(ordner.datei("struktur.tsv"))
        << "name\tvalue\ntitle\t1 degree of freedom, masses 1 kg; force 1 N on dof 1; "
           "displacement of dof 1 (relative to the ground)\nresponse\tdisplacement\n"
           "response_dof\t1\nunit\tm\nstroke_unit\tm\ndesigns\t1\nabsorbers\t0\n"
           "design_1\tas-given\n";
    std::ofstream gang(ordner.datei("struktur-frequenzgang.tsv"));
    gang.precision(17);
    gang << "# frequency_hz\tbare\tas-given\n";
    std::vector<double> hz;
    for (int i = 0; i <= 200; ++i)
        hz.push_back(0.01 * i);
    hz.push_back(std::sqrt(1 - 2 * 0.1 * 0.1));
    std::sort(hz.begin(), hz.end());
    for (double f : hz) {
        const double w = 2 * pi * f, x = 1 / std::hypot(k - w * w, c * w);
        gang << f << '\t' << x << '\t' << x << '\n';
    }
    gang.close();
    std::ofstream(ordner.datei("struktur-hub.tsv")) << "# frequency_hz\n0\n";
    const prozess::Lauf lauf =
        prozess::starte(std::string(BILDER_ORDNER) + "/tilger-bilder", ordner, {"."});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(lauf.ausgabe, "./struktur-frequenzgang.png\n");
    EXPECT_EQ(lauf.meldungen, "");
    pruefePng(ordner.datei("struktur-frequenzgang.png"));
    EXPECT_FALSE(std::ifstream(ordner.datei("struktur-hub.png")).good());
}

#ifdef MIT_VERGLEICH

// The data of a model far from the textbook's (3, 27, 0, 1): a floor of 20 t
// at 2 Hz with 0.5 % damping and an absorber of 400 kg, in SI units, released
// from x1 = 0.2 with v1 = 0.1, under ground acceleration, with a pair of the
// user's. By hand: μ = 400/20000 = 0.02, ζ1 = 2513.27/(2·√(3158273.4·20000))
// = 2513.27/502654.8 = 0.005.
class BilderEinesAnderenModells : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        geteilt.beginne(VERGLEICH_PROGRAMM,
                        {"--m1", "20000", "--c1", "3158273.4", "--d1", "2513.27", "--m2", "400",
                         "--x1", "0.2", "--v1", "0.1", "--excitation", "base", "--pair",
                         "60000,900", "--data", "."});
        std::ofstream(geteilt.ordner->datei("probe.gp"))
            << "set print \"-\"\n"
               "print sprintf(\"x %.17g %.17g\", GPVAL_X_MIN, GPVAL_X_MAX)\n"
               "print sprintf(\"y %.17g %.17g\", GPVAL_Y_MIN, GPVAL_Y_MAX)\n"
               "save set \"-\"\n";
    }
    static void TearDownTestSuite() { geteilt.beende(); }

    // Draws bild.gp in the data folder, then the probe: the last plot's axis
    // ranges and gnuplot's settings, as gnuplot prints them.
    struct Zeichnung {
        static constexpr double nichts = std::numeric_limits<double>::quiet_NaN();
        double xMin = nichts, xMax = nichts, yMin = nichts, yMax = nichts;
        std::string einstellungen;
    };
    static Zeichnung zeichne(const std::string& bild) {
        const prozess::Lauf lauf =
            prozess::starte(GNUPLOT_PROGRAMM, *geteilt.ordner,
                            {std::string(PLOTS_ORDNER) + "/" + bild + ".gp", "probe.gp"});
        EXPECT_EQ(lauf.status, 0) << bild << ": " << lauf.meldungen;
        EXPECT_EQ(lauf.meldungen, "") << bild;
        Zeichnung z;
        z.einstellungen = lauf.ausgabe;
        std::istringstream ein(lauf.ausgabe);
        std::string art;
        ein >> art >> z.xMin >> z.xMax >> art >> z.yMin >> z.yMax;
        return z;
    }

    // The numbers of a tab-separated data file: each named column (the header
    // is the first line, a comment) over the data lines.
    static std::map<std::string, std::vector<double>> spalten(const std::string& name) {
        std::map<std::string, std::vector<double>> ergebnis;
        const std::vector<std::string> zeilen =
            prozess::zeilen(prozess::lies(geteilt.ordner->datei(name)));
        std::vector<std::string> namen;
        for (const std::string& zeile : zeilen) {
            std::istringstream ein(zeile);
            std::vector<std::string> felder;
            for (std::string feld; std::getline(ein, feld, '\t');)
                felder.push_back(feld);
            if (namen.empty()) {
                namen = felder;
                namen[0] = namen[0].substr(2); // "# "
            } else if (!zeile.empty() && zeile[0] != '#') {
                for (std::size_t i = 0; i < felder.size() && i < namen.size(); ++i)
                    ergebnis[namen[i]].push_back(std::stod(felder[i]));
            }
        }
        return ergebnis;
    }

    static prozess::GeteilterLauf geteilt;
};
prozess::GeteilterLauf BilderEinesAnderenModells::geteilt;

// The map spans the grid of karte.tsv (for this model C2 from about 3500 to
// 98000 N/m, D2 from 168 to 8400 N·s/m), not the default model's 0.5…14 and
// 0.1…5, and its title names the model.
TEST_F(BilderEinesAnderenModells, KarteSpanntDasRasterDerDaten) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const auto karte = spalten("karte.tsv");
    const std::vector<double>& c2 = karte.at("C2");
    const std::vector<double>& d2 = karte.at("D2");
    const Zeichnung z = zeichne("karte");
    EXPECT_NEAR(z.xMin, *std::min_element(c2.begin(), c2.end()), 1e-6 * c2.back());
    EXPECT_NEAR(z.xMax, *std::max_element(c2.begin(), c2.end()), 1e-6 * c2.back());
    EXPECT_NEAR(z.yMin, *std::min_element(d2.begin(), d2.end()), 1e-6 * d2.back());
    EXPECT_NEAR(z.yMax, *std::max_element(d2.begin(), d2.end()), 1e-6 * d2.back());
    EXPECT_NE(z.einstellungen.find("m_1 = 20000, c_1 = 3.15827e+06"), std::string::npos);
}

// The detuned peaks of the search and of the user's pair lie within the
// picture's V axis, which is no wider than twice the largest peak; the title
// names the excitation and the model's μ and ζ1.
TEST_F(BilderEinesAnderenModells, VerstimmungZeigtDieSpitzenDerDaten) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const auto kurven = spalten("verstimmung.tsv");
    const Zeichnung z = zeichne("verstimmung");
    double groesste = 0;
    for (const auto& [name, werte] : kurven) {
        if (name == "c1_factor")
            continue;
        groesste = std::max(groesste, *std::max_element(werte.begin(), werte.end()));
        if (name != "search" && name != "pair 60000,900")
            continue;
        EXPECT_LE(z.yMin, *std::min_element(werte.begin(), werte.end())) << name;
        EXPECT_GE(z.yMax, *std::max_element(werte.begin(), werte.end())) << name;
    }
    EXPECT_GT(z.yMin, 0.0);
    EXPECT_LT(z.yMax, 2 * groesste);
    EXPECT_NEAR(z.xMin, 0.7, 1e-12);
    EXPECT_NEAR(z.xMax, 1.3, 1e-12);
    EXPECT_NE(z.einstellungen.find("(ground acceleration)"), std::string::npos);
    EXPECT_NE(z.einstellungen.find("μ = 0.02, ζ_1 = 0.005"), std::string::npos);
}

// The frequency response holds the user's pair and the least peak, each
// column named as its row: no sampled value lies above the row's exact peak
// (the maximum over all ω > 0), and the sweep's 1000 intervals come within
// 1 % of it (the peak lies inside 0.2 … 2 ω1: ωa = √(60000/400) ≈ 0.97·ω1).
TEST_F(BilderEinesAnderenModells, FrequenzgangHatDasPaarUndDieKleinsteSpitze) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const auto kurven = spalten("frequenzgang.tsv");
    std::map<std::string, double> spitzen;
    std::size_t spitzeSpalte = 0;
    const std::string tabelle = prozess::lies(geteilt.ordner->datei("abstimmungen.tsv"));
    for (const std::string& zeile : prozess::zeilen(tabelle)) {
        std::vector<std::string> felder;
        std::istringstream ein(zeile);
        for (std::string feld; std::getline(ein, feld, '\t');)
            felder.push_back(feld);
        if (felder.empty())
            continue;
        if (felder[0] == "# name")
            spitzeSpalte = static_cast<std::size_t>(
                std::find(felder.begin(), felder.end(), "peak") - felder.begin());
        else if (felder[0][0] != '#' && spitzeSpalte < felder.size())
            spitzen[felder[0]] = std::stod(felder[spitzeSpalte]);
    }
    for (const char* name : {"pair 60000,900", "optimum-peak"}) {
        ASSERT_EQ(kurven.count(name), 1u) << name;
        ASSERT_EQ(spitzen.count(name), 1u) << name;
        const double groesste = *std::max_element(kurven.at(name).begin(), kurven.at(name).end());
        EXPECT_LE(groesste, spitzen.at(name) * (1 + 1e-9)) << name;
        EXPECT_GT(groesste, spitzen.at(name) * 0.99) << name;
    }
}

// The free vibration's title names this run's release and the time axis its
// span; the frequency response's title the excitation.
TEST_F(BilderEinesAnderenModells, TitelNennenDenLaufUndDieAnregung) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const Zeichnung abklingen = zeichne("abklingen");
    EXPECT_NE(abklingen.einstellungen.find("release from x_1 = 0.2, v_1 = 0.1"), std::string::npos)
        << abklingen.einstellungen.substr(0, 2000);
    EXPECT_NEAR(abklingen.xMin, 0, 1e-12);
    EXPECT_NEAR(abklingen.xMax, 2000 * 0.005, 1e-9); // the last line, before step 2001
    const Zeichnung frequenzgang = zeichne("frequenzgang");
    EXPECT_NE(frequenzgang.einstellungen.find("under a harmonic ground acceleration"),
              std::string::npos);
}

// A pair's key in the pictures names it by its values, read back from
// abstimmungen.tsv by its row's name "pair 60000,900" (a name with a blank):
// "pair (60000, 900)", as the table writes it; a rule by its name for people.
TEST_F(BilderEinesAnderenModells, SchluesselNennenDasPaar) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    std::ofstream(geteilt.ordner->datei("schluessel.gp"))
        << "ordner = \"" << PLOTS_ORDNER << "/\"\n"
        << "load ordner.\"tilger.gp\"\n"
           "set print \"-\"\n"
           "print leute(\"pair 60000,900\").paar(\"pair 60000,900\")\n"
           "print leute(\"fixed-points-base\")\n";
    const prozess::Lauf lauf =
        prozess::starte(GNUPLOT_PROGRAMM, *geteilt.ordner, {"schluessel.gp"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(lauf.ausgabe, "pair (60000, 900)\nfixed points (base)\n");
}

// tilger-bilder draws every picture whose data the folder holds and names
// each; a folder without data and a bad command line are refused.
TEST_F(BilderEinesAnderenModells, TilgerBilderZeichnetDenOrdner) {
    ASSERT_EQ(geteilt.lauf.status, 0) << geteilt.lauf.meldungen;
    const std::string programm = std::string(BILDER_ORDNER) + "/tilger-bilder";
    const prozess::Lauf lauf = prozess::starte(programm, *geteilt.ordner, {"."});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    EXPECT_EQ(lauf.ausgabe,
              "./frequenzgang.png\n./abklingen.png\n./karte.png\n./verstimmung.png\n");
    for (const char* bild : {"frequenzgang.png", "abklingen.png", "karte.png", "verstimmung.png"})
        pruefePng(geteilt.ordner->datei(bild));

    prozess::Ordner leer;
    const prozess::Lauf ohneDaten = prozess::starte(programm, leer);
    EXPECT_EQ(ohneDaten.status, 1);
    EXPECT_EQ(ohneDaten.meldungen,
              "tilger-bilder: .: no data of verlauf, abstimmung, vergleich or auslegung\n");
    const prozess::Lauf falsch = prozess::starte(programm, leer, {"--farbig"});
    EXPECT_EQ(falsch.status, 2);
    EXPECT_EQ(falsch.meldungen, "tilger-bilder: --farbig: unknown option (try --help)\n");
}

#endif

} // namespace
