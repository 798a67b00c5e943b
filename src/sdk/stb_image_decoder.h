// Pictures decoded with stb_image: PNG and JPEG files. The size is read from the file's header
// before anything is decoded, so a picture larger than the limit costs nothing.
#pragma once

#include "platform/image_decoder.h"

namespace lifesim {

struct ImageLimits {
    int maxWidth = 1024;
    int maxHeight = 1024;
};

class StbImageDecoder : public ImageDecoder {
public:
    explicit StbImageDecoder(ImageLimits limits = {}) : limits_(limits) {}
    Result<DecodedImage> decode(std::string_view bytes) const override;

private:
    ImageLimits limits_;
};

} // namespace lifesim
