/*
 * Copies SDL's path into a string so that SDL's own buffer can be freed; a failure gives an empty
 * string.
 */
#include "engine/backend/sdl/pref_path.h"

#include <SDL.h>

namespace zv {

std::string pref_path(const std::string& app_name) {
    char* p = SDL_GetPrefPath("", app_name.c_str());
    if (!p) return "";
    std::string out = p;
    SDL_free(p);
    return out;
}

}  // namespace zv
