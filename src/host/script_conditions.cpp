/*
 * Turns the words after `expect` or `until` into a Condition, a pair of tests that run later
 * against a live session. parseCondition finds the first word in the table and hands the remaining
 * arguments to that entry's parse function, which reads them at once and returns lambdas holding
 * copies, since the arguments are not theirs to keep. The lambdas look the world up afresh at each
 * call, so an object may appear or vanish between two checks. `holds` gives the verdict and
 * `found` words what is there instead. The `log` and `played` conditions also share cursors kept
 * in the session, so their order in a script matters.
 */
#include "host/script_conditions.h"

#include "engine/view_camera.h"
#include "host/object_lookup.h"
#include "host/script_ads.h"
#include "host/script_missions.h"
#include "host/script_parser.h"
#include "host/script_tokens.h"
#include "host/script_world.h"
#include "platform/audio_clip.h"
#include "platform/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lifesim {

namespace {

// Wide enough to absorb float rounding: 0.1 held as a float widens to about 0.1000000015, which an
// exact compare with the script's 0.1 would reject.
constexpr double kTimeScaleTolerance = 1e-6;
// Caps the lines quoted when a `log` condition does not hold, so a chatty run does not drown the
// message.
constexpr size_t kLogLinesShown = 8;

// Prints `digits` significant digits without trailing zeros. With 7 digits a float 0.1 shows as
// 0.1 and not as 0.100000001. The buffer has ample room for the 7 and 9 digits used here, even
// with a sign and an exponent.
std::string number(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

Condition scene(ScriptArgs& args, const ScriptParseContext&) {
    std::string name = args.word("a scene name");
    return {"scene " + name,
            [name](ScriptSession& s) { return s.world().activeSceneName() == name; },
            [](ScriptSession& s) {
                // An empty name gets its own wording, as the message would otherwise end after the
                // word "scene".
                const std::string& name = s.world().activeSceneName();
                return name.empty() ? std::string("no scene loaded") : "scene " + name;
            }};
}

Condition active(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("an object path");
    bool want = args.boolean("whether it is active");
    return {path + (want ? " active" : " inactive"),
            [path, want](ScriptSession& s) {
                // A missing object is neither: `expect active X false` does not pass for it.
                GameObject* object = s.world().findObject(path);
                return object && object->activeInHierarchy() == want;
            },
            [path](ScriptSession& s) {
                // `holds` needs only a yes or no and uses the plain lookup; here the explained
                // lookup is used, so the message can say why the path led nowhere.
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* object = *found;
                if (object->activeInHierarchy()) return path + " active";
                return path + " inactive (" + inactiveReason(*object) + ")";
            }};
}

// Compares the whole label exactly, so neither a part of the text nor another case matches.
Condition text(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("an object path");
    std::string want = args.word("the text, in quotes");
    return {path + " shows " + quoteScriptString(want),
            [path, want](ScriptSession& s) {
                GameObject* object = s.world().findObject(path);
                // A missing object and an object without a Text both end as null here, so
                // expecting empty text does not pass for either of them.
                Text* label = object ? object->getComponent<Text>() : nullptr;
                return label && label->text == want;
            },
            [path](ScriptSession& s) {
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* object = *found;
                Text* label = object->getComponent<Text>();
                if (!label) return path + " has no Text";
                return path + " shows " + quoteScriptString(label->text);
            }};
}

// The alpha of the object's CanvasGroup, which shows (1) and hides (0) all it holds.
Condition alpha(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("an object path");
    double want = args.real("the alpha, 0 to 1");
    return {path + " alpha " + number(want, 7),
            [path, want](ScriptSession& s) {
                GameObject* object = s.world().findObject(path);
                CanvasGroup* group = object ? object->getComponent<CanvasGroup>() : nullptr;
                // The same small tolerance as for the time scale, for the same reason: an alpha of
                // 0.3 held as a float is about 0.300000012.
                return group && std::abs(double(group->alpha) - want) <= 1e-6;
            },
            [path](ScriptSession& s) {
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* object = *found;
                CanvasGroup* group = object->getComponent<CanvasGroup>();
                if (!group) return path + " has no CanvasGroup";
                return path + " alpha " + number(group->alpha, 7);
            }};
}

Condition pref(ScriptArgs& args, const ScriptParseContext&) {
    std::string key = args.word("a progress key");
    std::int32_t want = args.integer("the value");
    return {"pref " + key + " = " + std::to_string(want),
            [key, want](ScriptSession& s) {
                KeyValueStore& store = s.world().store();
                // hasKey is asked first so that a key that was never stored cannot pass for a
                // stored value: `pref KEY 0` holds only once a 0 has been written.
                return store.hasKey(key) && store.getInt(key) == want;
            },
            [key](ScriptSession& s) {
                KeyValueStore& store = s.world().store();
                if (!store.hasKey(key)) return "no value stored under " + key;
                return "pref " + key + " = " + std::to_string(store.getInt(key));
            }};
}

Condition timeScale(ScriptArgs& args, const ScriptParseContext&) {
    double want = args.real("the time scale");
    return {"time scale " + number(want, 9),
            [want](ScriptSession& s) {
                return std::abs(double(s.world().timeScale()) - want) <= kTimeScaleTolerance;
            },
            [](ScriptSession& s) { return "time scale " + number(s.world().timeScale(), 7); }};
}

// The player's sound settings as the engine holds them: the mute, and the music volume (0 to 1).
Condition sound(ScriptArgs& args, const ScriptParseContext&) {
    // Both forms share this description, so a failed volume check also shows the mute, and the
    // other way round.
    auto now = [](ScriptSession& s) {
        return std::string(s.world().audioMuted() ? "sound off" : "sound on") + ", music " +
               number(s.world().musicVolume(), 7);
    };
    // Peeked before acceptKeyword moves past the token, because the token's text is still needed
    // afterwards to tell which of the two words was there.
    const ScriptToken* at = args.peek();
    if (args.acceptKeyword("on") || args.acceptKeyword("off")) {
        bool on = at->text == "on";
        // Only the mute counts here, so `sound on` holds even at music volume 0. For `sound off`,
        // `on` is false, and the test holds when audioMuted() is true.
        return {std::string("sound ") + (on ? "on" : "off"),
                [on](ScriptSession& s) { return s.world().audioMuted() != on; }, now};
    }
    if (!args.acceptKeyword("music")) args.expected("on, off or music", at);
    double want = args.real("the music volume, 0 to 1");
    return {"music volume " + number(want, 7),
            [want](ScriptSession& s) {
                return std::abs(double(s.world().musicVolume()) - want) <= 1e-6;
            },
            now};
}

// Matches log lines in script order. Each match uses up its line and all lines before it, so
// expecting the same text twice needs two such lines.
Condition log(ScriptArgs& args, const ScriptParseContext&) {
    std::string want = args.word("the log line, in quotes");
    return {"log line " + quoteScriptString(want),
            [want](ScriptSession& s) {
                const RecentLines& lines = s.world().record().recentLogLines();
                // Indices count from the start of the run, while only lines from first() on can
                // still be read. With the cursor at 5 and first() at 100, the search starts at
                // 100.
                for (size_t i = std::max(s.logCursor, lines.first()); i < lines.count(); ++i)
                    if (lines[i] == want) {
                        s.lastLogMatch = i;
                        // Moved only on a match: a line at index 4 leaves the cursor at 5. A
                        // failed check changes nothing, so a repeated check sees the same lines
                        // again plus the new ones.
                        s.logCursor = i + 1;
                        return true;
                    }
                return false;
            },
            [want](ScriptSession& s) {
                const RecentLines& lines = s.world().record().recentLogLines();
                // Three wordings: no match yet, a previous match whose line can still be quoted,
                // and one whose line is no longer kept and must not be indexed.
                std::string since = !s.lastLogMatch ? std::string("since the start")
                                    : *s.lastLogMatch >= lines.first()
                                        ? "since the previous match (" +
                                              quoteScriptString(lines[*s.lastLogMatch]) + ")"
                                        : std::string("since the previous match");
                // Counts lines no longer kept as well. A match puts the cursor at count() at most,
                // so this unsigned subtraction does not wrap.
                size_t count = lines.count() - s.logCursor;
                std::string found = count == 0 ? "no log line " + since
                                               : std::to_string(count) +
                                                     (count == 1 ? " log line " : " log lines ") +
                                                     since + ":";
                // Picks the first line to quote. With the cursor at 10 and 30 lines, count is 20
                // and quoting starts at 22; if first() is 25, it starts at 25. With 8 lines or
                // fewer it starts at the cursor, unless those are no longer kept.
                size_t first =
                    std::max(count > kLogLinesShown ? lines.count() - kLogLinesShown : s.logCursor,
                             lines.first());
                // The dots stand for lines after the cursor that are left out, by the cap or
                // because they are no longer kept.
                if (first > s.logCursor) found += "\n            ...";
                for (size_t i = first; i < lines.count(); ++i)
                    found += "\n            " + quoteScriptString(lines[i]);
                // Looks behind the cursor for the wanted line, which tells a line that never came
                // from one that an earlier match has already passed. The earliest one still kept
                // is reported, numbered from 1.
                for (size_t i = lines.first(); i < s.logCursor; ++i)
                    if (lines[i] == want) {
                        found += "\n            (the line did appear earlier, as log line " +
                                 std::to_string(i + 1) + ", before the previous match)";
                        break;
                    }
                return found;
            }};
}

// Like `log`: a clip named CLIP has played after the clip that the previous `played` matched.
Condition played(ScriptArgs& args, const ScriptParseContext&) {
    std::string want = args.word("the name of an audio clip");
    return {"played clip " + quoteScriptString(want),
            [want](ScriptSession& s) {
                const RecentLines& clips = s.world().record().recentPlayedClips();
                for (size_t i = std::max(s.playedCursor, clips.first()); i < clips.count(); ++i)
                    if (clips[i] == want) {
                        // This cursor is separate from the log's, so matching a clip does not use
                        // up log lines.
                        s.playedCursor = i + 1;
                        return true;
                    }
                return false;
            },
            [](ScriptSession& s) {
                const RecentLines& clips = s.world().record().recentPlayedClips();
                // A match sets the cursor to at least 1, so 0 can only mean that nothing has
                // matched yet.
                std::string since =
                    s.playedCursor == 0 ? "since the start" : "since the previous match";
                if (s.playedCursor >= clips.count()) return "no clip played " + since;
                std::string found = "played " + since + ":";
                if (s.playedCursor < clips.first()) found += " ...";
                for (size_t i = std::max(s.playedCursor, clips.first()); i < clips.count(); ++i)
                    found += " " + quoteScriptString(clips[i]);
                return found;
            }};
}

// The scene's music: the clip of the music source switched on last (the mute and the audio
// pause silence it without changing it).
Condition music(ScriptArgs& args, const ScriptParseContext&) {
    std::string want = args.word("the name of an audio clip, or none");
    // A null clip becomes the word "none", which lets `music none` go through the same string
    // compare as a clip name.
    auto now = [](ScriptSession& s) {
        const AudioClip* clip = s.world().music();
        return clip ? clip->name : std::string("none");
    };
    return {"music " + quoteScriptString(want),
            [want, now](ScriptSession& s) { return now(s) == want; },
            [now](ScriptSession& s) { return "music " + quoteScriptString(now(s)); }};
}

Condition quit(ScriptArgs&, const ScriptParseContext&) {
    return {"the game has asked to quit",
            [](ScriptSession& s) { return s.world().quitRequested(); },
            [](ScriptSession&) { return std::string("the game is still running"); }};
}

// The view drawn: the active-and-enabled camera with the highest depth.
Condition camera(ScriptArgs& args, const ScriptParseContext&) {
    std::string want = args.objectPath("the path of a camera's object, or none");
    // The camera is compared by the text of its path, not by looking the object up, so the script
    // must write the path just as path() gives it.
    auto drawn = [](ScriptSession& s) {
        Camera* camera = viewCamera(s.world());
        return camera ? camera->gameObject().path() : std::string("none");
    };
    return {"the view drawn from " + want,
            [want, drawn](ScriptSession& s) { return drawn(s) == want; },
            [drawn](ScriptSession& s) {
                std::string path = drawn(s);
                return path == "none" ? std::string("no camera is active")
                                      : "the view drawn from " + path;
            }};
}

} // namespace

// Built on the first call and kept from then on, so references to entries stay valid. The order
// here is the order of the names in the error of parseCondition. The usage texts are not checked
// against the parse functions, so change both together.
const std::vector<ConditionEntry>& scriptConditions() {
    static const std::vector<ConditionEntry> table = {
        {"scene", "NAME", scene},
        {"active", "PATH true|false", active},
        {"text", "PATH \"TEXT\"", text},
        {"pref", "KEY VALUE", pref},
        {"timescale", "VALUE", timeScale},
        {"log", "\"TEXT\"", log},
        {"played", "CLIP", played},
        {"music", "CLIP|none", music},
        {"opened", "\"ADDRESS\"", parseOpenedCondition},
        {"ad", "shown|onscreen KIND", parseAdCondition},
        {"quit", "", quit},
        {"near", "PATH PATH DISTANCE", parseNearCondition},
        {"driving", "", parseDrivingCondition},
        {"frozen", "PATH", parseFrozenCondition},
        {"sound", "on|off|music VOLUME", sound},
        {"camera", "PATH|none", camera},
        {"alpha", "PATH VALUE", alpha},
        {"anim", "PATH PARAMETER true|false", parseAnimCondition},
        {"enabled", "PATH COMPONENT true|false", parseEnabledCondition},
    };
    return table;
}

// Reads just the condition and does not check that the arguments end there, which leaves words
// such as `within S` to the caller.
Condition parseCondition(ScriptArgs& args, const ScriptParseContext& context,
                         std::string_view command, std::string_view usageSuffix) {
    // Builds for example "until scene NAME within S". The suffix is joined as it is, so it must
    // bring its own leading space; an entry without arguments, such as `quit`, adds no stray one.
    auto usageOf = [&](const ConditionEntry& entry) {
        std::string usage = std::string(command) + " " + std::string(entry.name);
        if (!entry.usage.empty()) usage += " " + std::string(entry.usage);
        return usage + std::string(usageSuffix);
    };
    const ScriptToken* name = args.peek();
    // `name` is null when no words are left, and a quoted word is not taken as a condition name.
    // Both cases fall through to the error below.
    for (const ConditionEntry& entry : scriptConditions())
        if (name && !name->quoted && name->text == entry.name) {
            // Set before the arguments are read, so that an error raised while reading them has
            // this condition's usage at hand.
            args.usage = usageOf(entry);
            // Steps past the name, as the parse functions expect to start at their first argument.
            args.keyword(entry.name);
            return entry.parse(args, context);
        }
    std::string names;
    for (const ConditionEntry& entry : scriptConditions())
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    // Relies on expected() not returning, since no Condition is returned after it.
    args.expected("what to " + std::string(command) + " (" + names + ")", name);
}

} // namespace lifesim
