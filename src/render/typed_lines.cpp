#include "render/typed_lines.h"

namespace lifesim {

void keepTyped(std::vector<std::string>& lines, std::size_t typed) {
    for (std::string& line : lines) {
        if (line.size() > typed) line.resize(typed);
        typed -= line.size();
        if (typed > 0) --typed; // the space or line break between this line and the next
    }
}

} // namespace lifesim
