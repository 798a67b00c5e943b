// The assets file: what it builds, how scenes name its assets, and how it refuses broken data.
#include "engine/asset_file.h"
#include "engine/scene_loader.h"
#include "host/lifesim_process.h"
#include "platform/audio_clip.h"
#include "platform/material.h"
#include "platform/sprite.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// The header of a PNG of the given size; the loader reads no further.
std::string pngHeader(unsigned width, unsigned height) {
    // No zero byte occurs in the signature, so the plain literal is enough here; the pieces below
    // need explicit lengths.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The chunk's length (13) and its type. The count of 8 is needed because the literal starts
    // with zero bytes, at which a string built without it would end.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the high byte first: a width of 96 becomes 00 00 00 60.
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xff);
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods of 0. No
    // checksum or image data follows.
    return bytes + std::string("\x08\x02\0\0\0", 5);
}

// Returns the loader's errors, empty on success. The path given as a name is what error messages
// start with; dataDir is needed only when an entry names a picture file.
std::vector<std::string> load(const std::string& text, AssetRegistry& assets,
                              const std::filesystem::path& dataDir = {}) {
    return loadAssetText(text, "data/assets.json", dataDir, assets);
}

TEST(AssetFile, BuildsEveryTypeWithItsReferencesAndTheSizeOfEachPicture) {
    TempFolder data;
    std::filesystem::create_directories(data.path() / "textures");
    writeFile(data.path() / "textures" / "level1.png", pngHeader(96, 54));
    AssetRegistry assets;
    // The material and the sprite are listed before the texture they name, so references must
    // resolve whatever the order. Level1 is both a sprite and a texture, which is allowed because
    // names are unique per type, and Plain shows that a texture needs no file.
    EXPECT_EQ(load(R"({
        "Material": [{"name": "Upper", "mainTexture": "Level1", "color": [1, 0.5, 0]}],
        "Sprite": [{"name": "Level1", "texture": "Level1"}],
        "Texture": [{"name": "Level1", "file": "textures/level1.png"}, {"name": "Plain"}],
        "AudioClip": [{"name": "Click", "length": 0.25}]})",
                   assets, data.path()),
              std::vector<std::string>{});

    auto* texture = dynamic_cast<Texture*>(assets.find("Texture", "Level1"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 96);
    EXPECT_EQ(texture->height, 54);
    auto* sprite = dynamic_cast<Sprite*>(assets.find("Sprite", "Level1"));
    ASSERT_TRUE(sprite);
    // Pointer equality: the sprite refers to the registered texture itself, not to a copy of it.
    EXPECT_EQ(sprite->texture, texture);
    auto* material = dynamic_cast<Material*>(assets.find("Material", "Upper"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->mainTexture, texture);
    // The file gives three components; alpha is filled in as 1.
    EXPECT_EQ(material->color, (Color{1, 0.5f, 0, 1}));
    auto* clip = dynamic_cast<AudioClip*>(assets.find("AudioClip", "Click"));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 0.25f);
}

