/*
 * Turns the words of one command into typed values with a cursor that moves from left to right. A
 * reader takes the token under the cursor, converts it and checks its range; a misfit throws a
 * ScriptSyntaxError with a column, so a value that is returned has passed its check. Optional
 * words are tried with acceptKeyword, which leaves the cursor alone when the word is a different
 * one. Calling end() last refuses words left over.
 */
#include "host/script_args.h"

#include "platform/text.h"

#include "host/number_parse.h"

namespace lifesim {

// The tokens are kept by reference, so the vector must outlive this reader and stay unchanged
// while pointers from peek() are in use.
ScriptArgs::ScriptArgs(const std::vector<ScriptToken>& tokens, size_t first, int endColumn)
    : tokens_(tokens), next_(first), endColumn_(endColumn) {}

void ScriptArgs::fail(const ScriptToken* at, std::string message) const {
    throw ScriptSyntaxError{at ? at->column : endColumn_, std::move(message)};
}

void ScriptArgs::expected(std::string_view what, const ScriptToken* found) const {
    fail(found, "expected " + std::string(what) + ", found " +
                    (found ? quoteScriptString(found->text, kShownTextBytes)
                           : std::string("the end of the line")));
}

const ScriptToken& ScriptArgs::take(std::string_view what) {
    // expected() does not return, so the index below is in range.
    if (atEnd()) expected(what, nullptr);
    return tokens_[next_++];
}

std::string ScriptArgs::word(std::string_view what) {
    return take(what).text;
}

std::string ScriptArgs::objectPath(std::string_view what) {
    const ScriptToken& token = take(what);
    std::string_view path = token.text;
    // Canvas/Menu passes; /Canvas, Canvas/ and Canvas//Menu do not, because each would hold an
    // empty name.
    bool wellFormed = !path.empty() && !path.starts_with('/') && !path.ends_with('/') &&
                      path.find("//") == std::string_view::npos;
    if (!wellFormed) expected(std::string(what) + " (names joined by /)", &token);
    return token.text;
}

double ScriptArgs::real(std::string_view what) {
    const ScriptToken& token = take(what);
    auto value = parseReal(token.text);
    if (!value) expected(std::string(what) + " (a number)", &token);
    return *value;
}

double ScriptArgs::seconds(std::string_view what) {
    const ScriptToken& token = take(what);
    auto value = parseReal(token.text);
    if (!value || *value < 0) expected(std::string(what) + " (seconds, 0 or more)", &token);
    return *value;
}

long long ScriptArgs::count(std::string_view what) {
    const ScriptToken& token = take(what);
    auto value = parseInteger<long long>(token.text);
    if (!value || *value < 0) expected(std::string(what) + " (a whole number, 0 or more)", &token);
    return *value;
}

std::int32_t ScriptArgs::integer(std::string_view what) {
    const ScriptToken& token = take(what);
    // A number too large for the type counts as a parse failure, so 2147483648 is refused here and
    // does not wrap to a negative value.
    auto value = parseInteger<std::int32_t>(token.text);
    if (!value) expected(std::string(what) + " (a 32-bit whole number)", &token);
    return *value;
}

bool ScriptArgs::boolean(std::string_view what) {
    const ScriptToken& token = take(what);
    // Quoting makes a word plain text, so "true" in quotes is not accepted as a truth value.
    if (!token.quoted && token.text == "true") return true;
    if (!token.quoted && token.text == "false") return false;
    expected(std::string(what) + " (true or false)", &token);
}

void ScriptArgs::keyword(std::string_view keyword) {
    if (!acceptKeyword(keyword)) expected("\"" + std::string(keyword) + "\"", peek());
}

bool ScriptArgs::acceptKeyword(std::string_view keyword) {
    const ScriptToken* token = peek();
    // A quoted word is no keyword. This lets a script name an object that is spelt like one: press
    // "label" goes on to read a path.
    if (!token || token->quoted || token->text != keyword) return false;
    ++next_;
    return true;
}

void ScriptArgs::end() {
    if (!atEnd())
        fail(peek(), "unexpected " + quoteScriptString(peek()->text, kShownTextBytes) +
                         " after the command");
}

} // namespace lifesim
