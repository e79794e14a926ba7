/*
 * Cuts the piece of a model file that a toml++ source region marks out of the file's text and
 * makes it fit for a one-line message. holeQuelltext finds the line, counts code points to the
 * columns and passes the slice to zitiere. That copies printable text and escapes controls and
 * bytes that are no UTF-8, as folge judges them.
 */
#include "Quelltext.h"

#include "Zitat.h"

namespace {

// Moves i on by n code points of text's line, false when it ends first.
bool gehe(const std::string& text, std::size_t& i, std::size_t n) {
    for (; n > 0; --n) {
        if (i >= text.size() || text[i] == '\n')
            return false;
        ++i;
        // Continuation bytes (10xxxxxx) belong to the code point just begun, so i comes to rest on
        // the start of the next one.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
            ++i;
    }
    return true;
}

// The length of the valid UTF-8 sequence at text[i] and its code point; 0
// for a byte that begins none (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF).
std::size_t folge(const std::string& text, std::size_t i, char32_t& zeichen) {
    const auto b = [&](std::size_t k) {
        // Past the end reads as 0, which fails each range check below, so a sequence cut short is
        // refused.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned erstes = b(0);
    std::size_t laenge = 0;
    // Narrowed for four first bytes: e0 80 would be overlong, ed a0 a surrogate, f4 90 above
    // U+10FFFF.
    unsigned unten = 0x80, oben = 0xbf; // the second byte's range
    if (erstes >= 0xc2 && erstes <= 0xdf)
        laenge = 2;
    else if (erstes >= 0xe0 && erstes <= 0xef) {
        laenge = 3;
        if (erstes == 0xe0)
            unten = 0xa0;
        if (erstes == 0xed)
            oben = 0x9f;
    } else if (erstes >= 0xf0 && erstes <= 0xf4) {
        laenge = 4;
        if (erstes == 0xf0)
            unten = 0x90;
        if (erstes == 0xf4)
            oben = 0x8f;
    } else
        return 0;
    if (b(1) < unten || b(1) > oben)
        return 0;
    for (std::size_t k = 2; k < laenge; ++k)
        if (b(k) < 0x80 || b(k) > 0xbf)
            return 0;
    // The mask keeps the first byte's payload bits: c3 a9 gives 0x03, then 0x03 << 6 | 0x29 =
    // 0xe9.
    zeichen = erstes & (0x7f >> laenge);
    for (std::size_t k = 1; k < laenge; ++k)
        zeichen = (zeichen << 6) | (b(k) & 0x3f);
    return laenge;
}

void haengeHexAn(std::string& ziel, const char* vorn, unsigned wert, int ziffern) {
    static const char hex[] = "0123456789abcdef";
    ziel += vorn;
    for (int k = ziffern - 1; k >= 0; --k)
        ziel += hex[(wert >> (4 * k)) & 0xf];
}

} // namespace

std::string zitiere(const std::string& text) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    // No step in the header: each branch advances i by the bytes it used.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b == '\t')
                ergebnis += "\\t";
            else if (b == '\n')
                ergebnis += "\\n";
            else if (b == '\r')
                ergebnis += "\\r";
            else if (b < 0x20 || b == 0x7f)
                haengeHexAn(ergebnis, "\\x", b, 2);
            else
                ergebnis += text[i];
            ++i;
            continue;
        }
        char32_t zeichen = 0;
        const std::size_t laenge = folge(text, i, zeichen);
        // Only this one byte is escaped, so that a valid character right after it is still read
        // whole.
        if (laenge == 0) {
            haengeHexAn(ergebnis, "\\x", b, 2);
            ++i;
            continue;
        }
        // C1 controls, line and paragraph separators and the marks that change text direction; all
        // lie below U+10000, so four hex digits hold them.
        const bool steuert = zeichen <= 0x9f || zeichen == 0x061c || zeichen == 0x200e ||
                             zeichen == 0x200f || (zeichen >= 0x2028 && zeichen <= 0x202e) ||
                             (zeichen >= 0x2066 && zeichen <= 0x2069);
        if (steuert)
            haengeHexAn(ergebnis, "\\u", static_cast<unsigned>(zeichen), 4);
        else
            ergebnis.append(text, i, laenge);
        i += laenge;
    }
    return ergebnis;
}

std::string holeQuelltext(const std::string& inhalt, const toml::source_region& ort) {
    // Columns count from 1 and the end column is exclusive: 6 to 8 skips five code points and
    // takes two.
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
    return zitiere(inhalt.substr(i, ende - i));
}
