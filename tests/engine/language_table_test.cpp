// The language table: how a broken one is refused, how arguments fill a text, and how the texts
// that scene data named by key follow the language.
#include "engine/language_table.h"
#include "support/test_world.h"

#include "platform/texts.h"
#include "platform/ui/text.h"

#include <map>

namespace lifesim::test {
namespace {

// Runs the language table parser on in-memory JSON, the argument filler on plain strings, and
// keyed texts inside a test world. parse hands the parser a list document and a lookup by language
// code, and returns its error lines, while table does the same for a sound en and es pair and
// gives back the result. The world tests put that table into the world's assets between creating
// the world and loading the scene, because keys in scene data are looked up during the load. They
// then switch language and read the component fields, the returned texts and the log.
std::vector<std::string> parse(const std::string& list,
                               const std::map<std::string, std::string>& files,
                               LanguageTable& out) {
    return parseLanguageTable(
        {"lang/languages.json", list},
        [&](std::string_view code) -> std::optional<LanguageFile> {
            auto it = files.find(std::string(code));
            // An empty optional tells the parser that a listed code has no file; the case with es
            // in the list but not in the map depends on it.
            if (it == files.end()) return std::nullopt;
            return LanguageFile{"lang/" + it->first + ".json", it->second};
        },
        out);
}

LanguageTable table(const std::map<std::string, std::string>& files) {
    LanguageTable out;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // must return a table.
    EXPECT_EQ(parse(R"({"languages": ["en", "es"]})", files, out), std::vector<std::string>{});
    return out;
}

TEST(LanguageTable, RefusesATableWhoseLanguagesDoNotMatchNamingTheFileAndTheKey) {
    struct Case {
        const char* what;
        std::string list;
        std::map<std::string, std::string> files;
        // Left empty where the test only demands that some error is reported, without fixing its
        // wording.
        std::vector<std::string> expected;
    };
    const std::string list = R"({"languages": ["en", "es"]})";
    const Case cases[] = {
        {"a key the second lacks",
         list,
         {{"en", R"({"a": "A", "b": "B"})"}, {"es", R"({"a": "Á"})"}},
         {"lang/es.json: no text for the key b (lang/en.json has it)"}},
        {"a key the first lacks",
         list,
         {{"en", R"({"a": "A"})"}, {"es", R"({"a": "Á", "c": "C"})"}},
         {"lang/en.json: no text for the key c (lang/es.json has it)"}},
        {"a text that is not a string",
         list,
         {{"en", R"({"a": 1})"}, {"es", R"({"a": "Á"})"}},
         {"lang/en.json: key a: expected a text (a string)"}},
        {"a key twice", list, {{"en", R"({"a": "A", "a": "B"})"}, {"es", R"({"a": "Á"})"}}, {}},
        {"a language without its file",
         list,
         {{"en", R"({"a": "A"})"}},
         {"lang/languages.json: the language es has no file"}},
        {"no list", R"({"codes": ["en"]})", {}, {}},
        {"a code that names no file",
         R"({"languages": ["en", "../x"]})",
         {{"en", "{}"}},
         {"lang/languages.json: expected a language code of lowercase letters, found \"../x\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageTable out;
        // An entry present before the parse shows whether a refused table left the output
        // untouched or cleared or half filled it.
        out.languages.push_back({"kept", "kept.json", {}});
        std::vector<std::string> errors = parse(c.list, c.files, out);
        ASSERT_FALSE(errors.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(errors, c.expected);
        }
        // Nothing of a broken table is kept.
        ASSERT_EQ(out.languages.size(), 1u);
        EXPECT_EQ(out.languages[0].code, "kept");
    }
}

TEST(LanguageTable, FillsArgumentsInOrderAndLeavesOtherBracesAsWritten) {
    EXPECT_EQ(fillArguments("Buy for {0} coins", {"500"}), "Buy for 500 coins");
    // The number is a zero-based index into the arguments, whatever the order in the text: {1}
    // takes b and {0} takes a.
    EXPECT_EQ(fillArguments("{1} de {0}", {"a", "b"}), "b de a");
    EXPECT_EQ(fillArguments("{0}{0}", {"x"}), "xx");
    EXPECT_EQ(fillArguments("no {1} here, {x}, {}", {"a"}), "no {1} here, {x}, {}");
    EXPECT_EQ(fillArguments("open {", {"a"}), "open {");
    EXPECT_EQ(fillArguments("{0}", {"{0}"}), "{0}"); // an argument is not read again
}

// A component with a list of shown texts, as the game's briefings and dialogue lines are.
class Lines : public Component {
    LIFESIM_COMPONENT(Lines)
public:
    std::vector<std::string> lines;
    // Registered with text, so an entry in scene data may be a plain string or an object naming a
    // key.
    static void describe(Describe<Lines>& d) { d.text("lines", &Lines::lines); }
};

// Title and Gone share a key, so destroying Gone also checks that Title still follows the
// language. Lines mixes keyed entries with a plain one, which must keep its place and wording.
const char* kScene = R"({"objects": [
  {"name": "Title", "components": [{"type": "Text", "text": {"key": "title"}}]},
  {"name": "Plain", "components": [{"type": "Text", "text": "as written"}]},
  {"name": "Gone", "components": [{"type": "Text", "text": {"key": "title"}}]},
  {"name": "Lines", "components": [{"type": "Lines", "lines": [{"key": "hello"}, "7", {"key": "title"}]}]}
]})";

TEST(LanguageTable, TextsNamedByKeyFollowTheLanguageOnScreenAndCodeAsksWithArguments) {
    TestWorld t({{"Test", kScene}});
    t.with<Lines>();
    World& world = t.create();
    world.assets().languages = table({{"en", R"({"title": "Settings", "hello": "Hello, {0}"})"},
                                      {"es", R"({"title": "Ajustes", "hello": "Hola, {0}"})"}});
    ASSERT_TRUE(world.loadSceneNow("Test"));
    Texts& texts = world.texts();
    EXPECT_EQ(texts.languages(), (std::vector<std::string>{"en", "es"}));
    EXPECT_EQ(texts.language(), "en");
    EXPECT_EQ(t.component<Text>("Title").text, "Settings");
    // Scene data gives no arguments, so the field keeps {0} as written; only the call below, which
    // passes Ana, fills it.
    EXPECT_EQ(t.component<Lines>("Lines").lines,
              (std::vector<std::string>{"Hello, {0}", "7", "Settings"}));
    EXPECT_EQ(texts.text("hello", {"Ana"}), "Hello, Ana");

    world.destroy(t.object("Gone"));
    // Destruction waits for the end of the frame, so one frame must pass before the switch meets a
    // keyed text whose component is gone.
    t.frames(1);
    texts.setLanguage("es");
    EXPECT_EQ(texts.language(), "es");
    // No frame runs after setLanguage: the fields have already changed when it returns.
    EXPECT_EQ(t.component<Text>("Title").text, "Ajustes");
    EXPECT_EQ(t.component<Text>("Plain").text, "as written");
    EXPECT_EQ(t.component<Lines>("Lines").lines,
              (std::vector<std::string>{"Hola, {0}", "7", "Ajustes"}));
    EXPECT_EQ(texts.text("hello", {"Ana"}), "Hola, Ana");

    texts.setLanguage("fr"); // not in the table: nothing changes
    EXPECT_EQ(texts.language(), "es");
    EXPECT_EQ(t.component<Text>("Title").text, "Ajustes");
}

// The table holds menu.play, while the scene and the code both ask for menu.plya.
TEST(LanguageTable, AMissingKeyIsRefusedInSceneDataAndLoggedWhenCodeAsks) {
    TestWorld t({{"Test", R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": {"key": "menu.plya"}}]}]}]})"}});
    World& world = t.create();
    world.assets().languages =
        table({{"en", R"({"menu.play": "Play"})"}, {"es", R"({"menu.play": "Jugar"})"}});
    Status loaded = world.loadSceneNow("Test");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              "scene Test: object Canvas/Label, component Text, field text: no text for the key "
              "menu.plya in the language table (en)");

    world.texts().setLanguage("es");
    // A failed lookup returns the key itself, so the caller still has something to show.
    EXPECT_EQ(world.texts().text("menu.plya"), "menu.plya");
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_FALSE(world.logLines().empty());
    EXPECT_EQ(world.logLines().back(), "error: no text for the key menu.plya in lang/es.json");
}

} // namespace
} // namespace lifesim::test
