// An image, shared by every scene for the whole run.
#pragma once

#include "platform/asset.h"

#include <string>

namespace lifesim {

class Texture : public Asset {
public:
    static constexpr std::string_view AssetType = "Texture";
    std::string_view assetType() const override { return AssetType; }

    std::string file; // a PNG below the data folder; empty for a plain white texture
    int width = 1;
    int height = 1;
};

} // namespace lifesim
