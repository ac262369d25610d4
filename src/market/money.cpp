#include "market/money.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

namespace {

// The words for a thousand to the power of 4, 5, ... (short scale, as a player in LA counts).
constexpr std::array<std::string_view, 8> big_words{"trillion",   "quadrillion", "quintillion", "sextillion",
                                                    "septillion", "octillion",   "nonillion",   "decillion"};
constexpr int first_word_power = 12;

std::string grouped(std::uint64_t whole) {
    const std::string digits = std::to_string(whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Four significant figures of a positive amount of a trillion or more, with its word.
std::string in_words(double amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3e", amount);  // "1.303e+17": the decimal rounding done once, exactly
    const std::string text = buf;
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string figures = text.substr(0, 1) + text.substr(2, e - 2);  // "1303"
    const int group = (exponent - first_word_power) / 3;
    if (group >= static_cast<int>(big_words.size())) {
        std::string mantissa = text.substr(0, e);
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
        return mantissa + "e" + std::to_string(exponent);
    }
    const std::size_t whole_digits = static_cast<std::size_t>(exponent - first_word_power - 3 * group + 1);
    std::string out = figures.substr(0, whole_digits);
    std::string decimals = figures.substr(whole_digits);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) out += "." + decimals;
    return out + " " + std::string(big_words[static_cast<std::size_t>(group)]);
}

}  // namespace

std::string Money(double value) {
    if (!std::isfinite(value)) return "$0";
    const double amount = std::fabs(value);
    constexpr double digits_below = 1e14;  // cents below a trillion dollars
    const double cents = std::round(amount * 100);
    if (cents == 0) return "$0";
    const std::string sign = value < 0 ? "-" : "";
    if (cents >= digits_below) return sign + "$" + in_words(amount);
    const auto c = static_cast<std::uint64_t>(cents);
    std::string out = sign + "$" + grouped(c / 100);
    if (c % 100 != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, ".%02u", static_cast<unsigned>(c % 100));
        out += buf;
    }
    return out;
}

double ceil_to(double value, double step) { return std::ceil(std::round(value * 1e6) / 1e6 / step) * step; }

std::string cash_label_text(double cash) { return "CASH: " + Money(cash); }

int Money_Array(Game& g) {
    const auto n = static_cast<std::int64_t>(g.state.money.size());
    // An empty list gives 0 without a draw, since the range would be reversed.
    if (n < 1) return 0;
    return static_cast<int>(g.random().whole(0, n - 1));
}

}  // namespace zv
