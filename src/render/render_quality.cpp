#include "render/render_quality.h"

namespace lifesim {

RenderQuality RenderQuality::forRenderer(std::string_view name) {
    bool software = name.find("llvmpipe") != std::string_view::npos ||
                    name.find("softpipe") != std::string_view::npos ||
                    name.find("Software") != std::string_view::npos;
    if (!software) return {};
    return {0.75f, 512, false};
}

} // namespace lifesim
