#pragma once
// The game's command line: what a player may pass, as --help prints it and the manual page tells it.
#include <string>
#include <vector>

#include "engine/cli/usage.h"

namespace zv {

const Usage& game_usage();

struct Game_Command_Line {
    enum class Action { play, help, version, refuse };
    Action action = Action::play;
    bool fullscreen = false;
    std::string error;  // for refuse: one line that says what was not understood
};

// The arguments after the program's name.
Game_Command_Line parse_game_command_line(const std::vector<std::string>& args);

// An argument as it may be shown on a terminal: control characters become '?'.
std::string shown_argument(const std::string& arg);

}  // namespace zv
