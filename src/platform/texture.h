// An image, shared by every scene for the whole run.
#pragma once

#include "platform/asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lifesim {

class Texture : public Asset {
public:
    static constexpr std::string_view AssetType = "Texture";
    std::string_view assetType() const override { return AssetType; }

    std::string file; // a PNG below the data folder; empty for a plain white texture
    int width = 1;
    int height = 1;
    // A texture made at run time (a downloaded picture) holds its pixels: width x height, 4 bytes
    // each (RGBA), top row first. Its revision counts the times they were replaced.
    bool madeAtRunTime = false;
    std::vector<std::uint8_t> pixels;
    unsigned revision = 0;
};

} // namespace lifesim
