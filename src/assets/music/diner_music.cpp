// The diner's blues: a slow shuffle in A, two choruses of twelve bars. The harmonica takes the first, the
// guitar the second, and the turnaround of the last bar leads back to the top.
#include <string>

#include "assets/music/tracks.h"

namespace zv::music {

namespace {

// The piano's chord of each bar, or two chords for a bar split in half.
constexpr const char* piano_chords[12][2] = {
    {"G3+C#4+E4+A4", nullptr}, {"F#3+C4+E4+A4", nullptr},  {"G3+C#4+E4+A4", nullptr},
    {"G3+C#4+F#4+A4", nullptr}, {"F#3+C4+E4+A4", nullptr}, {"F#3+A3+C4+D#4", nullptr},
    {"G3+C#4+E4+A4", nullptr}, {"E3+A#3+C#4+F#4", nullptr}, {"A3+D4+F#4", nullptr},
    {"G#3+D4+F#4+B4", nullptr}, {"G3+C#4+E4+A4", "E3+A#3+C#4+F#4"}, {"A3+D4+F#4", "G#3+D4+E4+B4"},
};

constexpr std::string_view walking[] = {
    "A1 C#2 E2 F#2",  "D2 E2 F#2 G#2",  "A2 G2 E2 C#2", "A1 C#2 E2 Eb2", "D2 F#2 A2 F#2", "D#2 F#2 A2 C3",
    "E2 C#2 A1 C#2",  "F#2 A#2 C#3 A#2", "B1 D2 F#2 A2", "E2 G#2 B2 G#2", "A2 C#3 F#2 A#1", "B1 D2 E2 G#2",
};

constexpr std::string_view harmonica_chorus[] = {
    "R:0.5 E5:0.5 G5:0.5 A5:0.5 ~C6:1 A5:1", "C6:0.5 A5:0.5 F#5:1 ~A5:2",  "R:1 E5:0.5 G5:0.5 A5:1.5 G5:0.5",
    "E5:2 R:2",                             "R:0.5 A5:0.5 C6:0.5 D6:0.5 ~Eb6:0.5 D6:0.5 C6:1",
    "A5:2 F#5:1 Eb5:1",                     "E5:1 G5:0.5 A5:0.5 C6:1 A5:1", "~A#5:2 C#6:1 A#5:1",
    "R:0.5 B5:0.5 D6:0.5 B5:0.5 A5:1 F#5:1", "~G#5:1.5 F#5:0.5 E5:1 D5:1",  "C#6:1 A5:1 A#5:1 F#5:1",
    "D6:1 B5:1 ~G#5:1 E5:1",
};

constexpr std::string_view guitar_chorus[] = {
    "A4:0.5 C5:0.5 C#5:0.5 E5:0.5 G5:1 E5:1",     "F#5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:2",
    "R:0.5 E5:0.5 A5:0.5 G5:0.5 E5:0.5 C#5:0.5 A4:1", "C5:0.5 C#5:0.5 E5:0.5 G5:0.5 A5:1 G5:1",
    "F#5:1 A5:0.5 F#5:0.5 E5:0.5 D5:0.5 C5:1",    "D#5:0.5 F#5:0.5 A5:0.5 C6:0.5 A5:1 F#5:1",
    "E5:1.5 C#5:0.5 A4:1 C5:1",                    "C#5:0.5 E5:0.5 F#5:0.5 A#5:0.5 C#6:2",
    "B5:0.5 A5:0.5 F#5:0.5 D5:0.5 B4:2",           "G#4:0.5 B4:0.5 D5:0.5 F#5:0.5 E5:2",
    "A5:1 E5:1 F#5:1 A#4:1",                       "B4:0.5 D5:0.5 F#5:0.5 B4:0.5 G#4:0.5 B4:0.5 D5:0.5 E5:0.5",
};

}  // namespace

Score diner_music() {
    Score s;
    s.name = "diner_music";
    s.bpm = 72;
    s.beats = 24 * 4;
    constexpr double shuffle = 1.0 / 6;

    Part& piano = s.part(0, gm::grand_piano, {.volume = 86, .pan = 52, .reverb = 44});
    Part& bass = s.part(1, gm::acoustic_bass, {.volume = 104, .reverb = 16});
    bass.swing_8th = shuffle;
    Part& harp = s.part(2, gm::harmonica, {.volume = 82, .pan = 74, .reverb = 56});
    harp.swing_8th = shuffle;
    Part& guitar = s.part(3, gm::jazz_guitar, {.volume = 96, .pan = 78, .reverb = 50});
    guitar.swing_8th = shuffle;
    Part& organ = s.part(4, gm::drawbar_organ, {.volume = 54, .pan = 40, .reverb = 60});
    Part& drums = s.part(drum_channel, 0, {.volume = 78, .reverb = 30});

    for (int chorus = 0; chorus < 2; ++chorus) {
        double at = chorus * 48.0;
        for (int b = 0; b < 12; ++b, at += 4) {
            const std::string a = piano_chords[b][0];
            const std::string z = piano_chords[b][1] ? piano_chords[b][1] : a;
            // Off the beat, on two and four, with a pick-up on the last triplet.
            piano.play(at, "R:1 " + a + ":0.666667@70 " + a + ":0.333333@54 R:1 " + z + ":1@66", 70, 0.8);
            if (chorus == 1) organ.play(at, piano_chords[b][1] ? a + ":2 " + z + ":2" : a + ":4", 48, 1.0);
            drums.hits(at, drum::ride, "x.xx.xx.xx.x", 1.0 / 3, 54);
            drums.hits(at, drum::snare, "...o.....o..", 1.0 / 3, 64);
            drums.hits(at, drum::pedal_hat, "...x.....x..", 1.0 / 3, 52);
            drums.hits(at, drum::kick, "x.....x.....", 1.0 / 3, 56);
        }
    }
    for (int chorus = 0; chorus < 2; ++chorus) {
        double at = chorus * 48.0;
        for (std::string_view bar : walking) at = bass.bars(at, {bar}, 94, 0.85);
    }
    harp.bars(0, harmonica_chorus, 92, 0.95);
    guitar.bars(48, guitar_chorus, 90, 0.9);
    // The harmonica answers where the guitar holds a note.
    harp.play(54, "~C6:1 A5:1", 66, 0.95);
    harp.play(82, "~D6:1 B5:1", 66, 0.95);
    return s;
}

}  // namespace zv::music
