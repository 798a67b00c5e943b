/*
 * Drives the game through its levels by running scripts in one shared session. After an entry
 * step, each level gets its moves, a check that the game calls it complete, and a hand-over to the
 * next level. Scripts come from files through play or from text through playInline, and both end
 * in runScript. Each script starts from the state the one before it left, so the order matters and
 * the first step that fails ends the run.
 */
#include "host/autoplay.h"

#include "engine/file_read.h"
#include "engine/world.h"
#include "game/progress/progress_keys.h"
#include "host/exit_codes.h"
#include "host/number_parse.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "platform/describe.h"
#include "platform/key_value_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace lifesim {

namespace {

using Clock = std::chrono::steady_clock;

std::string levelScriptName(int level) {
    char name[32];
    // Two digits are a minimum, not a limit: 7 gives level07.script and 112 gives level112.script.
    // The longest int still fits in the buffer.
    std::snprintf(name, sizeof name, "level%02d.script", level);
    return name;
}

// Runs one script of moves; nullopt when it could not be read.
[[nodiscard]] std::optional<ScriptResult> play(const std::filesystem::path& file,
                                               ScriptSession& session, const TypeRegistry& types,
                                               std::ostream& errors) {
    ScriptParseContext context;
    context.types = &types;
    ScriptParse parse = loadScript(file, context);
    // Every parse error is printed before giving up. No move has run by then, which lets the
    // caller report bad input instead of a failed move.
    if (!parse.ok()) {
        for (const std::string& e : parse.errors) errors << "lifesim: autoplay: " << e << '\n';
        return std::nullopt;
    }
    return runScript(parse.script, session, errors);
}

// Moves written inline: the hand-over from one level's complete panel to the next level.
[[nodiscard]] ScriptResult playInline(std::string_view text, std::string name,
                                      ScriptSession& session, const TypeRegistry& types,
                                      std::ostream& errors) {
    ScriptParseContext context;
    context.types = &types;
    ScriptParse parse = parseScript(text, std::move(name), context);
    if (!parse.ok()) {
        for (const std::string& e : parse.errors) errors << "lifesim: autoplay: " << e << '\n';
        // Unlike in play, text that does not parse comes back as Failed, so callers have one kind
        // of failure to handle.
        return ScriptResult::Failed;
    }
    return runScript(parse.script, session, errors);
}

// A level counts as played only when the game itself says it is complete.
constexpr std::string_view kLevelComplete = R"(
expect scene GamePlay
expect active Canvas/LevelCompletePanel true
)";

// The wait for LoadingScene has to come first. The finished level and the next one are both in a
// scene called GamePlay, so waiting for that name alone would be met at once by the level being
// left.
constexpr std::string_view kNextLevel = R"(
press Canvas/LevelCompletePanel/NextButton
until scene LoadingScene within 5
until scene GamePlay within 30
frames 1
)";

// The keyboard bot goes on as a person does: Return, the next button's key.
constexpr std::string_view kNextLevelByKeys = R"(
tap Return
until scene LoadingScene within 5
until scene GamePlay within 30
frames 1
)";

// For one level alone: the stored level and unlock set, then in through the loading screen.
std::string enterLevel(int level) {
    // For level 3 this sets level and levelUnlock to 3 and only then loads the scene, so both
    // values are in the store when loading starts.
    return "set pref level " + std::to_string(level) + "\nset pref levelUnlock " +
           std::to_string(level) +
           "\nload scene LoadingScene\nuntil scene GamePlay within 30\nframes 1\n";
}

// The store's progress keys, one line: what the playthrough test compares level by level.
std::string storeLine(std::string line, const KeyValueStore& store) {
    namespace keys = progress_keys;
    for (std::string_view key : {keys::Level, keys::LevelUnlock, keys::Coins})
        line += " " + std::string(key) + "=" + std::to_string(store.getInt(key));
    for (int asset = 0; asset < 10; ++asset) {
        std::string key = keys::assetKey(asset);
        // An asset's key is printed only if the store has it, so a missing key can be told from
        // one stored as 0.
        if (store.hasKey(key)) line += " " + key + "=" + std::to_string(store.getInt(key));
    }
    return line;
}

// Every component type that came to life during the run, by name.
std::string reachedLine(const World& world) {
    std::vector<std::string> names;
    for (const TypeInfo* type : world.typesCreated()) names.push_back(type->name);
    // Sorting makes the line independent of the order in which the types were created.
    std::sort(names.begin(), names.end());
    std::string line = "autoplay: components reached:";
    for (const std::string& name : names) line += " " + name;
    return line;
}

} // namespace

