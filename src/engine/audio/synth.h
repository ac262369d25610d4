#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_device.h"

namespace zv {

// Sounds are built as mono floats in [-1, 1] and only turned into 16-bit samples at the end, so that
// mixing and echoes can go past full scale in between without wrapping.
struct Wave {
    int rate = 44100;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Longest sound any synth call makes; longer requests are cut to this rather than exhausting memory.
constexpr double synth_max_seconds = 600.0;

// A small, seeded generator so that every run makes the same noise.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();  // uniform in [-1, 1)

  private:
    std::uint32_t state_;
};

enum class Shape { sine, square, saw, triangle, noise };

enum class Sweep { linear, exponential };

struct Tone {
    Shape shape = Shape::sine;
    double freq = 440.0;      // Hz at the start; noise takes a new level this often (the rate: white)
    double freq_end = 0.0;    // Hz at the end; 0 keeps freq
    Sweep sweep = Sweep::exponential;
    double seconds = 0.5;
    double amplitude = 1.0;
    double duty = 0.5;        // square: the part of each cycle spent high
    double lfo_hz = 0.0;      // frequency wobble, as for a siren
    double lfo_depth = 0.0;   // wobble as a fraction of the frequency
    std::uint32_t seed = 1;   // noise
};

Wave make_tone(const Tone& tone, int rate = 44100);
Wave make_silence(double seconds, int rate = 44100);
// White noise: a fresh level every sample.
Wave make_noise(double seconds, double amplitude, std::uint32_t seed, int rate = 44100);

// Attack, decay and release in seconds, sustain as a level 0..1; straight lines between.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;
};

// The envelope's level at time t of a note held down for `held` seconds (released after that).
double envelope_level(const Adsr& env, double t, double held);
// Shapes the wave by the envelope; the note is released at `held`, or `seconds - release` when held < 0.
void apply_envelope(Wave& wave, const Adsr& env, double held = -1.0);
// Dies away by half every `half_life` seconds: bells, drums, plucks.
void apply_decay(Wave& wave, double half_life);

// Adds src into dst starting at `at` seconds, growing dst as needed; another rate is resampled.
void mix_into(Wave& dst, const Wave& src, double at, double gain = 1.0);
void append(Wave& dst, const Wave& src);
void apply_gain(Wave& wave, double gain);
// Scales so that the loudest sample is at `peak`; silence stays silence.
void normalize(Wave& wave, double peak = 0.9);
// Rounds off peaks smoothly (tanh): the result never goes past full scale.
void soft_clip(Wave& wave, double drive = 1.0);
// One-pole low-pass: takes the edge off square waves and noise.
void low_pass(Wave& wave, double cutoff_hz);
// What the low-pass leaves out: the hiss and snap of a sound.
void high_pass(Wave& wave, double cutoff_hz);
// Up to full scale, the peaks rounded off by `drive`, then down to `peak`: loud without a hard edge.
void saturate(Wave& wave, double drive, double peak);
// Repeats of the sound `delay` seconds apart, each `feedback` times the one before; the wave grows
// by the tail.
void add_echo(Wave& wave, double delay, double feedback, int repeats);

// Full scale is clamped, not wrapped; NaN becomes silence.
Sound_Buffer to_buffer(const Wave& wave);

// Note names: a letter A-G (either case), then '#' or 'b' any number of times, then the octave, -1 to 9,
// as in "A4" (440 Hz, MIDI 69), "C#3", "Bb2", "C-1" (MIDI 0). Out of the MIDI range 0..127: nothing.
std::optional<int> note_number(std::string_view name);
std::optional<double> note_frequency(std::string_view name);
double midi_frequency(int number);

// How a sequencer part sounds.
struct Instrument {
    Shape shape = Shape::square;
    Adsr env{};
    double amplitude = 0.3;
    double duty = 0.5;
    double gate = 0.9;       // part of a note's beats that it is held before release
    double cutoff_hz = 0.0;  // low-pass per note; 0 leaves it bright
    std::uint32_t seed = 1;
};

// Lays notes out on a beat grid at a tempo and mixes them into one wave.
//
// A score is whitespace-separated notes NAME[:BEATS]: "A4:1 C#5:0.5 E5". A chord joins names with '+':
// "C4+E4+G4:2". "R" (or "-") is a rest. Beats default to 1.
class Sequencer {
  public:
    explicit Sequencer(double bpm = 120.0, int rate = 44100);

    double bpm() const { return bpm_; }
    double beat_seconds() const { return 60.0 / bpm_; }

    // Plays a score from `start_beat`. A bad score adds nothing; with `error` set, it says why.
    // Returns the beat after the last note, or nothing on error.
    std::optional<double> add(const Instrument& inst, std::string_view score, double start_beat = 0.0,
                              std::string* error = nullptr);
    // Places a ready-made sound (a drum hit, a gunshot) at a beat.
    void add_wave(const Wave& wave, double beat, double gain = 1.0);
    // A drum line: 'x' plays the hit, 'X' louder, '.' rests; each character is `step_beats` long.
    void add_pattern(const Wave& hit, std::string_view pattern, double step_beats, double start_beat = 0.0,
                     double gain = 1.0);

    // Everything so far, tails included.
    Wave render() const { return mix_; }
    // Exactly `beats` long, with what rings past the end folded onto the start, so that the wave loops
    // without a click.
    Wave render_loop(double beats) const;

  private:
    double bpm_;
    Wave mix_;
};

}  // namespace zv
