// Reading scripts: words, quoting, comments, and errors that name the file, line and column
// before anything runs.
#include "host/host_probe.h"
#include "host/script_parser.h"
#include "host/script_tokens.h"

#include "engine/type_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// Checks script reading in two layers: the tokenizer, which cuts one line into words and quoted
// strings, and the parser, which turns a whole text into commands or a list of errors. No script
// is run here; the tests look at tokens, positions and message texts. This helper flattens a
// line's tokens into strings and wraps quoted ones in angle brackets, because the parser tells a
// quoted "run" from the bare command. It ignores the tokenizer's error, so broken lines are tested
// on the full result instead. Columns count from 1, and something missing at the end of a line is
// reported one column past its last character.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> texts;
    for (const ScriptToken& t : tokenizeScriptLine(line).tokens)
        texts.push_back(t.quoted ? "<" + t.text + ">" : t.text);
    return texts;
}

TEST(ScriptTokens, SplitsWordsQuotesAndComments) {
    using W = std::vector<std::string>;
    // Tabs separate words just as spaces do, and blanks at either end produce no empty words.
    EXPECT_EQ(words("  press\tCanvas/Menu/Play  "), (W{"press", "Canvas/Menu/Play"}));
    EXPECT_EQ(words(R"(expect text A "Hello, \"you\" \\ o/" # and a comment)"),
              (W{"expect", "text", "A", R"(<Hello, "you" \ o/>)"}));
    // A # inside quotes is ordinary text. The script's \n is two characters in the raw string and
    // must come back as one real newline.
    EXPECT_EQ(words(R"(expect log "#1 \n two" "")"), (W{"expect", "log", "<#1 \n two>", "<>"}));
    EXPECT_EQ(words("run 1# no space needed"), (W{"run", "1"}));
    EXPECT_EQ(words("   # only a comment"), W{});
    // The code ends where the # begins, so the blank before it is counted: "run 1 " is 6
    // characters.
    EXPECT_EQ(tokenizeScriptLine("run 1 # x").codeLength, 6u);
    // Quoting is the reverse of reading: quotes, backslashes and newlines turn back into
    // two-character escapes, so the result fits on one script line.
    EXPECT_EQ(quoteScriptString("a \"b\" \\ \n"), R"("a \"b\" \\ \n")");
}

TEST(ScriptTokens, RefusesBrokenQuoting) {
    struct Case {
        const char* line;
        int column;
        const char* error;
    };
    // An unclosed string is reported at its opening quote, column 12, not at the end of the line.
    // A bad escape is reported at its backslash, and a misplaced quote or letter at that character
    // itself.
    const Case cases[] = {
        {R"(expect log "open)", 12, "no closing quote"},
        {R"(expect log "ends in \)", 12, "no closing quote"},
        {R"(expect log "a\qb")", 14, "unknown escape \\q"},
        {R"(press Can"vas")", 10, "a quote inside a word"},
        {R"(expect log "a"b)", 15, "expected a space after the closing quote"},
    };
    for (const Case& c : cases) {
        ScriptLineTokens t = tokenizeScriptLine(c.line);
        EXPECT_THAT(t.error, HasSubstr(c.error)) << c.line;
        EXPECT_EQ(t.errorColumn, c.column) << c.line;
    }
}

TEST(ScriptParser, KeepsEveryCommandWithItsLineAndSource) {
    ScriptParse p = parseScript(
        "\xEF\xBB\xBF# boot\r\n\r\nrun 0.9   # wait\r\nexpect scene MainMenu", "boot.script");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list after a good parse.
    ASSERT_TRUE(p.ok()) << p.errors.front();
    ASSERT_EQ(p.script.commands.size(), 2u);
    EXPECT_EQ(p.script.commands[0].line, 3);
    // The stored source leaves out both the comment and the blanks before it.
    EXPECT_EQ(p.script.commands[0].source, "run 0.9");
    // This flag separates commands that need further frames from those that can still be checked
    // once the game has quit, such as expect scene.
    EXPECT_TRUE(p.script.commands[0].needsRunningGame);
    EXPECT_EQ(p.script.commands[1].line, 4);
    EXPECT_FALSE(p.script.commands[1].needsRunningGame);
}

TEST(ScriptParser, AMalformedLineFailsWithFileLineAndColumn) {
    struct Case {
        const char* line;
        const char* where; // line 3 of the script, then the column
        const char* error;
    };
    // Where a word is missing, the column follows the end of the line: "press" has 5 characters,
    // so 6. Where a word is wrong, it is that word's first character. Quoting counts as well:
    // "run" and "true" in quotes are not accepted as keywords. The pref value 4294967296 is 2 to
    // the power 32, just too big for 32 bits.
    const Case cases[] = {
        {"jump 3", "3:1", "unknown command \"jump\" (commands: run, frames, press"},
        {"\"run\" 1", "3:1", "unknown command \"run\""},
        {"run", "3:4", "expected a duration, found the end of the line"},
        {"run -1", "3:5", "found \"-1\" (usage: run SECONDS)"},
        {"run soon", "3:5", "found \"soon\""},
        {"run 1 2", "3:7", "unexpected \"2\" after the command"},
        {"frames 1.5", "3:8", "a whole number, 0 or more"},
        {"press", "3:6", "expected the path of a button's object"},
        {"press Canvas//Play", "3:7", "names joined by /"},
        {"key Alpha77", "3:5", "unknown key \"Alpha77\" (keys: 0-9 (or Alpha0-Alpha9), A-Z, Space"},
        {"call Box Click", "3:10", "expected COMPONENT.OPERATION, found \"Click\""},
        {"call Box HostProbe.Add x", "3:24", "expected the integer argument"},
        {"place Box Mark", "3:11", "expected \"at\", found \"Mark\""},
        {"set coins 5", "3:5", "expected \"pref\""},
        {"set pref coins 4294967296", "3:16", "a 32-bit whole number"},
        {"expect", "3:7", "expected what to expect (scene, active, text, pref, timescale, log"},
        {"expect scen Menu", "3:8", "found \"scen\""},
        {"expect active Box yes", "3:19", "(true or false), found \"yes\""},
        {"expect active Box \"true\"", "3:19", "(true or false)"},
        {"expect text Box", "3:16", "usage: expect text PATH \"TEXT\""},
        {"expect timescale fast", "3:18", "expected the time scale (a number)"},
        {"until scene Menu", "3:17",
         "expected \"within\", found the end of the line (usage: until scene NAME within"},
        {"until scene Menu within", "3:24", "expected the time limit"},
        {"expect log \"open", "3:12", "no closing quote"},
        {"input key down Whatever", "3:16", "no key is named \"Whatever\""},
        {"input pointer down 10", "3:22", "expected the pointer's y in canvas units"},
        {"input pointer drag 1 2", "3:15", "expected down, move or up, found \"drag\""},
        {"input window 0 720", "3:7", "a window is 1 to 65536 pixels each way"},
        {"input jump", "3:7", "expected key, pointer, pad, focus, window or quit"},
    };
    for (const Case& c : cases) {
        ScriptParse p =
            parseScript(std::string("run 1\n# two\n") + c.line + "\nframes 1", "t.script");
        // Exactly one error means that the bad line does not spoil the reading of the good line
        // after it.
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        // The colon and space after the position keep an expected 3:1 from matching a reported
        // 3:10.
        EXPECT_THAT(p.errors[0], HasSubstr(std::string("t.script:") + c.where + ": ")) << c.line;
        EXPECT_THAT(p.errors[0], HasSubstr(c.error)) << c.line;
    }
}

TEST(ScriptParser, ReportsEveryBadLineInOrder) {
    ScriptParse p = parseScript("run x\nframes 1\nfly\nexpect scene\nrun 1", "t.script");
    ASSERT_EQ(p.errors.size(), 3u);
    EXPECT_THAT(p.errors[0], HasSubstr("t.script:1:"));
    EXPECT_THAT(p.errors[1], HasSubstr("t.script:3:"));
    EXPECT_THAT(p.errors[2], HasSubstr("t.script:4:"));
}

TEST(ScriptParser, CallIsCheckedAgainstTheComponentTypesWhenTheyAreKnown) {
    TypeRegistry types;
    // The engine's own types supply Text for the case of a component without operations. HostProbe
    // belongs to the tests and is added separately.
    registerEngineComponents(types);
    types.add<HostProbe>();
    struct Case {
        const char* line;
        const char* error; // empty: the line is fine
    };
    const Case cases[] = {
        {"call Box HostProbe.Add 2", ""},
        {"call Box HostProbe.Click", ""},
        {"call Box HostProbe.Add", "3:10: HostProbe.Add takes an integer argument"},
        {"call Box HostProbe.Click 1", "HostProbe.Click takes no argument"},
        {"call Box HostProbe.Fly",
         "HostProbe has no operation Fly (it has Click, Add, LoadOtherIn"},
        {"call Box Text.Fly", "Text has no operation Fly (it has none)"},
        {"call Box Probe.Click", "there is no component type Probe"},
    };
    for (const Case& c : cases) {
        // Passing the registry is optional. Without it a wrong component or operation name passes
        // the parser and is found only when the command runs.
        ScriptParse p = parseScript(std::string("\n\n") + c.line, "t.script", {&types});
        if (*c.error == 0) {
            EXPECT_TRUE(p.ok()) << p.errors.front();
            // A good line has no errors, so the checks below would fail on it.
            continue;
        }
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_THAT(p.errors[0], HasSubstr(c.error));
    }
}

TEST(ScriptParser, AnUnreadableFileIsOneErrorNamingIt) {
    ScriptParse missing = loadScript("no/such/dir/x.script");
    ASSERT_EQ(missing.errors.size(), 1u);
    // The message has no line or column, because no line of the script was ever read.
    EXPECT_EQ(missing.errors[0], "no/such/dir/x.script: cannot be read: No such file or directory");
    // On Linux a folder can be opened for reading and only the read itself fails, so it needs a
    // message of its own.
    ScriptParse folder = loadScript(".");
    ASSERT_EQ(folder.errors.size(), 1u);
    EXPECT_THAT(folder.errors[0], HasSubstr(": cannot be read: it is a folder"));
}

} // namespace
} // namespace lifesim::test
