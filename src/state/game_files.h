#pragma once
// The names of the game's data files.
#include <array>
#include <string_view>

namespace zv {

inline constexpr std::string_view products_ini = "Products.ini";
inline constexpr std::string_view tally_ini = "Tally.ini";
inline constexpr std::string_view start_ini = "Start.ini";
inline constexpr std::string_view stock_ini = "Stock.ini";
inline constexpr std::string_view diner_ini = "Diner.ini";
inline constexpr std::string_view clinic_ini = "Clinic.ini";
inline constexpr std::string_view real_ini = "Real.ini";
inline constexpr std::string_view club_ini = "Club.ini";
inline constexpr std::string_view city_ini = "City.ini";
inline constexpr std::string_view county_ini = "County.ini";
inline constexpr std::string_view transactions_dat = "Transactions.dat";
inline constexpr std::string_view hiscore_dat = "Hiscore.dat";
inline constexpr std::string_view newgame_dat = "Newg.dat";
inline constexpr std::string_view quotes_txt = "Quotes.txt";
inline constexpr std::string_view help_txt = "Help.txt";

// Products.ini: the strain list, the market of the place the player is at, and the stash, by position.
inline constexpr std::string_view dopes_section = "Dopes";
inline constexpr std::string_view prices_section = "DopesCurLocPrices";
inline constexpr std::string_view pounds_section = "DopesCurLocPounds";
inline constexpr std::string_view stash_section = "DopesStash";
inline constexpr std::string_view stash_pounds_section = "DopesStashPounds";
inline constexpr std::string_view stash_paids_section = "DopesStashPaids";

// The player's ledger, written from memory when the game is saved. Its save copy is kept and checked like
// the others', but a save without one is whole: saves made before the ledger have none.
inline constexpr std::string_view ledger_dat = "Ledger.dat";

// The ten files that make up one game, in the order a save walks them. A new game, a load and the end of
// the program remove their working copies; Start.ini and Hiscore.dat outlive every game.
inline constexpr std::array<std::string_view, 10> game_files = {
    products_ini, tally_ini, stock_ini, diner_ini, clinic_ini, real_ini, club_ini, city_ini, county_ini,
    transactions_dat,
};

}  // namespace zv
