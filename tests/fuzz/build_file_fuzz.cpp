// A build.json: the build list or one error naming the file.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/scene_catalog.h"

using namespace lifesim;

// Feeds arbitrary text to the build list parser and checks either outcome: a refusal must carry a
// well-formed message, and an accepted list must be usable.
LIFESIM_FUZZ_TARGET(build_file) {
    Result<SceneCatalog> catalog =
        SceneCatalog::fromBuildText(fuzz::textOf(data, size), "build.json", "data");
    if (!catalog) {
        const std::string& error = catalog.error();
        fuzz::fuzzCheck(error.starts_with("build.json: "), "the error names the file", error);
        fuzz::checkMessage(error);
        return 0;
    }
    fuzz::fuzzCheck(!catalog->buildOrder().empty(), "a build lists a scene");
    // A negative index would mean that the catalog names a first scene its own list does not hold.
    fuzz::fuzzCheck(catalog->buildIndex(catalog->firstScene()) >= 0,
                    "the first scene is in the build", catalog->firstScene());
    return 0;
}
