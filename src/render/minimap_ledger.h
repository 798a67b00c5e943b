// What the minimap's picture holds. The minimap shows the town from above: the things that stand
// still are drawn once into a picture, and only what moves, or has changed since, is drawn over it
// each frame. The ledger keeps, for every thing drawn (by the renderer it comes from), a digest of
// its look and place and how many frames it has kept them, and which things the picture shows as
// they were when it was made. It answers which things the picture already shows and when the
// picture is out of date: a thing has been still long enough and is not in it, or a thing in it
// has moved or gone. Only the book-keeping: the scene renderer draws.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace lifesim {

class MinimapLedger {
public:
    // Still this many frames, a thing goes into the next picture. A thing that moves again after
    // it has settled (a person fidgeting where he stands) must keep still twice as long the next
    // time, up to kMostSettleFrames, so that it does not ask for a picture each time it stops.
    static constexpr int kSettleFrames = 20;
    static constexpr int kMostSettleFrames = 16 * kSettleFrames;
    // At most one picture in this many frames, however busy the town.
    static constexpr int kBakeInterval = 30;

    // Starts a frame's count.
    void beginFrame();
    // One thing of this frame, by where it comes from and the digest of how it looks now; true
    // when the picture shows it so (it need not be drawn again).
    bool see(const void* source, std::uint64_t state);
    // After the frame's things: whether a new picture is due.
    [[nodiscard]] bool stale() const;
    // Whether the thing (seen this frame) has been still long enough to go into a picture.
    [[nodiscard]] bool settled(const void* source) const;
    // A picture of this frame's settled things was made.
    void baked();

private:
    struct Track {
        std::uint64_t state = 0;
        int stillFrames = 0;
        long long seenFrame = -1;
        int settleFrames = kSettleFrames; // how long this thing must keep still
    };
    std::unordered_map<const void*, Track> tracks_;
    std::unordered_map<const void*, std::uint64_t> picture_;
    long long frame_ = 0;
    long long bakedFrame_ = -kBakeInterval;
    size_t shown_ = 0;   // things of this frame the picture shows as they are
    size_t missing_ = 0; // settled things of this frame the picture does not show
};

} // namespace lifesim
