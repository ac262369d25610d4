#pragma once
// The tools' command lines, as their --help prints them and their manual pages tell them. Both tools play
// the game, so they live beside it in /usr/games with pages in section 6.
#include "engine/cli/usage.h"

namespace zv::tools {

const Usage& script_usage();
const Usage& autoplay_usage();

}  // namespace zv::tools
