// A value of a JsonDocument as a value of the JSON library, for the few places that keep values to
// write them back (the members of the progress file this version does not know) and for checking
// the parser against the library. Scene data never needs it.
#pragma once

#include "engine/json_document.h"

#include <nlohmann/json.hpp>

#include <string>

namespace lifesim {

inline nlohmann::json toLibraryJson(JsonValue value) {
    switch (value.kind()) {
    case JsonKind::Null: return nullptr;
    case JsonKind::Boolean: return value.boolean();
    case JsonKind::Unsigned: return value.unsignedNumber();
    case JsonKind::Signed: return value.signedNumber();
    case JsonKind::Double: return value.number();
    case JsonKind::String: return std::string(value.string());
    case JsonKind::Array: {
        nlohmann::json array = nlohmann::json::array();
        for (JsonValue element : value.elements()) array.push_back(toLibraryJson(element));
        return array;
    }
    case JsonKind::Object: {
        nlohmann::json object = nlohmann::json::object();
        for (const JsonMember& member : value.members())
            object[std::string(member.key)] = toLibraryJson(member.value);
        return object;
    }
    }
    return nullptr;
}

} // namespace lifesim
