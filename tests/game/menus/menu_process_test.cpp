// The menus as a player meets them, run after run on one save: the consent screen on the first run
// only, the main menu's quit, which ends the program in order, and a purchase that a crash cannot
// split.
#include "host/lifesim_process.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include <signal.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// Keeps one save directory and the scripts of its runs in one temporary folder, so runs made
// through the same SaveFolder follow each other on one save. Only a run given --fresh-save starts
// over; a run without it continues from what the one before left on disk.
struct SaveFolder {
    TempFolder folder;

    ProcessResult run(const std::string& script, std::vector<std::string> more = {}) {
        // The counter is static, so it goes on counting across tests: the scripts become
        // run1.script, run2.script and so on, and a later run in the same folder does not
        // overwrite an earlier script.
        static int count = 0;
        std::string file = folder / ("run" + std::to_string(++count) + ".script");
        writeFile(file, script);
        std::vector<std::string> args = {"--headless",    "--trace",  "--save-dir",
                                         folder / "save", "--script", file};
        args.insert(args.end(), more.begin(), more.end());
        return runLifesim(args);
    }
    // The values saved on disk, as the next run finds them.
    nlohmann::json saved() {
        // The file is read again on each call, so call this after the run whose values are wanted
        // has ended.
        return nlohmann::json::parse(readFile(folder.path() / "save" / "progress.json"))["values"];
    }
};

// The scene changes of a run, in order, from its trace.
std::vector<std::string> scenes(const std::string& trace) {
    // Takes the frame from between " f" and "]" and the name from behind "] scene ", which is 8
    // characters long: "[   0.950s f57] scene Splash" would become "f57 Splash". The time is
    // dropped, and other trace lines are skipped.
    std::vector<std::string> found;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (auto at = line.find("] scene "); at != std::string::npos)
            found.push_back(line.substr(line.find(" f") + 1, line.find(']') - line.find(" f") - 1) +
                            " " + line.substr(at + 8));
    return found;
}

