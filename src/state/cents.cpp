#include "state/cents.h"

#include <cmath>

namespace zv {

double to_cents(double amount) {
    // From here on a double has no cents to round, and amount * 1e6 would lose them anyway.
    constexpr double whole_only = 1e13;
    if (!std::isfinite(amount) || std::fabs(amount) >= whole_only) return amount;
    const double hundredths = std::round(amount * 1e4) / 1e2;  // cents, with crumbs below 1e-4 cent dropped
    return std::round(hundredths) / 100;
}

void set_money(double& field, double value) { field = to_cents(value); }

void add_money(double& field, double amount) { field = to_cents(field + amount); }

}  // namespace zv
