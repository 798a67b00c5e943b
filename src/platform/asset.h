// An asset shared by every scene for the whole run (textures, sprites, materials, clips, curves).
// A concrete asset type names itself with `static constexpr std::string_view AssetType`.
#pragma once

#include <string>
#include <string_view>

namespace lifesim {

class Asset {
public:
    virtual ~Asset() = default;
    virtual std::string_view assetType() const = 0;
    std::string name;
};

} // namespace lifesim
