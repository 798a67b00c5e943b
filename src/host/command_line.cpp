/*
 * Turns the words of the command line into a CommandLine, driven by a table that pairs each
 * option's name with a function that checks and stores its value. parseCommandLine splits each
 * word, finds its entry, runs that function and stops at the first error. The rules on which
 * options go together are checked only after all words are applied, so they do not depend on the
 * order of the options. Errors are returned as text and nothing is printed here. The usage text is
 * separate from the table, so a new option needs adding in both.
 */
#include "host/command_line.h"

#include "host/number_parse.h"

#include <functional>
#include <limits>

namespace lifesim {

namespace {

using Apply = std::function<Status(CommandLine&, std::string_view value)>;

// One row of the option table. The name is kept without its leading dashes. takesValue tells the
// parser whether to fetch a value, and so whether the next word may be used up, before it calls
// apply.
struct OptionEntry {
    std::string_view name;
    bool takesValue;
    Apply apply; // fails with what is wrong with the value
};

// Makes the apply function of an on/off option from a pointer to the member it sets. It can only
// switch the member on, so repeating a flag changes nothing. The value it is passed is empty and
// ignored.
Apply flag(bool CommandLine::*member) {
    return [member](CommandLine& c, std::string_view) -> Status {
        c.*member = true;
        return {};
    };
}

// Makes the apply function of an option that holds a path, which may be a file as well as a
// folder: --script, --record and --screenshot use it too. Only an empty value is refused, as in
// `--data=`; whether the path exists is not looked at here.
Apply folder(std::optional<std::filesystem::path> CommandLine::*member) {
    return [member](CommandLine& c, std::string_view value) -> Status {
        if (value.empty()) return fail("expected a path, found an empty word");
        c.*member = std::filesystem::path(value);
        return {};
    };
}

// --autoplay-level N and --autoplay-keys-level N: the bot, by its moves or by the keys, plays
// level N alone.
Apply autoplayLevel(bool byKeys) {
    return [byKeys](CommandLine& c, std::string_view value) -> Status {
        auto level = parseInteger<int>(value);
        // The upper limit is a constant: the data folder's own level count is not read while
        // parsing.
        if (!level || *level < 1 || *level > kMaxAutoplayLevel)
            return fail("expected a level number from 1 to " + std::to_string(kMaxAutoplayLevel) +
                        ", found \"" + std::string(value) + "\"");
        c.autoplay = true;
        // The "or" keeps the keyboard bot chosen once an option has asked for it. --autoplay-keys
        // together with --autoplay-level 3 plays level 3 by the keys, whichever of the two comes
        // first.
        c.autoplayKeys = c.autoplayKeys || byKeys;
        c.autoplayLevel = *level;
        return {};
    };
}

// The table is built on the first call and kept until the program ends, so the entry pointer that
// parseCommandLine takes from it stays valid.
const std::vector<OptionEntry>& options() {
    static const std::vector<OptionEntry> table = {
        {"help", false, flag(&CommandLine::help)},
        {"version", false, flag(&CommandLine::version)},
        {"headless", false, flag(&CommandLine::headless)},
        {"autoplay", false, flag(&CommandLine::autoplay)},
        {"autoplay-level", true, autoplayLevel(false)},
        {"autoplay-keys", false,
         [](CommandLine& c, std::string_view) -> Status {
             c.autoplay = c.autoplayKeys = true;
             return {};
         }},
        {"autoplay-keys-level", true, autoplayLevel(true)},
        {"bake-navmesh", true,
         [](CommandLine& c, std::string_view value) -> Status {
             if (value.empty()) return fail("expected a path, found an empty word");
             c.bakeNavmesh = std::filesystem::path(value);
             // Baking switches on the bot and the headless run, so the rules for both apply to it
             // as well: --bake-navmesh with --screenshot is refused because the screenshot needs
             // the window.
             c.autoplay = c.headless = true;
             return {};
         }},
        {"record", true, folder(&CommandLine::record)},
        {"replay", false, flag(&CommandLine::replay)},
        {"ads-by-hand", false, flag(&CommandLine::adsByHand)},
        {"pref", true,
         [](CommandLine& c, std::string_view value) -> Status {
             // Splits at the first '=', which must have a key before it. "coins=5" gives the key
             // coins and the number 5, while "coins" and "=5" leave the number empty and end in
             // the same error as a value that is not a whole number.
             size_t eq = value.find('=');
             std::optional<int> number;
             if (eq != std::string_view::npos && eq > 0)
                 number = parseInteger<int>(value.substr(eq + 1));
             if (!number)
                 return fail("expected KEY=VALUE with a whole number from " +
                             std::to_string(std::numeric_limits<int>::min()) + " to " +
                             std::to_string(std::numeric_limits<int>::max()) + ", found \"" +
                             std::string(value) + "\"");
             // Pairs are appended, so a key given twice is held twice, in the order of the command
             // line.
             c.prefs.emplace_back(std::string(value.substr(0, eq)), *number);
             return {};
         }},
        {"trace", false, flag(&CommandLine::trace)},
        {"fresh-save", false, flag(&CommandLine::freshSave)},
        {"open-links", false, flag(&CommandLine::openLinks)},
        {"save-dir", true, folder(&CommandLine::saveDir)},
        {"data", true, folder(&CommandLine::dataDir)},
        {"script", true, folder(&CommandLine::script)},
        {"scene", true,
         [](CommandLine& c, std::string_view value) -> Status {
             if (value.empty()) return fail("expected a scene name, found an empty word");
             c.scene = std::string(value);
             return {};
         }},
        {"fps", true,
         [](CommandLine& c, std::string_view value) -> Status {
             auto fps = parseInteger<int>(value);
             if (!fps || *fps < 1 || *fps > kMaxFps)
                 return fail("expected a whole number of frames a second from 1 to " +
                             std::to_string(kMaxFps) + ", found \"" + std::string(value) + "\"");
             c.fps = *fps;
             return {};
         }},
        {"seed", true,
         [](CommandLine& c, std::string_view value) -> Status {
             auto seed = parseInteger<unsigned>(value);
             if (!seed)
                 return fail("expected a whole number from 0 to " +
                             std::to_string(std::numeric_limits<unsigned>::max()) + ", found \"" +
                             std::string(value) + "\"");
             c.seed = *seed;
             return {};
         }},
        {"screenshot", true, folder(&CommandLine::screenshot)},
        {"frame-stats", false, flag(&CommandLine::frameStats)},
        {"render-pictures", true, folder(&CommandLine::renderPictures)},
        {"after", true,
         [](CommandLine& c, std::string_view value) -> Status {
             auto seconds = parseReal(value);
             if (!seconds || *seconds < 0)
                 return fail("expected a number of seconds, 0 or more, found \"" +
                             std::string(value) + "\"");
             c.screenshotAfter = *seconds;
             return {};
         }},
        {"size", true,
         [](CommandLine& c, std::string_view value) -> Status {
             // Splits at the first lower-case 'x': "1280x720" gives 1280 and 720. Without an 'x',
             // or with a side that is not a whole number, w or h stays empty, and the check below
             // reports that with the same message as a size out of range.
             size_t x = value.find('x');
             std::optional<int> w, h;
             if (x != std::string_view::npos) {
                 w = parseInteger<int>(value.substr(0, x));
                 h = parseInteger<int>(value.substr(x + 1));
             }
             if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
                 return fail("expected WIDTHxHEIGHT in points, each from 64 to 16384, found \"" +
                             std::string(value) + "\"");
             c.width = *w;
             c.height = *h;
             return {};
         }},
        {"seconds", true,
         [](CommandLine& c, std::string_view value) -> Status {
             auto seconds = parseReal(value);
             if (!seconds || *seconds < 0)
                 return fail("expected a number of seconds, 0 or more, found \"" +
                             std::string(value) + "\"");
             c.seconds = *seconds;
             return {};
         }},
    };
    return table;
}

} // namespace

// Where an option holds a single value, a later word overwrites an earlier one. runApp depends on
// this when it puts a recording's options in front of the typed ones.
Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        // Each word in option position must start with two dashes and have something after them.
        // There are no positional arguments, and a bare "--" is refused too.
        if (!word.starts_with("--") || word.size() == 2)
            return fail("unexpected argument \"" + std::string(word) +
                        "\" (options start with --)");
        std::string_view name = word.substr(2);
        std::optional<std::string_view> inlineValue;
        // Only the first '=' ends the name: --pref=coins=5 gives the name pref and the value
        // coins=5, whose own '=' is left for that option to split.
        if (size_t eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionEntry* entry = nullptr;
        // The search runs through the whole table and keeps the last match, so names have to stay
        // unique: a second entry of the same name would hide the first.
        for (const OptionEntry& s : options())
            if (s.name == name) entry = &s;
        if (!entry) return fail("unknown option --" + std::string(name));
        std::string_view value;
        if (entry->takesValue) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else {
                return fail("option --" + std::string(name) + " needs a value");
            }
        } else if (inlineValue) {
            // Refused even when nothing follows the '=', as in `--trace=`, because inlineValue
            // then holds an empty text rather than being unset.
            return fail("option --" + std::string(name) + " takes no value");
        }
        // The option's name is put in front of the message here because the apply functions do not
        // know it: flag, folder and autoplayLevel each serve several options.
        if (Status applied = entry->apply(result, value); !applied)
            return fail("option --" + std::string(name) + ": " + applied.error());
    }
    if (result.record && result.bakeNavmesh)
        return fail("--record and --bake-navmesh do not go together");
    // The autoplay member is also set by the level options, the keyboard options and
    // --bake-navmesh, so this one test covers them all.
    if (result.autoplay && (result.script || result.seconds))
        return fail("--autoplay plays by itself: it does not go with --script or --seconds");
    if (result.script && result.seconds)
        return fail(
            "--seconds and --script do not go together: a script says itself how long it runs");
    // --after has no use of its own. With the picture missing it is reported as a mistake instead
    // of being silently ignored.
    if (result.screenshotAfter && !result.screenshot)
        return fail("--after says when to take the --screenshot, which is missing");
    if (result.frameStats && result.headless)
        return fail("--frame-stats counts the window's frames; it does not go with --headless");
    if (result.screenshot && result.headless)
        return fail("--screenshot needs the window; it does not go with --headless");
    // --bake-navmesh is caught here as well, through the headless and autoplay members it sets.
    if (result.renderPictures &&
        (result.headless || result.autoplay || result.script || result.screenshot))
        return fail("--render-pictures draws the pictures and quits: it does not go with "
                    "--headless, --autoplay, --script or --screenshot");
    return result;
}

