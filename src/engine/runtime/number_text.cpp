#include "engine/runtime/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zv {

std::string num_text(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // Whole numbers print without decimals, others with two: 2.0 gives "2" and 2.5 gives "2.50".
    if (v == std::floor(v) && std::fabs(v) < 1e18) {
        if (v == 0) v = 0;  // no "-0"
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", v);
        // Small negatives such as -0.001 round to zero but keep their sign.
        if (std::string(buf) == "-0.00") return "0.00";
    }
    return buf;
}

namespace {

// The text without its surrounding blanks when it holds only the characters of a plain decimal number.
bool plain_number_text(const std::string& text, std::string& out) {
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    std::size_t e = text.find_last_not_of(" \t\r\n");
    out = text.substr(b, e - b + 1);
    // Only plain decimal numbers: no hex, no "inf", no "nan".
    for (char c : out)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    return true;
}

}  // namespace

bool parse_amount(const std::string& text, double& out) {
    std::string t;
    if (!plain_number_text(text, t)) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return false;
    if (errno == ERANGE) {
        out = std::fabs(v) >= 1 ? std::copysign(std::numeric_limits<double>::infinity(), v) : 0.0;
        return true;
    }
    out = v;
    return std::isfinite(v);
}

bool parse_number(const std::string& text, double& out) {
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    std::size_t e = text.find_last_not_of(" \t\r\n");
    std::string t = text.substr(b, e - b + 1);
    // Only plain decimal numbers: no hex, no "inf", no "nan".
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed: "1-2" passes the character check but stops strtod at the
    // minus. "1e999" fails as out of range.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace zv
