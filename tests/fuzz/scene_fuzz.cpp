// A scene document from outside, all the way to a live scene: parsed, built with the game's own
// components and assets, loaded, a few frames run and left in order.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/asset_file.h"
#include "engine/file_read.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/monetisation/admob_mediation.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(scene) {
    static const std::string assetsText =
        readRegularFile(fuzz::gameDataDir() + "/assets.json", std::size_t(1) << 20).bytes;
    // A second scene, so that a scene change asked for by the fuzzed one has somewhere to go.
    SceneCatalog catalog = SceneCatalog::inMemory(
        {"Fuzz", "Empty"}, "",
        {{"Fuzz", std::string(fuzz::textOf(data, size))}, {"Empty", R"({"objects": []})"}});
    MemoryKeyValueStore store;
    {
        World world(catalog, fuzz::gameTypes(), store);
        fuzz::fuzzCheck(
            loadAssetText(assetsText, "assets.json", fuzz::gameDataDir(), world.assets()).empty(),
            "the game's own assets load");
        if (Status loaded = world.loadSceneNow("Fuzz")) {
            for (int frame = 0; frame < 4 && !world.quitRequested(); ++frame) world.step();
        } else {
            fuzz::fuzzCheck(!loaded.error().empty(), "a refused scene says why");
            fuzz::checkMessageLines(loaded.error());
        }
        world.shutdown();
    }
    AdmobMediation::resetStatics();
    return 0;
}
