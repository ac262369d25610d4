#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/cli/usage.h"

namespace zv {

// Plays the real game without a window from a script, one command a line ("#" starts a comment); the
// commands are the table in script.cpp, told by script_commands_usage() (zorvane-script --help).
// Prints are NAME=VALUE lines on `out`. The first failed expect, or a box nobody answered, is reported on `err`
// with its line, and the result is 1; a good run gives 0.
// A data folder the run made for itself is removed at the end, unless `keep`.
int run_script(std::istream& script, const std::string& script_name, std::ostream& out, std::ostream& err,
               bool keep = false);

// The script commands as --help and the manual page tell them, from the table the runner plays them by.
std::vector<Usage_Entry> script_commands_usage();

}  // namespace zv
