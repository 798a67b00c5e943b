// Navigation on the test town: paths around the level geometry, agents that follow them, and the
// mesh cache that spares a rebuild.
#include "engine/nav/nav_world.h"
#include "host/host_folders.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/find.h"
#include "support/town_world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lifesim::test {
namespace {

using Town = TownWorld;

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
        Status loaded = first.world->loadSceneNow("Town");
        ASSERT_TRUE(loaded) << loaded.error();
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

TEST(TownNavigation, ACacheFolderThatCannotBeWrittenOnlyCostsABuild) {
    TemporaryFolder cache("lifesim-nav");
    ASSERT_FALSE(cache.path().empty());
    // A file where the folder should be: nothing can be made under it, whoever runs the test.
    std::filesystem::path blocked = cache.path() / "blocked";
    std::ofstream(blocked) << "not a folder";
    for (int run = 0; run < 2; ++run) {
        Town town(blocked / "lifesim");
        int said = 0;
        town.world->addListener([&](const TraceEvent& e) {
            said += e.kind == TraceEvent::Kind::Error &&
                    e.text.find("could not be cached in " + (blocked / "lifesim").string()) !=
                        std::string::npos;
        });
        ASSERT_NE(town.nav().mesh(), nullptr);
        ASSERT_NE(town.nav().mesh(NavAgentKind::Car), nullptr);
        EXPECT_EQ(town.nav().counts().built, 2);
        EXPECT_EQ(said, 1); // once a run, not once a mesh
    }
}

// Baked meshes ship with the data and are read before the cache; one that is damaged, of another
// version or built from other colliders is refused with a line saying so and the mesh is built.
TEST(TownNavigation, BakedMeshesAreUsedOnlyWhenWholeAndBuiltFromTheseColliders) {
    TemporaryFolder baked("lifesim-baked");
    ASSERT_FALSE(baked.path().empty());
    std::filesystem::path file;
    {
        Town bake(baked.path()); // a bake is a cache folder filled by a run that builds
        ASSERT_NE(bake.nav().mesh(), nullptr);
        for (auto& entry : std::filesystem::directory_iterator(baked.path())) file = entry.path();
    }
    ASSERT_FALSE(file.empty());
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(whole.size(), 64u);
    auto withByte = [&](std::size_t at, char value) {
        std::string changed = whole;
        changed[at] = value;
        return changed;
    };
    const std::filesystem::path other =
        baked.path() / "navmesh-Town-00000000000000aa.bin"; // another key: older colliders
    struct Case {
        const char* what;
        std::filesystem::path name;
        std::string contents;
        const char* said; // in the line that says why the mesh is built, "" when used
    } cases[] = {
        {"whole", file, whole, ""},
        {"cut short", file, whole.substr(0, whole.size() - 10), "its size is not what its header"},
        {"shorter than its header", file, whole.substr(0, 12), "shorter than its header"},
        {"another version", file, withByte(8, 7), "of version 7, not 2"},
        {"another key inside", file, withByte(16, char(whole[16] ^ 1)),
         "built from other colliders"},
        {"not a mesh", file, "something else entirely, long enough for a header",
         "not a navigation"},
        {"only meshes of older colliders", other, whole, "none of the meshes baked in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& entry : std::filesystem::directory_iterator(baked.path()))
            std::filesystem::remove(entry.path());
        std::ofstream(c.name, std::ios::binary) << c.contents;
        TemporaryFolder cache("lifesim-nav");
        Town town(cache.path(), baked.path());
        std::vector<std::string> lines;
        town.world->addListener([&](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::Error || e.kind == TraceEvent::Kind::Log)
                lines.push_back(e.text);
        });
        ASSERT_NE(town.nav().mesh(), nullptr);
        const bool used = std::string_view(c.said).empty();
        EXPECT_EQ(town.nav().counts().fromBaked, used ? 1 : 0);
        EXPECT_EQ(town.nav().counts().built, used ? 0 : 1);
        if (used) {
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        }
    }
}

} // namespace
} // namespace lifesim::test