TEST(FirstRun, TheConsentScreenWaitsOnceAndLaterRunsPassStraightOn) {
    SaveFolder save;
    // One second is 60 frames, so the screen has to wait through all of them before the press. The
    // press then leads to Splash in frame 61, and MainMenu follows 55 frames later, well within
    // the 2 s allowed.
    ProcessResult first = save.run("run 1\n"
                                   "expect scene Consent\n"
                                   "expect active Canvas/Panel true\n"
                                   "press Canvas/Panel/Continue\n"
                                   "until scene MainMenu within 2\n",
                                   {"--fresh-save"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(scenes(first.out),
              (std::vector<std::string>{"f0 Consent", "f61 Splash", "f116 MainMenu"}));
    // Nothing on the way flushed the acceptance; the orderly end of the run did.
    EXPECT_EQ(save.saved()["PolicyAgreed"], 1);

    // No --fresh-save and no press here: the stored acceptance alone has to carry this run past
    // the consent screen. MainMenu opens in frame 56, just inside the 60 frames that are run.
    ProcessResult second = save.run("run 1\nexpect scene MainMenu\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(scenes(second.out),
              (std::vector<std::string>{"f0 Consent", "f1 Splash", "f56 MainMenu"}));
}

TEST(FirstRun, QuittingFromThePanelStoresNothingAndTheNextRunAsksAgain) {
    SaveFolder save;
    ProcessResult quit = save.run("press Canvas/Panel/Quit\nexpect quit\n", {"--fresh-save"});
    ASSERT_EQ(quit.exitCode, 0) << quit.err;
    EXPECT_THAT(quit.out, HasSubstr("] quit"));
    EXPECT_TRUE(save.saved().empty());

    // The run has to be long enough to show that the screen stays: with a stored acceptance,
    // Consent would be left after 1 frame and MainMenu reached after 56, while this waits for 120.
    ProcessResult again =
        save.run("run 2\nexpect scene Consent\nexpect active Canvas/Panel true\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST(FirstRun, AStoredValueOtherThanOneAsksAgain) {
    SaveFolder save;
    // The value 2 is neither missing nor zero, so a check for mere presence or for "not zero"
    // would wrongly let this player through.
    ASSERT_EQ(save.run("set pref PolicyAgreed 2\n", {"--fresh-save"}).exitCode, 0);
    ProcessResult again =
        save.run("run 2\nexpect scene Consent\nexpect active Canvas/Panel true\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST(MainMenu, QuitEndsTheProgramTwoSecondsAfterThePressWithTheStoreSaved) {
    SaveFolder save;
    // The frames add up as follows: Continue in frame 0, Splash in 1, MainMenu in 56 and, after
    // one more frame, both menu presses in 57. The 5 s that follow are more than the quit needs,
    // so the run ends by the quit and not by reaching the end of its script.
    ProcessResult r = save.run("press Canvas/Panel/Continue\n"
                               "until scene MainMenu within 2\n"
                               "frames 1\n"
                               "press Canvas/Menu/Quit\n"
                               "press Canvas/ExitPanel/Yes\n"
                               "run 5\n"
                               "expect quit\n",
                               {"--fresh-save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The confirming press plays the last click; the quit comes 2 s (120 frames) later.
    EXPECT_THAT(r.out, HasSubstr("[   0.950s f57] played ButtonClick\n"));
    // 57 + 120 = 177 frames, which at 60 a second is 2.95 s. The line break in the expected text
    // keeps a longer line from matching.
    EXPECT_THAT(r.out, HasSubstr("[   2.950s f177] quit\n"));
    EXPECT_EQ(save.saved()["PolicyAgreed"], 1);
}

TEST(PlayerSelection, AnOutfitBoughtJustBeforeAKillKeepsItsCoinsAndOwnershipTogether) {
    SaveFolder save;
    std::string file = save.folder / "buy.script";
    // The balance equals the price, so the purchase must leave exactly 0. The final run of 600 s
    // is 36000 frames, which keeps the game going until the signal arrives; an orderly end would
    // save the store by itself and hide a purchase that did not.
    writeFile(file, "load scene PlayerSelection\n"
                    "set pref coins 1000\n"
                    "frames 1\n"
                    "press Canvas/Next\n"
                    "press Canvas/Buy\n"
                    "run 600\n");
    // The process is handled directly because SaveFolder::run returns only when the program has
    // ended, too late to kill it.
    LifesimProcess game({"--headless", "--trace", "--fresh-save", "--save-dir",
                         save.folder / "save", "--script", file});
    // The line comes after the purchase's save, as the next thing the game does.
    ASSERT_TRUE(game.waitForOutput("log Outfit 1 bought for 1000 coins\n"));
    // SIGKILL cannot be caught, so no shutdown code runs and the disk holds only what was saved
    // before it.
    game.signal(SIGKILL);
    EXPECT_EQ(game.finish().exitCode, 128 + SIGKILL);

    nlohmann::json saved = save.saved();
    // Both values are needed: a split save would show either the coins gone without the outfit, or
    // the outfit owned with the 1000 coins still there.
    EXPECT_EQ(saved["coins"], 0);
    EXPECT_EQ(saved["Player1"], 1);
}

TEST(MainMenu, AdsRemovedByPurchaseStayRemovedInTheNextRun) {
    SaveFolder save;
    // Starting at Splash skips the consent screen, so no acceptance is needed on this fresh save.
    ProcessResult bought = save.run("load scene Splash\n"
                                    "ads init\n"
                                    "until scene MainMenu within 1\n"
                                    "press Canvas/Menu/RemoveAds\n"
                                    "press Canvas/RemoveAdsPanel/Buy\n"
                                    "until pref removeads 1 within 1\n",
                                    {"--fresh-save"});
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    EXPECT_THAT(bought.out, HasSubstr("] purchase remove_ads ok\n"));
    EXPECT_EQ(save.saved()["removeads"], 1);

    // A new run: its store knows of no purchase, the save does.
    ProcessResult later = save.run("load scene Splash\n"
                                   "ads init\n"
                                   "until scene MainMenu within 1\n"
                                   "run 2\n"
                                   "expect active Canvas/Menu/RemoveAds false\n"
                                   "press Canvas/Menu/Play\n"
                                   "until scene LevelSelection within 0.1\n"
                                   "run 2\n"
                                   "expect ad shown banner 0\n"
                                   "expect ad shown interstitial 0\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_THAT(later.out, ::testing::Not(HasSubstr("] purchase ")));
}

} // namespace
} // namespace lifesim::test
