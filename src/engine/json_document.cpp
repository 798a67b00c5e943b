#include "engine/json_document.h"

#include "engine/shown_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lifesim {

namespace {

using nlohmann::json;

// A parser of its own rather than the library's: it reads the text in spans instead of byte by
// byte, checks the limits as it goes, and builds the library's value directly. It accepts exactly
// the documents the library does (RFC 8259, well-formed UTF-8, an optional byte-order mark) and
// types numbers as the library does: a whole number without a sign as unsigned, with one as
// signed, either beyond 64 bits and every other number as a double. The json fuzz target checks
// it against the library.
class Parser {
public:
    Parser(std::string_view text, const JsonLimits& limits)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), limits_(limits) {}

    std::optional<JsonProblem> parse(json& root) {
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        if (std::string_view(p_, std::size_t(end_ - p_)).find('\0') != std::string_view::npos) {
            p_ = static_cast<const char*>(std::memchr(p_, 0, std::size_t(end_ - p_)));
            syntax("a NUL byte");
            return problem_;
        }
        json* slot = &root;
        for (;;) {
            if (!value(*slot)) return problem_;
            // The value is whole: close what it ends, or find where the next one goes.
            for (;;) {
                if (stack_.empty()) {
                    skipSpace();
                    if (p_ != end_) {
                        syntax("expected end of input");
                        return problem_;
                    }
                    return problem_ ? problem_ : duplicate_;
                }
                skipSpace();
                Frame& top = stack_.back();
                const char close = top.object ? '}' : ']';
                if (p_ < end_ && *p_ == close) {
                    ++p_;
                    stack_.pop_back();
                    continue;
                }
                if (p_ == end_ || *p_ != ',') {
                    syntax(top.object ? "expected ',' or '}' after a member of an object"
                                      : "expected ',' or ']' after an element of an array");
                    return problem_;
                }
                ++p_;
                slot = top.object ? member(top) : element(top);
                if (!slot) return problem_;
                break;
            }
        }
    }

private:
    struct Frame {
        json* value;
        bool object;
        const std::string* key = nullptr; // the key being read, in an object
    };

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool counted() {
        if (++values_ <= limits_.maxValues) return true;
        fail(JsonProblem::Kind::TooManyValues,
             "more than " + std::to_string(limits_.maxValues) + " values (the limit of a file)");
        return false;
    }

    // Reads one value into slot. A container is opened and left on the stack, with slot moved to
    // where its first entry goes, unless it is empty.
    bool value(json& slot) {
        json* target = &slot;
        for (;;) {
            skipSpace();
            if (p_ == end_) return syntax("unexpected end of input; expected a value");
            if (!counted()) return false;
            const char c = *p_;
            if (c == '{' || c == '[') {
                if (stack_.size() >= limits_.maxDepth)
                    return fail(JsonProblem::Kind::TooDeep,
                                "arrays and objects nested deeper than " +
                                    std::to_string(limits_.maxDepth) +
                                    " levels (the limit of a file)");
                ++p_;
                const bool object = c == '{';
                *target = object ? json::value_t::object : json::value_t::array;
                stack_.push_back({target, object});
                skipSpace();
                if (p_ < end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    stack_.pop_back();
                    return true;
                }
                target = object ? member(stack_.back()) : element(stack_.back());
                if (!target) return false;
                continue;
            }
            if (c == '"') {
                std::string text;
                if (!string(text)) return false;
                *target = std::move(text);
                return true;
            }
            if (c == '-' || (c >= '0' && c <= '9')) return number(*target);
            const std::string_view rest(p_, std::size_t(end_ - p_));
            if (rest.starts_with("true")) {
                p_ += 4;
                *target = true;
                return true;
            }
            if (rest.starts_with("false")) {
                p_ += 5;
                *target = false;
                return true;
            }
            if (rest.starts_with("null")) {
                p_ += 4;
                *target = nullptr;
                return true;
            }
            return syntax("expected a value");
        }
    }

    json* element(Frame& frame) {
        auto& array = frame.value->get_ref<json::array_t&>();
        array.emplace_back();
        return &array.back();
    }

