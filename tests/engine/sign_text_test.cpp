// Words on signs come from scene data: the loader takes a sign's text, size, width and colour, and
// refuses a size or width that cannot be drawn, naming the field.
#include "engine/scene_loader.h"
#include "platform/sign_text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace lifesim::test {
namespace {

BuiltScene build(World& world, TypeRegistry& types, const std::string& sign) {
    std::string text =
        R"({"objects": [{"name": "Sign", "components": [{"type": "SignText", )" + sign + "}]}]}";
    return buildScene(sceneDocument(text), world, types, nullptr);
}

TEST(SignText, TheLoaderTakesTheWordsAndRefusesSizesThatCannotBeDrawn) {
    TypeRegistry types;
    registerEngineComponents(types);
    SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
    MemoryKeyValueStore store;
    World world{catalog, types, store};

    BuiltScene good =
        build(world, types, R"("text": "FLOWERS", "size": 0.9, "width": 7, "color": [1, 0, 0, 1])");
    ASSERT_TRUE(good.errors.empty());
    ASSERT_EQ(good.roots.size(), 1u);
    const SignText* sign = good.roots[0]->getComponent<SignText>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->text, "FLOWERS");
    EXPECT_EQ(sign->size, 0.9f);
    EXPECT_EQ(sign->width, 7.f);
    EXPECT_EQ(sign->color, (Color{1, 0, 0, 1}));

    struct Case {
        const char* fields;
        const char* error;
    };
    for (const Case& c : {Case{R"("text": "A", "size": 0)", "size: expected"},
                          Case{R"("text": "A", "width": -1)", "width: expected"}}) {
        SCOPED_TRACE(c.fields);
        BuiltScene refused = build(world, types, c.fields);
        ASSERT_EQ(refused.errors.size(), 1u);
        EXPECT_NE(refused.errors[0].find(c.error), std::string::npos) << refused.errors[0];
    }
}

} // namespace
} // namespace lifesim::test
