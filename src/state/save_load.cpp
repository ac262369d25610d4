#include "state/save_load.h"

#include "state/game.h"

// Saving and quitting are written with the title screen; until then the buttons say so.
namespace zv {

void But_Save_Released(Game& g) { g.dialogs().message("Saving is not available in this build yet."); }

void But_Quit_Released(Game& g) {
    if (g.dialogs().question("Do you want to quit?")) g.rt().end_program();
}

}  // namespace zv
