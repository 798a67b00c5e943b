// The JSON reader every file of the game goes through: what it refuses and where it says it is.
#include "engine/json_document.h"
#include "engine/json_library.h"
#include "platform/text.h"

#include <gmock/gmock.h>

#include <string>

namespace lifesim {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;

// Parses texts and checks the outcome: refused ones through the returned error and the problem
// record, accepted ones through the value tree, at times against nlohmann::json as the reference.
// nested and zeros build texts too long to write out, sized to meet the parser's limits on depth
// and count; nested(2, "[", "]") gives [[0]]. The tests share no state, as each parses into
// documents of its own. The last test leaves the parser aside and checks how shownText escapes and
// cuts a text.
std::string nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "0";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// The first zero stands outside the loop so that each later one can bring its own comma: zeros(3)
// gives [0,0,0]. A count of 0 still gives [0].
std::string zeros(size_t count) {
    std::string text = "[0";
    for (size_t i = 1; i < count; ++i) text += ",0";
    return text + "]";
}

// text is a std::string because one case holds a NUL byte and others are built at run time; reason
// is only a part of the expected message.
struct RefusedCase {
    const char* name;
    std::string text;
    JsonProblem::Kind kind;
    const char* reason;
};

TEST(JsonDocument, RefusesEachClassOfBadInputWithoutThrowing) {
    // The s suffix on the NUL case keeps the bytes after \0. Without it the string would end at
    // the NUL, leaving a valid document that is not refused.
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
        JsonDocument out;
        // Gives out a known value, so the end of the loop can tell whether a refused parse left it
        // alone.
        ASSERT_TRUE(parseJsonDocument(R"("untouched")", out));
        JsonLimits limits;
        // Lowered for this case alone, so 1000 zeros are enough to pass it while the other cases
        // meet the default limits.
        if (c.kind == JsonProblem::Kind::TooManyValues) limits.maxValues = 100;
        JsonProblem found;
        Status parsed = parseJsonDocument(c.text, out, limits, &found);
        ASSERT_FALSE(parsed) << c.name;
        EXPECT_EQ(parsed.error(), found.what) << c.name;
        const JsonProblem* problem = &found;
        EXPECT_EQ(problem->kind, c.kind) << c.name;
        EXPECT_THAT(problem->what, HasSubstr(c.reason)) << c.name;
        EXPECT_LT(problem->what.size(), 400u) << c.name; // a 400-digit number is not echoed whole
        // A duplicate key is the exception because the parsed document then replaces the old one
        // in out.
        if (c.kind != JsonProblem::Kind::DuplicateKey) {
            EXPECT_EQ(out.root().string(), "untouched") << c.name;
        }
    }
}

TEST(JsonDocument, NamesTheObjectThatHoldsADuplicateKey) {
    JsonDocument out;
    JsonProblem found;
    ASSERT_FALSE(parseJsonDocument(
        R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"x": 1, "x": 2}]}]})", out, {},
        &found));
    const JsonProblem* problem = &found;
    EXPECT_EQ(problem->key, "x");
    // Indexes count from 0, so this is the first child of B. The path ends at the object holding
    // the key; the key itself is reported apart.
    EXPECT_EQ(jsonPathText(problem->at), "objects[1].children[0]");
    // The document is kept, both members with it, for the caller to name the place.
    JsonValue child = out.root().find("objects")[1].find("children")[0];
    EXPECT_EQ(child.size(), 2u);
    // find returns the first of the two members, 1 and not 2.
    EXPECT_EQ(child.find("x").unsignedNumber(), 1u);
}

