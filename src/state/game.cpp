/*
 * Picks the data and music folders by trying fixed places in order, and ties the store and the
 * sounds to them when a Game is built.
 */
#include "state/game.h"

#include <system_error>

namespace zv {

std::filesystem::path find_shipped_data() {
    namespace fs = std::filesystem;
    // With an error code, a place that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const fs::path& p : {fs::path(exe_dir()) / "data", fs::path(ZORVANE_INSTALL_DATA_DIR) / "data",
                              fs::path(ZORVANE_SOURCE_DIR) / "data"})
        if (fs::is_directory(p, ec)) return p;
    // Nothing was found, yet the caller still gets a path, one that failed the test above.
    return fs::path(exe_dir()) / "data";
}

std::filesystem::path find_music() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::path& p : {fs::path(exe_dir()) / "data" / "music", fs::path(ZORVANE_INSTALL_DATA_DIR) / "data" / "music"})
        if (fs::is_directory(p, ec)) return p;
    return fs::path(exe_dir()) / "data" / "music";
}

// An empty music path is the signal to search.
Game::Game(Engine& e, const Game_Paths& paths)
    : engine(e), store(paths.writable, paths.shipped), sounds(e.audio, paths.music.empty() ? find_music() : paths.music) {}

std::optional<std::string> Game::field(const std::string& name) const { return game_field_text(state, name); }

bool Game::set_field(const std::string& name, const std::string& text) { return set_game_field(state, name, text); }

}  // namespace zv
