// Scene data: what the loader builds and how it refuses broken data.
#include "engine/probe.h"
#include "engine/scene_loader.h"
#include "support/test_world.h"

#include "platform/ui/slider.h"

namespace lifesim::test {
namespace {

class Wiring : public Component {
    LIFESIM_COMPONENT(Wiring)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    KeyCode key = KeyCode::None;
    Vec3 offset;
    Ref<GameObject> target;
    // The data gives the path of an object, and the loader looks for the Slider on it; an object
    // without one is an error.
    Ref<Slider> bar;
    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> texts;
    AnimationCurve curve;

    static void describe(Describe<Wiring>& d) {
        d.field("count", &Wiring::count)
            .field("speed", &Wiring::speed)
            .field("flag", &Wiring::flag);
        d.field("key", &Wiring::key).field("offset", &Wiring::offset);
        d.field("target", &Wiring::target).field("bar", &Wiring::bar);
        d.field("targets", &Wiring::targets).field("texts", &Wiring::texts);
        d.field("curve", &Wiring::curve);
        // These names are what "operation" in a button's onClick refers to. Go takes no argument
        // and GoTo needs an integer, which the argument cases rely on.
        d.op("Go", &Wiring::Go).op("GoTo", &Wiring::GoTo);
    }
    void Go() {}
    void GoTo(int) {}
};

struct LoaderFixture {
    TypeRegistry types;
    SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
    MemoryKeyValueStore store;
    // Declared last because it is built from the three members above: members are constructed in
    // the order of declaration and destroyed in reverse.
    World world{catalog, types, store};
    LoaderFixture() {
        // This runs after the world is constructed but before any build(), which is when the types
        // are looked up by name.
        registerEngineComponents(types);
        types.add<Wiring, Probe>();
    }
    BuiltScene build(const std::string& text) {
        // Calls the builder directly instead of loading a scene into the world, so a test gets the
        // list of errors and the roots to inspect.
        return buildScene(sceneDocument(text), world, types, &world.assets());
    }
};

TEST(SceneLoader, BuildsObjectsTransformsAndFieldsOfEveryKind) {
    LoaderFixture f;
    // Root's references name Root/Child, which stands later in the text, so they can be bound only
    // once that object exists.
    BuiltScene scene = f.build(R"({"objects": [
      {"name": "Root", "tag": "HPlayer", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Wiring", "count": -7, "speed": 2.5, "flag": true, "key": "Alpha7",
                       "offset": [0, 1, 0], "target": "Root/Child", "bar": "Root/Child",
                       "targets": ["Root", "Root/Child", null], "texts": ["a", "b"],
                       "curve": {"keys": [[0, 1, 0, 2], [1, 3]], "linear": true}}],
       "children": [{"name": "Child", "active": false, "position": [0, 0, 1],
                     "components": [{"type": "Slider", "maxValue": 2, "value": 0.5}]}]}]})");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list. The assertion must end the test, as the lines below take the first root.
    ASSERT_TRUE(scene.ok()) << scene.errors.front();
    GameObject& root = *scene.roots.at(0);
    GameObject& child = *root.findChild("Child");
    auto& w = *root.getComponent<Wiring>();
    EXPECT_EQ(root.tag(), "HPlayer");
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(w.count, -7);
    EXPECT_FLOAT_EQ(w.speed, 2.5f);
    EXPECT_TRUE(w.flag);
    EXPECT_EQ(w.key, KeyCode::Alpha7);
    EXPECT_EQ(w.target, &child);
    EXPECT_EQ(w.bar, child.getComponent<Slider>());
    // A null in the data keeps its place as an empty reference; dropping it would shift the
    // entries after it.
    EXPECT_EQ(w.targets, (std::vector<Ref<GameObject>>{&root, &child, nullptr}));
    EXPECT_EQ(w.texts, (std::vector<std::string>{"a", "b"}));
    // A key has two or four numbers: [1, 3] becomes {1, 3, 0, 0}, the last two filled with zero.
    EXPECT_EQ(w.curve, (AnimationCurve{{{0, 1, 0, 2}, {1, 3, 0, 0}}, true}));
    EXPECT_FLOAT_EQ(child.getComponent<Slider>()->value(), 0.5f);
    // The child's world position follows the parent's turn of 90 degrees about Y.
    Vec3 p = child.transform().position();
    // The turn takes the child's local (0, 0, 1) to (1, 0, 0); adding the root's (1, 2, 3) gives
    // (2, 2, 3). The tolerance is for the rounding in the rotation.
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_EQ(child.path(), "Root/Child");
}

