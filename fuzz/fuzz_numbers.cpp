// Every reading of a number a player types or a file holds: the boxes' answers, the trade and bank amounts,
// the INI numbers. Whatever the text, the result is a plain number the game can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/trade.h"
#include "services/bank.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    double v = 0;
    // The number box and every text box that asks for a number.
    if (zv::parse_number(text, v) && !std::isfinite(v)) std::abort();
    // An amount too long to read is more than anything on purpose (infinite, so it meets the over-the-limit
    // refusal); never NaN.
    if (std::isnan(zv::amount_of(&text))) std::abort();
    if (std::isnan(zv::deposit_amount(text))) std::abort();
    // Past fifteen digits a withdrawal is "more than anyone has": infinite on purpose, never NaN or negative.
    const double w = zv::withdrawal_amount(text);
    if (std::isnan(w) || w < 0) std::abort();
    if (auto n = zv::ini_parse_number(text)) {
        if (!std::isfinite(*n)) std::abort();
        if (zv::ini_parse_number(zv::ini_number_text(*n)) != (*n == 0 ? 0.0 : *n)) std::abort();
    }
    // The shown form of any number reads back as a number.
    if (zv::parse_number(text, v)) {
        double shown = 0;
        if (!zv::parse_number(zv::num_text(v), shown)) std::abort();
    }
    return 0;
}
