// An assets.json against the game's data folder (so that texture files resolve): every asset or
// errors naming the file, none taken from a broken file.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/asset_file.h"
#include "engine/asset_registry.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(assets_file) {
    AssetRegistry assets;
    std::vector<std::string> errors =
        loadAssetText(fuzz::textOf(data, size), "assets.json", fuzz::gameDataDir(), assets);
    for (const std::string& error : errors) {
        fuzz::fuzzCheck(error.starts_with("assets.json: "), "an error names the file", error);
        fuzz::checkMessage(error);
    }
    return 0;
}
