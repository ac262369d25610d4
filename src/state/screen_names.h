#pragma once
// Every screen of the game by its name. Code names a screen through these, never by its text, so that a
// misspelt screen does not build; asking the runtime for a name that is not a screen fails loudly.
#include <array>
#include <string_view>

namespace zv {

// Start-up, the title and help.
inline constexpr std::string_view rm_init = "rm_init";
inline constexpr std::string_view rm_variables = "rm_variables";
inline constexpr std::string_view rm_splash = "rm_splash";
inline constexpr std::string_view rm_starting = "rm_starting";
inline constexpr std::string_view rm_login = "rm_login";
inline constexpr std::string_view rm_help = "rm_help";
// The places.
inline constexpr std::string_view rm_main_cities = "rm_main_cities";
inline constexpr std::string_view rm_main_counties = "rm_main_counties";
// The services.
inline constexpr std::string_view rm_bank = "rm_bank";
inline constexpr std::string_view rm_atm = "rm_atm";
inline constexpr std::string_view rm_diner = "rm_diner";
inline constexpr std::string_view rm_clinic = "rm_clinic";
inline constexpr std::string_view rm_realty_homes = "rm_realty_homes";
inline constexpr std::string_view rm_realty_business = "rm_realty_business";
inline constexpr std::string_view rm_store_threads = "rm_store_threads";
inline constexpr std::string_view rm_store_weapons = "rm_store_weapons";
inline constexpr std::string_view rm_wheels = "rm_wheels";
inline constexpr std::string_view rm_tiger = "rm_tiger";
inline constexpr std::string_view rm_irs = "rm_irs";
// The encounters.
inline constexpr std::string_view rm_cops = "rm_cops";
inline constexpr std::string_view rm_police_dog = "rm_police_dog";
inline constexpr std::string_view rm_gangs = "rm_gangs";
inline constexpr std::string_view rm_sharks = "rm_sharks";
inline constexpr std::string_view rm_jail = "rm_jail";
inline constexpr std::string_view rm_court = "rm_court";
// The ends.
inline constexpr std::string_view rm_death = "rm_death";
inline constexpr std::string_view rm_game_over = "rm_game_over";
inline constexpr std::string_view rm_winner = "rm_winner";

// Every name above; the tests hold it to the screens the game builds.
inline constexpr auto all_screens = std::to_array<std::string_view>({
    rm_init, rm_variables, rm_splash, rm_starting, rm_login, rm_help, rm_main_cities, rm_main_counties, rm_bank,
    rm_atm, rm_diner, rm_clinic, rm_realty_homes, rm_realty_business, rm_store_threads, rm_store_weapons, rm_wheels,
    rm_tiger, rm_irs, rm_cops, rm_police_dog, rm_gangs, rm_sharks, rm_jail, rm_court, rm_death, rm_game_over,
    rm_winner,
});

}  // namespace zv
