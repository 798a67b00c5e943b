/*
 * Decides from each thing's digest when the minimap's picture is out of date. A frame runs
 * beginFrame, then see for its things, then stale; if a picture is made, settled picks what goes
 * in and baked records it by the same test, before the next beginFrame.
 */
#include "render/minimap_ledger.h"

#include <algorithm>

namespace lifesim {

void MinimapLedger::beginFrame() {
    ++frame_;
    shown_ = missing_ = 0;
    // What was not seen last frame has gone (or is hidden): it starts again if it comes back.
    std::erase_if(tracks_, [&](const auto& entry) { return entry.second.seenFrame < frame_ - 1; });
}

bool MinimapLedger::see(const void* source, std::uint64_t state) {
    Track& track = tracks_[source];
    if (track.seenFrame >= 0 && track.state == state) {
        ++track.stillFrames;
    } else {
        // Only a thing that had settled pays for moving: 20 frames become 40, then 80, up to 320.
        // One still on the move keeps its number.
        bool wasSettled = track.seenFrame >= 0 && track.stillFrames >= track.settleFrames;
        int settle =
            wasSettled ? std::min(track.settleFrames * 2, kMostSettleFrames) : track.settleFrames;
        track = {state, 0, frame_, settle};
    }
    track.seenFrame = frame_;
    auto pictured = picture_.find(source);
    bool shown = pictured != picture_.end() && pictured->second == state;
    if (shown)
        ++shown_;
    else if (track.stillFrames >= track.settleFrames)
        ++missing_;
    return shown;
}

bool MinimapLedger::stale() const {
    if (frame_ - bakedFrame_ < kBakeInterval) return false;
    // A pictured thing that moved or was not seen adds nothing to shown_, which then falls short.
    return missing_ > 0 || shown_ < picture_.size();
}

bool MinimapLedger::settled(const void* source) const {
    auto track = tracks_.find(source);
    return track != tracks_.end() && track->second.seenFrame == frame_ &&
           track->second.stillFrames >= track->second.settleFrames;
}

void MinimapLedger::baked() {
    picture_.clear();
    for (const auto& [source, track] : tracks_)
        if (track.seenFrame == frame_ && track.stillFrames >= track.settleFrames)
            picture_[source] = track.state;
    bakedFrame_ = frame_;
}

} // namespace lifesim
