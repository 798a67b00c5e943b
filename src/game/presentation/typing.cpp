/*
 * Appends a text to a label one whole character per pass, looking the label up again after every
 * wait.
 */
#include "game/presentation/typing.h"

#include "platform/text.h"

#include <cstddef>

namespace lifesim {

Sequence typeText(const Component& owner, Ref<Text> label, std::string text, double pause,
                  std::string field) {
    if (Text* shown = label.get()) shown->typingTowards = shown->text + text;
    for (std::size_t at = 0; at < text.size();) {
        Text* shown = owner.require(label, field);
        if (!shown) co_return;
        // Counted in bytes: an é takes two, so `at` moves from 0 to 2.
        std::size_t length = utf8CharacterLength(text, at);
        shown->text += text.substr(at, length);
        at += length;
        co_await WaitForSeconds{pause};
    }
}

} // namespace lifesim
