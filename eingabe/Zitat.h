#pragma once

// Text from a file or the command line, quoted into a message.

#include <string>

// text as it may stand in a message on a terminal: every byte that would act
// on the terminal or that is no text is written out instead. C0 controls and
// DEL as \t, \n, \r or \xNN; C1 controls (U+0080 to U+009F, which a terminal
// may take as ESC sequences: U+009B is CSI) and the marks that turn or break
// the line (U+061C, U+200E, U+200F, U+2028 to U+202E, U+2066 to U+2069) as
// \uNNNN; a byte that is not part of valid UTF-8 as \xNN. All else, valid
// UTF-8 included, stays; the result is valid UTF-8 without controls, and
// quoting it again changes nothing.
std::string zitiere(const std::string& text);
