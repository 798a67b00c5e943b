// The address of the application's own page in the application store, for "rate us".
#pragma once

#include <string>
#include <string_view>

namespace lifesim {

// storeHost + "/store/apps/details?id=" + the package identifier, percent-encoded. One '/' at the
// end of storeHost is dropped, so "https://store.example.com/" works too.
std::string storeDetailsAddress(std::string_view storeHost, std::string_view packageIdentifier);

// Every byte but letters, digits and - . _ ~ as %XX, for a query value.
std::string percentEncoded(std::string_view value);

} // namespace lifesim
