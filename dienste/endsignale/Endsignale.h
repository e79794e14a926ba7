#pragma once

#include <csignal>

// The terminating signals SIGINT, SIGTERM, SIGHUP and SIGQUIT of the
// programs' front ends. From the first registration on, one handler runs
// every registered cleanup, the latest first (a set of files' removal of its
// temporary files, a progress bar's erasure of its line), then the handler
// the signal had before, and ends the process as the signal would have. A
// signal the process was told to ignore stays ignored. The computing
// libraries never touch signals.
namespace endsignale {

constexpr int anzahl = 4;
extern const int nummern[anzahl]; // SIGINT, SIGTERM, SIGHUP, SIGQUIT

// A cleanup run by the handler: async-signal-safe, and it restores errno.
using Aufraeumer = void (*)();

// Adds aufraeumer to the handler's cleanups (once: the same function again
// is not added twice) and installs the handler at the first call. Up to 8
// cleanups.
void registriere(Aufraeumer aufraeumer);

// Holds the terminating signals off in the calling thread for its lifetime.
class Sperre {
  public:
    Sperre();
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

  private:
    sigset_t vorher;
};

} // namespace endsignale
