// The people in the game's own scene data: each is a rig of jointed parts with its animation
// controller, and the mission's animator parameters start the clips that move them.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "host/game_types.h"
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <functional>

namespace lifesim::test {
namespace {

// The joints of a person, from the object that carries its Animator.
const char* const kJoints[] = {
    "Body/Hips",
    "Body/Hips/Spine",
    "Body/Hips/Spine/Neck",
    "Body/Hips/Spine/ArmL",
    "Body/Hips/Spine/ArmL/ElbowL",
    "Body/Hips/Spine/ArmR",
    "Body/Hips/Spine/ArmR/ElbowR",
    "Body/Hips/LegL",
    "Body/Hips/LegL/KneeL",
    "Body/Hips/LegR",
    "Body/Hips/LegR/KneeR",
};

struct PeopleTest : ::testing::Test {
    std::optional<SceneCatalog> catalog;
    TypeRegistry types;
    MemoryKeyValueStore store;

    void SetUp() override {
        DontDestroyOnLoad::created = false;
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        ASSERT_TRUE(opened) << opened.error();
        catalog = std::move(*opened);
        registerEngineComponents(types);
        registerGameComponents(types);
    }
    void TearDown() override { DontDestroyOnLoad::created = false; }

    std::unique_ptr<World> load(const std::string& scene) {
        auto world = std::make_unique<World>(*catalog, types, store);
        EXPECT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
        Status loaded = world->loadSceneNow(scene);
        EXPECT_TRUE(loaded) << loaded.error();
        return world;
    }
    static void each(const GameObject& object, const std::function<void(const GameObject&)>& f) {
        f(object);
        for (const auto& child : object.children()) each(*child, f);
    }
    static Vec3 angles(World& world, const std::string& path) {
        GameObject* joint = world.findObject(path);
        EXPECT_TRUE(joint) << path;
        if (!joint) return {};
        Vec3 a = joint->transform().localEulerAngles();
        auto signedAngle = [](float d) { return d > 180 ? d - 360 : d; };
        return {signedAngle(a.x), signedAngle(a.y), signedAngle(a.z)};
    }
};

// A face is a person: the eyes of every one of them sit on the neck of a full rig whose owner
// plays a gait.
TEST_F(PeopleTest, EveryPersonInTheScenesIsARigWithItsGait) {
    for (const std::string& name : catalog->buildOrder()) {
        SCOPED_TRACE(name);
        DontDestroyOnLoad::created = false;
        auto world = load(name);
        int people = 0;
        for (const auto& root : world->sceneRoots())
            each(*root, [&](const GameObject& object) {
                if (object.name() != "EyeL") return;
                ++people;
                const std::string path = object.path();
                const std::string neck = "/Body/Hips/Spine/Neck/EyeL";
                ASSERT_TRUE(path.size() > neck.size() &&
                            path.compare(path.size() - neck.size(), neck.size(), neck) == 0)
                    << path << " is a face on no rig";
                const Transform* up = &object.transform(); // EyeL, Neck, Spine, Hips, Body
                for (int i = 0; i < 5 && up; ++i) up = up->parent();
                const GameObject* person = up ? &up->gameObject() : nullptr;
                ASSERT_TRUE(person) << path;
                for (const char* joint : kJoints)
                    EXPECT_TRUE(person->findPath(joint)) << person->path() << " has no " << joint;
                int gaits = 0;
                for (const auto& c : person->components())
                    if (auto* clip = dynamic_cast<const AnimationClip*>(c.get()))
                        gaits += clip->isGait() ? 1 : 0;
                EXPECT_TRUE(person->getComponent<Animator>()) << person->path();
                EXPECT_EQ(gaits, 3) << person->path() << ": standing, walking and running";
            });
        if (name == "GamePlay") {
            EXPECT_GE(people, 20);
        }
        world->shutdown();
    }
}

} // namespace
} // namespace lifesim::test
