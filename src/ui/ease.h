#pragma once

namespace zv {

// Ease curve number `type` at frame t of a d-frame animation that goes from 0 to c. Numbers 1 to 40 are the
// curve families (quadratic, cubic, quartic, quintic, sine, exponential, circular, elastic, back, bounce, the
// exponential approach); every other number is linear. A length of 0 or less is already at its end.
double ease(int type, double t, double c, double d);

}  // namespace zv
