// Turning a picture file (a downloaded thumbnail) into pixels.
#pragma once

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
    // False with the reason in error when the bytes are no picture this decoder reads, or the
    // picture is larger than it accepts.
    virtual bool decode(std::string_view bytes, DecodedImage& image, std::string& error) const = 0;
};

} // namespace lifesim
