/*
 * Settles the diner or the clinic when one of them is being left, then goes back to the player's
 * place; a settlement that fails stops the exit before notguilty is cleared.
 */
#include "services/street.h"

#include "services/clinic.h"
#include "services/diner.h"
#include "state/boot.h"
#include "state/game.h"

namespace zv {

void Street(Game& g, double fruit_points) {
    const std::string& screen = g.rt().screen();
    if (screen == rm_diner && !Settle_Diner(g, fruit_points)) return;
    if (screen == rm_clinic && !Settle_Clinic(g)) return;
    g.state.notguilty = 0;
    Back_To_Main(g);
}

But_Street::But_Street(Game& g, const Image& strip) : Screen_Button("But_Street", strip, "Street"), g_(g) {
    focus_role = Focus_Role::back;
}
void But_Street::released() { Street(g_); }

But_Street_Med::But_Street_Med(Game& g, const Image& strip) : But_Street(g, strip) { add_kind("But_Street_Med"); }
// The 2 points count only when the screen being left is rm_diner, since Street hands them to
// Settle_Diner alone.
void But_Street_Med::released() { Street(g_, fruit_cup_points_med); }

}  // namespace zv
