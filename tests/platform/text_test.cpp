// The one text module: what a message, a trace line and a terminal show of text from outside, and
// where text is cut. The same table for every kind of bad input, as each reader meets it.
#include "host/trace_line.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace lifesim::test {
namespace {

struct Case {
    const char* what;
    std::string text;
    std::string shown; // escapeControlCharacters, as a message or the trace shows it
    bool wellFormed;   // isWellFormedUtf8
};

const Case kCases[] = {
    {"plain", "Hello, world", "Hello, world", true},
    {"accents and signs", "¿Qué tal? ñandú €", "¿Qué tal? ñandú €", true},
    {"line break and tab", "a\nb\tc", "a\\nb\\tc", true},
    {"other C0 controls and DEL",
     std::string("a\x01"
                 "b\x1b[31m\x7f",
                 9),
     "a\\x01b\\x1B[31m\\x7F", true},
    {"a NUL byte", std::string("a\0b", 3), "a\\x00b", true},
    {"a C1 control", "a\xC2\x85z", "a\\xC2\\x85z", true},
    {"a stray continuation byte", "a\x80z", "a\\x80z", false},
    {"an overlong slash", "a\xC0\xAFz", "a\\xC0\\xAFz", false},
    {"an overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF", false},
    {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", false},
    {"a character cut short at the end", "ok\xE2\x82", "ok\\xE2\\x82", false},
};

TEST(Text, EscapesForAMessageATraceLineAndATerminalAlike) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(escapeControlCharacters(c.text), c.shown);
        EXPECT_EQ(shownText(c.text), c.shown);
        EXPECT_EQ(isWellFormedUtf8(c.text), c.wellFormed);
        // The trace writes an event as one line of the same plain text.
        EXPECT_EQ(formatTraceLine(1.5, 90, "log", c.text), "[   1.500s f90] log " + c.shown);
    }
}

TEST(Text, CutsOnACharacterBoundaryAndSaysHowLongTheWholeWas) {
    const std::string euros = "€€€"; // three bytes each
    struct Cut {
        std::string text;
        std::size_t at;
        std::string prefix; // utf8Prefix
        std::string shown;  // shownText
    } cuts[] = {
        {euros, 9, euros, euros},
        {euros, 8, "€€", "€€... (9 bytes)"},
        {euros, 4, "€", "€... (9 bytes)"},
        {euros, 2, "", "... (9 bytes)"},
        {"ab\ncd", 3, "ab\n", "ab\\n... (5 bytes)"},
        {"a\xFF\xFF", 2, "a\xFF", "a\\xFF... (3 bytes)"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.at));
        EXPECT_EQ(utf8Prefix(c.text, c.at), c.prefix);
        EXPECT_EQ(shownText(c.text, c.at), c.shown);
    }
    // A typewriter never shows half of a character, even of a malformed one.
    EXPECT_EQ(utf8CharacterLength("€x", 0), 3u);
    EXPECT_EQ(utf8CharacterLength("\xE2\x82x", 0), 2u);
    EXPECT_EQ(utf8CharacterLength("\x80x", 0), 1u);
}

} // namespace
} // namespace lifesim::test
