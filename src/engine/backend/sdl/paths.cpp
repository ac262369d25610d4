/*
 * Finds the program's own folder, and from it the folder that holds the fonts.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include <SDL.h>

#include "engine/backend/backend.h"

namespace zv {

std::string exe_dir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path().string();
    // SDL's string is copied before it is freed, and its trailing slash is cut so that callers can
    // append "/fonts".
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    return ".";
}

std::string find_font_dir() {
    // The build tree's copy, then Debian's fonts-dejavu-core, which the package depends on.
    const std::string candidates[] = {
        exe_dir() + "/fonts",
        "/usr/share/fonts/truetype/dejavu",
    };
    // The first folder holding DejaVuSans.ttf wins; with none, the result is empty.
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir + "/DejaVuSans.ttf", ec)) return dir;
    }
    return {};
}

}  // namespace zv
