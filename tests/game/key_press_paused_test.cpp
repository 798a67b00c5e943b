// The debug keys for the global time scale.
#include "game/app/key_press_paused.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

// The name becomes part of the test's name, so it must be unique and alphanumeric.
struct KeyCase {
    const char* name;
    std::vector<KeyCode> pressed; // all go down in the same frame
    float expected;               // the time scale starts at 0.5
};

// GoogleTest finds this through the argument's namespace and prints the name on failure, instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPressPausedTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressPausedTest, TheFirstKeyInOrderThatWentDownSetsTheTimeScale) {
    TestWorld tw({{"A", R"({"objects": [{"name": "Debug", "components": [
                                {"type": "KeyPressPaused"}]}]})"}});
    World& world = tw.with<KeyPressPaused>().start("A");
    // 0.5 is none of the values a key sets here, so a result of 0.5 means that no key was taken.
    world.setTimeScale(0.5f);
    for (KeyCode key : GetParam().pressed) world.queueKey(key);
    tw.frames(1);
    EXPECT_FLOAT_EQ(world.timeScale(), GetParam().expected);
}

// In the two-key cases the keys are queued against the expected order: 9 goes in before 8 and
// still gives 0.05, 0 before 7 and still gives 0. The component's own order of checks decides, not
// the order of the events.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressPausedTest,
    ::testing::Values(
        KeyCase{"Seven", {KeyCode::Alpha7}, 0}, KeyCase{"Eight", {KeyCode::Alpha8}, 0.05f},
        KeyCase{"Nine", {KeyCode::Alpha9}, 0.3f}, KeyCase{"Zero", {KeyCode::Alpha0}, 1},
        KeyCase{"EightAndNine", {KeyCode::Alpha9, KeyCode::Alpha8}, 0.05f},
        KeyCase{"SevenAndZero", {KeyCode::Alpha0, KeyCode::Alpha7}, 0},
        KeyCase{"OtherKey", {KeyCode::Alpha1, KeyCode::Space}, 0.5f}, KeyCase{"None", {}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyPressPausedKeysTest, KeysComeFromSceneDataAndLastUntilPressedAgain) {
    TestWorld tw({{"A", R"({"objects": [{"name": "Debug", "components": [
                     {"type": "KeyPressPaused", "motionSlow0": "P", "motionFast": "F"}]}]})"}});
    World& world = tw.with<KeyPressPaused>().start("A");
    world.queueKey(KeyCode::Alpha7); // no longer one of its keys
    tw.frames(1);
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    world.queueKey(KeyCode::P);
    // One press and three frames: the scale stays at 0 after the key's own frame.
    tw.frames(3);
    EXPECT_FLOAT_EQ(world.timeScale(), 0);
    world.queueKey(KeyCode::Alpha8); // a default that scene data kept
    tw.frames(1);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.05f);
    world.queueKey(KeyCode::F);
    tw.frames(1);
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
}

} // namespace
} // namespace lifesim::test
