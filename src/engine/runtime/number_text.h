#pragma once
#include <string>

namespace zv {

// The default number-to-text form: a whole number without decimals, any other number with two.
std::string num_text(double v);

// Whole-number parse of a text a player typed; nullopt-like false when it is not a finite number.
bool parse_number(const std::string& text, double& out);

// An amount a player typed: as parse_number, except that a plain number too long for a double reads as
// infinity of its sign (so it is refused as more than anything, like any other amount over a limit, instead
// of being taken for nothing), and one too small to tell from zero reads as 0.
bool parse_amount(const std::string& text, double& out);

}  // namespace zv
