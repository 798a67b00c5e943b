// Parsing a JSON file the game reads, within limits: nesting depth, number of values, numbers a
// double can hold, every key once in its object and nothing after the document. One pass builds
// the document and checks it; a problem names where in the document it is.
//
// A document is two blocks: its values as one array of nodes (each container followed by what it
// holds, an object's members as key and value, the keys also linked in the order of their bytes),
// and every string and key, unescaped, in one buffer. It is read through JsonValue, a small view
// that is valid as long as the document is:
//
//   JsonDocument doc;
//   if (auto problem = parseJsonDocument(text, doc)) return fail(label + ": " + problem->what);
//   for (JsonMember member : doc.root().members()) ...       // in the order of the text
//   for (JsonMember member : doc.root().membersByKey()) ...  // sorted by key
//   if (JsonValue name = doc.root().find("name"); name.isString()) use(name.string());
#pragma once

#include "platform/result.h"

#include "engine/data_limits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

// Numbers keep the type they were written as: a whole number without a sign is Unsigned, with one
// Signed, either beyond 64 bits and every other number Double.
enum class JsonKind : std::uint8_t {
    Null,
    Boolean,
    Unsigned,
    Signed,
    Double,
    String,
    Array,
    Object
};

struct JsonNode {
    // An object's keys are linked in the order of their bytes (equal ones in the order of the
    // text), each link counted in nodes from the object's own; 0 ends the list.
    struct Text {
        std::uint32_t offset;    // where its bytes start in the document's buffer
        std::uint32_t nextByKey; // a key: the next key of its object
    };
    struct Container {
        std::uint32_t span;       // its nodes, its own included
        std::uint32_t firstByKey; // an object: its first key
    };

    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    std::uint32_t count = 0; // a string's bytes, a container's entries
    union {
        std::uint64_t unsignedNumber;
        std::int64_t signedNumber;
        double doubleNumber;
        Text text;
        Container container;
    };
    JsonNode() : unsignedNumber(0) {}
};

struct JsonMember;
class JsonElements;
class JsonMembers;
class JsonMembersByKey;

// One value of a document, or no value (what find() returns for a key that is not there): every
// is...() is false for it, size() is 0 and kind() says Null.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(const JsonNode* node, const char* strings) : node_(node), strings_(strings) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool isNull() const { return is(JsonKind::Null); }
    bool isBoolean() const { return is(JsonKind::Boolean); }
    bool isNumber() const { return node_ && isNumberKind(node_->kind); }
    bool isInteger() const { return is(JsonKind::Unsigned) || is(JsonKind::Signed); }
    bool isUnsigned() const { return is(JsonKind::Unsigned); }
    bool isString() const { return is(JsonKind::String); }
    bool isArray() const { return is(JsonKind::Array); }
    bool isObject() const { return is(JsonKind::Object); }
    JsonKind kind() const { return node_ ? node_->kind : JsonKind::Null; }

    // The value as its kind; false, 0 or "" for a value of another kind.
    bool boolean() const { return isBoolean() && node_->boolean; }
    std::uint64_t unsignedNumber() const { return isUnsigned() ? node_->unsignedNumber : 0; }
    std::int64_t signedNumber() const; // an Unsigned one converted
    double number() const;             // any number, converted
    float floatNumber() const;         // any number, converted straight from what it is
    std::string_view string() const {
        return isString() ? std::string_view(strings_ + node_->text.offset, node_->count)
                          : std::string_view();
    }

    // The entries of an array or the members of an object; 0 for anything else.
    std::size_t size() const { return isArray() || isObject() ? node_->count : 0; }
    // An array's element (counted from the front: for small arrays), a member of an object (the
    // first of that key); no value when there is none.
    JsonValue operator[](std::size_t index) const;
    JsonValue find(std::string_view key) const;
    bool contains(std::string_view key) const { return bool(find(key)); }
    // In the order of the text; empty for anything else.
    JsonElements elements() const;
    JsonMembers members() const;
    // Sorted by the bytes of their keys: the order the readers of scene data visit members in, so
    // that what they apply first and the order of their messages do not depend on how a file
    // orders its members.
    JsonMembersByKey membersByKey() const;

