// A long run stays the same size, and a steady frame allocates nothing: the game's own scenes
// stepped as the headless host steps them, with every allocation of this program counted
// (counting_allocator.cpp), and a soak of scene changes that reads its own resident size.
#include "host/command_line.h"
#include "host/exit_codes.h"
#include "host/frame_driver.h"
#include "host/game_setup.h"
#include "host/host_folders.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "steady/counting_allocator.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) // Clang's way of saying it
#define LIFESIM_CLANG_ASAN 1
#endif
#endif

namespace lifesim::test {
namespace {

// ---- a steady frame allocates nothing ----

class SteadyGame {
public:
    explicit SteadyGame(const std::string& scene) : save_("lifesim-steady") {
        options_.headless = true;
        options_.freshSave = true;
        options_.saveDir = save_.path();
        options_.dataDir = LIFESIM_GAME_DATA_DIR;
        options_.scene = scene;
        opened_ = setup_.open(options_, out_, errors_, WorldOptions{});
    }
    ~SteadyGame() {
        if (!opened_) {
            EXPECT_EQ(setup_.finish(exit_code::Ok, 0, options_, out_, errors_), exit_code::Ok)
                << errors_.str();
        }
    }
    bool ready() const { return !opened_; }
    std::string errors() const { return errors_.str(); }
    World& world() { return setup_.world(); }

private:
    TemporaryFolder save_;
    CommandLine options_;
    std::ostringstream out_, errors_;
    GameSetup setup_;
    std::optional<int> opened_;
};

struct SteadyCase {
    const char* scene;
    double warmUpSeconds; // the scene's own entrance (fades, typing captions) is over
    friend void PrintTo(const SteadyCase& c, std::ostream* out) { *out << c.scene; }
};

class SteadyFrame : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrame, AllocatesNothingOnTheHeap) {
    SteadyGame game(GetParam().scene);
    ASSERT_TRUE(game.ready()) << game.errors();
    FrameDriver driver(game.world(), 60);
    ASSERT_EQ(driver.advance(driver.framesFor(GetParam().warmUpSeconds)).stop,
              FrameDriver::Stop::Finished);
    ASSERT_EQ(game.world().activeSceneName(), GetParam().scene);
    AllocationCount::start();
    const FrameDriver::Result steady = driver.advance(120);
    const std::size_t allocations = AllocationCount::stop();
    EXPECT_EQ(steady.stop, FrameDriver::Stop::Finished);
    EXPECT_EQ(allocations, 0u) << "allocations in 120 steady frames of " << GetParam().scene
                               << " (LIFESIM_ALLOC_TRACE=1 prints where)";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrame,
                         ::testing::Values(SteadyCase{"MainMenu", 5}, SteadyCase{"GamePlay", 30}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---- a long run does not grow ----

// Each scene says it has arrived in the three ways a run records (a log line, a clip heard, a link
// opened), keeps a sequence waiting, and moves on to the other scene.
class Chatty : public Component {
    LIFESIM_COMPONENT(Chatty)
public:
    std::string next;
    static void describe(Describe<Chatty>& d) { d.field("next", &Chatty::next); }

protected:
    void onFirstFrame() override {
        log("arrived; next " + next);
        if (auto* speaker = gameObject().getComponent<AudioSource>()) speaker->play();
        engine().openUrl("https://example.com/arrived/" + next);
        startSequence(linger());
        engine().loadScene(next);
    }

private:
    Sequence linger() { co_await WaitForSeconds{10}; }
};

std::string chattyScene(const std::string& next) {
    return R"({"objects": [{"name": "Host", "components": [{"type": "AudioSource", "clip": "Click"},
        {"type": "Chatty", "next": ")" +
           next + R"("}]}, {"name": "Prop", "children": [{"name": "Part"}]}]})";
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

TEST(Soak, AHundredThousandSceneChangesGrowResidentMemoryByLessThanAMegabyte) {
#if defined(__SANITIZE_ADDRESS__) || defined(LIFESIM_CLANG_ASAN)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory aside: resident size says nothing here";
#endif
    TestWorld tw{{{"Ping", chattyScene("Pong")}, {"Pong", chattyScene("Ping")}}};
    tw.with<Chatty>().withAssets(R"({"AudioClip": [{"name": "Click"}]})");
    World& world = tw.start("Ping");
    const int kWarmUp = 5000, kChanges = 100000;
    for (int i = 0; i < kWarmUp; ++i) world.step();
    const std::size_t before = residentBytes();
    const long long changesBefore = world.record().recentLogLines().count();
    for (int i = 0; i < kChanges; ++i) world.step();
    const std::size_t after = residentBytes();
    // One scene change a frame, each recorded in full.
    EXPECT_EQ(world.record().recentLogLines().count() - changesBefore, std::size_t(kChanges));
    EXPECT_EQ(world.record().recentPlayedClips().count(), std::size_t(kWarmUp + kChanges));
    EXPECT_EQ(world.openedLinks().back(), "https://example.com/arrived/" + world.activeSceneName());
    EXPECT_LE(world.logLines().size(), 2 * RecentLines::kKeep);
    std::printf("resident size %zu -> %zu bytes over %d scene changes\n", before, after, kChanges);
    EXPECT_LT(after, before + (1u << 20));
}

} // namespace
} // namespace lifesim::test
