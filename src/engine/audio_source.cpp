// Audio sources: what the game plays is reported, so the headless host can show and check it.
#include "platform/audio_source.h"
#include "engine/world.h"

namespace lifesim {

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Every engine the game runs on is a World (see object.cpp).
    static_cast<World&>(engine()).playClip(*clip);
}

} // namespace lifesim
