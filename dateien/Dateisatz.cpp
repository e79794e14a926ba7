#include "Dateisatz.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary files that a terminating signal removes. Written only with
// the signals blocked, read by the handler.
constexpr int hoechstens = 16;
constexpr std::size_t pfadlaenge = 4096;
char vorlaeufige[hoechstens][pfadlaenge];
volatile std::sig_atomic_t anzahlVorlaeufige = 0;

const int endsignale[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void beiEndsignal(int nummer) {
    const int fehlernummer = errno;
    for (int i = 0; i < anzahlVorlaeufige; ++i)
        unlink(vorlaeufige[i]);
    anzahlVorlaeufige = 0;
    // End as the signal would have, so that the caller sees it.
    signal(nummer, SIG_DFL);
    raise(nummer);
    errno = fehlernummer;
}

// The handlers, once; a signal the process was told to ignore stays ignored.
void richteSignaleEin() {
    static bool eingerichtet = false;
    if (eingerichtet)
        return;
    eingerichtet = true;
    for (int nummer : endsignale) {
        struct sigaction alt = {};
        if (sigaction(nummer, nullptr, &alt) == 0 && alt.sa_handler != SIG_IGN) {
            struct sigaction neu = {};
            neu.sa_handler = beiEndsignal;
            sigemptyset(&neu.sa_mask);
            for (int andere : endsignale)
                sigaddset(&neu.sa_mask, andere);
            sigaction(nummer, &neu, nullptr);
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

// Holds the terminating signals off for its lifetime.
class Signalsperre {
  public:
    Signalsperre() {
        sigset_t menge;
        sigemptyset(&menge);
        for (int nummer : endsignale)
            sigaddset(&menge, nummer);
        pthread_sigmask(SIG_BLOCK, &menge, &vorher);
    }
    ~Signalsperre() { pthread_sigmask(SIG_SETMASK, &vorher, nullptr); }
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

  private:
    sigset_t vorher;
};

std::string grund(int nummer) {
    return nummer != 0 ? std::strerror(nummer) : "write error";
}

std::string ordnerVon(const std::string& pfad) {
    const auto schraegstrich = pfad.find_last_of('/');
    if (schraegstrich == std::string::npos)
        return ".";
    return schraegstrich == 0 ? "/" : pfad.substr(0, schraegstrich);
}

std::string nameVon(const std::string& pfad) {
    const auto schraegstrich = pfad.find_last_of('/');
    return schraegstrich == std::string::npos ? pfad : pfad.substr(schraegstrich + 1);
}

// Writes all of inhalt to fd; 0 or the errno value of the failure.
int schreibeAlles(int fd, const std::string& inhalt) {
    const char* daten = inhalt.data();
    std::size_t rest = inhalt.size();
    while (rest > 0) {
        const ssize_t n = write(fd, daten, rest);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        daten += n;
        rest -= static_cast<std::size_t>(n);
    }
    return fsync(fd) != 0 && errno != EINVAL ? errno : 0;
}

// A new temporary file for ziel, registered for the signal handler; its path,
// or an empty string with nummer set.
std::string legeVorlaeufigeAn(const std::string& ziel, int& fd, int& nummer) {
    std::string muster = ordnerVon(ziel) + "/." + nameVon(ziel) + ".XXXXXX";
    if (muster.size() >= pfadlaenge || anzahlVorlaeufige >= hoechstens) {
        nummer = ENAMETOOLONG;
        return {};
    }
    const Signalsperre sperre;
    fd = mkstemp(&muster[0]);
    if (fd < 0) {
        nummer = errno;
        return {};
    }
    std::memcpy(vorlaeufige[anzahlVorlaeufige], muster.c_str(), muster.size() + 1);
    anzahlVorlaeufige = anzahlVorlaeufige + 1;
    return muster;
}

void entferneVorlaeufige() {
    const Signalsperre sperre;
    for (int i = 0; i < anzahlVorlaeufige; ++i)
        unlink(vorlaeufige[i]);
    anzahlVorlaeufige = 0;
}

// Where a file is written: through a symbolic link to the file it names (so
// that the link stays a link); ziel itself when nothing is there yet.
std::string aufgeloest(const std::string& ziel) {
    struct stat info = {};
    if (lstat(ziel.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return ziel;
    char* echt = realpath(ziel.c_str(), nullptr);
    if (echt == nullptr)
        return ziel;
    const std::string ergebnis = echt;
    free(echt);
    return ergebnis;
}

// A device or a pipe (/dev/null, /dev/stdout) cannot be replaced, only
// written into.
bool istGeraet(const std::string& ziel) {
    struct stat info = {};
    return stat(ziel.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// 0, or the errno value of the failure.
int schreibeHinein(const std::string& ziel, const std::string& inhalt) {
    const int fd = open(ziel.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return errno;
    int nummer = schreibeAlles(fd, inhalt);
    if (close(fd) != 0 && nummer == 0)
        nummer = errno;
    return nummer;
}

} // namespace

std::string ersetzeDateisatz(const std::vector<Datei>& eingabe) {
    richteSignaleEin();
    std::vector<Datei> dateien;
    for (const Datei& datei : eingabe) {
        const std::string ziel = aufgeloest(datei.pfad);
        if (istGeraet(ziel)) {
            const int nummer = schreibeHinein(ziel, datei.inhalt);
            if (nummer != 0)
                return "cannot write " + datei.pfad + ": " + grund(nummer);
        } else {
            dateien.push_back({ziel, datei.inhalt});
        }
    }
    // Messages name the file as the caller did.
    auto meldungFuer = [&](std::size_t k, int nummer) {
        for (const Datei& datei : eingabe)
            if (aufgeloest(datei.pfad) == dateien[k].pfad)
                return "cannot write " + datei.pfad + ": " + grund(nummer);
        return "cannot write " + dateien[k].pfad + ": " + grund(nummer);
    };
    const std::size_t n = dateien.size();
    std::vector<std::string> vorlaeufig;
    for (std::size_t k = 0; k < n; ++k) {
        int fd = -1, nummer = 0;
        const std::string pfad = legeVorlaeufigeAn(dateien[k].pfad, fd, nummer);
        if (pfad.empty()) {
            entferneVorlaeufige();
            return meldungFuer(k, nummer);
        }
        // mkstemp makes the file private; the files get the usual mode.
        const mode_t maske = umask(0);
        umask(maske);
        fchmod(fd, 0666 & ~maske);
        nummer = schreibeAlles(fd, dateien[k].inhalt);
        if (close(fd) != 0 && nummer == 0)
            nummer = errno;
        if (nummer != 0) {
            entferneVorlaeufige();
            return meldungFuer(k, nummer);
        }
        vorlaeufig.push_back(pfad);
    }

    const Signalsperre sperre;
    // Each older file keeps a second name until the new set is in place.
    std::vector<std::string> sicherung(n);
    std::string meldung;
    for (std::size_t k = 0; k < n && meldung.empty(); ++k) {
        struct stat info = {};
        if (lstat(dateien[k].pfad.c_str(), &info) != 0) {
            if (errno != ENOENT)
                meldung = meldungFuer(k, errno);
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            meldung = meldungFuer(k, EISDIR);
            continue;
        }
        const std::string name = vorlaeufig[k] + ".alt";
        unlink(name.c_str());
        if (link(dateien[k].pfad.c_str(), name.c_str()) != 0)
            meldung = meldungFuer(k, errno);
        else
            sicherung[k] = name;
    }
    std::size_t umbenannt = 0;
    for (; umbenannt < n && meldung.empty(); ++umbenannt)
        if (rename(vorlaeufig[umbenannt].c_str(), dateien[umbenannt].pfad.c_str()) != 0) {
            meldung = meldungFuer(umbenannt, errno);
            break;
        }
    if (!meldung.empty())
        for (std::size_t k = 0; k < umbenannt; ++k) {
            // Put the older file back, or take away the new one that had none.
            if (!sicherung[k].empty())
                rename(sicherung[k].c_str(), dateien[k].pfad.c_str());
            else
                unlink(dateien[k].pfad.c_str());
        }
    for (const std::string& name : sicherung)
        if (!name.empty())
            unlink(name.c_str());
    entferneVorlaeufige();
    if (meldung.empty() && n > 0) {
        const int ordner = open(ordnerVon(dateien[0].pfad).c_str(), O_RDONLY | O_DIRECTORY);
        if (ordner >= 0) {
            fsync(ordner);
            close(ordner);
        }
    }
    return meldung;
}
