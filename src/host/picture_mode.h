// lifesim --render-pictures DIR: the pictures of the things the buttons stand for, drawn by the
// game's own renderer from their models. The data's scenes/ItemPictures.json (written by
// tools/town/items.py) holds one inactive root a thing, named as its picture, with the model and
// a camera; each root is switched on alone and drawn through its camera into DIR/NAME.png,
// kPictureSize pixels square, over a transparent background.
#pragma once

#include "host/command_line.h"

#include <ostream>

namespace lifesim {

inline constexpr int kPictureSize = 128;
inline constexpr const char* kPictureScene = "ItemPictures";

// Returns the exit code; a line a picture written goes to out, every problem to errors.
[[nodiscard]] int renderPictures(const CommandLine& options, std::ostream& out,
                                 std::ostream& errors);

} // namespace lifesim
