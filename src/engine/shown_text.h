// Text from outside (a file's names and values, a path) as it may be shown in a message: control
// characters and bytes that are not UTF-8 written as escapes, so that one message stays one line
// and reaches the terminal as plain text, and long text cut to a length a reader can take in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lifesim {

// The length of the well-formed UTF-8 character at text[at] (at < text.size()), 0 when the bytes
// there are not one: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t wellFormedUtf8Length(std::string_view text, std::size_t at);

// Line breaks and tabs as \n and \t; other control characters (C0, DEL, C1) and stray bytes as
// \xHH. Everything else is kept as it is.
std::string escapeControlCharacters(std::string_view text);

// The escaped text cut after about maxBytes bytes of the original, on a character boundary; a cut
// text ends with "... (N bytes)", N being the original length.
inline constexpr std::size_t kShownTextBytes = 120;
std::string shownText(std::string_view text, std::size_t maxBytes = kShownTextBytes);

} // namespace lifesim