TEST(JsonDocument, FindsADuplicateKeyInAnObjectOfManyMembers) {
    // Beyond a few members the keys seen are kept in a set: the first duplicate is still the one.
    std::string text = "{";
    // Writes k0 to k39, each with a trailing comma, so the two repeated keys can close the object.
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += R"("k3": 0, "k7": 0})";
    JsonDocument out;
    JsonProblem found;
    ASSERT_FALSE(parseJsonDocument(text, out, {}, &found));
    const JsonProblem* problem = &found;
    EXPECT_EQ(problem->kind, JsonProblem::Kind::DuplicateKey);
    // k7 is repeated too, but the second k3 comes earlier in the text.
    EXPECT_EQ(problem->key, "k3");
    // Its members by key: sorted by bytes, the two of a key in the order of the text.
    std::vector<std::pair<std::string_view, std::uint64_t>> byKey, expected;
    for (const JsonMember& member : out.root().membersByKey())
        byKey.emplace_back(member.key, member.value.unsignedNumber());
    for (const JsonMember& member : out.root().members())
        expected.emplace_back(member.key, member.value.unsignedNumber());
    // Compares keys alone and must be stable: a plain sort could swap the two k3 members, whose
    // values are 3 and 0.
    std::stable_sort(expected.begin(), expected.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(byKey, expected);
    // In byte order k10 sorts before k2: k0, k1, k10 to k19, k2 and k20 to k29 fill places 0 to
    // 22, so the two k3 members take 23 and 24.
    EXPECT_EQ(byKey[23], std::make_pair(std::string_view("k3"), std::uint64_t(3)));
    EXPECT_EQ(byKey[24], std::make_pair(std::string_view("k3"), std::uint64_t(0)));
    // The same key in an outer and an inner object is no duplicate; keys are compared within one
    // object.
    EXPECT_TRUE(parseJsonDocument(R"({"": 1, "a": {"": 2}, "b": "", "c": ""})", out));
}

TEST(JsonDocument, ReadsWhatTheLimitsAllow) {
    JsonDocument out;
    // The outer object plus 127 arrays make exactly 128 levels, the deepest allowed.
    std::string text = R"({"a": [1, -2, 3.5, 1e308, "x", null, true, {"b": {}}], "c": )" +
                       nested(127, "[", "]") + "}";
    EXPECT_TRUE(parseJsonDocument(text, out));
    EXPECT_EQ(out.root().find("a")[3].number(), 1e308);
    EXPECT_EQ(out.root().find("a")[7].find("b").kind(), JsonKind::Object);
    EXPECT_EQ(toLibraryJson(out.root()), nlohmann::json::parse(text));
}

TEST(JsonDocument, ReadsValuesInTheOrderOfTheText) {
    JsonDocument doc;
    ASSERT_TRUE(parseJsonDocument(
        R"({"z": [[], {}, [1, [2]], "\u00e9\n"], "a": -0, "m": 18446744073709551615,
            "b": -9223372036854775808, "c": 1e-400, "d": 18446744073709551616})",
        doc));
    const JsonValue root = doc.root();
    std::vector<std::string_view> keys;
    for (const JsonMember& member : root.members()) keys.push_back(member.key);
    EXPECT_THAT(keys, ::testing::ElementsAre("z", "a", "m", "b", "c", "d"));
    keys.clear();
    for (const JsonMember& member : root.membersByKey()) keys.push_back(member.key);
    EXPECT_THAT(keys, ::testing::ElementsAre("a", "b", "c", "d", "m", "z"));

    // Elements after containers are found past everything those hold.
    const JsonValue z = root.find("z");
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[2][1][0].unsignedNumber(), 2u);
    EXPECT_EQ(z[3].string(), "\xc3\xa9\n");
    size_t count = 0;
    // Counts elements that are present, whatever they hold, so the empty array and object count
    // too.
    for (JsonValue element : z.elements()) count += element ? 1 : 0;
    EXPECT_EQ(count, 4u);
    // Numbers keep the type they were written as.
    EXPECT_EQ(root.find("a").kind(), JsonKind::Signed);
    EXPECT_EQ(root.find("m").unsignedNumber(), 18446744073709551615u);
    EXPECT_EQ(root.find("b").signedNumber(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(root.find("c").kind(), JsonKind::Double);
    // Too small for a double, it reads as zero, whereas a number too large is refused.
    EXPECT_EQ(root.find("c").number(), 0.0);
    // This is 2^64, one more than m, and fits no 64-bit integer.
    EXPECT_EQ(root.find("d").kind(), JsonKind::Double);
    // What is not there reads as no value of any kind.
    EXPECT_FALSE(root.find("nothing"));
    // A missing member is distinct from one written as null.
    EXPECT_FALSE(root.find("nothing").isNull());
    EXPECT_FALSE(z[4]);
    EXPECT_FALSE(z.find("a"));
    EXPECT_EQ(root.find("a").size(), 0u);
}

TEST(JsonDocument, WritesAValueBackAsTheLibraryDoes) {
    // Messages echo values in this text; it is the library's, escapes and digits alike.
    const char* const texts[] = {
        R"({"b": [1, -2, 0.1, 1e21, 1e-7, 190.22356495468279, 100.0, -0.0], "a": null})",
        R"(["\u0001\u001f\b\f\n\r\t\"\\/\u007f", "é", true, false, {}, []])",
        "18446744073709551615",
        "-9223372036854775808",
        "5e-324",
    };
    for (const char* text : texts) {
        JsonDocument doc;
        ASSERT_TRUE(parseJsonDocument(text, doc)) << text;
        // Compares with dump() rather than the source text, since dump() drops the spaces and
        // sorts keys: the first text comes back with "a" before "b".
        EXPECT_EQ(jsonText(doc.root()), nlohmann::json::parse(text).dump()) << text;
    }
}

TEST(ShownText, EscapesControlCharactersAndCutsOnACharacter) {
    struct Case {
        std::string text;
        size_t max;
        std::string shown;
    };
    // max counts bytes. In the last case a limit of 3 falls inside the two-byte é, so the cut
    // moves back to 2, and the brackets give the full length of 4. The \x9b literal is split
    // because a hex escape would otherwise take in the following c1.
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