// The help as one raw string, printed with its line breaks and quotes as they stand. Limits and
// defaults, such as 1 to 1000 for --fps, are typed in by hand and have to be changed together with
// the code they describe. runApp prints it to standard output for --help and to standard error
// after a command line it cannot use.
std::string usageText() {
    return R"(usage: lifesim [options]
       lifesim --screenshot FILE [--after S] [options]
       lifesim --headless [--script FILE | --seconds S] [options]

  (no --headless)   play in a window when a display is found, else run headless
  --headless        run without a window, on a fixed frame step
  --script FILE     drive the game with a script (see docs/scripting.md); in the window the
                    script's frames run on real time
  --seconds S       without a script: run S seconds of game frames (headless default 10; the
                    window runs until it is closed; 0 = until the game quits or is interrupted)
  --fps N           frames a second of the game's fixed step, 1 to 1000 (default 60)
  --screenshot FILE write the window's picture as a PNG after --after seconds (default 1) of
                    game time, then quit
  --after S         when to take the --screenshot
  --frame-stats     at the end, print for each scene shown how many frames the window presented,
                    how many a second, and the fewest in any whole second
  --size WxH        the window's size in points (default 1280x720)
  --seed N          seed of the game's random numbers (default 0)
  --scene NAME      start in this scene instead of the build's first one
  --data DIR        scene data folder (default: a "data" folder next to the program if there
                    is one, else the source tree's data folder)
  --save-dir DIR    folder of the saved progress (default $XDG_DATA_HOME/lifesim, else
                    ~/.local/share/lifesim)
  --fresh-save      forget the saved progress before starting
  --open-links      open the links the game opens in the system's browser (xdg-open); without
                    it they are only checked and recorded (--trace shows them)
  --trace           print every scene change, log line, opened link and error as it happens
  --autoplay        play the whole game by itself from a fresh save, one progress line a
                    level; exit 0 when the last level is complete. Without --save-dir it
                    plays on a temporary save and leaves the player's progress alone
  --autoplay-level N  the bot plays level N alone
  --autoplay-keys   the bot plays the whole game as a person does: W A S D, Space, E and
                    Return held and tapped through the window's keyboard, buttons clicked
                    where they show; one line a level, then the store
  --autoplay-keys-level N  the keyboard bot plays level N alone
  --bake-navmesh DIR  the bot plays the whole game headless, building every navigation mesh
                    it needs from the scenes as they stand, and writes them to DIR (the game
                    reads them from the data folder's navmesh/)
  --record FILE     write every input the game takes, frame by frame, to FILE as a script;
                    `lifesim --headless --script FILE` replays it (its first line gives the
                    options it was recorded with: seed, data, start scene, the store)
  --replay          a recording played back: on a temporary save unless --save-dir is given
  --render-pictures DIR  draw the pictures of the things the buttons stand for from their
                    models (the data's scenes/ItemPictures.json) into DIR/NAME.png, then quit;
                    needs a display (scripts/render-pictures.sh runs it under Xvfb)
  --ads-by-hand     full-screen ads stay until closed (as in the window); a recording says when
  --pref KEY=VALUE  the store holds KEY=VALUE before the first scene (after --fresh-save)
  --help            show this text
  --version         show the version

exit status: 0 ok, 1 a script check or command failed, 2 unusable command line, script or scene
data (nothing ran), 128+N stopped by signal N
)";
}

} // namespace lifesim
