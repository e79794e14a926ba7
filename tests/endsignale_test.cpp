// The one handler of the terminating signals, in a child process: its
// cleanups run the latest first, then the handler that was there before, and
// the process ends by the signal; an ignored signal stays ignored.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "Endsignale.h"

namespace {

int schreibende = -1; // the pipe's end the child's handlers write to

void zeichen(char c) {
    const ssize_t n = ::write(schreibende, &c, 1);
    static_cast<void>(n);
}
void aufraeumenA() {
    zeichen('A');
}
void aufraeumenB() {
    zeichen('B');
}
void vorherigerHandler(int) {
    zeichen('V');
}

struct Ergebnis {
    std::string spur; // what the handlers wrote, in order
    int status;
};

// Runs koerper in a child whose handlers write to a pipe.
template <class Koerper> Ergebnis imKind(Koerper koerper) {
    int rohr[2];
    EXPECT_EQ(pipe(rohr), 0);
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[0]);
        schreibende = rohr[1];
        koerper();
        _exit(0);
    }
    close(rohr[1]);
    Ergebnis e{"", 0};
    char c;
    while (read(rohr[0], &c, 1) == 1)
        e.spur += c;
    close(rohr[0]);
    waitpid(kind, &e.status, 0);
    return e;
}

} // namespace

// SIGTERM and SIGHUP, with a handler of the program's own before the
// registrations (as Python's is) and a cleanup registered twice: B, A once
// each, then the older handler, then the end by the signal itself.
TEST(Endsignale, KetteUndEnde) {
    for (int nummer : {SIGTERM, SIGHUP}) {
        const Ergebnis e = imKind([nummer] {
            std::signal(nummer, vorherigerHandler);
            endsignale::registriere(aufraeumenA);
            endsignale::registriere(aufraeumenB);
            endsignale::registriere(aufraeumenA);
            raise(nummer);
            zeichen('X'); // not reached
        });
        EXPECT_EQ(e.spur, "BAV");
        ASSERT_TRUE(WIFSIGNALED(e.status));
        EXPECT_EQ(WTERMSIG(e.status), nummer);
    }
}

// A signal ignored before the first registration stays ignored: no cleanup
// runs and the process goes on; one held off by a Sperre arrives after it.
TEST(Endsignale, IgnoriertUndGesperrt) {
    const Ergebnis ignoriert = imKind([] {
        std::signal(SIGHUP, SIG_IGN);
        endsignale::registriere(aufraeumenA);
        raise(SIGHUP);
        zeichen('X');
    });
    EXPECT_EQ(ignoriert.spur, "X");
    ASSERT_TRUE(WIFEXITED(ignoriert.status));

    const Ergebnis gesperrt = imKind([] {
        endsignale::registriere(aufraeumenA);
        {
            const endsignale::Sperre sperre;
            raise(SIGINT);
            zeichen('S');
        }
        zeichen('X');
    });
    EXPECT_EQ(gesperrt.spur, "SA");
    ASSERT_TRUE(WIFSIGNALED(gesperrt.status));
    EXPECT_EQ(WTERMSIG(gesperrt.status), SIGINT);
}
