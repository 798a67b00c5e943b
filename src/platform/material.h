// How a surface is drawn: a main texture and a colour. Materials are shared assets that live for
// the whole run, so setting a material's texture or colour shows on every object that uses it, in
// this scene and in every later one.
#pragma once

#include "platform/asset.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace lifesim {

class Material : public Asset {
public:
    static constexpr std::string_view AssetType = "Material";
    std::string_view assetType() const override { return AssetType; }

    Texture* mainTexture = nullptr;
    Color color;
};

} // namespace lifesim
