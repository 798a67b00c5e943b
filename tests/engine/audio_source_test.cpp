// Audio sources: what play() makes heard, and so reported as played.
#include "platform/audio_source.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

TEST(AudioSource, ASourceAddedAtRunTimePlaysItsClipEachTimeUnlessTheAudioIsPaused) {
    TestWorld tw{{{"Start", R"({"objects": [{"name": "Speaker"}]})"}}};
    tw.withAssets(R"({"AudioClip": [{"name": "Click"}]})");
    World& world = tw.start("Start");
    std::vector<std::string> traced;
    world.addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::PlayedClip) traced.push_back(e.text);
    });
    AudioSource& source = tw.object("Speaker").addComponent<AudioSource>();
    source.play(); // no clip: silence
    source.clip = static_cast<AudioClip*>(world.assets().find("AudioClip", "Click"));
    source.play();
    source.play();
    // Clips asked for during the pause are lost: after it ends and a frame runs, the list still
    // holds just the two Clicks from before it.
    world.setAudioPaused(true);
    source.play(); // dropped, not kept for later
    world.setAudioPaused(false);
    tw.frames(1);
    EXPECT_EQ(world.playedClips(), (std::vector<std::string>{"Click", "Click"}));
    // The listener was attached before the first play(), so its trace and the world's own list
    // must agree entry for entry, including the silence of the call without a clip.
    EXPECT_EQ(traced, world.playedClips());

    source.setEnabled(false);
    source.play();
    // The source is enabled again before its object goes inactive, so each condition has to
    // silence play() by itself.
    source.setEnabled(true);
    tw.object("Speaker").setActive(false);
    source.play();
    EXPECT_EQ(world.playedClips().size(), 2u);
}

TEST(AudioSource, TheMuteSilencesEverythingWhateverThePauseSays) {
    TestWorld tw{{{"Start", R"({"objects": [{"name": "Speaker"}]})"}}};
    tw.withAssets(R"({"AudioClip": [{"name": "Click"}]})");
    World& world = tw.start("Start");
    AudioSource& source = tw.object("Speaker").addComponent<AudioSource>();
    source.clip = static_cast<AudioClip*>(world.assets().find("AudioClip", "Click"));
    world.setAudioMuted(true);
    source.play();
    world.setAudioPaused(true);
    world.setAudioPaused(false); // a screen ending the pause leaves the mute on
    // Mute and pause are separate switches. Neither muted call is made up later, so the Click
    // after unmuting is the single entry.
    source.play();
    EXPECT_TRUE(world.audioMuted());
    EXPECT_TRUE(world.playedClips().empty());
    world.setAudioMuted(false);
    source.play();
    EXPECT_EQ(world.playedClips(), std::vector<std::string>{"Click"});
}

} // namespace
} // namespace lifesim::test
