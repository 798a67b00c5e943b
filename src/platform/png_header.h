// The header of a PNG file, read in one place for every reader of pictures (the assets file's
// textures, downloaded thumbnails): the signature, then the IHDR chunk, which comes first (after
// the CgBI chunk of Apple's variant). Only these bytes are read: nothing is decoded.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lifesim {

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 8;      // bits a channel
    int colourType = 0; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    bool apple = false; // the CgBI variant: deflate without a zlib header
};

inline constexpr std::size_t kPngHeaderBytes = 8 + 16 + 12 + 13; // enough for CgBI, then IHDR

inline bool hasPngSignature(std::string_view bytes) {
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

inline std::uint32_t pngBigEndian32(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return std::uint32_t(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The header from the first bytes of the file (kPngHeaderBytes are enough); fails when they are
// not the start of a PNG.
inline Result<PngHeader> readPngHeader(std::string_view bytes) {
    if (!hasPngSignature(bytes)) return fail("it is not a PNG image");
    PngHeader header;
    std::size_t at = 8;
    if (bytes.size() >= at + 8 && bytes.substr(at + 4, 4) == "CgBI") {
        header.apple = true;
        const std::uint32_t length = pngBigEndian32(bytes, at);
        if (length > 64) return fail("it is not a PNG image");
        at += 12 + length;
    }
    if (bytes.size() < at + 8 + 13 || bytes.substr(at + 4, 4) != "IHDR" ||
        pngBigEndian32(bytes, at) < 13)
        return fail("it is not a PNG image");
    const std::string_view body = bytes.substr(at + 8, 13);
    header.width = pngBigEndian32(body, 0);
    header.height = pngBigEndian32(body, 4);
    header.depth = static_cast<unsigned char>(body[8]);
    header.colourType = static_cast<unsigned char>(body[9]);
    header.interlaced = body[12] != 0;
    return header;
}

} // namespace lifesim
