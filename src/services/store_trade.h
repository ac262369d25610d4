#pragma once
// The trade counters of the surplus store and the car lot: what "Buy", "Return" / "Sell Back" / "Trade In"
// and "Toss" do, the locked door to the weapons and the shopkeepers' chatter. Every routine tells the player
// in a box and, where it completes, restarts the screen so that it shows the files again.
#include <optional>
#include <string>
#include <string_view>

#include "services/possessions.h"
#include "state/screen_names.h"

namespace zv {

class Game;

// The three screens that share the trade buttons.
enum class Store_Counter { threads, weapons, carlot };

// The counter a screen is, by its name; nullopt for any other screen.
std::optional<Store_Counter> counter_of_screen(std::string_view screen);
Gear_Group group_of(Store_Counter counter);

inline constexpr std::string_view store_password = "Thornbuckle";

namespace store_text {
inline constexpr std::string_view keypad = "There's a keyboard on the wall. A password is required.";
inline constexpr std::string_view holy_no_clothes =
    "Sorry, but Ascetic Holy Men such as the Samhu of India, wear no clothing.";
inline constexpr std::string_view holy_no_violence =
    "Sorry, but Ascetic Holy Men such as the Samhu of India, do not believe in violence.";
inline constexpr std::string_view fully_dressed = "Sorry, you can only wear and/or carry three sundry items at a time.";
inline constexpr std::string_view one_vehicle =
    "Sorry, you can only drive one vehicle at a time and you already have one.";
inline constexpr std::string_view no_cash = "Sorry, but you do not have enough cash to buy that item.";
inline constexpr std::string_view smells = "Sorry, we can't this item back now.  It smells like POT!";
inline constexpr std::string_view return_cancelled = "Return Cancelled.";
}  // namespace store_text

// "Sorry, only one Hoodie to a customer and you already have one."
std::string already_owned_message(std::string_view name);
// "We'll buy your Lowrider back for $9,500.  Now how'd that be?"
std::string buy_back_question(std::string_view name, double offer);
// Half the price, down to a whole dollar.
double buy_back_offer(double price);

// The screen's fields from Tally.ini, as every service screen reads them when it opens. False when the guard stopped.
bool Read_Counter_Tally(Game& g);

// But_Store_Weapons: the keypad; the tiger's name opens rm_tiger, anything else restarts the clothing screen.
void Store_Door(Game& g);
// But_Store_Buy on `counter`, acting on itemIndex.
void Store_Buy(Game& g, Store_Counter counter);
// But_Store_Return: on clothing a refusal; on weapons the weapon in hand; on the lot the vehicle in use.
void Store_Return(Game& g, Store_Counter counter);
// But_Store_Toss: throws away clothing item itemIndex; item 0 stays on.
void Store_Toss(Game& g);

// What the shopkeepers say.
std::string granny_chatter();
std::string granny_threads_welcome();
std::string granny_weapons_welcome();
std::string salesman_pitch();
std::string salesman_greeting();
// The answer to a click on him: fawning to the rich (more than $999,999 banked), sour to everybody else.
std::string salesman_answer(double banked);

inline constexpr std::string_view store_title = "Granny Vossel's Military Surplus Store";
inline constexpr std::string_view carlot_title = "New Deal Used Cars - Your lousy job is your good credit!";

}  // namespace zv
