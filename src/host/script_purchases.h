// The script command about in-app purchases. It drives the simulated application store of the
// headless host as the player and the store would: how the store's purchase dialog ends, what the
// player's account already owns, how long the store takes to answer.
//
//   iap result ok|cancel|fail    purchases answered from now on succeed, are cancelled by the
//                                player, or fail
//   iap owned PRODUCT            the account owns PRODUCT (bought on an earlier install): a restore
//                                reports it
//   iap latency SECONDS          the store answers this long after a request
#pragma once

#include "host/script.h"
#include "host/script_args.h"
#include "host/script_parser.h"

namespace lifesim {

ScriptStep parsePurchasesCommand(ScriptArgs& args, const ScriptParseContext& context);

} // namespace lifesim
