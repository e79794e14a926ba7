#include "Endsignale.h"

#include <atomic>
#include <cerrno>

#include <pthread.h>

namespace endsignale {

const int nummern[anzahl] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

namespace {

constexpr int hoechstens = 8;
static_assert(std::atomic<Aufraeumer>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler reads the cleanups without a lock");
// Written before their number grows, so that a handler in another thread
// reads only cleanups that are complete.
std::atomic<Aufraeumer> aufraeumer[hoechstens];
std::atomic<int> anzahlAufraeumer{0};
struct sigaction vorige[anzahl]; // the handlers before ours

// Async-signal-safe: the cleanups, sigaction and raise only.
void beiEndsignal(int nummer) {
    const int fehlernummer = errno;
    for (int i = anzahlAufraeumer.load() - 1; i >= 0; --i)
        aufraeumer[i].load()();
    for (int i = 0; i < anzahl; ++i)
        if (nummern[i] == nummer) {
            const struct sigaction& alt = vorige[i];
            if ((alt.sa_flags & SA_SIGINFO) == 0 && alt.sa_handler != SIG_DFL &&
                alt.sa_handler != SIG_IGN)
                alt.sa_handler(nummer);
        }
    // End as the signal would have, so that the caller sees it.
    signal(nummer, SIG_DFL);
    raise(nummer);
    errno = fehlernummer;
}

void richteEin() {
    for (int i = 0; i < anzahl; ++i) {
        if (sigaction(nummern[i], nullptr, &vorige[i]) != 0 || vorige[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction neu = {};
        neu.sa_handler = beiEndsignal;
        sigemptyset(&neu.sa_mask);
        for (int andere : nummern)
            sigaddset(&neu.sa_mask, andere);
        sigaction(nummern[i], &neu, nullptr);
    }
}

} // namespace

void registriere(Aufraeumer neu) {
    const Sperre sperre;
    const int n = anzahlAufraeumer.load();
    for (int i = 0; i < n; ++i)
        if (aufraeumer[i].load() == neu)
            return;
    if (n == hoechstens)
        return;
    if (n == 0)
        richteEin();
    aufraeumer[n].store(neu);
    anzahlAufraeumer.store(n + 1);
}

Sperre::Sperre() {
    sigset_t menge;
    sigemptyset(&menge);
    for (int nummer : nummern)
        sigaddset(&menge, nummer);
    pthread_sigmask(SIG_BLOCK, &menge, &vorher);
}

Sperre::~Sperre() {
    pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
}

} // namespace endsignale
