#include "state/game.h"

#include <system_error>
#include <vector>

namespace zv {

namespace {

// Where the shipped data may be, nearest first: beside the binary in the build tree, then ../share/zorvane
// beside its folder, as installed (bin/ and games/ alike), wherever the installed tree was put.
std::vector<std::filesystem::path> data_candidates() {
    const std::filesystem::path exe = exe_dir();
    return {exe / "data", (exe / ".." / "share" / "zorvane" / "data").lexically_normal()};
}

std::filesystem::path first_folder(const std::vector<std::filesystem::path>& candidates) {
    std::error_code ec;
    for (const std::filesystem::path& p : candidates)
        if (std::filesystem::is_directory(p, ec)) return p;
    return candidates.front();
}

}  // namespace

std::filesystem::path find_shipped_data() { return first_folder(data_candidates()); }

std::filesystem::path find_music() {
    std::vector<std::filesystem::path> candidates = data_candidates();
    for (std::filesystem::path& p : candidates) p /= "music";
    return first_folder(candidates);
}

// An empty music path is the signal to search.
Game::Game(Engine& e, const Game_Paths& paths)
    : engine(e), store(paths.writable, paths.shipped), sounds(e.audio, paths.music.empty() ? find_music() : paths.music) {}

std::optional<std::string> Game::field(const std::string& name) const { return game_field_text(state, name); }

bool Game::set_field(const std::string& name, const std::string& text) { return set_game_field(state, name, text); }

}  // namespace zv
