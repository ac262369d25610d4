#pragma once
// What the tools' command lines share.
#include <exception>
#include <string>

namespace zv::tools {

// A whole number from lo to hi, the whole text and nothing else.
inline bool whole(const std::string& text, long long lo, long long hi, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= lo && out <= hi;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zv::tools
