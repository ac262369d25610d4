#pragma once
// Base64, RFC 4648 standard alphabet with "=" padding and no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace zv {

std::string base64_encode(std::string_view bytes);

// Strict: no whitespace, the length a multiple of 4, padding only at the end and the unused bits of the
// last symbol zero, so each byte string has exactly one accepted text. Anything else gives nullopt.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace zv
