// All rise: a short processional for organ, brass and timpani, in C with a turn to the minor before the
// end. Played once as the court sits.
#include "assets/music/tracks.h"

namespace zv::music {

Score courtroom_music() {
    Score s;
    s.name = "courtroom_music";
    s.bpm = 84;
    // Twelve bars of four beats, about 34 seconds at this tempo.
    s.beats = 12 * 4;
    s.loop = false;
    s.tail_seconds = 4;

    Part& organ = s.part(0, gm::church_organ, {.volume = 84, .reverb = 100});
    // In the eighth bar the organ turns from F major to F minor on the third beat, just as the
    // trumpet falls from A5 to Ab5. The two have to move together or the A and the Ab clash.
    organ.bars(0,
               {"C3+G3+C4+E4:4", "B2+G3+D4+G4:2 C3+G3+C4+E4:2", "A2+E3+A3+C4:4", "F2+A3+C4+F4:2 G2+B3+D4+G4:2",
                "C3+G3+C4+E4:4", "D3+A3+C4+F4:2 G2+B3+D4+F4:2", "E3+G3+B3+E4:2 A2+E3+A3+C4:2",
                "F2+A3+C4+F4:2 F2+Ab3+C4+F4:2", "G2+G3+C4+E4:4", "G2+B3+D4+F4:4", "C3+G3+C4+E4:4",
                "C3+G3+C4+E4:4"},
               84, 1.0);

    Part& trumpet = s.part(1, gm::trumpet, {.volume = 96, .pan = 74, .reverb = 70});
    // The closing rest lets the trumpet and trombone stop at beat 44, leaving organ and tuba to
    // hold C under the timpani.
    trumpet.bars(0,
                 {"C5:0.75 C5:0.25 E5:0.75 C5:0.25 G5:2", "F5:0.75 E5:0.25 D5:1 G4:2",
                  "A4:0.75 B4:0.25 C5:1 E5:1 A5:1", "G5:1 F5:1 E5:1 D5:1", "E5:2 C5:1 G4:1",
                  "F5:1 E5:0.5 D5:0.5 D5:2", "B4:1 C5:1 E5:1 A5:1", "A5:2 Ab5:2", "G5:2 E5:1 C5:1",
                  "D5:1 F5:1 B4:1 D5:1", "C5:4", "R:4"},
                 96, 0.92);

    Part& trombone = s.part(2, gm::trombone, {.volume = 88, .pan = 50, .reverb = 70});
    trombone.bars(0,
                  {"E4:0.75 E4:0.25 G4:0.75 E4:0.25 C4:2", "D4:1 B3:1 B3:2", "C4:1 E4:1 C4:2", "A3:2 B3:2",
                   "G3:2 E4:2", "A3:2 B3:2", "G3:2 E4:2", "C4:2 C4:2", "C4:2 G3:2", "B3:2 F4:2", "E4:4", "R:4"},
                  84, 0.92);

    Part& tuba = s.part(3, gm::tuba, {.volume = 92, .reverb = 60});
    tuba.bars(0, {"C2:2 G1:2", "B1:2 C2:2", "A1:2 E2:2", "F1:2 G1:2", "C2:2 E2:2", "D2:2 G1:2", "E2:2 A1:2",
                  "F1:2 F1:2", "G1:4", "G1:2 G1:2", "C2:4", "C2:4"},
              88, 0.9);

    Part& timp = s.part(4, gm::timpani, {.volume = 104, .reverb = 70});
    // A number after @ replaces the 90 given for the whole line, so the marked strokes stand out.
    // The last bar is a rest because the roll below fills it.
    timp.bars(0, {"C2:1@110 R:2 G1:0.5 G1:0.5", "C2:2 R:2", "R:4", "R:2 G1:1 G1:1", "C2:1@110 R:3", "R:2 G1:2",
                  "R:4", "R:2 C2:0.5 C2:0.5 C2:1", "G1:2 R:2", "G1:0.5 G1:0.5 G1:1 G1:2", "C2:1@116 R:3", "R:4"},
              90, 0.9);
    // The last chord is held under a roll that swells and stops.
    double at = 44;
    // Fourteen quarter-beat strokes run from beat 44 to 47.5, their loudness rising from 60 to
    // 112. Each call returns where the next stroke starts.
    for (int k = 0; k < 14; ++k) at = timp.play(at, "C2:0.25", 60 + 4 * k, 0.9);
    // The final stroke takes the remaining half beat and ends exactly on beat 48, the length of
    // the score.
    timp.play(at, "C2:0.5@124", 124, 0.9);
    return s;
}

}  // namespace zv::music
