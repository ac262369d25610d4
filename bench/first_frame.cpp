// Start-up to the first presented frame, for timing whole runs (under a display):
//   first_frame          the game's engine and screens, one frame presented, then exit
//   first_frame --bare   a bare SDL window and the game's renderer, one cleared frame presented, then exit
#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_sound_device.h"
#include "engine/engine.h"
#include "app/game_start.h"
#include "engine/backend/headless/scratch_folder.h"
#include "state/game.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 640, 0);
        SDL_Renderer* r = w ? zv::open_renderer(w) : nullptr;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_Quit();
        return 0;
    }
    using namespace zv;
    Clock clock;
    Sdl_Backend backend(std::make_unique<Sdl_Sound_Device>());
    if (!backend.ok()) return 1;
    Engine engine(backend, clock, true);
    Scratch_Folder dir("first-frame");
    Game game(engine, Game_Paths{dir.path(), find_shipped_data()});
    start_game(game);
    engine.frame();
    return 0;
}
