// Walking text one UTF-8 character at a time, for typewriter effects that must never show half of
// a character, and cutting it to a length on a character boundary.
#pragma once

#include <cstddef>
#include <string_view>

namespace lifesim {

// The length in bytes of the UTF-8 character that starts at text[at] (at < text.size()). A
// malformed sequence ends at the first byte that cannot continue it; a stray byte is a character
// of its own.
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

} // namespace lifesim
