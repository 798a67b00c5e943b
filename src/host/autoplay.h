// The autoplay bot: plays the game by itself with the real walking, driving and buttons, from the
// consent screen of a fresh save through every level (or one level), printing one progress line a
// level. Its moves are scripts in the data folder's autoplay/ folder, in the script language of
// docs/scripting.md:
//   start.script     from the first scene (a fresh save) into the gameplay scene of level 1
//   levelNN.script   plays level NN from its first frame until its level-complete panel shows
// Between levels the bot presses the panel's next button and waits for the next level to load.
//
// The keyboard bot (--autoplay-keys) plays the same way from the folder autoplay-keys/, whose
// scripts act only as a person at the window can: keys held and tapped, buttons clicked where
// they show (the tap, click, keywalk and keydrive commands). It goes on from a level by Return,
// prints one line a level and ends with the store's state.
#pragma once

#include "host/script_session.h"
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace lifesim {

class TypeRegistry;

struct AutoplayPlan {
    std::filesystem::path folder; // the data folder's autoplay/ (or autoplay-keys/)
    std::optional<int> onlyLevel; // --autoplay-level N
    bool byKeys = false;          // the keyboard bot
};

// The folder of the bot's scripts in a data folder.
std::filesystem::path autoplayFolder(const std::filesystem::path& dataDir, bool byKeys);

// The number of levels, as the level generator writes it in the data folder's level_count.txt.
[[nodiscard]] Result<int> readLevelCount(const std::filesystem::path& dataDir);

// The whole game's run plays levels 1 to the data folder's level count. Exit status: 0 when the
// last level played is complete, 1 when a move failed or a level did not complete (with the level,
// the script line and what was found on `errors`), 2 when a bot script is missing or cannot be
// parsed.
[[nodiscard]] int runAutoplay(const AutoplayPlan& plan, ScriptSession& session,
                              const TypeRegistry& types, std::ostream& out, std::ostream& errors);

} // namespace lifesim
