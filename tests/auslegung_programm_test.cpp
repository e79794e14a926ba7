// auslegung as a process: the footbridge's report and JSON from a model file,
// bad command lines and model files, and a standard output that cannot be
// written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "hilfen.h"
#include "prozess.h"

namespace {

const double pi = 3.14159265358979323846;

// The footbridge (20000 kg, 2 Hz, ζ1 = 0.005, μ = 0.02, 280 N) as m1, c1, d1, m2.
std::string fussgaengerbruecke() {
    // Solves the usual formulas for the spring and the damper: c1 = m1·ω1² with ω1 = 2π·2 Hz = 4π
    // 1/s gives about 3.158e6 N/m, and d1 = 2·ζ1·√(c1·m1) gives about 2513.3 N·s/m.
    const double m1 = 20000, c1 = m1 * (4 * pi) * (4 * pi), d1 = 2 * 0.005 * std::sqrt(c1 * m1);
    char text[300];
    // %.17g writes enough digits for a double to be read back as the same value, so the process
    // computes with exactly these c1 and d1; the tolerances of 1e-12 below depend on that.
    std::snprintf(text, sizeof text,
                  "m1 = 20000.0\nc1 = %.17g\nd1 = %.17g\nm2 = 400.0\namplitude = 280.0\n"
                  "uncertainty = 0.1\nlimit = 0.0015\n",
                  c1, d1);
    return text;
}

// The stream is a temporary that lives only to the end of the statement, so the file is flushed
// and closed on return, and a process started next finds its whole content.
void schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Both runs of the footbridge: the report and --json.
class Bruecke : public testing::Test {
  protected:
    // Runs once for the suite: the tests of this fixture read the two results and must not change
    // them. The model file has to be written before the first run, as both runs name it relative
    // to the folder.
    static void SetUpTestSuite() {
        ordner = new prozess::Ordner;
        schreibe(ordner->datei("bruecke.toml"), fussgaengerbruecke());
        bericht = prozess::starte(AUSLEGUNG_PROGRAMM, *ordner, {"--model", "bruecke.toml"});
        json = prozess::starte(AUSLEGUNG_PROGRAMM, *ordner, {"--model", "bruecke.toml", "--json"});
    }
    static void TearDownTestSuite() { delete ordner; }
    // A pointer, so that the folder is made in SetUpTestSuite and ends in TearDownTestSuite
    // instead of living from program start to program exit.
    static prozess::Ordner* ordner;
    // Within the fixture's tests the name json means this run, which is why the library's type is
    // written out as nlohmann::json there.
    static prozess::Lauf bericht, json;
};
prozess::Ordner* Bruecke::ordner = nullptr;
prozess::Lauf Bruecke::bericht;
prozess::Lauf Bruecke::json;

TEST_F(Bruecke, JsonMitDenZahlenDerAufgabe) {
    ASSERT_EQ(json.status, 0) << json.meldungen;
    EXPECT_EQ(json.meldungen, "");
    // parse throws on malformed text, so stray output before or after the document also fails the
    // test.
    const nlohmann::json j = nlohmann::json::parse(json.ausgabe);
    EXPECT_NEAR(j["structure"]["frequency_hz"].get<double>(), 2.0, 1e-12);
    EXPECT_NEAR(j["structure"]["damping_ratio"].get<double>(), 0.005, 1e-12);
    // The model file sets uncertainty = 0.1, so designs are ranked by their worst peak over the
    // band. The best of them still reaches 0.00170294 m, above the limit of 0.0015 m, hence false
    // on the next line.
    EXPECT_EQ(j["recommended"], "optimum-robust");
    EXPECT_EQ(j["meets_limit"], false);
    std::vector<std::string> namen;
    for (const auto& d : j["designs"])
        namen.push_back(d["name"]);
    const std::vector<std::string> soll = {"den-hartog",   "h-infinity",    "h2",
                                           "ioi-ikeda",    "sadek",         "fastest-decay",
                                           "optimum-peak", "optimum-robust"};
    // The order matters as well as the names: the lines below take optimum-peak as designs[6] and
    // optimum-robust as designs[7], so a different list has to stop the test here.
    ASSERT_EQ(namen, soll);
    // Tolerances are relative, each written as a factor times the expected figure. The three
    // numbers belong together: 0.979387·2 Hz = 1.958774 Hz, and 400 kg·(2π·1.958774)² is about
    // 60588 N/m.
    const auto& spitze = j["designs"][6];
    EXPECT_NEAR(spitze["frequency_ratio"].get<double>(), 0.979387, 1e-5 * 0.979387);
    EXPECT_NEAR(spitze["frequency_hz"].get<double>(), 1.958774, 1e-5 * 1.958774);
    EXPECT_NEAR(spitze["stiffness"].get<double>(), 60588.3, 1e-5 * 60588.3);
    EXPECT_NEAR(spitze["peak_displacement"].get<double>(), 0.000820461, 1e-6 * 0.000820461);
    // The position of this optimum is compared to 1e-4, its worst peak to 1e-6. The ratio 0.93130
    // is the 1.8626 Hz of the text report divided by f1 = 2 Hz.
    const auto& robust = j["designs"][7];
    EXPECT_NEAR(robust["frequency_ratio"].get<double>(), 0.93130, 1e-4 * 0.93130);
    EXPECT_NEAR(robust["damping_ratio"].get<double>(), 0.13662, 1e-4 * 0.13662);
    EXPECT_NEAR(robust["worst_displacement"].get<double>(), 0.00170294, 1e-6 * 0.00170294);
    for (const char* feld :
         {"name", "mass", "frequency_hz", "frequency_ratio", "damping_ratio", "stiffness",
          "damping", "peak_displacement", "peak_displacement_hz", "peak_acceleration",
          "peak_stroke", "worst_displacement", "worst_acceleration", "worst_stroke"})
        EXPECT_TRUE(robust.contains(feld)) << feld;
    // The least mass ratio meets the limit exactly with the recommended design.
    EXPECT_GT(j["least_mass_ratio"].get<double>(), 0.02);
    // The design at the least mass ratio sits on the limit itself, so its worst peak is 0.0015 m
    // rather than something below it. The ratio must exceed the model's 0.02, which misses the
    // limit.
    EXPECT_NEAR(j["least_mass_design"]["worst_displacement"].get<double>(), 0.0015, 1e-9);
    EXPECT_NEAR(j["least_mass_design"]["mass"].get<double>(),
                20000 * j["least_mass_ratio"].get<double>(), 1e-9);
    // The bare structure: 280 N/c1 times 1/(2ζ1√(1 − ζ1²)).
    const double statisch = 280 / (20000 * (4 * pi) * (4 * pi));
    EXPECT_NEAR(j["bare"]["peak_displacement"].get<double>(),
                statisch / (2 * 0.005 * std::sqrt(1 - 0.005 * 0.005)), 1e-12);
}

// Looks for pieces of text only, so the layout around them may change. The numbers follow from the
// model: the band 0.9 to 1.1 around 2 Hz is 1.8 to 2.2 Hz. A missing piece prints the whole
// report.
TEST_F(Bruecke, BerichtMitEinheiten) {
    ASSERT_EQ(bericht.status, 0) << bericht.meldungen;
    const std::string& a = bericht.ausgabe;
    for (const char* text :
         {"modal mass 20000 kg", "frequency f1 = 2 Hz", "damping ratio 0.005",
          "a harmonic force of 280 N", "from 0.9 to 1.1 f1 (1.8 Hz to 2.2 Hz)",
          "Recommended: optimum-robust (least worst-case peak): absorber 400 kg at 1.86259 Hz",
          "worst-case peak displacement 0.00170294 m",
          "Limit: worst-case peak displacement \u2264 0.0015 m: not met by optimum-robust",
          "Least mass ratio that meets the limit with optimum-robust: 0.0240934", "N\u00b7s/m",
          "m/s\u00b2"})
        EXPECT_NE(a.find(text), std::string::npos) << text << "\n" << a;
}

// The least-mass design's line names its stroke too, the rattle space it
// needs: the --json's worst_stroke to the report's six digits.
TEST_F(Bruecke, KleinsteMasseMitHub) {
    ASSERT_EQ(json.status, 0) << json.meldungen;
    const nlohmann::json j = nlohmann::json::parse(json.ausgabe);
    char hub[32];
    std::snprintf(hub, sizeof hub, "%.6g", j["least_mass_design"]["worst_stroke"].get<double>());
    const std::string& a = bericht.ausgabe;
    const std::size_t zeile = a.find("Least mass ratio that meets the limit with");
    ASSERT_NE(zeile, std::string::npos) << a;
    EXPECT_EQ(a.substr(zeile, a.find('\n', zeile) - zeile)
                  .find(std::string("worst-case peak stroke ") + hub + " m"),
              a.find('\n', zeile) - zeile - std::strlen("worst-case peak stroke  m") -
                  std::strlen(hub))
        << a.substr(zeile);
}

// The vertical footbridge (span 50 m, deck 3 m wide, 1500 kg/m, so
// M* = 1500·50/2 kg for the half-sine scaled to 1), for the bad files below.
#define BRUECKE                                                                                    \
    "mass = 37500.0\nfrequency = 1.9\ndamping_ratio = 0.005\nmass_ratio = 0.02\n"                  \
    "deck_length = 50.0\ndeck_width = 3.0\nmode_shape = \"half-sine\"\ndirection = \"vertical\"\n"

// One refused call. With datei null no model file is written and the case rests on its arguments
// alone; otherwise the content goes to m.toml and the messages refer to it by that name.
struct Aufruf {
    const char* name;
    std::vector<std::string> argumente;
    const char* datei; // the model file's content, where the case has one
    const char* wert;  // what the message must name
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const Aufruf& a, std::ostream* os) {
    *os << a.name;
}

class FalscheEingabe : public testing::TestWithParam<Aufruf> {};

// Exit status 2, one line naming the option or key, and nothing written.
TEST_P(FalscheEingabe, EineZeileUndNichtsGeschrieben) {
    // A new folder for each case, because the last check counts what the run has left in it.
    prozess::Ordner ordner;
    // With --pictures (where the case has none), which must not be made either.
    std::vector<std::string> argumente = GetParam().argumente;
    // bilder_leer brings its own --pictures with an empty value. Adding a second one would turn it
    // into a case of a repeated option, which the table tests separately with --limit.
    if (std::find(argumente.begin(), argumente.end(), "--pictures") == argumente.end())
        argumente.insert(argumente.end(), {"--pictures", "bilder"});
    // The test is on null, not on empty text. datei_fehlt keeps null here and passes its own
    // --model, so the file it names really does not exist.
    if (GetParam().datei != nullptr) {
        schreibe(ordner.datei("m.toml"), GetParam().datei);
        argumente.insert(argumente.begin(), {"--model", "m.toml"});
    }
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.ausgabe, "");
    // Fatal, since the two checks below assume a single message line.
    ASSERT_EQ(prozess::zeilen(lauf.meldungen).size(), 1u) << lauf.meldungen;
    // rfind with start position 0 can match only at the very beginning, so the result 0 means that
    // the message starts with the program's name.
    EXPECT_EQ(lauf.meldungen.rfind("auslegung: ", 0), 0u) << lauf.meldungen;
    EXPECT_NE(lauf.meldungen.find(GetParam().wert), std::string::npos) << lauf.meldungen;
    // m.toml is left out of the count, so cases with and without a model file expect the same
    // number. A folder bilder made by the refused run would raise it to 3.
    std::size_t dateien = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad))
        dateien += eintrag.path().filename() != "m.toml" ? 1 : 0;
    EXPECT_EQ(dateien, 2u); // stdout and stderr
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FalscheEingabe,
    testing::Values(
        Aufruf{"unsicherheit_eins", {"--uncertainty", "1"}, nullptr, "--uncertainty 1"},
        Aufruf{"unsicherheit_negativ", {"--uncertainty", "-0.1"}, nullptr, "--uncertainty -0.1"},
        Aufruf{"unsicherheit_text", {"--uncertainty", "ten"}, nullptr, "--uncertainty ten"},
        Aufruf{"grenze_null", {"--limit", "0"}, nullptr, "--limit 0"},
        Aufruf{"grenze_negativ", {"--limit", "-1e-3"}, nullptr, "--limit -1e-3"},
        Aufruf{"grenze_unendlich", {"--limit", "inf"}, nullptr, "--limit inf"},
        Aufruf{"amplitude_null", {"--amplitude", "0"}, nullptr, "--amplitude 0"},
        Aufruf{"amplitude_leer", {"--amplitude", ""}, nullptr, "--amplitude ''"},
        Aufruf{"antwort_falsch", {"--response", "velocity"}, nullptr, "--response velocity"},
        Aufruf{"anregung_falsch", {"--excitation", "wind"}, nullptr, "--excitation wind"},
        Aufruf{"json_mit_wert", {"--json=maybe"}, nullptr, "--json takes no value"},
        Aufruf{"json_aus", {"--json=0"}, nullptr, "--json takes no value"},
        Aufruf{"grenze_zweimal", {"--limit", "1", "--limit", "2"}, nullptr, "--limit"},
        Aufruf{"unbekannt", {"--speed"}, nullptr, "--speed"},
        Aufruf{"datei_unsicherheit", {}, "uncertainty = 1.5\n", "m.toml:1: uncertainty"},
        Aufruf{"datei_antwort_zahl", {}, "response = 3\n", "m.toml:1: response"},
        Aufruf{"datei_antwort_falsch", {}, "response = \"stroke\"\n", "m.toml:1: response"},
        Aufruf{"datei_grenze_text", {}, "limit = \"1 mm\"\n", "m.toml:1: limit"},
        Aufruf{"datei_amplitude", {}, "\namplitude = -280\n", "m.toml:2: amplitude"},
        Aufruf{"datei_unbekannt", {}, "frequency_hz = 2\n", "unknown key 'frequency_hz'"},
        Aufruf{"datei_fehlt", {"--model", "fehlt.toml"}, nullptr, "cannot read fehlt.toml"},
        Aufruf{"bilder_leer", {"--pictures", ""}, nullptr, "--pictures ''"},
        // Numbers beyond the range where the design's numbers stay within
        // double: 4.9e-324 kg gives ω1 = √(27/4.9e-324) = 2.3e162 1/s, 1e300 kg
        // f1 = 8e-151 Hz, and a spring of 1.2e-318 N/m is subnormal.
        Aufruf{"masse_subnormal",
               {"--mass", "4.9e-324", "--c1", "27", "--m2", "1"},
               nullptr,
               "m1 = 4.94e-324 kg (--m1, --mass)"},
        Aufruf{"masse_riesig",
               {"--mass", "1e300", "--c1", "27", "--m2", "1"},
               nullptr,
               "m1 = 1e+300 kg (--m1, --mass)"},
        Aufruf{"frequenz_winzig",
               {"--m1", "3", "--frequency", "1e-160", "--m2", "1"},
               nullptr,
               "(--c1, --frequency)"},
        Aufruf{"tilgermasse_riesig", {"--m2", "1e308"}, nullptr, "m2 = 1e+308 kg"},
        Aufruf{"daempfung_riesig", {"--d1", "1e308"}, nullptr, "(--d1, --damping-ratio)"},
        Aufruf{"massenverhaeltnis_riesig",
               {"--m1", "3", "--c1", "27", "--mass-ratio", "1e300"},
               nullptr,
               "(--m2, --mass-ratio)"},
        Aufruf{"massenverhaeltnis_gross",
               {"--m1", "3", "--c1", "27", "--mass-ratio", "2000"},
               nullptr,
               "\u03bc = m2/m1 = 2e+03"},
        Aufruf{"massenverhaeltnis_klein",
               {"--m1", "3", "--c1", "27", "--mass-ratio", "1e-13"},
               nullptr,
               "\u03bc = m2/m1 = 1e-13"},
        Aufruf{"amplitude_winzig", {"--amplitude", "1e-200"}, nullptr, "amplitude = 1e-200 N"},
        Aufruf{"boden_kraft_riesig",
               {"--m1", "1e60", "--c1", "1e62", "--m2", "1e59", "--excitation", "base",
                "--amplitude", "1e50"},
               nullptr,
               "the force P = 1e+110 N"},
        // A footbridge: its essentials, the contradictions, what a footbridge
        // cannot be, and its values, each naming the key where it came from.
        Aufruf{"bruecke_deck_zweimal",
               {},
               BRUECKE "traffic_class = \"TC3\"\ndeck_area = 150.0\n",
               "m.toml: deck_area and deck_length both give the deck's area; give one of them"},
        Aufruf{"bruecke_deck_optionen",
               {"--deck-area", "150", "--deck-width", "3"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--deck-area and --deck-width both give the deck's area"},
        Aufruf{"bruecke_breite_fehlt",
               {},
               "mass = 37500.0\nfrequency = 1.9\ndamping_ratio = 0.005\nmass_ratio = 0.02\n"
               "deck_length = 50.0\nmode_shape = \"half-sine\"\ntraffic_class = \"TC3\"\n"
               "direction = \"vertical\"\n",
               "m.toml: missing deck_width (deck_length given: a footbridge names"},
        Aufruf{"bruecke_form_zweimal",
               {},
               BRUECKE "traffic_class = \"TC3\"\nmean_abs_shape = 0.6\n",
               "m.toml: mode_shape and mean_abs_shape both give the mode's shape"},
        Aufruf{"bruecke_verkehr_zweimal",
               {"--traffic-class", "TC3", "--pedestrian-density", "0.4"},
               BRUECKE,
               "--traffic-class and --pedestrian-density both give the traffic"},
        // The direction sets the load per pedestrian, ψ and the limits: no default.
        Aufruf{"bruecke_richtung_fehlt",
               {},
               "mass = 37500.0\nfrequency = 1.9\ndamping_ratio = 0.005\nmass_ratio = 0.02\n"
               "deck_area = 150.0\nmode_shape = \"half-sine\"\ntraffic_class = \"TC3\"\n",
               "m.toml: missing direction (deck_area given: a footbridge names its mode's "
               "direction"},
        Aufruf{"bruecke_verkehr_fehlt",
               {},
               BRUECKE,
               "m.toml: missing traffic_class or pedestrian_density"},
        Aufruf{"bruecke_daempfung_fehlt",
               {"--mass", "37500", "--frequency", "1.9", "--mass-ratio", "0.02", "--deck-area",
                "150", "--mode-shape", "half-sine", "--traffic-class", "TC3", "--direction",
                "vertical"},
               nullptr,
               "missing --damping-ratio or --d1 (--deck-area given: a footbridge names"},
        Aufruf{"bruecke_nur_deck",
               {"--deck-area", "150"},
               nullptr,
               "missing --direction, --mass or --m1, --frequency or --c1, --damping-ratio or --d1, "
               "--mass-ratio or --m2, --mode-shape, or --mean-abs-shape and "
               "--mean-square-shape, --traffic-class or --pedestrian-density"},
        Aufruf{"bruecke_amplitude",
               {"--amplitude", "280"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--amplitude given beside deck_length: a footbridge's load is its pedestrians'"},
        Aufruf{"bruecke_boden",
               {},
               BRUECKE "traffic_class = \"TC3\"\nexcitation = \"base\"\n",
               "m.toml: excitation given beside deck_length"},
        Aufruf{"bruecke_weg",
               {"--response", "displacement"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--response given beside deck_length: a footbridge is judged by its peak "
               "acceleration"},
        Aufruf{"bruecke_grenze_und_klasse",
               {"--limit", "0.7"},
               BRUECKE "traffic_class = \"TC3\"\ncomfort_class = \"CL2\"\n",
               "--limit and comfort_class both set the limit; give one of them"},
        Aufruf{"bruecke_grenze",
               {},
               BRUECKE "traffic_class = \"TC3\"\nlimit = 0.7\n",
               "m.toml: limit given beside deck_length: a footbridge's limit is its comfort "
               "class's"},
        // The use case's refusals, named by the keys the user gave.
        Aufruf{"bruecke_d1_null",
               {"--d1", "0"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--d1 gives damping_ratio = 0: expected"},
        Aufruf{"bruecke_deck_riesig",
               {"--deck-length", "1e300", "--deck-width", "1e300"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--deck-length and --deck-width give deck_area = inf: expected"},
        // 1e300 m by 3 m: the modal force 280·n′·S·2/π is 1.67e152 N.
        Aufruf{"bruecke_kraft_riesig",
               {"--deck-length", "1e300"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "amplitude = 1.67e+152 N lies outside 1e-100 \u2026 1e+100 (the amplitude is the "
               "pedestrians' modal force"},
        Aufruf{"bruecke_cl4",
               {},
               BRUECKE "traffic_class = \"TC3\"\ncomfort_class = \"CL4\"\n",
               "m.toml:10: comfort_class = \"CL4\": expected CL1, CL2 or CL3 (CL4 has no "
               "limit to meet"},
        // A string that is no class is told the classes, not that a string was expected.
        Aufruf{"bruecke_tc6_datei",
               {},
               BRUECKE "traffic_class = \"TC6\"\n",
               "m.toml:9: traffic_class = \"TC6\": expected TC1, TC2, TC3, TC4 or TC5"},
        Aufruf{"bruecke_tc6",
               {"--traffic-class", "TC6"},
               BRUECKE,
               "--traffic-class TC6: expected TC1, TC2, TC3, TC4 or TC5"},
        Aufruf{"bruecke_dichte_negativ",
               {"--pedestrian-density", "-0.5"},
               BRUECKE,
               "--pedestrian-density -0.5: expected a finite number > 0"},
        Aufruf{"bruecke_dichte_ueber_tc5",
               {"--pedestrian-density", "10"},
               BRUECKE,
               "--pedestrian-density 10: expected a finite density > 0 and \u2264 1.5 "
               "pedestrians/m\u00b2"},
        Aufruf{
            "bruecke_psi_ungeordnet",
            {},
            BRUECKE "traffic_class = \"TC3\"\npsi = [[2.1, 1], [1.7, 1]]\n",
            "m.toml:10: psi = [[2.1, 1], [1.7, 1]]: expected an array of [FREQUENCY, PSI] pairs"},
        Aufruf{"bruecke_psi_negativ",
               {"--psi", "1.25:0,1.7:-1"},
               BRUECKE "traffic_class = \"TC3\"\n",
               "--psi 1.25:0,1.7:-1: expected breakpoints FREQUENCY:PSI"},
        // |φ| ≤ 1 gives mean φ² ≤ mean |φ|, and (mean |φ|)² ≤ mean φ²: 0.3² > 0.05.
        Aufruf{"bruecke_formmittel",
               {"--mean-abs-shape", "0.3", "--mean-square-shape", "0.05"},
               "mass = 37500.0\nfrequency = 1.9\ndamping_ratio = 0.005\nmass_ratio = 0.02\n"
               "deck_area = 150.0\ntraffic_class = \"TC3\"\ndirection = \"vertical\"\n",
               "--mean-abs-shape 0.3 and --mean-square-shape 0.05 contradict"}),
    NachName());

// Returns one vector for each data row; header lines starting with # and empty lines are skipped.
// A field that does not begin with a number makes std::stod throw, which fails the calling test.
// Row lengths are not checked here, so callers must do that before indexing by column.
std::vector<std::vector<double>> liesTsv(const std::string& pfad) {
    std::vector<std::vector<double>> zeilen;
    for (const std::string& zeile : prozess::zeilen(prozess::lies(pfad))) {
        if (zeile.empty() || zeile[0] == '#')
            continue;
        std::vector<double> werte;
        std::istringstream ein(zeile);
        for (std::string feld; std::getline(ein, feld, '\t');)
            werte.push_back(std::stod(feld));
        zeilen.push_back(werte);
    }
    return zeilen;
}

// Makes its own run with --pictures and compares it with the shared --json run of the fixture. The
// target a/b does not exist beforehand, so both levels have to be created by the program.
TEST_F(Bruecke, Bilddaten) {
    prozess::Ordner hier;
    schreibe(hier.datei("bruecke.toml"), fussgaengerbruecke());
    const prozess::Lauf lauf = prozess::starte(
        AUSLEGUNG_PROGRAMM, hier, {"--model", "bruecke.toml", "--pictures", "a/b", "--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    // Byte for byte the same JSON as without pictures: writing them must add nothing to standard
    // output.
    EXPECT_EQ(lauf.ausgabe, json.ausgabe);
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    const std::string info = prozess::lies(hier.datei("a/b/auslegung.tsv"));
    EXPECT_NE(info.find("title\tstructure 20000 kg at 2 Hz, damping ratio 0.005; absorber 400 kg"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("recommended\toptimum-robust\n"), std::string::npos);
    EXPECT_NE(info.find("designs\t8\n"), std::string::npos);

    // The bare structure's displacement in closed form, (F/c1)/√((1 − Ω²)² + (2ζ1Ω)²);
    // no absorber's column exceeds its exact peak, and the densest rows come close.
    const std::string kopf = "# frequency_hz\tbare_displacement\trecommended_displacement\t"
                             "least-peak_displacement\tbare_acceleration\t"
                             "recommended_acceleration\tleast-peak_acceleration\n";
    // The expected header includes its line end, so an additional column would be noticed, not
    // only a renamed one.
    EXPECT_EQ(prozess::lies(hier.datei("a/b/auslegung-frequenzgang.tsv")).substr(0, kopf.size()),
              kopf);
    const auto gang = liesTsv(hier.datei("a/b/auslegung-frequenzgang.tsv"));
    // Fatal, like the check of the row length below, as the columns are then read by fixed index.
    ASSERT_EQ(gang.size(), 1601u);
    const double statisch = 280 / (20000 * (4 * pi) * (4 * pi));
    double groesste[2] = {0, 0};
    for (const auto& zeile : gang) {
        ASSERT_EQ(zeile.size(), 7u);
        // o is the frequency over f1 = 2 Hz, z the structure's damping ratio ζ1.
        const double o = zeile[0] / 2, z = 0.005;
        const double soll = statisch / std::sqrt((1 - o * o) * (1 - o * o) + 4 * z * z * o * o);
        EXPECT_NEAR(zeile[1], soll, 1e-10 * soll) << zeile[0];
        // For a harmonic motion the acceleration is ω² times the displacement, at 2 Hz about 158
        // times. The tolerance uses a round 1e3 in place of ω², so there it amounts to about 6e-10
        // of the value.
        EXPECT_NEAR(zeile[4], soll * (2 * pi * zeile[0]) * (2 * pi * zeile[0]), 1e-10 * soll * 1e3);
        groesste[0] = std::max(groesste[0], zeile[2]);
        groesste[1] = std::max(groesste[1], zeile[3]);
    }
    // Same order as groesste: first the recommended design, designs[7], then the least-peak one,
    // designs[6].
    const double exakt[2] = {j["designs"][7]["peak_displacement"],
                             j["designs"][6]["peak_displacement"]};
    for (int i = 0; i < 2; ++i) {
        // The two bounds differ on purpose in width: a sampled value can exceed the exact peak
        // only by rounding, hence 1e-11, but the peak may fall between two rows, so the largest
        // sample may lie up to 0.1 % below it.
        EXPECT_LE(groesste[i], exakt[i] * (1 + 1e-11));
        EXPECT_GE(groesste[i], exakt[i] * (1 - 1e-3));
    }
    // Over r: at r = 1 each design's nominal peak, in the band never above its worst.
    const auto band = liesTsv(hier.datei("a/b/auslegung-band.tsv"));
    // With 161 rows, index 80 is the middle one, with 80 rows on each side; it must hold r = 1
    // exactly.
    ASSERT_EQ(band.size(), 161u);
    EXPECT_EQ(band[80][0], 1.0);
    // Column 0 is r and column 1 the bare structure, so design d stands in column d + 2.
    for (std::size_t d = 0; d < 8; ++d) {
        const double nominal = j["designs"][d]["peak_displacement"];
        const double schlimmste = j["designs"][d]["worst_displacement"];
        EXPECT_NEAR(band[80][d + 2], nominal, 1e-11 * nominal);
        for (const auto& zeile : band) {
            // worst_displacement covers the uncertainty of 0.1 only. Rows outside 0.9 to 1.1 may
            // exceed it and are therefore not compared.
            if (zeile[0] >= 0.9 && zeile[0] <= 1.1) {
                EXPECT_LE(zeile[d + 2], schlimmste * (1 + 1e-11)) << zeile[0];
            }
        }
    }
    // The first row is at r = 0.8: the stiffness falls to 0.8² = 0.64 of c1 while ζ1 stays 0.005,
    // so the bare peak grows from 8.866e-3 m to about 0.01385 m.
    EXPECT_NEAR(band[0][1], statisch / (0.64 * 2 * 0.005 * std::sqrt(1 - 0.005 * 0.005)), 1e-12);
}

// With u = 0 the recommended design is the least-peak one: its two columns
// still carry distinct names, by role, and equal values.
TEST(AuslegungProgramm, BilderOhneUnsicherheitMitEigenenSpalten) {
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--pictures", "p"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const std::string text = prozess::lies(ordner.datei("p/auslegung-frequenzgang.tsv"));
    // Takes the header without its leading "# " and without the line end: with the line break at
    // position n these are the n − 2 characters from position 2.
    std::istringstream kopf(text.substr(2, text.find('\n') - 2));
    std::vector<std::string> namen;
    for (std::string name; std::getline(kopf, name, '\t');)
        namen.push_back(name);
    ASSERT_EQ(namen.size(), 7u);
    // Each pair is compared once, 21 pairs for 7 names.
    for (std::size_t i = 0; i < namen.size(); ++i)
        for (std::size_t k = i + 1; k < namen.size(); ++k)
            EXPECT_NE(namen[i], namen[k]);
    for (const auto& zeile : liesTsv(ordner.datei("p/auslegung-frequenzgang.tsv"))) {
        // Compared with ==, without a tolerance: both columns describe the same design, so any
        // difference means that they were not computed from the same numbers.
        EXPECT_EQ(zeile[2], zeile[3]);
        EXPECT_EQ(zeile[5], zeile[6]);
    }
}

TEST(AuslegungProgramm, BilderordnerIstEineDatei) {
    prozess::Ordner ordner;
    schreibe(ordner.datei("datei"), "x");
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--pictures", "datei"});
    // Status 1, not 2: the command line is well formed and it is the file system that refuses.
    // Only the start of the message is compared, as the system's reason follows it.
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen.rfind("auslegung: cannot create datei: ", 0), 0u) << lauf.meldungen;
    EXPECT_EQ(prozess::lies(ordner.datei("datei")), "x");
}

// A set that cannot be written whole leaves the old one as it was, and
// nothing on standard output.
TEST(AuslegungProgramm, BilderGanzOderGarNicht) {
    // One way to make the writing fail after an older set already exists. Each case names the file
    // at which the failure has to be reported.
    struct Fall {
        const char* name;
        bool ordnerStattDatei; // auslegung-band.tsv made a folder
        long dateigroesse;     // 100 kB: the first file fits, the frequency response not
        const char* meldung;
    };
    const Fall faelle[] = {
        {"ordner_statt_datei", true, 0,
         "auslegung: cannot write bilder/auslegung-band.tsv: Is a directory\n"},
        {"volle_platte", false, 100000,
         "auslegung: cannot write bilder/auslegung-frequenzgang.tsv: File too large\n"}};
    for (const Fall& f : faelle) {
        prozess::Ordner ordner;
        // Writes the old set, which the failing run below must leave alone; without it there would
        // be nothing to compare.
        ASSERT_EQ(prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--pictures", "bilder"}).status, 0);
        // A folder under the name of an output file cannot be replaced by a file, which gives the
        // error "Is a directory" without depending on the permissions of the user who runs the
        // test.
        if (f.ordnerStattDatei) {
            std::filesystem::remove(ordner.datei("bilder/auslegung-band.tsv"));
            std::filesystem::create_directory(ordner.datei("bilder/auslegung-band.tsv"));
        }
        // File names with their contents, taken after the folder has been swapped in. Comparing
        // the whole maps later shows a changed file, a lost one and a leftover temporary one
        // alike.
        std::map<std::string, std::string> vorher;
        for (const auto& e : std::filesystem::directory_iterator(ordner.datei("bilder")))
            vorher[e.path().filename()] = prozess::lies(e.path());
        prozess::Grenzen grenzen;
        grenzen.dateigroesse = f.dateigroesse;
        // The uncertainty of 0.2 asks for other results than the first run did, so that new files
        // mixed in among the old ones would show up as a difference.
        const prozess::Lauf lauf =
            prozess::starte(AUSLEGUNG_PROGRAMM, ordner,
                            {"--pictures", "bilder", "--uncertainty", "0.2"}, {}, grenzen);
        EXPECT_EQ(lauf.status, 1) << f.name;
        EXPECT_EQ(lauf.ausgabe, "") << f.name;
        EXPECT_EQ(lauf.meldungen, f.meldung) << f.name;
        std::map<std::string, std::string> nachher;
        for (const auto& e : std::filesystem::directory_iterator(ordner.datei("bilder")))
            nachher[e.path().filename()] = prozess::lies(e.path());
        EXPECT_EQ(nachher, vorher) << f.name;
    }
}

// A file of the set that cannot be written (mode 0444), or that standard
// output holds open (a redirection into the folder), is not replaced: the
// run is refused before the work, naming the file, and every file stays as
// it was, its mode too. (Root writes a read-only file: that case runs as
// another user, see .ci/run.)
TEST(AuslegungProgramm, BilderErsetzenKeineGeschuetzteDatei) {
    struct Fall {
        const char* name;
        bool schreibgeschuetzt; // auslegung-band.tsv mode 0444
        const char* ziel;       // standard output into this file of the folder, or nullptr
        const char* meldung;
    };
    const Fall faelle[] = {
        {"standardausgabe_im_ordner", false, "bilder/auslegung.tsv",
         "auslegung: cannot write bilder/auslegung.tsv: it is open for writing as descriptor "
         "1\n"},
        // Last: as root, the test ends here.
        {"schreibgeschuetzt", true, nullptr,
         "auslegung: cannot write bilder/auslegung-band.tsv: Permission denied\n"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.schreibgeschuetzt && geteuid() == 0)
            GTEST_SKIP() << "root writes into a read-only file";
        prozess::Ordner ordner;
        ASSERT_EQ(prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--pictures", "bilder"}).status, 0);
        const std::string band = ordner.datei("bilder/auslegung-band.tsv");
        if (f.schreibgeschuetzt) {
            ASSERT_EQ(chmod(band.c_str(), 0444), 0);
        }
        std::map<std::string, std::string> vorher;
        for (const auto& e : std::filesystem::directory_iterator(ordner.datei("bilder")))
            if (f.ziel == nullptr || e.path() != ordner.datei(f.ziel))
                vorher[e.path().filename()] = prozess::lies(e.path());
        const prozess::Lauf lauf = prozess::starte(
            AUSLEGUNG_PROGRAMM, ordner, {"--pictures", "bilder", "--uncertainty", "0.2"},
            f.ziel != nullptr ? ordner.datei(f.ziel) : std::string());
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_EQ(lauf.meldungen, f.meldung);
        std::map<std::string, std::string> nachher;
        for (const auto& e : std::filesystem::directory_iterator(ordner.datei("bilder")))
            if (f.ziel == nullptr || e.path() != ordner.datei(f.ziel))
                nachher[e.path().filename()] = prozess::lies(e.path());
        EXPECT_EQ(nachher, vorher);
        struct stat info = {};
        ASSERT_EQ(stat(band.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, f.schreibgeschuetzt ? 0444u : 0644u);
    }
}

// Help and version are answers, not errors: they end with status 0 and go to standard output. The
// version line is compared whole, the help only by the pieces that users rely on.
TEST(AuslegungProgramm, HilfeNenntEinheitenUndVersion) {
    prozess::Ordner ordner;
    const prozess::Lauf hilfe = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--help"});
    EXPECT_EQ(hilfe.status, 0);
    for (const char* text :
         {"--json", "--amplitude", "N for a force, m/s\u00b2 for a ground", "--uncertainty",
          "--response displacement|acceleration", "in m or m/s\u00b2"})
        EXPECT_NE(hilfe.ausgabe.find(text), std::string::npos) << text;
    const prozess::Lauf version = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.ausgabe, std::string("auslegung ") + TILGER_VERSION + "\n");
}

TEST(AuslegungProgramm, VolleAusgabeEndetMitStatusEins) {
    // --help is included because its text can fail to be written just as the report can, and must
    // not end with status 0 then.
    for (const std::vector<std::string>& argumente :
         {std::vector<std::string>{}, {"--json"}, {"--help"}}) {
        prozess::Ordner ordner;
        const prozess::Lauf lauf =
            prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente, "/dev/full");
        EXPECT_EQ(lauf.status, 1) << (argumente.empty() ? "" : argumente[0]);
        EXPECT_EQ(lauf.meldungen,
                  "auslegung: cannot write standard output: No space left on device\n");
    }
}

// The least mass ratio is searched up to μ = 1. For an undamped structure
// under a force every absorber's peak of x1 is at least the higher of Den
// Hartog's fixed points, at least √(1 + 2/μ)·F/c1 (Den Hartog, Mechanical
// Vibrations, 3.3): with F/c1 = 1 m no μ ≤ 1 meets 1.7 m (√3 = 1.732), and
// one that meets 1.8 m has μ ≥ 2/(1.8² − 1) = 0.892857.
TEST(AuslegungProgramm, KleinsteMasseHoechstensEins) {
    const struct {
        const char* grenze;
        bool gefunden;
    } faelle[] = {{"1.7", false}, {"1.8", true}};
    for (const auto& f : faelle) {
        prozess::Ordner ordner;
        const prozess::Lauf lauf = prozess::starte(
            AUSLEGUNG_PROGRAMM, ordner,
            {"--m1", "1", "--c1", "1", "--m2", "0.02", "--limit", f.grenze, "--json"});
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
        if (!f.gefunden) {
            EXPECT_TRUE(j["least_mass_ratio"].is_null())
                << f.grenze << ": " << j["least_mass_ratio"];
            continue;
        }
        ASSERT_TRUE(j["least_mass_ratio"].is_number()) << f.grenze;
        const double mu = j["least_mass_ratio"].get<double>();
        EXPECT_GE(mu, 2 / (1.8 * 1.8 - 1)) << f.grenze;
        EXPECT_LE(mu, 1.0) << f.grenze;
        EXPECT_LE(j["least_mass_design"]["worst_displacement"].get<double>(), 1.8 * (1 + 1e-9));
    }
}

TEST(AuslegungProgramm, UngedaempftOhneTilgerUnbegrenzt) {
    // The textbook model without options: no damping of its own, so the bare
    // structure's peak is unbounded at ω1 = 3 (null in JSON with its status,
    // inf for people).
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    // JSON has no infinity, so the number becomes null and a field of the same name with _status
    // says why. Finite numbers carry no such field, as the frequency of the peak and the last
    // design show.
    EXPECT_TRUE(j["bare"]["peak_displacement"].is_null());
    EXPECT_EQ(j["bare"]["peak_displacement_status"], "unbounded");
    EXPECT_EQ(j["bare"]["worst_acceleration_status"], "unbounded");
    EXPECT_FALSE(j["bare"].contains("peak_displacement_hz_status"));
    EXPECT_FALSE(j["designs"].back().contains("peak_displacement_status"));
    // ω1 = 3 1/s is 3/(2π), about 0.4775 Hz: the place of the peak is finite even though its
    // height is not.
    EXPECT_NEAR(j["bare"]["peak_displacement_hz"].get<double>(), 3 / (2 * pi), 1e-12);
    EXPECT_EQ(j["recommended"], "optimum-peak");
    EXPECT_TRUE(j["designs"].back()["peak_displacement"].is_number());
    const prozess::Lauf text = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {});
    // Counts the rows whose first word is "bare". Exactly one is expected, from the nominal table;
    // a table over the band would add another. Lines with fewer than two words leave spitze empty,
    // which does no harm, as only rows named bare are judged.
    int zeilenOhne = 0;
    for (const std::string& zeile : prozess::zeilen(text.ausgabe)) {
        std::istringstream ein(zeile);
        std::string name, spitze;
        ein >> name >> spitze;
        if (name == "bare") {
            EXPECT_EQ(spitze, "inf") << zeile;
            ++zeilenOhne;
        }
    }
    EXPECT_EQ(zeilenOhne, 1) << text.ausgabe; // u = 0: no table of the band
}

// A rule that gives no absorber is left out of the designs, named in the
// report and in JSON's rules_left_out; vergleich names it above its table.
// The cases of OptimaUndRegeln.AusserhalbIhresBereichsAusgelassen, by hand.
TEST(AuslegungProgramm, RegelOhneTilgerAusgelassen) {
    struct Fall {
        std::vector<std::string> argumente;
        std::vector<std::string> ausgelassen;
    };
    const Fall faelle[] = {
        {{"--m1", "3", "--c1", "27", "--m2", "1", "--damping-ratio", "10"}, {"ioi-ikeda", "sadek"}},
        {{"--mass", "1000", "--frequency", "3", "--damping-ratio", "0.3", "--mass-ratio", "1",
          "--excitation", "base"},
         {"tsai-lin"}},
        {{"--m1", "3", "--c1", "27", "--damping-ratio", "0.5", "--mass-ratio", "2"}, {"ioi-ikeda"}},
    };
    for (const Fall& f : faelle) {
        prozess::Ordner ordner;
        std::vector<std::string> argumente = f.argumente;
        argumente.push_back("--json");
        const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente);
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
        EXPECT_EQ(j["rules_left_out"].get<std::vector<std::string>>(), f.ausgelassen);
        for (const auto& d : j["designs"]) {
            EXPECT_GT(d["frequency_hz"].get<double>(), 0) << d["name"];
            EXPECT_GT(d["damping"].get<double>(), 0) << d["name"];
            for (const std::string& name : f.ausgelassen)
                EXPECT_NE(d["name"], name);
        }
        const prozess::Lauf text = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, f.argumente);
        for (const std::string& name : f.ausgelassen)
            EXPECT_NE(text.ausgabe.find("Left out: " + name + ", which gives no absorber"),
                      std::string::npos)
                << text.ausgabe;
    }
    // The usual case names none.
    prozess::Ordner ordner;
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, {"--json"});
    EXPECT_FALSE(nlohmann::json::parse(lauf.ausgabe).contains("rules_left_out"));
}

// A large absorber under base excitation, judged by the displacement relative
// to the ground: the least peak lies as f → 0 (on the search's bound), and
// at ζ1 = 0.3, μ = 1 no absorber beats the bare structure, whose peak is
// (m1·a/c1)/(2ζ1√(1 − ζ1²)) (Optimum.OhneBesseresAlsDieStruktur checks the latter over a
// grid of absorbers). The footbridge needs neither remark.
TEST(AuslegungProgramm, OptimumAmRandUndNichtBesserAlsOhne) {
    struct Fall {
        std::vector<std::string> argumente;
        bool amRand, besser;
    };
    const std::vector<std::string> boden = {"--mass",       "1000", "--frequency", "3",
                                            "--excitation", "base", "--amplitude", "10"};
    auto mit = [&](std::vector<std::string> mehr) {
        mehr.insert(mehr.begin(), boden.begin(), boden.end());
        return mehr;
    };
    const Fall faelle[] = {
        {mit({"--damping-ratio", "0.02", "--mass-ratio", "3"}), true, true},
        {mit({"--damping-ratio", "0.3", "--mass-ratio", "1"}), true, false},
        {{"--mass", "20000", "--frequency", "2", "--damping-ratio", "0.005", "--mass-ratio", "0.02",
          "--amplitude", "280", "--uncertainty", "0.1"},
         false,
         true},
    };
    for (const Fall& f : faelle) {
        prozess::Ordner ordner;
        std::vector<std::string> argumente = f.argumente;
        argumente.push_back("--json");
        const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente);
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
        EXPECT_EQ(j["on_search_bound"].size(), f.amRand ? 1u : 0u) << lauf.ausgabe;
        EXPECT_EQ(j["beats_bare"], f.besser);
        if (f.amRand) {
            EXPECT_EQ(j["on_search_bound"][0], "optimum-peak");
            // On one of the search's bounds: f = 1e-6 or ζ = 1.
            const double fv = j["designs"].back()["frequency_ratio"].get<double>(),
                         zeta = j["designs"].back()["damping_ratio"].get<double>();
            EXPECT_TRUE(fv == 1e-6 || zeta == 1) << fv << " " << zeta;
        }
        const prozess::Lauf text = prozess::starte(AUSLEGUNG_PROGRAMM, ordner, f.argumente);
        EXPECT_EQ(text.ausgabe.find("Note: optimum-peak lies on its search's bound") !=
                      std::string::npos,
                  f.amRand);
        EXPECT_EQ(text.ausgabe.find("Note: no absorber here beats the bare structure") !=
                      std::string::npos,
                  !f.besser);
        if (!f.besser) {
            const double z = 0.3, bezug = 10 / (6 * pi * 6 * pi);
            EXPECT_NEAR(j["bare"]["peak_displacement"].get<double>(),
                        bezug / (2 * z * std::sqrt(1 - z * z)), 1e-12);
        }
    }
}

TEST(AuslegungProgramm, BodenUndBeschleunigung) {
    // Base excitation judged by the absolute acceleration: the bare
    // structure's peak is the transmissibility √(1 + 4ζ²x)/√((1 − x)² + 4ζ²x)
    // at x = (√(1 + 8ζ²) − 1)/(4ζ²), times the ground's 0.5 m/s².
    prozess::Ordner ordner;
    // d1 is chosen for ζ1 = 0.05: 2·0.05·√(4e6·1000) = 6324.555 N·s/m.
    const prozess::Lauf lauf = prozess::starte(
        AUSLEGUNG_PROGRAMM, ordner,
        {"--m1", "1000", "--c1", "4e6", "--d1", "6324.555320336759", "--m2", "50", "--excitation",
         "base", "--amplitude", "0.5", "--response", "acceleration", "--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    // x is the squared frequency ratio at the peak. With z = 0.05 it is (√1.02 − 1)/0.01 =
    // 0.99505, slightly below resonance, and t comes to about 10.06, so the bare peak is about
    // 5.03 m/s².
    const double z = 0.05, x = (std::sqrt(1 + 8 * z * z) - 1) / (4 * z * z);
    const double t = std::sqrt((1 + 4 * z * z * x) / ((1 - x) * (1 - x) + 4 * z * z * x));
    EXPECT_NEAR(j["structure"]["damping_ratio"].get<double>(), z, 1e-12);
    EXPECT_NEAR(j["bare"]["peak_acceleration"].get<double>(), 0.5 * t, 1e-9);
    EXPECT_EQ(j["recommended"], "optimum-peak");
    // No limit was given, so there is no least mass to report. Under base excitation the list of
    // rules also starts with another one than for a force.
    EXPECT_FALSE(j.contains("least_mass_ratio"));
    EXPECT_EQ(j["designs"][0]["name"], "fixed-points-base");
    // The optimum of the acceleration is no worse than any rule in it.
    for (const auto& d : j["designs"])
        EXPECT_GE(d["peak_acceleration"].get<double>(),
                  j["designs"].back()["peak_acceleration"].get<double>() * (1 - 1e-12))
            << d["name"];
}

// Standard output that cannot be written (/dev/full: ENOSPC on every write)
// fails the run before the pictures: no folder, as in a run without them;
// an older folder's files stay as they were.
TEST(AuslegungProgramm, VolleAusgabeLaesstDieBilder) {
    for (const bool json : {false, true}) {
        prozess::Ordner ordner;
        std::vector<std::string> argumente = {"--pictures", "pp"};
        if (json)
            argumente.push_back("--json");
        const prozess::Lauf lauf =
            prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente, "/dev/full");
        EXPECT_EQ(lauf.status, 1) << json;
        EXPECT_EQ(lauf.meldungen,
                  "auslegung: cannot write standard output: No space left on device\n");
        // Standard output has to be written and checked before the folder is made; the other order
        // would leave pp behind after a failed run.
        EXPECT_FALSE(std::filesystem::exists(ordner.datei("pp"))) << json;
        std::filesystem::create_directory(ordner.datei("alt"));
        std::ofstream(ordner.datei("alt/auslegung.tsv")) << "older\n";
        // argumente[1] is the folder's name after --pictures; a --json behind it stays in place.
        argumente[1] = "alt";
        EXPECT_EQ(prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente, "/dev/full").status, 1);
        EXPECT_EQ(prozess::lies(ordner.datei("alt/auslegung.tsv")), "older\n");
        // One entry means that the run added nothing beside the old file, not even a temporary
        // one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.datei("alt")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC defines these macros under its address and thread sanitizers. The test below is still
// compiled then and skips itself at run time.
#define OHNE_SANITIZER 0
#else
#define OHNE_SANITIZER 1
#endif

// Less and less address space, for the report, JSON and the pictures: every
// run either succeeds or says "out of memory" with status 1; never an abort.
TEST(AuslegungProgramm, ZuWenigSpeicherIstEineMeldung) {
    if (!OHNE_SANITIZER)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    // Set once a run has really failed for lack of memory. Without it the test would pass even if
    // every limit were either large enough or too small to load the program.
    bool meldung = false;
    for (const std::vector<std::string>& argumente :
         {std::vector<std::string>{}, {"--json"}, {"--pictures", "bilder"}}) {
        // 36 limits from 12000 KB down to 5000 KB in steps of 200, so that memory runs out at
        // different places in the program, for each of the three argument lists.
        for (long kb = 12000; kb >= 5000; kb -= 200) {
            prozess::Ordner ordner;
            prozess::Grenzen grenzen;
            grenzen.adressraum = kb * 1024;
            const prozess::Lauf lauf =
                prozess::starte(AUSLEGUNG_PROGRAMM, ordner, argumente, {}, grenzen);
            if (lauf.status == 127 || lauf.status == 0)
                continue; // too little to be loaded at all, or enough
            meldung = true;
            // The signal is printed too: a run killed by an abort or a bad access shows up there
            // instead of as the status 1 expected here.
            EXPECT_EQ(lauf.status, 1)
                << kb << " KB, signal " << lauf.signal << ": " << lauf.meldungen;
            EXPECT_EQ(lauf.meldungen, "auslegung: out of memory\n") << kb << " KB";
        }
    }
    EXPECT_TRUE(meldung) << "no limit ran out of memory";
}

} // namespace

namespace {

// The two footbridges (half-sine spans, M* = m·L/2), each run once
// with --json and once for the report; u = 0, so that optimum-peak is also
// the recommended design.
const char* const senkrecht = "mass = 37500.0\nfrequency = 1.9\ndamping_ratio = 0.005\n"
                              "direction = \"vertical\"\n"
                              "mass_ratio = 0.02\ndeck_length = 50.0\ndeck_width = 3.0\n"
                              "mode_shape = \"half-sine\"\ntraffic_class = \"TC3\"\n"
                              "comfort_class = \"CL1\"\n";
const char* const seitlich = "mass = 30000.0\nfrequency = 0.9\ndamping_ratio = 0.007\n"
                             "mass_ratio = 0.02\ndirection = \"lateral\"\ndeck_length = 60.0\n"
                             "deck_width = 4.0\nmode_shape = \"half-sine\"\n"
                             "traffic_class = \"TC3\"\ncomfort_class = \"CL1\"\n";

class Fussgaengerbruecken : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ordner = new prozess::Ordner;
        schreibe(ordner->datei("v.toml"), senkrecht);
        schreibe(ordner->datei("l.toml"), seitlich);
        for (const char* name : {"v.toml", "l.toml"}) {
            laeufe[name] =
                prozess::starte(AUSLEGUNG_PROGRAMM, *ordner, {"--model", name, "--json"});
            berichte[name] = prozess::starte(AUSLEGUNG_PROGRAMM, *ordner, {"--model", name});
        }
    }
    static void TearDownTestSuite() { delete ordner; }
    static nlohmann::json json(const std::string& name) {
        const prozess::Lauf& lauf = laeufe[name];
        EXPECT_EQ(lauf.status, 0) << lauf.meldungen;
        EXPECT_EQ(lauf.meldungen, "");
        return nlohmann::json::parse(lauf.ausgabe);
    }
    static const nlohmann::json& entwurf(const nlohmann::json& j, const std::string& name) {
        for (const nlohmann::json& d : j["designs"])
            if (d["name"] == name)
                return d;
        ADD_FAILURE() << "no design " << name;
        return j;
    }
    static prozess::Ordner* ordner;
    static std::map<std::string, prozess::Lauf> laeufe, berichte;
};
prozess::Ordner* Fussgaengerbruecken::ordner = nullptr;
std::map<std::string, prozess::Lauf> Fussgaengerbruecken::laeufe;
std::map<std::string, prozess::Lauf> Fussgaengerbruecken::berichte;

// The values computed outside the project (the issue's), and the bare
// structure under every traffic class against the closed forms.
TEST_F(Fussgaengerbruecken, ZahlenDerRichtlinie) {
    const struct {
        const char* datei;
        double flaeche, xi, mStern, lastProPerson;
        double nAequivalent, modalkraft, ohne, spitze, f, zeta;
        const char* klasseOhne;
    } faelle[] = {
        // Vertical: n′ = 10.8·√(0.005·75)/150, F = 280·n′·150·2/π; the least
        // weighted peak at μ = 0.02 and where it lies, from the issue.
        {"v.toml", 150, 0.005, 37500, 280, 0.0440908154, 1178.90156, 3.1437768, 0.287288809,
         0.990551892, 0.0873612457, "CL4"},
        // Lateral: F = 35·n′·240·2/π (/usr/bin/python3, double).
        {"l.toml", 240, 0.007, 30000, 35, 0.0412431813, 220.552287161, 0.525137359, 0.0650983443,
         0.99074581, 0.0877150678, "CL3"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const nlohmann::json j = json(f.datei);
        const nlohmann::json& b = j["footbridge"];
        // The issue gives n′ to ten digits: half a unit of its last.
        EXPECT_NEAR(b["n_equivalent"].get<double>(), f.nAequivalent, 5e-11);
        EXPECT_NEAR(b["modal_force"].get<double>(), f.modalkraft, 1e-8 * f.modalkraft);
        EXPECT_NEAR(j["bare"]["peak_acceleration"].get<double>(), f.ohne, 1e-7 * f.ohne);
        EXPECT_EQ(j["bare"]["comfort_class"], f.klasseOhne);
        const nlohmann::json& spitze = entwurf(j, "optimum-peak");
        EXPECT_NEAR(spitze["peak_acceleration"].get<double>(), f.spitze, 1e-7 * f.spitze);
        EXPECT_EQ(spitze["comfort_class"], "CL1");
        // The optimum lies in a flat valley: its place to 1e-4.
        EXPECT_NEAR(spitze["frequency_ratio"].get<double>(), f.f, 1e-4 * f.f);
        EXPECT_NEAR(spitze["damping_ratio"].get<double>(), f.zeta, 1e-4 * f.zeta);
        EXPECT_EQ(b["recommended_comfort_class"], "CL1");
        EXPECT_EQ(b["meets_comfort_class"], true);
        // Every traffic class: d = 15/S, 0.2, 0.5, 1.0, 1.5 P/m²; n = d·S;
        // n′ = 10.8·√(ξ·n)/S below 1 P/m², 1.85·√n/S from there on; f1 lies
        // in ψ's plateau, so the bare peak is the guideline's
        // P·n′·S·(2/π)/(2ξ√(1 − ξ²)·M*), and its class the band it falls in.
        const double dichte[] = {15 / f.flaeche, 0.2, 0.5, 1.0, 1.5};
        ASSERT_EQ(b["classes"].size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const nlohmann::json& z = b["classes"][static_cast<std::size_t>(k)];
            const double n = dichte[k] * f.flaeche;
            const double na = dichte[k] < 1 ? 10.8 * std::sqrt(f.xi * n) / f.flaeche
                                            : 1.85 * std::sqrt(n) / f.flaeche;
            const double a = f.lastProPerson * na * f.flaeche * (2 / pi) /
                             (2 * f.xi * std::sqrt(1 - f.xi * f.xi) * f.mStern);
            const bool lateral = f.lastProPerson == 35;
            const std::array<double, 3> g = lateral ? std::array<double, 3>{0.1, 0.3, 0.8}
                                                    : std::array<double, 3>{0.5, 1.0, 2.5};
            const int klasse = a <= g[0] ? 1 : a <= g[1] ? 2 : a <= g[2] ? 3 : 4;
            EXPECT_EQ(z["traffic_class"], "TC" + std::to_string(k + 1));
            EXPECT_NEAR(z["pedestrians"].get<double>(), n, 1e-12 * n);
            EXPECT_NEAR(z["n_equivalent"].get<double>(), na, 1e-12 * na);
            EXPECT_NEAR(z["peak_acceleration"].get<double>(), a, 1e-9 * a);
            EXPECT_EQ(z["comfort_class"], "CL" + std::to_string(klasse));
        }
    }
}

// Whether the mode (m1, c1, d1) with the absorber (m2, c2, d2) on it is
// stable with n pedestrians, each a damper of −300 N·s/m weighted by mean
// φ² = 1/2: Hurwitz's conditions for the quartic det(M·s² + C·s + K) =
// a4·s⁴ + … + a0 of the two masses, all aᵢ > 0 and a3·a2·a1 − a4·a1² − a3²·a0 > 0.
bool stabil(double m1, double c1, double d1, double m2, double c2, double d2, double n) {
    const double d = d1 - n * 300 * 0.5;
    const double a4 = m1 * m2, a3 = m1 * d2 + m2 * (d + d2), a2 = m1 * c2 + m2 * (c1 + c2) + d * d2,
                 a1 = d * c2 + c1 * d2, a0 = c1 * c2;
    return a4 > 0 && a3 > 0 && a2 > 0 && a1 > 0 && a0 > 0 &&
           a3 * a2 * a1 - a4 * a1 * a1 - a3 * a3 * a0 > 0;
}

// The least n that makes it unstable, by bisection to 1e-10 relative.
double kritisch(double m1, double c1, double d1, double m2, double c2, double d2) {
    double unten = 0, oben = 1;
    while (stabil(m1, c1, d1, m2, c2, d2, oben))
        oben *= 2;
    while (oben - unten > 1e-10 * oben) {
        const double mitte = 0.5 * (unten + oben);
        (stabil(m1, c1, d1, m2, c2, d2, mitte) ? unten : oben) = mitte;
    }
    return oben;
}

// Lateral lock-in: N_L = 8π·ξ·f1·M*/k bare (k = 300 N·s/m, half-sine), and
// with the recommended absorber where Hurwitz's conditions fail (the issue's
// 143.109946 for its absorber of μ = 0.02 checks them); vertical: the static
// sag m2·g/c2 = g/ωa² of the recommended absorber, ωa = 2π·its frequency.
TEST_F(Fussgaengerbruecken, SperreUndAbsenkung) {
    const nlohmann::json l = json("l.toml");
    const double ohne = 8 * pi * 0.007 * 0.9 * 30000 / 300;
    EXPECT_NEAR(l["footbridge"]["critical_pedestrians"]["bare"].get<double>(), ohne, 1e-9 * ohne);
    const nlohmann::json& s = l["structure"];
    const double m1 = s["mass"], c1 = s["stiffness"], d1 = s["damping"];
    const auto mit = [&](const nlohmann::json& d) {
        return kritisch(m1, c1, d1, d["mass"], d["stiffness"], d["damping"]);
    };
    EXPECT_NEAR(mit(entwurf(l, "optimum-peak")), 143.109946, 1e-4 * 143.109946);
    const double empfohlen = mit(entwurf(l, l["recommended"]));
    EXPECT_NEAR(l["footbridge"]["critical_pedestrians"]["recommended"].get<double>(), empfohlen,
                1e-8 * empfohlen);
    EXPECT_EQ(l["footbridge"].count("static_sag"), 0u);
    const nlohmann::json v = json("v.toml");
    EXPECT_EQ(v["footbridge"].count("critical_pedestrians"), 0u);
    const double hz = entwurf(v, v["recommended"])["frequency_hz"].get<double>();
    const double absenkung = 9.80665 / ((2 * pi * hz) * (2 * pi * hz));
    EXPECT_NEAR(v["footbridge"]["static_sag"].get<double>(), absenkung, 1e-12 * absenkung);
}

// The report says it in words with units: the load's source, the class
// table, the verdict, lock-in beside n, the sag.
TEST_F(Fussgaengerbruecken, BerichtInWorten) {
    const struct {
        const char* datei;
        std::vector<std::string> teile;
    } faelle[] = {
        {"v.toml",
         {"the guideline's table of \u03c8 over the step frequency: 1.25 Hz 0, 1.7 Hz 1",
          "HiVoSS 2008",
          "n = 75 pedestrians, n\u2032 = 0.0440908 per m\u00b2, modal force 1178.9 N",
          "TC3          0.5           75  0.0440908            3.14378      CL4",
          // The crowd's 7 % of M* makes optimum-robust the recommended design.
          "Verdict: CL1 met under TC3 by optimum-robust (", " m/s\u00b2 \u2264 0.5 m/s\u00b2)",
          "Static sag of optimum-robust's spring: m2\u00b7g/c2 = ",
          "Least mass ratio that meets CL1 under TC3 with optimum-robust: ",
          // u = 0: the crowd alone spans the worst case, not a band "from 1 to 1 f1".
          "Worst peaks for the structure's modal mass from M* to M* + 2625 kg (its stiffness at "
          "f1), and the frequency factor where they lie"}},
        {"l.toml",
         {"35 N a pedestrian", "0.5 Hz 0, 0.7 Hz 1, 1 Hz 1, 1.2 Hz 0",
          "N_L = 15.8336 without the absorber",
          // With 2 % N_L stays below the 120 on the deck.
          "n = 120 on the deck: lock-in without the absorber, lock-in with it",
          "Note: the crowd still locks the mode in with optimum-robust (N_L = ",
          "120 pedestrians of 70 kg add a modal mass of 4200 kg (14 % of M*)",
          // 0.9 Hz·√(30000/34200)
          "Note: the crowd's modal mass exceeds 5 % of M*: with it on the deck the mode's "
          "frequency is 0.842927 Hz"}},
    };
    for (const auto& f : faelle) {
        const prozess::Lauf& lauf = berichte[f.datei];
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        for (const std::string& teil : f.teile)
            EXPECT_NE(lauf.ausgabe.find(teil), std::string::npos) << f.datei << ": " << teil << "\n"
                                                                  << lauf.ausgabe;
    }
}

// The user's own ψ is used and named: a plateau from 1.8 to 2.0 Hz, so
// f1 = 1.9 Hz still lies in it and the bare peak is the guideline's formula's.
TEST_F(Fussgaengerbruecken, EigenesPsi) {
    const prozess::Lauf lauf =
        prozess::starte(AUSLEGUNG_PROGRAMM, *ordner,
                        {"--model", "v.toml", "--psi", "1.5:0,1.8:1,2:1,2.2:0", "--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    EXPECT_EQ(j["footbridge"]["psi_table"], "psi");
    EXPECT_EQ(j["footbridge"]["psi"], nlohmann::json::parse("[[1.5,0],[1.8,1],[2,1],[2.2,0]]"));
    EXPECT_NEAR(j["bare"]["peak_acceleration"].get<double>(), 3.1437768, 1e-7 * 3.1437768);
    const prozess::Lauf bericht = prozess::starte(
        AUSLEGUNG_PROGRAMM, *ordner, {"--model", "v.toml", "--psi", "1.5:0,1.8:1,2:1,2.2:0"});
    EXPECT_NE(
        bericht.ausgabe.find("your own \u03c8 (psi) over the step frequency: 1.5 Hz 0, 1.8 Hz "
                             "1, 2 Hz 1, 2.2 Hz 0"),
        std::string::npos)
        << bericht.ausgabe;
    const std::string nullBeiF1 = "Note: \u03c8 is 0 at f1 = 1.9 Hz: the pedestrians do not "
                                  "excite the mode at resonance";
    EXPECT_EQ(bericht.ausgabe.find(nullBeiF1), std::string::npos) << bericht.ausgabe;
    // A ψ that ends below f1 walks the mode off resonance only, and says so.
    const prozess::Lauf daneben = prozess::starte(
        AUSLEGUNG_PROGRAMM, *ordner, {"--model", "v.toml", "--psi", "1:0,1.4:1,1.8:0"});
    ASSERT_EQ(daneben.status, 0) << daneben.meldungen;
    EXPECT_NE(daneben.ausgabe.find(nullBeiF1), std::string::npos) << daneben.ausgabe;
}

} // namespace

namespace {

// The footbridge's pictures: ψ·|a| over the step frequency holds every
// curve's peak (each design's peak frequency is among its rows), so that its
// largest value per column is the report's peak; the bare column is ψ·|a|
// in closed form, ψ(f)·P·n′·S·(2/π)/M*·Ω²/√((1 − Ω²)² + (2ξΩ)²), Ω = f/f1,
// with the guideline's ψ as the issue gives it; and the class table lists
// the bare structure and every design with the classes of the JSON.
// ψ of vertical walking, both harmonics (the breakpoints).
double psiSenkrecht(double f) {
    const double stellen[][2] = {{1.25, 0}, {1.7, 1},    {2.1, 1},    {2.3, 0},
                                 {2.5, 0},  {3.4, 0.25}, {4.2, 0.25}, {4.6, 0}};
    for (std::size_t i = 0; i + 1 < 8; ++i)
        if (f >= stellen[i][0] && f <= stellen[i + 1][0])
            return stellen[i][1] + (stellen[i + 1][1] - stellen[i][1]) * (f - stellen[i][0]) /
                                       (stellen[i + 1][0] - stellen[i][0]);
    return 0;
}

TEST_F(Fussgaengerbruecken, Bilddaten) {
    const prozess::Lauf lauf = prozess::starte(AUSLEGUNG_PROGRAMM, *ordner,
                                               {"--model", "v.toml", "--pictures", "b", "--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    const std::vector<std::string> namen = {"auslegung.tsv",           "auslegung-frequenzgang.tsv",
                                            "auslegung-band.tsv",      "auslegung-fussgaenger.tsv",
                                            "auslegung-gewichtet.tsv", "auslegung-klassen.tsv"};
    for (const std::string& name : namen)
        EXPECT_TRUE(std::filesystem::is_regular_file(ordner->datei("b/" + name))) << name;
    const std::vector<std::vector<double>> zeilen =
        liesTsv(ordner->datei("b/auslegung-gewichtet.tsv"));
    ASSERT_GT(zeilen.size(), 2000u);
    const std::size_t spalten = 3 + j["designs"].size();
    std::vector<double> groesste(spalten, 0);
    for (const std::vector<double>& z : zeilen) {
        ASSERT_EQ(z.size(), spalten);
        for (std::size_t i = 2; i < spalten; ++i)
            groesste[i] = std::max(groesste[i], z[i]);
        const double psi = psiSenkrecht(z[0]), omega = z[0] / 1.9;
        EXPECT_NEAR(z[1], psi, 1e-12) << z[0];
        const double a = psi * 280 * 0.0440908154 * 150 * (2 / pi) / 37500 * omega * omega /
                         std::hypot(1 - omega * omega, 2 * 0.005 * omega);
        EXPECT_NEAR(z[2], a, 1e-8 * a + 1e-15) << z[0];
    }
    const double ohne = j["bare"]["peak_acceleration"].get<double>();
    EXPECT_NEAR(groesste[2], ohne, 1e-12 * ohne);
    for (std::size_t k = 0; k < j["designs"].size(); ++k) {
        const double spitze = j["designs"][k]["peak_acceleration"].get<double>();
        EXPECT_NEAR(groesste[3 + k], spitze, 1e-12 * spitze) << j["designs"][k]["name"];
    }
    const std::vector<std::string> klassen =
        prozess::zeilen(prozess::lies(ordner->datei("b/auslegung-klassen.tsv")));
    ASSERT_EQ(klassen.size(), 2 + j["designs"].size()); // the header and the bare structure
    EXPECT_EQ(klassen[1].substr(0, 5), "bare\t");
    for (std::size_t k = 0; k < j["designs"].size(); ++k) {
        const nlohmann::json& d = j["designs"][k];
        const std::string klasse = d["comfort_class"].get<std::string>().substr(2);
        const std::string schlimmste = d["worst_comfort_class"].get<std::string>().substr(2);
        EXPECT_EQ(klassen[2 + k].rfind(d["name"].get<std::string>() + "\t", 0), 0u);
        EXPECT_EQ(klassen[2 + k].substr(klassen[2 + k].size() - 4),
                  "\t" + klasse + "\t" + schlimmste);
    }
}

} // namespace