Result<int> readLevelCount(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / "level_count.txt";
    FileRead file = readRegularFile(path, 64);
    if (!file.ok()) return fail(path.string() + ": " + file.problem);
    std::string_view text = file.bytes;
    // Removes one trailing newline at most; whatever else surrounds the number goes to
    // parseInteger as it stands.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::optional<int> count = parseInteger<int>(text);
    // A count of 0 has to be refused here: runAutoplay's loop from 1 to 0 would play nothing and
    // the run would still return Ok.
    if (!count || *count < 1)
        return fail(path.string() +
                    ": expected the number of levels (a whole number from 1), found \"" +
                    std::string(text) + "\"");
    return *count;
}

std::filesystem::path autoplayFolder(const std::filesystem::path& dataDir, bool byKeys) {
    return dataDir / (byKeys ? "autoplay-keys" : "autoplay");
}

int runAutoplay(const AutoplayPlan& plan, ScriptSession& session, const TypeRegistry& types,
                std::ostream& out, std::ostream& errors) {
    World& world = session.world();
    const char* who = plan.byKeys ? "autoplay-keys" : "autoplay";
    // The data folder is taken to be the parent of plan.folder, so that path must lie directly
    // inside it and carry no trailing slash. The count is read even when a single level is asked
    // for.
    Result<int> levels = readLevelCount(plan.folder.parent_path());
    if (!levels) {
        errors << "lifesim: " << who << ": " << levels.error() << '\n';
        return exit_code::BadInput;
    }
    // With onlyLevel 4 both ends are 4 and the loop runs once; without it they are 1 and the level
    // count.
    const int first = plan.onlyLevel.value_or(1);
    const int last = plan.onlyLevel.value_or(*levels);
    const Clock::time_point began = Clock::now();

    std::optional<ScriptResult> entered;
    // playInline always fills the optional, so only an unreadable start.script leads to the
    // BadInput return below.
    if (plan.onlyLevel)
        entered = playInline(enterLevel(first), "autoplay:enter", session, types, errors);
    else
        entered = play(plan.folder / "start.script", session, types, errors);
    if (!entered) return exit_code::BadInput;
    if (*entered != ScriptResult::Passed) {
        errors << "lifesim: " << who << ": could not reach level " << first << '\n';
        return exit_code::Failed;
    }

    for (int level = first; level <= last; ++level) {
        // Both clocks start before the moves and are read after the completion check. The
        // hand-over to the next level is therefore outside a level's figures, but inside the wall
        // total at the end.
        const double playStart = world.time();
        const Clock::time_point wallStart = Clock::now();
        std::optional<ScriptResult> played =
            play(plan.folder / levelScriptName(level), session, types, errors);
        if (!played) return exit_code::BadInput;
        // The check runs only if the moves passed. If either fails, the later levels are not
        // tried.
        if (*played != ScriptResult::Passed || playInline(kLevelComplete, "autoplay:check", session,
                                                          types, errors) != ScriptResult::Passed) {
            errors << "lifesim: " << who << ": level " << level << " was not completed\n";
            return exit_code::Failed;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        char line[160];
        std::snprintf(line, sizeof line, "%s: level %d complete: %.1f s of play, %.3f s wall", who,
                      level, world.time() - playStart, wall);
        out << line << '\n';
        if (!plan.byKeys)
            out << storeLine("autoplay: level " + std::to_string(level) + " store:", world.store())
                << '\n';
        // Flushed at each level so that someone following the output through a pipe sees it while
        // the next level is being played.
        out << std::flush;
        // The last level has no hand-over, so the run ends without leaving its complete panel.
        if (level < last && playInline(plan.byKeys ? kNextLevelByKeys : kNextLevel, "autoplay:next",
                                       session, types, errors) != ScriptResult::Passed) {
            errors << "lifesim: " << who << ": could not go on from level " << level << '\n';
            return exit_code::Failed;
        }
    }
    const double total = std::chrono::duration<double>(Clock::now() - began).count();
    char line[160];
    // The play figure is the world's own clock, not a difference as in the lines for each level;
    // the wall figure counts from `began`.
    std::snprintf(line, sizeof line, "%s: finished: %.1f s of play in %.3f s wall", who,
                  world.time(), total);
    out << line << '\n';
    if (plan.byKeys)
        out << storeLine("autoplay-keys: store:", world.store()) << '\n';
    else
        out << reachedLine(world) << '\n';
    out << std::flush;
    return exit_code::Ok;
}

} // namespace lifesim
