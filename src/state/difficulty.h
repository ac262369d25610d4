#pragma once
// What each of the four difficulties is called and what the loan shark charges a day at it.
#include <string>

namespace zv {

// A difficulty outside 1 to 4 counts as 2.
double known_difficulty(double difficulty);
std::string level_of(double difficulty);
double vigorish_of(double difficulty);

}  // namespace zv
