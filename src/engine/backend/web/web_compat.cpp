/*
 * Conversions between double and text are built on strtod and snprintf. Writing looks for the
 * fewest digits that read back as the same double, in exponent form, and gets the plain form by
 * moving the point within that text, so both carry the same digits. Reading goes through a
 * terminated copy and turns strtod's end position and errno into a from_chars result. Both
 * directions rely on a dot as the decimal point.
 */
#include "engine/backend/web/web_compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The shortest digits of `v` (finite, not zero) in printf's %e layout: "d.ddde+XX".
std::string shortest_scientific(double v) {
    char buf[64];
    // Seventeen digits identify any double, so buf is right even if the loop runs to its end. 0.1
    // already matches at one digit, as "1e-01".
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// The same digits without an exponent.
std::string fixed_from(const std::string& sci) {
    std::string out;
    std::size_t i = 0;
    if (sci[0] == '-') {
        out.push_back('-');
        i = 1;
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t k = i; k < e; ++k)
        if (sci[k] != '.') digits.push_back(sci[k]);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) {
        out += digits;
        // "1.5e+03" has two digits and exponent 3, so two zeros follow: 1500.
        out.append(static_cast<std::size_t>(exponent - (n - 1)), '0');
    } else if (exponent >= 0) {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        out.push_back('.');
        out += digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        out += "0.";
        // "1.5e-03" gets two zeros after the point: 0.0015.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string special(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // Zero needs signbit, because -0.0 < 0 is false.
    return std::signbit(v) ? "-0" : "0";
}

std::to_chars_result put(char* first, char* last, const std::string& s) {
    // When the text does not fit, nothing is written. No terminating NUL is added on success.
    if (last - first < static_cast<std::ptrdiff_t>(s.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), std::errc()};
}

}  // namespace

namespace std {

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    // No leading blanks and no "+", as from_chars; the text is copied so strtod cannot read past `last`.
    if (first >= last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, errc::invalid_argument};
    std::string text(first, static_cast<std::size_t>(std::min<std::ptrdiff_t>(last - first, 4096)));
    // strtod would read "0x..." as hexadecimal; here only the "0" counts.
    std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    // strtod sets errno only on failure, so an old value has to be cleared first.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // ERANGE may also come with a tiny but nonzero result, which is kept. On failure value stays
    // untouched.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, errc::result_out_of_range};
    value = v;
    return {ptr, errc()};
}

to_chars_result to_chars(char* first, char* last, double value) {
    if (!std::isfinite(value) || value == 0) return put(first, last, special(value));
    const std::string sci = shortest_scientific(value);
    const std::string fixed = fixed_from(sci);
    // A tie goes to the plain form: 1000 stays "1000", while 100000 becomes the shorter "1e+05".
    return put(first, last, fixed.size() <= sci.size() ? fixed : sci);
}

to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    if (!std::isfinite(value)) return put(first, last, special(value));
    if (value == 0) {
        std::string z = std::signbit(value) ? "-0" : "0";
        return put(first, last, fmt == chars_format::scientific ? z + "e+00" : z);
    }
    const std::string sci = shortest_scientific(value);
    if (fmt == chars_format::scientific) return put(first, last, sci);
    if (fmt == chars_format::fixed) return put(first, last, fixed_from(sci));
    return to_chars(first, last, value);
}

}  // namespace std
