// The headless game's main menu with its promo icon against the local feed of data/promo, served
// on 127.0.0.1 as a player would serve it, on a port of the test's own: a copy of the game's data
// names that port in place of the one the feed and the menu are written for.
#include "host/lifesim_process.h"
#include "support/feed_server.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lifesim::test {
namespace {

namespace fs = std::filesystem;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(PromoIconScript, TheMenuShowsTheLocalFeedsGamesInTurn) {
    const fs::path gameData = LIFESIM_GAME_DATA_DIR;
    const std::string written = "http://127.0.0.1:8000/";
    FeedServer server;
    const std::string base = server.url("/");
    server.serve("/feed.xml", replaced(readFile(gameData / "promo/feed.xml"), written, base));
    server.serve("/game1.png", readFile(gameData / "promo/game1.png"));
    server.serve("/game2.png", readFile(gameData / "promo/game2.png"));

    TempFolder t;
    fs::copy(gameData, t.path() / "data", fs::copy_options::recursive);
    fs::path menu = t.path() / "data/scenes/MainMenu.json";
    std::string scene = readFile(menu);
    ASSERT_NE(scene.find(written + "feed.xml"), std::string::npos);
    writeFile(menu, replaced(scene, written, base));

    fs::path script = fs::path(LIFESIM_TEST_DATA_DIR) / "../scripts/served/promo_icon.script";
    ProcessResult run = runLifesim({"--headless", "--data", t / "data", "--save-dir", t / "save",
                                    "--fresh-save", "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(server.hits("/feed.xml"), 3);
    EXPECT_EQ(server.hits("/game1.png"), 2);
    EXPECT_EQ(server.hits("/game2.png"), 1);
}

} // namespace
} // namespace lifesim::test
