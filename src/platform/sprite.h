// A picture for UI images: the whole of one texture.
#pragma once

#include "platform/asset.h"
#include "platform/texture.h"

namespace lifesim {

class Sprite : public Asset {
public:
    static constexpr std::string_view AssetType = "Sprite";
    std::string_view assetType() const override { return AssetType; }

    Texture* texture = nullptr;
};

} // namespace lifesim