    // Reads `"key":` and returns where its value goes.
    json* member(Frame& frame) {
        skipSpace();
        if (p_ == end_ || *p_ != '"') {
            syntax("expected a string as the key of an object member");
            return nullptr;
        }
        std::string key;
        if (!string(key)) return nullptr;
        skipSpace();
        if (p_ == end_ || *p_ != ':') {
            syntax("expected ':' after the key of an object member");
            return nullptr;
        }
        ++p_;
        auto& object = frame.value->get_ref<json::object_t&>();
        auto [it, inserted] = object.emplace(std::move(key), nullptr);
        frame.key = &it->first;
        if (!inserted && !duplicate_) {
            // Parsing goes on: a later syntax error is the one to report, and a caller that names
            // places by the document's own content needs the whole document.
            JsonPath at = containerPath();
            duplicate_ = JsonProblem{
                JsonProblem::Kind::DuplicateKey,
                "the key \"" + shownText(it->first) + "\" appears twice in " +
                    (at.empty() ? "the top-level object" : "the object at " + jsonPathText(at)),
                at, it->first};
        }
        return &it->second;
    }

    bool string(std::string& out) {
        ++p_; // the opening quote
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto byte = static_cast<unsigned char>(*p_);
                if (byte == '"' || byte == '\\' || byte < 0x20) break;
                if (byte < 0x80) {
                    ++p_;
                    continue;
                }
                std::size_t length =
                    wellFormedUtf8Length(std::string_view(p_, std::size_t(end_ - p_)), 0);
                if (length == 0) {
                    out.append(run, p_);
                    return syntax("invalid UTF-8 in a string");
                }
                p_ += length;
            }
            out.append(run, p_);
            if (p_ == end_) return syntax("a string without its closing quote");
            const char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c != '\\') return syntax("a control character in a string must be escaped");
            if (++p_ == end_) return syntax("a string without its closing quote");
            const char e = *p_++;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                long code = hex4();
                if (code < 0) return syntax("\\u must be followed by four hex digits");
                if (code >= 0xDC00 && code <= 0xDFFF)
                    return syntax("a low surrogate \\u escape without a high one before it");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return syntax("a high surrogate \\u escape must be followed by a low one");
                    p_ += 2;
                    long low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        return syntax("a high surrogate \\u escape must be followed by a low one");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default: --p_; return syntax("an unknown escape in a string");
            }
        }
    }

    long hex4() {
        if (end_ - p_ < 4) return -1;
        long code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        return code;
    }

    static void appendUtf8(std::string& out, long code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(json& target) {
        const char* start = p_;
        bool whole = true;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !digit(*p_)) return syntax("a number needs a digit");
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !digit(*p_)) return syntax("a number needs a digit after '.'");
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return syntax("a number needs a digit in its exponent");
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (whole) {
            if (*start == '-') {
                std::int64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    target = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    target = n;
                    return true;
                }
            }
        }
        // A double, as strtod reads it: rounded to nearest, tiny values to zero or a subnormal.
        const std::string token(start, p_);
        const double n = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(n))
            return syntax("number overflow parsing '" + shownText(token, 40) +
                          "' (beyond the range of a double)");
        target = n;
        return true;
    }

    JsonPath containerPath() const {
        JsonPath path;
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& frame = stack_[i];
            if (frame.object)
                path.push_back({frame.key ? *frame.key : std::string(), 0, false});
            else
                path.push_back({{}, frame.value->size() - 1, true});
        }
        return path;
    }

    bool syntax(const std::string& what) {
        const std::string_view before(begin_, std::size_t(std::min(p_, end_) - begin_));
        const std::size_t line = 1 + std::size_t(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column =
            before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        return fail(JsonProblem::Kind::Syntax, "not valid JSON: at line " + std::to_string(line) +
                                                   ", column " + std::to_string(column) + ": " +
                                                   what);
    }

    bool fail(JsonProblem::Kind kind, std::string what) {
        if (!problem_) {
            problem_ = JsonProblem{kind, std::move(what), containerPath(), {}};
            if (kind != JsonProblem::Kind::Syntax && !problem_->at.empty())
                problem_->what += " at " + jsonPathText(problem_->at);
        }
        return false;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const JsonLimits& limits_;
    std::vector<Frame> stack_;
    std::size_t values_ = 0;
    std::optional<JsonProblem> problem_;
    std::optional<JsonProblem> duplicate_;
};

} // namespace

std::optional<JsonProblem> parseJsonDocument(std::string_view text, json& out,
                                             const JsonLimits& limits) {
    json document;
    std::optional<JsonProblem> problem = Parser(text, limits).parse(document);
    if (!problem || problem->kind == JsonProblem::Kind::DuplicateKey) out = std::move(document);
    return problem;
}

std::string jsonPathText(const JsonPath& path) {
    if (path.empty()) return "the top level";
    std::string text;
    for (const JsonStep& step : path) {
        if (step.isIndex)
            text += "[" + std::to_string(step.index) + "]";
        else
            text += (text.empty() ? "" : ".") + step.key;
        if (text.size() > 4 * kShownTextBytes) break;
    }
    return shownText(text);
}

} // namespace lifesim
