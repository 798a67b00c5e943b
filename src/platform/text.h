// Text in one place: walking UTF-8 a character at a time, checking it, cutting it on a character
// boundary, and escaping it for a message, a trace line or a terminal, so that what comes from
// outside (a file's names and values, a feed's texts and links, a path) stays one line of plain
// text and a reader can take it in. Every reader and writer of such text uses these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace lifesim {

// ---- Walking and checking ----

// The length in bytes of the UTF-8 character that starts at text[at] (at < text.size()), for
// typewriter effects that must never show half of a character. Lenient: a malformed sequence ends
// at the first byte that cannot continue it; a stray byte is a character of its own.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = lead < 0xC0   ? 1
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF8 ? 4
                                         : 1;
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// The length of the well-formed UTF-8 character at text[at] (at < text.size()), 0 when the bytes
// there are not one: no overlong forms, no surrogates, nothing past U+10FFFF.
inline std::size_t wellFormedUtf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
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
    if (text.size() - at < length) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

// Well-formed UTF-8 all through, as JSON requires it.
inline bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = wellFormedUtf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// ---- Cutting ----

// The first characters of text that fit in maxBytes bytes: text cut on a character boundary, so
// a cut never leaves half of a character behind.
inline std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8CharacterLength(text, at);
        if (at + length > maxBytes) break;
        at += length;
    }
    return text.substr(0, at);
}

// What follows a cut text in a message: "... (N bytes)", N being the whole text's length.
inline std::string cutNote(std::size_t wholeBytes) {
    return "... (" + std::to_string(wholeBytes) + " bytes)";
}

// ---- Escaping ----

namespace text_detail {

inline void appendHex(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// Appends the escaped form of text up to maxBytes of it; returns how many bytes were taken.
inline std::size_t appendEscaped(std::string& out, std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = wellFormedUtf8Length(text, i);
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
            appendHex(out, byte), appendHex(out, static_cast<unsigned char>(text[i + 1])), i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return i;
}

} // namespace text_detail

// For a message, a trace line or a terminal: line breaks and tabs as \n and \t, other control
// characters (C0, DEL, C1) and bytes that are not well-formed UTF-8 as \xHH; everything else as
// it is.
inline std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    text_detail::appendEscaped(out, text, text.size());
    return out;
}

// The escaped text cut after about maxBytes bytes of the original, on a character boundary; a cut
// text ends with cutNote.
inline constexpr std::size_t kShownTextBytes = 120;
inline std::string shownText(std::string_view text, std::size_t maxBytes = kShownTextBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 24);
    if (text_detail::appendEscaped(out, text, maxBytes) < text.size()) out += cutNote(text.size());
    return out;
}

} // namespace lifesim
