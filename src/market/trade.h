#pragma once
// Moving weed between the market and the stash: what Buy, Sell and Toss do when released.
#include <string>
#include <string_view>

namespace zv {

class Game;

// Stash slots are the keys "0", "1", ... of DopesStash, as far as they go.
int stash_slot_count(Game& g);

// What the load in the stash cost: each slot's pounds at the price paid a pound. 0 when Products.ini cannot
// be read (the guard has then said so).
double Load_Cost(Game& g);

// Told when a purchase finds neither the strain's slot nor a free one.
inline constexpr std::string_view no_free_slot_message =
    "Your stash has no room for another strain. Sell or toss one first.";

// Each acts on itemIndex, asks, checks, writes Products.ini, the stored list and Tally.ini, and reopens
// the screen; a refusal writes nothing.
void Buy_Released(Game& g);
void Sell_Released(Game& g);
void Toss_Released(Game& g);

// Takes `pounds` from the stash slots in slot order, emptying each before the next, and lowers STASH in
// Tally.ini by as much, so the slots and the count always agree. Refused, with nothing written, when the
// pounds are more than STASH or than the slots hold, or below 1.
enum class Stash_Take { taken, too_many, too_few, stopped };
Stash_Take Take_From_Stash(Game& g, double pounds);

// An answer typed into an amount box: a number, fractions included, one too long to read infinite (so it is
// refused as too much); anything else (or nothing) is 0.
double amount_of(const std::string* answer);

}  // namespace zv
