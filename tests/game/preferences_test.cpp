// The progress store: defaults, the keys, saving on every set, reset.
#include "engine/memory_key_value_store.h"
#include "game/progress/preferences.h"
#include "game/progress/progress_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

// Keeps values like the in-memory store and writes down every call, in order.
class RecordingStore : public KeyValueStore {
public:
    MemoryKeyValueStore inner;
    // Mutable because getInt is const in the interface, yet it has to add to this list.
    mutable std::vector<std::string> calls;

    // Each entry carries its arguments, so reading coins with a default of 0 is recorded as "get
    // coins 0". The call then goes on to the inner store, which supplies the answer.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
        calls.push_back("get " + std::string(key) + " " + std::to_string(defaultValue));
        return inner.getInt(key, defaultValue);
    }
    // Passed on without a record, so the tests' call lists hold gets, sets, deleteAll and flush,
    // but no key checks.
    bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
    void setInt(std::string_view key, std::int32_t value) override {
        calls.push_back("set " + std::string(key) + " " + std::to_string(value));
        inner.setInt(key, value);
    }
    void deleteAll() override {
        calls.push_back("deleteAll");
        inner.deleteAll();
    }
    void flush() override {
        calls.push_back("flush");
        inner.flush();
    }
};

struct PreferencesTest : ::testing::Test {
    RecordingStore store;
    // The store has to be bound before a test first calls Preferences::Instance(). TearDown
    // unbinds it while the fixture still owns it, so the shared pointer never outlives the store.
    void SetUp() override { KeyValueStore::bindShared(&store); }
    void TearDown() override { KeyValueStore::bindShared(nullptr); }
};

// Every property with its key, spelled as the save file has it.
struct Property {
    const char* key;
    int (Preferences::*get)() const;
    void (Preferences::*set)(int);
    int defaultValue;
};
// Needs a row for every key a save writes: the coins test compares the number of saved keys with
// the size of this table, 14 now, so a new property without a row fails there.
const Property kProperties[] = {
    {"level", &Preferences::Level, &Preferences::setLevel, 1},
    {"levelUnlock", &Preferences::LevelUnlock, &Preferences::setLevelUnlock, 1},
    {"score", &Preferences::Score, &Preferences::setScore, 0},
    {"rateUs", &Preferences::RateUs, &Preferences::setRateUs, 1},
    {"swordSelected", &Preferences::SwordSelected, &Preferences::setSwordSelected, 1},
    {"sword1Unlock", &Preferences::Sword1Unlock, &Preferences::setSword1Unlock, 0},
    {"sword2Unlock", &Preferences::Sword2Unlock, &Preferences::setSword2Unlock, 0},
    {"coins", &Preferences::Coins, &Preferences::setCoins, 0},
    {"Player1", &Preferences::Pl1, &Preferences::setPl1, 0},
    {"Player2", &Preferences::Pl2, &Preferences::setPl2, 0},
    {"PlayerMesh", &Preferences::PlayerSelect, &Preferences::setPlayerSelect, 0},
    {"control", &Preferences::Control, &Preferences::setControl, 1},
    {"removeads", &Preferences::RemoveAds, &Preferences::setRemoveAds, 0},
    {"inapp", &Preferences::InappPrefs, &Preferences::setInappPrefs, 0},
};

TEST_F(PreferencesTest, AnEmptyStoreReadsAsTheDefaultsAndReadingWritesNothing) {
    auto prefs = Preferences::Instance();
    for (const Property& p : kProperties) EXPECT_EQ(((*prefs).*p.get)(), p.defaultValue) << p.key;
    // The inner store's values would show even a write that was never flushed.
    EXPECT_TRUE(store.inner.values().empty());
    EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "flush"), 0);
}

TEST_F(PreferencesTest, SettingCoinsSavesEveryKeyWithOneFlush) {
    // Seeded through the inner store, which keeps the call list clean, and with values other than
    // the defaults, so a save that wrote defaults over the untouched keys would show.
    store.inner.setInt("level", 3);
    store.inner.setInt("Player1", 1);
    auto prefs = Preferences::Instance();
    // Drops what obtaining the instance recorded, so the counts below cover the setter alone.
    store.calls.clear();

    prefs->setCoins(500);

    EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "flush"), 1);
    // With the flush as the last call, no set can follow it and stay unsaved.
    EXPECT_EQ(store.calls.back(), "flush") << "durable when the setter returns";
    const auto& saved = store.inner.flushedValues();
    EXPECT_EQ(saved.size(), std::size(kProperties));
    for (const Property& p : kProperties) {
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses.
        const int expected = p.key == std::string("coins")     ? 500
                             : p.key == std::string("level")   ? 3
                             : p.key == std::string("Player1") ? 1
                                                               : p.defaultValue;
        EXPECT_EQ(saved.at(p.key), expected) << p.key;
    }
}

