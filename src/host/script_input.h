// The raw input of a recording (host/input_recorder.h), handed to the game as the window's own
// events through the session's hands, between frames:
//   input key down|up NAME          a key by its name on the keyboard ("W", "Space", "Left Shift")
//   input pointer down|move|up X Y  the pointer at a point of the canvas (1920 x 1080 units)
//   input pad LX LY LT RT BRAKE     the gamepad's stick, triggers and brake button from now on
//   input pad button N              a gamepad button pressed (its number)
//   input focus lost                the window lost the focus
//   input window WIDTH HEIGHT       the UI is laid out for a window of this many pixels
//   input quit                      the window was closed: the game quits after the next frame
#pragma once

#include "host/script.h"
#include "host/script_args.h"
#include "host/script_parser.h"

namespace lifesim {

ScriptStep parseInputCommand(ScriptArgs& args, const ScriptParseContext& context);

} // namespace lifesim
