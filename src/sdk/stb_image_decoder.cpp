#include "sdk/stb_image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace lifesim {

namespace {

bool isPngOrJpeg(std::string_view bytes) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return true;
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 &&
           static_cast<unsigned char>(bytes[2]) == 0xff;
}

} // namespace

Result<DecodedImage> StbImageDecoder::decode(std::string_view bytes) const {
    // stb_image reads many more formats; a thumbnail is one of these two.
    if (!isPngOrJpeg(bytes) || bytes.size() > size_t(INT_MAX))
        return fail("not a PNG or JPEG picture");
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(std::string("the picture does not decode: ") + stbi_failure_reason());
    if (width > limits_.maxWidth || height > limits_.maxHeight)
        return fail("the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels, larger than " + std::to_string(limits_.maxWidth) + "x" +
                    std::to_string(limits_.maxHeight));
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return fail(std::string("the picture does not decode: ") + stbi_failure_reason());
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace lifesim
