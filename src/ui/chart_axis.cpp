/*
 * Chooses round tick spacing for a chart axis, lists the ticks and words them as money. The three
 * steps chain: the step from nice_step spaces axis_ticks, and the step and the largest tick size
 * then fix one unit and one count of decimals for the axis in axis_money.
 */
#include "ui/chart_axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zv {

double nice_step(double span, int parts) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / std::max(parts, 1);
    const double p = std::pow(10, std::floor(std::log10(raw)));
    // A span of 1300 in 5 parts gives raw 260 and p 100, so 250 is too small and the step is 500.
    // The tiny slack keeps rounding error from pushing an exact fit up a size.
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * p * (1 + 1e-9)) return m * p;
    return 10 * p;
}

std::vector<double> axis_ticks(double lo, double hi, double step) {
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
    const double first = std::floor(lo / step + 1e-9), last = std::ceil(hi / step - 1e-9);
    // At least two ticks come out, even when lo equals hi on a tick, so the axis has a height.
    for (double k = first; k <= std::max(last, first + 1) && out.size() < 200; ++k) out.push_back(k == 0 ? 0.0 : k * step);
    return out;
}

std::string axis_money(double value, double step, double largest) {
    static constexpr std::array<const char*, 11> units = {"", "k", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No"};
    if (std::fabs(value) < std::fabs(step) * 1e-6) return "$0";
    const double size = std::max(std::fabs(largest), std::fabs(step));
    int power = 0;
    while (power + 1 < static_cast<int>(units.size()) && size >= std::pow(1000.0, power + 1)) ++power;
    const double unit = std::pow(1000.0, power);
    char buf[64];
    if (size >= unit * 1000) {  // past the last word: the power of ten itself
        std::snprintf(buf, sizeof buf, "%s$%.3g", value < 0 ? "-" : "", std::fabs(value));
        return buf;
    }
    // As many decimals as the step needs in this unit, at most three.
    int decimals = 0;
    // A step of 500000 in M is 0.5, which needs one decimal: $0.5M, $1.0M.
    const double s = step / unit;
    while (decimals < 3 && std::fabs(s * std::pow(10, decimals) - std::round(s * std::pow(10, decimals))) > 1e-6) ++decimals;
    const double v = std::fabs(value) / unit;
    std::snprintf(buf, sizeof buf, "%s$%.*f%s", value < 0 && std::round(v * std::pow(10, decimals)) != 0 ? "-" : "", decimals,
                  v, units[static_cast<std::size_t>(power)]);
    return buf;
}

}  // namespace zv
