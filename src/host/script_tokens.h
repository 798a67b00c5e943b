// The words of one script line. Words are separated by spaces or tabs; a word in double quotes may
// hold spaces and the escapes \" \\ \n \t; '#' outside quotes starts a comment that runs to the end
// of the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct ScriptToken {
    std::string text;
    bool quoted = false;
    int column = 1; // 1-based, where the word starts
};

struct ScriptLineTokens {
    std::vector<ScriptToken> tokens;
    size_t codeLength = 0; // bytes of the line before its comment
    std::string error;     // empty when the line could be split
    int errorColumn = 0;
};

ScriptLineTokens tokenizeScriptLine(std::string_view line);

// The text as a quoted script word, so that what a message shows can be pasted into a script.
// Other control characters than line breaks and tabs show as \xHH. Text past maxBytes is left
// out, the quote then followed by "... (N bytes)".
std::string quoteScriptString(std::string_view text, std::size_t maxBytes = std::string_view::npos);

} // namespace lifesim
