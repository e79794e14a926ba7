#pragma once

// Running the programs as processes in a scratch folder, without a shell: the
// program is started by fork and exec with its standard streams redirected to
// files, so no path is ever parsed as a command.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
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
        std::error_code ignoriert;
        if (!pfad.empty()) {
            // Read-only subfolders made by a test must not keep their contents.
            for (const auto& eintrag :
                 std::filesystem::recursive_directory_iterator(pfad, ignoriert))
                if (eintrag.is_directory(ignoriert) && !eintrag.is_symlink(ignoriert))
                    std::filesystem::permissions(eintrag.path(), std::filesystem::perms::owner_all,
                                                 std::filesystem::perm_options::add, ignoriert);
            std::filesystem::remove_all(pfad, ignoriert);
        }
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

// Limits of a started process.
struct Grenzen {
    // With dateigroesse > 0 no file the program writes may grow beyond that
    // many bytes (RLIMIT_FSIZE): a write past it fails with EFBIG, a full disk
    // that even root cannot write past. SIGXFSZ is then ignored, unless
    // dateisignal is set: then it keeps its default action (ending the
    // process), which the program must handle itself.
    long dateigroesse = 0;
    bool dateisignal = false;
    long adressraum = 0;      // RLIMIT_AS in bytes, 0 for none
    bool ohneAusgabe = false; // standard output closed
};

// Starts programm with the given arguments in ordner and returns its process
// id. Standard output goes to ziel when it is given (for example /dev/full),
// otherwise to the file "stdout" in ordner; standard error to "stderr".
inline pid_t starteImHintergrund(const std::string& programm, const Ordner& ordner,
                                 const std::vector<std::string>& argumente = {},
                                 const std::string& ziel = std::string(),
                                 const Grenzen& grenzen = Grenzen()) {
    const std::string aus = ziel.empty() ? ordner.datei("stdout") : ziel;
    const std::string err = ordner.datei("stderr");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t kind = fork();
    if (kind == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int fdAus = open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fdAus < 0 || fdErr < 0 || chdir(ordner.pfad.c_str()) != 0 ||
            dup2(fdAus, STDOUT_FILENO) < 0 || dup2(fdErr, STDERR_FILENO) < 0)
            _exit(126);
        close(fdAus);
        close(fdErr);
        if (grenzen.ohneAusgabe)
            close(STDOUT_FILENO);
        if (grenzen.dateigroesse > 0) {
            struct sigaction aktion = {};
            aktion.sa_handler = grenzen.dateisignal ? SIG_DFL : SIG_IGN;
            const rlimit grenze = {static_cast<rlim_t>(grenzen.dateigroesse),
                                   static_cast<rlim_t>(grenzen.dateigroesse)};
            if (sigaction(SIGXFSZ, &aktion, nullptr) != 0 || setrlimit(RLIMIT_FSIZE, &grenze) != 0)
                _exit(126);
        }
        if (grenzen.adressraum > 0) {
            const rlimit grenze = {static_cast<rlim_t>(grenzen.adressraum),
                                   static_cast<rlim_t>(grenzen.adressraum)};
            if (setrlimit(RLIMIT_AS, &grenze) != 0)
                _exit(126);
        }
        execv(programm.c_str(), argv.data());
        _exit(127);
    }
    return kind;
}

struct Lauf {
    int status = -1;       // exit status, or -1 when the process did not exit normally
    int signal = 0;        // the signal that ended it, 0 when it exited
    std::string ausgabe;   // standard output
    std::string meldungen; // standard error
};

// Waits for a process started by starteImHintergrund and collects its output.
inline Lauf warte(pid_t kind, const Ordner& ordner, bool ausgabeLesen = true) {
    Lauf lauf;
    int roh = 0;
    if (kind > 0 && waitpid(kind, &roh, 0) == kind) {
        if (WIFEXITED(roh))
            lauf.status = WEXITSTATUS(roh);
        else if (WIFSIGNALED(roh))
            lauf.signal = WTERMSIG(roh);
    }
    if (ausgabeLesen)
        lauf.ausgabe = lies(ordner.datei("stdout"));
    lauf.meldungen = lies(ordner.datei("stderr"));
    return lauf;
}

// Runs programm to its end; see starteImHintergrund.
inline Lauf starte(const std::string& programm, const Ordner& ordner,
                   const std::vector<std::string>& argumente = {},
                   const std::string& ziel = std::string(), const Grenzen& grenzen = Grenzen()) {
    return warte(starteImHintergrund(programm, ordner, argumente, ziel, grenzen), ordner,
                 ziel.empty());
}

// One run of a program shared by the tests of a suite: started in the
// suite's SetUpTestSuite, its folder removed in TearDownTestSuite.
struct GeteilterLauf {
    void beginne(const std::string& programm, const std::vector<std::string>& argumente = {}) {
        ordner = std::make_unique<Ordner>();
        lauf = starte(programm, *ordner, argumente);
    }
    void beende() { ordner.reset(); }

    std::unique_ptr<Ordner> ordner;
    Lauf lauf;
};

} // namespace prozess
