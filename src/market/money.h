#pragma once
// Money as the player reads it everywhere: "$20,000", "$2.99", "-$25,000", "$130.3 quadrillion".
#include <string>
#include <string_view>

namespace zv {

class Game;

// An amount for a sentence or a label: thousands separated by commas, cents only when they are not whole, a
// minus before the dollar sign. From a trillion on, four significant figures and the amount's word, since a
// double holds no more digits than that honestly and nobody reads fifteen of them.
std::string Money(double value);
// A text is taken as it is: only its whole part, up to the first full stop, gets separators.
std::string Money(std::string_view text);
// Rounds up to a multiple of `step` after dropping what lies below a millionth: binary arithmetic leaves
// such crumbs (1800 x 1.1 x 2 comes out a hair above 3960), and a ceiling would turn them into a whole step.
// Finer than any amount the game deals in: pounds are kept to the millionth, money to the cent.
double ceil_to(double value, double step);
// The cash label's text, one form on every screen that shows one: "CASH: $20,000".
std::string cash_label_text(double cash);
// A random index into the loan shark's slang list for money.
int Money_Array(Game& g);

}  // namespace zv
