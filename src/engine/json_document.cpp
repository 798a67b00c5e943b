#include "engine/json_document.h"

#include "engine/shown_text.h"

#include <algorithm>

namespace lifesim {

namespace {

using nlohmann::json;

// Builds the document as nlohmann's own DOM parser does, checking the limits on the way. Each
// container on the stack stays where it is while it is being filled: its parent gets its next
// value only after it is closed.
class LimitedBuilder {
public:
    LimitedBuilder(json& root, const JsonLimits& limits) : root_(root), limits_(limits) {}

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool value) { return put(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return put(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return put(value) != nullptr; }
    bool number_float(json::number_float_t value, const json::string_t&) {
        return put(value) != nullptr;
    }
    bool string(json::string_t& value) { return put(std::move(value)) != nullptr; }
    bool binary(json::binary_t&) { return fail(JsonProblem::Kind::Syntax, "binary data"); }

    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& name) {
        Frame& frame = stack_.back();
        auto& object = frame.value->get_ref<json::object_t&>();
        auto [it, inserted] = object.emplace(std::move(name), nullptr);
        if (!inserted && !duplicate_) {
            // Parsing goes on: a later syntax error is the one to report, and a caller that
            // names places by the document's own content needs the whole document.
            duplicate_ =
                JsonProblem{JsonProblem::Kind::DuplicateKey, {}, containerPath(), it->first};
        }
        frame.key = &it->first;
        slot_ = &it->second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." without the
        // library's prefix; the text read so far is the file's and may hold anything.
        std::string what = e.what();
        if (auto close = what.find("] ");
            what.starts_with("[json.exception.") && close != std::string::npos)
            what.erase(0, close + 2);
        if (what.starts_with("parse error ")) what.erase(0, 12);
        return fail(JsonProblem::Kind::Syntax, "not valid JSON: " + shownText(what, 200));
    }

    std::optional<JsonProblem> result() {
        if (problem_) return problem_;
        if (duplicate_) {
            duplicate_->what =
                "the key \"" + shownText(duplicate_->key) + "\" appears twice in " +
                (duplicate_->at.empty() ? "the top-level object"
                                        : "the object at " + jsonPathText(duplicate_->at));
            return duplicate_;
        }
        return std::nullopt;
    }

private:
    struct Frame {
        json* value;
        const std::string* key = nullptr; // the key being read, in an object
    };

    template <class V> json* put(V&& value) {
        if (++values_ > limits_.maxValues) {
            fail(JsonProblem::Kind::TooManyValues, "more than " +
                                                       std::to_string(limits_.maxValues) +
                                                       " values (the limit of a file)");
            return nullptr;
        }
        if (stack_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json& container = *stack_.back().value;
        if (container.is_array()) {
            auto& array = container.get_ref<json::array_t&>();
            array.emplace_back(std::forward<V>(value));
            return &array.back();
        }
        *slot_ = json(std::forward<V>(value));
        return slot_;
    }

    bool open(json::value_t type) {
        if (stack_.size() >= limits_.maxDepth)
            return fail(JsonProblem::Kind::TooDeep, "arrays and objects nested deeper than " +
                                                        std::to_string(limits_.maxDepth) +
                                                        " levels (the limit of a file)");
        json* made = put(type);
        if (!made) return false;
        stack_.push_back({made});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    JsonPath containerPath() const {
        JsonPath path;
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& frame = stack_[i];
            if (frame.value->is_array())
                path.push_back({{}, frame.value->size() - 1, true});
            else
                path.push_back({frame.key ? *frame.key : std::string(), 0, false});
        }
        return path;
    }

    bool fail(JsonProblem::Kind kind, std::string what) {
        if (!problem_) {
            problem_ = JsonProblem{kind, std::move(what), containerPath(), {}};
            if (kind != JsonProblem::Kind::Syntax && !problem_->at.empty())
                problem_->what += " at " + jsonPathText(problem_->at);
        }
        return false;
    }

    json& root_;
    const JsonLimits& limits_;
    std::vector<Frame> stack_;
    json* slot_ = nullptr;
    std::size_t values_ = 0;
    std::optional<JsonProblem> problem_;
    std::optional<JsonProblem> duplicate_;
};

} // namespace

std::optional<JsonProblem> parseJsonDocument(std::string_view text, json& out,
                                             const JsonLimits& limits) {
    // The library stops at a NUL byte as at the end of the input, so that what follows one would
    // pass unseen. JSON has no place for one outside a string, and inside one it must be escaped.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        std::size_t line = 1 + std::size_t(std::count(text.begin(), text.begin() + nul, '\n'));
        std::size_t lineStart = text.rfind('\n', nul);
        std::size_t column = nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        return JsonProblem{JsonProblem::Kind::Syntax,
                           "not valid JSON: at line " + std::to_string(line) + ", column " +
                               std::to_string(column) + ": a NUL byte",
                           {},
                           {}};
    }
    json document;
    LimitedBuilder builder(document, limits);
    json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    std::optional<JsonProblem> problem = builder.result();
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
