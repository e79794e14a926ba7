#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Files replaced whole, as a set: after any failure, and after SIGINT,
// SIGTERM, SIGHUP or SIGQUIT at any moment, the folder holds either every
// old file or every new one, and no temporary file. Replacements of files in
// one folder by several processes at once take turns (an advisory lock on
// the folder, flock, held while a set is swapped), so that the folder holds
// one replacement's whole set and none fails because of another. (A folder
// that can be searched but not read cannot be locked; it is written into
// without the lock.)

// How the last part of a path is taken.
enum class Namensart {
    // Named by the user. What one of the process's descriptors holds open for
    // writing (a redirection of the shell) is written into through that
    // descriptor, at its offset (appended where it was opened so), never
    // replaced: /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name
    // their descriptor, by any spelling or through links, which must be open
    // for writing; any other path (a link or a file) whose file a descriptor
    // writes names that one. A regular file reached as another process's
    // descriptor (/proc/<pid>/fd/N) and not held by this one is refused.
    // Otherwise a symbolic link is followed: to a regular file, which is
    // replaced in its own folder (the link stays), or to a device or a pipe,
    // which is written into. A link that leads to nothing, to a folder or to
    // a file that cannot be written is an error naming it; a link is never
    // replaced. A device or a pipe named directly is written into; a regular
    // file that cannot be written is an error, as through a link.
    vomNutzer,
    // The program's own name inside a folder: whatever is there (a file, a
    // symbolic link, a pipe) is replaced by the new file, and a link is never
    // followed. Only a folder of that name is in the way, a regular file that
    // cannot be written, or one that one of the process's descriptors writes.
    eigen,
};

// The replacement of a set of files whose content is written as it goes,
// into temporary files through a buffer of 64 KiB each, in constant memory.
// A terminating signal before the swap removes the temporary files and then
// ends the process as the signal would have; during the swap it waits until
// the swap is done. Signals are to reach this thread during the swap (other
// threads are done by then). SIGXFSZ is ignored from the first set on, so
// that a file-size limit is a failed write, not a killed process.
class Dateisatz {
  public:
    // Checks every place and opens a temporary file beside each file (or the
    // device it names); a regular file replaced keeps its permission bits. Relative paths are taken
    // from the working directory.
    //   pfade: all in one folder (after a link named by the user is
    //          followed); at most 16 in all the sets open at once.
    Dateisatz(const std::vector<std::string>& pfade, Namensart art);
    // Without a successful schliesseAb: removes the temporary files; every
    // older file stays as it was.
    ~Dateisatz();
    Dateisatz(const Dateisatz&) = delete;
    Dateisatz& operator=(const Dateisatz&) = delete;

    // An empty string while all is well, else the first failure: "cannot
    // write <pfad>: <reason>", pfad as the caller named it.
    std::string holeMeldung() const;
    // Whether file k is replaced whole (false: written into a device or a
    // descriptor as it goes, so that a failure leaves part of it there).
    bool ersetzt(std::size_t k) const;
    // The stream into file k, formatting as a default std::ostringstream
    // does. After a failure it is bad and takes nothing.
    std::ostream& holeStrom(std::size_t k);
    // Flushes and syncs every file; then, holding the folder's lock and with
    // the terminating signals held off, links each older file to a backup
    // name, renames the new files into place and removes the backups. A
    // failed rename puts back what was renamed before it. Returns an empty
    // string, or the message (holeMeldung); then every file is as it was.
    // vorDemTausch, when given, runs once every file is synced and before the
    // swap: a message from it ("" when all is well) gives the set up instead.
    std::string schliesseAb(const std::function<std::string()>& vorDemTausch = {});

  private:
    struct Eintrag;
    void meldeFehler(std::size_t k, int nummer);
    void meldeGrund(std::size_t k, const std::string& text);
    void gibAuf();
    // schliesseAb's parts: every file flushed, synced and closed; then, the
    // folders locked and the terminating signals held off, the swap of
    // dateien (the files that are replaced), a failed rename undoing the
    // earlier ones.
    void schliesseDateien();
    // The temporary file of e (its folder and name set) opened and listed
    // for the signal handler: 0, or the errno value.
    int oeffneVorlaeufige(Eintrag& e, unsigned& zaehler);
    void tauscheAus(const std::vector<Eintrag*>& dateien);

    std::vector<std::unique_ptr<Eintrag>> eintraege;
    std::string meldung;
    bool abgeschlossen = false;
};

struct Datei {
    std::string pfad;   // where the file belongs
    std::string inhalt; // its new content
};

// A set whose content is at hand: Dateisatz, each file written at once.
// Returns an empty string or "cannot write <pfad>: <reason>"; then every file
// is as it was before the call. vorDemTausch: as in schliesseAb.
std::string ersetzeDateisatz(const std::vector<Datei>& dateien, Namensart art,
                             const std::function<std::string()>& vorDemTausch = {});

// vorher(fd), while set, runs on the writing thread before each write into a
// device or a descriptor named by the user (not into a temporary file), with
// the descriptor written into: where a progress bar is drawn on the same
// terminal, the program clears it there, so that the lines never run on from
// it. Empty (the default): nothing.
void setzeVorDemSchreibenInsGeraet(std::function<void(int fd)> vorher);

// Checks, before any work, that the files namen (the program's own names) can
// be written into ordner, which is created with its parents when missing:
// ordner is a folder or the nearest part of it that exists is one, it can be
// written into, and no name is taken by a folder. Creates nothing. Returns an
// empty string, "cannot create <ordner>: <reason>" or "cannot write
// <ordner>/<name>: <reason>".
std::string pruefeOrdner(const std::string& ordner, const std::vector<std::string>& namen);
