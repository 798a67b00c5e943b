/*
 * Builds a table of texts by language from JSON files and answers lookups in it. Files on disk and
 * files built into the program take the same path: loadLanguageFolder and builtInLanguageTable
 * each give parseLanguageTable the list and a callback that opens a language by its code. The
 * parse reads the list, then each language's texts, and compares the keys last, once nothing else
 * went wrong. Problems gather as lines so that one run can name several, and the parse works on a
 * table of its own that replaces the caller's only when it found none. Filling arguments into a
 * text is a separate step on the text looked up.
 */
#include "engine/language_table.h"

#include "engine/data_limits.h"
#include "engine/file_read.h"
#include "engine/json_document.h"
#include "platform/text.h"

namespace lifesim {

// The pointer leads into the languages vector, so it holds only until that vector changes.
const LanguageTable::Language* LanguageTable::find(std::string_view code) const {
    for (const Language& language : languages)
        if (language.code == code) return &language;
    return nullptr;
}

// Null stands for an unknown language as well as for a missing key; there is no falling back to
// another language here. The pointer leads into the table's own map.
const std::string* LanguageTable::text(std::string_view code, std::string_view key) const {
    const Language* language = find(code);
    if (!language) return nullptr;
    auto it = language->texts.find(key);
    return it == language->texts.end() ? nullptr : &it->second;
}

namespace {

// A language code names a file: a few lowercase letters, maybe with a region ("pt-br").
bool validCode(std::string_view code) {
    // The code becomes part of a path in loadLanguageFolder. With only a-z and '-' it can hold
    // neither a dot nor a separator, so it stays a plain file name in that folder. Digits are
    // refused too: "pt-br" passes, "es-419" does not.
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    return true;
}

// Adds the file's texts to out and returns its error lines. A file that does not parse or is no
// object ends with one line; a value that is not a string is only skipped, so the rest are still
// checked.
std::vector<std::string> readTexts(const LanguageFile& file, LanguageTable::Language& out) {
    JsonDocument document;
    if (Status parsed = parseJsonDocument(file.text, document); !parsed)
        return {file.label + ": " + parsed.error()};
    const JsonValue root = document.root();
    if (!root.isObject()) return {file.label + ": expected an object of texts by key"};
    std::vector<std::string> errors;
    for (const JsonMember& member : root.membersByKey()) {
        if (!member.value.isString()) {
            errors.push_back(file.label + ": key " + shownText(member.key) +
                             ": expected a text (a string)");
            continue;
        }
        // The key and the text are views into document, which ends with this call, so both are
        // copied. The parse has already refused duplicate keys, so emplace drops nothing.
        out.texts.emplace(std::string(member.key), std::string(member.value.string()));
    }
    return errors;
}

} // namespace

std::vector<std::string>
parseLanguageTable(const LanguageFile& list,
                   const std::function<std::optional<LanguageFile>(std::string_view code)>& open,
                   LanguageTable& out) {
    JsonDocument document;
    if (Status parsed = parseJsonDocument(list.text, document); !parsed)
        return {list.label + ": " + parsed.error()};
    // Looking the key up before the root is known to be an object works because find() then gives
    // no value, for which isArray() is false.
    const JsonValue codes = document.root().find("languages");
    if (!document.root().isObject() || !codes.isArray() || codes.size() == 0)
        return {list.label + ": expected {\"languages\": [\"en\", ...]}, a list of language codes"};
    LanguageTable table;
    std::vector<std::string> errors;
    for (JsonValue code : codes.elements()) {
        if (!code.isString() || !validCode(code.string())) {
            // The element can be of any kind, so the message echoes it as JSON: string() would be
            // empty for a number or an object.
            errors.push_back(list.label +
                             ": expected a language code of lowercase letters, found " +
                             shownText(jsonText(code)));
            continue;
        }
        // Only languages already added are seen here. A code without a file was never added, so
        // listing it twice gives the missing-file line twice.
        if (table.find(code.string())) {
            errors.push_back(list.label + ": the language " + std::string(code.string()) +
                             " is listed twice");
            continue;
        }
        std::optional<LanguageFile> file = open(code.string());
        if (!file) {
            errors.push_back(list.label + ": the language " + std::string(code.string()) +
                             " has no file");
            continue;
        }
        LanguageTable::Language language{std::string(code.string()), file->label, {}};
        for (std::string& e : readTexts(*file, language)) errors.push_back(std::move(e));
        // A language with errors is added as well, so that a second listing of it is still
        // noticed; the errors keep the table from reaching out.
        table.languages.push_back(std::move(language));
    }
    // Every language holds every key of every other: the first language's keys are checked in
    // the others, and each other's in the first.
    if (errors.empty() && table.languages.size() > 1) {
        const LanguageTable::Language& first = table.languages.front();
        // Comparing each language with the first is enough, since sets of keys equal to the first
        // are equal to each other. With en, es and fr, a key that only en lacks gives two lines,
        // one from es and one from fr.
        for (size_t i = 1; i < table.languages.size(); ++i) {
            const LanguageTable::Language& other = table.languages[i];
            for (const auto& [key, text] : first.texts)
                if (!other.texts.count(key))
                    errors.push_back(other.file + ": no text for the key " + shownText(key) + " (" +
                                     first.file + " has it)");
            for (const auto& [key, text] : other.texts)
                if (!first.texts.count(key))
                    errors.push_back(first.file + ": no text for the key " + shownText(key) + " (" +
                                     other.file + " has it)");
        }
    }
    if (errors.empty()) out = std::move(table);
    return errors;
}

std::vector<std::string> loadLanguageFolder(const std::filesystem::path& dir, LanguageTable& out) {
    auto read = [](const std::filesystem::path& path,
                   std::vector<std::string>& errors) -> std::optional<LanguageFile> {
        std::string label = shownText(path.string(), 2 * kShownTextBytes);
        FileRead file = readRegularFile(path, limits::kDataFileBytes);
        if (file.status == FileRead::Status::Missing) return std::nullopt;
        if (!file.ok()) {
            errors.push_back(label + ": cannot be read: " + file.problem);
            // The failure has its line already. Answering nullopt instead would have
            // parseLanguageTable report the language as having no file.
            return LanguageFile{label, "{}"};
        }
        return LanguageFile{label, std::move(file.bytes)};
    };
    std::vector<std::string> errors;
    std::optional<LanguageFile> list = read(dir / "languages.json", errors);
    if (!list) return {};
    // The callback adds to errors while the parse runs, so the parse's own lines come back apart
    // and are appended after the read failures.
    std::vector<std::string> more = parseLanguageTable(
        *list,
        [&](std::string_view code) { return read(dir / (std::string(code) + ".json"), errors); },
        out);
    errors.insert(errors.end(), more.begin(), more.end());
    return errors;
}

// One pass over text: what an argument brings in goes straight to out and is not scanned, so an
// argument holding "{1}" stays as it is.
std::string fillArguments(std::string_view text, const std::vector<std::string_view>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            // At least one and at most two characters between the braces: "{}" and "{100}" stay as
            // written. In "Music: {0}%" the braces are at 7 and 9, the index is 0, and with the
            // argument "70" the result is "Music: 70%".
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + size_t(text[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        // When the place does not fit, only this one character is copied and the scan goes on
        // behind it, so "{{0}" still has its inner "{0}" filled.
        out += text[i];
    }
    return out;
}

const LanguageTable& builtInLanguageTable() {
    // Built once, at the first call; later calls get the same table, so references into it stay
    // valid while the program runs.
    static const LanguageTable table = [] {
        const std::vector<LanguageFile>& files = builtInLanguageFiles();
        auto named = [&](std::string_view label) -> std::optional<LanguageFile> {
            for (const LanguageFile& file : files)
                if (file.label == label) return file;
            return std::nullopt;
        };
        LanguageTable built;
        std::optional<LanguageFile> list = named("lang/languages.json");
        // The build's own files were checked by its tests; a table that does not read is empty.
        if (list)
            (void)parseLanguageTable(
                *list,
                [&](std::string_view code) { return named("lang/" + std::string(code) + ".json"); },
                built);
        return built;
    }();
    return table;
}

} // namespace lifesim
