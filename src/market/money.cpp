/*
 * Formats amounts of money, rounds them up to a step and picks a random slang index; the numeric
 * Money goes through the text one.
 */
#include "market/money.h"

#include <cmath>

#include "engine/runtime/number_text.h"
#include "state/game.h"

namespace zv {

std::string Money(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view decimals = dot == std::string_view::npos ? std::string_view{} : text.substr(dot);
    const std::size_t sign = !whole.empty() && whole.front() == '-' ? 1 : 0;
    const std::size_t digits = whole.size() - sign;
    std::string out = "$";
    out += whole.substr(0, sign);
    for (std::size_t i = 0; i < digits; ++i) {
        // A comma goes in where a multiple of three digits remains, never before the first: in
        // "-25000" that is at i = 2, giving "$-25,000".
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += whole[sign + i];
    }
    out += decimals;
    return out;
}

std::string Money(double value) { return Money(std::string_view(num_text(value))); }

double ceil_to(double value, double step) { return std::ceil(std::round(value * 1e6) / 1e6 / step) * step; }

int Money_Array(Game& g) {
    const auto n = static_cast<std::int64_t>(g.state.money.size());
    // An empty list gives 0 without a draw, since the range would be reversed.
    if (n < 1) return 0;
    return static_cast<int>(g.random().whole(0, n - 1));
}

}  // namespace zv
