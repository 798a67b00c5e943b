// The JSON reader every file of the game goes through: what it refuses and where it says it is.
#include "engine/json_document.h"
#include "engine/shown_text.h"

#include <gmock/gmock.h>

#include <string>

namespace lifesim {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;

std::string nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "0";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

std::string zeros(size_t count) {
    std::string text = "[0";
    for (size_t i = 1; i < count; ++i) text += ",0";
    return text + "]";
}

struct RefusedCase {
    const char* name;
    std::string text;
    JsonProblem::Kind kind;
    const char* reason;
};

TEST(JsonDocument, RefusesEachClassOfBadInputWithoutThrowing) {
    const RefusedCase cases[] = {
        {"number beyond a double", R"({"a": 1e400})", JsonProblem::Kind::Syntax, "number overflow"},
        {"negative number beyond a double", R"({"a": [-1e999]})", JsonProblem::Kind::Syntax,
         "number overflow"},
        {"integer of 400 digits", "[" + std::string(400, '9') + "]", JsonProblem::Kind::Syntax,
         "number overflow"},
        {"arrays 100,000 deep", nested(100000, "[", "]"), JsonProblem::Kind::TooDeep,
         "nested deeper than 128 levels"},
        {"objects 10,000 deep", nested(10000, R"({"a":)", "}"), JsonProblem::Kind::TooDeep,
         "nested deeper than 128 levels"},
        {"duplicate key", R"({"objects": [], "objects": [1]})", JsonProblem::Kind::DuplicateKey,
         "the key \"objects\" appears twice in the top-level object"},
        {"NUL and garbage after the document", "{\"a\": 1}\0garbage"s, JsonProblem::Kind::Syntax,
         "not valid JSON"},
        {"garbage after the document", R"({"a": 1} {"b": 2})", JsonProblem::Kind::Syntax,
         "expected end of input"},
        {"more values than allowed", zeros(1000), JsonProblem::Kind::TooManyValues,
         "more than 100 values"},
    };
    for (const RefusedCase& c : cases) {
        nlohmann::json out = "untouched";
        JsonLimits limits;
        if (c.kind == JsonProblem::Kind::TooManyValues) limits.maxValues = 100;
        std::optional<JsonProblem> problem = parseJsonDocument(c.text, out, limits);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->kind, c.kind) << c.name;
        EXPECT_THAT(problem->what, HasSubstr(c.reason)) << c.name;
        EXPECT_LT(problem->what.size(), 400u) << c.name; // a 400-digit number is not echoed whole
        if (c.kind != JsonProblem::Kind::DuplicateKey) {
            EXPECT_EQ(out, "untouched") << c.name;
        }
    }
}

TEST(JsonDocument, NamesTheObjectThatHoldsADuplicateKey) {
    nlohmann::json out;
    auto problem = parseJsonDocument(
        R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"x": 1, "x": 2}]}]})", out);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->key, "x");
    EXPECT_EQ(jsonPathText(problem->at), "objects[1].children[0]");
}

TEST(JsonDocument, ReadsWhatTheLimitsAllow) {
    nlohmann::json out;
    std::string text = R"({"a": [1, -2, 3.5, 1e308, "x", null, true, {"b": {}}], "c": )" +
                       nested(127, "[", "]") + "}";
    EXPECT_FALSE(parseJsonDocument(text, out));
    EXPECT_EQ(out["a"][3], 1e308);
    EXPECT_EQ(out["a"][7]["b"], nlohmann::json::object());
    EXPECT_EQ(out, nlohmann::json::parse(text));
}

TEST(ShownText, EscapesControlCharactersAndCutsOnACharacter) {
    struct Case {
        std::string text;
        size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"plain Größe", 120, "plain Größe"},
        {"a\nb\tc\x1b[31m\x7f", 120, "a\\nb\\tc\\x1B[31m\\x7F"},
        {"\xc2\x9b"
         "c1 \xff stray",
         120, "\\xC2\\x9Bc1 \\xFF stray"},
        {"abcdef", 3, "abc... (6 bytes)"},
        {"ab\xc3\xa9", 3, "ab... (4 bytes)"}, // never half of a character
    };
    for (const Case& c : cases) EXPECT_EQ(shownText(c.text, c.max), c.shown) << c.text;
}

} // namespace
} // namespace lifesim
