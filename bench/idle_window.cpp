// The floor of an idle game: a bare SDL window with the renderer the game takes (the same code, so the same
// choice and settings; SDL_RENDER_DRIVER decides as usual), cleared and presented 30 times a second.
//   idle_window SECONDS
#include <SDL.h>

#include <cstdlib>

#include "engine/backend/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640, 0);
    SDL_Renderer* r = w ? zv::open_renderer(w) : nullptr;
    if (!r) return 1;
    Uint64 start = SDL_GetTicks64(), next = start;
    while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        next += 33;
        Uint64 now = SDL_GetTicks64();
        if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
