// The world's extent: scene data that would place a collider, an object or a scale far beyond the
// town is refused when the scene loads, naming the file, the object and the field; and a
// navigation build that would pass its own bounds ends with the reason, before Recast runs.
#include "engine/nav/nav_mesh.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// A yard whose wall stands where the case puts it, placed once in the scene.
std::string yardPrefab(const std::string& wall) {
    // The wall argument is pasted in as raw JSON, so it must be at least one whole "key": value
    // pair without a trailing comma; an empty string would leave two commas in a row and break the
    // document.
    return R"({"object": {"name": "Yard", "children": [{"name": "Wall", )" + wall +
           R"(, "components": [{"type": "BoxCollider", "size": [1, 3, 10]}]}]}})";
}

// Loads each case in a world of its own and looks for fragments of the message in the returned
// error. Cases go from one value out of range to values that are fine alone and too large once
// parents, scales or collider sizes are combined.
TEST(WorldExtent, FarGeometryInAPrefabOrASceneIsRefusedNamingFileObjectAndField) {
    struct Case {
        const char* what;
        // Pasted between the brackets of the scene's object array, so several objects would need
        // commas between them.
        std::string scene; // the objects of scene S
        std::string wall;  // the prefab's wall, placed as Town/Yard
        // Every fragment must occur in the one error text; a short fragment leaves the rest of the
        // message open.
        std::vector<std::string> expected;
    };
    // The prefab sits under a parent so that the expected path, Town/Yard/Wall, runs from the
    // scene's objects into the prefab's own.
    const std::string yard =
        R"({"name": "Town", "children": [{"name": "Yard", "prefab": "yard"}]})";
    // Faults in the prefab's content are reported with the prefab and where it was placed; faults
    // in the placement's own fields start with "scene S:" instead.
    const std::string inPrefab = "prefab yard (prefab placed at Town/Yard in scene S): ";
    // Even 1e30 is finite as a float, so these values test the range and not infinity. Combined
    // cases: 9000 + 9000 = 18000, 5000 * 5000 = 2.5e7, radius 500 * scale 100 = 50000, and half of
    // a 4000 m capsule above 9000 m gives 11000.
    const Case cases[] = {
        {"a prefab's wall at 1e5",
         yard,
         R"("position": [1e5, 0, 0])",
         {inPrefab + "object Town/Yard/Wall, field position: expected three numbers, each "
                     "within ±10000 (the world's extent, in metres), found [100000.0,0,0]"}},
        {"a prefab's wall at 1e20",
         yard,
         R"("position": [0, 1e20, 0])",
         {inPrefab + "object Town/Yard/Wall, field position:"}},
        {"a prefab's wall at 1e30",
         yard,
         R"("position": [0, 0, -1e30])",
         {inPrefab + "object Town/Yard/Wall, field position:"}},
        {"a prefab's wall of a huge scale",
         yard,
         R"("scale": [1, 1e30, 1])",
         {inPrefab + "object Town/Yard/Wall, field scale: expected three numbers, each within "
                     "±10000, found [1,1e+30,1]"}},
        {"a scene's collider at 1e5",
         R"({"name": "Wall", "position": [1e5, 0, 0], "components": [{"type": "BoxCollider"}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Wall, field position: expected three"}},
        {"a scene's collider at 1e20",
         R"({"name": "Wall", "position": [-1e20, 0, 0], "components": [{"type": "BoxCollider"}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Wall, field position:"}},
        {"a scene's collider of size 1e30",
         R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [1e30, 1, 1]}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Wall, component BoxCollider, field size: expected three numbers"}},
        {"a scene's prefab placed at 1e20",
         R"({"name": "Town", "children": [{"name": "Yard", "prefab": "yard",
             "position": [1e20, 0, 0]}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Town/Yard, field position:"}},
        {"a scene's prefab of a huge scale",
         R"({"name": "Town", "children": [{"name": "Yard", "prefab": "yard",
             "scale": [1e6, 1, 1]}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Town/Yard, field scale:"}},
        // Each value within the bound, but together beyond it: the world's place counts.
        {"places that add up",
         R"({"name": "Town", "position": [9000, 0, 0], "children": [{"name": "Yard",
             "prefab": "yard"}]})",
         R"("position": [9000, 0, 0])",
         {inPrefab + "object Town/Yard/Wall, field position: its place in the world (18000, 0, "
                     "0) lies beyond the world's extent (each coordinate within ±10000 m of the "
                     "origin)"}},
        {"scales that multiply",
         R"({"name": "Big", "scale": [5000, 5000, 5000], "children": [{"name": "Bigger",
             "scale": [5000, 1, 1]}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Big/Bigger, field scale: its scale in the world (2.5e+07, 5000, "
          "5000) is beyond ±10000 on an axis"}},
        {"a good size on a large scale",
         R"({"name": "Big", "scale": [100, 100, 100], "components": [{"type": "SphereCollider",
             "radius": 500}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Big, component SphereCollider, field radius: its box in the world "
          "reaches (-50000, -50000, -50000), beyond the world's extent"}},
        {"a capsule too tall",
         R"({"name": "Pole", "position": [0, 9000, 0], "components": [{"type":
             "CapsuleCollider", "height": 4000}]})",
         R"("position": [0, 0, 0])",
         {"scene S: object Pole, component CapsuleCollider, field height: its box in the world "
          "reaches"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw({{"S", R"({"objects": [)" + c.scene + "]}"}});
        // Registered for all cases, including scenes that never place it; those pass a wall at the
        // origin, which is within bounds.
        tw.withPrefab("yard", yardPrefab(c.wall));
        Status loaded = tw.create().loadSceneNow("S");
        // The error text is read only after a failed load, so a load that succeeds ends the test
        // here.
        ASSERT_FALSE(loaded);
        for (const std::string& part : c.expected) EXPECT_THAT(loaded.error(), HasSubstr(part));
    }
}

