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

struct Lauf {
    int status = -1;       // exit status, or -1 when the process did not exit normally
    std::string ausgabe;   // standard output
    std::string meldungen; // standard error
};

// Runs programm with the given arguments in ordner. Standard output goes to
// ziel when it is given (for example /dev/full), otherwise it is captured;
// standard error is always captured. With dateigrenze > 0 no file the program
// writes may grow beyond that many bytes (RLIMIT_FSIZE): a write past it fails
// with EFBIG, a full disk that even root cannot write past.
inline Lauf starte(const std::string& programm, const Ordner& ordner,
                   const std::vector<std::string>& argumente = {},
                   const std::string& ziel = std::string(), long dateigrenze = 0) {
    const std::string aus = ziel.empty() ? ordner.datei("stdout") : ziel;
    const std::string err = ordner.datei("stderr");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Lauf lauf;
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
        if (dateigrenze > 0) {
            struct sigaction ignorieren = {};
            ignorieren.sa_handler = SIG_IGN; // a failed write, not a signal
            const rlimit grenze = {static_cast<rlim_t>(dateigrenze),
                                   static_cast<rlim_t>(dateigrenze)};
            if (sigaction(SIGXFSZ, &ignorieren, nullptr) != 0 ||
                setrlimit(RLIMIT_FSIZE, &grenze) != 0)
                _exit(126);
        }
        execv(programm.c_str(), argv.data());
        _exit(127);
    }
    int roh = 0;
    if (kind > 0 && waitpid(kind, &roh, 0) == kind && WIFEXITED(roh))
        lauf.status = WEXITSTATUS(roh);
    if (ziel.empty())
        lauf.ausgabe = lies(ordner.datei("stdout"));
    lauf.meldungen = lies(err);
    return lauf;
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
