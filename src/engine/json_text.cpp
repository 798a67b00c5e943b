// A value of a document written back as compact JSON, the way the JSON library writes its own
// values, so that a message echoing a value reads as it always has: members sorted by key,
// strings with the same escapes, doubles in the library's own digits.
#include "engine/json_document.h"

#include <nlohmann/detail/conversions/to_chars.hpp>

#include <array>
#include <charconv>

namespace lifesim {

namespace {

// The casts to unsigned char matter where char is signed: a UTF-8 byte such as 0xC3 would be
// negative there, compare below 0x20 and come out as an escape. As it is, bytes from 0x80 up are
// copied unchanged.
void appendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

template <class Integer> void appendInteger(std::string& out, Integer n) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so the
    // conversion cannot run out of room and its error code is not looked at.
    std::array<char, 24> digits{};
    out.append(digits.data(), std::to_chars(digits.begin(), digits.end(), n).ptr);
}

// Adds to one shared string and calls itself for nested values, so its recursion is as deep as the
// value. No value at all is written as null, because kind() reports Null for it.
void append(std::string& out, JsonValue value) {
    switch (value.kind()) {
    case JsonKind::Null: out += "null"; return;
    case JsonKind::Boolean: out += value.boolean() ? "true" : "false"; return;
    case JsonKind::Unsigned: appendInteger(out, value.unsignedNumber()); return;
    case JsonKind::Signed: appendInteger(out, value.signedNumber()); return;
    case JsonKind::Double: {
        std::array<char, 64> digits{};
        // The library's to_chars writes no terminating zero; the pointer it returns is what marks
        // the end of the digits. A whole double keeps its fraction, as in 1.0, and so stays
        // distinct from an integer.
        out.append(digits.data(),
                   nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(),
                                              value.number()));
        return;
    }
    case JsonKind::String: appendString(out, value.string()); return;
    case JsonKind::Array: {
        out += '[';
        bool first = true;
        for (JsonValue element : value.elements()) {
            if (!first) out += ',';
            first = false;
            append(out, element);
        }
        out += ']';
        return;
    }
    case JsonKind::Object: {
        out += '{';
        bool first = true;
        // If the document holds a duplicate key, both members are written, in the order of the
        // text.
        for (const JsonMember& member : value.membersByKey()) {
            if (!first) out += ',';
            first = false;
            appendString(out, member.key);
            out += ':';
            append(out, member.value);
        }
        out += '}';
        return;
    }
    }
}

} // namespace

std::string jsonText(JsonValue value) {
    std::string out;
    append(out, value);
    return out;
}

} // namespace lifesim