TEST(AssetFile, RefusesBrokenEntriesNamingTheAssetAndFieldAndKeepsNothing) {
    TempFolder data;
    // This file must exist, so that its case fails on the content and not on a missing file.
    writeFile(data.path() / "notes.txt", "not a picture");
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds exactly one mistake, and each error is a fragment of the expected message.
    // Both paths outside the data folder are refused for where they point, with a different
    // message from the one for a missing file.
    const Case cases[] = {
        {R"({"Textures": []})", "data/assets.json: unknown asset type Textures"},
        {R"({"Texture": [{"name": "A"}, {"name": "A"}]})",
         "Texture A, field name: a second Texture with this name"},
        {R"({"Texture": [{"file": "a.png"}]})", "Texture (entry 0), field name: expected"},
        {R"({"Texture": [{"name": "A", "size": 3}]})", "Texture A, field size: unknown field"},
        {R"({"Texture": [{"name": "A", "file": "missing.png"}]})",
         "Texture A, field file: no file"},
        {R"({"Texture": [{"name": "A", "file": "notes.txt"}]})", "notes.txt is not a PNG image"},
        {R"({"Texture": [{"name": "A", "file": "../outside.png"}]})",
         "Texture A, field file: expected a path below the data folder"},
        {R"({"Texture": [{"name": "A", "file": "/etc/passwd"}]})",
         "Texture A, field file: expected a path below the data folder"},
        {R"({"Sprite": [{"name": "S", "texture": "Nowhere"}]})",
         "Sprite S, field texture: no Texture asset named Nowhere"},
        {R"({"Sprite": [{"name": "S"}]})", "Sprite S, field texture: expected the name"},
        {R"({"Material": [{"name": "M", "color": [2, 0, 0]}]})", "Material M, field color"},
        {R"({"AudioClip": [{"name": "C", "length": -1}]})", "AudioClip C, field length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh registry for each case, so nothing found in it can come from an earlier one.
        AssetRegistry assets;
        // A good asset of a type the case does not use, to see that nothing is kept.
        std::string goodType =
            std::string(c.text).find("AudioClip") == std::string::npos ? "AudioClip" : "Material";
        // Inserted just after the opening brace: {"Textures": []} becomes {"AudioClip": [{"name":
        // "Good"}], "Textures": []}. The good type must differ from the case's own, or the object
        // would hold the same key twice.
        std::string withGood =
            std::string(c.text).insert(1, "\"" + goodType + "\": [{\"name\": \"Good\"}], ");
        std::vector<std::string> errors = load(withGood, assets, data.path());
        // Exactly one error also shows that the good entry raised none. It has to be an ASSERT,
        // since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.error));
        // One bad entry refuses the whole file, including valid assets of another type.
        EXPECT_EQ(assets.find(goodType, "Good"), nullptr);
    }
}

TEST(AssetFile, ADataFolderWithoutAnAssetsFileHasNoAssets) {
    TempFolder data;
    AssetRegistry assets;
    // A missing file is no error, unlike the unreadable one below.
    EXPECT_EQ(loadAssetFile(data.path(), assets), std::vector<std::string>{});
    // Cut off inside the array, so parsing itself fails before any asset is looked at.
    writeFile(data.path() / "assets.json", "{\"Texture\": [");
    std::vector<std::string> errors = loadAssetFile(data.path(), assets);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("assets.json: not valid JSON"));
}

// A component with a single asset reference and a list of them, to cover both kinds of field.
class Wearer : public Component {
    LIFESIM_COMPONENT(Wearer)
public:
    Material* material = nullptr;
    std::vector<Sprite*> pictures;
    // Ties the names used in scene data to the members. The member's pointer type decides which
    // asset type a name is looked up in.
    static void describe(Describe<Wearer>& d) {
        d.field("material", &Wearer::material).field("pictures", &Wearer::pictures);
    }
};

TEST(AssetFile, ScenesNameAssetsByTypeAndAnUnknownNameRefusesTheScene) {
    TypeRegistry types;
    registerEngineComponents(types);
    types.add<Wearer>();
    SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
    MemoryKeyValueStore store;
    World world{catalog, types, store};
    // Loaded into the world's own registry, because that is the one build() hands to the scene
    // loader. The texture and the sprite share the name T on purpose, for the lookups by type
    // below.
    ASSERT_EQ(load(R"({"Texture": [{"name": "T"}], "Sprite": [{"name": "T", "texture": "T"}],
                       "Material": [{"name": "Upper"}]})",
                   world.assets()),
              std::vector<std::string>{});
    // The fields are spliced in after a comma, so the text must hold at least one field to stay
    // valid JSON.
    auto build = [&](const std::string& fields) {
        SceneDocument doc = sceneDocument(R"({"objects": [{"name": "Player", "components":
                              [{"type": "Wearer", )" +
                                          fields + "}]}]}");
        return buildScene(doc, world, types, &world.assets());
    };

    BuiltScene good = build(R"("material": "Upper", "pictures": ["T", null])");
    // Stops the test here if the scene was refused, since roots[0] would not exist then.
    ASSERT_TRUE(good.ok());
    Wearer* wearer = good.roots[0]->getComponent<Wearer>();
    EXPECT_EQ(wearer->material, world.assets().find("Material", "Upper"));
    // T resolves to the sprite, not the texture, and a null entry keeps its place in the list as a
    // null pointer.
    EXPECT_EQ(
        wearer->pictures,
        (std::vector<Sprite*>{static_cast<Sprite*>(world.assets().find("Sprite", "T")), nullptr}));

    // A texture of the same name is not a material.
    BuiltScene bad = build(R"("material": "T")");
    ASSERT_EQ(bad.errors.size(), 1u);
    // The message leads from the scene file through object and component to the field, so an
    // author can find the bad name.
    EXPECT_EQ(bad.errors[0], "scenes/Test.json: object Player, component Wearer, field material: "
                             "no Material asset named T");
}

} // namespace
} // namespace lifesim::test
