// The picture decoder against pictures built to cost far more than they are worth.
#include "sdk/stb_image_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lifesim::test {
namespace {

std::string picture(const char* name) {
    std::ifstream in(std::filesystem::path(LIFESIM_TEST_DATA_DIR) / "pictures" / name,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A progressive JPEG is decoded once for each of its scans, so a file of a thousand empty scans
// costs a thousand decodes of the whole picture: it is refused from its segments, before any.
TEST(StbImageDecoder, AProgressiveJpegWithMoreScansThanTheLimitIsRefusedUndecoded) {
    StbImageDecoder decoder;
    Result<DecodedImage> ordinary = decoder.decode(picture("progressive.jpg")); // ten scans
    ASSERT_TRUE(ordinary) << ordinary.error();
    EXPECT_EQ(ordinary->width, 16);
    EXPECT_EQ(ordinary->rgba.size(), 16u * 16u * 4u);

    Result<DecodedImage> many = decoder.decode(picture("many_scans.jpg")); // 209 scans
    ASSERT_FALSE(many);
    EXPECT_EQ(many.error(), "the picture has more than 100 scans");
    EXPECT_TRUE(StbImageDecoder({1024, 1024, 300}).decode(picture("many_scans.jpg")));
}

// A PNG's data is compressed: a few megabytes of it can inflate to gigabytes, all of which would
// be held before the decoder found it too much. Data that inflates past the size the header
// gives (here a megabyte for 16 x 16 pixels) is refused; pictures of every layout still decode.
TEST(StbImageDecoder, APngWhoseDataInflatesPastItsSizeIsRefused) {
    StbImageDecoder decoder;
    Result<DecodedImage> far = decoder.decode(picture("inflates_too_far.png"));
    ASSERT_FALSE(far);
    EXPECT_EQ(far.error(),
              "the picture's data does not inflate to the 16x16 pixels its header gives");
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"interlaced.png", 13, 11}, Case{"bilevel.png", 13, 11}}) {
        SCOPED_TRACE(c.name);
        Result<DecodedImage> decoded = decoder.decode(picture(c.name));
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
    }
}

} // namespace
} // namespace lifesim::test
