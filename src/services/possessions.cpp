/*
 * Maps a gear group to its sections in Stock.ini and reads or writes items there by number. The
 * functions take their section names from gear_sections, so a section is named in one place. Most
 * work on an ini that is already open, while Read_Stock_Group puts its own guard around a whole
 * group.
 */
#include "services/possessions.h"

#include <cmath>
#include <limits>

#include "engine/store/ini_file.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"

namespace zv {

const Gear_Sections& gear_sections(Gear_Group group) {
    static constexpr Gear_Sections threads{"Threads", "ThreadsPockets", "ThreadsPrices", "PlayerThreads"};
    static constexpr Gear_Sections weapons{"Weapons", "", "WeaponsPrices", "PlayerWeapons"};
    static constexpr Gear_Sections transports{"Transports", "TransportsPockets", "TransportsPrices",
                                              "PlayerTransport"};
    switch (group) {
        case Gear_Group::threads: return threads;
        case Gear_Group::weapons: return weapons;
        case Gear_Group::transports: break;
    }
    return transports;
}

// A missing key gives a default instead of failing, so listed is what tells a real item from a
// made-up one.
Stock_Item read_stock_item(const Ini_Store& ini, Gear_Group group, int n) {
    const Gear_Sections& s = gear_sections(group);
    const std::string key = std::to_string(n);
    Stock_Item item;
    item.listed = ini.key_exists(s.names, key);
    item.name = ini.read_string(s.names, key, missing_text);
    if (!s.pockets.empty()) item.pockets = ini.read_number(s.pockets, key, 0);
    item.price = ini.read_number(s.prices, key, 0);
    item.owned = ini.read_number(s.owned, key, 0);
    return item;
}

// Probes upward from 0, so a gap ends the group: with keys 0, 1 and 3 the count is 2 and item 3 is
// not seen.
int stock_item_count(const Ini_Store& ini, Gear_Group group) {
    const std::string_view names = gear_sections(group).names;
    int n = 0;
    while (ini.key_exists(names, std::to_string(n))) ++n;
    return n;
}

std::vector<Stock_Item> read_stock_group(const Ini_Store& ini, Gear_Group group) {
    std::vector<Stock_Item> items;
    const int count = stock_item_count(ini, group);
    items.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) items.push_back(read_stock_item(ini, group, n));
    return items;
}

int threads_worn(const Ini_Store& ini) {
    const std::string_view owned = gear_sections(Gear_Group::threads).owned;
    int worn = 0;
    for (int n = 0; ini.key_exists(owned, std::to_string(n)); ++n)
        if (ini.read_number(owned, std::to_string(n), 0) == 1) ++worn;
    return worn;
}

// Walks the keys that exist rather than counting up, so a gap hides nothing. With 0=1, 1=1 and 3=1
// it passes over the first two as below 2 and returns true at 3.
bool has_vehicle(const Ini_Store& ini) {
    const std::string_view owned = gear_sections(Gear_Group::transports).owned;
    for (const std::string& key : ini.keys(owned)) {
        const auto k = ini_parse_number(key);
        if (k && *k >= 2 && ini.read_number(owned, key, 0) == 1) return true;
    }
    return false;
}

void set_owned(Ini_Store& ini, Gear_Group group, int n, bool owned) {
    ini.write_string(gear_sections(group).owned, std::to_string(n), owned ? "1" : "0");
}

std::optional<std::vector<Stock_Item>> Read_Stock_Group(Game& g, Gear_Group group) {
    Guarded_Read stock(g, stock_ini);
    if (!stock) return std::nullopt;
    std::vector<Stock_Item> items = read_stock_group(g.ini, group);
    return items;
}

// The limit is half of int's maximum, 1073741823 for a 32-bit int. 3 passes; 2.5, -1, infinity and
// NaN give nullopt. The checks come before the cast because converting a double that int can't
// hold is undefined.
std::optional<int> item_number(double value) {
    if (!std::isfinite(value) || value < 0 || value != std::floor(value) ||
        value > static_cast<double>(std::numeric_limits<int>::max() / 2))
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace zv