TEST(SceneLoader, RefusesBrokenDataNamingFileObjectAndField) {
    struct Case {
        const char* what;
        const char* component; // JSON of one component on object Root/Child
        // Every part must occur somewhere in the first error, in no set order.
        std::vector<std::string> expected;
    };
    // Several values sit just past a limit. 4294967296 is 2 to the power 32, whose low 32 bits are
    // zero, so a plain cut to int would pass as 0. 18446744073709551615 would turn into -1 in a
    // signed 64-bit integer and then seem to fit. 1e39 is a valid double but too large for a
    // float. Keys and list entries are counted from 0, so the curve with times 0, 2, 1 fails at
    // key 2.
    const Case cases[] = {
        {"unknown field", R"({"type": "Wiring", "cuont": 1})", {"field cuont", "unknown field"}},
        {"wrong type", R"({"type": "Wiring", "count": "three"})", {"field count", "integer"}},
        {"fraction in an integer", R"({"type": "Wiring", "count": 1.5})", {"field count"}},
        {"out of range", R"({"type": "Wiring", "count": 4294967296})", {"field count"}},
        {"dangling path",
         R"({"type": "Wiring", "target": "Root/Nope"})",
         {"field target", "no object at path Root/Nope"}},
        {"missing component",
         R"({"type": "Wiring", "bar": "Root"})",
         {"field bar", "has no Slider"}},
        {"bad list entry",
         R"({"type": "Wiring", "targets": ["Root", 5]})",
         {"field targets", "entry 1"}},
        {"bad key", R"({"type": "Wiring", "key": "Alpha77"})", {"field key", "Alpha77"}},
        {"curve keys out of order",
         R"({"type": "Wiring", "curve": {"keys": [[0, 0], [2, 1], [1, 2]]}})",
         {"field curve", "key 2", "later than the key before"}},
        {"curve key of three numbers",
         R"({"type": "Wiring", "curve": {"keys": [[0, 0, 1]]}})",
         {"field curve", "key 0"}},
        {"curve without keys",
         R"({"type": "Wiring", "curve": {"linear": true}})",
         {"field curve", "needs \"keys\""}},
        {"curve beyond a float",
         R"({"type": "Wiring", "curve": {"keys": [[0, 1e39]]}})",
         {"field curve", "key 0"}},
        {"unknown type", R"({"type": "Wirng"})", {"unknown component type Wirng"}},
        {"unknown operation",
         R"({"type": "Button", "onClick": [{"target": "Root", "component": "Wiring",
             "operation": "Stop"}]})",
         {"field onClick", "Wiring has no operation Stop"}},
        {"argument missing",
         R"({"type": "Button", "onClick": [{"target": "Root", "component": "Wiring",
             "operation": "GoTo"}]})",
         {"field onClick", "GoTo takes an integer"}},
        {"argument beyond 64 bits signed",
         R"({"type": "Button", "onClick": [{"target": "Root", "component": "Wiring",
             "operation": "GoTo", "argument": 18446744073709551615}]})",
         {"field onClick", "32-bit integer"}},
        {"target lacks the component",
         R"({"type": "Button", "onClick": [{"target": "Root/Child", "component": "Wiring",
             "operation": "Go"}]})",
         {"field onClick", "has no Wiring"}},
    };
    for (const Case& c : cases) {
        LoaderFixture f;
        // Root gets a Wiring and no Slider, while the child has only the component under test. So
        // "Root" is a valid button target but a wrong one for bar, and "Root/Child" lacks a Wiring
        // when it holds the button.
        std::string text = R"({"objects": [{"name": "Root", "components": [{"type": "Wiring"}],
            "children": [{"name": "Child", "components": [)" +
                           std::string(c.component) + "]}]}]}";
        BuiltScene scene = f.build(text);
        // Must stop here on failure, since an accepted scene would leave no error for front() to
        // return.
        ASSERT_FALSE(scene.ok()) << c.what;
        EXPECT_TRUE(scene.roots.empty()) << c.what << ": a broken scene must not be kept";
        const std::string& message = scene.errors.front();
        EXPECT_NE(message.find("scenes/Test.json"), std::string::npos) << message;
        // The faulty component is on the child, so naming the root alone would not be enough.
        EXPECT_NE(message.find("object Root/Child"), std::string::npos) << message;
        for (auto& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
}

TEST(SceneLoader, RefusesMalformedObjects) {
    // Each text has one fault: objects that is no list, a missing name, a slash in a name (which
    // would clash with paths such as Root/Child), a position of two numbers, an unknown field, a
    // number for a flag, and an unknown key at the top.
    const char* cases[] = {
        R"({"objects": {}})",
        R"({"objects": [{"tag": "x"}]})",
        R"({"objects": [{"name": "A/B"}]})",
        R"({"objects": [{"name": "A", "position": [1, 2]}]})",
        R"({"objects": [{"name": "A", "colour": 1}]})",
        R"({"objects": [{"name": "A", "active": 1}]})",
        R"({"objects": [], "extra": 1})",
    };
    for (const char* text : cases) {
        LoaderFixture f;
        BuiltScene scene = f.build(text);
        // Only the refusal is checked here, not the wording; the text itself is printed to show
        // which case failed.
        EXPECT_FALSE(scene.ok()) << text;
        EXPECT_TRUE(scene.roots.empty()) << text;
    }
}

} // namespace
} // namespace lifesim::test
