/*
 * Pairs each track's name with the function that composes it; listing the tracks composes nothing.
 */
#include "assets/music/tracks.h"

#include <array>
#include <string>

namespace zv::music {

namespace {

// Keep the count exact: a larger one compiles but leaves entries with a null `write`.
constexpr std::array<Track, 7> all = {{
    {"game_music", &game_music},
    {"atm_music", &atm_music},
    {"diner_music", &diner_music},
    {"danger_music", &danger_music},
    {"courtroom_music", &courtroom_music},
    {"funeral_music", &funeral_music},
    {"funeral_march_timpani", &funeral_march_timpani},
}};

}  // namespace

// The table has static storage, so the span stays valid.
std::span<const Track> tracks() { return all; }

std::string track_file(std::string_view name) { return std::string(name) + ".wav"; }

}  // namespace zv::music
