#include "Dateisatz.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Endsignale.h"

namespace {

// The temporary files that a terminating signal removes, each as its folder
// and its name there. Changed only with the signals blocked, read by the
// handler.
constexpr int hoechstens = 16;
struct Vorlaeufige {
    int ordner;
    char name[NAME_MAX + 1];
};
Vorlaeufige vorlaeufige[hoechstens];
volatile std::sig_atomic_t belegt[hoechstens] = {};

// A terminating signal's cleanup (endsignale): async-signal-safe, unlinkat only.
void entferneVorlaeufige() {
    const int fehlernummer = errno;
    for (int i = 0; i < hoechstens; ++i)
        if (belegt[i] != 0) {
            unlinkat(vorlaeufige[i].ordner, vorlaeufige[i].name, 0);
            belegt[i] = 0;
        }
    errno = fehlernummer;
}

// The handlers, once, and SIGXFSZ ignored.
void richteSignaleEin() {
    static bool eingerichtet = false;
    if (eingerichtet)
        return;
    eingerichtet = true;
    endsignale::registriere(entferneVorlaeufige);
    std::signal(SIGXFSZ, SIG_IGN);
}

using Signalsperre = endsignale::Sperre;

std::string grund(int nummer) {
    return nummer != 0 ? std::strerror(nummer) : "write error";
}

// The folder and the last part of a path: "a/b" → ("a", "b"), "b" → (".",
// "b"), "/b" → ("/", "b").
std::pair<std::string, std::string> teile(const std::string& pfad) {
    const auto schraegstrich = pfad.find_last_of('/');
    if (schraegstrich == std::string::npos)
        return {".", pfad};
    return {schraegstrich == 0 ? "/" : pfad.substr(0, schraegstrich),
            pfad.substr(schraegstrich + 1)};
}

// A descriptor above standard input, output and error, so that a file never
// takes the place of a closed standard stream (/dev/stdout would name it).
int ueberDenStroemen(int fd) {
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int hoeher = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int fehlernummer = errno;
    close(fd);
    errno = fehlernummer;
    return hoeher;
}

// The temporary name and the backup name for name must fit a folder entry.
constexpr std::size_t zusatz = 12; // "." + ".XXXXXX" + ".alt"

std::function<void(int)> vorDemSchreibenInsGeraet;

// A writer of one file: the buffer is written out when full and at sync;
// after a failed write the buffer takes nothing more and keeps the errno
// value (ENOSPC for a write that wrote nothing).
class Puffer : public std::streambuf {
  public:
    Puffer() { setp(feld, feld + sizeof feld); }
    int fd = -1;
    bool geraet = false; // a device or a descriptor, not a temporary file
    int fehler = 0;
    bool gescheitert = false;

