/*
 * Makes a 32-bit memory surface and a software renderer that draws into it; if either step fails,
 * get() stays null and error() holds SDL's reason.
 */
#include "engine/backend/sdl/software_renderer.h"

namespace zv {

Software_Renderer::Software_Renderer(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
}

// The renderer draws into the surface, so it goes first.
Software_Renderer::~Software_Renderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace zv
