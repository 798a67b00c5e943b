#include "game/presentation/auto_type.h"

#include <cstddef>
#include <string_view>

namespace lifesim {

namespace {
// The length in bytes of the UTF-8 character that starts at `at`. A malformed sequence ends at
// the first byte that cannot continue it; a stray byte is a character of its own.
std::size_t characterLength(std::string_view text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = lead < 0xC0   ? 1
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF8 ? 4
                                         : 1;
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}
} // namespace

void AutoType::typeText(Text* txt, std::string messg) {
    message = std::move(messg);
    if (!txt) {
        log("error: AutoType on " + gameObject().path() + " was given no text label to type into");
        return;
    }
    txt->text = "";
    startSequence(TypeText(txt), "TypeText");
}

Sequence AutoType::TypeText(Text* txt) {
    if (!txt) co_return;
    const std::string letters = message; // a later typeText changes message, not these letters
    for (std::size_t at = 0; at < letters.size();) {
        std::size_t length = characterLength(letters, at);
        txt->text += letters.substr(at, length);
        at += length;
        co_await NextFrame{};
        co_await WaitForSeconds{letterPause};
    }
}

} // namespace lifesim
