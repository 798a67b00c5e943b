// Plays audio clips on its object. play() starts the clip from its beginning; a source can be
// added at run time (addComponent<AudioSource>()) as well as placed in scene data.
//
// What is heard is what the engine reports as played (the `played` trace line). Nothing is heard,
// and so nothing is reported, when the source has no clip, when it is not active and enabled, or
// while the global audio pause is on: a clip started during the pause is dropped, not kept for
// later.
#pragma once

#include "platform/audio_clip.h"
#include "platform/object.h"

namespace lifesim {

class AudioSource : public Component {
    LIFESIM_COMPONENT(AudioSource)
public:
    AudioClip* clip = nullptr;

    void play();

    static void describe(Describe<AudioSource>& d) {
        d.field("clip", &AudioSource::clip);
        d.op("Play", &AudioSource::play);
    }
};

} // namespace lifesim
