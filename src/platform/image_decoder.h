// Turning a picture file (a downloaded thumbnail) into pixels.
#pragma once

#include "platform/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width x height pixels, 4 bytes each, top row first
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // The pixels; fails with the reason when the bytes are no picture this decoder reads, or the
    // picture is larger than it accepts.
    virtual Result<DecodedImage> decode(std::string_view bytes) const = 0;
};

} // namespace lifesim
