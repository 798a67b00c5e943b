// A scene document from outside, with its geometry in the world: loaded with the game's own
// components, a frame run, then both navigation meshes built from its static colliders and a
// path asked for. Geometry beyond the world's extent is refused at load; a build past its bounds
// ends with an error line. Neither may crash, trip a sanitizer or grow without bound (the builds
// here are bounded lower than the game's, so that each input stays quick).
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/memory_key_value_store.h"
#include "engine/nav/nav_world.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/monetisation/admob_mediation.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(scene_nav) {
    SceneCatalog catalog = SceneCatalog::inMemory(
        {"Fuzz", "Empty"}, "",
        {{"Fuzz", std::string(fuzz::textOf(data, size))}, {"Empty", R"({"objects": []})"}});
    MemoryKeyValueStore store;
    WorldOptions options;
    options.navMaxBuildBytes = std::size_t(32) << 20;
    {
        World world(catalog, fuzz::gameTypes(), store, options);
        if (Status loaded = world.loadSceneNow("Fuzz")) {
            world.step();
            for (NavAgentKind kind : {NavAgentKind::Walker, NavAgentKind::Car}) {
                if (const NavMesh* mesh = world.navigation().mesh(kind)) {
                    std::vector<Vec3> corners;
                    (void)mesh->findPath({0, 0, 0}, {10, 0, 10}, corners); // found or not
                    fuzz::fuzzCheck(corners.size() <= 512, "a path has at most 512 corners");
                }
            }
        } else {
            fuzz::fuzzCheck(!loaded.error().empty(), "a refused scene says why");
            fuzz::checkMessageLines(loaded.error());
        }
        world.shutdown();
    }
    AdmobMediation::resetStatics();
    return 0;
}
