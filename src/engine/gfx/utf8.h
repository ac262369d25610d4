#pragma once
// Text as characters: UTF-8 decoded into code points.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The code points of UTF-8 text, or nullopt when the bytes are not well-formed UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF).
std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text);

// Characters (not bytes) of UTF-8 text, and its first n characters.
std::size_t utf8_count(std::string_view s);
std::string utf8_head(std::string_view s, std::size_t n);
// The characters of UTF-8 text, one string each.
std::vector<std::string> utf8_chars(std::string_view s);

}  // namespace zv
