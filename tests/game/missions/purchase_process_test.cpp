// A villa asset bought in the headless game survives the game being killed before the purchase's
// 2.5 s are over, and the next run shows it in the villa.
#include "host/lifesim_process.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include <signal.h>

namespace lifesim::test {
namespace {

const std::string kMissions = std::string(LIFESIM_TEST_DATA_DIR) + "/missions";

// The saved value of a key, or -1 while the file or the key is not there.
int savedValue(const std::filesystem::path& file, const std::string& key) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return -1;
    auto saved = nlohmann::json::parse(readFile(file), nullptr, false);
    if (saved.is_discarded() || !saved["values"].contains(key)) return -1;
    return saved["values"][key].get<int>();
}

TEST(BuyToShowInVillaScripts, APurchaseSurvivesAKillDuringItsCameraShot) {
    TempFolder t;
    const std::filesystem::path progress = t.path() / "save" / "progress.json";
    writeFile(t / "buy.script", "frames 1\n"
                                "call GameManager GameManager.BuyAssetToShowInVelly\n"
                                "run 1\n"
                                "expect active Showroom/CarStand/Camera true\n"
                                // Time stands still 1 s into the purchase while the test kills.
                                "press Canvas/GamePlay/Pause\n"
                                "run 100000\n");
    LifesimProcess game({"--headless", "--data", kMissions, "--scene", "Villa", "--fresh-save",
                         "--save-dir", t / "save", "--script", t / "buy.script"});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (savedValue(progress, "Asset0") != 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    game.signal(SIGKILL);
    ProcessResult killed = game.finish();
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << "the run ended before the kill: " << killed.err;
    EXPECT_EQ(savedValue(progress, "Asset0"), 1);

    writeFile(t / "next.script", "frames 1\n"
                                 "expect active Villa/Garage/Car true\n"
                                 "expect active Villa/Jetty/Boat false\n"
                                 "expect log \"AssetNO1\"\n");
    ProcessResult next = runLifesim({"--headless", "--data", kMissions, "--scene", "Villa",
                                     "--save-dir", t / "save", "--script", t / "next.script"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

} // namespace
} // namespace lifesim::test
