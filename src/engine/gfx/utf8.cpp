/*
 * Splits UTF-8 bytes into characters with two degrees of strictness. The decoder checks each
 * sequence and gives up on the first bad one. The functions that count, split and cut look only
 * for bytes that are not continuation bytes (10xxxxxx), so they take malformed text without
 * failing.
 */
#include "engine/gfx/utf8.h"

namespace zv {

std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int more = 0;
        char32_t cp = 0, least = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        // Must come before the loop below, which would otherwise read past the end: a three-byte
        // lead at 0 in a two-byte text gives 0 + 2 >= 2.
        if (i + static_cast<std::size_t>(more) >= text.size() && more > 0) return std::nullopt;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The bytes C0 80 decode to 0, under their least of 0x80, and fail here.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += 1 + static_cast<std::size_t>(more);
    }
    return out;
}

std::vector<std::string> utf8_chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The first byte is taken whatever it is, so a stray continuation byte still moves the
        // loop on.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t utf8_count(std::string_view s) {
    std::size_t n = 0;
    for (char ch : s)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8_head(std::string_view s, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cutting at the next character's lead byte keeps the last one whole: "aéb" with n = 2
            // stops at byte 3.
            if (seen == n) return std::string(s.substr(0, i));
            ++seen;
        }
    }
    return std::string(s);
}

}  // namespace zv