private:
    friend class JsonElements;
    friend class JsonMembers;
    friend class JsonMembersByKey;
    static bool isNumberKind(JsonKind kind) {
        return kind == JsonKind::Unsigned || kind == JsonKind::Signed || kind == JsonKind::Double;
    }
    bool is(JsonKind kind) const { return node_ && node_->kind == kind; }
    // The node after this value and all it holds.
    const JsonNode* next() const {
        return node_ + (node_->kind == JsonKind::Array || node_->kind == JsonKind::Object
                            ? node_->container.span
                            : 1);
    }

    const JsonNode* node_ = nullptr;
    const char* strings_ = nullptr;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonElements {
public:
    class iterator {
    public:
        iterator(JsonValue at, std::size_t left) : at_(at), left_(left) {}
        JsonValue operator*() const { return at_; }
        iterator& operator++() {
            if (--left_ > 0) at_ = JsonValue(at_.next(), at_.strings_);
            return *this;
        }
        bool operator==(const iterator& other) const { return left_ == other.left_; }

    private:
        JsonValue at_;
        std::size_t left_;
    };
    explicit JsonElements(JsonValue array) : array_(array) {}
    iterator begin() const;
    iterator end() const { return {{}, 0}; }
    std::size_t size() const { return array_.size(); }

private:
    JsonValue array_;
};

class JsonMembers {
public:
    class iterator {
    public:
        iterator(JsonValue key, std::size_t left) : key_(key), left_(left) {}
        JsonMember operator*() const {
            return {key_.string(), JsonValue(key_.node_ + 1, key_.strings_)};
        }
        iterator& operator++() {
            if (--left_ > 0)
                key_ = JsonValue(JsonValue(key_.node_ + 1, key_.strings_).next(), key_.strings_);
            return *this;
        }
        bool operator==(const iterator& other) const { return left_ == other.left_; }

    private:
        JsonValue key_;
        std::size_t left_;
    };
    explicit JsonMembers(JsonValue object) : object_(object) {}
    iterator begin() const;
    iterator end() const { return {{}, 0}; }
    std::size_t size() const { return object_.size(); }

private:
    JsonValue object_;
};

class JsonMembersByKey {
public:
    class iterator {
    public:
        iterator(const JsonNode* object, const JsonNode* key, const char* strings)
            : object_(object), key_(key), strings_(strings) {}
        JsonMember operator*() const {
            return {JsonValue(key_, strings_).string(), JsonValue(key_ + 1, strings_)};
        }
        iterator& operator++() {
            key_ = key_->text.nextByKey ? object_ + key_->text.nextByKey : nullptr;
            return *this;
        }
        bool operator==(const iterator& other) const { return key_ == other.key_; }

    private:
        const JsonNode* object_;
        const JsonNode* key_;
        const char* strings_;
    };
    explicit JsonMembersByKey(JsonValue object) : object_(object) {}
    iterator begin() const {
        return {object_.node_,
                object_.size() ? object_.node_ + object_.node_->container.firstByKey : nullptr,
                object_.strings_};
    }
    iterator end() const { return {nullptr, nullptr, nullptr}; }
    std::size_t size() const { return object_.size(); }

private:
    JsonValue object_;
};

class JsonDocument {
public:
    // No value before a document is parsed into it.
    JsonValue root() const {
        return nodes_.empty() ? JsonValue() : JsonValue(nodes_.data(), strings_.get());
    }
    std::size_t nodeCount() const { return nodes_.size(); }

private:
    friend class JsonParser;
    std::vector<JsonNode> nodes_;
    std::unique_ptr<char[]> strings_; // as long as the text: no string is longer unescaped
};

struct JsonLimits {
    std::size_t maxDepth = limits::kJsonDepth;
    std::size_t maxValues = limits::kJsonValues;
};

// One step from a container to a value inside it: a key of an object or an index of an array.
struct JsonStep {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};
using JsonPath = std::vector<JsonStep>;

struct JsonProblem {
    enum class Kind { Syntax, DuplicateKey, TooDeep, TooManyValues };
    Kind kind = Kind::Syntax;
    std::string what; // the whole reason, ready to follow "FILE: "
    JsonPath at;      // the container where it is (the object holding a duplicate key)
    std::string key;  // the duplicate key
};

// Parses text as one JSON document (RFC 8259, well-formed UTF-8, an optional byte-order mark). On
// success out holds it. A failure's error is the problem's `what`; `problem`, when given, is told
// the rest (its kind, the place, the key). When the only problem is a duplicate key, out holds the
// document too (with both members), so that the caller can name the place by the document's own
// content; otherwise out is left as it was.
[[nodiscard]] Status parseJsonDocument(std::string_view text, JsonDocument& out,
                                       const JsonLimits& limits = {},
                                       JsonProblem* problem = nullptr);

// "objects[0].children[2]", or "the top level" for an empty path; long paths are cut.
std::string jsonPathText(const JsonPath& path);

// The value as compact JSON text, written as the JSON library writes it (members by key, numbers
// in the same digits), for messages that echo a value.
std::string jsonText(JsonValue value);

} // namespace lifesim
