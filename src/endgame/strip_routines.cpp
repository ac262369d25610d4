/*
 * Takes cash, gear or stash from the player, in the data files and in the running game's state.
 * Apart from the cash, each routine opens a guarded write, changes the keys and commits, and where
 * state changes too, it does so only after the commit succeeds. A refusal therefore leaves the
 * state as it was.
 */
#include "endgame/strip_routines.h"

#include <string>

#include "engine/runtime/number_text.h"
#include "market/market_roll.h"
#include "services/possessions.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

// Numbered keys from `first` up, as long as the section has them.
template <class F>
void each_numbered_key(const Ini_Store& ini, std::string_view section, int first, F&& f) {
    // Stops at the first missing number: with keys 0, 1 and 3, key 3 is not visited.
    for (int k = first; ini.key_exists(section, std::to_string(k)); ++k) f(std::to_string(k));
}

}  // namespace

void Strip_Cash(Game& g) {
    Game_State& s = g.state;
    const std::string& screen = g.rt().screen();
    // Cash at or below zero is not halved, so a negative amount does not shrink.
    if (screen == rm_cops && s.cash > 0) set_money(s.cash, s.cash / 2);
    if (screen == rm_gangs) set_money(s.cash, 0);
    Write_Tally_Number(g, "CASH", s.cash);
}

void Strip_Threads(Game& g) {
    Guarded_Write stock(g, stock_ini);
    if (!stock) return;
    const std::string_view owned = gear_sections(Gear_Group::threads).owned;
    each_numbered_key(g.ini, owned, 0, [&g, owned](const std::string& k) { g.ini.write_string(owned, k, "0"); });
    // Must follow the loop, which has just set key "0" to "0" as well.
    g.ini.write_string(owned, "0", "1");
    stock.commit();
}

void Strip_Weapons(Game& g) {
    Guarded_Write stock(g, stock_ini);
    if (!stock) return;
    const std::string_view owned = gear_sections(Gear_Group::weapons).owned;
    // Starting at 1 leaves key "0" as it is.
    each_numbered_key(g.ini, owned, 1, [&g, owned](const std::string& k) { g.ini.write_number(owned, k, 0); });
    if (!stock.commit()) return;
    g.state.weapon_id = 0;
    Write_Tally_Number(g, "WEAPON", 0);
}

void Strip_Wheels(Game& g) {
    Game_State& s = g.state;
    const Gear_Sections& sec = gear_sections(Gear_Group::transports);
    const std::string k = num_text(s.transport_id);
    Guarded_Write stock(g, stock_ini);
    if (!stock) return;
    const double p = g.ini.read_number(sec.pockets, k, 0);
    g.ini.write_number(sec.owned, k, 0);
    // Written after the line above so that key "0" ends as 1 even when transport_id is already 0.
    g.ini.write_number(sec.owned, "0", 1);
    if (!stock.commit()) return;
    s.pockets -= p;
    s.transport_id = 0;
    // The stock file is committed by now, so a refusal here leaves the vehicle gone there and in
    // the state, with the tally unwritten.
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    g.ini.write_number(tally_section, "TRANSPORT", 0);
    g.ini.write_number(tally_section, "POCKETS", s.pockets);
    tally.commit();
}

void Strip_Weed(Game& g) {
    Guarded_Write products(g, products_ini);
    if (!products) return;
    // The stash section's keys decide which slots are reset in all three sections.
    each_numbered_key(g.ini, stash_section, 0, [&g](const std::string& k) {
        g.ini.write_string(stash_section, k, "Empty");
        g.ini.write_number(stash_paids_section, k, 0);
        g.ini.write_number(stash_pounds_section, k, 0);
    });
    if (!products.commit()) return;
    g.state.stash = 0;
    Write_Tally_Number(g, "STASH", 0);
}

}  // namespace zv
