// Which addresses the game may hand to the system's opener: web pages (http, https) and store
// pages (market). The scheme is compared without regard to case. Anything else (file:,
// javascript:, a bare word, something that looks like a shell command) is refused, so an address
// that came from outside the game, such as a link in the cross-promotion feed, can only ever open
// a page.
#pragma once

#include "platform/result.h"

#include <string_view>

namespace lifesim {

// Success when the address may be opened, else why not, for a log line.
Status checkOpenable(std::string_view address);

} // namespace lifesim
