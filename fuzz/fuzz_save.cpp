// A whole saved game: Glob.dat.sav and the ten save copies, loaded as the title screen's Load Game does.
//
// The input is the save in plain form, cut by lines "--": first the saved fields, one "n name=number" or
// "t name=text" a line, then the ten game files in save order. The target writes them as the game would
// (every line in Base64, the map with its digest and the digest of every copy), so that the load gets past
// the checks that catch edits and reaches what it does with the numbers. An input starting "raw" gives the
// copies as they are instead, to try the Base64 reading itself.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/base64.h"
#include "engine/store/ini_file.h"
#include "engine/store/protected_map.h"
#include "frontend/rm_login.h"
#include "fuzz_game.h"
#include "state/game_files.h"
#include "state/save_load.h"
#include "state/tally.h"

namespace zv {
namespace {

Value_Map fields_of(const std::string& text) {
    Value_Map map;
    for (const std::string& line : split_lines(text)) {
        if (line.size() < 3 || line[1] != ' ') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(2, eq - 2);
        const std::string value = line.substr(eq + 1);
        if (line[0] == 'n') {
            double v = 0;
            std::from_chars(value.data(), value.data() + value.size(), v);
            map[key] = v;
        } else {
            map[key] = value;
        }
    }
    return map;
}

bool offered(double days) { return days == 30 || days == 60 || days == 90 || days == 180 || days == 365; }

}  // namespace
}  // namespace zv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zv;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool raw = input.substr(0, 4) == "raw\n";
    if (raw) input.remove_prefix(4);
    const auto parts = fuzz::split_parts(input, 1 + game_files.size());
    Game& g = fuzz::fresh_game();

    Value_Map map = fields_of(parts[0]);
    for (std::size_t i = 0; i < game_files.size(); ++i) {
        const std::string copy = save_copy_name(game_files[i]);
        if (raw) {
            g.store.write(copy, parts[i + 1]);
        } else {
            std::vector<std::string> encoded;
            for (const std::string& line : split_lines(parts[i + 1])) encoded.push_back(base64_encode(line));
            g.store.write_lines(copy, encoded);
        }
        map["copy " + std::string(game_files[i])] = g.store.sha1_hex(copy);
    }
    save_protected_map(g.store, globals_sav, map);

    const bool loaded = Load_Game(g);
    const Game_State& s = g.state;
    if (loaded) {
        if (s.difficulty != 1 && s.difficulty != 2 && s.difficulty != 3 && s.difficulty != 4) std::abort();
        if (!offered(s.length)) std::abort();
        for (double v : {s.cash, s.pockets, s.stash})
            if (!std::isfinite(v) || v < 0) std::abort();
        for (double v : {s.debt, s.banked, s.day, s.health, s.lives, s.odometer, s.price_gas})
            if (!std::isfinite(v)) std::abort();
        auto tally = g.store.read(tally_ini);
        if (!tally) std::abort();
        const Ini_Doc doc = Ini_Doc::parse(*tally);
        if (auto cash = doc.find(tally_section, "CASH")) {
            auto v = ini_parse_number(*cash);
            if (!v || *v < 0) std::abort();
        }
    } else if (g.store.has_working_copy(tally_ini) && !g.engine.ended()) {
        // A refused save restores nothing.
        std::abort();
    }
    return 0;
}
