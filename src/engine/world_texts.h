// The world's side of the language table: the language the texts are shown in, the lookup that
// code asks, and the fields that scene data filled from keys, filled again when the language
// changes (a Text on screen shows the new language at once).
#pragma once

#include "engine/language_table.h"
#include "platform/describe.h"
#include "platform/ref.h"
#include "platform/texts.h"

#include <functional>
#include <string>
#include <vector>

namespace lifesim {

// A text field of a component that scene data set from keys: each entry is a key, or a text
// written as it is, for the entries of a list that named no key.
struct TextBinding {
    struct Entry {
        bool isKey = false;
        std::string value;
        std::vector<std::string> args; // for the key's {0}, {1}...
    };
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    std::vector<Entry> entries; // one for a single text
};

class WorldTexts final : public Texts {
public:
    WorldTexts(const LanguageTable& table, std::function<void(std::string_view)> logError);

    std::string text(std::string_view key,
                     std::initializer_list<std::string_view> args = {}) override;
    bool has(std::string_view key) const override;
    std::vector<std::string> languages() const override;
    const std::string& language() const override;
    void setLanguage(std::string_view code) override;

    // Keeps the field to fill again on a change of language; its component may go at any time.
    void bind(TextBinding binding);
    // The field's value in the current language, and one entry's.
    FieldValue valueOf(const TextBinding& binding) const;
    std::string valueOf(const TextBinding::Entry& entry) const;

private:
    const std::string* find(std::string_view key) const;

    const LanguageTable& table_;
    std::function<void(std::string_view)> logError_;
    std::string language_;
    std::vector<TextBinding> bindings_;
    std::size_t bindingsAtLastSweep_ = 0;
};

} // namespace lifesim
