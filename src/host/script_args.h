// Reads the words of one command, left to right. Every reader names what it wants, so a bad line
// fails with "expected <what>, found <word>" at the word's column.
#pragma once

#include "host/script_tokens.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct ScriptSyntaxError {
    int column;
    std::string message;
};

class ScriptArgs {
public:
    // tokens[first...] are the command's arguments; endColumn is where the line's code ends.
    ScriptArgs(const std::vector<ScriptToken>& tokens, size_t first, int endColumn);

    // The usage a syntax error shows; commands narrow it down as they read ("expect scene NAME").
    std::string usage;

    bool atEnd() const { return next_ >= tokens_.size(); }
    const ScriptToken* peek() const { return atEnd() ? nullptr : &tokens_[next_]; }

    std::string word(std::string_view what); // any word, quoted or not
    std::string objectPath(std::string_view what);
    double real(std::string_view what);          // any number
    double seconds(std::string_view what);       // a number, 0 or more
    long long count(std::string_view what);      // a whole number, 0 or more
    std::int32_t integer(std::string_view what); // a 32-bit integer
    bool boolean(std::string_view what);         // true or false
    void keyword(std::string_view keyword);      // exactly this unquoted word
    [[nodiscard]] bool acceptKeyword(std::string_view keyword);
    void end(); // nothing may follow

    // Throws a ScriptSyntaxError at the given word (or at the end of the line when null).
    [[noreturn]] void fail(const ScriptToken* at, std::string message) const;
    // "expected <what>, found <the word or the end of the line>"
    [[noreturn]] void expected(std::string_view what, const ScriptToken* found) const;

private:
    const ScriptToken& take(std::string_view what);

    const std::vector<ScriptToken>& tokens_;
    size_t next_;
    int endColumn_;
};

} // namespace lifesim
