#include "Quelltext.h"

namespace {

// Moves i on by n code points of text's line, false when it ends first.
bool gehe(const std::string& text, std::size_t& i, std::size_t n) {
    for (; n > 0; --n) {
        if (i >= text.size() || text[i] == '\n')
            return false;
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
            ++i;
    }
    return true;
}

} // namespace

std::string holeQuelltext(const std::string& inhalt, const toml::source_region& ort) {
    if (ort.begin.line == 0 || ort.begin.line != ort.end.line || ort.end.column <= ort.begin.column)
        return {};
    std::size_t i = inhalt.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    for (toml::source_index zeile = 1; zeile < ort.begin.line; ++zeile) {
        i = inhalt.find('\n', i);
        if (i == std::string::npos)
            return {};
        ++i;
    }
    if (!gehe(inhalt, i, ort.begin.column - 1))
        return {};
    std::size_t ende = i;
    if (!gehe(inhalt, ende, ort.end.column - ort.begin.column))
        return {};
    return inhalt.substr(i, ende - i);
}
