# Under emcmake (web/CMakeLists.txt configures this project so, in a folder
# of its own): the core's libraries for the page's WebAssembly module, built
# single-threaded, and nothing else.

# Nothing the module links starts a thread: Threads::Threads is an empty
# target here (FindThreads keeps a target that exists).
add_library(Threads::Threads INTERFACE IMPORTED)

# The header-only packages (CLI11, toml++, nlohmann-json, Eigen) are the
# host's, in /usr/include. That folder itself must not be searched, or the
# host's C library would shadow Emscripten's: their folders are linked into
# one of the build's own, and /usr/include is taken as implicit, so that no
# target passes it to the compiler.
set(tilger_kopfdateien ${CMAKE_BINARY_DIR}/kopfdateien)
file(MAKE_DIRECTORY ${tilger_kopfdateien})
foreach(ordner CLI toml++ nlohmann)
  if(NOT EXISTS ${tilger_kopfdateien}/${ordner})
    file(CREATE_LINK /usr/include/${ordner} ${tilger_kopfdateien}/${ordner} SYMBOLIC)
  endif()
endforeach()
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
include_directories(SYSTEM ${tilger_kopfdateien})
# Their CMake packages are the host's too; NLopt is the one built for
# WebAssembly (NLopt_DIR names it).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian's toml++ is a library built for the host: here it is used header-only,
# through a package of the build's own.
set(tomlplusplus_DIR ${CMAKE_BINARY_DIR}/pakete/tomlplusplus)
file(WRITE ${tomlplusplus_DIR}/tomlplusplusConfig.cmake
  "if(NOT TARGET tomlplusplus::tomlplusplus)\n"
  "  add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)\n"
  "  target_compile_definitions(tomlplusplus::tomlplusplus INTERFACE TOML_HEADER_ONLY=1)\n"
  "endif()\n")
# std::to_chars for double, which Emscripten's libc++ lacks.
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/kern/Zahltext.h)
