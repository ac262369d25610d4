#include "app/game_start.h"

#include "app/game_screens.h"

namespace zv {

void start_game(Game& g, Music music) {
    add_game_screens(g);
    // The tracks are read while the title screen is up; the first location screen finds them ready.
    if (music == Music::read_ahead) g.sounds.prefetch_music();
    g.rt().start();
}

}  // namespace zv
