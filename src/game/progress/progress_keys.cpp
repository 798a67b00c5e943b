/*
 * Builds an asset's store key from its number.
 */
#include "game/progress/progress_keys.h"

namespace lifesim::progress_keys {

std::string assetKey(int assetNumber) {
    return "Asset" + std::to_string(assetNumber);
}

} // namespace lifesim::progress_keys
