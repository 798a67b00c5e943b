// Pictures decoded with stb_image: PNG and JPEG files. The size is read from the file's header
// before anything is decoded, so a picture larger than the limit costs nothing. A progressive JPEG
// is decoded once per scan over the whole picture, and a scan can be a dozen bytes: a file of a
// few megabytes of empty scans would take minutes, so one with more scans than the limit is
// refused before decoding too (an ordinary progressive picture has about ten). A PNG whose
// compressed data inflates past what its header's size needs is refused the same way, before
// stb_image would hold all of it.
#pragma once

#include "platform/image_decoder.h"

namespace lifesim {

struct ImageLimits {
    int maxWidth = 1024;
    int maxHeight = 1024;
    int maxJpegScans = 100;
};

class StbImageDecoder : public ImageDecoder {
public:
    explicit StbImageDecoder(ImageLimits limits = {}) : limits_(limits) {}
    Result<DecodedImage> decode(std::string_view bytes) const override;

private:
    ImageLimits limits_;
};

} // namespace lifesim