TEST_F(PreferencesTest, EverySetterStoresUnderItsOwnKeyOnly) {
    for (const Property& p : kProperties) {
        SCOPED_TRACE(p.key);
        // Without this wipe the 77 of the previous round would remain: in the levelUnlock round,
        // level would still read 77 where its default 1 is expected.
        store.inner.deleteAll();
        (*Preferences::Instance().*p.set)(77);
        EXPECT_EQ((*Preferences::Instance().*p.get)(), 77);
        // The keys are compared as pointers here, which works because both come from the same
        // table, so only a row compared with itself matches.
        for (const Property& other : kProperties)
            EXPECT_EQ(store.inner.flushedValues().at(other.key),
                      other.key == p.key ? 77 : other.defaultValue)
                << other.key;
    }
}

TEST_F(PreferencesTest, EachAccessSeesWhatTheStoreHoldsNow) {
    Preferences::Instance()->setLevel(4);
    EXPECT_EQ(Preferences::Instance()->Level(), 4);

    // Another part writing the store directly is seen at the next access too.
    store.inner.setInt("levelUnlock", 6);
    EXPECT_EQ(Preferences::Instance()->LevelUnlock(), 6);

    // A read-modify-write in one expression: the object obtained first stays valid while the
    // second access replaces the latest instance.
    store.inner.setInt("coins", 100);
    Preferences::Instance()->setCoins(Preferences::Instance()->Coins() + 500);
    Preferences::Instance()->setCoins(Preferences::Instance()->Coins() + 500);
    // 100 + 500 = 600, then 600 + 500 = 1100; a second line working from a stale 100 would end at
    // 600.
    EXPECT_EQ(store.inner.flushedValues().at("coins"), 1100);
}

// Zero, negative and extreme numbers come back unchanged, so neither loading nor setting clamps to
// a range.
TEST_F(PreferencesTest, ValuesAreTakenAsTheStoreHoldsThem) {
    store.inner.setInt("level", 0);
    store.inner.setInt("coins", -5);
    store.inner.setInt("levelUnlock", 99);
    store.inner.setInt("score", INT_MIN);
    store.inner.setInt("inapp", INT_MAX);
    auto prefs = Preferences::Instance();
    EXPECT_EQ(prefs->Level(), 0);
    EXPECT_EQ(prefs->Coins(), -5);
    EXPECT_EQ(prefs->LevelUnlock(), 99);
    EXPECT_EQ(prefs->Score(), INT_MIN);
    EXPECT_EQ(prefs->InappPrefs(), INT_MAX);

    prefs->setLevel(-2);
    EXPECT_EQ(store.inner.flushedValues().at("level"), -2);
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyFlushesAndLeavesTheDefaults) {
    store.inner.setInt("level", 4);
    store.inner.setInt("coins", 900);
    store.inner.setInt("PolicyAgreed", 1);
    store.inner.setInt(progress_keys::assetKey(3), 1);
    store.inner.setInt("SomePackage.Setting", 7);
    // Puts the seeds among the flushed values; otherwise finding those empty after Reset would
    // prove nothing.
    store.inner.flush();
    auto prefs = Preferences::Instance();
    store.calls.clear();

    prefs->Reset();

    // Stops the test before the two indexed reads if fewer calls were recorded; further calls
    // after the flush are allowed.
    ASSERT_GE(store.calls.size(), 2u);
    EXPECT_EQ(store.calls[0], "deleteAll");
    EXPECT_EQ(store.calls[1], "flush");
    EXPECT_TRUE(store.inner.flushedValues().empty());
    // Read through the object that did the reset, so its own values must be back at the defaults
    // too, not just those of a newly obtained instance.
    for (const Property& p : kProperties) EXPECT_EQ(((*prefs).*p.get)(), p.defaultValue) << p.key;
    EXPECT_EQ(Preferences::Instance()->Coins(), 0);
}

TEST(ProgressKeysTest, AssetKeysAreTheNumberInDecimalWithoutLeadingZeros) {
    EXPECT_EQ(progress_keys::assetKey(3), "Asset3");
    EXPECT_EQ(progress_keys::assetKey(12), "Asset12");
    EXPECT_EQ(progress_keys::assetKey(0), "Asset0");
}

} // namespace
} // namespace lifesim::test
