// Pictures decoded for run-time textures on the engine's own thread: a slow one holds up no
// frame, a dropped one makes no texture, and a world that ends meanwhile ends cleanly.
#include "engine/world.h"
#include "platform/texture.h"
#include "platform/texture_decode.h"

#include "support/test_world.h"

#include <chrono>
#include <thread>

namespace lifesim::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Takes its time over every picture: "bad" does not decode, anything else is a 2 x 1 picture.
class SlowDecoder : public ImageDecoder {
public:
    Result<DecodedImage> decode(std::string_view bytes) const override {
        std::this_thread::sleep_for(150ms);
        if (bytes == "bad") return fail("not a picture");
        return DecodedImage{2, 1, std::vector<std::uint8_t>(8, 255)};
    }
};

// Frames until the decode is done, idling on the decoder between them as the headless host does.
bool finish(World& world, const TextureDecode& decode) {
    Clock::time_point start = Clock::now();
    while (!decode.isDone() && Clock::now() - start < 3s) {
        world.waitForPictures(20ms);
        world.step();
    }
    return decode.isDone();
}

TEST(PictureDecodes, ASlowPictureHoldsUpNoFrameAndArrivesInALaterOne) {
    SlowDecoder slow;
    TestWorld game({{"Empty", R"({"objects": []})"}});
    World& world = game.start("Empty");
    world.setImageDecoder(&slow);

    std::shared_ptr<TextureDecode> good = world.decodeTexture("Thumb", "good");
    std::shared_ptr<TextureDecode> bad = world.decodeTexture("Thumb", "bad");
    Clock::time_point before = Clock::now();
    world.step();
    EXPECT_LT(Clock::now() - before, 100ms); // the frame did not wait for the decoder
    EXPECT_FALSE(good->isDone());
    EXPECT_EQ(world.picturesInFlight(), 2u);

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
         world.picturesInFlight() > 0 && Clock::now() - start < 3s;) {
        world.waitForPictures(20ms);
        world.step();
    }
    EXPECT_EQ(world.picturesInFlight(), 0u);
    EXPECT_EQ(world.assets().find(Texture::AssetType, "Dropped"), nullptr);

    // A world that ends while a picture is being decoded waits for that one and drops the rest.
    std::vector<std::shared_ptr<TextureDecode>> pending;
    {
        TestWorld ending({{"Empty", R"({"objects": []})"}});
        World& late = ending.start("Empty");
        late.setImageDecoder(&slow);
        for (int i = 0; i < 5; ++i) pending.push_back(late.decodeTexture("Late", "good"));
        std::this_thread::sleep_for(20ms); // the first is being decoded
        before = Clock::now();
    }
    EXPECT_LT(Clock::now() - before, 400ms);
    for (const auto& decode : pending) EXPECT_FALSE(decode->isDone());
}

} // namespace
} // namespace lifesim::test
