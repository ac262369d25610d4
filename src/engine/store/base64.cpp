/*
 * Turns bytes into Base64 text and back, three bytes to four symbols of six bits each. Both
 * directions use the one alphabet string: encoding indexes it, decoding looks symbols up in a
 * table built from it at compile time, so the two cannot drift apart.
 */
#include "engine/store/base64.h"

#include <array>
#include <cstdint>

namespace zv {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int invalid = -1;

// Gives 0 to 63 for a symbol's byte and invalid for the rest. The index is cast to unsigned char
// because a plain char may be negative.
constexpr std::array<int, 256> make_decode_table() {
    std::array<int, 256> table{};
    for (int& v : table) v = invalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> decode_table = make_decode_table();

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8) |
                                std::uint32_t{static_cast<unsigned char>(bytes[i + 2])};
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        out.push_back(alphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The byte's last 2 bits go to the top of the second symbol, with zeros below: "M" (0x4D)
        // gives 19 and 16, so "TQ==".
        const std::uint32_t n = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8);
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t pad = 0;
        if (last) {
            // A "=" in third place followed by something else leaves pad at 0, so the table lookup
            // refuses it.
            if (text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        }
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int v = 0;
            if (j < 4 - pad) {
                v = decode_table[static_cast<unsigned char>(text[i + j])];
                if (v == invalid) return std::nullopt;  // also catches a stray "="
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        if (pad == 2) {
            // The second symbol's low 4 bits carry no data. "TR==" gives n = 0x4D1000, whose low
            // 16 bits are not zero, so it is refused while "TQ==" passes.
            if ((n & 0xFFFF) != 0) return std::nullopt;
            break;
        }
        out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (pad == 1) {
            if ((n & 0xFF) != 0) return std::nullopt;
            break;
        }
        out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

}  // namespace zv
