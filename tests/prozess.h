#pragma once

// Running the programs as processes in a scratch folder.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace prozess {

// A scratch folder under the system's temporary directory, removed at the end.
class Ordner {
  public:
    Ordner() {
        const char* tmp = std::getenv("TMPDIR");
        std::string muster = std::string(tmp != nullptr ? tmp : "/tmp") + "/tilger-XXXXXX";
        std::vector<char> puffer(muster.begin(), muster.end());
        puffer.push_back('\0');
        if (mkdtemp(puffer.data()) != nullptr)
            pfad = puffer.data();
    }
    ~Ordner() {
        if (!pfad.empty())
            std::system(("rm -rf '" + pfad + "'").c_str());
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;

    std::string datei(const std::string& name) const { return pfad + "/" + name; }

    std::string pfad;
};

inline std::string lies(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

inline std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> ergebnis;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);)
        ergebnis.push_back(zeile);
    return ergebnis;
}

struct Lauf {
    int status = -1; // exit status, or -1 when the process did not exit normally
    std::string ausgabe;
    std::string fehler;
};

// Runs programm in ordner. Standard output goes to ziel when it is given
// (for example /dev/full), otherwise it is captured.
inline Lauf starte(const std::string& programm, const Ordner& ordner,
                   const std::string& ziel = std::string()) {
    const std::string aus = ziel.empty() ? ordner.datei("stdout") : ziel;
    const std::string befehl = "cd '" + ordner.pfad + "' && '" + programm + "' >'" + aus + "' 2>'" +
                               ordner.datei("stderr") + "'";
    Lauf lauf;
    const int roh = std::system(befehl.c_str());
    if (roh != -1 && WIFEXITED(roh))
        lauf.status = WEXITSTATUS(roh);
    if (ziel.empty())
        lauf.ausgabe = lies(ordner.datei("stdout"));
    lauf.fehler = lies(ordner.datei("stderr"));
    return lauf;
}

} // namespace prozess
