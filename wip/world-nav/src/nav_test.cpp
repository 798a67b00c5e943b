// Navigation on the test town: paths around the level geometry, agents that follow them, and the
// mesh cache that spares a rebuild.
#include "engine/nav/nav_world.h"
#include "host/game_types.h"
#include "host/host_folders.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/find.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lifesim::test {
namespace {

struct Town {
    TypeRegistry types;
    MemoryKeyValueStore store;
    SceneCatalog catalog;
    std::unique_ptr<World> world;

    explicit Town(const std::filesystem::path& cacheDir = {}) : catalog(open()) {
        registerEngineComponents(types);
        registerGameComponents(types);
        WorldOptions options;
        options.cacheDir = cacheDir;
        world = std::make_unique<World>(catalog, types, store, options);
        std::string error;
        EXPECT_TRUE(world->loadSceneNow("Town", error)) << error;
    }
    static SceneCatalog open() {
        std::string error;
        auto c = SceneCatalog::open(LIFESIM_TEST_DATA_DIR "/town", error);
        if (!c) throw std::runtime_error(error);
        return std::move(*c);
    }
    NavWorld& nav() { return world->navigation(); }
};

float pathLength(const std::vector<Vec3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Vec3::distance(corners[i - 1], corners[i]);
    return total;
}

TEST(TownNavigation, APathGoesAroundTheWall) {
    Town town;
    const NavMesh* mesh = town.nav().mesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<Vec3> corners;
    // Either side of the wall along x = -14, from z = -5 to 25.
    ASSERT_TRUE(mesh->findPath({-17, 0, 10}, {-11, 0, 10}, corners));
    EXPECT_NEAR(corners.back().x, -11, 0.3f);
    EXPECT_NEAR(corners.back().z, 10, 0.3f);
    EXPECT_GT(pathLength(corners), 30); // round an end of the wall, not through it
    // Off the town: no path.
    EXPECT_FALSE(mesh->findPath({0, 0, 0}, {500, 0, 500}, corners));
}

TEST(TownNavigation, AnAgentFollowsItsPathAtItsSpeed) {
    Town town;
    auto& agent = objectAt(*town.world, "Pole").addComponent<NavMeshAgent>();
    agent.speed = 4;
    agent.setDestination({5, 0, 40});
    for (int i = 0; i < 60; ++i) town.world->step();
    Vec3 at = objectAt(*town.world, "Pole").transform().position();
    EXPECT_NEAR(at.z, 26, 0.3f); // from z = 22, 4 units in a second
    EXPECT_NEAR(agent.velocity().length(), 4, 0.05f);
    for (int i = 0; i < 600; ++i) town.world->step();
    at = objectAt(*town.world, "Pole").transform().position();
    EXPECT_NEAR(at.z, 40, 0.3f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec3{});
}

TEST(TownNavigation, TheMeshIsCachedPerSceneAndGeometry) {
    TemporaryFolder cache("lifesim-nav");
    ASSERT_FALSE(cache.path().empty());
    {
        Town first(cache.path());
        ASSERT_NE(first.nav().mesh(), nullptr);
        EXPECT_EQ(first.nav().counts().built, 1);
        std::string error;
        ASSERT_TRUE(first.world->loadSceneNow("Town", error)) << error;
        ASSERT_NE(first.nav().mesh(), nullptr); // the same scene again: from memory
        EXPECT_EQ(first.nav().counts().built, 1);
        EXPECT_EQ(first.nav().counts().fromMemory, 1);
    }
    std::filesystem::path file;
    for (auto& entry : std::filesystem::directory_iterator(cache.path())) file = entry.path();
    ASSERT_FALSE(file.empty());
    {
        Town second(cache.path());
        ASSERT_NE(second.nav().mesh(), nullptr);
        EXPECT_EQ(second.nav().counts().built, 0);
        EXPECT_EQ(second.nav().counts().fromFile, 1);
    }
    {
        // Changed geometry is another mesh.
        Town moved(cache.path());
        objectAt(*moved.world, "Wall").transform().setPosition({-20, 1.5f, 10});
        moved.world->step();
        ASSERT_NE(moved.nav().mesh(), nullptr);
        EXPECT_EQ(moved.nav().counts().built, 1);
    }
    // A damaged file is not used: the mesh is built again and the file replaced.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "lsnavmsh garbage";
    Town damaged(cache.path());
    ASSERT_NE(damaged.nav().mesh(), nullptr);
    EXPECT_EQ(damaged.nav().counts().built, 1);
    Town again(cache.path());
    ASSERT_NE(again.nav().mesh(), nullptr);
    EXPECT_EQ(again.nav().counts().fromFile, 1);
}

} // namespace
} // namespace lifesim::test
