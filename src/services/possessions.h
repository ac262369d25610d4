#pragma once
// What the player owns besides cash, weed and property: Stock.ini's clothing, weapons and vehicles.
// Each group has a names section, a prices section, an owned section and, for clothing and vehicles, a
// pockets section; keys are item numbers "0", "1", ... and the same number is the same item everywhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Game;
class Ini_Store;

enum class Gear_Group { threads, weapons, transports };

struct Gear_Sections {
    std::string_view names;
    std::string_view pockets;  // empty: the group adds no pockets
    std::string_view prices;
    std::string_view owned;
};
const Gear_Sections& gear_sections(Gear_Group group);

struct Stock_Item {
    std::string name;
    double pockets = 0;
    double price = 0;
    double owned = 0;
    bool listed = false;  // the names section has the key
};

// The readers below work on Stock.ini already open in `ini`; the caller holds the guard.

// Item n, with the defaults of a missing key: "Giggity", 0 pockets, $0, not owned.
Stock_Item read_stock_item(const Ini_Store& ini, Gear_Group group, int n);
// Items from "0" up to the first number the names section lacks.
int stock_item_count(const Ini_Store& ini, Gear_Group group);
// Every item of the group, in item-number order.
std::vector<Stock_Item> read_stock_group(const Ini_Store& ini, Gear_Group group);
// Clothing worn: PlayerThreads keys from "0" up to the first missing one whose value is 1.
int threads_worn(const Ini_Store& ini);
// Three bought items besides the default outfit.
inline constexpr int fully_dressed_count = 4;
// Owns a vehicle that counts for the one-vehicle rule (2 and up).
bool has_vehicle(const Ini_Store& ini);
// Writes "1" or "0" into the owned section.
void set_owned(Ini_Store& ini, Gear_Group group, int n, bool owned);

// Whole guarded reads for screens and later rules: nullopt when the guard stopped it.
std::optional<std::vector<Stock_Item>> Read_Stock_Group(Game& g, Gear_Group group);

// An item number from a number field such as itemIndex: nullopt unless it is a whole number from 0.
std::optional<int> item_number(double value);

}  // namespace zv
