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

// The scans (start-of-scan segments) of a JPEG file, counted up to `stop`, walking its segments
// without decoding anything. A file that ends early is counted as far as it goes; stb_image
// then says what is wrong with it.
int jpegScans(std::string_view bytes, int stop) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    int scans = 0;
    size_t i = 2; // after the start-of-image marker
    while (i + 1 < bytes.size() && scans < stop) {
        if (at(i) != 0xff) {
            ++i; // entropy-coded data of the scan before
            continue;
        }
        unsigned char marker = at(i + 1);
        if (marker == 0xff) { // fill byte before a marker
            ++i;
            continue;
        }
        if (marker == 0x00 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            i += 2; // a stuffed 0xff of the data, a restart marker, or one without a length
            continue;
        }
        if (marker == 0xd9) break; // end of image
        if (i + 3 >= bytes.size()) break;
        if (marker == 0xda) ++scans;
        i += 2 + (size_t(at(i + 2)) << 8 | at(i + 3));
    }
    return scans;
}

bool isJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff;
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
    if (isJpeg(bytes) && jpegScans(bytes, limits_.maxJpegScans + 1) > limits_.maxJpegScans)
        return fail("the picture has more than " + std::to_string(limits_.maxJpegScans) + " scans");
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
