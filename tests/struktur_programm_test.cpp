// auslegung with a model file of many degrees of freedom: the three-storey
// frame's report and JSON against the numbers computed outside the project,
// the feedthrough of an acceleration under a force, the data of the
// pictures against the report, and bad model files.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hilfen.h"
#include "prozess.h"

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before a
// program is started on it. Binary mode keeps every \n as one byte on all platforms.
void schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// The text ends inside the [structure] table. A key appended to it therefore belongs to the
// structure, as damping does in beide_daempfungen, while top-level keys such as excitation must be
// put in front of it.
const std::string rahmen = "[structure]\n"
                           "mass = [1e5, 1e5, 1e5]\n"
                           "storey_stiffness = [1.2e8, 1.0e8, 0.8e8]\n"
                           "damping_ratio = 0.02\n"
                           "damping_model = \"rayleigh\"\n";
// Double brackets append one entry to the array of absorbers, so this block can follow the frame
// and be followed by further blocks, which the messages count from 1.
const std::string tilger =
    "[[absorber]]\ndof = 3\nmass_ratio = 0.02\ntune = \"den-hartog\"\nmode = 1\n";

// Runs auslegung on the given model text. Every call overwrites m.toml in the folder, so one test
// can run several models or options in turn; the fixed name is also what the messages with a line
// number quote.
prozess::Lauf starte(const prozess::Ordner& o, const std::string& datei,
                     std::vector<std::string> weitere = {}) {
    schreibe(o.datei("m.toml"), datei);
    // The model comes first and the caller's options after it; weitere is taken by value because
    // it is extended here.
    weitere.insert(weitere.begin(), {"--model", "m.toml"});
    return prozess::starte(AUSLEGUNG_PROGRAMM, o, weitere);
}

