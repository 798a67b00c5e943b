// The game's texts: every text its scenes show is named by a key of the language table, every
// language holds every key, and the font draws every character of every language.
#include "engine/asset_file.h"
#include "engine/json_document.h"
#include "engine/type_registry.h"
#include "host/game_types.h"
#include "render/font_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace lifesim::test {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text that needs no translation: empty (code sets it), a number, a sign such as "+" or "<".
bool needsNoKey(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) ||
               (static_cast<unsigned char>(c) >= 0x80);
    });
}

// Every component of a document whose type has shown texts: each entry of those fields.
void findTextsWithoutKeys(JsonValue value, const TypeRegistry& types, const std::string& file,
                          std::vector<std::string>& found) {
    if (value.isObject()) {
        const JsonValue type = value.find("type");
        const TypeInfo* info = type.isString() ? types.find(type.string()) : nullptr;
        for (const JsonMember& member : value.members()) {
            const FieldInfo* field = info ? info->findField(member.key) : nullptr;
            if (field && field->shown) {
                auto check = [&](JsonValue entry) {
                    if (entry.isString() && !needsNoKey(entry.string()))
                        found.push_back(file + ": " + info->name + "." + field->name + " \"" +
                                        std::string(entry.string()) + "\" names no key");
                };
                if (member.value.isArray())
                    for (JsonValue entry : member.value.elements()) check(entry);
                else
                    check(member.value);
            }
            findTextsWithoutKeys(member.value, types, file, found);
        }
    } else if (value.isArray()) {
        for (JsonValue entry : value.elements()) findTextsWithoutKeys(entry, types, file, found);
    }
}

TEST(LanguageData, EveryTextTheScenesShowNamesAKey) {
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);
    const std::filesystem::path data = LIFESIM_GAME_DATA_DIR;
    std::vector<std::string> found;
    size_t files = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
            if (entry.path().extension() != ".json") continue;
            JsonDocument document;
            ASSERT_TRUE(parseJsonDocument(readFile(entry.path()), document)) << entry.path();
            findTextsWithoutKeys(document.root(), types,
                                 std::string(folder) + "/" + entry.path().filename().string(),
                                 found);
            ++files;
        }
    EXPECT_GT(files, 10u);
    EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(LanguageData, EnglishAndSpanishHoldTheSameKeysAndTheFontDrawsThemAll) {
    AssetRegistry assets;
    ASSERT_EQ(loadAssetFile(LIFESIM_GAME_DATA_DIR, assets), std::vector<std::string>{});
    const LanguageTable& table = assets.languages;
    ASSERT_EQ(table.languages.size(), 2u);
    EXPECT_EQ(table.languages[0].code, "en");
    EXPECT_EQ(table.languages[1].code, "es");
    const auto& en = table.languages[0].texts;
    const auto& es = table.languages[1].texts;
    EXPECT_EQ(en.size(), es.size());
    // What the program carries for worlds without a data folder is the same table.
    const LanguageTable& built = builtInLanguageTable();
    ASSERT_EQ(built.languages.size(), 2u);
    EXPECT_EQ(built.languages[0].texts, en);
    EXPECT_EQ(built.languages[1].texts, es);

    static const std::regex argument(R"(\{[0-9]+\})");
    for (const auto& [key, text] : en) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(es.count(key));
        const std::string& spanish = es.at(key);
        EXPECT_FALSE(spanish.empty());
        // The same arguments, so that code fills both alike.
        auto arguments = [](const std::string& t) {
            std::vector<std::string> found;
            for (auto it = std::sregex_iterator(t.begin(), t.end(), argument);
                 it != std::sregex_iterator(); ++it)
                found.push_back(it->str());
            std::sort(found.begin(), found.end());
            return found;
        };
        EXPECT_EQ(arguments(text), arguments(spanish));
        EXPECT_EQ(FontAtlas::missingCharacters(text), std::vector<unsigned>{});
        EXPECT_EQ(FontAtlas::missingCharacters(spanish), std::vector<unsigned>{}) << spanish;
    }
    // The letters Spanish needs are among them.
    EXPECT_EQ(FontAtlas::missingCharacters("áéíóúüñÁÉÍÓÚÜÑ¿¡"), std::vector<unsigned>{});
    EXPECT_EQ(FontAtlas::missingCharacters("€ ✓"), (std::vector<unsigned>{0x20AC, 0x2713}));
}

} // namespace
} // namespace lifesim::test
