/*
 * Builds the headless game that tests run on and gives them ways round it to its files. Files put
 * in the working folder before start() are there when the first screen runs. ini() parses afresh
 * on each call, so it shows what is stored now.
 */
#include "support/game_fixture.h"

#include <fstream>

#include "engine/store/ini_file.h"

namespace zv::test {

namespace fs = std::filesystem;

fs::path Game_Fixture::repo_data() { return fs::path(ZORVANE_SOURCE_DIR) / "data"; }

// root_ is declared before game_, so its folder exists by the time the default working path is
// made from it.
Game_Fixture::Game_Fixture(const Options& o)
    : game_(Headless_Game::Options{.seed = o.seed,
                                   .writable = o.writable.empty() ? root_.path() / "work" : o.writable,
                                   .shipped = o.shipped.empty() ? repo_data() : o.shipped,
                                   .desktop = o.desktop,
                                   .start = o.start}) {}

void Game_Fixture::start() { game_.start(); }

std::string Game_Fixture::boot(int limit) {
    // Stops early once the screen is neither of the two start-up ones, or when the game ends. If
    // the limit runs out first, the last screen asked for is still returned.
    for (int i = 0; i < limit && !rt().ended(); ++i) {
        h().frames(1);
        if (rt().screen() != "rm_init" && rt().screen() != "rm_variables") break;
    }
    return rt().last_requested_screen();
}

std::optional<std::string> Game_Fixture::ini(const std::string& file, const std::string& section,
                                             const std::string& key) const {
    auto bytes = game_.game().store.read(file);
    if (!bytes) return std::nullopt;
    Ini_Doc doc = Ini_Doc::parse(*bytes);
    auto v = doc.find(section, key);
    if (!v) return std::nullopt;
    return std::string(*v);
}

void Game_Fixture::put_working(const std::string& name, const std::string& bytes) const {
    std::ofstream out(writable() / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace zv::test
