// The clinic's heartbeat: a resting pulse, lub and dub, a little uneven, as a body is.
#include "assets/music/tracks.h"

namespace zv::music {

Score heartbeat() {
    Score s;
    s.name = "heartbeat";
    s.bpm = 64;
    s.beats = 8;
    s.level = 0.8;

    Part& heart = s.part(drum_channel, 0);
    heart.volume = 110;
    heart.reverb = 12;
    Part& body = s.part(0, gm::timpani);
    body.volume = 70;
    body.reverb = 10;
    // Where each beat lands, a touch early or late, and how hard.
    constexpr struct {
        double at;
        int lub, dub;
    } beats[] = {{0, 112, 82}, {1.02, 108, 78}, {1.99, 114, 84}, {3.0, 106, 76},
                 {4.01, 112, 80}, {4.99, 110, 82}, {6.02, 108, 76}, {7.0, 112, 80}};
    for (const auto& b : beats) {
        heart.notes.push_back({b.at, 0.2, drum::kick_2, b.lub, 0});
        heart.notes.push_back({b.at + 0.3, 0.2, drum::kick, b.dub, 0});
        body.notes.push_back({b.at, 0.25, 29, b.lub / 2, 0});  // F1, felt more than heard
    }
    return s;
}

}  // namespace zv::music
