// Pictures decoded for run-time textures on the engine's own thread: one being decoded holds up
// no frame, a dropped one makes no texture, and a world that ends meanwhile ends cleanly.
#include "engine/world.h"
#include "platform/texture.h"
#include "platform/texture_decode.h"

#include "support/test_world.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lifesim::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Holds every picture until the test lets it go: "bad" does not decode, anything else is a
// 2 x 1 picture. A frame that waited for the decoder would wait for the gate, which the test opens
// only once the frame is over; the gate's own limit only keeps such a fault from hanging the test.
class GatedDecoder : public ImageDecoder {
public:
    Result<DecodedImage> decode(std::string_view bytes) const override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait_for(lock, 60s, [this] { return open_; });
        ++finished_;
        if (bytes == "bad") return fail("not a picture");
        return DecodedImage{2, 1, std::vector<std::uint8_t>(8, 255)};
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until a decode has begun (or the limit, against a hang).
    void awaitEntered() const {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 60s, [this] { return entered_ > 0; });
    }
    int entered() const {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    int finished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int entered_ = 0, finished_ = 0;
    bool open_ = false;
};

// Frames until the decode is done, idling on the decoder between them as the headless host does
// (the limit only keeps a fault from hanging the test).
bool finish(World& world, const TextureDecode& decode) {
    Clock::time_point start = Clock::now();
    while (!decode.isDone() && Clock::now() - start < 60s) {
        world.waitForPictures(20ms);
        world.step();
    }
    return decode.isDone();
}

TEST(PictureDecodes, APictureBeingDecodedHoldsUpNoFrameAndArrivesInALaterOne) {
    GatedDecoder gated;
    TestWorld game({{"Empty", R"({"objects": []})"}});
    World& world = game.start("Empty");
    world.setImageDecoder(&gated);

    std::shared_ptr<TextureDecode> good = world.decodeTexture("Thumb", "good");
    std::shared_ptr<TextureDecode> bad = world.decodeTexture("Thumb", "bad");
    gated.awaitEntered();
    ASSERT_EQ(gated.entered(), 1);
    // The decoder holds the first picture: frames go on without it.
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_EQ(gated.finished(), 0);
    EXPECT_FALSE(good->isDone());
    EXPECT_EQ(world.picturesInFlight(), 2u);

    gated.open();
    ASSERT_TRUE(finish(world, *good));
    ASSERT_TRUE(good->status()) << good->status().error();
    ASSERT_NE(good->texture(), nullptr);
    EXPECT_EQ(good->texture()->width, 2);
    EXPECT_EQ(good->texture()->pixels.size(), 8u);
    ASSERT_TRUE(finish(world, *bad));
    EXPECT_EQ(bad->status().error(), "not a picture");
    EXPECT_EQ(world.picturesInFlight(), 0u);

    // Nobody waits for this one any more: it gives no texture its pixels.
    world.decodeTexture("Dropped", "good").reset();
    for (Clock::time_point start = Clock::now();
         world.picturesInFlight() > 0 && Clock::now() - start < 60s;) {
        world.waitForPictures(20ms);
        world.step();
    }
    EXPECT_EQ(world.picturesInFlight(), 0u);
    EXPECT_EQ(world.assets().find(Texture::AssetType, "Dropped"), nullptr);
}

TEST(PictureDecodes, AWorldThatEndsWaitsForThePictureBeingDecodedAndDeliversNone) {
    GatedDecoder gated;
    std::vector<std::shared_ptr<TextureDecode>> pending;
    std::thread opener;
    {
        TestWorld ending({{"Empty", R"({"objects": []})"}});
        World& late = ending.start("Empty");
        late.setImageDecoder(&gated);
        for (int i = 0; i < 5; ++i) pending.push_back(late.decodeTexture("Late", "good"));
        gated.awaitEntered(); // the first is being decoded
        // Let it go from another thread: the world's end has to wait for it either way.
        opener = std::thread([&] { gated.open(); });
    }
    opener.join();
    EXPECT_GE(gated.finished(), 1); // the one begun was waited for, not cut off
    for (const auto& decode : pending) EXPECT_FALSE(decode->isDone());
}

} // namespace
} // namespace lifesim::test
