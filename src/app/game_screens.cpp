// Every screen of the game, one adder per folder.
#include "app/game_screens.h"

#include <cstdio>

#include "encounters/justice_screens.h"
#include "encounters/police_stop.h"
#include "encounters/rm_gangs.h"
#include "encounters/rm_sharks.h"
#include "endgame/end_screens.h"
#include "frontend/rm_help.h"
#include "frontend/rm_login.h"
#include "frontend/rm_starting.h"
#include "frontend/sound_controllers.h"
#include "market/market_roll.h"
#include "market/travel.h"
#include "market/location_screens.h"
#include "services/service_screens.h"
#include "services/store_screens.h"
#include "services/tax_audit.h"
#include "services/tiger.h"
#include "state/boot.h"
#include "state/quit.h"
#include "state/screen_names.h"
#include "ui/ui_focus.h"

namespace zv {

// Registers screens and hooks without entering a screen: set_first_screen only names rm_init, and
// the later start() call in start_game enters it. The lambdas here hold the Game by reference, so
// it must outlive every call the runtime and the engine make to them.
void add_game_screens(Game& g) {
    add_starting_screen(g);
    add_boot_screens(g);
    add_location_screens(g);
    add_login_screen(g);
    add_help_screen(g);
    add_store_screens(g);
    add_service_screens(g);
    add_tax_audit_screen(g);
    add_police_screens(g);
    add_jail_screen(g);
    add_court_screen(g);
    add_sharks_screen(g);
    add_gangs_screen(g);
    add_tiger_screen(g);
    add_end_screens(g);
    Runtime& rt = g.rt();
    rt.on_screen_built = [&g](Runtime&) {
        Create_Sound_Controllers(g);
        Ensure_Focus_Keeper(g.engine);
    };
    rt.on_close = [&g] { Window_Closed(g); };
    g.engine.unsaved_play = [&g] { return Unsaved_Play(g); };
    // The && stops at the first failure: when Randomize_Pounds returns false, Randomize_Prices
    // does not run and the whole roll reports false.
    g.hooks.roll_market = [](Game& game) { return Randomize_Pounds(game) && Randomize_Prices(game); };
    g.hooks.fields_restored = Set_Title_Bar;
    g.hooks.product_count = [](double difficulty) { return market_row(difficulty).product_count; };
    // Asks only whether an index was found, not what it is, so a place at index 0 counts as well.
    g.hooks.is_place = [](std::string_view text) { return place_index(text).has_value(); };
    g.hooks.is_county = is_county;
    rt.set_first_screen(rm_init);
}

void go_somewhere_safe_from_unknown_screens(Game& g) {
    // Whether a game is under way is read once, so the message and the screen chosen below agree.
    // The name is printed with its length because a string_view need not end in a zero byte.
    g.rt().on_unknown_screen = [&g](std::string_view name) {
        const bool playing = Game_In_Progress(g);
        std::fprintf(stderr, "zorvane: there is no screen named \"%.*s\"; going back to %s\n",
                     static_cast<int>(name.size()), name.data(), playing ? "the place's screen" : "the title");
        if (playing) Back_To_Main(g);
        else g.rt().goto_screen(rm_login);
    };
}

}  // namespace zv
