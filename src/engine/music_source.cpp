// Music sources: the world keeps the ones that are on, and the last of them is the music.
#include "platform/music_source.h"
#include "engine/engine_internals.h"

namespace lifesim {

void MusicSource::onEnabled() {
    internalsOf(*this).musicOn(*this);
}

void MusicSource::onDisabled() {
    internalsOf(*this).musicOff(*this);
}

} // namespace lifesim
