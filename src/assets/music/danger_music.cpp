// Trouble on the road: low strings driving eighths in D minor, timpani, brass stabs, and a horn that comes
// in halfway. Thirty-two bars that build and come round without letting go.
#include <string>

#include "assets/music/tracks.h"

namespace zv::music {

namespace {

struct Harmony {
    const char* ostinato;  // eight eighths of the low strings
    const char* stab;      // the brass's chord
    const char* timp;      // the timpani's note
    const char* high;      // the tremolo's held notes
};

constexpr Harmony dm{"D2 D2 D3 D2 F2 D2 E2 D2", "D4+F4+A4", "D2", "A4+D5"};
constexpr Harmony bb{"Bb1 Bb1 Bb2 Bb1 D2 Bb1 C2 Bb1", "D4+F4+Bb4", "F2", "Bb4+D5"};
constexpr Harmony gmin{"G1 G1 G2 G1 Bb1 G1 A1 G1", "D4+G4+Bb4", "G2", "Bb4+D5"};
constexpr Harmony a7{"A1 A1 A2 A1 C#2 A1 E2 A1", "C#4+E4+A4", "A1", "A4+C#5"};
constexpr Harmony eb{"Eb2 Eb2 Eb3 Eb2 G2 Eb2 F2 Eb2", "Eb4+G4+Bb4", "Eb2", "Bb4+Eb5"};

constexpr const Harmony* form[16] = {&dm, &dm, &bb, &a7, &dm, &dm, &eb, &a7,
                                     &gmin, &gmin, &dm, &dm, &bb, &eb, &a7, &a7};

constexpr std::string_view horn_line[] = {
    "D4:2 F4:1 E4:1", "D4:3 A3:1", "Bb3:2 D4:1 F4:1", "E4:4",  "D4:2 F4:1 A4:1", "G4:1 F4:1 E4:1 D4:1",
    "Eb4:3 G4:1",     "C#4:4",     "D4:2 Bb4:2",      "A4:2 G4:2", "F4:2 A4:2", "D5:4",
    "D5:2 C5:1 Bb4:1", "G4:2 Bb4:2", "A4:4", "C#5:2 E5:2",
};

}  // namespace

Score danger_music() {
    Score s;
    s.name = "danger_music";
    s.bpm = 140;
    s.beats = 32 * 4;

    // The ensemble's lowest notes are thin: the basses take the octave below.
    Part& low = s.part(0, gm::strings, {.volume = 100, .reverb = 40, .transpose = 12});
    Part& cellos = s.part(1, gm::contrabass, {.volume = 80, .reverb = 30});
    Part& brass = s.part(2, gm::brass, {.volume = 86, .pan = 76, .reverb = 56});
    Part& trem = s.part(3, gm::tremolo_strings, {.volume = 70, .pan = 44, .reverb = 70});
    Part& horn = s.part(4, gm::french_horn, {.volume = 100, .pan = 58, .reverb = 70});
    Part& timp = s.part(5, gm::timpani, {.volume = 100, .reverb = 50});
    Part& taiko = s.part(6, gm::taiko, {.volume = 84, .reverb = 40});
    Part& drums = s.part(drum_channel, 0, {.volume = 86, .reverb = 36});

    for (int bar = 0; bar < 32; ++bar) {
        const Harmony& h = *form[bar % 16];
        const double at = bar * 4.0;
        const int section = bar / 8;
        const std::string line = h.ostinato;
        // Staccato eighths, the first of each pair leaned on.
        std::string eighths;
        std::size_t k = 0;
        int i = 0;
        while (k < line.size()) {
            const std::size_t sp = std::min(line.find(' ', k), line.size());
            eighths += line.substr(k, sp - k) + ":0.5" + (i % 2 == 0 ? "@100 " : "@78 ");
            k = sp + 1;
            ++i;
        }
        low.play(at, eighths, 90, 0.55);
        if (section >= 1) cellos.play(at, eighths, 80, 0.5);
        timp.play(at, std::string(h.timp) + ":1@" + (bar % 4 == 0 ? "112" : "88") + " R:3", 90, 0.9);
        if (section >= 1) {
            const std::string c = h.stab;
            brass.play(at, "R:1.5 " + c + ":0.5@96 R:1 " + c + ":0.5@84 R:0.5", 90, 0.6);
        }
        if (section >= 2) trem.play(at, std::string(h.high) + ":4", 64, 1.0);
        drums.hits(at, drum::kick, section >= 1 ? "x...x...x...x..." : "x.......x.......", 0.25, 96);
        if (section >= 2) drums.hits(at, drum::low_tom, "..x..x....x..x.x", 0.25, 70);
        if (section == 3) {
            taiko.play(at, "D2:1.5@110 D2:0.5@80 R:1 D2:1@96", 90, 0.9);
            drums.hits(at, drum::snare, "....x.......x...", 0.25, 70);
        }
        drums.hits(at, drum::closed_hat, "x.x.x.x.x.x.x.x.", 0.25, section >= 1 ? 52 : 36);
    }
    horn.bars(64, horn_line, 98, 0.97);
    // Rolls into each new section and back round to the top.
    for (int end : {7, 15, 23, 31}) timp.play(end * 4.0 + 2, "A1:0.25 A1:0.25 A1:0.25 A1:0.25 A1:0.25 A1:0.25 A1:0.25 A1:0.25", 76, 0.9);
    for (int start : {0, 8, 16, 24}) drums.hits(start * 4.0, drum::crash, "x", 1, start == 0 ? 70 : 92);
    trem.ramp(64, 72, 11, 40, 110);
    return s;
}

}  // namespace zv::music
