#pragma once
#include <string>

namespace zv {

// The user's data folder by the XDG rules: XDG_DATA_HOME when it is an absolute path (an empty or relative one
// is ignored), else HOME/.local/share; empty when there is neither.
std::string data_home(const char* xdg_data_home, const char* home);

// The writable folder of an application under the user's data folder (on Linux ~/.local/share/NAME/ unless
// XDG_DATA_HOME says otherwise), made if missing, ending in '/'; empty when there is none.
std::string pref_path(const std::string& app_name);

}  // namespace zv
