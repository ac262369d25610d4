#pragma once
#include <string>

namespace zv {

// The default number-to-text form: a whole number without decimals, any other number with two.
std::string num_text(double v);

// Whole-number parse of a text a player typed; nullopt-like false when it is not a finite number.
bool parse_number(const std::string& text, double& out);

}  // namespace zv
