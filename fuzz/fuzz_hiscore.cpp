// Hiscore.dat as the title screen reads and shows it. The input is the table's entries, one "key=value" a
// line, written as a sound protected map; an input starting "raw" is the file's bytes as they are.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "endgame/hiscore_list.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/store/data_store.h"
#include "engine/store/protected_map.h"
#include "fuzz_game.h"
#include "state/game_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zv;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Game& g = fuzz::fresh_game();
    if (input.substr(0, 4) == "raw\n") {
        g.store.write(hiscore_dat, input.substr(4));
    } else {
        Value_Map map;
        for (const std::string& line : split_lines(input)) {
            const auto eq = line.find('=');
            map[line.substr(0, eq)] = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        }
        save_protected_map(g.store, hiscore_dat, map);
    }
    for (const Hiscore_Entry& e : Read_Hiscores(g)) {
        hiscore_level_mark(e.level);
        const std::string shown = hiscore_name_shown(g.canvas(), e.player);
        // Cut short, never longer than the name with every "#" kept as itself.
        if (!e.player.empty() && shown.size() > literal_text(e.player).size()) std::abort();
    }
    return 0;
}
