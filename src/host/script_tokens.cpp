/*
 * Splits a script line into words in one pass from left to right, and writes text back as a quoted
 * word for messages. The two are counterparts: the four escapes the tokenizer reads are the ones
 * quoteScriptString writes, while other control characters come out in a form the tokenizer
 * refuses.
 */
#include "host/script_tokens.h"

#include "platform/text.h"
#include "platform/text.h"

namespace lifesim {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

ScriptLineTokens tokenizeScriptLine(std::string_view line) {
    ScriptLineTokens result;
    result.codeLength = line.size();
    // Words read before the fault stay in result.tokens, so a caller has to look at error first.
    auto fail = [&](size_t at, std::string message) {
        result.error = std::move(message);
        result.errorColumn = int(at) + 1;
        return result;
    };
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            // A # ends a bare word too: walk Boy#1 gives the words walk and Boy, with codeLength
            // 8.
            result.codeLength = i;
            break;
        }
        ScriptToken token;
        token.column = int(i) + 1;
        if (line[i] == '"') {
            // Set even when nothing stands between the quotes, so "" still yields a word, an empty
            // one.
            token.quoted = true;
            size_t start = i++;
            for (;;) {
                if (i >= line.size()) return fail(start, "this quoted text has no closing quote");
                char c = line[i++];
                if (c == '"') break;
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                if (i >= line.size()) return fail(start, "this quoted text has no closing quote");
                char e = line[i++];
                // i is already two past the backslash here, so i - 2 puts the error on the
                // backslash itself.
                if (e == '"' || e == '\\')
                    token.text += e;
                else if (e == 'n')
                    token.text += '\n';
                else if (e == 't')
                    token.text += '\t';
                else
                    return fail(i - 2, std::string("unknown escape \\") + e +
                                           " (known: \\\" \\\\ \\n \\t)");
            }
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                return fail(i, "expected a space after the closing quote");
        } else {
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"')
                    return fail(i, "a quote inside a word; put the whole word in quotes");
                token.text += line[i++];
            }
        }
        result.tokens.push_back(std::move(token));
    }
    return result;
}

std::string quoteScriptString(std::string_view text, std::size_t maxBytes) {
    std::string quoted = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = utf8CharacterLength(text, i);
        // The limit counts bytes of the source, not of the escaped output, and cuts only between
        // whole characters. "abcde" with a limit of 4 stops at i = 4 and becomes "abcd"... (5
        // bytes).
        if (i + length > maxBytes) break;
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            quoted += '\\', quoted += c;
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            quoted += escapeControlCharacters(text.substr(i, 1));
        else
            quoted += text.substr(i, length);
        i += length;
    }
    quoted += '"';
    if (i < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

} // namespace lifesim
