/*
 * Turns JSON text into a flat array of nodes in the order of the text, plus one buffer of
 * unescaped strings, and reads values back out of them. The parser appends nodes as it goes, keeps
 * the containers still open on a stack of its own, and on closing one fixes its span and links its
 * keys in byte order. The accessors then walk the nodes by position, so where a node stands is
 * part of its meaning. parseJsonDocument joins the two and decides which failures still hand over
 * a document.
 */
#include "engine/json_document.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace lifesim {

// Anything but an integer gives 0, a Double included. The cast keeps the 64 bits of an Unsigned,
// so a value above the int64 range comes out negative: 18446744073709551615 reads as -1.
std::int64_t JsonValue::signedNumber() const {
    if (is(JsonKind::Signed)) return node_->signedNumber;
    if (is(JsonKind::Unsigned)) return static_cast<std::int64_t>(node_->unsignedNumber);
    return 0;
}

// Integers beyond 2^53 are rounded to a double here; a caller that needs them exact must read them
// as integers. A value that is not a number gives 0.
double JsonValue::number() const {
    switch (kind()) {
    case JsonKind::Unsigned: return static_cast<double>(node_->unsignedNumber);
    case JsonKind::Signed: return static_cast<double>(node_->signedNumber);
    case JsonKind::Double: return node_->doubleNumber;
    default: return 0;
    }
}

// Converts straight from the stored kind instead of going through number(): a large integer
// rounded first to double and then to float could land on a different float than one rounded once.
float JsonValue::floatNumber() const {
    switch (kind()) {
    case JsonKind::Unsigned: return static_cast<float>(node_->unsignedNumber);
    case JsonKind::Signed: return static_cast<float>(node_->signedNumber);
    case JsonKind::Double: return static_cast<float>(node_->doubleNumber);
    default: return 0;
    }
}

// Nodes are not indexed by element, so this steps over every earlier sibling, and a loop over
// indexes costs quadratic time where elements() walks once. A wrong kind or an index past the end
// gives an empty value.
JsonValue JsonValue::operator[](std::size_t index) const {
    if (!isArray() || index >= node_->count) return {};
    JsonValue at(node_ + 1, strings_);
    for (std::size_t i = 0; i < index; ++i) at = JsonValue(at.next(), strings_);
    return at;
}

// A linear search in the order of the text. A document with a duplicate key is still handed out,
// and there the first of the two members is the one found.
JsonValue JsonValue::find(std::string_view key) const {
    if (!isObject()) return {};
    for (JsonMember member : members())
        if (member.key == key) return member.value;
    return {};
}

// A value of another kind becomes an empty JsonValue, so looping over it runs zero times and
// callers need no kind check first.
JsonElements JsonValue::elements() const {
    return JsonElements(isArray() ? *this : JsonValue());
}

JsonMembers JsonValue::members() const {
    return JsonMembers(isObject() ? *this : JsonValue());
}

// Follows the links made by linkByKey, so members come in the byte order of their keys, not in the
// order of the text.
JsonMembersByKey JsonValue::membersByKey() const {
    return JsonMembersByKey(isObject() ? *this : JsonValue());
}

// The first element is the node right after the array's own. An empty array has to be caught
// first, because the node after it belongs to something else or lies past the end.
JsonElements::iterator JsonElements::begin() const {
    if (array_.size() == 0) return end();
    return {JsonValue(array_.node_ + 1, array_.strings_), array_.size()};
}

// The node after the object's own is its first key, and each key is followed directly by its
// value.
JsonMembers::iterator JsonMembers::begin() const {
    if (object_.size() == 0) return end();
    return {JsonValue(object_.node_ + 1, object_.strings_), object_.size()};
}

