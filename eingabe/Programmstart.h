#pragma once

// The frame of a program's run, included by its main.cpp alone (never by a
// library, for the handler it installs is the program's own): memory the
// run cannot have, or any other failure that leaves it, ends it with one
// line "<program>: …" on standard error and status 1 rather than an abort.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include <unistd.h>

#include "Eingabe.h"

// Defined by the program's main.cpp: its name in its messages.
extern const char programmname[];

namespace programmstart {

inline std::terminate_handler vorher = nullptr;

// std::terminate with no exception in flight while memory is exhausted:
// the C++ runtime found no room even for the exception of a failed
// allocation (seen while a library's static objects are made, before main,
// under a small address-space limit); or for a std::bad_alloc that left a
// destructor while another exception unwound the stack (nlohmann-json's
// destructor allocates the stack it frees nested values with). Said as any
// lack of memory is, with nothing allocated; any other cause goes on to the
// handler there was.
[[noreturn]] inline void beiAbbruch() {
    bool ohneSpeicher = false;
    if (const std::exception_ptr fehler = std::current_exception()) {
        try {
            std::rethrow_exception(fehler);
        } catch (const std::bad_alloc&) {
            ohneSpeicher = true;
        } catch (...) {
        }
    } else {
        void* probe = std::malloc(256);
        ohneSpeicher = probe == nullptr;
        std::free(probe);
    }
    if (ohneSpeicher) {
        static const char text[] = ": out of memory\n";
        (void)!write(2, programmname, std::strlen(programmname));
        (void)!write(2, text, sizeof text - 1);
        _exit(1);
    }
    if (vorher != nullptr)
        vorher();
    std::abort();
}

// Installed before the program's static objects are made: priority 101 is
// the first that GCC's and Clang's constructor attribute leaves to programs.
__attribute__((constructor(101), used)) static void richteEin() {
    vorher = std::set_terminate(beiAbbruch);
}

} // namespace programmstart

// fuehreAus(argc, argv) with its failures said: std::bad_alloc as "out of
// memory", any other exception as "internal error: <what>", status 1.
inline int fuehreAusMitMeldungen(int (*fuehreAus)(int, char**), int argc, char** argv) {
    try {
        return fuehreAus(argc, argv);
    } catch (const std::bad_alloc&) {
        return melde(programmname, "out of memory", 1);
    } catch (const std::exception& e) {
        return melde(programmname, std::string("internal error: ") + e.what(), 1);
    }
}
