// The lifesim program as a user runs it: exit codes, messages, the save folder across runs.
#include "host/lifesim_process.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <signal.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each test makes a throwaway folder, starts the program as a child process with paths into that
// folder, and checks the exit code, both output streams and the files left behind. Most tests use
// runLifesim and look only at the finished result; the signal test holds a LifesimProcess so that
// it can act while the game is still running. Runs share state only through the save folder, so
// the order of runs on one TempFolder matters. The codes checked are 0 for success, 1 for a failed
// expectation, 2 for input that cannot be used, and 128 plus the signal number for a stopped run.
const std::string kData = std::string(LIFESIM_TEST_DATA_DIR) + "/minimal";

// The save goes into a subfolder, so scripts and screenshots placed directly in the TempFolder
// stay apart from it. The folder is only named here: a test that needs files in it before the run
// must create it first.
std::vector<std::string> headless(const TempFolder& saves, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data", kData, "--save-dir", saves / "save"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(LifesimProgram, APrefSetInOneRunIsReadBackByTheNextUntilAFreshSave) {
    TempFolder t;
    writeFile(t / "set.script", "set pref coins 500\n");
    writeFile(t / "check.script", "expect pref coins 500\n");

    // The three runs depend on their order: this one stores 500, the next must find it, and the
    // last must not.
    ProcessResult set = runLifesim(headless(t, {"--fresh-save", "--script", t / "set.script"}));
    EXPECT_EQ(set.exitCode, 0) << set.err;
    ProcessResult check = runLifesim(headless(t, {"--script", t / "check.script"}));
    EXPECT_EQ(check.exitCode, 0) << check.err;

    // Same script and save folder as the run before, so --fresh-save alone accounts for the
    // different result. The script is valid and its expectation fails, which gives 1 and not 2.
    ProcessResult fresh = runLifesim(headless(t, {"--fresh-save", "--script", t / "check.script"}));
    EXPECT_EQ(fresh.exitCode, 1);
    // The expectation is the script's first command, so it is checked before any frame has run.
    EXPECT_THAT(fresh.err, HasSubstr("check.script:1: expectation failed at frame 0"));
    EXPECT_THAT(fresh.err, HasSubstr("found:    no value stored under coins"));
}

TEST(LifesimProgram, AScriptThatCannotBeUsedExitsTwoBeforeAnythingRuns) {
    TempFolder t;
    // The first two lines are valid and only the third is wrong. A program that ran commands while
    // still reading them would store coins before it met the error.
    writeFile(t / "typo.script", "set pref coins 1\nrun 1\nexpect scene Start extra\n");

    ProcessResult missing = runLifesim(headless(t, {"--script", t / "missing.script"}));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, HasSubstr(t / "missing.script" + ": cannot be read: No such file"));

    ProcessResult typo = runLifesim(headless(t, {"--script", t / "typo.script", "--trace"}));
    EXPECT_EQ(typo.exitCode, 2);
    // Column 20 is where the surplus word begins: "expect scene Start " takes up columns 1 to 19.
    EXPECT_THAT(typo.err, HasSubstr("typo.script:3:20: unexpected \"extra\" after the command"));
    EXPECT_EQ(typo.out, ""); // no scene was loaded
    EXPECT_FALSE(std::filesystem::exists(t.path() / "save" / "progress.json"));
}

TEST(LifesimProgram, BrokenSceneDataExitsTwoNamingFileObjectAndField) {
    struct Case {
        const char* folder;
        // Each part is searched for separately, so a message may word the text between them freely
        // but must name the file, the object, the field and the problem.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"broken_unknown_field",
         {"broken_unknown_field/scenes/Start.json", "object Canvas/Title", "field txet",
          "unknown field"}},
        {"broken_wrong_type",
         {"broken_wrong_type/scenes/Start.json", "object Canvas/Bar", "field value",
          "expected a number"}},
        // The broken scene is not the first one: every scene of the build is checked up front.
        {"broken_dangling_path",
         {"broken_dangling_path/scenes/Menu.json", "object Canvas/Play", "field onClick",
          "no object at path Canvas/Nowhere"}},
        {"no_such_folder", {"no_such_folder/build.json", "cannot be read"}},
        // A wall far beyond the town would take the navigation build down with it.
        {"broken_far_prefab",
         {"broken_far_prefab/prefabs/yard.json (prefab placed at Town/Yard in",
          "object Town/Yard/Wall", "field position", "the world's extent"}},
    };
    for (const Case& c : cases) {
        TempFolder t;
        // With --trace a loaded scene is reported on stdout, so a run that got as far as its first
        // scene would show there.
        ProcessResult r =
            runLifesim({"--headless", "--data", std::string(LIFESIM_TEST_DATA_DIR) + "/" + c.folder,
                        "--save-dir", t / "save", "--trace"});
        EXPECT_EQ(r.exitCode, 2) << c.folder;
        for (const std::string& part : c.expected) EXPECT_THAT(r.err, HasSubstr(part)) << c.folder;
        EXPECT_EQ(r.out, "") << c.folder;
    }
}