TEST(WorldExtent, GeometryAtTheEdgeOfTheWorldStillLoads) {
    // Far is 2 m wide after scaling, so it reaches 1 m past its centre: exactly -10000 on x and
    // 10000 on y. The bound is therefore inclusive.
    TestWorld tw({{"S", R"({"objects": [
      {"name": "Catcher", "position": [0, -40, 0], "components": [{"type": "BoxCollider",
       "size": [4000, 40, 4000], "isTrigger": true}]},
      {"name": "Far", "position": [-9999, 9999, 9000], "scale": [2, 2, 2],
       "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})"}});
    tw.start("S");
}

// A floor of the given size in metres, at height y, as two triangles.
void addFloor(StaticGeometry& g, float x0, float z0, float x1, float z1, float y = 0) {
    // Vertices are stored as flat x, y, z triples, so this is the index of the first new corner: 0
    // for the first floor, 4 for the second. It must be taken before the insert.
    const int base = int(g.vertices.size() / 3);
    g.vertices.insert(g.vertices.end(), {x0, y, z0, x1, y, z0, x1, y, z1, x0, y, z1});
    // With x0 < x1 and z0 < z1 this winding makes both normals point up, which Recast needs to
    // count a triangle as walkable.
    g.triangles.insert(g.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Each geometry breaks a bound of the build, and the reason comes back as an error.
TEST(WorldExtent, ANavigationBuildPastItsBoundsEndsWithTheReason) {
    struct Case {
        const char* what;
        StaticGeometry geometry;
        const char* expected;
    };
    std::vector<Case> cases;
    {
        StaticGeometry far;
        addFloor(far, 0, 0, 10, 10);
        // The span is also far too wide for a grid, yet the expected text is the one about
        // distance: that bound is reported first.
        addFloor(far, 1e5f, 0, 1e5f + 1, 1); // a wall far away: past Detour's cell numbers
        cases.push_back({"a floor and a far wall", far, "from the origin, beyond the 20000 m"});
    }
    {
        StaticGeometry wide;
        // Only 10 m deep, which keeps the total number of cells low, so the length of one side is
        // what fails.
        addFloor(wide, 0, 0, 5000, 10); // 25,000 cells along x
        cases.push_back({"a floor wider than a grid", wide, "cells a side of a navigation mesh"});
    }
    {
        StaticGeometry big;
        // 15,000 by 15,000 is 225 million cells.
        addFloor(big, 0, 0, 3000, 3000); // 15,000 cells a side: fits a grid, not the memory
        cases.push_back({"a floor of too many cells", big, "MiB a build may use"});
    }
    {
        StaticGeometry tall;
        addFloor(tall, 0, 0, 10, 10);
        // Same small footprint 1500 m higher, so height alone passes its bound.
        addFloor(tall, 0, 0, 10, 10, 1500);
        cases.push_back({"floors too far apart in height", tall, "m tall, beyond the 800 m"});
    }
    {
        StaticGeometry broken;
        addFloor(broken, 0, 0, 10, 10);
        // Index 0 is the x of the first corner. Comparisons with NaN are false, so a plain
        // "greater than the limit" test would let it through.
        broken.vertices[0] = std::numeric_limits<float>::quiet_NaN();
        cases.push_back({"a vertex that is not a number", broken, "reaches nan m"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cell counts given above depend on these default settings.
        Result<std::vector<unsigned char>> built = buildNavMeshData(c.geometry, NavSettings{});
        ASSERT_FALSE(built);
        EXPECT_THAT(built.error(), HasSubstr("the navigation mesh is not built: "));
        EXPECT_THAT(built.error(), HasSubstr(c.expected));
    }
    // A yard of the town's size is well within them.
    StaticGeometry yard;
    // 340 m a side is 1,700 cells at the same 0.2 m per cell, about 2.9 million in all.
    addFloor(yard, -170, -170, 170, 170);
    EXPECT_TRUE(checkNavBuildBounds(yard, NavSettings{}));
}

} // namespace
} // namespace lifesim::test
