// The replacement of a set of files: what a data folder may hold in place of
// a file, content written as it goes, and the check of a folder before any work.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Dateisatz.h"
#include "hilfen.h"
#include "prozess.h"

namespace fs = std::filesystem;

// A test double of fsync(2) and renameat(2) for the file set, which this
// program links statically: each call goes on to the C library's, and while
// beobachtet::aktiv is set each file synced is noted by its inode, and each
// rename whether the file renamed had been synced before it.
namespace beobachtet {
bool aktiv = false;
std::set<std::pair<dev_t, ino_t>> synchron;
std::vector<bool> umbenanntNachSync;
} // namespace beobachtet

extern "C" int fsync(int fd) {
    static const auto echt = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info = {};
    if (beobachtet::aktiv && fstat(fd, &info) == 0)
        beobachtet::synchron.insert({info.st_dev, info.st_ino});
    return echt(fd);
}

extern "C" int renameat(int vonOrdner, const char* von, int nachOrdner, const char* nach) noexcept {
    static const auto echt =
        reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
    struct stat info = {};
    if (beobachtet::aktiv && fstatat(vonOrdner, von, &info, AT_SYMLINK_NOFOLLOW) == 0)
        beobachtet::umbenanntNachSync.push_back(
            beobachtet::synchron.count({info.st_dev, info.st_ino}) > 0);
    return echt(vonOrdner, von, nachOrdner, nach);
}

