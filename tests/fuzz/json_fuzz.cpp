// The JSON reader of every file the game reads against the JSON library: the same documents
// accepted, to the same values and number types, and written back as the same text (messages
// that echo a value write it so); only the limits refuse more.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/json_document.h"
#include "engine/json_library.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(json) {
    const std::string_view text = fuzz::textOf(data, size);
    JsonDocument ours;
    JsonProblem found;
    const bool refused = !parseJsonDocument(text, ours, {}, &found);
    const JsonProblem* problem = refused ? &found : nullptr;
    if (problem) fuzz::checkMessage(problem->what);
    // The library stops reading at a NUL byte; this reader refuses one.
    if (text.find('\0') != std::string_view::npos) {
        fuzz::fuzzCheck(bool(problem), "a NUL byte is refused");
        return 0;
    }
    nlohmann::json theirs;
    bool theyAccept = true;
    try {
        theirs = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        theyAccept = false;
    }
    if (!problem) {
        fuzz::fuzzCheck(theyAccept, "a document accepted here is valid JSON", text);
        const std::string dumped = theirs.dump();
        fuzz::fuzzCheck(toLibraryJson(ours.root()).dump() == dumped,
                        "the same value as the library's", text);
        fuzz::fuzzCheck(jsonText(ours.root()) == dumped, "the same text as the library writes",
                        text);
    } else if (problem->kind == JsonProblem::Kind::Syntax) {
        fuzz::fuzzCheck(!theyAccept, "a document refused as not JSON is not JSON", text);
    }
    return 0;
}
