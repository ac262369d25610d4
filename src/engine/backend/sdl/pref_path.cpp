#include "engine/backend/sdl/pref_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zv {

namespace {

// HOME, or the password database's home when HOME is not set.
std::string home_folder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

// Each missing folder on the way is made for the user alone, as XDG asks.
bool make_folders(const std::filesystem::path& dir) {
    std::filesystem::path at;
    for (const auto& part : dir) {
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::string data_home(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && xdg_data_home[0] == '/') return xdg_data_home;
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return "";
}

std::string pref_path(const std::string& app_name) {
    const std::string home = home_folder();
    std::string base = data_home(std::getenv("XDG_DATA_HOME"), home.c_str());
    if (base.empty() || app_name.empty()) return "";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::filesystem::path dir = std::filesystem::path(base) / app_name;
    if (!make_folders(dir)) return "";
    return dir.string() + "/";
}

}  // namespace zv
