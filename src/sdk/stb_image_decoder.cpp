#include "sdk/stb_image_decoder.h"

#include "platform/png_header.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lifesim {

namespace {

bool isPngOrJpeg(std::string_view bytes) {
    if (hasPngSignature(bytes)) return true;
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

// How many bytes the image data of a PNG inflates to at most, from its header: a row of each
// (interlace) pass holds a filter byte and the pass's pixels at the file's bit depth.
std::size_t pngDataBytes(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                         bool interlaced) {
    int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    auto rows = [&](std::size_t w, std::size_t h) {
        return w == 0 || h == 0
                   ? 0
                   : h * ((w * std::size_t(channels) * std::size_t(depth) + 7) / 8 + 1);
    };
    if (!interlaced) return rows(width, height);
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t bytes = 0;
    for (const auto& [x, y, dx, dy] : kPasses) {
        std::size_t w = width > std::uint32_t(x) ? (width - x + dx - 1) / dx : 0;
        std::size_t h = height > std::uint32_t(y) ? (height - y + dy - 1) / dy : 0;
        bytes += rows(w, h);
    }
    return bytes;
}

// A PNG's image data is compressed, and a few megabytes of it can inflate to gigabytes, for which
// stb_image would keep growing its buffer before it finds there is too much. Inflated here first
// into a buffer of the size the header gives (and some slack), it stops there. A file whose
// chunks do not add up is left to stb_image, which says what is wrong with it.
Status checkPngData(std::string_view bytes) {
    Result<PngHeader> header = readPngHeader(bytes);
    if (!header) return {}; // stb_image says what is wrong with it
    const std::uint32_t width = header->width, height = header->height;
    std::string data;
    for (std::size_t i = 8; i + 12 <= bytes.size();) {
        std::uint32_t length = pngBigEndian32(bytes, i);
        if (length > bytes.size() - i - 12) break;
        std::string_view type = bytes.substr(i + 4, 4);
        std::string_view body = bytes.substr(i + 8, length);
        if (type == "IDAT") data.append(body);
        if (type == "IEND") break;
        i += 12 + std::size_t(length);
    }
    if (width == 0 || height == 0 || data.empty() || data.size() > size_t(INT_MAX)) return {};
    std::size_t expected =
        pngDataBytes(width, height, header->depth, header->colourType, header->interlaced);
    std::size_t room = expected + expected / 8 + 4096;
    if (room > size_t(INT_MAX)) return {};
    std::vector<char> inflated(room);
    int made = header->apple ? stbi_zlib_decode_noheader_buffer(inflated.data(), int(room),
                                                                data.data(), int(data.size()))
                             : stbi_zlib_decode_buffer(inflated.data(), int(room), data.data(),
                                                       int(data.size()));
    if (made < 0)
        return fail("the picture's data does not inflate to the " + std::to_string(width) + "x" +
                    std::to_string(height) + " pixels its header gives");
    return {};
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
    if (!isJpeg(bytes))
        if (Status inflates = checkPngData(bytes); !inflates) return Failure{inflates.error()};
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
