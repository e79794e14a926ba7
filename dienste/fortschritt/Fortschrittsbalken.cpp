#include "Fortschrittsbalken.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Endsignale.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Half a second before the first bar. TILGER_PROGRESS_DELAY_MS, a whole number
// of milliseconds, sets another delay: for the tests, whose runs must not
// depend on the machine's speed to outlast it.
Uhr::duration holeVerzoegerung() {
    const char* text = std::getenv("TILGER_PROGRESS_DELAY_MS");
    if (text != nullptr && *text != '\0') {
        char* ende = nullptr;
        errno = 0;
        const long ms = std::strtol(text, &ende, 10);
        if (*ende == '\0' && errno == 0 && ms >= 0 && ms <= 86400000)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(500);
}

const Uhr::duration abstand = std::chrono::milliseconds(250);

// "\r" to the line's start, then ANSI "erase to the end of the line".
const char* const loeschen = "\r\033[K";

// The terminal of the bar on screen, −1 when none is: a terminating signal
// clears its line before the process ends.
volatile std::sig_atomic_t sichtbarAuf = -1;

// A terminating signal's cleanup (endsignale): async-signal-safe, write(2) only.
void loescheSichtbareZeile() {
    const int fehlernummer = errno;
    const int fd = sichtbarAuf;
    if (fd >= 0) {
        sichtbarAuf = -1;
        const ssize_t n = ::write(fd, loeschen, std::strlen(loeschen));
        static_cast<void>(n);
    }
    errno = fehlernummer;
}

int holeSpalten(int fd) {
    winsize w{};
    if (ioctl(fd, TIOCGWINSZ, &w) == 0 && w.ws_col > 0)
        return w.ws_col;
    return 80;
}

std::string alsDauer(double sekunden) {
    char text[48];
    const long s = std::lround(sekunden);
    if (s < 60)
        std::snprintf(text, sizeof text, "%ld s", s);
    else if (s < 3600)
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
    return text;
}

} // namespace

Fortschrittsbalken::Fortschrittsbalken(int ziel)
    : fd(ziel), aktiv(isatty(ziel) == 1), verzoegerung(holeVerzoegerung()), anfang(Uhr::now()),
      letzte(anfang) {}

Fortschrittsbalken::~Fortschrittsbalken() {
    beende();
}

std::string Fortschrittsbalken::berechneZeile(double anteil, double restSekunden, int breite) {
    anteil = std::clamp(anteil, 0.0, 1.0);
    const int voll = static_cast<int>(anteil * breite);
    std::string zeile = "[" + std::string(static_cast<std::size_t>(voll), '#') +
                        std::string(static_cast<std::size_t>(breite - voll), ' ') + "]";
    char prozent[16];
    std::snprintf(prozent, sizeof prozent, " %3d %%", static_cast<int>(anteil * 100));
    zeile += prozent;
    if (restSekunden >= 0)
        zeile += "  " + alsDauer(restSekunden) + " left";
    return zeile;
}

void Fortschrittsbalken::melde(long long erledigt, long long gesamt) {
    if (!aktiv || gesamt <= 0)
        return;
    const Uhr::time_point jetzt = Uhr::now();
    if (jetzt - anfang < verzoegerung || (gezeichnet && jetzt - letzte < abstand))
        return;
    letzte = jetzt;
    const double anteil = static_cast<double>(erledigt) / static_cast<double>(gesamt);
    const double vergangen = std::chrono::duration<double>(jetzt - anfang).count();
    const double rest = anteil > 0 ? vergangen * (1 - anteil) / anteil : -1;
    const int breite = std::clamp(holeSpalten(fd) - 30, 10, 40);
    endsignale::registriere(loescheSichtbareZeile);
    // Set before the line is written, cleared after its erasure: a signal in
    // between erases a line that is empty at worst.
    sichtbarAuf = fd;
    schreibe(loeschen + berechneZeile(anteil, rest, breite));
    gezeichnet = true;
    if (!aktiv)
        sichtbarAuf = -1;
}

void Fortschrittsbalken::beende() {
    if (gezeichnet) {
        schreibe(loeschen);
        sichtbarAuf = -1;
    }
    gezeichnet = false;
}

bool Fortschrittsbalken::teiltTerminalMit(int andererFd) const {
    if (!aktiv || isatty(andererFd) != 1)
        return false;
    struct stat balkenStat {
    }, andererStat{};
    return fstat(fd, &balkenStat) == 0 && fstat(andererFd, &andererStat) == 0 &&
           balkenStat.st_rdev == andererStat.st_rdev;
}

Fortschrittsmeldung Fortschrittsbalken::alsMeldung() {
    if (!aktiv)
        return {};
    return [this](long long erledigt, long long gesamt) { melde(erledigt, gesamt); };
}

void Fortschrittsbalken::schreibe(const std::string& text) {
    // A terminal that cannot be written loses the bar, nothing else.
    std::size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        const ssize_t n = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            aktiv = false;
            return;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
}

Zeilenpuffer::int_type Zeilenpuffer::overflow(int_type zeichen) {
    if (traits_type::eq_int_type(zeichen, traits_type::eof()))
        return traits_type::not_eof(zeichen);
    balken.beende();
    return ziel.sputc(traits_type::to_char_type(zeichen));
}

std::streamsize Zeilenpuffer::xsputn(const char* text, std::streamsize anzahl) {
    balken.beende();
    return ziel.sputn(text, anzahl);
}

int Zeilenpuffer::sync() {
    return ziel.pubsync();
}
