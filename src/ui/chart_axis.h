#pragma once
// The numbers along a chart's axes: round steps, and money that scales its unit ($250k, $2.5M, -$130Qa).
#include <string>
#include <vector>

namespace zv {

// A round step (1, 2, 2.5 or 5 times a power of ten) that cuts `span` into about `parts` pieces.
double nice_step(double span, int parts = 5);

// The ticks from lo to hi at multiples of `step`, both ends widened to a tick.
std::vector<double> axis_ticks(double lo, double hi, double step);

// Money for a tick on an axis whose ticks are `step` apart and reach `largest` (the largest size of a tick):
// one unit for the whole axis (none, k, M, B, T, Qa, Qi, ...), as few decimals as tell the ticks apart.
std::string axis_money(double value, double step, double largest);

}  // namespace zv
