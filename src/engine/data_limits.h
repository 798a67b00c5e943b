// The limits on what the game reads from outside. A file beyond one is refused with a message
// naming the file and the limit; docs/architecture.md lists them.
#pragma once

#include <cstddef>

namespace lifesim::limits {

// A scene file, build.json or assets.json.
inline constexpr std::size_t kDataFileBytes = std::size_t(4) << 20;
// The progress file.
inline constexpr std::size_t kProgressFileBytes = std::size_t(4) << 20;
// A script given with --script.
inline constexpr std::size_t kScriptFileBytes = std::size_t(1) << 20;
// Arrays and objects inside one another, in any JSON file the game reads.
inline constexpr std::size_t kJsonDepth = 128;
// Values (numbers, strings, arrays, objects...) in one JSON file.
inline constexpr std::size_t kJsonValues = 1'000'000;
// Objects in one scene, children included.
inline constexpr std::size_t kSceneObjects = 100'000;

} // namespace lifesim::limits
