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
// Rounds up to a multiple of `step` after dropping what lies below a millionth: binary arithmetic leaves
// such crumbs (1800 x 1.1 x 2 comes out a hair above 3960), and a ceiling would turn them into a whole step.
// Finer than any amount the game deals in: pounds are kept to the millionth, money to the cent.
double ceil_to(double value, double step);
// A random index into the loan shark's slang list for money.
int Money_Array(Game& g);

}  // namespace zv
