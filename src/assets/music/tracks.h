#pragma once
// The game's music, one score per track. The build renders each to <name>.wav in the data folder's music/.
#include <span>
#include <string_view>

#include "assets/music/score.h"

namespace zv::music {

struct Track {
    std::string_view name;
    Score (*write)();
};

std::span<const Track> tracks();
// The file a track is rendered to, in the music folder.
std::string track_file(std::string_view name);

Score game_music();             // the location screens: a laid-back West Coast groove
Score atm_music();              // the ATM: a bossa for lifts and waiting rooms
Score diner_music();            // the diner: a slow shuffle blues
Score danger_music();           // the encounter screens: strings and brass closing in
Score courtroom_music();        // the court: all rise, once
Score funeral_music();          // a death
Score funeral_march_timpani();  // the end of the game

}  // namespace zv::music
