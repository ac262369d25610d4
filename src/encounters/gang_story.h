#pragma once
// What happens in the gang's alley and how it is told: the odds of each sequence of rm_gangs and every
// memo text, with the facts and amounts they carry.
#include <string>
#include <string_view>

namespace zv {

// --- the fist fight ---
// The top of the draw from 1: 100, 15 or 12 by difficulty (anything else counts as 2). A draw below 10
// means the fight goes on; from 10 a passing patrol car breaks it up.
int fist_fight_range(double difficulty);
inline constexpr int fist_fight_breaks_up_from = 10;

// --- the shoot-out ---
// The top of the draw from 1: 5, 10 or 15 by difficulty; above 5 the player is hit.
int gang_gunfight_range(double difficulty);
inline constexpr int gang_gunfight_hit_above = 5;

// A wound of severity s (a draw of 0 to 9): its line, the health it costs, and whether it kills.
struct Gang_Wound {
    std::string_view line;
    double health;  // added through Check_Health; 0 when it kills
    bool dead;
};
const Gang_Wound& gang_wound(int s);

// --- running ---
// On foot (no vehicle faster than feet) and on a motorbike a draw of 1 to 10 above this gets away.
inline constexpr int run_draw_above = 4;
// By car every escape costs money: a first draw of 1 to 4 at 4 loses the stereo; else a second draw above 2
// the wheels; else the kid's half of a $100 bill.
enum class Car_Escape { stereo, wheels, protection };
Car_Escape car_escape(int first, int second);
double car_escape_cost(Car_Escape e);  // 350, 550, 100

// --- the texts ---
namespace gang_text {
std::string demand();
std::string fight_goes_on();
std::string police_chirp();
std::string beaten_and_stripped();
std::string three_shots();
std::string they_shoot_back();
// The memo of a hit: the burning, the wound's line, and the way out of it.
std::string wounded(int s);
std::string all_missed();
std::string all_missed_this_time();
std::string lottery_luck();
std::string run_like_hell();
std::string give_chase();
std::string caught_on_foot();
std::string lost_on_foot();
std::string away_on_bike(std::string_view bike);
std::string caught_at_the_starter(std::string_view bike);
std::string car_escape(Car_Escape e, std::string_view car);
std::string beaten_senseless();
}  // namespace gang_text

}  // namespace zv
