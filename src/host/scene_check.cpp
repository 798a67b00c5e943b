/*
 * Builds each scene in the catalog's build order and gathers the errors of all of them, so one run
 * shows every problem found instead of the first.
 */
#include "host/scene_check.h"

#include "engine/scene_loader.h"

namespace lifesim {

std::vector<std::string> checkBuildScenes(World& world) {
    std::vector<std::string> problems;
    for (const std::string& name : world.catalog().buildOrder()) {
        Result<const SceneDocument*> document = world.catalog().document(name);
        // Without a document there is nothing to build, so its error is kept and the loop goes on.
        if (!document) {
            problems.push_back(document.error());
            continue;
        }
        // The objects are thrown away unborn: no hook of any component runs.
        BuiltScene built = buildScene(
            **document, world, world.types(), &world.assets(),
            [&world](std::string_view prefab) { return world.catalog().prefab(prefab); });
        problems.insert(problems.end(), built.errors.begin(), built.errors.end());
    }
    return problems;
}

} // namespace lifesim
