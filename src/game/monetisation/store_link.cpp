/*
 * Joins a store host and a package identifier into a page address, encoding only the identifier so
 * that the host keeps its scheme and slashes.
 */
#include "game/monetisation/store_link.h"

namespace lifesim {

std::string percentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : value) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result += c;
        } else {
            result += '%';
            // High half first: '/' is 0x2F and becomes "%2F".
            result += kHex[byte >> 4];
            result += kHex[byte & 0xF];
        }
    }
    return result;
}

std::string storeDetailsAddress(std::string_view storeHost, std::string_view packageIdentifier) {
    if (storeHost.ends_with('/')) storeHost.remove_suffix(1);
    return std::string(storeHost) + "/store/apps/details?id=" + percentEncoded(packageIdentifier);
}

} // namespace lifesim
