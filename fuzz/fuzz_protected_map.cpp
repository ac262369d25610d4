// The protected map: any bytes are refused or read, and whatever is read is the one text of its map.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/protected_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto map = zv::parse_protected_map(text)) {
        if (zv::serialize_protected_map(*map) != text) std::abort();
    }
    // The bytes as keys and values of a map of our own: written and read back unchanged.
    zv::Value_Map mine;
    const std::size_t half = size / 2;
    const std::string key = "text:" + text.substr(0, half);
    mine[key] = text.substr(half);
    double number = 0;
    for (std::size_t i = 0; i < size && i < sizeof number; ++i) reinterpret_cast<unsigned char*>(&number)[i] = data[i];
    mine["number"] = number;
    auto back = zv::parse_protected_map(zv::serialize_protected_map(mine));
    if (!back || back->size() != mine.size()) std::abort();
    const double read = std::get<double>(back->at("number"));
    if (std::isnan(number) ? !std::isnan(read) : read != number || std::signbit(read) != std::signbit(number))
        std::abort();
    if (back->at(key) != mine.at(key)) std::abort();
    return 0;
}