namespace {

void schreibe(const fs::path& pfad, const std::string& inhalt) {
    std::ofstream aus(pfad, std::ios::binary);
    aus << inhalt;
}

// Every entry below a folder: a file by its content, a link by its target.
std::map<std::string, std::string> eintraege(const fs::path& ordner) {
    std::map<std::string, std::string> ergebnis;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        const std::string name = fs::relative(e.path(), ordner).string();
        if (e.is_symlink())
            ergebnis[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            ergebnis[name] = "(folder)";
        else if (e.is_regular_file())
            ergebnis[name] = prozess::lies(e.path().string());
        else
            ergebnis[name] = "(other)";
    }
    return ergebnis;
}

// ---- names inside a data folder are the program's own ----------------------

// What is planted at D/karte.tsv before the set {D/karte.tsv, D/pfad.tsv} is
// written; outside/ beside D holds a file victim and a folder ablage.
struct Pflanzung {
    const char* name;
    void (*pflanze)(const fs::path& karte);
};

void PrintTo(const Pflanzung& p, std::ostream* os) {
    *os << p.name;
}

class EigeneNamen : public testing::TestWithParam<Pflanzung> {};

// Whatever is there is replaced by a regular file with the new content;
// nothing outside the folder changes, and no temporary file is left.
TEST_P(EigeneNamen, WerdenErsetztNieVerfolgt) {
    prozess::Ordner ordner;
    const fs::path d = ordner.datei("D"), aussen = ordner.datei("outside");
    fs::create_directories(d);
    fs::create_directories(aussen / "ablage");
    schreibe(aussen / "victim", "the victim's own content\n");
    const std::map<std::string, std::string> aussenVorher = eintraege(aussen);
    GetParam().pflanze(d / "karte.tsv");

    EXPECT_EQ(ersetzeDateisatz({{(d / "karte.tsv").string(), "new map\n"},
                                {(d / "pfad.tsv").string(), "new path\n"}},
                               Namensart::eigen),
              "");
    EXPECT_EQ(eintraege(d), (std::map<std::string, std::string>{{"karte.tsv", "new map\n"},
                                                                {"pfad.tsv", "new path\n"}}));
    EXPECT_EQ(eintraege(aussen), aussenVorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, EigeneNamen,
    testing::Values(
        Pflanzung{"nichts", [](const fs::path&) {}},
        Pflanzung{"datei", [](const fs::path& k) { schreibe(k, "older map\n"); }},
        Pflanzung{"link_auf_fremde_datei",
                  [](const fs::path& k) { fs::create_symlink("../outside/victim", k); }},
        Pflanzung{"link_auf_fremden_ordner",
                  [](const fs::path& k) { fs::create_symlink("../outside/ablage", k); }},
        Pflanzung{"link_ins_leere", [](const fs::path& k) { fs::create_symlink("nowhere", k); }},
        Pflanzung{"link_auf_sich", [](const fs::path& k) { fs::create_symlink("karte.tsv", k); }},
        // Opened for writing, a pipe without a reader would wait for ever.
        Pflanzung{"pipe", [](const fs::path& k) { ASSERT_EQ(mkfifo(k.c_str(), 0644), 0); }}),
    NachName());

// A folder in the place of a later file: nothing changes.
TEST(EigeneNamen, OrdnerImWeg) {
    prozess::Ordner ordner;
    const fs::path d = ordner.datei("D");
    fs::create_directories(d / "pfad.tsv");
    schreibe(d / "karte.tsv", "older map\n");
    const std::map<std::string, std::string> vorher = eintraege(d);
    EXPECT_EQ(ersetzeDateisatz({{(d / "karte.tsv").string(), "new map\n"},
                                {(d / "pfad.tsv").string(), "new path\n"}},
                               Namensart::eigen),
              "cannot write " + (d / "pfad.tsv").string() + ": Is a directory");
    EXPECT_EQ(eintraege(d), vorher);
}

// A rename of the swap that fails after the first has been made: its
// temporary file is taken away under the set (a file the second's rename
// cannot find, ENOENT), so the first file is in place when the second
// fails. The first is put back as it was, or, where it had no older file,
// taken away again; no backup or temporary file stays.
TEST(EigeneNamen, SpaeteresUmbenennenScheitert) {
    for (const bool ersteHatteEine : {true, false}) {
        SCOPED_TRACE(ersteHatteEine ? "the first had an older file" : "the first was new");
        prozess::Ordner ordner;
        const fs::path d = ordner.datei("D");
        fs::create_directories(d);
        if (ersteHatteEine)
            schreibe(d / "karte.tsv", "older map\n");
        schreibe(d / "pfad.tsv", "older path\n");
        const std::map<std::string, std::string> vorher = eintraege(d);

        Dateisatz satz({(d / "karte.tsv").string(), (d / "pfad.tsv").string()}, Namensart::eigen);
        ASSERT_EQ(satz.holeMeldung(), "");
        satz.holeStrom(0) << "new map\n";
        satz.holeStrom(1) << "new path\n";
        // The temporary files beside the older ones, the second's by its name.
        std::vector<fs::path> vorlaeufig;
        for (const auto& e : fs::directory_iterator(d))
            if (vorher.count(e.path().filename().string()) == 0)
                vorlaeufig.push_back(e.path());
        ASSERT_EQ(vorlaeufig.size(), 2u);
        const auto zweite =
            std::find_if(vorlaeufig.begin(), vorlaeufig.end(), [](const fs::path& p) {
                return p.filename().string().find("pfad.tsv") != std::string::npos;
            });
        ASSERT_NE(zweite, vorlaeufig.end());
        fs::remove(*zweite);

        EXPECT_EQ(satz.schliesseAb(),
                  "cannot write " + (d / "pfad.tsv").string() + ": No such file or directory");
        EXPECT_EQ(eintraege(d), vorher);
    }
}

// Each new file is on the disk before it takes its name: synced before its
// rename, so that a crash after the swap cannot leave an empty file under
// the name (the folder itself is synced after the renames).
TEST(EigeneNamen, SynchronVorDemUmbenennen) {
    prozess::Ordner ordner;
    const fs::path d = ordner.datei("D");
    fs::create_directories(d);
    schreibe(d / "karte.tsv", "older map\n");
    beobachtet::synchron.clear();
    beobachtet::umbenanntNachSync.clear();
    beobachtet::aktiv = true;
    const std::string meldung = ersetzeDateisatz(
        {{(d / "karte.tsv").string(), "new map\n"}, {(d / "pfad.tsv").string(), "new path\n"}},
        Namensart::eigen);
    beobachtet::aktiv = false;
    ASSERT_EQ(meldung, "");
    EXPECT_EQ(beobachtet::umbenanntNachSync, (std::vector<bool>{true, true}));
    for (const char* name : {"karte.tsv", "pfad.tsv"}) {
        struct stat info = {};
        ASSERT_EQ(stat((d / name).c_str(), &info), 0);
        EXPECT_EQ(beobachtet::synchron.count({info.st_dev, info.st_ino}), 1u) << name;
    }
    struct stat info = {};
    ASSERT_EQ(stat(d.c_str(), &info), 0);
    EXPECT_EQ(beobachtet::synchron.count({info.st_dev, info.st_ino}), 1u) << "the folder";
    EXPECT_EQ(prozess::lies((d / "karte.tsv").string()), "new map\n");
}

// ---- content written as it goes --------------------------------------------

// Many times the buffer, in pieces: in the temporary file while it is
// written (the older file untouched), exact after the swap; a set given up
// before the swap leaves the older file and nothing else.
TEST(Strom, SchreibtUnterwegsUndGenau) {
    prozess::Ordner ordner;
    const fs::path ziel = ordner.datei("lang.txt");
    schreibe(ziel, "older\n");
    std::string erwartet;
    for (int i = 0; i < 100000; ++i)
        erwartet += "line " + std::to_string(i) + " " + alsText(i * 0.001) + "\n";

    for (bool abschliessen : {false, true}) {
        {
            Dateisatz satz({ziel.string()}, Namensart::vomNutzer);
            ASSERT_EQ(satz.holeMeldung(), "");
            std::ostream& aus = satz.holeStrom(0);
            for (int i = 0; i < 100000; ++i)
                aus << "line " << i << ' ' << i * 0.001 << '\n';
            std::uintmax_t vorlaeufig = 0;
            for (const auto& e : fs::directory_iterator(ordner.pfad))
                if (e.path() != ziel)
                    vorlaeufig = e.file_size();
            EXPECT_GT(vorlaeufig, erwartet.size() - 65536) << "written as it goes";
            EXPECT_EQ(prozess::lies(ziel), "older\n");
            if (abschliessen) {
                EXPECT_EQ(satz.schliesseAb(), "");
            }
        }
        EXPECT_EQ(eintraege(ordner.pfad),
                  (std::map<std::string, std::string>{
                      {"lang.txt", abschliessen ? erwartet : std::string("older\n")}}));
    }
}

// ---- a folder checked before any work --------------------------------------

struct Ordnerfall {
    const char* name;
    void (*vorbereitung)(const fs::path& ordner); // in the scratch folder
    const char* ordner;                           // relative to it
    const char* meldung;                          // with @ for the scratch folder
};

void PrintTo(const Ordnerfall& f, std::ostream* os) {
    *os << f.name;
}

class Ordnerpruefung : public testing::TestWithParam<Ordnerfall> {};

// The message as the later write would give it, and nothing created.
TEST_P(Ordnerpruefung, MeldetOhneAnzulegen) {
    const Ordnerfall& f = GetParam();
    prozess::Ordner ordner;
    f.vorbereitung(ordner.pfad);
    const std::map<std::string, std::string> vorher = eintraege(ordner.pfad);
    const std::string pfad = f.ordner[0] == '/' ? f.ordner : ordner.datei(f.ordner);
    std::string meldung = f.meldung;
    if (meldung.find('@') != std::string::npos)
        meldung.replace(meldung.find('@'), 1, ordner.pfad);
    EXPECT_EQ(pruefeOrdner(pfad, {"karte.tsv", "pfad.tsv"}), meldung);
    EXPECT_EQ(eintraege(ordner.pfad), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ordnerpruefung,
    testing::Values(Ordnerfall{"vorhanden",
                               [](const fs::path& o) { fs::create_directory(o / "D"); }, "D", ""},
                    Ordnerfall{"tief_neu", [](const fs::path&) {}, "a/b/c", ""},
                    Ordnerfall{"link_auf_ordner",
                               [](const fs::path& o) {
                                   fs::create_directory(o / "echt");
                                   fs::create_directory_symlink("echt", o / "D");
                               },
                               "D", ""},
                    Ordnerfall{"geraet", [](const fs::path&) {}, "/dev/null",
                               "cannot create /dev/null: Not a directory"},
                    Ordnerfall{"unter_geraet", [](const fs::path&) {}, "/dev/null/x",
                               "cannot create /dev/null/x: Not a directory"},
                    Ordnerfall{"unter_datei", [](const fs::path& o) { schreibe(o / "f", "x"); },
                               "f/a/b", "cannot create @/f/a/b: Not a directory"},
                    Ordnerfall{"link_ins_leere",
                               [](const fs::path& o) { fs::create_symlink("nowhere", o / "D"); },
                               "D", "cannot create @/D: No such file or directory"},
                    Ordnerfall{"ordner_statt_datei",
                               [](const fs::path& o) { fs::create_directories(o / "D/pfad.tsv"); },
                               "D", "cannot write @/D/pfad.tsv: Is a directory"}),
    NachName());

// Without root's privilege: a folder that cannot be written into.
TEST(Ordnerpruefung, SchreibgeschuetzterOrdner) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    prozess::Ordner ordner;
    const fs::path d = ordner.datei("D");
    fs::create_directory(d);
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(pruefeOrdner(d.string(), {"karte.tsv"}),
              "cannot write " + d.string() + "/karte.tsv: Permission denied");
    EXPECT_EQ(pruefeOrdner((d / "neu").string(), {"karte.tsv"}),
              "cannot create " + d.string() + "/neu: Permission denied");
}

// Without root's privilege: a read-only file in the folder is neither
// accepted before the work nor replaced by the set, whose files all stay.
TEST(Ordnerpruefung, SchreibgeschuetzteDatei) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only file";
    prozess::Ordner ordner;
    const fs::path d = ordner.datei("D");
    fs::create_directory(d);
    schreibe(d / "karte.tsv", "older map\n");
    schreibe(d / "pfad.tsv", "older path\n");
    ASSERT_EQ(chmod((d / "pfad.tsv").c_str(), 0444), 0);
    const std::string meldung = "cannot write " + (d / "pfad.tsv").string() + ": Permission denied";
    EXPECT_EQ(pruefeOrdner(d.string(), {"karte.tsv", "pfad.tsv"}), meldung);
    const std::map<std::string, std::string> vorher = eintraege(d);
    EXPECT_EQ(ersetzeDateisatz({{(d / "karte.tsv").string(), "new map\n"},
                                {(d / "pfad.tsv").string(), "new path\n"}},
                               Namensart::eigen),
              meldung);
    EXPECT_EQ(eintraege(d), vorher);
}

} // namespace