// A parser of its own rather than the library's: it reads the text in spans instead of byte by
// byte, checks the limits as it goes, and writes the nodes of the document in the order of the
// text. It accepts exactly the documents the JSON library does and types numbers as the library
// does; the json fuzz target checks it against the library.
class JsonParser {
public:
    JsonParser(std::string_view text, const JsonLimits& limits, JsonDocument& out)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), limits_(limits),
          nodes_(out.nodes_) {
        // Unescaping never makes a string longer than its source, so a buffer the size of the text
        // holds them all and the writes need no bounds checks. It never moves during the parse, so
        // views of keys into it stay valid.
        out.strings_ =
            std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(text.size(), 1));
        strings_ = out.strings_.get();
        // A scene file has a node in about every six bytes; the array grows if there are more.
        nodes_.reserve(std::min(text.size() / 4 + 16, 2 * limits.maxValues + 1));
    }

    // Works without recursion, so nesting uses the heap and not the call stack. For [1,{"a":2}],
    // value() opens the array and reads 1; the inner loop takes the comma and counts a second
    // element; value() opens the object, reads its key and 2; the inner loop then closes both
    // containers and finds the stack empty.
    std::optional<JsonProblem> parse() {
        // Node indexes and string offsets are 32 bits wide, and the largest value is reserved for
        // kNone.
        if (std::uint64_t(end_ - p_) >= std::numeric_limits<std::uint32_t>::max()) {
            fail(JsonProblem::Kind::TooManyValues, "a document of 4 GiB or more");
            return problem_;
        }
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        // The whole text is searched before parsing starts, so a NUL is reported ahead of a syntax
        // error that stands earlier. Moving p_ onto it makes syntax() give its line and column.
        if (std::string_view(p_, std::size_t(end_ - p_)).find('\0') != std::string_view::npos) {
            p_ = static_cast<const char*>(std::memchr(p_, 0, std::size_t(end_ - p_)));
            syntax("a NUL byte");
            return problem_;
        }
        for (;;) {
            if (!value()) return problem_;
            // The value is whole: close what it ends, or find where the next one goes.
            for (;;) {
                if (stack_.empty()) {
                    skipSpace();
                    if (p_ != end_) {
                        syntax("expected end of input");
                        return problem_;
                    }
                    // A duplicate key is returned only here, once the whole text has proved well
                    // formed; a failure met later in the text has already returned in its place.
                    return problem_ ? problem_ : duplicate_;
                }
                skipSpace();
                Frame& top = stack_.back();
                const char close = top.object ? '}' : ']';
                if (p_ < end_ && *p_ == close) {
                    ++p_;
                    // This pops the frame that top refers to, so top must not be used again before
                    // the loop takes the new back of the stack.
                    closeTop();
                    continue;
                }
                if (p_ == end_ || *p_ != ',') {
                    syntax(top.object ? "expected ',' or '}' after a member of an object"
                                      : "expected ',' or ']' after an element of an array");
                    return problem_;
                }
                ++p_;
                // After a comma another entry must follow; a closing bracket is not looked for
                // again. So [1,] fails in value() and {"a":1,} fails in member().
                if (top.object ? !member(top) : !element(top)) return problem_;
                break;
            }
        }
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // The bytes a string holds as they are: ASCII but the quote, the backslash and controls.
    static constexpr auto kPlain = [] {
        // Bytes from 0x80 up stay false, which sends them out of the fast copy loop to be checked
        // as UTF-8. 0x7F counts as plain, since JSON bars only the controls below 0x20.
        std::array<bool, 256> plain{};
        for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
        return plain;
    }();
    // Objects up to this many members are searched for a duplicate key member by member; a
    // bigger one keeps its keys in a set.
    static constexpr std::uint32_t kKeysSearched = 8;

    // One open container. It holds the index of its node, not a pointer, because nodes_ may
    // reallocate as entries are added.
    struct Frame {
        std::uint32_t node;
        bool object;
        std::uint32_t key = kNone; // the node of the key being read, in an object
        // Stays null until the object outgrows kKeysSearched. The views point into the string
        // buffer.
        std::unique_ptr<std::unordered_set<std::string_view>> keys;
    };

    void skipSpace() {
        const char* p = p_; // a local: the writes of strings cannot move it
        while (p < end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        p_ = p;
    }

    // Counts scalars and containers but not keys, so an object of scalars has about twice as many
    // nodes as counted values; the reserve in the constructor allows for that.
    bool counted() {
        if (++values_ <= limits_.maxValues) return true;
        fail(JsonProblem::Kind::TooManyValues,
             "more than " + std::to_string(limits_.maxValues) + " values (the limit of a file)");
        return false;
    }

    // The reference is good only until the next push, which may move the array.
    JsonNode& push(JsonKind kind) {
        JsonNode& node = nodes_.emplace_back();
        node.kind = kind;
        return node;
    }

    void closeTop() {
        const std::uint32_t at = stack_.back().node;
        // The span counts the container's own node and everything inside it: [1,2] has a span of
        // 3. It must be set before the enclosing object closes, as linkByKey uses it there to jump
        // over this value.
        nodes_[at].container.span = std::uint32_t(nodes_.size()) - at;
        if (stack_.back().object) linkByKey(at);
        stack_.pop_back();
    }

    // Bytes compared as unsigned, as std::string_view compares them; most keys differ in the
    // first.
    static bool keyBefore(std::string_view a, std::string_view b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }

    std::string_view keyOf(std::uint32_t node) const {
        return std::string_view(strings_ + nodes_[node].text.offset, nodes_[node].count);
    }

    // Links the keys of the object at node `at` in the order of their bytes.
    void linkByKey(std::uint32_t at) {
        JsonNode& object = nodes_[at];
        if (object.count == 0) return;
        byKey_.clear();
        // Hops from key to key: past the key itself, then past its value with all it contains. A
        // key at 1 whose value is an array of span 3 puts the next key at 1 + 1 + 3 = 5.
        for (std::uint32_t key = at + 1; byKey_.size() < object.count;) {
            byKey_.push_back(key);
            const JsonNode& value = nodes_[key + 1];
            key += 1 + (value.kind == JsonKind::Array || value.kind == JsonKind::Object
                            ? value.container.span
                            : 1);
        }
        // Both sorts below are stable under this strict comparison, so equal keys keep the order
        // of the text.
        auto before = [this](std::uint32_t a, std::uint32_t b) {
            return keyBefore(keyOf(a), keyOf(b));
        };
        if (byKey_.size() <= 16) {
            // By insertion: objects in scene data are small, and their keys often already sorted.
            for (std::size_t i = 1; i < byKey_.size(); ++i) {
                const std::uint32_t key = byKey_[i];
                std::size_t j = i;
                for (; j > 0 && before(key, byKey_[j - 1]); --j) byKey_[j] = byKey_[j - 1];
                byKey_[j] = key;
            }
        } else {
            std::stable_sort(byKey_.begin(), byKey_.end(), before);
        }
        // Links are offsets from the object's node, and 0 ends the chain, since no key can stand
        // at the object itself. For {"b":1,"a":2} at node 10 the keys are at 11 and 13: firstByKey
        // is 3, the link of "a" is 1 and that of "b" is 0.
        object.container.firstByKey = byKey_.front() - at;
        for (std::size_t i = 0; i < byKey_.size(); ++i)
            nodes_[byKey_[i]].text.nextByKey = i + 1 < byKey_.size() ? byKey_[i + 1] - at : 0;
    }

    // Reads one value onto the end of the nodes. A container is opened and left on the stack,
    // with the parser where its first entry goes, unless it is empty.
    bool value() {
        // Each turn that opens a container goes on to its first entry, so [[1 takes three turns.
        // It returns true only with a finished value: a scalar or an empty container.
        for (;;) {
            skipSpace();
            if (p_ == end_) return syntax("unexpected end of input; expected a value");
            if (!counted()) return false;
            const char c = *p_;
            if (c == '{' || c == '[') {
                // Checked before the new container is pushed: with a limit of 2, [[1]] passes and
                // a third level fails even if it is empty.
                if (stack_.size() >= limits_.maxDepth)
                    return fail(JsonProblem::Kind::TooDeep,
                                "arrays and objects nested deeper than " +
                                    std::to_string(limits_.maxDepth) +
                                    " levels (the limit of a file)");
                ++p_;
                const bool object = c == '{';
                stack_.push_back({std::uint32_t(nodes_.size()), object, kNone, nullptr});
                push(object ? JsonKind::Object : JsonKind::Array).container.span = 1;
                skipSpace();
                // The one place where a container may close without an entry before the bracket.
                // It is closed here because going on to member() or element() would demand one.
                if (p_ < end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    closeTop();
                    return true;
                }
                if (object ? !member(stack_.back()) : !element(stack_.back())) return false;
                continue;
            }
            if (c == '"') {
                std::uint32_t offset = 0, length = 0;
                if (!string(offset, length)) return false;
                JsonNode& node = push(JsonKind::String);
                node.text.offset = offset;
                node.count = length;
                return true;
            }
            if (c == '-' || (c >= '0' && c <= '9')) return number();
            const std::string_view rest(p_, std::size_t(end_ - p_));
            // Only the prefix is compared. In a text like truex the x is left over, and parse()
            // rejects it as neither a separator nor the end of input.
            if (rest.starts_with("true")) {
                p_ += 4;
                push(JsonKind::Boolean).boolean = true;
                return true;
            }
            if (rest.starts_with("false")) {
                p_ += 5;
                push(JsonKind::Boolean).boolean = false;
                return true;
            }
            if (rest.starts_with("null")) {
                p_ += 4;
                push(JsonKind::Null);
                return true;
            }
            return syntax("expected a value");
        }
    }

    // Counts the element before it is read, so while it is being read its index is count - 1,
    // which containerPath() relies on. Always true, to pair with member().
    bool element(Frame& frame) {
        ++nodes_[frame.node].count;
        return true;
    }

    // Reads `"key":`, leaving the parser where its value goes.
    bool member(Frame& frame) {
        skipSpace();
        if (p_ == end_ || *p_ != '"')
            return syntax("expected a string as the key of an object member");
        std::uint32_t offset = 0, length = 0;
        if (!string(offset, length)) return false;
        skipSpace();
        if (p_ == end_ || *p_ != ':')
            return syntax("expected ':' after the key of an object member");
        ++p_;
        const std::uint32_t keyNode = std::uint32_t(nodes_.size());
        JsonNode& node = push(JsonKind::String);
        node.text.offset = offset;
        node.count = length;
        // The member is counted before its value exists; seenBefore() expects the newest key to be
        // the last one counted.
        ++nodes_[frame.node].count;
        frame.key = keyNode;
        const std::string_view key(strings_ + offset, length);
        // Only the first duplicate is kept. After it the check is skipped for the rest of the
        // document.
        if (!duplicate_ && seenBefore(frame, key)) {
            // Parsing goes on: a later syntax error is the one to report, and a caller that names
            // places by the document's own content needs the whole document.
            JsonPath at = containerPath();
            // The path leads to the object that holds the key, not to the key: in
            // {"a":{"b":1,"b":2}} it is a.
            duplicate_ = JsonProblem{
                JsonProblem::Kind::DuplicateKey,
                "the key \"" + shownText(key) + "\" appears twice in " +
                    (at.empty() ? "the top-level object" : "the object at " + jsonPathText(at)),
                at, std::string(key)};
        }
        return true;
    }

    // Whether an earlier member of the frame's object has the key (the one just read is the
    // object's last).
    bool seenBefore(Frame& frame, std::string_view key) {
        // Up to eight members, the newest included, are compared one by one. The ninth builds the
        // set from the eight before it, and from then on a single insert answers.
        if (frame.keys) return !frame.keys->insert(key).second;
        const JsonNode& object = nodes_[frame.node];
        const bool search = object.count <= kKeysSearched;
        if (!search) frame.keys = std::make_unique<std::unordered_set<std::string_view>>();
        // Leaves out the newest key, which would otherwise match itself. With a count of 3 the
        // loop compares two members and breaks at the third.
        std::uint32_t earlier = object.count - 1;
        for (JsonMember member : JsonValue(&object, strings_).members()) {
            if (earlier-- == 0) break;
            if (!search)
                frame.keys->insert(member.key);
            else if (member.key == key)
                return true;
        }
        return !search && !frame.keys->insert(key).second;
    }

    // Reads a string into the document's buffer.
    bool string(std::uint32_t& offset, std::uint32_t& length) {
        ++p_; // the opening quote
        char* const start = strings_ + used_;
        char* out = start;
        // Strings lie end to end with no terminator, so the length is needed to read one back. The
        // space is claimed only when the closing quote is reached.
        auto done = [&] {
            offset = std::uint32_t(start - strings_);
            length = std::uint32_t(out - start);
            used_ += length;
        };
        for (;;) {
            // Plain ASCII copied as it is read, in locals the writes cannot alias.
            const char* p = p_;
            char* o = out;
            while (p < end_ && kPlain[static_cast<unsigned char>(*p)]) *o++ = *p++;
            p_ = p;
            out = o;
            if (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80) {
                // Measures a single sequence, copies it unchanged and returns to the fast loop; 0
                // means the bytes are malformed.
                std::size_t bytes =
                    wellFormedUtf8Length(std::string_view(p_, std::size_t(end_ - p_)), 0);
                if (bytes == 0) return syntax("invalid UTF-8 in a string");
                std::memcpy(out, p_, bytes);
                out += bytes;
                p_ += bytes;
                continue;
            }
            if (p_ == end_) return syntax("a string without its closing quote");
            const char c = *p_;
            if (c == '"') {
                ++p_;
                done();
                return true;
            }
            // Quote, plain ASCII, high bytes and the end of the text are dealt with above, so
            // anything here but a backslash is a byte below 0x20.
            if (c != '\\') return syntax("a control character in a string must be escaped");
            if (++p_ == end_) return syntax("a string without its closing quote");
            const char e = *p_++;
            switch (e) {
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            case '/': *out++ = '/'; break;
            case 'b': *out++ = '\b'; break;
            case 'f': *out++ = '\f'; break;
            case 'n': *out++ = '\n'; break;
            case 'r': *out++ = '\r'; break;
            case 't': *out++ = '\t'; break;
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
                    // Also catches the -1 that hex4() gives for bad digits.
                    if (low < 0xDC00 || low > 0xDFFF)
                        return syntax("a high surrogate \\u escape must be followed by a low one");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                out = appendUtf8(out, code);
                break;
            }
            // Steps back so that the reported column is that of the unknown letter, not of the
            // byte after it.
            default: --p_; return syntax("an unknown escape in a string");
            }
        }
    }

    // Returns 0 to 0xFFFF, leaving p_ after the fourth digit, or -1 when the text ends too soon or
    // a digit is not hex.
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

    // An escape is never shorter than the UTF-8 it stands for, so the buffer has room for it.
    static char* appendUtf8(char* out, long code) {
        // The first byte tells the length and each later one carries six bits: 0xE9 becomes 0xC3
        // 0xA9. A six-byte escape gives at most three bytes, a twelve-byte pair four.
        if (code < 0x80) {
            *out++ = char(code);
        } else if (code < 0x800) {
            *out++ = char(0xC0 | (code >> 6));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
        return out;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number() {
        const char* start = p_;
        // Cleared by a fraction or an exponent, so 1.0 and 1e2 become Double even though their
        // values are whole.
        bool whole = true;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !digit(*p_)) return syntax("a number needs a digit");
        // A leading zero stands alone: 012 ends after the 0, and parse() then rejects the 1.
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
            // The sign picks the kind, not the size: 5 is Unsigned, -5 is Signed, and -0 is a
            // Signed 0. An integer too big for its 64 bits, such as 18446744073709551616, falls
            // through and becomes a Double.
            if (*start == '-') {
                std::int64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    push(JsonKind::Signed).signedNumber = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    push(JsonKind::Unsigned).unsignedNumber = n;
                    return true;
                }
            }
        }
        // A double, rounded to nearest, tiny values to zero or a subnormal as strtod reads them.
        double n = 0;
        // from_chars reports overflow and underflow with the same error, so strtod, which needs a
        // terminated copy, tells them apart: 1e-999 is accepted as 0, while 1e999 gives infinity
        // and is refused.
        const std::from_chars_result read = std::from_chars(start, p_, n);
        if (read.ec != std::errc() || read.ptr != p_) {
            const std::string token(start, p_);
            n = std::strtod(token.c_str(), nullptr);
            if (!std::isfinite(n))
                return syntax("number overflow parsing '" + shownText(token, 40) +
                              "' (beyond the range of a double)");
        }
        push(JsonKind::Double).doubleNumber = n;
        return true;
    }

    // The steps from the top level to the innermost open container. Each outer frame gives the
    // step to the next one, so the last frame adds none. Inside the object of {"a":[1,{ the steps
    // are the key a and the index 1.
    JsonPath containerPath() const {
        JsonPath path;
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& frame = stack_[i];
            if (frame.object) {
                path.push_back(
                    {frame.key == kNone ? std::string() : std::string(keyOf(frame.key)), 0, false});
            } else {
                path.push_back({{}, nodes_[frame.node].count - 1, true});
            }
        }
        return path;
    }

    // Line and column are worked out only on failure, by counting the text before p_. Both start
    // at 1 and the column counts bytes; right after a newline it is 1.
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

    // The first problem wins and later ones are dropped. Always false, so that callers can return
    // it directly. Limit problems get their path added to the message, while syntax errors already
    // carry a line and column.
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
    // A reference, as is nodes_: the limits and the document must outlive the parser.
    const JsonLimits& limits_;
    std::vector<JsonNode>& nodes_;
    char* strings_ = nullptr;
    std::size_t used_ = 0;
    std::vector<Frame> stack_;
    std::vector<std::uint32_t> byKey_; // the keys of the object being closed
    std::size_t values_ = 0;
    // A problem here ends the parse; duplicate_ is only noted and lets it run on.
    std::optional<JsonProblem> problem_;
    std::optional<JsonProblem> duplicate_;
};

