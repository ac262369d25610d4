#pragma once
// The Hole in the Wall, Downtown LA only: ordering, the settling of the meal on the way out, the take-away
// sushi for the store's tiger, and what the loan shark in the back booth says. Diner.ini keeps the menu and
// what was ordered on this visit.
#include <optional>
#include <string>
#include <string_view>

#include "services/counter_screen.h"
#include "state/screen_names.h"

namespace zv {

class Game;

// The fruit cup does a little good; the sushi goes out in a box; everything else comes back to haunt you.
inline constexpr int diner_good_item = 0;
inline constexpr int diner_sushi_item = 12;

namespace diner_text {
inline constexpr std::string_view sick =
    "Seems like you always feel a little sick after eating at the diner. They got really good coffee though. "
    "STRONG.";
}  // namespace diner_text

// "Your Order" and "Diner Menu", one row per item number; nullopt when the guard stopped it.
struct Diner_Lists {
    Counter_Rows ordered, menu;
};
std::optional<Diner_Lists> Read_Diner_Lists(Game& g);

// But_Diner_Buy: orders item itemIndex, one of each per visit.
void Diner_Order(Game& g);
// "Street" from the diner: every order is cleared; the fruit cup gives `fruit_points`, the first other dish
// but the sushi makes the player sick once. False when the guard stopped it.
bool Settle_Diner(Game& g, double fruit_points);

// The greeting of a diner screen as it opens: the slang list gets the diner's six words, one word of the whole
// list is picked, and the shark threatens a debtor or pushes the special on anybody else.
std::string Diner_Greeting(Game& g);
std::string diner_threat(std::string_view money_word);
std::string diner_welcome();
// A click on the loan shark.
std::string butcher_grumble();

}  // namespace zv
