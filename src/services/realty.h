#pragma once
// Fly By Night Realty: homes and commercial buildings bought at their price and sold back at a gamble.
// Real.ini keeps the catalogue and what the player owns; real_value the sum of what was paid.
#include <optional>
#include <string>
#include <string_view>

#include "services/counter_screen.h"
#include "state/screen_names.h"

namespace zv {

class Game;


enum class Realty_Kind { homes, businesses };

struct Realty_Sections {
    std::string_view names, prices, owned;
    std::string_view plural;  // in "Sorry, you don't own any homes to sell."
};
const Realty_Sections& realty_sections(Realty_Kind kind);
// The kind a realty screen sells, by its name; nullopt for any other screen.
std::optional<Realty_Kind> realty_kind_of(std::string_view screen);

// The owned list and the list for sale, one row per item number; nullopt when the guard stopped it.
struct Realty_Lists {
    Counter_Rows owned, for_sale;
};
std::optional<Realty_Lists> Read_Realty_Lists(Game& g, Realty_Kind kind);

// A price as the rules read it: its digits alone (a missing price is 0).
double realty_price(std::string_view text);
// What the office offers for a property of `price` at the drawn factor, up to a whole dollar.
double realty_offer(double price, double factor);
// "We'll buy your Bungalow in Echo Park back for $512000.  Now how'd that be?"
std::string realty_question(std::string_view name, double offer);

// But_Realty_Buy and But_Realty_Sell on the screen being shown, acting on itemIndex.
void Realty_Buy(Game& g);
void Realty_Sell(Game& g);

std::string realtor_pitch(Realty_Kind kind);
std::string realtor_answer(Game& g);

inline constexpr std::string_view realty_title = "Fly By Night Realty and Driving School (but mostly Realty)";

}  // namespace zv
