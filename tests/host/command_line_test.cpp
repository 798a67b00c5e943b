// The lifesim command line: its options, the refusals, the default folders and the trace format.
#include "host/command_line.h"
#include "host/host_folders.h"
#include "host/trace_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// Lets a test write its arguments as a braced list. The views point at string literals, which live
// as long as the program.
Result<CommandLine> parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // Mixes "--name value" with "--name=value", gives --fps once in each form, uses the largest
    // 32-bit seed, and passes a path with a space that must stay one argument.
    auto c = parse({"--headless", "--save-dir", "saves", "--fresh-save", "--data=d", "--scene",
                    "MainMenu", "--fps=30", "--seed", "4294967295", "--trace", "--script", "a b",
                    "--fps", "120"});
    ASSERT_TRUE(c) << c.error();
    EXPECT_TRUE(c->headless && c->freshSave && c->trace);
    EXPECT_FALSE(c->help || c->version || c->autoplay);
    EXPECT_EQ(c->saveDir, std::filesystem::path("saves"));
    EXPECT_EQ(c->dataDir, std::filesystem::path("d"));
    EXPECT_EQ(c->scene, "MainMenu");
    EXPECT_EQ(c->fps, 120); // the later one wins
    EXPECT_EQ(c->seed, 4294967295u);
    EXPECT_EQ(c->script, std::filesystem::path("a b"));
    // Left out above because --seconds is refused together with --script; an option not given
    // stays empty.
    EXPECT_FALSE(c->seconds);

    // Zero seconds is a valid value, and the optional keeps it apart from no value at all.
    auto defaults = parse({"--seconds", "0"});
    ASSERT_TRUE(defaults) << defaults.error();
    EXPECT_EQ(defaults->fps, 60);
    EXPECT_EQ(defaults->seed, 0u);
    EXPECT_EQ(defaults->seconds, 0.0);
    EXPECT_FALSE(defaults->headless || defaults->saveDir || defaults->scene);
}

TEST(CommandLineTest, RefusesBadWordsSayingWhichAndWhy) {
    struct Case {
        std::vector<std::string_view> args;
        // Looked for as a part of the message, so some rows check the option and what it expects,
        // others only the quoted word that was found.
        const char* error;
    };
    // "--script" at the end has no value, while "--save-dir=" has an empty one, and the two get
    // different messages. The fps rows try 0 and 1001, just outside the accepted 1 to 1000.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-h"}, "unexpected argument \"-h\""},
        {{"--"}, "unexpected argument \"--\""},
        {{"script.txt"}, "unexpected argument \"script.txt\""},
        {{"--script"}, "option --script needs a value"},
        {{"--trace=yes"}, "option --trace takes no value"},
        {{"--save-dir="}, "option --save-dir: expected a path"},
        {{"--fps", "0"}, "option --fps: expected a whole number of frames a second from 1 to 1000"},
        {{"--fps", "1001"}, "found \"1001\""},
        {{"--fps", "59.9"}, "found \"59.9\""},
        {{"--seed", "-1"}, "option --seed: expected a whole number from 0 to 4294967295"},
        {{"--seconds", "-1"}, "option --seconds: expected a number of seconds, 0 or more"},
        {{"--seconds", "inf"}, "found \"inf\""},
        {{"--seconds", "1", "--script", "x"}, "--seconds and --script do not go together"},
        {{"--frame-stats", "--headless"}, "--frame-stats counts the window's frames"},
        {{"--render-pictures", "out", "--headless"}, "--render-pictures draws the pictures"},
        {{"--render-pictures="}, "option --render-pictures: expected a path"},
    };
    for (const Case& c : cases) {
        auto parsed = parse(c.args);
        EXPECT_FALSE(parsed) << c.error;
        EXPECT_THAT(parsed.error(), HasSubstr(c.error));
    }
}

TEST(HostFoldersTest, SaveFolderFollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected; // empty: no folder
    };
    // A relative or empty XDG_DATA_HOME counts as unset and HOME is used instead. A relative HOME
    // is not used either, which leaves no folder.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/lifesim"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/lifesim"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/lifesim"},
        {{{"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: null for an unset variable, otherwise a pointer into the case's
        // own map, which outlives the call. The test therefore does not depend on the real
        // environment.
        auto folder = defaultSaveFolder([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        if (*c.expected) {
            ASSERT_TRUE(folder) << folder.error();
            EXPECT_EQ(*folder, std::filesystem::path(c.expected));
        } else {
            EXPECT_FALSE(folder);
            // The refusal has to name the option with which the player can choose a folder.
            EXPECT_THAT(folder.error(), HasSubstr("--save-dir"));
        }
    }
}

TEST(TraceLineTest, ShowsTimeFrameKindAndTextOnOneLine) {
    // The time is padded to eight characters with three decimals, so 0.9 becomes "   0.900" and
    // 1234.5678 rounds to "1234.568", and the columns line up.
    EXPECT_EQ(formatTraceLine({TraceEvent::Kind::SceneChange, "MainMenu", 0.9, 55}),
              "[   0.900s f55] scene MainMenu");
    EXPECT_EQ(formatTraceLine({TraceEvent::Kind::OpenedLink, "https://a.b/?id=1", 1234.5678, 7}),
              "[1234.568s f7] opened https://a.b/?id=1");
    // Line breaks and control characters are written as escapes, so one event cannot spread over
    // several lines.
    EXPECT_EQ(formatTraceLine({TraceEvent::Kind::Log, "two\nlines\t\x01", 0, 0}),
              "[   0.000s f0] log two\\nlines\\t\\x01");
    // With an empty text the line ends at the word, without a trailing space.
    EXPECT_EQ(formatTraceLine(2, 120, "quit", ""), "[   2.000s f120] quit");
}

} // namespace
} // namespace lifesim::test
