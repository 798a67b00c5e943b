// Prefabs: an object written once in data/prefabs and placed many times, with overrides; the
// loader's error rules hold inside them and name both files.
#include "platform/object.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// Holds one reference and one plain value, so a test can override either and see that the other
// keeps what the prefab gave it.
class Pointer : public Component {
    LIFESIM_COMPONENT(Pointer)
public:
    Ref<GameObject> at;
    int number = 0;
    static void describe(Describe<Pointer>& d) {
        d.field("at", &Pointer::at).field("number", &Pointer::number);
    }
};

// Paths inside the prefab start at its own root: "Wheel" is the child of whichever instance is
// being built, and "." is that instance itself. The name Car gives way to the name in the scene.
constexpr const char* kCar = R"({"object": {"name": "Car", "tag": "player",
  "components": [{"type": "Pointer", "at": "Wheel", "number": 1}],
  "children": [{"name": "Wheel", "position": [1, 0, 0],
                "components": [{"type": "Text", "text": "wheel"}]},
               {"name": "Seat", "components": [{"type": "Pointer", "at": "."}]}]}})";

TEST(Prefab, InstancesAreBuiltApartWithTheirOwnReferencesAndOverrides) {
    // Car1 takes the prefab as it is, Car2 changes it. Overrides are keyed by path inside the
    // prefab, then by component type, then by field.
    TestWorld tw({{"S", R"({"objects": [
      {"name": "Camera"},
      {"name": "Town", "children": [
        {"name": "Car1", "prefab": "car", "position": [10, 0, 0]},
        {"name": "Car2", "prefab": "car", "position": [20, 0, 0], "active": false,
         "overrides": {".": {"Pointer": {"number": 2}},
                       "Seat": {"Pointer": {"at": "Camera"}},
                       "Wheel": {"Text": {"text": "spare"}}},
         "children": [{"name": "Trailer"}]}]}]})"}});
    tw.with<Pointer>().withPrefab("car", kCar);
    tw.start("S");

    GameObject& car1 = tw.object("Town/Car1");
    EXPECT_EQ(car1.tag(), "player");
    EXPECT_EQ(car1.transform().position().x, 10);
    // The same text "Wheel" must lead to a different object in each instance: here Car1's wheel,
    // further down Car2's. A reference shared between instances would fail one of the two checks.
    EXPECT_EQ(tw.component<Pointer>("Town/Car1").at.get(), &tw.object("Town/Car1/Wheel"));
    EXPECT_EQ(tw.component<Pointer>("Town/Car1").number, 1);
    EXPECT_EQ(tw.component<Pointer>("Town/Car1/Seat").at.get(), &car1);
    EXPECT_EQ(tw.component<Text>("Town/Car1/Wheel").text, "wheel");

    GameObject& car2 = tw.object("Town/Car2");
    EXPECT_FALSE(car2.activeSelf());
    // The override of "." names only number, so at keeps the prefab's path and still resolves
    // within Car2.
    EXPECT_EQ(tw.component<Pointer>("Town/Car2").at.get(), &tw.object("Town/Car2/Wheel"));
    EXPECT_EQ(tw.component<Pointer>("Town/Car2").number, 2);
    // an override is written in the scene: its paths start at the scene's roots
    EXPECT_EQ(tw.component<Pointer>("Town/Car2/Seat").at.get(), &tw.object("Camera"));
    EXPECT_EQ(tw.component<Text>("Town/Car2/Wheel").text, "spare");
    // Wheel and Seat come from the prefab, Trailer from the scene: children given by an instance
    // are added and replace none.
    EXPECT_EQ(car2.childCount(), 3u);
    // The instance's position 20 plus the wheel's local 1. The car being inactive does not change
    // its world positions.
    EXPECT_EQ(tw.object("Town/Car2/Wheel").transform().position().x, 21);
}

TEST(Prefab, ErrorsNameTheSceneAndThePrefabFile) {
    struct Case {
        const char* what;
        const char* scene;
        const char* expected;
    };
    // Who is named depends on where the faulty text stands. A fault inside the prefab names the
    // prefab file and the place it was put; a fault in an override names the scene, although the
    // object or component it speaks of comes from the prefab.
    const Case cases[] = {
        {"a field inside the prefab", R"({"objects": [{"name": "C", "prefab": "broken"}]})",
         "prefab broken (prefab placed at C in scene S): object C/Wheel, component Text, field "
         "size: unknown field"},
        {"a prefab that is not there", R"({"objects": [{"name": "C", "prefab": "nothing"}]})",
         "scene S: object C, field prefab:"},
        {"a name that is a path", R"({"objects": [{"name": "C", "prefab": "../scenes/S"}]})",
         "is not a plain prefab name"},
        {"a prefab inside itself", R"({"objects": [{"name": "C", "prefab": "loop"}]})",
         "prefab loop contains itself"},
        {"an override of no object",
         R"({"objects": [{"name": "C", "prefab": "car", "overrides": {"Nope": {}}}]})",
         "scene S: object C, field overrides: the prefab has no object Nope"},
        {"an override of no component",
         R"({"objects": [{"name": "C", "prefab": "car", "overrides": {"Wheel": {"Pointer": {}}}}]})",
         "scene S: object C/Wheel, component Pointer, field overrides: the object has no Pointer"},
        {"a bad override value",
         R"({"objects": [{"name": "C", "prefab": "car", "overrides": {".": {"Pointer": {"number": "x"}}}}]})",
         "scene S: object C, component Pointer, field number: expected a 32-bit integer"},
        {"an unknown instance field",
         R"({"objects": [{"name": "C", "prefab": "car", "colour": 1}]})",
         "unknown field of a prefab instance"},
    };
    for (const Case& c : cases) {
        // Every case registers all three prefabs, and the scene alone decides which is used. So
        // the cases that place car also show that an unused broken prefab does not get in the way
        // of their own message.
        TestWorld tw({{"S", c.scene}});
        tw.with<Pointer>()
            .withPrefab("car", kCar)
            .withPrefab("broken", R"({"object": {"name": "X", "children": [
                {"name": "Wheel", "components": [{"type": "Text", "size": 3}]}]}})")
            .withPrefab("loop", R"({"object": {"name": "L", "children": [
                {"name": "Inner", "prefab": "loop"}]}})");
        World& world = tw.create();
        // Called directly because its Status carries the error text to compare.
        Status loaded = world.loadSceneNow("S");
        EXPECT_FALSE(loaded) << c.what;
        // Only a part of the message is compared, so wording around it can change without breaking
        // the case.
        EXPECT_THAT(loaded.error(), HasSubstr(c.expected)) << c.what;
    }
}

} // namespace
} // namespace lifesim::test
