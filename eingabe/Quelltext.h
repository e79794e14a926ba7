#pragma once

// Within the library: the text of a value in a model file as written, for
// the messages of Eingabe.cpp and Strukturdatei.cpp.

#include <string>

#include <toml++/toml.h>

// The text of the value at ort as inhalt gives it (toml++ counts columns in
// code points, after a byte-order mark), quoted for a message (zitiere); ""
// for a value over several lines.
std::string holeQuelltext(const std::string& inhalt, const toml::source_region& ort);
