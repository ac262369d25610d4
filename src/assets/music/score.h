#pragma once
// Music as note data: parts of notes on a beat grid, turned into timed MIDI events that a General MIDI
// synthesizer plays. The tracks are written with these; the build renders them (tools/render_music.cpp).
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv::music {

// General MIDI instruments, counted from 0.
namespace gm {
inline constexpr int grand_piano = 0, honky_tonk = 3, rhodes = 4, clavinet = 7, celesta = 8, glockenspiel = 9,
                     vibraphone = 11, marimba = 12, tubular_bells = 14, drawbar_organ = 16, church_organ = 19,
                     reed_organ = 20, harmonica = 22, nylon_guitar = 24, jazz_guitar = 26, clean_guitar = 27,
                     muted_guitar = 28, acoustic_bass = 32, fingered_bass = 33, fretless_bass = 35,
                     synth_bass = 38, synth_bass_2 = 39, cello = 42, contrabass = 43, tremolo_strings = 44,
                     pizzicato = 45, harp = 46, timpani = 47, strings = 48, slow_strings = 49, choir = 52,
                     voice_oohs = 53, trumpet = 56, trombone = 57, tuba = 58, muted_trumpet = 59, french_horn = 60,
                     brass = 61, alto_sax = 65, tenor_sax = 66, oboe = 68, bassoon = 70, clarinet = 71, flute = 73,
                     whistle = 78, ocarina = 79, warm_pad = 89, taiko = 116;
}

// The drum channel's keys.
namespace drum {
inline constexpr int kick_2 = 35, kick = 36, side_stick = 37, snare = 38, clap = 39, snare_2 = 40, floor_tom = 41,
                     closed_hat = 42, high_floor_tom = 43, pedal_hat = 44, low_tom = 45, open_hat = 46,
                     mid_tom = 47, high_mid_tom = 48, crash = 49, high_tom = 50, ride = 51, ride_bell = 53,
                     tambourine = 54, cowbell = 56, crash_2 = 57, high_bongo = 60, low_bongo = 61, mute_conga = 62,
                     open_conga = 63, low_conga = 64, cabasa = 69, maracas = 70, claves = 75, shaker = 82;
}

inline constexpr int drum_channel = 9;

struct Note {
    double beat = 0, beats = 1;
    int key = 60, velocity = 90;
    double slide = 0;  // semitones below the note it starts, gliding up into it (a single-voice part only)
};

struct Control {
    double beat;
    int number, value;
};

class Part {
  public:
    Part(int midi_channel, int instrument) : channel(midi_channel), program(instrument) {}

    int channel, program;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    int transpose = 0;  // semitones, for a part that plays another's line in another octave
    // How late an off-beat falls, in beats: the sixteenth after each eighth, or the eighth after each beat
    // (1/6 of a beat puts it on the last triplet: a shuffle).
    double swing_16th = 0, swing_8th = 0;
    std::vector<Note> notes;
    std::vector<Control> controls;

    // Plays a phrase from `at` and returns the beat after it. Whitespace-separated tokens
    // [~]NOTES[:BEATS][@VELOCITY]: NOTES is "R" (a rest) or note names joined by '+' ("C4+Eb4+G4"); BEATS
    // defaults to 1, VELOCITY to the phrase's; '~' slides up a whole step into the note. A note sounds for
    // `gate` of its beats. A bad phrase throws std::invalid_argument.
    double play(double at, std::string_view phrase, int velocity = 90, double gate = 0.95);
    // One phrase a bar, bar after bar; a bar that does not fill its beats exactly throws.
    double bars(double at, std::span<const std::string_view> per_bar, int velocity = 90, double gate = 0.95,
                double beats_per_bar = 4);
    double bars(double at, std::initializer_list<std::string_view> per_bar, int velocity = 90, double gate = 0.95,
                double beats_per_bar = 4) {
        return bars(at, std::span<const std::string_view>(per_bar.begin(), per_bar.size()), velocity, gate,
                    beats_per_bar);
    }
    // A line of hits on one key, one character per step: 'X' accented, 'x' plain, 'o' a ghost, '.' nothing.
    double hits(double at, int key, std::string_view pattern, double step = 0.25, int velocity = 96);
    void control(double beat, int number, int value) { controls.push_back({beat, number, value}); }
    // A controller moved from one value to another in steps (expression swells, fades).
    void ramp(double from, double to, int number, int v0, int v1, double step = 0.125);

  private:
    double swung(double beat) const;
};

// Where a part sits in the mix, as a part is added: `s.part(1, gm::tuba, {.volume = 96, .reverb = 70})`.
struct Mix {
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    int transpose = 0;
};

struct Score {
    std::string name;
    double bpm = 120;
    double beats = 0;         // the length: one pass of a loop, or the piece
    bool loop = true;
    double tail_seconds = 3;  // a piece played once rings out this long after its last beat
    double level = 0.85;      // loudest sample, as a part of full scale
    std::deque<Part> parts;  // a deque, so that a part stays where it is as others are added

    Part& part(int channel, int program) { return parts.emplace_back(channel, program); }
    Part& part(int channel, int program, const Mix& mix) {
        Part& p = part(channel, program);
        p.volume = mix.volume;
        p.pan = mix.pan;
        p.reverb = mix.reverb;
        p.chorus = mix.chorus;
        p.transpose = mix.transpose;
        return p;
    }
    double seconds() const { return beats * 60.0 / bpm; }
};

// What a synthesizer is told, at a time in seconds.
struct Event {
    enum Kind : std::uint8_t { program, control, bend, note_off, note_on };
    double seconds;
    Kind kind;
    int channel, a, b;  // program: a; control: number a, value b; bend: a (0..16383); note: key a, velocity b
};

// Every event of the score's parts played `passes` times back to back, the set-up of each channel first,
// in time order. Notes that run past a pass ring on into the next.
std::vector<Event> events(const Score& s, int passes = 1);

// The events as text, one a line: what a rendering depends on.
std::string describe(const std::vector<Event>& ev);

}  // namespace zv::music
