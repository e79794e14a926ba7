#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// The columns of auslegung's reports on a terminal.

// Width on a terminal: one column per UTF-8 code point.
inline std::size_t holeBreite(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Rows of cells, each column as wide as its widest cell plus two blanks; the
// first column left-aligned, the others right-aligned; no trailing blanks.
inline void schreibeSpalten(std::ostream& aus,
                            const std::vector<std::vector<std::string>>& zeilen) {
    std::vector<std::size_t> breiten;
    for (const auto& zeile : zeilen)
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            if (breiten.size() <= i)
                breiten.push_back(0);
            breiten[i] = std::max(breiten[i], holeBreite(zeile[i]));
        }
    for (const auto& zeile : zeilen) {
        std::string text;
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            const std::string luecke(breiten[i] - holeBreite(zeile[i]), ' ');
            text += i == 0 ? zeile[i] + luecke : "  " + luecke + zeile[i];
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        aus << text << '\n';
    }
}
