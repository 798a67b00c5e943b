#include "engine/progress_file.h"

#include "engine/json_document.h"
#include "platform/text.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace lifesim::progress_file {

using Json = nlohmann::json;

namespace {

// --- Keys -------------------------------------------------------------------------------------

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Reads one member of "values" or "byteKeys": its value, or what is wrong with it.
Result<std::int32_t> readValue(const std::string& shownKey, JsonValue value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.isUnsigned()) {
        const std::uint64_t number = value.unsignedNumber();
        if (number > std::uint64_t(kMax))
            return fail("the value of " + shownKey + " (" + jsonText(value) +
                        ") is out of 32-bit range");
        return std::int32_t(number);
    }
    if (value.isInteger()) {
        const std::int64_t number = value.signedNumber();
        if (number < kMin || number > kMax)
            return fail("the value of " + shownKey + " (" + jsonText(value) +
                        ") is out of 32-bit range");
        return std::int32_t(number);
    }
    return fail("the value of " + shownKey + " is not an integer but " +
                shownText(jsonText(value)));
}

// --- Members as written -------------------------------------------------------------------------

// The text of each member of the top-level object, in the order of the text: from its key's
// opening quote to the end of its value, exactly as it stands. Only for a text the parser has
// accepted, so it needs to know no more of JSON than where strings and nesting begin and end.
class MemberTexts {
public:
    explicit MemberTexts(std::string_view text) : text_(text) {}

    std::vector<std::string_view> read() {
        std::vector<std::string_view> members;
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3; // a byte order mark, as the parser allows
        skipSpace();
        ++at_; // the '{'
        for (;;) {
            skipSpace();
            if (at_ >= text_.size() || text_[at_] == '}') break;
            const size_t start = at_;
            skipString(); // the key
            skipSpace();
            ++at_; // the ':'
            skipSpace();
            skipValue();
            members.push_back(text_.substr(start, at_ - start));
            skipSpace();
            if (at_ < text_.size() && text_[at_] == ',') ++at_;
        }
        return members;
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    void skipString() {
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_)
            if (text_[at_] == '\\') ++at_;
        ++at_;
    }
    void skipValue() {
        if (at_ >= text_.size()) return;
        if (text_[at_] == '"') return skipString();
        if (text_[at_] == '{' || text_[at_] == '[') {
            size_t depth = 0;
            do {
                const char c = text_[at_];
                if (c == '"') {
                    skipString();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++at_;
            } while (depth > 0 && at_ < text_.size());
            return;
        }
        while (at_ < text_.size() &&
               std::string_view(",}] \t\n\r").find(text_[at_]) == std::string_view::npos)
            ++at_;
    }

    std::string_view text_;
    size_t at_ = 0;
};

} // namespace

// --- File contents ----------------------------------------------------------------------------

// Written out directly rather than built as a JSON object: the header comes first, the keys in the
// map's order, one a line, and the cost stays linear in the number of keys (nlohmann's
// insertion-ordered object looks each new key up one by one).
std::string serialize(const Values& values, const Others& others) {
    std::string text, byteKeys;
    for (const auto& [key, value] : values) {
        const bool utf8 = isWellFormedUtf8(key);
        std::string& out = utf8 ? text : byteKeys;
        out += out.empty() ? "\n    " : ",\n    ";
        out += utf8 ? Json(key).dump() : '"' + toHex(key) + '"';
        out += ": ";
        out += std::to_string(value);
    }
    auto member = [](std::string_view name, const std::string& body) {
        return ",\n  \"" + std::string(name) + "\": {" + body + (body.empty() ? "}" : "\n  }");
    };
    std::string document = "{\n  \"format\": " + Json(kFormat).dump() +
                           ",\n  \"version\": " + std::to_string(kVersion) + member("values", text);
    if (!byteKeys.empty()) document += member("byteKeys", byteKeys);
    for (const auto& [name, text] : others) document += ",\n  " + text;
    return document + "\n}\n";
}

// Parses the whole file into values, or fails with what is wrong with it. Nothing of a bad file
// is taken: values is filled only on success.
Status parse(std::string_view bytes, Values& values, Others& others) {
    if (bytes.empty()) return fail("the file is empty");
    JsonDocument parsed;
    JsonProblem found;
    if (!parseJsonDocument(bytes, parsed, {}, &found)) {
        const JsonProblem* problem = &found;
        // "...: it is not valid JSON: ...", "...: the key "values" appears twice ...",
        // "...: it holds more than N values ..."
        if (problem->kind == JsonProblem::Kind::DuplicateKey) return fail(problem->what);
        if (problem->kind == JsonProblem::Kind::Syntax || problem->what.starts_with("a "))
            return fail("it is " + problem->what);
        return fail("it holds " + problem->what);
    }
    const JsonValue document = parsed.root();
    if (!document.isObject()) return fail("the top level is not a JSON object");
    const JsonValue format = document.find("format");
    if (!format.isString() || format.string() != kFormat)
        return fail("\"format\" is not \"" + std::string(kFormat) + "\"");
    const JsonValue version = document.find("version");
    if (!version.isInteger()) return fail("\"version\" is missing or not an integer");
    if (version.signedNumber() != kVersion)
        return fail("version " + jsonText(version) +
                    " is not supported (this build reads version " + std::to_string(kVersion) +
                    ")");
    const JsonValue text = document.find("values");
    if (!text.isObject()) return fail("\"values\" is missing or not an object");

    Values loaded;
    for (const auto& [key, value] : text.membersByKey()) {
        Result<std::int32_t> number = readValue("key " + shownText(Json(key).dump()), value);
        if (!number) return number.status();
        loaded[std::string(key)] = *number;
    }
    if (const JsonValue byteKeys = document.find("byteKeys")) {
        if (!byteKeys.isObject()) return fail("\"byteKeys\" is not an object");
        for (const auto& [hex, value] : byteKeys.membersByKey()) {
            const auto key = fromHex(hex);
            if (!key) return fail("byte key " + shownText(Json(hex).dump()) + " is not hex");
            Result<std::int32_t> number = readValue("byte key " + shownText(hex), value);
            if (!number) return number.status();
            // Two members for one key: whichever were taken, the other's value would be lost.
            if (!loaded.emplace(*key, *number).second)
                return fail(
                    "byte key " + shownText(Json(hex).dump()) +
                    " names a key that another member already holds (" +
                    (text.find(*key) ? "in \"values\"" : "another spelling in \"byteKeys\"") + ")");
        }
    }
    // Members this version does not know are kept as their text stands, to be written back.
    Others kept;
    const std::vector<std::string_view> texts = MemberTexts(bytes).read();
    size_t index = 0;
    for (const auto& [name, value] : document.members()) {
        (void)value; // its text is what is kept
        const std::string_view written = index < texts.size() ? texts[index] : std::string_view();
        ++index;
        if (name != "format" && name != "version" && name != "values" && name != "byteKeys")
            kept.emplace(name, std::string(written));
    }
    values = std::move(loaded);
    others = std::move(kept);
    return {};
}

} // namespace lifesim::progress_file
