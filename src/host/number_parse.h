// Numbers as people write them on the command line and in scripts: plain decimal digits, an
// optional minus sign, for reals an optional fraction and exponent. No "+", no hex, no inf or nan,
// nothing after the number.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace lifesim {

template <std::integral T> [[nodiscard]] std::optional<T> parseInteger(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

[[nodiscard]] inline std::optional<double> parseReal(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::fixed | std::chars_format::scientific);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace lifesim
