// The assets file of a data folder (assets.json): every audio clip, texture, sprite and material
// that scene data may name, by type and name.
//
//   {"AudioClip": [{"name": "ButtonClick", "length": 0.08}],
//    "Texture":   [{"name": "Level1", "file": "textures/level1.png"}],
//    "Sprite":    [{"name": "Level1", "texture": "Level1"}],
//    "Material":  [{"name": "PlayerUpper", "mainTexture": "Outfit0", "color": [1, 1, 1, 1]}]}
//
// Files are paths below the data folder. A texture's file must be a PNG; its size is read from the
// file. Sprites and materials name textures of the same file. Nothing of a broken file is kept:
// the result is either every asset or the list of errors, each naming the file, the asset and the
// field.
#pragma once

#include "engine/asset_registry.h"
#include "engine/json_document.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

// Adds the assets of one document to the registry; label names the document in messages.
std::vector<std::string> loadAssets(JsonValue document, const std::string& label,
                                    const std::filesystem::path& dataDir, AssetRegistry& assets);

// Parses the text of an assets file within the limits of scene data, then loads it as above.
std::vector<std::string> loadAssetText(std::string_view text, const std::string& label,
                                       const std::filesystem::path& dataDir, AssetRegistry& assets);

// Reads dataDir/assets.json and the language table in dataDir/lang (engine/language_table.h). A
// data folder without the file has no assets, and one without lang/ keeps the game's own texts;
// that is no error.
std::vector<std::string> loadAssetFile(const std::filesystem::path& dataDir, AssetRegistry& assets);

} // namespace lifesim
