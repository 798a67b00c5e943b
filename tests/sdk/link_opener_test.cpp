// Opening links: only web and store addresses go out, each as exactly one argument of the opener
// program with no shell in between, and the game never waits for the opener.
#include "platform/text.h"
#include "sdk/link_opener.h"

#include "host/simulated_platform.h"
#include "support/test_world.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace lifesim::test {
namespace {

namespace fs = std::filesystem;

// A temporary folder with a fake opener in it that writes its argv, one per line, to argv.txt.
struct FakeOpener {
    // Each object gets a folder of its own, so the output of one fake opener cannot be taken for
    // that of another.
    fs::path folder;
    fs::path program;
    fs::path output;

    explicit FakeOpener(const std::string& extraLine = "") {
        // The counter separates objects within one process, and the process id separates test
        // processes running at the same time.
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("lifesim-opener-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder);
        program = folder / "opener";
        output = folder / "argv.txt";
        std::ofstream(program) << "#!/bin/sh\n"
                               << "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                               << (folder / "argv.tmp").string() << "\"\n"
                               << "mv \"" << (folder / "argv.tmp").string() << "\" \""
                               << output.string() << "\"\n"
                               << extraLine << "\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    ~FakeOpener() {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the process.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A missing file gives an empty list. An argument containing a line break would show up as two
    // entries.
    std::vector<std::string> argv() const {
        std::ifstream in(output);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Waits, up to a limit, until every opener the link opener started has finished.
bool allFinished(LinkOpener& opener, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // collectFinished() returns how many openers are still running, so 0 means that all have
    // ended.
    while (opener.collectFinished() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(LinkOpenerTest, AFeedAddressFullOfShellSyntaxReachesTheOpenerAsOneArgument) {
    FakeOpener fake;
    std::string dir = fake.folder.string();
    // Run by a shell, the $( ), the backticks and the > would each create a file in the folder,
    // and the spaces would split the address into several arguments. The loop at the end looks for
    // those three files.
    std::string address = "https://feed.example.com/game?name=it's \"fun\";$(touch " + dir +
                          "/dollar) `touch " + dir + "/backtick` & x=1|y > " + dir + "/redirect";
    LinkOpener opener(LinkOpener::Mode::Launch, fake.program.string());
    Status opened = opener.open(address);
    ASSERT_TRUE(opened) << opened.error();
    // The output can be read only after the opener has ended; open() returns before that.
    ASSERT_TRUE(allFinished(opener));

    EXPECT_EQ(fake.argv(), (std::vector<std::string>{fake.program.string(), address}));
    for (const char* name : {"dollar", "backtick", "redirect"})
        EXPECT_FALSE(fs::exists(fake.folder / name)) << name << ": something ran the address";
}

TEST(LinkOpenerTest, OnlyWellFormedWebAndStoreAddressesAreOpened) {
    struct Case {
        std::string address;
        std::string why; // empty: opened
    };
    const Case cases[] = {
        {"https://store.example.com/store/apps/details?id=com.lifesim.game", ""},
        {"HTTP://Games.Example.com", ""},
        {"market://details?id=com.lifesim.game", ""},
        {"file:///etc/passwd", "only http, https and market addresses are opened, not file:"},
        {"javascript:alert(1)",
         "only http, https and market addresses are opened, not javascript:"},
        {"$(touch pwned)", "the address has no scheme (such as https:)"},
        {"; rm -rf ~", "the address has no scheme (such as https:)"},
        {"--help https://example.com", "the address has no scheme (such as https:)"},
        {"", "the address is empty"},
        {"https:example.com", "a https address must go on with //"},
        {"https:///path", "the address names no host"},
        {"https://example.com/a\nb", "the address holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        FakeOpener fake;
        LinkOpener opener(LinkOpener::Mode::Launch, fake.program.string());
        Status opened = opener.open(c.address);
        ASSERT_TRUE(allFinished(opener));
        if (c.why.empty()) {
            EXPECT_TRUE(opened) << opened.error();
            EXPECT_EQ(fake.argv().size(), 2u);
        } else {
            EXPECT_FALSE(opened);
            // The address is echoed as one line of plain text, its control characters escaped.
            EXPECT_EQ(opened.error(),
                      "not opening \"" + escapeControlCharacters(c.address) + "\": " + c.why);
            EXPECT_FALSE(fs::exists(fake.output)) << "the opener ran";
        }
    }
    // A refused address of megabytes is cut in the message, which says how long it was.
    const std::string huge = "https://example.com/" + std::string(1 << 20, 'a');
    Status refused = LinkOpener(LinkOpener::Mode::Record).open(huge);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "not opening \"" + huge.substr(0, 512) + "\"... (" +
                                   std::to_string(huge.size()) +
                                   " bytes): the address is longer than 8192 characters");
}

TEST(LinkOpenerTest, TheGameDoesNotWaitForTheOpenerAndHearsWhenItCannotStart) {
    // An opener that runs until the test lets it go: were open() to wait for it, it would not
    // return before the test made the file it waits for (its own limit only ends a hang).
    FakeOpener held;
    const fs::path go = held.folder / "go";
    {
        std::ofstream(held.program, std::ios::app)
            << "i=0; while [ ! -e \"" << go.string() << "\" ] && [ $i -lt 1200 ]; do "
            << "sleep 0.05; i=$((i+1)); done\n";
    }
    LinkOpener opener(LinkOpener::Mode::Launch, held.program.string());
    Status opened = opener.open("https://example.com");
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opener.collectFinished(), 1u); // still running, held
    std::ofstream(go) << "go";
    EXPECT_TRUE(allFinished(opener, 60));

    LinkOpener missing(LinkOpener::Mode::Launch, (held.folder / "no-such-opener").string());
    Status refused = missing.open("https://example.com");
    EXPECT_FALSE(refused);
    const std::string& error = refused.error();
    EXPECT_EQ(error.rfind("cannot open \"https://example.com\": cannot start ", 0), 0u) << error;
}

TEST(LinkOpenerTest, TheHeadlessGameRecordsWhatItOpensAndLogsWhatItRefuses) {
    SimulatedPlatform platform(false);
    TestWorld tw{{{"Empty", R"({"objects": []})"}}};
    World& world = tw.start("Empty");
    platform.attach(world);
    std::vector<std::string> reported;
    // The listener is added before the first openUrl() so that it hears both calls.
    world.addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::OpenedLink) reported.push_back(e.text);
    });

    world.openUrl("javascript:alert(1)");
    world.openUrl("https://games.example.com/more");
    // The refused address appears neither here nor among the reported events, only in the log.
    EXPECT_EQ(world.openedLinks(), std::vector<std::string>{"https://games.example.com/more"});
    EXPECT_EQ(reported, world.openedLinks());
    // The whole log is compared, so this also shows that the accepted link adds no line.
    EXPECT_EQ(world.logLines(),
              std::vector<std::string>{"not opening \"javascript:alert(1)\": only http, https and "
                                       "market addresses are opened, not javascript:"});
}

} // namespace
} // namespace lifesim::test
