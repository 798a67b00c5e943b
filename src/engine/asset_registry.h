// Assets by type and name. They live for the whole run and are shared by every scene.
#pragma once

#include "engine/language_table.h"
#include "platform/asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lifesim {

class AssetRegistry {
public:
    // Keeps the asset; a later one of the same type and name replaces it.
    Asset& add(std::unique_ptr<Asset> asset) {
        Asset& ref = *asset;
        assets_[{std::string(asset->assetType()), asset->name}] = std::move(asset);
        return ref;
    }
    Asset* find(std::string_view type, std::string_view name) const {
        auto it = assets_.find({std::string(type), std::string(name)});
        return it == assets_.end() ? nullptr : it->second.get();
    }

    // The texts the game shows, by language and key: the game's own until a data folder's
    // lang/ folder is loaded (loadAssetFile).
    LanguageTable languages = builtInLanguageTable();

private:
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> assets_;
};

} // namespace lifesim
