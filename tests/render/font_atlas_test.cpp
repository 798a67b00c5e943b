// Laying out text: lines wrapped as they read, and the work for one label bounded whatever its
// text holds (a feed's text of megabytes, a scene's own text of 1 MiB).
#include "render/font_atlas.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lifesim::test {
namespace {

struct FontAtlasTest : ::testing::Test {
    FontAtlas font;
    void SetUp() override {
        const std::filesystem::path file = findFont("DejaVuSans.ttf");
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "no font at " << file;
        Status baked = font.bake(file);
        ASSERT_TRUE(baked) << baked.error();
    }
};

TEST_F(FontAtlasTest, WrapsAtSpacesAndLineBreaksAsTheTextReads) {
    const float width = font.measure("Pickup the news");
    EXPECT_EQ(font.wrap("Pickup the news paper", width),
              (std::vector<std::string>{"Pickup the news", "paper"}));
    EXPECT_EQ(font.wrap("one\ntwo three", 1e6f), (std::vector<std::string>{"one", "two three"}));
    // A word wider than the line stands alone; leading spaces do not start a line.
    EXPECT_EQ(font.wrap("a Unbreakable b", font.measure("a b")),
              (std::vector<std::string>{"a", "Unbreakable", "b"}));
    EXPECT_EQ(font.wrap(" x", 1e6f), std::vector<std::string>{"x"});
}

TEST_F(FontAtlasTest, ALabelOfFewLinesEndsWhatItLeavesOutWithDotsWithinItsWidth) {
    // A feed's game name in a tile of two lines: the second ends in "...", cut between
    // characters (the two-byte letters of Latin-1 included), no wider than the tile.
    const float width = font.measure("Campeonato de");
    std::vector<std::string> lines =
        font.wrap("Campeonato de rally en montaña: el camino largo a casa", width);
    ASSERT_GT(lines.size(), 2u);
    font.keepLines(lines, 2, width);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Campeonato de");
    EXPECT_TRUE(lines[1].ends_with("...")) << lines[1];
    EXPECT_LE(font.measure(lines[1]), width);
    EXPECT_TRUE(isWellFormedUtf8(lines[1])) << lines[1];

    // What fits is kept as it is; empty lines left out call for no dots.
    std::vector<std::string> fits{"Puzzle", "Party"};
    font.keepLines(fits, 2, width);
    EXPECT_EQ(fits, (std::vector<std::string>{"Puzzle", "Party"}));
    std::vector<std::string> typed{"Puzzle", ""};
    font.keepLines(typed, 1, width);
    EXPECT_EQ(typed, std::vector<std::string>{"Puzzle"});
}

TEST_F(FontAtlasTest, ALabelLaysOutABoundedPartOfAnyText) {
    std::string words;
    while (words.size() < (4u << 20)) words += "promo text ";
    const struct {
        const char* what;
        std::string text;
        float width;
    } cases[] = {
        {"100 KB of words in an icon", words.substr(0, 100 * 1024), 400},
        {"4 MiB of words in an icon", words.substr(0, 4u << 20), 400},
        {"4 MiB of words on one wide line", words.substr(0, 4u << 20), 1e9f},
        {"4 MiB without a space", std::string(4u << 20, 'W'), 400},
        {"1 MiB of line breaks", std::string(1u << 20, '\n'), 400},
        {"1 MiB of spaces", std::string(1u << 20, ' '), 400},
        {"1 MiB of two-byte characters",
         [] {
             std::string s;
             while (s.size() < (1u << 20)) s += "\xc3\xa9";
             return s;
         }(),
         1e9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = font.wrap(c.text, c.width);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), FontAtlas::kMaxLines);
        size_t bytes = 0, quadCount = 0;
        std::vector<GlyphQuad> quads;
        for (const std::string& line : lines) {
            bytes += line.size();
            quads.clear();
            font.layoutLine(line, 0, 0, quads);
            EXPECT_LE(quads.size(), FontAtlas::kMaxLineGlyphs);
            quadCount += quads.size();
        }
        EXPECT_LE(bytes, FontAtlas::kMaxLaidOutBytes);
        EXPECT_LE(quadCount, FontAtlas::kMaxLaidOutBytes);
        // What is laid out is the text's beginning, never half of a character.
        EXPECT_EQ(c.text.compare(0, lines[0].size(), lines[0]), 0);
        for (const std::string& line : lines) {
            const bool halfACharacter =
                !line.empty() && static_cast<unsigned char>(line.back()) == 0xc3;
            EXPECT_FALSE(halfACharacter);
        }
    }
}

} // namespace
} // namespace lifesim::test
