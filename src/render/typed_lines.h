// A text being typed in, laid out as it will be once all of it shows: the lines of the whole text
// keep only the letters typed so far, so each word stands from its first letter on the line it
// ends on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lifesim {

// `lines` are the whole text's lines as wrapped (one space or line break dropped between two);
// keeps the first `typed` bytes of the text in them, and the lines after those empty.
void keepTyped(std::vector<std::string>& lines, std::size_t typed);

} // namespace lifesim
