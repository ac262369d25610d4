#include "state/quit.h"

#include <array>

#include "state/boot.h"
#include "state/game.h"
#include "state/save_load.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Screens on which no game is under way: before the title, the title, and after the end of a game.
constexpr std::array<std::string_view, 6> screens_without_a_game = {rm_init,  rm_variables, rm_splash,
                                                                    rm_login, rm_game_over, rm_winner};

}  // namespace

bool Game_In_Progress(Game& g) {
    const std::string& screen = g.rt().screen();
    for (std::string_view s : screens_without_a_game)
        if (screen == s) return false;
    // Help read from the title is not a game either.
    return !(screen == rm_help && g.state.help_from == rm_login);
}

bool Save_Offered(Game& g) { return g.rt().exists("But_Save"); }

void But_Quit_Released(Game& g) {
    if (!Game_In_Progress(g)) {
        g.rt().end_program();
        return;
    }
    if (Save_Offered(g)) {
        const std::optional<bool> save = g.dialogs().question_or_cancel(std::string(save_question));
        if (!save) return;
        if (*save) {
            g.state.game_ended = 1;
            // A save the guard stopped restarts the program instead.
            if (!Save_Game(g)) return;
        }
        g.rt().end_program();
        return;
    }
    // Half-way through something a save would undo: the player may leave, but not take a save along.
    const std::string_view ask = Saved_Game_Exists(g) ? quit_unsaved_question : quit_never_saved_question;
    if (g.dialogs().question(std::string(ask), Escape_Means::no)) g.rt().end_program();
}

void Window_Closed(Game& g) { But_Quit_Released(g); }

bool Unsaved_Play(Game& g) {
    if (!Game_In_Progress(g)) return false;
    if (!Save_Offered(g)) return true;
    if (g.play_saved_pending) {
        g.play_saved = Saved_Fields_Now(g);
        g.play_saved_pending = false;
        return false;
    }
    return !g.play_saved || *g.play_saved != Saved_Fields_Now(g);
}

void Note_Play_Saved(Game& g) { g.play_saved_pending = true; }

}  // namespace zv
