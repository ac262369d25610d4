// The location screens' tune: a slow, swung West Coast groove in F minor. Thirty-two bars before it comes
// round: eight of groove, eight with the whistle's tune, eight of bridge with clavinet and strings, eight of
// the tune again with a new ending, whose last bar falls back into the first.
#include "assets/music/tracks.h"

namespace zv::music {

namespace {

// Measured in beats: at 92 a minute this delays the notes a quarter and three quarters of the way
// through a beat by about 29 milliseconds.
constexpr double swing = 0.045;

// The chords, rootless in the middle of the Rhodes.
constexpr const char* fm9 = "Ab3+C4+Eb4+G4";
constexpr const char* bbm9 = "Ab3+C4+Db4+F4";
constexpr const char* eb9 = "G3+Bb3+Db4+F4";
constexpr const char* dbmaj9 = "F3+Ab3+C4+Eb4";
constexpr const char* c7b9 = "Bb3+Db4+E4+G4";
constexpr const char* cm9 = "G3+Bb3+D4+Eb4";
constexpr const char* abmaj9 = "G3+Bb3+C4+Eb4";
// The same four notes as eb9. The bass tells the two chords apart, with Eb1 under one and G1 under
// the other.
constexpr const char* gm7b5 = "G3+Bb3+Db4+F4";

// The chord is struck at 0, 1.75, 2.5 and 3.5, and the lengths add up to the four beats that
// Part::bars demands. The first stroke has no number of its own and takes the caller's loudness.
std::string comp(const char* chord) {
    const std::string c = chord;
    return c + ":1.25 R:0.5 " + c + ":0.75@68 " + c + ":1@78 " + c + ":0.5@62";
}

// The second chord comes in on beat 2, since 1.25 + 0.5 + 0.25 = 2. The fourth bar of bass_a moves
// to C at the same point, so the split must stay there.
std::string comp_split(const char* first, const char* second) {
    const std::string a = first, b = second;
    return a + ":1.25 R:0.5 " + a + ":0.25@66 " + b + ":1.5@80 " + b + ":0.5@62";
}

// Four bars played twice make 32 beats; bars returns the end of the first pass, which is where the
// second begins.
void rhodes_a(Part& p, double at) {
    for (int pass = 0; pass < 2; ++pass)
        at = p.bars(at, {comp(fm9), comp(bbm9), comp(eb9), comp_split(dbmaj9, c7b9)}, 82, 0.92);
}

// The chords follow the same order as the roots in bass_b and the chords in clav_b and strings_b.
// A change of harmony in the bridge has to be made in all four.
void rhodes_b(Part& p, double at) {
    p.bars(at, {comp(dbmaj9), comp(cm9), comp(bbm9), comp(eb9), comp(abmaj9), comp(dbmaj9), comp(gm7b5), comp(c7b9)},
           80, 0.92);
}

void bass_a(Part& p, double at) {
    for (int pass = 0; pass < 2; ++pass)
        at = p.bars(at,
                    {
                        "F1:0.75 R:0.5 F1:0.25 Ab1:0.5 R:0.25 C2:0.25 Eb2:0.5 F2:0.25 Eb2:0.25 C2:0.5",
                        "Bb1:0.75 R:0.5 Bb1:0.25 Db2:0.5 R:0.25 F2:0.25 Ab2:0.5 F2:0.25 Db2:0.25 Bb1:0.5",
                        "Eb1:0.75 R:0.5 Eb1:0.25 G1:0.5 R:0.25 Bb1:0.25 Db2:0.5 Eb2:0.25 Db2:0.25 Bb1:0.5",
                        "Db2:0.75 R:0.25 Db2:0.25 Ab1:0.25 R:0.5 C2:0.75 R:0.25 C2:0.25 G1:0.25 Bb1:0.25 E1:0.25",
                    },
                    100, 0.9);
}

void bass_b(Part& p, double at) {
    p.bars(at,
           {
               "Db2:0.75 R:0.5 Db2:0.25 F2:0.5 R:0.25 Ab2:0.25 C3:0.5 Ab2:0.25 F2:0.25 Db2:0.5",
               "C2:0.75 R:0.5 C2:0.25 Eb2:0.5 R:0.25 G2:0.25 Bb2:0.5 G2:0.25 Eb2:0.25 C2:0.5",
               "Bb1:0.75 R:0.5 Bb1:0.25 Db2:0.5 R:0.25 F2:0.25 Ab2:0.5 F2:0.25 Db2:0.25 Bb1:0.5",
               "Eb1:0.75 R:0.5 Eb1:0.25 G1:0.5 R:0.25 Bb1:0.25 Db2:0.5 Eb2:0.25 Db2:0.25 Bb1:0.5",
               "Ab1:0.75 R:0.5 Ab1:0.25 C2:0.5 R:0.25 Eb2:0.25 G2:0.5 Eb2:0.25 C2:0.25 Ab1:0.5",
               "Db2:0.75 R:0.5 Db2:0.25 F2:0.5 R:0.25 Ab2:0.25 C3:0.5 Ab2:0.25 F2:0.25 Db2:0.5",
               "G1:0.75 R:0.5 G1:0.25 Bb1:0.5 R:0.25 Db2:0.25 F2:0.5 Db2:0.25 Bb1:0.25 G1:0.5",
               "C2:0.75 R:0.5 C2:0.25 E2:0.5 R:0.25 G2:0.25 Bb2:0.5 G2:0.25 Db2:0.25 E2:0.5",
           },
           100, 0.9);
}

// The tune over the A chords; the second time round it ends another way.
void whistle_a(Part& p, double at, bool second_ending) {
    // The first four bars are common to both endings, and the returned position places the ending
    // right after them. A "~" makes the note slide up from two semitones below.
    at = p.bars(at,
                {
                    "R:1 ~C6:0.75 Eb6:0.25 F6:1.5 Eb6:0.5",
                    "Db6:1 C6:0.5 Ab5:0.5 ~Bb5:2",
                    "R:0.5 G5:0.5 Bb5:0.5 Db6:0.5 ~F6:1.5 Eb6:0.5",
                    "C6:1.5 Ab5:0.5 ~G5:1.5 R:0.5",
                },
                88, 0.97);
    if (!second_ending)
        p.bars(at,
               {
                   "R:1 ~C6:0.75 Eb6:0.25 F6:0.75 G6:0.25 Ab6:1",
                   "G6:0.5 F6:0.5 Db6:1 ~F6:2",
                   "Eb6:0.75 Db6:0.25 Bb5:1 G5:0.5 Bb5:0.5 Db6:1",
                   "C6:2 ~Bb5:0.5 G5:0.5 E5:1",
               },
               88, 0.97);
    else
        p.bars(at,
               {
                   "~Ab6:1.5 G6:0.5 F6:0.5 Eb6:0.5 C6:1",
                   "Db6:0.75 C6:0.25 Bb5:1 ~Ab5:2",
                   "G5:0.5 Bb5:0.5 Db6:0.5 Eb6:0.5 F6:1 G6:1",
                   "~Ab6:1.5 G6:0.5 E6:1 C6:1",
               },
               90, 0.97);
}

// The bridge: the whistle answers low and sparse.
void whistle_b(Part& p, double at) {
    p.bars(at,
           {
               "R:2 ~Ab5:1 C6:1",
               "Bb5:2 G5:1 Eb5:1",
               "R:1 F5:0.5 Ab5:0.5 ~C6:2",
               "Bb5:1.5 Db6:0.5 C6:1 Bb5:1",
               "~C6:2 Eb6:1 G5:1",
               "F5:1 Ab5:1 C6:2",
               "Db6:1.5 Bb5:0.5 G5:2",
               "~E6:1 Db6:1 Bb5:1 G5:1",
           },
           80, 0.97);
}

void clav_b(Part& p, double at) {
    constexpr const char* stabs[] = {"F4+Ab4+C5", "Eb4+G4+Bb4", "Db4+F4+Ab4", "Db4+G4+Bb4",
                                     "Eb4+G4+C5", "F4+Ab4+C5",  "Db4+F4+Bb4", "Db4+E4+Bb4"};
    // The lengths in the figure add up to four beats. Part::play does not check this, and the
    // position carries over from bar to bar, so a wrong length would shift the rest of the bridge.
    for (const char* c : stabs) {
        const std::string x = c;
        at = p.play(at, "R:0.25 " + x + ":0.25 R:0.5 " + x + ":0.25@60 R:0.25 " + x + ":0.5 R:0.5 " + x +
                            ":0.25@58 R:0.25 " + x + ":0.25@66 R:0.75",
                    74, 0.6);
    }
}

void strings_b(Part& p, double at) {
    p.bars(at,
           {"Db4+F4+Ab4+C5:4", "C4+Eb4+G4+Bb4:4", "Db4+F4+Ab4+C5:4", "Db4+Eb4+G4+Bb4:4", "C4+Eb4+G4+Bb4:4",
            "Db4+F4+Ab4+C5:4", "Db4+F4+G4+Bb4:4", "Db4+E4+G4+Bb4:4"},
           58, 1.0);
    // The position is still the start of the bridge, as the result of bars is not kept. Expression
    // rises over the first bar and falls over the eighth, beats 92 to 96 of the score.
    p.ramp(at, at + 4, 11, 30, 100);
    p.ramp(at + 28, at + 32, 11, 100, 40);
}

// The tune's form, eight bars a section: A, A again, the bridge, A.
void aaba(Part& p, void (*a)(Part&, double), void (*b)(Part&, double)) {
    a(p, 0);
    a(p, 32);
    b(p, 64);
    a(p, 96);
}

// One bar of the kit: the plain groove, or a fill into the next section.
void drum_bar(Part& d, double at, int kind) {
    using namespace drum;
    // Kind 0 is the plain bar, kind 1 adds a late kick and an open hat, and kind 2 is the fill.
    const bool fill = kind == 2;
    d.hits(at, kick, kind == 1 ? "X......x..X..x.." : "X......x..X.....", 0.25, 100);
    d.hits(at, snare, fill ? "....X.......XoXx" : "....X..o....X.o.", 0.25, 92);
    d.hits(at, clap, "....x.......x...", 0.25, 50);
    // The closed hat leaves the fifteenth step empty, where kind 1 puts the open hat. In a fill it
    // drops out for the whole last beat, and the toms run down through those four steps.
    d.hits(at, closed_hat, fill ? "xoxoxoxoxoxo...." : "xoxoxoxoxoxoxo.o", 0.25, 62);
    if (!fill && kind == 1) d.hits(at, open_hat, "..............x.", 0.25, 56);
    if (fill) {
        d.hits(at, high_tom, "............x...", 0.25, 88);
        d.hits(at, mid_tom, ".............x..", 0.25, 90);
        d.hits(at, floor_tom, "..............xx", 0.25, 94);
    }
}

}  // namespace

Score game_music() {
    Score s;
    s.name = "game_music";
    s.bpm = 92;
    s.beats = 32 * 4;

    Part& rhodes = s.part(0, gm::rhodes, {.volume = 92, .pan = 48, .reverb = 56});
    rhodes.swing_16th = swing;
    aaba(rhodes, rhodes_a, rhodes_b);

    Part& bass = s.part(1, gm::synth_bass, {.volume = 104, .reverb = 8});
    bass.swing_16th = swing;
    aaba(bass, bass_a, bass_b);

    Part& whistle = s.part(2, gm::whistle, {.volume = 84, .pan = 70, .reverb = 76});
    whistle.swing_16th = swing;
    // The whistle does not go through aaba: it is silent for the first eight bars and its two A
    // sections end differently.
    whistle_a(whistle, 32, false);
    whistle_b(whistle, 64);
    whistle_a(whistle, 96, true);

    Part& clav = s.part(3, gm::clavinet, {.volume = 62, .pan = 88, .reverb = 30});
    clav.swing_16th = swing;
    clav_b(clav, 64);

    Part& strings = s.part(4, gm::slow_strings, {.volume = 70, .pan = 40, .reverb = 90});
    strings_b(strings, 64);

    Part& drums = s.part(drum_channel, 0, {.volume = 100, .reverb = 28});
    drums.swing_16th = swing;
    for (int bar = 0; bar < 32; ++bar) {
        // Bars 7, 15, 23 and 31 get the fill. This test comes first because those bars are odd and
        // would otherwise get the kind 1 groove.
        const bool section_end = bar % 8 == 7;
        drum_bar(drums, bar * 4.0, section_end ? 2 : bar % 2);
    }
    drums.hits(0, drum::crash, "x", 1, 70);
    drums.hits(64, drum::crash, "x", 1, 84);
    drums.hits(96, drum::crash, "x", 1, 76);
    // The bridge and the last eight bars lift with a tambourine on two and four.
    for (int bar = 16; bar < 32; ++bar) drums.hits(bar * 4.0, drum::tambourine, "....x.......x...", 0.25, 54);
    return s;
}

}  // namespace zv::music
