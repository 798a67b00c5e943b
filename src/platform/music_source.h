// The music of a scene: while it is active and enabled, its clip plays over and over on the
// player's music volume (the settings' slider), silent while the sound is off or the audio is
// paused. When several are on, the one switched on last plays; when it goes, the one before it
// plays again, or there is no music. Scenes that share a clip keep it playing across the change.
#pragma once

#include "platform/audio_clip.h"
#include "platform/object.h"

namespace lifesim {

class MusicSource : public Component {
    LIFESIM_COMPONENT(MusicSource)
public:
    AudioClip* clip = nullptr;

    static void describe(Describe<MusicSource>& d) { d.field("clip", &MusicSource::clip); }

protected:
    void onEnabled() override;
    void onDisabled() override;
};

} // namespace lifesim
