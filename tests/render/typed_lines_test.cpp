// A description typed in keeps its lines where they end: a word being typed stands on the line
// it will end on from its first letter.
#include "render/typed_lines.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

TEST(TypedLines, EachLetterStandsOnTheLineItEndsOn) {
    // "drive to the office in time" wrapped as the whole text is: "office" begins line 2.
    const std::vector<std::string> whole = {"drive to the", "office in time"};
    struct Case {
        size_t typed;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0, {"", ""}},
        {5, {"drive", ""}},
        {12, {"drive to the", ""}},
        {13, {"drive to the", ""}}, // the space that became the line break
        {18, {"drive to the", "offic"}},
        {27, {"drive to the", "office in time"}},
        {99, {"drive to the", "office in time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> lines = whole;
        keepTyped(lines, c.typed);
        EXPECT_EQ(lines, c.shown);
    }
}

} // namespace
} // namespace lifesim::test
