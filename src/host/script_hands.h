// The keyboard bot's commands, which act only through its hands (BotHands): what a person at the
// window can do. tap and click are here; keywalk and keydrive in their own files.
//   tap KEY                 the key goes down through the window's keyboard and up a frame later
//   click PATH              the pointer presses and lets go on the button where it shows on
//   click label "TEXT"      screen, once it stands still there
#pragma once

#include "host/bot_hands.h"
#include "host/script.h"
#include "host/script_args.h"
#include "host/script_parser.h"
#include "host/script_session.h"

namespace lifesim {

ScriptStep parseTapCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseClickCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseKeyWalkCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseKeyDriveCommand(ScriptArgs& args, const ScriptParseContext& context);

// The session's hands; null, with the reason in `why`, when the host gave the run none.
BotHands* sessionHands(ScriptSession& s, const std::string& command, StepOutcome& why);

// A full-screen ad over the game: the hands let go of every key and close it as a person does
// (the back key, once it can be closed), frame by frame until it has gone.
[[nodiscard]] StepOutcome closeAdsFirst(ScriptSession& s, BotHands& hands);

} // namespace lifesim
