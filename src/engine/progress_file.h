// The contents of the progress file, apart from the file system:
//   {"format": "lifesim-progress", "version": 1, "values": {"key": 12, ...}}
// Keys are sorted by their bytes, so the same values always give the same text. A key that is not
// valid UTF-8 cannot be a JSON string; such keys go under an extra "byteKeys" member as lower-case
// hex of their bytes (left out when there are none). A file in which two members name one key (a
// byte key that "values" also holds, or two spellings of one byte key such as "ff" and "FF") is
// refused as corrupt: no value is dropped unseen. Members this version does not know are kept as
// their text was read, byte for byte, and written after these.
#pragma once

#include "platform/result.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lifesim::progress_file {

inline constexpr std::string_view kFormat = "lifesim-progress";
inline constexpr int kVersion = 1;

using Values = std::map<std::string, std::int32_t, std::less<>>;
// Members this version does not know, by name: each one's text as read, its key and its value
// ("zFuture": [1, 2]).
using Others = std::map<std::string, std::string>;

std::string serialize(const Values& values, const Others& others);

// Reads the whole text, or fails with what is wrong with it. Nothing of a bad text is taken:
// values and others are filled only on success.
[[nodiscard]] Status parse(std::string_view bytes, Values& values, Others& others);

} // namespace lifesim::progress_file