// A duplicate key fills out and still returns a failure, so a caller that tolerates duplicates can
// look at the kind in problem and use the document. After any other failure out is as it was.
// problem may be null and is written only on failure.
Status parseJsonDocument(std::string_view text, JsonDocument& out, const JsonLimits& limits,
                         JsonProblem* problem) {
    // Parsed into a local, so that a failed parse cannot leave out half filled.
    JsonDocument document;
    std::optional<JsonProblem> found = JsonParser(text, limits, document).parse();
    if (!found || found->kind == JsonProblem::Kind::DuplicateKey) out = std::move(document);
    if (!found) return {};
    if (problem) *problem = *found;
    return fail(found->what);
}

// Keys are joined with dots and indexes put in brackets: the steps a, 1, b read a[1].b. Meant for
// messages: a key that itself contains a dot looks like two steps.
std::string jsonPathText(const JsonPath& path) {
    if (path.empty()) return "the top level";
    std::string text;
    for (const JsonStep& step : path) {
        if (step.isIndex)
            text += "[" + std::to_string(step.index) + "]";
        else
            text += (text.empty() ? "" : ".") + step.key;
        // Stops a very deep path or huge keys from building a long text that is far over
        // kShownTextBytes already.
        if (text.size() > 4 * kShownTextBytes) break;
    }
    return shownText(text);
}

} // namespace lifesim
