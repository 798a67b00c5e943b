// The script commands and conditions about advertisements and opened links. They drive the
// simulated ad SDKs of the headless host as a user and a network would: whether loads fill,
// whether a video pays out, when the user closes an ad.
//
//   ads fill on|off           loads answered from now on fill, or fail with "no fill"
//   ads reward on|off         a rewarded video that closes has earned its reward, or not
//   ads close                 the user closes the full-screen ad (or the splash) on screen
//   ads init                  the ad SDK's start completes in the next frame
//   ads autoclose S|off       the user closes full-screen ads S seconds after they open, or only
//                             with `ads close`
//
//   opened "ADDRESS"                      the game has opened this link
//   ad shown KIND [TIMES]                 ads of KIND have appeared (at least once, or exactly
//   TIMES) ad onscreen KIND|none                 the screen now shows an ad of KIND, or no ad at
//   all KIND: interstitial, rewarded, banner, splash
#pragma once

#include "host/script.h"
#include "host/script_args.h"
#include "host/script_conditions.h"
#include "host/script_parser.h"

namespace lifesim {

ScriptStep parseAdsCommand(ScriptArgs& args, const ScriptParseContext& context);

Condition parseOpenedCondition(ScriptArgs& args, const ScriptParseContext& context);
Condition parseAdCondition(ScriptArgs& args, const ScriptParseContext& context);

} // namespace lifesim
