// The picture decoder against pictures built to cost more than they are worth.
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

} // namespace
} // namespace lifesim::test
