// The desktop game: an SDL window, real sound where there is a device, boxes answered on screen.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/pref_path.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_sound_device.h"
#include "engine/engine.h"
#include "app/game_screens.h"
#include "app/game_start.h"
#include "app/game_usage.h"
#include "state/game.h"
#include "state/version.h"

int main(int argc, char** argv) {
    using namespace zv;
    const Game_Command_Line line = parse_game_command_line(std::vector<std::string>(argv + 1, argv + argc));
    // Decided before the backend is made, so help, version and a refusal need no display.
    switch (line.action) {
        case Game_Command_Line::Action::help: std::fputs(help_text(game_usage()).c_str(), stdout); return 0;
        case Game_Command_Line::Action::version:
            std::fputs(version_text(game_usage(), game_version).c_str(), stdout);
            return 0;
        case Game_Command_Line::Action::refuse:
            std::fprintf(stderr, "zorvane: %s\nTry 'zorvane --help' for what it takes.\n", line.error.c_str());
            return 2;
        case Game_Command_Line::Action::play: break;
    }
    Clock clock;
    Sdl_Backend backend(std::make_unique<Sdl_Sound_Device>());
    if (!backend.ok()) {
        std::fprintf(stderr, "zorvane: cannot open a window: %s\n", backend.error().c_str());
        return 1;
    }
    if (line.fullscreen) backend.set_fullscreen(true);
    // Made before the folder is looked up, because both folder failures below are told through its
    // dialogs. The clock, backend, engine and game are locals in this order, so they are destroyed
    // in reverse and none outlives what it was built on.
    Engine engine(backend, clock, true);

    std::string writable = pref_path("zorvane");
    Game_Paths paths{writable, find_shipped_data()};
    // Tested before the Game is built, so no store is opened on an empty path.
    if (writable.empty()) {
        engine.dialogs.message("Zorvane cannot find a folder to keep its files in, so it has to stop.");
        return 1;
    }
    Game game(engine, paths);
    if (!game.store.ok()) {
        // literal_text keeps a "#" inside the path or the error as itself, apart from the bare "#"
        // that joins them.
        engine.dialogs.message("Zorvane cannot write its files in " + literal_text(writable) + "#" +
                               literal_text(game.store.error()));
        return 1;
    }
    // Set before start_game, which enters the first screen, so the handler is already there for
    // any request made from then on.
    go_somewhere_safe_from_unknown_screens(game);
    start_game(game, Music::read_ahead);
    return engine.run();
}
