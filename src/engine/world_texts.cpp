/*
 * Looks up texts by key in the current language and keeps scene fields in step with it. Lookups go
 * through find, which asks language() for the code in effect each time, so a table filled later is
 * picked up. Fields handed to bind are stored with their keys, and setLanguage works out their
 * values again through valueOf.
 */
#include "engine/world_texts.h"

#include "platform/object.h"
#include "platform/text.h"

#include <algorithm>

namespace lifesim {

// The table is held by reference, so it must outlive this object.
WorldTexts::WorldTexts(const LanguageTable& table, std::function<void(std::string_view)> logError)
    : table_(table), logError_(std::move(logError)) {}

const std::string* WorldTexts::find(std::string_view key) const {
    return table_.text(language(), key);
}

bool WorldTexts::has(std::string_view key) const {
    return find(key) != nullptr;
}

// A missing key is logged and comes back as its own text, so the caller still has something to
// show.
std::string WorldTexts::text(std::string_view key, std::initializer_list<std::string_view> args) {
    if (const std::string* found = find(key)) return fillArguments(*found, args);
    const LanguageTable::Language* shown = table_.find(language());
    logError_("error: no text for the key " + shownText(key) + " in " +
              (shown ? shown->file : std::string("the language table")));
    return std::string(key);
}

std::vector<std::string> WorldTexts::languages() const {
    // The table may be loaded after the world is made: the codes are read from it as it stands.
    std::vector<std::string> codes;
    for (const LanguageTable::Language& l : table_.languages) codes.push_back(l.code);
    return codes;
}

const std::string& WorldTexts::language() const {
    // Static because the function returns a reference, which must stay valid when the table is
    // empty. Otherwise an unset or unknown language_ falls back to the table's first language.
    static const std::string none;
    if (table_.find(language_)) return language_;
    return table_.languages.empty() ? none : table_.languages.front().code;
}

void WorldTexts::setLanguage(std::string_view code) {
    // Compared with the language in effect, not with language_: choosing the fallback already
    // shown does no work.
    if (!table_.find(code) || code == language()) return;
    language_ = std::string(code);
    for (const TextBinding& binding : bindings_)
        if (Component* component = binding.component.get())
            (void)binding.field->assign(*component, valueOf(binding)); // it took these once
}

std::string WorldTexts::valueOf(const TextBinding::Entry& entry) const {
    if (!entry.isKey) return entry.value;
    const std::string* found = find(entry.value);
    // Unlike text(), a missing key is not logged here; the field simply shows the key.
    if (!found) return entry.value;
    return fillArguments(*found,
                         std::vector<std::string_view>(entry.args.begin(), entry.args.end()));
}

FieldValue WorldTexts::valueOf(const TextBinding& binding) const {
    // A field that is not a list needs at least one entry, since front() on an empty vector is
    // undefined.
    if (!binding.field->list) return FieldScalar(valueOf(binding.entries.front()));
    std::vector<FieldScalar> items;
    for (const TextBinding::Entry& entry : binding.entries) items.push_back(valueOf(entry));
    return items;
}

void WorldTexts::bind(TextBinding binding) {
    // The bindings of components that have gone are dropped now and then, so that scene after
    // scene they do not pile up.
    if (bindings_.size() >= 2 * bindingsAtLastSweep_ + 64) {
        // Sweeping only once the list has doubled, plus 64, keeps the cost per bind low: after a
        // sweep that left 100, the next comes at 264 bindings.
        std::erase_if(bindings_, [](const TextBinding& b) { return !b.component; });
        bindingsAtLastSweep_ = bindings_.size();
    }
    bindings_.push_back(std::move(binding));
}

} // namespace lifesim
