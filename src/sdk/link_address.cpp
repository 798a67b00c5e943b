/*
 * Judges an address in one pass of checks, from plain size and byte tests to scheme and host, and
 * returns the reason of the first check that fails. It keeps no state, and the order matters:
 * later steps index and slice the text on the strength of earlier ones.
 */
#include "sdk/link_address.h"

#include <array>
#include <cctype>
#include <string>

namespace lifesim {

namespace {

constexpr std::size_t kMaxAddressLength = 8192;
constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "market"};

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

Status checkOpenable(std::string_view address) {
    if (address.empty()) return fail("the address is empty");
    // The size counts bytes: 8192 pass, 8193 do not.
    if (address.size() > kMaxAddressLength)
        return fail("the address is longer than " + std::to_string(kMaxAddressLength) +
                    " characters");
    for (char c : address) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return fail("the address holds a control character");
    }
    std::size_t colon = address.find(':');
    bool schemeOk = colon != std::string_view::npos && colon > 0 &&
                    std::isalpha(static_cast<unsigned char>(address[0]));
    for (std::size_t i = 0; schemeOk && i < colon; ++i) schemeOk = isSchemeChar(address[i]);
    if (!schemeOk) return fail("the address has no scheme (such as https:)");
    std::string scheme = lowered(address.substr(0, colon));
    bool known = false;
    for (std::string_view s : kSchemes) known = known || scheme == s;
    if (!known)
        return fail("only http, https and market addresses are opened, not " + scheme + ":");
    std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//")) return fail("a " + scheme + " address must go on with //");
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty()) return fail("the address names no host");
    return {};
}

} // namespace lifesim
