// rm_atm: the cash machine on a wall, up north or beside the bank.
#include <cmath>

#include "market/location_screens.h"
#include "services/bank.h"
#include "services/counter_screen.h"
#include "services/service_screens.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"

namespace zv {

namespace atm_layout {
// The machine's screen, as the wall's picture paints it.
inline constexpr Rect display{352, 168, 256, 132};
inline constexpr double key_x = 395, withdrawal_y = 378, back_y = 430;
}  // namespace atm_layout

void build_atm(Game& g, Service_Art& art) {
    if (!Open_Service(g, art.atm_wall)) return;
    using namespace atm_layout;
    auto& balance = make_plain_label(g, display, atm_balance_text(g.state.banked), 20, ui_palette::neon_green);
    balance.uiAlign = 0;
    Runtime& rt = g.rt();
    rt.create<Action_Button>(key_x, withdrawal_y, g, "But_ATM_Withdrawal", art.atm_key, "Withdrawal", ATM_Withdrawal);
    rt.create<Action_Button>(key_x, back_y, g, "But_Back", art.atm_key, "Back", ATM_Back).focus_role = Focus_Role::back;
}

}  // namespace zv
