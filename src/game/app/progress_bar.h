// The step the splash and loading screens share: fills the progress bar a tenth every 0.1 s of
// scaled time and loads the next scene once the bar reaches 0.9 (0.9 s after it starts when the
// bar starts at 0). The bar's range is scene data and is expected to run from 0 to 1; a range
// that ends below 0.9 never completes. Without a bar it writes the screen's error line and ends.
#pragma once

#include "platform/object.h"
#include "platform/ui/slider.h"

#include <string_view>

namespace lifesim {

// `screen` owns the sequence; `screenName` ("splash screen") goes into the error line.
Sequence fillProgressBar(const Component& screen, Ref<Slider> bar, std::string_view screenName,
                         std::string_view nextScene);

} // namespace lifesim
