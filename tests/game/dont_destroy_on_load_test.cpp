// The one object that survives every scene change: the first one created.
#include "game/app/dont_destroy_on_load.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

struct DontDestroyOnLoadTest : ::testing::Test {
    // The flag is static and outlives each world: left true by one test, it would make the next
    // test's first object count as a copy.
    void SetUp() override { DontDestroyOnLoad::created = false; }
    void TearDown() override { DontDestroyOnLoad::created = false; }

    // Bare addresses, so that tests compare identity rather than names; the world still owns the
    // objects.
    static std::vector<const GameObject*> survivors(World& world) {
        std::vector<const GameObject*> result;
        for (auto& s : world.survivors()) result.push_back(s.get());
        return result;
    }
    // Checks the names of root objects only, and survivors are listed apart from these: Keeper can
    // survive while this returns false.
    static bool inScene(World& world, const std::string& name) {
        for (auto& r : world.sceneRoots())
            if (r->name() == name) return true;
        return false;
    }
};

TEST_F(DontDestroyOnLoadTest, TheCopyInASceneLoadedAgainIsDestroyedAndTheFirstLivesOn) {
    TestWorld tw({{"Home", R"({"objects": [
                      {"name": "Keeper", "components": [{"type": "DontDestroyOnLoad"}]},
                      {"name": "Scenery"}]})"},
                  {"Elsewhere", R"({"objects": []})"}});
    World& world = tw.with<DontDestroyOnLoad>().start("Home");
    // Taken before any scene change, since the copy made later has the same name and only the
    // address tells them apart.
    const GameObject* first = &tw.object("Keeper");
    EXPECT_EQ(survivors(world), std::vector<const GameObject*>{first});

    world.loadScene("Elsewhere");
    tw.frames(1);
    world.loadScene("Home");
    tw.frames(1);
    EXPECT_TRUE(inScene(world, "Keeper")) << "destroyed at the end of the frame it was made in";
    // The copy is still among the roots after the frame that loads Home, so its removal shows only
    // one frame later.
    tw.frames(1);

    EXPECT_EQ(world.activeSceneName(), "Home");
    EXPECT_FALSE(inScene(world, "Keeper"));
    EXPECT_TRUE(inScene(world, "Scenery"));
    EXPECT_EQ(survivors(world), std::vector<const GameObject*>{first});
    // The copy logs its line too before it goes, hence two equal lines for two loads of Home.
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"Dont destroy : Keeper", "Dont destroy : Keeper"}));
}

TEST_F(DontDestroyOnLoadTest, OfTwoInOneSceneTheOneCreatedFirstSurvives) {
    TestWorld tw({{"Home", R"({"objects": [
                      {"name": "Music", "components": [{"type": "DontDestroyOnLoad"}]},
                      {"name": "Keys", "components": [{"type": "DontDestroyOnLoad"}]}]})"},
                  {"Elsewhere", R"({"objects": []})"}});
    World& world = tw.with<DontDestroyOnLoad>().start("Home");
    const GameObject* music = &tw.object("Music");
    world.loadScene("Elsewhere");
    tw.frames(2);

    EXPECT_EQ(world.activeSceneName(), "Elsewhere");
    EXPECT_EQ(survivors(world), std::vector<const GameObject*>{music});
    // Home is gone by now, so Keys would be found only if it had been kept as well.
    EXPECT_EQ(world.findObject("Keys"), nullptr);
    // The order of the lines shows that objects are created in document order, which makes Music
    // the first.
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"Dont destroy : Music", "Dont destroy : Keys"}));
}

} // namespace
} // namespace lifesim::test
