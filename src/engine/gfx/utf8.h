#pragma once
// Text as characters: UTF-8 decoded into code points.
#include <optional>
#include <string_view>
#include <vector>

namespace zv {

// The code points of UTF-8 text, or nullopt when the bytes are not well-formed UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF).
std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text);

}  // namespace zv
