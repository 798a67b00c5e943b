/*
 * Copies text one UTF-8 character at a time into a new string, writing escapes where a character
 * may not go out as it is. Both public functions share one loop, which measures its limit in bytes
 * of the input rather than of the output and returns how far it got; shownText() learns from that
 * count whether it cut anything.
 */
#include "engine/shown_text.h"

#include <algorithm>
#include <cstdio>

namespace lifesim {

namespace {} // namespace

std::size_t wellFormedUtf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The lead byte settles the length and narrows the range of the second byte. After E0 the
    // second must be at least A0, so E0 80 AF, an overlong slash, is refused there; after ED it
    // may reach 9F at most, which keeps surrogates out.
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80)
        return 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0)
        length = 3, low = 0xA0;
    else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        length = 3;
    else if (lead == 0xED)
        length = 3, high = 0x9F;
    else if (lead == 0xF0)
        length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else if (lead == 0xF4)
        length = 4, high = 0x8F;
    else
        return 0;
    // A character cut off by the end of the text is not well formed; this also keeps the reads
    // below inside the view.
    if (text.size() - at < length) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

namespace {

void appendHex(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// Appends the escaped form of text up to maxBytes of it; returns how many bytes were taken.
std::size_t appendEscaped(std::string& out, std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = wellFormedUtf8Length(text, i);
        // Tested before anything is appended, so a character is never split. With maxBytes 4 and
        // three letters before a two-byte character, 3 + 2 > 4 ends the loop and 3 is returned. A
        // malformed byte counts as one.
        if (i + (length ? length : 1) > maxBytes) break;
        if (length == 0) {
            appendHex(out, byte);
            i += 1;
        } else if (byte == '\n') {
            out += "\\n", ++i;
        } else if (byte == '\t') {
            out += "\\t", ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendHex(out, byte), ++i;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F are encoded as C2 80 to C2 9F, so both bytes are escaped: U+0085
            // comes out as \xC2\x85.
            appendHex(out, byte), appendHex(out, static_cast<unsigned char>(text[i + 1])), i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return i;
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, text.size());
    return out;
}

std::string shownText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    // The extra 24 bytes are for the cut notice. Escapes can outgrow the reservation, and the
    // string then reallocates.
    out.reserve(std::min(text.size(), maxBytes) + 24);
    if (appendEscaped(out, text, maxBytes) < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace lifesim
