#pragma once

// Running a program with its standard error on a pseudo-terminal, as a user
// at a terminal sees it, and its standard output into the file "stdout".

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "prozess.h"

namespace terminal {

struct Lauf {
    int status = -1;     // exit status, −1 when ended by a signal
    int signal = 0;      // the signal that ended it
    std::string anzeige; // everything written to the terminal
    std::string ausgabe; // standard output
};

// Starts programm in ordner; when signalNachBalken is set, sends it signal
// (SIGINT) as soon as the terminal shows the first bar (a '%'). umgebung:
// "NAME=value" entries added to the program's environment. With
// ausgabeAmTerminal, standard output goes to the terminal too (and the file
// "stdout" stays empty), as in a shell without redirection.
inline Lauf starte(const std::string& programm, const prozess::Ordner& ordner,
                   const std::vector<std::string>& argumente, bool signalNachBalken = false,
                   int signal = SIGINT, const std::vector<std::string>& umgebung = {},
                   bool ausgabeAmTerminal = false) {
    Lauf lauf;
    int haupt = -1, neben = -1;
    if (openpty(&haupt, &neben, nullptr, nullptr, nullptr) != 0)
        return lauf;
    const std::string aus = ordner.datei("stdout");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The entries given first: getenv finds the first of a name.
    std::vector<char*> envp;
    for (const std::string& e : umgebung)
        envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e != nullptr; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);
    const pid_t kind = fork();
    if (kind == 0) {
        const int fdAus = open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fdAus < 0 || chdir(ordner.pfad.c_str()) != 0 ||
            dup2(ausgabeAmTerminal ? neben : fdAus, STDOUT_FILENO) < 0 ||
            dup2(neben, STDERR_FILENO) < 0)
            _exit(126);
        close(fdAus);
        close(neben);
        close(haupt);
        execve(programm.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(neben);
    bool gesendet = false;
    for (;;) {
        char puffer[4096];
        const ssize_t n = read(haupt, puffer, sizeof puffer);
        if (n > 0) {
            lauf.anzeige.append(puffer, static_cast<std::size_t>(n));
            if (signalNachBalken && !gesendet && lauf.anzeige.find('%') != std::string::npos) {
                kill(kind, signal);
                gesendet = true;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EIO: every copy of the terminal's other side is closed
    }
    close(haupt);
    int roh = 0;
    if (waitpid(kind, &roh, 0) == kind) {
        if (WIFEXITED(roh))
            lauf.status = WEXITSTATUS(roh);
        else if (WIFSIGNALED(roh))
            lauf.signal = WTERMSIG(roh);
    }
    lauf.ausgabe = prozess::lies(aus);
    return lauf;
}

} // namespace terminal
