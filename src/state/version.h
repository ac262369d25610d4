#pragma once
// The release this build is: printed by --version, on the help screen's last line and in the package.
namespace zv {

inline constexpr const char* game_version = ZORVANE_VERSION;

}  // namespace zv
