/*
 * Cuts script text into lines, has each line split into words, looks the first word up among the
 * commands and lets that entry's parse function turn the remaining words into a step. A bad line
 * adds one error and parsing goes on with the next, so a single pass reports the mistakes of many
 * lines. Commands that did parse stay in the result beside the errors, so a caller has to check
 * ok() before running them. loadScript sends a file's bytes down the same path.
 */
#include "host/script_parser.h"

#include "engine/data_limits.h"
#include "engine/file_read.h"
#include "platform/text.h"

#include "host/script_commands.h"
#include "host/script_tokens.h"

namespace lifesim {

namespace {

constexpr size_t kMaxErrors = 20;

std::string trimmed(std::string_view text) {
    // Once a first non-blank is found a last one exists too, so only begin needs the npos check.
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string commandNames() {
    std::string names;
    for (const CommandEntry& entry : scriptCommands())
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

} // namespace

ScriptParse parseScript(std::string_view text, std::string file,
                        const ScriptParseContext& context) {
    ScriptParse result;
    result.script.file = file;
    size_t skippedErrors = 0;
    auto error = [&](int line, int column, const std::string& message) {
        // A line reports at most one error, so 23 bad lines leave 20 messages and a closing "3
        // more errors not shown".
        if (result.errors.size() == kMaxErrors) {
            ++skippedErrors;
            return;
        }
        // Words of the script are quoted and cut where a message names them; whatever else of
        // the line reaches a message still shows no control character.
        result.errors.push_back(escapeControlCharacters(file) + ":" + std::to_string(line) + ":" +
                                std::to_string(column) + ": " + escapeControlCharacters(message));
    };
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a byte-order mark
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Without a final newline end is npos: substr then takes the rest and remove_prefix drops
        // all of it, which ends the loop.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        ScriptLineTokens words = tokenizeScriptLine(line);
        if (!words.error.empty()) {
            error(lineNumber, words.errorColumn, words.error);
            continue;
        }
        if (words.tokens.empty()) continue;
        const ScriptToken& first = words.tokens.front();
        // A quoted first word is not looked up, so "walk" in quotes counts as an unknown command.
        const CommandEntry* entry = first.quoted ? nullptr : findScriptCommand(first.text);
        if (!entry) {
            error(lineNumber, first.column,
                  "unknown command " + quoteScriptString(first.text, kShownTextBytes) +
                      " (commands: " + commandNames() + ")");
            continue;
        }
        // Stands outside the try because the handler still reads args.usage. The last argument is
        // the 1-based column just past the code: 5 for a bare walk.
        ScriptArgs args(words.tokens, 1, int(words.codeLength) + 1);
        args.usage = entry->usage;
        try {
            ScriptCommand command;
            command.line = lineNumber;
            command.source = trimmed(line.substr(0, words.codeLength));
            command.needsRunningGame = entry->needsRunningGame;
            command.step = entry->parse(args, context);
            result.script.commands.push_back(std::move(command));
        } catch (const ScriptSyntaxError& e) {
            error(lineNumber, e.column, e.message + " (usage: " + args.usage + ")");
        }
    }
    if (skippedErrors)
        result.errors.push_back(escapeControlCharacters(file) + ": " +
                                std::to_string(skippedErrors) + " more errors not shown");
    return result;
}

ScriptParse loadScript(const std::filesystem::path& file, const ScriptParseContext& context) {
    FileRead read = readRegularFile(file, limits::kScriptFileBytes);
    if (!read.ok()) {
        ScriptParse failed;
        failed.script.file = file.string();
        failed.errors.push_back(shownText(file.string(), 2 * kShownTextBytes) +
                                ": cannot be read: " + read.problem);
        return failed;
    }
    return parseScript(read.bytes, file.string(), context);
}

} // namespace lifesim
