// The player's keys in the store: today's keys until one is chosen, a chosen key kept under its
// own store key, a key of another action refused by name, and a damaged value read as the default.
#include "engine/memory_key_value_store.h"
#include "game/progress/key_bindings.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

struct KeyBindingsTest : ::testing::Test {
    MemoryKeyValueStore store;
    void SetUp() override { KeyValueStore::bindShared(&store); }
    void TearDown() override { KeyValueStore::bindShared(nullptr); }
};

TEST_F(KeyBindingsTest, DefaultsAreTodaysKeysAndAChosenKeyIsKeptUnderItsOwnStoreKey) {
    struct Case {
        PlayerAction action;
        KeyCode key, second;
    };
    for (Case c : {Case{PlayerAction::Forward, KeyCode::W, KeyCode::UpArrow},
                   Case{PlayerAction::Back, KeyCode::S, KeyCode::DownArrow},
                   Case{PlayerAction::Left, KeyCode::A, KeyCode::LeftArrow},
                   Case{PlayerAction::Right, KeyCode::D, KeyCode::RightArrow},
                   Case{PlayerAction::Brake, KeyCode::Space, KeyCode::None},
                   Case{PlayerAction::GetIn, KeyCode::E, KeyCode::None},
                   Case{PlayerAction::Pause, KeyCode::Escape, KeyCode::None},
                   Case{PlayerAction::Skip, KeyCode::Return, KeyCode::None}}) {
        EXPECT_EQ(KeyBindings::key(c.action), c.key) << KeyBindings::storeKey(c.action);
        EXPECT_EQ(KeyBindings::info(c.action).secondKey, c.second);
        EXPECT_EQ(KeyBindings::actionOf(c.key), c.action);
    }
    EXPECT_FALSE(store.hasKey("settings.key.forward")); // nothing written until a key is chosen

    ASSERT_TRUE(KeyBindings::bind(PlayerAction::Forward, KeyCode::I));
    EXPECT_EQ(store.getInt("settings.key.forward"), int(KeyCode::I));
    EXPECT_EQ(KeyBindings::key(PlayerAction::Forward), KeyCode::I);
    EXPECT_TRUE(KeyBindings::isKeyOf(PlayerAction::Forward, KeyCode::UpArrow)); // kept
    EXPECT_EQ(KeyBindings::actionOf(KeyCode::W), std::nullopt);                 // given away
    EXPECT_EQ(KeyBindings::inPlaceOf(KeyCode::W), KeyCode::I);
    EXPECT_EQ(KeyBindings::inPlaceOf(KeyCode::F), KeyCode::F);

    // Kept at once: a store opened on what was flushed reads the same keys.
    MemoryKeyValueStore reopened;
    for (const auto& [key, value] : store.flushedValues()) reopened.setInt(key, value);
    KeyValueStore::bindShared(&reopened);
    EXPECT_EQ(KeyBindings::key(PlayerAction::Forward), KeyCode::I);
    KeyBindings::reset();
    EXPECT_EQ(KeyBindings::key(PlayerAction::Forward), KeyCode::W);
}

TEST_F(KeyBindingsTest, AKeyOfAnotherActionIsRefusedNamingIt) {
    Status taken = KeyBindings::bind(PlayerAction::GetIn, KeyCode::Space);
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error(), "Space is taken by Brake");
    Status arrow = KeyBindings::bind(PlayerAction::Skip, KeyCode::UpArrow);
    ASSERT_FALSE(arrow);
    EXPECT_EQ(arrow.error(), "Up arrow is taken by Walk forward / throttle");
    EXPECT_FALSE(KeyBindings::bind(PlayerAction::Skip, KeyCode::None));
    EXPECT_FALSE(store.hasKey("settings.key.getIn"));
    EXPECT_FALSE(store.hasKey("settings.key.skip"));

    // An action's own key, or a key given away by another, is free.
    EXPECT_TRUE(KeyBindings::bind(PlayerAction::Brake, KeyCode::Space));
    ASSERT_TRUE(KeyBindings::bind(PlayerAction::GetIn, KeyCode::F));
    EXPECT_TRUE(KeyBindings::bind(PlayerAction::Pause, KeyCode::E));
    EXPECT_EQ(KeyBindings::actionOf(KeyCode::E), PlayerAction::Pause);
}

TEST_F(KeyBindingsTest, AStoredValueThatIsNoKeyReadsAsTheDefault) {
    for (int bad : {0, -3, int(KeyCode::Count), 1 << 30}) {
        store.setInt("settings.key.brake", bad);
        EXPECT_EQ(KeyBindings::key(PlayerAction::Brake), KeyCode::Space) << bad;
    }
}

} // namespace
} // namespace lifesim::test