  protected:
    int_type overflow(int_type zeichen) override {
        if (!leere())
            return traits_type::eof();
        if (!traits_type::eq_int_type(zeichen, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(zeichen);
            pbump(1);
        }
        return traits_type::not_eof(zeichen);
    }
    int sync() override { return leere() ? 0 : -1; }

  private:
    bool leere() {
        if (gescheitert)
            return false;
        const char* daten = pbase();
        std::size_t rest = static_cast<std::size_t>(pptr() - pbase());
        if (rest > 0 && geraet && vorDemSchreibenInsGeraet)
            vorDemSchreibenInsGeraet(fd);
        while (rest > 0) {
            const ssize_t n = write(fd, daten, rest);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fehler = n < 0 ? errno : ENOSPC;
                gescheitert = true;
                setp(feld, feld); // takes nothing more
                return false;
            }
            daten += n;
            rest -= static_cast<std::size_t>(n);
        }
        setp(feld, feld + sizeof feld);
        return true;
    }
    char feld[1 << 16];
};

// A fresh name for a temporary file: a dot, the name, a dot and six letters.
std::string vorlaeufigerName(const std::string& name, unsigned& zaehler) {
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned long long wert = static_cast<unsigned long long>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (static_cast<unsigned long long>(getpid()) << 32) ^
                              (++zaehler * 0x9E3779B97F4A7C15ULL);
    std::string ergebnis = "." + name + ".";
    for (int i = 0; i < 6; ++i) {
        ergebnis += zeichen[wert % 62];
        wert /= 62;
    }
    return ergebnis;
}

// A descriptor link of /proc: /proc/<P>/fd/N or /proc/<P>/task/<T>/fd/N
// (the path of /proc/self, /proc/thread-self or /dev/fd with its folders
// resolved), sets prozess to P; false for any other path.
bool alsProzessDeskriptor(const std::string& pfad, long& prozess, int& fd) {
    const auto zahl = [&](std::size_t& i, long& wert) {
        const std::size_t anfang = i;
        while (i < pfad.size() && i - anfang < 10 && pfad[i] >= '0' && pfad[i] <= '9')
            ++i;
        if (i == anfang || i - anfang > 9)
            return false;
        wert = std::atol(pfad.substr(anfang, i - anfang).c_str());
        return true;
    };
    const auto folgt = [&](std::size_t& i, const char* text) {
        const std::size_t n = std::strlen(text);
        if (pfad.compare(i, n, text) != 0)
            return false;
        i += n;
        return true;
    };
    std::size_t i = 0;
    long faden = 0, nummer = 0;
    if (!folgt(i, "/proc/") || !zahl(i, prozess))
        return false;
    if (folgt(i, "/task/") && !zahl(i, faden))
        return false;
    if (!folgt(i, "/fd/") || !zahl(i, nummer) || i != pfad.size())
        return false;
    fd = static_cast<int>(nummer);
    return true;
}

// The descriptor a path names by its spelling: 0, 1, 2 for /dev/stdin,
// /dev/stdout, /dev/stderr; N for /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N and /proc/<this process>/fd/N; -1 for any other.
int genannterDeskriptor(const std::string& pfad) {
    if (pfad == "/dev/stdin")
        return STDIN_FILENO;
    if (pfad == "/dev/stdout")
        return STDOUT_FILENO;
    if (pfad == "/dev/stderr")
        return STDERR_FILENO;
    for (const char* ordner : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        const std::size_t n = std::strlen(ordner);
        if (pfad.compare(0, n, ordner) != 0)
            continue;
        const std::string nummer = pfad.substr(n);
        if (nummer.empty() || nummer.size() > 9 ||
            nummer.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::atoi(nummer.c_str());
    }
    long prozess = 0;
    int fd = -1;
    return alsProzessDeskriptor(pfad, prozess, fd) && prozess == getpid() ? fd : -1;
}

// Where a path leads among descriptors, whatever its spelling: the path as
// genannterDeskriptor reads it, or with its folders resolved (/dev//stdout,
// /dev/fd/./3), or a symbolic link to such a path, hop by hop. The hops stop
// at a descriptor link of /proc, whose target is a file, not a path.
struct Deskriptorweg {
    int fd = -1;      // this process's descriptor the path leads to, or -1
    long prozess = 0; // or another process, whose descriptor fremdesFd is
    int fremdesFd = -1;
};

Deskriptorweg folgeDeskriptorweg(const std::string& pfad) {
    Deskriptorweg weg;
    std::string p = pfad;
    for (int sprung = 0; sprung < 40 && !p.empty(); ++sprung) {
        weg.fd = genannterDeskriptor(p);
        if (weg.fd >= 0)
            return weg;
        const std::size_t schnitt = p.find_last_of('/');
        const std::string ordner = schnitt == std::string::npos ? "."
                                   : schnitt == 0               ? "/"
                                                                : p.substr(0, schnitt);
        const std::string name = schnitt == std::string::npos ? p : p.substr(schnitt + 1);
        char* echt = realpath(ordner.c_str(), nullptr);
        if (echt == nullptr || name.empty() || name == "." || name == "..") {
            free(echt);
            return weg;
        }
        const std::string voll = std::string(echt) + (echt[1] == '\0' ? "" : "/") + name;
        free(echt);
        long prozess = 0;
        int fd = -1;
        if (alsProzessDeskriptor(voll, prozess, fd)) {
            if (prozess == getpid())
                weg.fd = fd;
            else {
                weg.prozess = prozess;
                weg.fremdesFd = fd;
            }
            return weg;
        }
        std::string ziel(PATH_MAX, '\0');
        const ssize_t laenge = readlink(voll.c_str(), ziel.data(), ziel.size());
        if (laenge <= 0 || static_cast<std::size_t>(laenge) >= ziel.size())
            return weg;
        ziel.resize(static_cast<std::size_t>(laenge));
        p = ziel[0] == '/' ? ziel : voll.substr(0, voll.find_last_of('/') + 1) + ziel;
    }
    return weg;
}

bool schreibbar(int fd) {
    const int art = fcntl(fd, F_GETFL);
    return art >= 0 && (art & O_ACCMODE) != O_RDONLY;
}

// The lowest of the process's descriptors that is open for writing on the
// file ziel; -1 for none. The descriptors are listed in /proc/self/fd, or
// without it tried from 0 to 1023.
int offenZumSchreiben(const struct stat& ziel) {
    const auto passt = [&](int fd) {
        struct stat info = {};
        return fstat(fd, &info) == 0 && info.st_dev == ziel.st_dev && info.st_ino == ziel.st_ino &&
               schreibbar(fd);
    };
    int gefunden = -1;
    if (DIR* liste = opendir("/proc/self/fd")) {
        const int eigener = dirfd(liste);
        while (const dirent* eintrag = readdir(liste)) {
            char* ende = nullptr;
            const long fd = std::strtol(eintrag->d_name, &ende, 10);
            if (ende == eintrag->d_name || *ende != '\0' || fd == eigener || fd > INT_MAX)
                continue;
            if ((gefunden < 0 || fd < gefunden) && passt(static_cast<int>(fd)))
                gefunden = static_cast<int>(fd);
        }
        closedir(liste);
        return gefunden;
    }
    for (int fd = 0; fd < 1024 && gefunden < 0; ++fd)
        if (passt(fd))
            gefunden = fd;
    return gefunden;
}

// Where a path named by the user leads.
struct Nutzerziel {
    std::string ort;     // the path whose last part is replaced
    bool geraet = false; // a device or a pipe, opened and written into
    int deskriptor = -1; // one of the process's descriptors, written into
    int nummer = 0;      // why it cannot be written (errno), or 0
    std::string grund;   // or why in words
};

// A path named by the user, as lstat finds it. What one of the process's
// descriptors holds open (a redirection of the shell: /dev/stdout,
// /dev/fd/N, a link to such a file, or the file itself) is written into
// through that descriptor, at its offset (appended where it was opened for
// appending), and never replaced: the path spelt as a descriptor, or leading
// to that spelling (folgeDeskriptorweg), names that descriptor, which must be
// open for writing; any other path names the lowest descriptor open for
// writing on its file, if any. A regular file that only another process
// holds, reached as its descriptor, is refused. Otherwise nothing
// there (a new file) or a regular file is replaced where it is; a symbolic
// link is followed to the regular file it names, which ort then names by its
// real path (found again there, and writable), or to a device or a pipe; a
// device or a pipe, named directly or by a link, is opened and written into.
Nutzerziel folgeNutzerpfad(const std::string& pfad) {
    Nutzerziel z;
    z.ort = pfad;
    const int genannt = genannterDeskriptor(pfad);
    // The descriptor the path leads to by any spelling or link; one of
    // another process (/proc/<pid>/fd/N) holds a file this one cannot write
    // at that descriptor's offset.
    const Deskriptorweg weg = folgeDeskriptorweg(pfad);
    const auto nichtOffen = [&] {
        z.grund = "descriptor " + std::to_string(genannt) + " is not open";
        return z;
    };
    struct stat info = {};
    if (lstat(pfad.c_str(), &info) != 0) {
        if (genannt >= 0 && fcntl(genannt, F_GETFD) < 0)
            return nichtOffen();
        return z;
    }
    if (S_ISDIR(info.st_mode)) {
        z.nummer = EISDIR;
        return z;
    }
    struct stat ziel = info;
    if (S_ISLNK(info.st_mode) && stat(pfad.c_str(), &ziel) != 0) {
        if (genannt >= 0 && fcntl(genannt, F_GETFD) < 0)
            return nichtOffen();
        z.nummer = errno;
        return z;
    }
    if (S_ISDIR(ziel.st_mode)) {
        z.nummer = EISDIR;
        return z;
    }
    struct stat offen = {};
    if (weg.fd >= 0 && fstat(weg.fd, &offen) == 0 && offen.st_dev == ziel.st_dev &&
        offen.st_ino == ziel.st_ino) {
        if (!schreibbar(weg.fd))
            z.grund = "descriptor " + std::to_string(weg.fd) + " is open for reading only";
        else
            z.deskriptor = weg.fd;
        return z;
    }
    z.deskriptor = offenZumSchreiben(ziel);
    if (z.deskriptor >= 0)
        return z;
    z.geraet = !S_ISREG(ziel.st_mode);
    if (z.geraet)
        return z;
    if (weg.fremdesFd >= 0) {
        z.grund = "it is descriptor " + std::to_string(weg.fremdesFd) + " of process " +
                  std::to_string(weg.prozess) + ", not of this one";
        return z;
    }
    if (!S_ISLNK(info.st_mode)) {
        // A file the user cannot write is not replaced, as through a link.
        z.nummer = access(pfad.c_str(), W_OK) != 0 ? errno : 0;
        return z;
    }
    // The file the link names, found again by its path.
    char* echt = realpath(pfad.c_str(), nullptr);
    z.nummer = echt == nullptr ? errno : ENOENT;
    struct stat dort = {};
    if (echt == nullptr || lstat(echt, &dort) != 0 || dort.st_dev != ziel.st_dev ||
        dort.st_ino != ziel.st_ino) {
        free(echt);
        return z;
    }
    z.ort = echt;
    free(echt);
    z.nummer = access(z.ort.c_str(), W_OK) != 0 ? errno : 0;
    return z;
}

} // namespace

struct Dateisatz::Eintrag {
    std::string pfad;       // as the caller named it, for messages
    int ordner = -1;        // the folder the file is replaced in
    std::string name;       // the file's name there
    std::string vorlaeufig; // the temporary file's name there; empty for a device
    int platz = -1;         // in vorlaeufige
    Puffer puffer;
    std::ostream strom{&puffer};
};

void Dateisatz::meldeFehler(std::size_t k, int nummer) {
    meldeGrund(k, grund(nummer));
}

void Dateisatz::meldeGrund(std::size_t k, const std::string& text) {
    if (meldung.empty())
        meldung = "cannot write " + eintraege[k]->pfad + ": " + text;
}

Dateisatz::Dateisatz(const std::vector<std::string>& pfade, Namensart art) {
    richteSignaleEin();
    unsigned zaehler = 0;
    for (const std::string& pfad : pfade) {
        eintraege.push_back(std::make_unique<Eintrag>());
        eintraege.back()->pfad = pfad;
    }
    for (std::size_t k = 0; k < pfade.size() && meldung.empty(); ++k) {
        Eintrag& e = *eintraege[k];
        std::string ort = pfade[k]; // the path whose last part is replaced
        if (art == Namensart::vomNutzer) {
            const Nutzerziel z = folgeNutzerpfad(pfade[k]);
            if (z.nummer != 0 || !z.grund.empty()) {
                if (z.grund.empty())
                    meldeFehler(k, z.nummer);
                else
                    meldeGrund(k, z.grund);
                break;
            }
            if (z.deskriptor >= 0) {
                // What the streams wrote before goes first, as in one stream.
                std::cout.flush();
                std::cerr.flush();
                std::fflush(nullptr);
                e.puffer.fd = fcntl(z.deskriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
                e.puffer.geraet = true;
                if (e.puffer.fd < 0)
                    meldeFehler(k, errno);
                continue;
            }
            if (z.geraet) {
                // A device or a pipe cannot be replaced, only written into.
                e.puffer.fd = ueberDenStroemen(
                    open(z.ort.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
                e.puffer.geraet = true;
                if (e.puffer.fd < 0)
                    meldeFehler(k, errno);
                continue;
            }
            ort = z.ort;
        }
        const auto [ordner, name] = teile(ort);
        e.name = name;
        if (name.empty() || name == "." || name == "..") {
            meldeFehler(k, EISDIR);
            break;
        }
        if (name.size() + zusatz > NAME_MAX) {
            meldeFehler(k, ENAMETOOLONG);
            break;
        }
        // Read access for the lock; a folder that can only be searched is
        // still written into, without it.
        e.ordner = ueberDenStroemen(open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (e.ordner < 0 && errno == EACCES)
            e.ordner = ueberDenStroemen(open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (e.ordner < 0) {
            meldeFehler(k, errno);
            break;
        }
        struct stat info = {};
        const bool alt = fstatat(e.ordner, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (alt && S_ISDIR(info.st_mode)) {
            meldeFehler(k, EISDIR);
            break;
        }
        if (art == Namensart::eigen && alt && S_ISREG(info.st_mode)) {
            // A file that cannot be written is not replaced, as one named by
            // the user; nor one that the process writes through a descriptor
            // (a redirection of the shell into the folder).
            if (faccessat(e.ordner, name.c_str(), W_OK, 0) != 0) {
                meldeFehler(k, errno);
                break;
            }
            const int offen = offenZumSchreiben(info);
            if (offen >= 0) {
                meldeGrund(k, "it is open for writing as descriptor " + std::to_string(offen));
                break;
            }
        }
        int nummer = oeffneVorlaeufige(e, zaehler);
        // A file that is replaced keeps its permissions (not setuid, setgid
        // or sticky); a new one has 0666 less the umask.
        if (nummer == 0 && alt && S_ISREG(info.st_mode) &&
            fchmod(e.puffer.fd, info.st_mode & 0777) != 0)
            nummer = errno;
        if (nummer != 0)
            meldeFehler(k, nummer);
    }
    if (!meldung.empty())
        gibAuf();
}

int Dateisatz::oeffneVorlaeufige(Eintrag& e, unsigned& zaehler) {
    int platz = 0;
    while (platz < hoechstens && belegt[platz] != 0)
        ++platz;
    if (platz == hoechstens)
        return EMFILE;
    const Signalsperre sperre;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        e.vorlaeufig = vorlaeufigerName(e.name, zaehler);
        fd = openat(e.ordner, e.vorlaeufig.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int nummer = errno;
        e.vorlaeufig.clear();
        return nummer;
    }
    vorlaeufige[platz].ordner = e.ordner;
    std::memcpy(vorlaeufige[platz].name, e.vorlaeufig.c_str(), e.vorlaeufig.size() + 1);
    belegt[platz] = 1;
    e.platz = platz;
    e.puffer.fd = ueberDenStroemen(fd);
    return e.puffer.fd < 0 ? errno : 0;
}

Dateisatz::~Dateisatz() {
    gibAuf();
}

// Closes every file, removes the temporary ones and lets go of the folders.
void Dateisatz::gibAuf() {
    const Signalsperre sperre;
    for (const auto& e : eintraege) {
        if (e->puffer.fd >= 0)
            close(e->puffer.fd);
        e->puffer.fd = -1;
        if (e->platz >= 0) {
            unlinkat(e->ordner, e->vorlaeufig.c_str(), 0);
            belegt[e->platz] = 0;
            e->platz = -1;
        }
        if (e->ordner >= 0)
            close(e->ordner);
        e->ordner = -1;
    }
}

bool Dateisatz::ersetzt(std::size_t k) const {
    return !eintraege.at(k)->vorlaeufig.empty();
}

std::string Dateisatz::holeMeldung() const {
    if (!meldung.empty())
        return meldung;
    for (const auto& e : eintraege)
        if (e->puffer.gescheitert)
            return "cannot write " + e->pfad + ": " + grund(e->puffer.fehler);
    return {};
}

std::ostream& Dateisatz::holeStrom(std::size_t k) {
    Eintrag& e = *eintraege.at(k);
    if (!meldung.empty())
        e.strom.setstate(std::ios::badbit);
    return e.strom;
}

std::string Dateisatz::schliesseAb(const std::function<std::string()>& vorDemTausch) {
    if (abgeschlossen)
        return meldung;
    abgeschlossen = true;
    meldung = holeMeldung();
    schliesseDateien();
    if (meldung.empty() && vorDemTausch)
        meldung = vorDemTausch();
    if (!meldung.empty()) {
        gibAuf();
        return meldung;
    }

    // The files that are replaced (not the devices written into), and their
    // folders, each locked once, in one order for every process.
    std::vector<Eintrag*> dateien;
    for (const auto& e : eintraege)
        if (e->platz >= 0)
            dateien.push_back(e.get());
    std::vector<std::pair<std::pair<dev_t, ino_t>, int>> ordner;
    for (Eintrag* e : dateien) {
        struct stat info = {};
        if (fstat(e->ordner, &info) == 0 &&
            std::none_of(ordner.begin(), ordner.end(), [&](const auto& o) {
                return o.first == std::make_pair(info.st_dev, info.st_ino);
            }))
            ordner.push_back({{info.st_dev, info.st_ino}, e->ordner});
    }
    std::sort(ordner.begin(), ordner.end());
    // Waits for another process's swap; a terminating signal still ends the
    // wait, removing the temporary files.
    for (const auto& o : ordner)
        while (flock(o.second, LOCK_EX) != 0 && errno == EINTR) {
        }

    // The signals stay held off until the set is given up.
    const Signalsperre sperre;
    tauscheAus(dateien);
    // The next process may swap while the renames are made durable.
    for (const auto& o : ordner)
        flock(o.second, LOCK_UN);
    if (meldung.empty())
        for (const auto& o : ordner)
            fsync(o.second);
    gibAuf();
    return meldung;
}

void Dateisatz::schliesseDateien() {
    for (std::size_t k = 0; k < eintraege.size() && meldung.empty(); ++k) {
        Eintrag& e = *eintraege[k];
        e.strom.flush();
        int nummer = e.puffer.gescheitert ? e.puffer.fehler : 0;
        if (nummer == 0 && !e.puffer.gescheitert && fsync(e.puffer.fd) != 0 && errno != EINVAL)
            nummer = errno;
        if (close(e.puffer.fd) != 0 && nummer == 0 && !e.puffer.gescheitert)
            nummer = errno;
        e.puffer.fd = -1;
        if (nummer != 0 || e.puffer.gescheitert)
            meldeFehler(k, nummer);
    }
}

void Dateisatz::tauscheAus(const std::vector<Eintrag*>& dateien) {
    const std::size_t n = dateien.size();
    // Each older file keeps a second name until the new set is in place.
    std::vector<std::string> sicherung(n);
    auto fehlerBei = [&](Eintrag* e, int nummer) {
        for (std::size_t k = 0; k < eintraege.size(); ++k)
            if (eintraege[k].get() == e)
                meldeFehler(k, nummer);
    };
    for (std::size_t k = 0; k < n && meldung.empty(); ++k) {
        Eintrag& e = *dateien[k];
        struct stat info = {};
        if (fstatat(e.ordner, e.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                fehlerBei(&e, errno);
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            fehlerBei(&e, EISDIR);
            continue;
        }
        const std::string name = e.vorlaeufig + ".alt";
        unlinkat(e.ordner, name.c_str(), 0);
        // linkat without AT_SYMLINK_FOLLOW: a link keeps its backup as a link.
        if (linkat(e.ordner, e.name.c_str(), e.ordner, name.c_str(), 0) != 0)
            fehlerBei(&e, errno);
        else
            sicherung[k] = name;
    }
    std::size_t umbenannt = 0;
    for (; umbenannt < n && meldung.empty(); ++umbenannt) {
        Eintrag& e = *dateien[umbenannt];
        if (renameat(e.ordner, e.vorlaeufig.c_str(), e.ordner, e.name.c_str()) != 0) {
            fehlerBei(&e, errno);
            break;
        }
    }
    if (!meldung.empty())
        for (std::size_t k = 0; k < umbenannt; ++k) {
            // Put the older file back, or take away the new one that had none.
            Eintrag& e = *dateien[k];
            if (!sicherung[k].empty())
                renameat(e.ordner, sicherung[k].c_str(), e.ordner, e.name.c_str());
            else
                unlinkat(e.ordner, e.name.c_str(), 0);
        }
    for (std::size_t k = 0; k < n; ++k)
        if (!sicherung[k].empty())
            unlinkat(dateien[k]->ordner, sicherung[k].c_str(), 0);
    if (meldung.empty()) {
        // The renamed files no longer have their temporary names.
        for (Eintrag* e : dateien) {
            belegt[e->platz] = 0;
            e->platz = -1;
        }
    }
}

std::string ersetzeDateisatz(const std::vector<Datei>& dateien, Namensart art,
                             const std::function<std::string()>& vorDemTausch) {
    std::vector<std::string> pfade;
    for (const Datei& datei : dateien)
        pfade.push_back(datei.pfad);
    Dateisatz satz(pfade, art);
    for (std::size_t k = 0; k < dateien.size() && satz.holeMeldung().empty(); ++k)
        satz.holeStrom(k)
            .write(dateien[k].inhalt.data(), static_cast<std::streamsize>(dateien[k].inhalt.size()))
            .flush();
    return satz.schliesseAb(vorDemTausch);
}

namespace {

// The folder that holds pfad: "a/b/" → "a", "a" → ".", "/a" → "/".
std::string elternVon(std::string pfad) {
    while (pfad.size() > 1 && pfad.back() == '/')
        pfad.pop_back();
    return teile(pfad).first;
}

} // namespace

std::string pruefeOrdner(const std::string& ordner, const std::vector<std::string>& namen) {
    const std::string nichtAnlegbar = "cannot create " + ordner + ": ";
    struct stat info = {};
    if (stat(ordner.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            return nichtAnlegbar + std::strerror(ENOTDIR);
        for (const std::string& name : namen) {
            const std::string pfad = ordner + "/" + name;
            if (access(ordner.c_str(), W_OK | X_OK) != 0)
                return "cannot write " + pfad + ": " + std::strerror(errno);
            if (name.size() + zusatz > NAME_MAX)
                return "cannot write " + pfad + ": " + std::strerror(ENAMETOOLONG);
            if (lstat(pfad.c_str(), &info) != 0)
                continue;
            if (S_ISDIR(info.st_mode))
                return "cannot write " + pfad + ": " + std::strerror(EISDIR);
            if (S_ISREG(info.st_mode) && access(pfad.c_str(), W_OK) != 0)
                return "cannot write " + pfad + ": " + std::strerror(errno);
            const int offen = S_ISREG(info.st_mode) ? offenZumSchreiben(info) : -1;
            if (offen >= 0)
                return "cannot write " + pfad + ": it is open for writing as descriptor " +
                       std::to_string(offen);
        }
        return {};
    }
    if (errno != ENOENT)
        return nichtAnlegbar + std::strerror(errno);
    // A link that leads nowhere cannot become a folder.
    if (lstat(ordner.c_str(), &info) == 0)
        return nichtAnlegbar + std::strerror(ENOENT);
    for (std::string teil = elternVon(ordner);; teil = elternVon(teil)) {
        if (stat(teil.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return nichtAnlegbar + std::strerror(ENOTDIR);
            if (access(teil.c_str(), W_OK | X_OK) != 0)
                return nichtAnlegbar + std::strerror(errno);
            return {};
        }
        if (errno != ENOENT || teil == "." || teil == "/")
            return nichtAnlegbar + std::strerror(errno);
    }
}

void setzeVorDemSchreibenInsGeraet(std::function<void(int fd)> vorher) {
    vorDemSchreibenInsGeraet = std::move(vorher);
}
