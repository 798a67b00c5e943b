// Typing a caption into a label: one character at a time (never half of a UTF-8 one), the first
// at once, then a pause of `pause` seconds of scaled time after each. A sequence resumes at most
// once a frame, so the text grows by at most one character a frame. Typing appends to what the
// label already shows, and the label knows from the start what it grows into (Text::typingTowards),
// so its lines break where they will at the end. The label is looked up before each character:
// once it is gone the typing stops with the owner's line "has no FIELD set".
//
//   Sequence Caption::PlayText(std::string text) {
//       co_await typeText(*this, label, std::move(text), 0.01, "label");
//   }
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

Sequence typeText(const Component& owner, Ref<Text> label, std::string text, double pause,
                  std::string field);

} // namespace lifesim
