#include "fuzz_game.h"

#include <system_error>

#include "app/headless_game.h"

namespace zv::fuzz {

namespace fs = std::filesystem;

Game& fresh_game() {
    static Headless_Game f(Headless_Game::Options{.purpose = "fuzz"});
    Game& g = f.game();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(f.folder(), ec)) fs::remove_all(entry.path(), ec);
    if (g.ini.is_open()) g.ini.close();
    Reset_Game_State(g.state);
    g.dialogs().clear_record();
    g.dialogs().clear_queue();
    return g;
}

// With parts = 2, "a\n--\nb" gives "a\n" and "b": the cutting line is dropped, other newlines
// stay. Missing pieces come back empty, so callers can index all of them.
std::vector<std::string> split_parts(std::string_view data, std::size_t parts) {
    std::vector<std::string> out(1);
    std::size_t pos = 0;
    while (pos <= data.size()) {
        std::size_t end = data.find('\n', pos);
        const std::string_view line = data.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (line == "--" && out.size() < parts) {
            out.emplace_back();
        } else {
            out.back() += line;
            if (end != std::string_view::npos) out.back() += '\n';
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    out.resize(parts);
    return out;
}

}  // namespace zv::fuzz

// The game (its pictures and its synthesized sounds) is made before the first input, so that making it is not
// taken for an input that hangs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::fresh_game();
    return 0;
}
