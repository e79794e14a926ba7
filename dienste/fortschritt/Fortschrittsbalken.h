#pragma once

#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>

#include "Fortschritt.h"

// A progress bar on a terminal: the fraction done and the time left, redrawn
// in place on one line at most four times a second, first after half a
// second (a short run shows nothing; the environment's
// TILGER_PROGRESS_DELAY_MS, in milliseconds, sets another delay for tests),
// and cleared at the end. When the file
// descriptor is not a terminal, nothing is ever written. From the first bar
// drawn on, SIGINT, SIGTERM, SIGHUP and SIGQUIT clear the line of a bar on
// screen, then go to the handler they had before (or end the process as the
// signal would have); one bar at a time is cleared so.
class Fortschrittsbalken {
  public:
    // fd: where to draw, normally standard error; not closed.
    explicit Fortschrittsbalken(int fd);
    ~Fortschrittsbalken();

    Fortschrittsbalken(const Fortschrittsbalken&) = delete;
    Fortschrittsbalken& operator=(const Fortschrittsbalken&) = delete;

    bool istAktiv() const { return aktiv; }

    // erledigt of gesamt units done (gesamt > 0). Draws when a quarter second
    // has passed since the last drawing.
    void melde(long long erledigt, long long gesamt);

    // Clears the bar's line, if one was drawn; later reports draw anew.
    void beende();

    // True when the bar is active and andererFd is the same terminal: lines
    // written there would run on from the bar's line unless it is cleared
    // first (see Zeilenpuffer).
    bool teiltTerminalMit(int andererFd) const;

    // melde as a Fortschrittsmeldung, for the computation; empty when the bar
    // is not active, so that a computation without terminal pays nothing.
    Fortschrittsmeldung alsMeldung();

    // The line of the bar for a fraction done and the seconds left (< 0: not
    // yet known), breite characters of bar: "[####    ]  42 %  1 min 05 s left".
    static std::string berechneZeile(double anteil, double restSekunden, int breite);

  private:
    void schreibe(const std::string& text);

    int fd;
    bool aktiv;
    bool gezeichnet = false;
    std::chrono::steady_clock::duration verzoegerung;
    std::chrono::steady_clock::time_point anfang;
    std::chrono::steady_clock::time_point letzte;
};

// The buffer of a stream whose lines go to the bar's terminal: anything
// written clears the bar first, then passes unchanged to ziel; the next
// report draws the bar anew below the line. Errors are ziel's.
class Zeilenpuffer : public std::streambuf {
  public:
    // Neither is owned; both must outlive the buffer.
    Zeilenpuffer(Fortschrittsbalken& b, std::streambuf& z) : balken(b), ziel(z) {}

  protected:
    int_type overflow(int_type zeichen) override;
    std::streamsize xsputn(const char* text, std::streamsize anzahl) override;
    int sync() override;

  private:
    Fortschrittsbalken& balken;
    std::streambuf& ziel;
};

// While it lives, a stream on the bar's terminal (standard output, fd 1,
// beside a bar on standard error) writes through a Zeilenpuffer, so that its
// lines clear the bar first; on anything else it leaves the stream as it is.
class ZeilenNebenDemBalken {
  public:
    ZeilenNebenDemBalken(Fortschrittsbalken& balken, std::ostream& ziel, int fd)
        : strom(ziel), puffer(balken, *ziel.rdbuf()) {
        if (balken.teiltTerminalMit(fd))
            vorher = strom.rdbuf(&puffer);
    }
    ~ZeilenNebenDemBalken() {
        if (vorher != nullptr) {
            const std::ios::iostate zustand = strom.rdstate();
            strom.rdbuf(vorher);
            strom.setstate(zustand);
        }
    }
    ZeilenNebenDemBalken(const ZeilenNebenDemBalken&) = delete;
    ZeilenNebenDemBalken& operator=(const ZeilenNebenDemBalken&) = delete;

  private:
    std::ostream& strom;
    Zeilenpuffer puffer;
    std::streambuf* vorher = nullptr;
};