// auslegung's --json report of the model file datei into j; fails where the
// run does.
void starteJson(const std::string& datei, nlohmann::json& j) {
    prozess::Ordner o;
    const prozess::Lauf lauf = starte(o, datei, {"--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    j = nlohmann::json::parse(lauf.ausgabe);
}

// The tolerance is relative to |soll|, so an expected value of zero would demand exact equality. A
// failed ASSERT leaves only this helper, not the calling test, but it keeps get<double>() from
// throwing on a null.
void erwarteRelativ(const nlohmann::json& ist, double soll, double toleranz, const char* was) {
    ASSERT_TRUE(ist.is_number()) << was << ": " << ist;
    EXPECT_NEAR(ist.get<double>(), soll, toleranz * std::abs(soll)) << was;
}

TEST(StrukturProgramm, DreigeschosserWieGerechnet) {
    prozess::Ordner o;
    const prozess::Lauf lauf =
        starte(o, "excitation = \"base\"\nresponse_dof = 3\n" + rahmen + tilger, {"--json"});
    // A failed run is reported with its own messages here, before parsing its output could throw.
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    // The numbers, given to seven digits: within half a unit of the last.
    const nlohmann::json& nackt = j["bare"];
    // Half a unit of the last digit of 0.1487307 is 5e-8, which is 3.4e-7 of the value, hence
    // 4e-7. The other tolerances follow from their numbers in the same way.
    erwarteRelativ(nackt["peak_displacement"], 0.1487307, 4e-7, "bare peak");
    erwarteRelativ(nackt["h2"], 0.08027877, 1e-7, "bare h2");
    erwarteRelativ(nackt["modes"][0]["frequency_hz"], 2.311235, 3e-7, "f1");
    erwarteRelativ(nackt["modes"][0]["modal_mass"], 167933.00, 1e-7, "m*");
    // Rayleigh damping has only two coefficients and does not hold the third mode at the given
    // 0.02. This value thus also tells whether damping_model was obeyed, since modal damping would
    // give 0.02 here.
    erwarteRelativ(nackt["modes"][2]["damping_ratio"], 0.0250534, 3e-6, "ζ3");
    std::vector<std::string> namen;
    for (const auto& d : j["designs"])
        namen.push_back(d["name"]);
    // The order matters as well as the names: the checks below reach the designs by index, 0 for
    // the absorber as given and 6 and 7 for the joint optima. A new design in the middle has to
    // move those indices too.
    const std::vector<std::string> soll = {
        "as-given",      "fixed-points-base",  "h2-base",         "tsai-lin", "sadek",
        "fastest-decay", "optimum-peak-joint", "optimum-h2-joint"};
    ASSERT_EQ(namen, soll);
    const nlohmann::json& d = j["designs"][0];
    erwarteRelativ(d["peak_displacement"], 0.04806075, 2e-7, "peak");
    erwarteRelativ(d["h2"], 0.05136950, 1e-7, "h2");
    const nlohmann::json& a = d["absorbers"][0];
    EXPECT_EQ(a["dof"], 3);
    // The mass ratio refers to the modal mass of the bare mode 1, not to the mass of a storey or
    // of the whole frame: 0.02 · 167933.00 = 3358.66.
    erwarteRelativ(a["mass"], 3358.660, 2e-7, "mass");
    erwarteRelativ(a["spring"], 680790.9, 1e-7, "spring");
    erwarteRelativ(a["damper"], 8200.691, 1e-7, "damper");
    ASSERT_TRUE(a["peak_stroke"].is_number());
    // Three storeys and one absorber give four modes. The bare first mode at 2.311235 Hz is
    // replaced by a pair on either side of it, while the upper two hardly move.
    const double hz[] = {2.148948, 2.434626, 6.066712, 8.917199};
    ASSERT_EQ(d["modes"].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        erwarteRelativ(d["modes"][i]["frequency_hz"], hz[i], 3e-7, "f");
    erwarteRelativ(d["modes"][0]["damping_ratio"], 0.0517438, 1e-6, "ζ1");
    // Each joint optimum is at most every other design in its criterion.
    for (const auto& e : j["designs"]) {
        // The loop also compares the optimum with itself and with designs that may come equally
        // close, so the bound leaves 1e-12 for rounding.
        EXPECT_LE(j["designs"][6]["peak_displacement"].get<double>(),
                  e["peak_displacement"].get<double>() * (1 + 1e-12))
            << e["name"];
        EXPECT_LE(j["designs"][7]["h2"].get<double>(), e["h2"].get<double>() * (1 + 1e-12))
            << e["name"];
    }
}

// The model is linear: an amplitude of 0.3 m/s² scales every peak and h2 by
// 0.3 against the published numbers per 1 m/s² above, the designs the same.
TEST(StrukturProgramm, AmplitudeSkaliertSpitzeUndH2) {
    prozess::Ordner o;
    const prozess::Lauf lauf =
        starte(o, "excitation = \"base\"\nresponse_dof = 3\namplitude = 0.3\n" + rahmen + tilger,
               {"--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    erwarteRelativ(j["bare"]["peak_displacement"], 0.3 * 0.1487307, 4e-7, "bare peak");
    erwarteRelativ(j["bare"]["h2"], 0.3 * 0.08027877, 1e-7, "bare h2");
    const nlohmann::json& d = j["designs"][0];
    erwarteRelativ(d["peak_displacement"], 0.3 * 0.04806075, 2e-7, "peak");
    erwarteRelativ(d["h2"], 0.3 * 0.05136950, 1e-7, "h2");
    erwarteRelativ(d["absorbers"][0]["mass"], 3358.660, 2e-7, "the absorber does not change");
}

// Modal damping gives every mode of the bare frame the ratio stated, where
// Rayleigh's fits it at the first two only (the third has 0.0250534 above).
TEST(StrukturProgramm, ModaleDaempfungInJederMode) {
    prozess::Ordner o;
    std::string modal = rahmen;
    modal.replace(modal.find("\"rayleigh\""), 10, "\"modal\"");
    const prozess::Lauf lauf = starte(o, "excitation = \"base\"\n" + modal + tilger, {"--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    const nlohmann::json& moden = j["bare"]["modes"];
    ASSERT_EQ(moden.size(), 3u);
    for (const auto& m : moden)
        erwarteRelativ(m["damping_ratio"], 0.02, 1e-9, "mode's damping ratio");
    // The undamped modes do not depend on the damping.
    erwarteRelativ(moden[0]["frequency_hz"], 2.311235, 3e-7, "f1");
}

TEST(StrukturProgramm, BerichtMitEinheitenUndModen) {
    prozess::Ordner o;
    const prozess::Lauf lauf = starte(o, "excitation = \"base\"\n" + rahmen + tilger);
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    for (const char* text :
         {"modal mass (kg)", "peak (m)", "h2 (m/\u221as)", "spring (N/m)", "damper (N\u00b7s/m)",
          "peak stroke (m)", "2.14895 Hz", "optimum-peak-joint", "0.148731", "0.0480608"})
        EXPECT_NE(lauf.ausgabe.find(text), std::string::npos) << text << "\n" << lauf.ausgabe;
}

TEST(StrukturProgramm, BeschleunigungUnterKraftGehtDurch) {
    // The absolute acceleration of the loaded mass passes the force straight
    // through (D = 1/m): h2 is infinite, the peak finite, for every design, so
    // there is no h2 optimum to search.
    prozess::Ordner o;
    const std::string datei = "excitation = \"force\"\nforce_dof = 2\nresponse_dof = 2\n"
                              "response = \"acceleration\"\n" +
                              rahmen + tilger;
    const prozess::Lauf lauf = starte(o, datei, {"--json"});
    ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
    const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
    EXPECT_TRUE(j["bare"]["h2"].is_null());
    EXPECT_EQ(j["bare"]["h2_status"], "feedthrough");
    EXPECT_TRUE(j["bare"]["peak_acceleration"].is_number());
    for (const auto& d : j["designs"]) {
        EXPECT_NE(d["name"], "optimum-h2-joint");
        EXPECT_EQ(d["h2_status"], "feedthrough") << d["name"];
        EXPECT_TRUE(d["peak_acceleration"].is_number()) << d["name"];
    }
    EXPECT_EQ(j["designs"].back()["name"], "optimum-peak-joint");
    ASSERT_EQ(j["left_out"].size(), 1u) << j["left_out"];
    EXPECT_EQ(j["left_out"][0]["name"], "optimum-h2-joint");
    const prozess::Lauf text = starte(o, datei);
    EXPECT_NE(text.ausgabe.find("passes the force straight through"), std::string::npos)
        << text.ausgabe;
    EXPECT_NE(text.ausgabe.find("Left out: optimum-h2-joint, as h2 is infinite for every design: "
                                "the response passes the force straight through"),
              std::string::npos)
        << text.ausgabe;
}

TEST(StrukturProgramm, TilgerFuerDenZweitenModeUndEinBand) {
    // An absorber given at 5.9 Hz is for the frame's second mode (6.06 Hz):
    // its mass ratio refers to that mode's modal mass, and each rule tunes it
    // to that mode. A band of three beside it keeps it in place, and in the
    // rules' designs the band is three equal parts of one absorber of its
    // whole mass. Oracles: the frame's modes and modal masses at dof 3 from
    // scipy.linalg.eigh (f1 = 2.311235243287438 Hz, m1* = 167933.0022914582 kg,
    // f2 = 6.0610637996981165 Hz, m2* = 283638.9067351583 kg), and the
    // fixed-points rule under base excitation (Warburton):
    // f = √(1 − μ/2)/(1 + μ), ζ = √(3μ/(8(1 + μ)(1 − μ/2))), ζ of the absorber's own ω.
    const std::string datei = "excitation = \"base\"\n" + rahmen +
                              "[[absorber]]\ndof = 3\nmass_ratio = 0.02\nspread = 3\n"
                              "[[absorber]]\ndof = 3\nmass_ratio = 0.02\nfrequency = 5.9\n"
                              "damping_ratio = 0.1\n";
    nlohmann::json j;
    ASSERT_NO_FATAL_FAILURE(starteJson(datei, j));
    const double mu = 0.02, f1 = 2.311235243287438, f2 = 6.0610637996981165;
    const double fFaktor = std::sqrt(1 - mu / 2) / (1 + mu);
    const double zeta = std::sqrt(3 * mu / (8 * (1 + mu) * (1 - mu / 2)));
    for (const auto& d : j["designs"]) {
        // The single absorber first, then the band, in every design.
        ASSERT_EQ(d["absorbers"].size(), 4u) << d["name"];
        erwarteRelativ(d["absorbers"][0]["mass"], mu * 283638.9067351583, 1e-12, "mass");
        for (int i = 1; i < 4; ++i)
            erwarteRelativ(d["absorbers"][i]["mass"], mu * 167933.0022914582 / 3, 1e-12, "part");
    }
    const nlohmann::json& gegeben = j["designs"][0];
    erwarteRelativ(gegeben["absorbers"][0]["frequency_hz"], 5.9, 1e-14, "as given");
    erwarteRelativ(gegeben["absorbers"][0]["damping_ratio"], 0.1, 1e-14, "as given");
    const nlohmann::json& regel = j["designs"][1];
    ASSERT_EQ(regel["name"], "fixed-points-base");
    erwarteRelativ(regel["absorbers"][0]["frequency_hz"], fFaktor * f2, 1e-9, "mode 2");
    erwarteRelativ(regel["absorbers"][0]["damping_ratio"], zeta, 1e-9, "mode 2");
    for (int i = 1; i < 4; ++i) {
        erwarteRelativ(regel["absorbers"][i]["frequency_hz"], fFaktor * f1, 1e-9, "band");
        erwarteRelativ(regel["absorbers"][i]["damping_ratio"], zeta, 1e-9, "band");
    }
}

// A rule for a damped structure takes the damping ratio of the mode it tunes
// to: Rayleigh's damping gives the frame's third mode ζ3 = 0.0250534, not
// the 0.02 of the first two. Sadek, Mohraz, Taylor and Chung (1997):
// f = (1 − ζ3·√(μ/(1 + μ)))/(1 + μ), ζ = ζ3/(1 + μ) + √(μ/(1 + μ)), ζ of the
// absorber's own ω. Oracles from scipy.linalg.eigh on the frame, with α and
// β fitted to 0.02 at the first two modes: f3 = 8.916676378392365 Hz, its
// modal mass at dof 3 1924428.090973383 kg, ζ3 = 0.025053396460778712.
TEST(StrukturProgramm, RegelMitDemDaempfungsgradIhresModes) {
    const std::string datei = "excitation = \"base\"\n" + rahmen +
                              "[[absorber]]\ndof = 3\nmass_ratio = 0.02\ntune = \"sadek\"\n"
                              "mode = 3\n";
    nlohmann::json j;
    ASSERT_NO_FATAL_FAILURE(starteJson(datei, j));
    const double mu = 0.02, f3 = 8.916676378392365, z3 = 0.025053396460778712;
    const double r = std::sqrt(mu / (1 + mu));
    const nlohmann::json* sadek = nullptr;
    for (const auto& d : j["designs"])
        if (d["name"] == "sadek")
            sadek = &d;
    ASSERT_NE(sadek, nullptr) << j.dump();
    const nlohmann::json& t = (*sadek)["absorbers"][0];
    erwarteRelativ(t["mass"], mu * 1924428.090973383, 1e-12, "mass");
    erwarteRelativ(t["frequency_hz"], (1 - z3 * r) / (1 + mu) * f3, 1e-9, "frequency");
    erwarteRelativ(t["damping_ratio"], z3 / (1 + mu) + r, 1e-9, "damping ratio");
}

// A data file of the pictures: the names of the header line "# a<TAB>b…" and
// the columns of numbers below it.
struct Tabelle {
    std::vector<std::string> namen;
    std::vector<std::vector<double>> spalten;
};
Tabelle liesTabelle(const std::string& pfad) {
    Tabelle t;
    for (const std::string& zeile : prozess::zeilen(prozess::lies(pfad))) {
        std::istringstream ein(zeile[0] == '#' ? zeile.substr(2) : zeile);
        std::vector<std::string> felder;
        for (std::string feld; std::getline(ein, feld, '\t');)
            felder.push_back(feld);
        if (t.namen.empty()) {
            t.namen = felder;
            t.spalten.resize(felder.size());
            continue;
        }
        EXPECT_EQ(felder.size(), t.namen.size()) << pfad << ": " << zeile;
        for (std::size_t i = 0; i < felder.size() && i < t.spalten.size(); ++i)
            t.spalten[i].push_back(std::stod(felder[i]));
    }
    return t;
}

// Each column's largest value must be the report's certified peak (the
// Hamiltonian level set, not a sampling) to 1e-9, at the report's frequency:
// the curves are sampled at every design's peak. At f = 0 the frame's roof
// under a ground acceleration of 1 m/s² is displaced by the static storey
// drifts, each storey carrying the masses above it (the absorber's on the
// roof): Σ_i (Σ_{j ≥ i} m_j)/k_i = 1e5/0.8e8 + 2e5/1e8 + 3e5/1.2e8 = 5.75e-3 m
// bare.
TEST(StrukturProgramm, BilderZeigenDieSpitzenDesBerichts) {
    struct Fall {
        const char* name;
        std::string datei;
        const char* spitze; // the JSON key of the response's peak
        const char* einheit;
        std::size_t tilger;
    };
    const Fall faelle[] = {
        {"dach_unter_boden", "excitation = \"base\"\nresponse_dof = 3\n" + rahmen + tilger,
         "peak_displacement", "m", 1},
        {"drift_unter_kraft_zwei_tilger",
         "excitation = \"force\"\nforce_dof = 3\nresponse_dof = 2\nresponse = \"drift\"\n" +
             rahmen + tilger +
             "[[absorber]]\ndof = 1\nmass = 2000\ntune = \"den-hartog\"\nmode = 2\n",
         "peak_drift", "m", 2},
        {"beschleunigung_unter_boden",
         "excitation = \"base\"\nresponse_dof = 2\nresponse = \"acceleration\"\n" + rahmen + tilger,
         "peak_acceleration", "m/s\u00b2", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        prozess::Ordner o;
        const prozess::Lauf lauf = starte(o, f.datei, {"--json", "--pictures", "bilder"});
        ASSERT_EQ(lauf.status, 0) << lauf.meldungen;
        const nlohmann::json j = nlohmann::json::parse(lauf.ausgabe);
        std::vector<nlohmann::json> entwuerfe = {j["bare"]};
        for (const auto& d : j["designs"])
            entwuerfe.push_back(d);

        std::map<std::string, std::string> info;
        for (const std::string& zeile :
             prozess::zeilen(prozess::lies(o.datei("bilder/struktur.tsv"))))
            info[zeile.substr(0, zeile.find('\t'))] = zeile.substr(zeile.find('\t') + 1);
        EXPECT_EQ(info["unit"], f.einheit);
        EXPECT_EQ(info["stroke_unit"], "m");
        EXPECT_EQ(info["response"], j["response"]);
        EXPECT_EQ(info["designs"], std::to_string(entwuerfe.size() - 1));
        EXPECT_EQ(info["absorbers"], std::to_string(f.tilger));
        EXPECT_NE(info["title"].find(f.tilger == 2 ? "force 1 N on dof 3" : "ground acceleration"),
                  std::string::npos)
            << info["title"];
        for (std::size_t k = 1; k < entwuerfe.size(); ++k)
            EXPECT_EQ(info["design_" + std::to_string(k)], entwuerfe[k]["name"]);

        const Tabelle g = liesTabelle(o.datei("bilder/struktur-frequenzgang.tsv"));
        ASSERT_EQ(g.namen.size(), entwuerfe.size() + 1);
        EXPECT_EQ(g.namen[0], "frequency_hz");
        EXPECT_TRUE(std::is_sorted(g.spalten[0].begin(), g.spalten[0].end()));
        EXPECT_EQ(g.spalten[0].front(), 0.0);
        for (std::size_t k = 0; k < entwuerfe.size(); ++k) {
            const nlohmann::json& e = entwuerfe[k];
            EXPECT_EQ(g.namen[k + 1], k == 0 ? "bare" : e["name"].get<std::string>());
            const std::vector<double>& s = g.spalten[k + 1];
            const std::size_t i =
                static_cast<std::size_t>(std::max_element(s.begin(), s.end()) - s.begin());
            const double soll = e[f.spitze].get<double>();
            EXPECT_NEAR(s[i], soll, 1e-9 * soll) << e["name"];
            const double hz = e[std::string(f.spitze) + "_hz"].get<double>();
            EXPECT_NEAR(g.spalten[0][i], hz, 1e-12 * hz) << e["name"];
        }
        if (std::string(f.name) == "dach_unter_boden") {
            EXPECT_NEAR(g.spalten[1][0], 5.75e-3, 1e-15);
            const double ma = j["designs"][0]["absorbers"][0]["mass"].get<double>();
            EXPECT_NEAR(g.spalten[2][0], (1e5 + ma) / 0.8e8 + (2e5 + ma) / 1e8 + (3e5 + ma) / 1.2e8,
                        1e-15);
        }

        // Absorber j of design k in column 1 + j·designs + k (j, k from 0).
        const Tabelle h = liesTabelle(o.datei("bilder/struktur-hub.tsv"));
        const std::size_t n = entwuerfe.size() - 1;
        ASSERT_EQ(h.namen.size(), 1 + f.tilger * n);
        EXPECT_EQ(h.spalten[0], g.spalten[0]);
        for (std::size_t t = 0; t < f.tilger; ++t)
            for (std::size_t k = 0; k < n; ++k) {
                const nlohmann::json& e = j["designs"][k];
                EXPECT_EQ(h.namen[1 + t * n + k], "absorber " + std::to_string(t + 1) + ": " +
                                                      e["name"].get<std::string>());
                const std::vector<double>& s = h.spalten[1 + t * n + k];
                const double soll = e["absorbers"][t]["peak_stroke"].get<double>();
                EXPECT_NEAR(*std::max_element(s.begin(), s.end()), soll, 1e-9 * soll)
                    << e["name"] << " absorber " << t + 1;
            }
    }
}

// A folder that cannot be made fails the run before the work, status 1, and
// nothing is written.
TEST(StrukturProgramm, BilderordnerIstEineDatei) {
    prozess::Ordner o;
    schreibe(o.datei("datei"), "x");
    const prozess::Lauf lauf = starte(o, rahmen + tilger, {"--pictures", "datei"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(lauf.meldungen.rfind("auslegung: cannot create datei: ", 0), 0u) << lauf.meldungen;
    EXPECT_EQ(prozess::lies(o.datei("datei")), "x");
}

// The cases of tests/daten/faelle/, which the searches once ended in
// unbuildable absorbers on (frequencies of 1e-12 Hz and 5e5 Hz, ζ up to 7e5)
// with wrong norms there.
nlohmann::json entwerfe(const std::string& fall) {
    prozess::Ordner o;
    const prozess::Lauf lauf = prozess::starte(
        AUSLEGUNG_PROGRAMM, o,
        {"--model", std::string(TESTDATEN) + "/faelle/" + fall + ".toml", "--json"});
    EXPECT_EQ(lauf.status, 0) << fall << ": " << lauf.meldungen;
    return lauf.status == 0 ? nlohmann::json::parse(lauf.ausgabe) : nlohmann::json();
}

const nlohmann::json& holeEntwurf(const nlohmann::json& j, const std::string& name) {
    for (const nlohmann::json& d : j["designs"])
        if (d["name"] == name)
            return d;
    static const nlohmann::json keiner;
    ADD_FAILURE() << "no design " << name;
    return keiner;
}

TEST(StrukturFaelle, JedeSucheInIhrenGrenzenUndIhreNormenStimmen) {
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "the joint searches of five frames: m113 alone over six minutes in an "
                    "unoptimised build under the sanitizers; seconds in the optimised builds";
#endif
    // The norms of the designs the searches reach, each from outside: the
    // peak as the largest |G(iω)| of a dense complex solve over 4000 log-spaced
    // frequencies and the poles, refined by scipy's bounded scalar search;
    // h2 from scipy.linalg.solve_continuous_lyapunov (numpy 1.24, scipy 1.10,
    // the design's springs and dampers from --json).
    struct Soll {
        const char* fall;
        const char* entwurf;
        const char* spitze; // the response's key
        double peak, h2;
        std::vector<double> hub;
    };
    const Soll soll[] = {
        // Once a stroke of 17.7488 m (4.578e-7 m exact) at 8.7e-12 Hz.
        {"m036",
         "optimum-peak-joint",
         "peak_acceleration",
         1.6875519911148998e-05,
         8.742347537309952e-06,
         {1.1305588583336718e-07, 8.82305603528824e-07, 1.7580017289916764e-06}},
        // Once h2 0 (0.0135868 exact) with absorbers at 2e6 Hz.
        {"m113",
         "optimum-h2-joint",
         "peak_drift",
         0.004611143242057266,
         0.0029688062482569376,
         {0.02173583614836834, 3.394263856326158e-06, 0.36360108507083055, 0.5349615359621305}},
        {"m032",
         "optimum-peak-joint",
         "peak_displacement",
         782.5755562724345,
         502.51445176079585,
         {4537.123742888987, 3465.1292282517707, 8162.8774380056075, 8389.109191645313}},
    };
    std::map<std::string, nlohmann::json> berichte;
    for (const Soll& f : soll) {
        SCOPED_TRACE(f.fall);
        const nlohmann::json& j = berichte[f.fall] = entwerfe(f.fall);
        if (j.is_null())
            continue;
        const double fu = j["search_bounds"]["frequency_hz"][0],
                     fo = j["search_bounds"]["frequency_hz"][1];
        for (const nlohmann::json& d : j["designs"]) {
            const std::string name = d["name"];
            if (name.find("joint") == std::string::npos)
                continue;
            for (const nlohmann::json& t : d["absorbers"]) {
                EXPECT_GE(t["frequency_hz"].get<double>(), fu * (1 - 1e-9)) << name;
                EXPECT_LE(t["frequency_hz"].get<double>(), fo * (1 + 1e-9)) << name;
                EXPECT_GE(t["damping_ratio"].get<double>(), 1e-3 * (1 - 1e-9)) << name;
                EXPECT_LE(t["damping_ratio"].get<double>(), 1 + 1e-9) << name;
            }
        }
        const nlohmann::json& d = holeEntwurf(j, f.entwurf);
        erwarteRelativ(d[f.spitze], f.peak, 1e-8, "peak");
        erwarteRelativ(d["h2"], f.h2, 1e-8, "h2");
        ASSERT_EQ(d["absorbers"].size(), f.hub.size());
        for (std::size_t i = 0; i < f.hub.size(); ++i)
            erwarteRelativ(d["absorbers"][i]["peak_stroke"], f.hub[i], 1e-7, "stroke");
    }
    // m113's heavy absorbers (6e5 kg each on 1.9e6 kg) end on the bounds, said.
    const nlohmann::json& j = berichte["m113"];
    EXPECT_EQ(j["on_search_bound"],
              nlohmann::json::array({"optimum-peak-joint", "optimum-h2-joint"}));
    EXPECT_EQ(j["beats_bare"], true);
}

TEST(StrukturFaelle, SuchenErreichenDieBesserenEntwuerfe) {
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "two frames' joint searches and a band: minutes in an unoptimised build "
                    "under the sanitizers; seconds in the optimised builds, where it runs";
#endif
    // b026: b026_alt's own design has h2 5.1073591957e-05 m/s²/√s (scipy, as
    // above); the joint search once ended at 5.18232e-5 above it.
    const nlohmann::json b = entwerfe("b026");
    EXPECT_LT(holeEntwurf(b, "optimum-h2-joint")["h2"].get<double>(), 5.1073591957e-05);
    // m032: its band once stopped at its width's bound 1, peak 1110.44 m,
    // where m032_band's narrow band gives 951.7061288 m (scipy, as above).
    const nlohmann::json m = entwerfe("m032");
    EXPECT_LT(holeEntwurf(m, "as-given")["peak_displacement"].get<double>(), 951.7061288);
    for (const nlohmann::json& name : m["on_search_bound"])
        EXPECT_NE(name, "as-given");
}

TEST(StrukturFaelle, TilgerSchwererAlsDerRahmen) {
    // mass_ratio at a dof near its mode's node: the modal mass there times the
    // ratio (numpy's eigh of K, M), against the frame's total mass.
    const struct {
        const char* fall;
        const char* meldung;
    } faelle[] = {
        {"m033", "absorber 2: mass_ratio = 0.0459326 of mode 2's modal mass at dof 6 gives "
                 "618361 kg: the absorbers' masses together exceed the structure's 592093 kg"},
        {"m132", "absorber 1: mass_ratio = 0.03743 of mode 3's modal mass at dof 6 gives "
                 "7.83987e+06 kg: the absorbers' masses exceed the structure's 1.4937e+06 kg"},
        {"m194", "absorber 2: mass_ratio = 0.0481225 of mode 3's modal mass at dof 1 gives "
                 "5.38116e+08 kg"},
    };
    for (const auto& f : faelle) {
        prozess::Ordner o;
        const prozess::Lauf lauf =
            prozess::starte(AUSLEGUNG_PROGRAMM, o,
                            {"--model", std::string(TESTDATEN) + "/faelle/" + f.fall + ".toml"});
        EXPECT_EQ(lauf.status, 2) << f.fall;
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_NE(lauf.meldungen.find(f.meldung), std::string::npos) << lauf.meldungen;
    }
}

struct Fall {
    const char* name;
    std::string datei;
    // Only a part of the message, so the wording around it may change without breaking the table.
    const char* wert; // what the message must name
};

void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

class FalscheStruktur : public testing::TestWithParam<Fall> {};

// Every bad model must end with status 2, an empty standard output and exactly one line of message
// that starts with the program's name and contains the text of the case.
TEST_P(FalscheStruktur, EineZeileStatusZwei) {
    // The case is recognised by its name, so the string here and the one in the table must change
    // together; otherwise the run loses its option and the model file alone is valid.
    prozess::Ordner o;
    // An option of the single-mode model beside a [structure] contradicts it.
    const bool mitOption = std::string(GetParam().name) == "option_dazu";
    const prozess::Lauf lauf =
        starte(o, GetParam().datei,
               mitOption ? std::vector<std::string>{"--mass", "3"} : std::vector<std::string>{});
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.ausgabe, "");
    ASSERT_EQ(prozess::zeilen(lauf.meldungen).size(), 1u) << lauf.meldungen;
    // rfind with start position 0 can match only at the beginning, so this tests the prefix.
    EXPECT_EQ(lauf.meldungen.rfind("auslegung: ", 0), 0u) << lauf.meldungen;
    EXPECT_NE(lauf.meldungen.find(GetParam().wert), std::string::npos) << lauf.meldungen;
}

const std::string ohneMasse = "[structure]\nstorey_stiffness = [1e8]\n";

// A chain of n unit masses and springs.
std::string kette(int n) {
    std::string einsen;
    for (int i = 0; i < n; ++i)
        einsen += i > 0 ? ", 1" : "1";
    return "[structure]\nmass = [" + einsen + "]\nstorey_stiffness = [" + einsen + "]\n";
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FalscheStruktur,
    testing::Values(
        Fall{"ohne_masse", ohneMasse, "missing structure.mass"},
        Fall{"ohne_steifigkeit", "[structure]\nmass = [1e5]\n",
             "missing structure.stiffness or structure.storey_stiffness"},
        Fall{"beide_steifigkeiten",
             "[structure]\nmass = [1e5]\nstiffness = [[1e8]]\nstorey_stiffness = [1e8]\n",
             "structure.stiffness and structure.storey_stiffness"},
        Fall{"stockwerke_zahl", "[structure]\nmass = [1e5, 1e5]\nstorey_stiffness = [1e8]\n",
             "m.toml:3: structure.storey_stiffness: expected 2 storeys"},
        Fall{"unsymmetrisch", "[structure]\nmass = [1, 1]\nstiffness = [[2, -1], [-1.5, 1]]\n",
             "structure.stiffness: not symmetric"},
        Fall{"nicht_definit", "[structure]\nmass = [1, 1]\nstiffness = [[1, -1], [-1, 1]]\n",
             "not positive definite"},
        // The element named with its place (dofs from 1) and its value as written.
        Fall{"masse_negativ", "[structure]\nmass = [1e5, -5e4]\nstorey_stiffness = [1e8, 1e8]\n",
             "m.toml:2: structure.mass[2] = -5e4: expected a finite number > 0"},
        Fall{"daempfung_text",
             "[structure]\nmass = [1, 1]\nstiffness = [[2, -1], [-1, 1]]\n"
             "damping = [[0.1, 0], [0, \"x\"]]\n",
             "structure.damping[2][2] = \"x\": expected a number"},
        // Eigenvalues 0.2 ± 0.5: one of −0.3 N·s/m, a shape that gains energy.
        Fall{"daempfung_indefinit",
             "[structure]\nmass = [1, 1]\nstiffness = [[2, -1], [-1, 1]]\n"
             "damping = [[0.2, 0.5], [0.5, 0.2]]\n",
             "structure.damping: not positive semidefinite (an eigenvalue -0.3 "
             "N\u00b7s/m)"},
        Fall{"beide_daempfungen", rahmen + "damping = [[1,0,0],[0,1,0],[0,0,1]]\n",
             "structure.damping and structure.damping_ratio"},
        Fall{"daempfungsmodell",
             "[structure]\nmass = [1]\nstiffness = [[1]]\ndamping_model = \"modal\"\n",
             "structure.damping_model needs structure.damping_ratio"},
        Fall{"modell_falsch",
             "[structure]\nmass = [1]\nstiffness = [[1]]\ndamping_ratio = 0.02\n"
             "damping_model = \"viscous\"\n",
             "structure.damping_model = \"viscous\": expected one of modal, rayleigh"},
        Fall{"einzelschluessel", "m1 = 3\n" + rahmen, "m.toml:1: m1: a model with [structure]"},
        Fall{"unbekannt", "wind = 3\n" + rahmen, "unknown key 'wind'"},
        Fall{"tilger_beide_massen",
             rahmen + "[[absorber]]\ndof = 3\nmass = 10\nmass_ratio = 0.02\n"
                      "tune = \"h2\"\n",
             "absorber 1: mass and mass_ratio"},
        Fall{"tilger_ohne_masse", rahmen + "[[absorber]]\ndof = 3\ntune = \"h2\"\n",
             "absorber 1: missing mass or mass_ratio"},
        Fall{"tilger_regel_und_frequenz",
             rahmen + "[[absorber]]\ndof = 3\nmass = 10\ntune = \"h2\"\nfrequency = 2\n",
             "absorber 1: tune and frequency"},
        Fall{"tilger_ohne_daempfung", rahmen + "[[absorber]]\ndof = 3\nmass = 10\nfrequency = 2\n",
             "absorber 1: missing damping_ratio"},
        Fall{"tilger_ohne_ort", rahmen + "[[absorber]]\nmass = 10\ntune = \"h2\"\n",
             "absorber 1: missing dof"},
        Fall{"tilger_ort", rahmen + tilger + "[[absorber]]\ndof = 4\nmass = 10\ntune = \"h2\"\n",
             "absorber 2: dof = 4: expected a whole number from 1 to 3"},
        Fall{"tilger_regel", rahmen + "[[absorber]]\ndof = 3\nmass = 10\ntune = \"best\"\n",
             "absorber 1: tune = \"best\": expected one of"},
        Fall{"antwort", "response = \"velocity\"\n" + rahmen,
             "m.toml:1: response = \"velocity\": expected one of"},
        Fall{"kraftort_unter_boden", "excitation = \"base\"\nforce_dof = 1\n" + rahmen,
             "force_dof is for excitation = \"force\""},
        Fall{"band_mit_regel",
             rahmen + "[[absorber]]\ndof = 3\nmass = 10\nspread = 3\ntune = \"h2\"\n",
             "absorber 1: spread optimises the band's centre, width and damping ratio; leave out "
             "tune"},
        Fall{"band_null", rahmen + "[[absorber]]\ndof = 3\nmass = 10\nspread = 0\n",
             "absorber 1: spread = 0: expected a whole number from 1 to 8"},
        Fall{"band_zu_breit", rahmen + "[[absorber]]\ndof = 3\nmass = 10\nspread = 9\n",
             "absorber 1: spread = 9: expected a whole number from 1 to 8"},
        // The one-mode design's ranges on the absorber's mode (mode 1's modal
        // mass at the roof 167933 kg): μ ≥ 1e-12, m2 ≥ 1e-100 kg, μ ≤ 1000.
        Fall{"tilger_massenverhaeltnis_winzig",
             rahmen + "[[absorber]]\ndof = 3\nmass_ratio = 1e-300\ntune = \"h2\"\n",
             "absorber 1: mass_ratio = 1e-300: m2 = 1.68e-295 kg lies outside"},
        Fall{"tilger_masse_subnormal",
             rahmen + "[[absorber]]\ndof = 3\nmass = 5e-324\ntune = \"h2\"\n",
             "absorber 1: mass = 4.94066e-324: m2 = 4.94e-324 kg lies outside"},
        Fall{
            "tilger_massenverhaeltnis_gross",
            rahmen + "[[absorber]]\ndof = 3\nmass_ratio = 2000\ntune = \"h2\"\n",
            "absorber 1: mass_ratio = 2000: \u03bc = m2/m1 = 2e+03 lies outside 1e-12 \u2026 1000"},
        // The nearest mode, mode 3 of 8.91668 Hz: 1e300 Hz is 1.12e299 times it.
        Fall{"tilger_frequenz",
             rahmen + "[[absorber]]\ndof = 3\nmass = 3358.66\nfrequency = 1e300\n"
                      "damping_ratio = 0.1\n",
             "absorber 1: frequency = 1e+300 Hz: 1.12e+299 times mode 3's 8.91668 Hz lies "
             "outside 0.001 \u2026 1000 times it"},
        Fall{"tilger_daempfung",
             rahmen + "[[absorber]]\ndof = 3\nmass = 3358.66\nfrequency = 2.2\n"
                      "damping_ratio = 1e7\n",
             "absorber 1: damping_ratio = 1e+07: expected at most 100"},
        // Two absorbers of 2e5 kg on the frame's 3e5 kg.
        Fall{"tilger_schwerer_als_rahmen",
             rahmen + "[[absorber]]\ndof = 3\nmass = 2e5\ntune = \"h2\"\n"
                      "[[absorber]]\ndof = 2\nmass = 2e5\ntune = \"h2\"\n",
             "absorber 2: mass = 200000 kg: the absorbers' masses together exceed the "
             "structure's 300000 kg"},
        Fall{"zu_viele_freiheitsgrade", kette(61),
             "m.toml:2: structure.mass: 61 degrees of "
             "freedom; at most 60"},
        // 100000 degrees of freedom in 400 KB: refused before K's 80 GB.
        Fall{"hunderttausend_freiheitsgrade", kette(100000),
             "structure.mass: 100000 degrees of freedom; at most 60"},
        // 20 dofs with a band of 8: (20 + 8)²·8² = 50176, about two minutes.
        Fall{"zu_viel_arbeit", kette(20) + "[[absorber]]\ndof = 20\nmass = 0.1\nspread = 8\n",
             "20 degrees of freedom with 8 absorbers (a band's parts counted): "
             "(n + a)\u00b2\u00b7a\u00b2 = 50176 lies above 25000"},
        Fall{"zu_viele_tilger", rahmen + tilger + "[[absorber]]\ndof = 3\nmass = 10\nspread = 8\n",
             "absorber 2: 9 absorbers (a band's parts counted); at most 8"},
        Fall{"option_dazu", rahmen, "--mass: m.toml gives a [structure]"},
        // Stiffness over mass overflows (ω² = 1e8/1e-300): out of range, not
        // a node of the mode.
        Fall{"massen_ueberlauf",
             "[structure]\nmass = [1e-300, 1e-300]\nstorey_stiffness = [1e8, 1e8]\n"
             "[[absorber]]\ndof = 2\nmass_ratio = 0.02\ntune = \"den-hartog\"\n",
             "absorber 1: mode 1 is out of the range of a double (stiffness over mass overflows "
             "or underflows)"},
        // The one-mode design task's keys: not yet for a structure, whichever
        // way they are given.
        Fall{"unsicherheit", "uncertainty = 0.1\n" + rahmen,
             "m.toml:1: uncertainty: not supported for a [structure] yet"},
        Fall{"grenze", "limit = 0.01\n" + rahmen,
             "m.toml:1: limit: not supported for a [structure] yet"}),
    NachName());

} // namespace
