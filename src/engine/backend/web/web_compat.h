#pragma once
// The web build includes this header in every file. Its C++ library (libc++ 14) differs from the
// desktop's in two ways that matter here:
// - its headers pull in fewer others, so code that compiles on the desktop through libstdc++'s
//   transitive includes finds the standard headers it relies on here;
// - it has no floating-point to_chars and from_chars, supplied below, so numbers are read and written
//   exactly as on the desktop: the shortest text that reads back as the same double, "C" locale.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace std {

from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format fmt = chars_format::general);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, double value, chars_format fmt);

}  // namespace std
