// The proposal: its fixed timeline to the level complete, with and without the animation's
// events, and what the two events do.
#include "game/gameplay/gameplay_world.h"
#include "game/missions/activate_script.h"
#include "mission_scenes.h"

namespace lifesim::test {
namespace {

// The level loader activates the restaurant in the first frame, and the proposal begins there.
struct Restaurant : GameplayWorld {
    explicit Restaurant(bool events) : GameplayWorld(missionScene("Proposal")) {
        component<AnimationClip>("Restaurant/Boy").setEnabled(events);
        frames(1);
    }
    bool param(const std::string& path, const char* name) {
        return component<Animator>(path).getBool(name);
    }
};

TEST(ActivateScript, TheLevelCompletes6Point5SecondsAfterTheActivationWithOrWithoutEvents) {
    for (bool events : {true, false}) {
        SCOPED_TRACE(events ? "with the animation's events" : "without them");
        Restaurant r(events);
        EXPECT_FALSE(r.active("Restaurant/People"));
        r.run(0.49);
        EXPECT_GT(r.component<Image>("Canvas/Fade").color.a, 0); // the fade is rising
        EXPECT_FALSE(r.active("Canvas/Message"));
        r.run(0.01);
        EXPECT_TRUE(r.active("Canvas/Message"));
        EXPECT_EQ(r.component<Text>("Canvas/Message/Text").text, "You are going to purpose Vavuv");
        r.run(0.99);
        EXPECT_FALSE(r.param("Restaurant/Boy", "TRU"));
        r.run(0.01);
        EXPECT_TRUE(r.param("Restaurant/Boy", "TRU"));

        r.run(4.99);
        EXPECT_FALSE(r.logged("Level Complete Fun"));
        r.run(0.01);
        EXPECT_TRUE(r.logged("Level Complete Fun"));
        EXPECT_TRUE(r.active("Canvas/Message")); // left shown

        // The events at 1 s and 2 s of the clip: the onlookers clap, the character freezes and
        // the partner turns happy once the hand has turned.
        EXPECT_EQ(r.param("Restaurant/Onlookers/Waiter", "Clap"), events);
        EXPECT_EQ(r.param("Restaurant/Onlookers/Guest", "Clap"), events);
        EXPECT_EQ(r.component<Animator>("Restaurant/Boy").enabled(), !events);
        EXPECT_EQ(r.param("Restaurant/Girl", "Happy"), events);
        Vec3 hand = r.object("Restaurant/Boy/Hand").transform().localEulerAngles();
        EXPECT_NEAR(hand.z, events ? 90 : 0, 1e-3);
    }
}

TEST(ActivateScript, ThePartnerTurnsHappyOnlyWhenTheHandHasTurned) {
    Restaurant r(false);
    auto& proposal = r.component<Activate_Script>("Restaurant/Boy");
    proposal.AnmF();
    EXPECT_FALSE(r.component<Animator>("Restaurant/Boy").enabled());
    r.run(0.99);
    EXPECT_FALSE(r.param("Restaurant/Girl", "Happy"));
    r.run(0.01);
    EXPECT_TRUE(r.param("Restaurant/Girl", "Happy"));

    proposal._anmimator.clear();
    proposal.Animation_To_Load(); // nobody to clap: nothing happens
    EXPECT_FALSE(r.param("Restaurant/Onlookers/Waiter", "Clap"));
}

} // namespace
} // namespace lifesim::test
