#pragma once

#include <string>
#include <vector>

// Files replaced whole, as a set: after any failure, and after SIGINT,
// SIGTERM, SIGHUP or SIGQUIT at any moment, the folder holds either every
// old file or every new one, and no temporary file.

struct Datei {
    std::string pfad;   // where the file belongs, as the user named it
    std::string inhalt; // its new content
};

// Writes every file of dateien (all in one folder) under a temporary name in
// that folder and syncs it; then, with the terminating signals held off,
// links each older file to a backup name, renames the new files into place
// and removes the backups. A failed rename puts back what was renamed before
// it. A terminating signal during the writes removes the temporary files and
// then ends the process as the signal would have; during the swap it waits
// until the swap is done. SIGXFSZ is ignored from the first call on, so that
// a file-size limit is a failed write, not a killed process.
//   dateien: is not modified; at most 16 files.
// Returns an empty string, or "cannot write <pfad>: <reason>" for the file
// that failed; then every file is as it was before the call.
std::string ersetzeDateisatz(const std::vector<Datei>& dateien);
