// The two funeral marches: low brass over an organ for a death, and a slower one for the end of the game
// where the timpani do the walking.
#include "assets/music/tracks.h"

namespace zv::music {

Score funeral_music() {
    Score s;
    s.name = "funeral_music";
    s.bpm = 56;
    // Eight bars, 32 beats, a little over 34 seconds at this tempo.
    s.beats = 8 * 4;
    s.loop = false;
    s.tail_seconds = 5;

    Part& horn = s.part(0, gm::french_horn, {.volume = 100, .pan = 60, .reverb = 84});
    // Horn and trombone share one rhythm for seven bars, 1 + 0.75 + 0.25 + 2 beats, so a length
    // changed in one line has to change in the other to keep them moving together.
    horn.bars(0,
              {"F4:1 Gb4:0.75 F4:0.25 Eb4:2", "Db4:1 Eb4:0.75 F4:0.25 Bb3:2", "Bb4:1 Ab4:0.75 Gb4:0.25 F4:2",
               "A3:1 C4:0.75 Eb4:0.25 F4:2", "F4:1 Gb4:0.75 F4:0.25 Db5:2", "C5:1 Bb4:0.75 Gb4:0.25 Eb4:2",
               "Db4:1 F4:0.75 Eb4:0.25 C4:2", "Bb3:4"},
              90, 0.95);

    Part& trombone = s.part(1, gm::trombone, {.volume = 86, .pan = 46, .reverb = 80});
    trombone.bars(0,
                  {"Db4:1 Eb4:0.75 Db4:0.25 Bb3:2", "Bb3:1 Gb3:0.75 Db4:0.25 F3:2", "Gb4:1 F4:0.75 Eb4:0.25 Db4:2",
                   "F3:1 A3:0.75 C4:0.25 C4:2", "Db4:1 Eb4:0.75 Db4:0.25 F4:2", "Gb4:1 Gb4:0.75 Eb4:0.25 Bb3:2",
                   "Bb3:1 Db4:0.75 C4:0.25 A3:2", "F3:4"},
                  80, 0.95);

    Part& tuba = s.part(2, gm::tuba, {.volume = 96, .reverb = 70});
    // The tuba moves on the first and third beats, where the bass drum strikes too.
    tuba.bars(0, {"Bb1:2 F1:2", "Bb1:2 Eb2:2", "Gb1:2 Db2:2", "F1:2 C2:2", "Bb1:2 F1:2", "Eb2:2 Gb1:2",
                  "F1:2 F1:2", "Bb1:4"},
              90, 0.92);

    Part& organ = s.part(3, gm::church_organ, {.volume = 62, .reverb = 100});
    organ.bars(0,
               {"Bb2+F3+Bb3+Db4:4", "Bb2+Eb3+Gb3+Bb3:4", "Bb2+Db3+Gb3+Bb3:4", "A2+C3+Eb3+F3:4",
                "Bb2+F3+Bb3+Db4:4", "Bb2+Eb3+Gb3+Bb3:4", "A2+C3+Eb3+F3:4", "Bb2+F3+Bb3+Db4:4"},
               70, 1.0);

    Part& drums = s.part(drum_channel, 0, {.volume = 84, .reverb = 70});
    for (int bar = 0; bar < 8; ++bar) {
        drums.hits(bar * 4.0, drum::kick_2, "x.......x.......", 0.25, 90);
        // The four soft strokes at half loudness, 23, fill the last beat and lead into the next
        // bar. The eighth bar has nothing to lead into, so it keeps a single stroke.
        drums.hits(bar * 4.0, drum::snare, bar == 7 ? "x..............." : "x.......x...oooo", 0.25, 46);
    }
    return s;
}

Score funeral_march_timpani() {
    Score s;
    s.name = "funeral_march_timpani";
    s.bpm = 60;
    s.beats = 8 * 4;
    s.loop = false;
    s.tail_seconds = 5;

    Part& strings = s.part(0, gm::strings, {.volume = 96, .pan = 58, .reverb = 90});
    strings.bars(0, {"A4:2 Bb4:1 A4:1", "G4:1 F4:1 E4:2", "F4:2 D4:1 F4:1", "E4:3 R:1", "D5:2 C5:1 Bb4:1",
                     "A4:2 F4:1 D4:1", "E4:1 G4:1 C#4:2", "D4:4"},
                 88, 0.98);

    Part& choir = s.part(1, gm::choir, {.volume = 78, .pan = 48, .reverb = 100});
    choir.bars(0, {"D3+F3+A3:4", "C3+F3+A3:4", "D3+F3+Bb3:4", "C#3+E3+A3:4", "D3+G3+Bb3:4", "D3+F3+A3:4",
                   "C#3+G3+A3:4", "D3+F3+A3:4"},
               66, 1.0);

    Part& low = s.part(2, gm::trombone, {.volume = 80, .reverb = 80});
    // These notes put the root under choir chords that have another note at the bottom: Bb2 below
    // D3+F3+Bb3 in the third bar, A2 below C#3+E3+A3 in the fourth.
    low.bars(0, {"D3:4", "C3:4", "Bb2:4", "A2:4", "G2:4", "D3:4", "A2:4", "D3:4"}, 70, 0.95);

    Part& timp = s.part(3, gm::timpani, {.volume = 112, .reverb = 70});
    // The walking figure stops after seven bars, because the roll takes the eighth.
    for (int bar = 0; bar < 7; ++bar) timp.play(bar * 4.0, "D2:1@104 A1:1@80 D2:1@96 A1:1@78", 90, 0.9);
    double at = 28;
    // Twelve strokes of a quarter beat climb from 56 to 111 between beats 28 and 31, and the
    // stroke after them fills the last beat.
    for (int k = 0; k < 12; ++k) at = timp.play(at, "D2:0.25", 56 + 5 * k, 0.9);
    timp.play(at, "D2:1@120", 120, 0.9);

    Part& gong = s.part(drum_channel, 0, {.volume = 70, .reverb = 100});
    // An "o" sounds at half the given loudness, so the opening is a faint 30. The full stroke at
    // beat 31 falls with the last of the timpani.
    gong.hits(0, drum::crash_2, "o", 1, 60);
    gong.hits(31, drum::crash_2, "x", 1, 74);
    return s;
}

}  // namespace zv::music
