// Parsing a JSON file the game reads, within limits: nesting depth, number of values, numbers a
// double can hold, every key once in its object and nothing after the document. One pass builds
// the value and checks it; a problem names where in the document it is.
#pragma once

#include "engine/data_limits.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct JsonLimits {
    std::size_t maxDepth = limits::kJsonDepth;
    std::size_t maxValues = limits::kJsonValues;
};

// One step from a container to a value inside it: a key of an object or an index of an array.
struct JsonStep {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};
using JsonPath = std::vector<JsonStep>;

struct JsonProblem {
    enum class Kind { Syntax, DuplicateKey, TooDeep, TooManyValues };
    Kind kind = Kind::Syntax;
    std::string what; // the whole reason, ready to follow "FILE: "
    JsonPath at;      // the container where it is (the object holding a duplicate key)
    std::string key;  // the duplicate key
};

// Parses text as one JSON document. On success out holds it and nothing is returned. When the only
// problem is a duplicate key, out holds the document too (the later value of the key), so that
// the caller can name the place by the document's own content.
std::optional<JsonProblem> parseJsonDocument(std::string_view text, nlohmann::json& out,
                                             const JsonLimits& limits = {});

// "objects[0].children[2]", or "the top level" for an empty path; long paths are cut.
std::string jsonPathText(const JsonPath& path);

} // namespace lifesim
