#pragma once
// What each of the four difficulties is called and what the loan shark charges a day at it, and the lengths a
// game is played for: the title screen's two pickers offer these, and a load accepts no others.
#include <array>
#include <string>
#include <string_view>

namespace zv {

inline constexpr std::array<std::string_view, 4> difficulty_entries = {"Lightweight", "Midnight Toker", "Chronic",
                                                                       "Ascetic Holy Man"};
inline constexpr std::array<std::string_view, 5> length_entries = {"30 Days", "60 Days", "90 Days", "180 Days",
                                                                   "365 Days"};

// A difficulty outside 1 to 4 counts as 2.
double known_difficulty(double difficulty);
std::string level_of(double difficulty);
double vigorish_of(double difficulty);

}  // namespace zv
