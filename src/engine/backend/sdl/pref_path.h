#pragma once
#include <string>

namespace zv {

// The writable folder the desktop gives an application (on Linux ~/.local/share/NAME/); empty when there is none.
std::string pref_path(const std::string& app_name);

}  // namespace zv
