#pragma once
// Money as the player reads it everywhere: "$20,000", "$2.99", "$-25,000".
#include <string>
#include <string_view>

namespace zv {

class Game;

// The number in the default number-to-text form, with thousands separators and a dollar sign.
std::string Money(double value);
// A text is taken as it is: only its whole part, up to the first full stop, gets separators.
std::string Money(std::string_view text);
// A random index into the loan shark's slang list for money.
int Money_Array(Game& g);

}  // namespace zv
