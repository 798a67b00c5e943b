// Audio sources: what the game plays is reported, so the headless host can show and check it.
#include "platform/audio_source.h"
#include "engine/engine_internals.h"

namespace lifesim {

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    internalsOf(*this).playClip(*clip);
}

} // namespace lifesim
