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

// The mission's parameters start the people's clips in the gameplay scene: the staff clap, she
// jumps with her arms up, he is on his knee from the first frame and the boy in bed sleeps.
TEST_F(PeopleTest, TheMissionsParametersStartTheirClips) {
    auto world = load("GamePlay");
    auto step = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world->step();
    };
    auto animator = [&](const std::string& path) {
        GameObject* object = world->findObject(path);
        EXPECT_TRUE(object) << path;
        return object ? object->getComponent<Animator>() : nullptr;
    };
    world->findObject("Level9")->setActive(true);
    world->findObject("Level9/Mission/Proposal")->setActive(true);
    step(0.5);
    const std::string waiter = "Level9/Mission/Staff/Waiter/", wife = "Level9/Mission/Wife/";
    const std::string groom = "Level9/Mission/Proposal/Groom/";
    EXPECT_NEAR(angles(*world, groom + "Body/Hips/LegR/KneeR").x, 90, 0.5); // kneeling
    EXPECT_NEAR(angles(*world, waiter + "Body/Hips/Spine/ArmL").x, 0, 5);   // standing idle

    animator("Level9/Mission/Staff/Waiter")->setBool("Clap", true);
    animator("Level9/Mission/Wife")->setBool("Happy", true);
    step(0.5);
    EXPECT_LT(angles(*world, waiter + "Body/Hips/Spine/ArmL").x, -45); // hands before the chest
    EXPECT_LT(angles(*world, wife + "Body/Hips/Spine/ArmL").z, -140);  // arms flung up
    EXPECT_GT(angles(*world, wife + "Body/Hips/Spine/ArmR").z, 140);
    world->findObject("Level9")->setActive(false);

    world->findObject("Level1")->setActive(true);
    const std::string sleeper = "Level1/Intro/Sleeper";
    Animator* sleeping = animator(sleeper);
    ASSERT_TRUE(sleeping);
    EXPECT_FALSE(sleeping->enabled()); // still until the tour reaches his bed
    sleeping->setEnabled(true);
    step(0.5);
    EXPECT_NEAR(angles(*world, sleeper + "/Body/Hips/Spine/Neck").z, 23, 1.5); // head to one side
    world->shutdown();
}

} // namespace
} // namespace lifesim::test
