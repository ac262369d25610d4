// The ATM's music: a soft bossa in F, the kind a cash machine would hum if it could. Sixteen bars of tune
// on the vibraphone, then the same sixteen again on the flute over strings.
#include <string>

#include "assets/music/tracks.h"

namespace zv::music {

namespace {

// The three names are spliced into phrases by string addition, which is why a chord is stored as
// one token joined by plus signs: it can then take a length and a loudness, as in
// "A3+C4+E4+G4:0.5@74".
struct Bar {
    const char* chord;          // the guitar's voicing
    const char* root;           // the bass's root and fifth
    const char* fifth;
};

// Both passes and the vibraphone's backing read this table, so a chord changed here has to suit
// both tunes at the same bar.
constexpr Bar form[16] = {
    {"A3+C4+E4+G4", "F2", "C2"},   {"A3+C4+E4+G4", "F2", "C2"},   {"Ab3+C4+D4+F4", "Bb1", "F2"},
    {"Ab3+C4+D4+F4", "Bb1", "F2"}, {"G3+C4+E4", "A1", "E2"},      {"F#3+C4+Eb4", "D2", "A1"},
    {"F3+A3+Bb3+D4", "G1", "D2"},  {"Bb3+D4+E4+A4", "C2", "G1"},  {"A3+C4+E4+G4", "F2", "C2"},
    {"A3+C4+Eb4+G4", "F2", "C2"},  {"A3+C4+D4+F4", "Bb1", "F2"},  {"G3+Bb3+Db4+F4", "Bb1", "F2"},
    {"G3+C4+E4", "A1", "E2"},      {"Ab3+B3+D4+F4", "Ab1", "D2"}, {"F3+Bb3+D4+G4", "G1", "D2"},
    {"E3+Bb3+Db4+G4", "C2", "G1"},
};

// One string to a bar. Its notes and rests must add up to four beats, as 1.5 + 0.5 + 1 + 1 does in
// the first, or Part::bars throws while the score is being built.
constexpr std::string_view tune_first[] = {
    "C5:1.5 A4:0.5 G4:1 A4:1",       "E5:2 R:1 C5:0.5 D5:0.5",      "D5:1.5 C5:0.5 Ab4:1 F4:1",
    "G4:2 R:1 F4:0.5 G4:0.5",        "A4:1.5 C5:0.5 E5:1 G5:1",     "F#5:1.5 Eb5:0.5 C5:1 A4:1",
    "Bb4:1.5 A4:0.5 F4:1 G4:1",      "A4:3 R:1",                    "C5:1.5 A4:0.5 G4:1 A4:1",
    "Eb5:2 R:1 D5:0.5 C5:0.5",       "D5:1.5 C5:0.5 A4:1 F4:1",     "Db5:2 R:1 C5:0.5 Bb4:0.5",
    "C5:1.5 E5:0.5 G5:1 E5:1",       "F5:1.5 D5:0.5 B4:1 Ab4:1",    "G4:1 Bb4:1 D5:1 F5:1",
    "E5:2 Db5:1 Bb4:1",
};

constexpr std::string_view tune_second[] = {
    "C5:1.5 A4:0.5 G4:1 A4:1",       "E5:1 F5:0.5 E5:0.5 D5:1 C5:1", "D5:1.5 C5:0.5 Ab4:1 F4:1",
    "G4:1 A4:0.5 G4:0.5 F4:1 G4:1",  "A4:1.5 C5:0.5 E5:1 G5:1",      "A5:1.5 F#5:0.5 Eb5:1 C5:1",
    "D5:1.5 Bb4:0.5 A4:1 F4:1",      "G4:3 R:1",                     "C5:1.5 A4:0.5 G4:1 A4:1",
    "Eb5:1 G5:0.5 F5:0.5 Eb5:1 D5:1", "D5:1.5 C5:0.5 A4:1 F4:1",     "Db5:1.5 F5:0.5 Db5:1 Bb4:1",
    "C5:1.5 E5:0.5 G5:1 A5:1",       "Ab5:1.5 F5:0.5 D5:1 B4:1",     "Bb4:1 D5:1 F5:1 A5:1",
    "G5:2 E5:1 Db5:1",
};

}  // namespace

Score atm_music() {
    Score s;
    s.name = "atm_music";
    s.bpm = 120;
    s.beats = 32 * 4;
    s.level = 0.9;

    // These references stay in use while later parts are added, so Score::part must not move a
    // part it has already handed out.
    Part& guitar = s.part(0, gm::nylon_guitar, {.volume = 92, .pan = 44, .reverb = 60});
    Part& bass = s.part(1, gm::acoustic_bass, {.volume = 100, .reverb = 20});
    Part& vibes = s.part(2, gm::vibraphone, {.volume = 88, .pan = 80, .reverb = 80});
    Part& flute = s.part(3, gm::flute, {.volume = 84, .pan = 72, .reverb = 80});
    Part& strings = s.part(4, gm::slow_strings, {.volume = 60, .pan = 56, .reverb = 96});
    Part& drums = s.part(drum_channel, 0, {.volume = 80, .reverb = 34});

    for (int pass = 0; pass < 2; ++pass)
        for (int b = 0; b < 16; ++b) {
            // The second pass begins at bar 16, beat 64, which is where the flute and the strings
            // enter.
            const double at = (pass * 16 + b) * 4.0;
            const std::string c = form[b].chord, r = form[b].root, f = form[b].fifth;
            // The guitar's figure spans two bars: three strokes, then two.
            if (b % 2 == 0)
                guitar.play(at, c + ":0.5 R:1 " + c + ":0.5@74 R:1 " + c + ":0.5@80 R:0.5", 78, 0.85);
            else
                guitar.play(at, "R:1 " + c + ":0.5@72 R:1 " + c + ":0.5@76 R:1", 78, 0.85);
            // The root falls on beat 0 and the fifth on 1.5, together with the kick's two strokes
            // below. Part::play does not check the total, so the four beats have to be kept by
            // hand.
            bass.play(at, r + ":1.5 " + f + ":2 " + r + ":0.5@70", 92, 0.9);
            if (pass == 1) strings.play(at, c + ":4", 46, 1.0);
            // The side stick doubles the guitar: strokes at 0, 1.5 and 3 in even bars, at 1 and
            // 2.5 in odd ones. Change the two figures together.
            drums.hits(at, drum::side_stick, b % 2 == 0 ? "x..x..x." : "..x..x..", 0.5, 62);
            drums.hits(at, drum::maracas, "xoxoxoxoxoxoxoxo", 0.25, 44);
            drums.hits(at, drum::kick, "x..x....", 0.5, 58);
        }
    vibes.bars(0, tune_first, 84, 0.9);
    flute.bars(64, tune_second, 80, 0.95);
    // The vibraphone stays on under the flute, a few soft notes of the chord.
    for (int b = 0; b < 16; ++b) {
        const std::string c = form[b].chord;
        vibes.play(64 + b * 4.0, "R:2 " + c + ":2", 40, 0.9);
    }
    // Controller 11 is MIDI expression: the strings swell from 20 to 90 over the first two bars of
    // the second pass.
    strings.ramp(64, 72, 11, 20, 90);
    return s;
}

}  // namespace zv::music
