// A sound, shared by every scene for the whole run. The headless game keeps its name and length;
// a host with a speaker plays its file.
#pragma once

#include "platform/asset.h"

#include <string>

namespace lifesim {

class AudioClip : public Asset {
public:
    static constexpr std::string_view AssetType = "AudioClip";
    std::string_view assetType() const override { return AssetType; }

    std::string file; // below the data folder; empty for a clip that exists only by name
    float length = 0; // seconds
};

} // namespace lifesim
