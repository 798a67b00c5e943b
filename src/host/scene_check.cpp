#include "host/scene_check.h"

#include "engine/scene_loader.h"

namespace lifesim {

std::vector<std::string> checkBuildScenes(World& world) {
    std::vector<std::string> problems;
    for (const std::string& name : world.catalog().buildOrder()) {
        std::string error;
        const SceneDocument* document = world.catalog().document(name, error);
        if (!document) {
            problems.push_back(error);
            continue;
        }
        // The objects are thrown away unborn: no hook of any component runs.
        BuiltScene built = buildScene(*document, world, world.types(), &world.assets(),
                                      [&world](std::string_view prefab, std::string& e) {
                                          return world.catalog().prefab(prefab, e);
                                      });
        problems.insert(problems.end(), built.errors.begin(), built.errors.end());
    }
    return problems;
}

} // namespace lifesim
