// The INI reader: any bytes parse, read back as they were, and take an edit that reads back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/ini_file.h"

using zv::Ini_Doc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ini_Doc doc = Ini_Doc::parse(text);
    // A document that was only read writes back exactly the bytes it came from: the guard relies on it.
    if (doc.serialize() != text) std::abort();
    for (const std::string& section : doc.sections())
        for (const std::string& key : doc.keys(section)) {
            auto value = doc.find(section, key);
            if (!value) std::abort();
            if (auto v = zv::ini_parse_number(*value)) {
                if (!std::isfinite(*v)) std::abort();
                // The writer's text reads back as the same number.
                if (zv::ini_parse_number(zv::ini_number_text(*v)) != (*v == 0 ? 0.0 : *v)) std::abort();
            }
        }
    // An edit reads back, and survives a second parse.
    if (doc.set("TALLY", "CASH", "20000")) {
        if (doc.find("TALLY", "CASH") != std::string_view("20000")) std::abort();
        Ini_Doc again = Ini_Doc::parse(doc.serialize());
        if (again.find("TALLY", "CASH") != std::string_view("20000")) std::abort();
    }
    return 0;
}
