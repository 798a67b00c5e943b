#include "game/presentation/auto_type.h"

#include "platform/text.h"

#include <cstddef>
#include <string_view>

namespace lifesim {

void AutoType::typeText(Text* txt, std::string messg) {
    message = std::move(messg);
    if (!txt) {
        logError("was given no text label to type into");
        return;
    }
    txt->text = "";
    startSequence(TypeText(txt), "TypeText");
}

Sequence AutoType::TypeText(Ref<Text> txt) {
    const std::string letters = message; // a later typeText changes message, not these letters
    for (std::size_t at = 0; at < letters.size();) {
        Text* label = txt.get(); // looked up again after every wait: it may have gone
        if (!label) co_return;
        std::size_t length = utf8CharacterLength(letters, at);
        label->text += letters.substr(at, length);
        at += length;
        co_await NextFrame{};
        co_await WaitForSeconds{letterPause};
    }
}

} // namespace lifesim