TEST(LifesimProgram, ACorruptSaveIsKeptAsideAndTheGameRunsOnDefaults) {
    TempFolder t;
    std::filesystem::create_directories(t.path() / "save");
    // The JSON breaks off inside a key, as a write cut short would leave it, so no parser can
    // accept it.
    const std::string garbage =
        "{\"format\": \"lifesim-progress\", \"version\": 1, \"values\": {\"co";
    writeFile(t.path() / "save" / "progress.json", garbage);
    writeFile(t / "run.script", "frames 3\nexpect scene Start\n");

    ProcessResult r = runLifesim(headless(t, {"--script", t / "run.script"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("progress.json"));

    // The kept file's name has a varying ending, so it is found by its prefix. Exactly one must
    // exist, and the assertion also guards kept[0] below.
    std::vector<std::filesystem::path> kept;
    for (auto& entry : std::filesystem::directory_iterator(t.path() / "save"))
        if (entry.path().filename().string().starts_with("progress.json.corrupt-"))
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), garbage);
    // The name progress.json must hold valid JSON again after the run, since parse throws on
    // anything else. No value from the damaged text is carried over.
    auto saved = nlohmann::json::parse(readFile(t.path() / "save" / "progress.json"));
    EXPECT_TRUE(saved["values"].empty());
}

TEST(LifesimProgram, CommandLineOutcomes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* out;
        const char* err;
    };
    // One folder serves all the cases, so those that start the game use the same save one after
    // another.
    TempFolder t;
    const Case cases[] = {
        {{"--version"}, 0, "lifesim 0.1.0\n", ""},
        {{"--help"}, 0, "usage: lifesim", ""},
        {{"--bogus"}, 2, "", "lifesim: unknown option --bogus\n\nusage: lifesim"},
        {{"--headless", "--fps", "0"}, 2, "", "lifesim: option --fps"},
        // Without a display the window gives way to the headless game.
        {{"--data", kData, "--save-dir", t / "save", "--trace", "--seconds", "0.1"},
         0,
         "[   0.000s f0] scene Start\n",
         "lifesim: no display found; running without a window\n"},
        {{"--save-dir", t / "save", "--screenshot", t / "shot.png"},
         2,
         "",
         "lifesim: --screenshot needs a display"},
        {headless(t, {"--screenshot", t / "shot.png"}), 2, "",
         "lifesim: --screenshot needs the window"},
        {{"--after", "2"}, 2, "", "lifesim: --after says when to take the --screenshot"},
        {{"--headless", "--autoplay", "--seconds", "1"},
         2,
         "",
         "lifesim: --autoplay plays by itself"},
        {{"--headless", "--autoplay-level", "0"},
         2,
         "",
         "lifesim: option --autoplay-level: expected"},
        {headless(t, {"--scene", "Nowhere"}), 2, "",
         "lifesim: --scene Nowhere: there is no such scene"},
        {headless(t, {"--trace", "--seconds", "0.5"}), 0, "[   0.000s f0] scene Start\n", ""},
    };
    for (const Case& c : cases) {
        ProcessResult r = runLifesim(c.args);
        // The last argument labels a failure, so every case needs at least one argument.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << r.err;
        // Matching the start lets a case give just the opening of a long usage text or of a trace
        // that goes on.
        EXPECT_THAT(r.out, StartsWith(c.out)) << c.args.back();
        EXPECT_THAT(r.err, StartsWith(c.err)) << c.args.back();
    }
}

TEST(LifesimProgram, ASignalEndsTheRunInOrderAndFlushesTheStore) {
    TempFolder t;
    // Without a limit the run goes on until it is stopped; the only flush is the orderly end's.
    LifesimProcess game(headless(t, {"--seconds", "0", "--trace"}));
    // The signal must wait until the game is up: sent too early, it could end the child before the
    // program is ready to handle it.
    ASSERT_TRUE(game.waitForOutput("scene Start\n"));
    game.signal(SIGTERM);
    ProcessResult r = game.finish();
    // A child killed outright by the signal would give the same code, 143 for SIGTERM's 15. The
    // message and the saved file below show that the program itself ended the run.
    EXPECT_EQ(r.exitCode, 128 + SIGTERM);
    EXPECT_THAT(r.err, HasSubstr("lifesim: stopped by SIGTERM after frame"));
    EXPECT_TRUE(std::filesystem::exists(t.path() / "save" / "progress.json"));
}

} // namespace
} // namespace lifesim::test

namespace lifesim::test {
namespace {

TEST(LifesimProgram, SavedProgressThatCannotBeReadStopsTheRunWithTwoTouchingNothing) {
    TempFolder t;
    std::filesystem::create_directories(t / "save");
    // The link's target is relative to its own folder, so it points at itself. Opening it fails
    // whatever the user's permissions, so the test also works as root.
    std::filesystem::create_symlink("progress.json", t / "save/progress.json"); // a loop
    // A leftover temporary file must survive too: the stopped run may neither delete it nor turn
    // it into the save.
    writeFile(t / "save/progress.json.tmp", "half of a flush");
    ProcessResult r = runLifesim(headless(t, {"--seconds", "1", "--trace"}));
    EXPECT_EQ(r.exitCode, 2);
    // Unlike a corrupt save, which is read, set aside and replaced by defaults, a save that cannot
    // be read at all ends the run.
    EXPECT_THAT(r.err, HasSubstr("the saved progress cannot be read, so the game does not start"));
    EXPECT_THAT(r.err, HasSubstr("Too many levels of symbolic links"));
    EXPECT_EQ(r.out, "");
    // is_symlink examines the link itself without following it, so the loop does not get in its
    // way.
    EXPECT_TRUE(std::filesystem::is_symlink(t / "save/progress.json"));
    EXPECT_EQ(readFile(t / "save/progress.json.tmp"), "half of a flush");
}

} // namespace
} // namespace lifesim::test
