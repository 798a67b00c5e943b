// The language table of a data folder: data/lang/languages.json lists the language codes (the
// first is the default), and data/lang/<code>.json holds each language's texts by key:
//
//   languages.json   {"languages": ["en", "es"]}
//   en.json          {"menu.play": "Play", "settings.music": "Music: {0}%"}
//
// Every language holds the same keys: a key one file has and another lacks refuses the table,
// with a line naming the file and the key. Nothing of a broken table is kept.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct LanguageTable {
    struct Language {
        std::string code;
        std::string file; // the file it came from, for messages
        std::map<std::string, std::string, std::less<>> texts;
    };
    std::vector<Language> languages; // in the order of languages.json

    const Language* find(std::string_view code) const;
    // The text of key in the language, or null when it has none.
    const std::string* text(std::string_view code, std::string_view key) const;
};

// One file of a table, as read: its name for messages and its bytes.
struct LanguageFile {
    std::string label;
    std::string text;
};

// Reads a table from the list file and, for each code it lists, the file that open answers
// (none: the file is missing). The result is every error, one a line; out is set only on none.
std::vector<std::string>
parseLanguageTable(const LanguageFile& list,
                   const std::function<std::optional<LanguageFile>(std::string_view code)>& open,
                   LanguageTable& out);

// Reads dir/languages.json and the files it names. A data folder without the folder keeps the
// table it had; that is no error.
std::vector<std::string> loadLanguageFolder(const std::filesystem::path& dir, LanguageTable& out);

// "{0}", "{1}"... in text replaced by the arguments; a number with no argument stays as written.
std::string fillArguments(std::string_view text, const std::vector<std::string_view>& args);

// The game's own table, built into the program from data/lang (the build writes the files'
// bytes into builtInLanguageFiles), for worlds made without a data folder of their own.
const std::vector<LanguageFile>& builtInLanguageFiles();
const LanguageTable& builtInLanguageTable();

} // namespace lifesim
