// Where the SDK places a banner on the screen. In scene data it is written by name:
// "bannerPosition": "Bottom".
#pragma once

#include "platform/describe.h"

#include <optional>
#include <string>
#include <string_view>

namespace lifesim {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

inline constexpr AdPosition kAdPositions[] = {
    AdPosition::Top,        AdPosition::Bottom,      AdPosition::TopLeft, AdPosition::TopRight,
    AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center};

constexpr std::string_view adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
    }
    return "Bottom";
}

inline std::optional<AdPosition> parseAdPosition(std::string_view name) {
    for (AdPosition p : kAdPositions)
        if (adPositionName(p) == name) return p;
    return std::nullopt;
}

// Scene data gives the position as a string; anything but a position's name is refused.
template <> struct FieldCodec<AdPosition> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string refType() { return {}; }
    static Status assign(AdPosition& field, const FieldScalar& value) {
        const std::string& name = std::get<std::string>(value);
        if (std::optional<AdPosition> position = parseAdPosition(name)) {
            field = *position;
            return {};
        }
        std::string names;
        for (AdPosition p : kAdPositions)
            names += (names.empty() ? "" : ", ") + std::string(adPositionName(p));
        return fail("expected an ad position (" + names + "), found \"" + name + "\"");
    }
};

} // namespace lifesim
