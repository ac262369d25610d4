/*
 * Builds sounds as waves of mono floats and turns them into 16-bit buffers. A wave starts as
 * silence or a tone, is shaped in place by envelopes, filters and gains, is summed with others
 * through mix_at, and leaves through to_buffer. Numbers out of range or not finite are mostly
 * replaced or clamped, or make the call do nothing. Sequencer parses a score into steps first,
 * then renders each note with the same functions and adds it to its one mix_, which render_loop
 * folds into a loop.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zv {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// Falls back to 44100 for a rate outside what Sound_Buffer can play, so later divisions by the
// rate are sound.
int sane_rate(int rate) { return rate >= Sound_Buffer::min_rate && rate <= Sound_Buffer::max_rate ? rate : 44100; }

// NaN, infinity and negative lengths become 0, so a bad length makes an empty wave.
double sane_seconds(double s) { return std::isfinite(s) && s > 0.0 ? std::min(s, synth_max_seconds) : 0.0; }

double non_negative(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

// The cap in samples: 600 s at 44100 is 26,460,000. mix_at checks it so that repeated mixing
// cannot grow a wave without end.
std::size_t max_samples(int rate) { return static_cast<std::size_t>(synth_max_seconds * rate); }

std::size_t sample_count(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(sane_seconds(seconds) * rate));
}

// Adds src into dst from sample `start` on (which may be negative: the head is dropped).
void mix_at(Wave& dst, const Wave& src, long long start, double gain) {
    // A gain that is zero or not finite adds nothing and leaves dst's length as it was.
    if (src.samples.empty() || !std::isfinite(gain) || gain == 0.0) return;
    // The division below needs a usable dst rate, and callers repair it just for an empty dst.
    // src.rate must be checked by the caller or, as in add_echo, equal dst's.
    if (dst.rate < Sound_Buffer::min_rate || dst.rate > Sound_Buffer::max_rate) return;
    const double step = static_cast<double>(src.rate) / dst.rate;  // src samples per dst sample
    // The length of src in dst samples: 100 samples at 22050 going into 44100 give step 0.5 and
    // out_len 200.
    const auto out_len = static_cast<long long>(std::ceil(static_cast<double>(src.samples.size()) / step));
    const auto limit = static_cast<long long>(max_samples(dst.rate));
    const long long end = std::min(start + out_len, limit);
    if (end <= 0 || start >= limit) return;
    if (static_cast<long long>(dst.samples.size()) < end) dst.samples.resize(static_cast<std::size_t>(end), 0.0f);

    const auto g = static_cast<float>(gain);
    // j counts dst samples from where src begins. With start -50 it begins at 50, so the first
    // write lands on dst sample 0.
    for (long long j = std::max(0LL, -start); start + j < end; ++j) {
        float v;
        if (src.rate == dst.rate) {
            v = src.samples[static_cast<std::size_t>(j)];
        } else {
            // Linear interpolation: with step 0.5, j = 3 reads position 1.5, halfway between src
            // samples 1 and 2. The last sample fades towards 0.
            const double pos = static_cast<double>(j) * step;
            const auto i = static_cast<std::size_t>(pos);
            // Rounding in pos could reach the end of src; stop rather than read past it.
            if (i >= src.samples.size()) break;
            const double frac = pos - static_cast<double>(i);
            const float a = src.samples[i];
            const float b = i + 1 < src.samples.size() ? src.samples[i + 1] : 0.0f;
            v = static_cast<float>(a + (b - a) * frac);
        }
        dst.samples[static_cast<std::size_t>(start + j)] += v * g;
    }
}

}  // namespace

// A zero state would stay zero, which is why the constructor swaps a zero seed; these steps keep a
// nonzero state nonzero.
float Noise::next() {
    // xorshift32: tiny, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, and the largest, 16777215, gives just under
    // 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

Wave make_silence(double seconds, int rate) {
    Wave w;
    w.rate = sane_rate(rate);
    w.samples.assign(sample_count(seconds, w.rate), 0.0f);
    return w;
}

// With freq equal to the rate, make_tone's phase gains a whole cycle per sample, so each sample
// draws a new level.
Wave make_noise(double seconds, double amplitude, std::uint32_t seed, int rate) {
    Tone t;
    t.shape = Shape::noise;
    t.freq = rate;
    t.seconds = seconds;
    t.amplitude = amplitude;
    t.seed = seed;
    return make_tone(t, rate);
}

// Keeps a running phase and adds f / rate after each sample. Working the phase out as f times t
// instead would make it jump whenever a sweep or wobble changes f.
Wave make_tone(const Tone& tone, int rate) {
    Wave w = make_silence(tone.seconds, rate);
    const std::size_t n = w.samples.size();
    if (n == 0) return w;
    const double nyquist = w.rate / 2.0;
    // Noise may change level every sample; a pitched wave above half the rate would only alias.
    const double top = tone.shape == Shape::noise ? static_cast<double>(w.rate) : nyquist;
    const double f0 = std::min(non_negative(tone.freq), top);
    const double f1 = tone.freq_end > 0.0 && std::isfinite(tone.freq_end) ? std::min(tone.freq_end, top) : f0;
    // The exponential sweep divides by f0 and needs a ratio above zero; otherwise the sweep is a
    // straight line.
    const bool exponential = tone.sweep == Sweep::exponential && f0 > 0.0 && f1 > 0.0;
    const double amp = std::isfinite(tone.amplitude) ? tone.amplitude : 0.0;
    const double duty = std::isfinite(tone.duty) ? std::clamp(tone.duty, 0.0, 1.0) : 0.5;
    const double lfo_hz = non_negative(tone.lfo_hz);
    const double lfo_depth = std::isfinite(tone.lfo_depth) ? std::clamp(tone.lfo_depth, 0.0, 1.0) : 0.0;

    Noise noise(tone.seed);
    float held_noise = noise.next();
    double phase = 0.0;  // in cycles
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        const double t = static_cast<double>(i) / w.rate;
        // From 400 to 100 Hz, halfway through (u = 0.5), the exponential sweep is at 200 Hz and
        // the linear one at 250. u stays below 1, so the end frequency is approached but not
        // reached.
        double f = exponential ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        // The depth is at most 1, so f cannot go negative and phase does not run backwards.
        if (lfo_depth > 0.0) f *= 1.0 + lfo_depth * std::sin(two_pi * lfo_hz * t);

        double v = 0.0;
        switch (tone.shape) {
            case Shape::sine: v = std::sin(two_pi * phase); break;
            case Shape::square: v = phase < duty ? 1.0 : -1.0; break;
            case Shape::saw: v = 2.0 * phase - 1.0; break;
            case Shape::triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
            case Shape::noise: v = held_noise; break;
        }
        w.samples[i] = static_cast<float>(v * amp);

        phase += f / w.rate;
        // Noise at the full rate with a wobble can advance more than one cycle per sample, hence
        // floor rather than subtracting 1. A noise level is held from one wrap to the next.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held_noise = noise.next();
        }
    }
    return w;
}

// A note released early fades from the level it had reached: with attack 0.1, held 0.05 and
// release 0.2, it lets go at 0.5 and is at 0.25 when t is 0.15.
double envelope_level(const Adsr& env, double t, double held) {
    const double a = non_negative(env.attack);
    const double d = non_negative(env.decay);
    const double s = std::isfinite(env.sustain) ? std::clamp(env.sustain, 0.0, 1.0) : 0.0;
    const double r = non_negative(env.release);
    if (!std::isfinite(t) || t < 0.0) return 0.0;
    held = non_negative(held);

    auto while_held = [&](double x) {
        // The strict comparisons skip a stage of zero length, so a and d are not divided by when
        // they are 0.
        if (x < a) return x / a;
        x -= a;
        if (x < d) return 1.0 - (1.0 - s) * x / d;
        return s;
    };
    if (t < held) return while_held(t);
    const double since = t - held;
    // Also catches a release of 0, before the division below.
    if (since >= r) return 0.0;
    return while_held(held) * (1.0 - since / r);
}

void apply_envelope(Wave& wave, const Adsr& env, double held) {
    // A wave of 0.03 s with release 0.01 is let go at 0.02, so the fade ends with the wave.
    if (held < 0.0 || !std::isfinite(held)) held = std::max(0.0, wave.seconds() - non_negative(env.release));
    for (std::size_t i = 0; i < wave.samples.size(); ++i)
        wave.samples[i] *= static_cast<float>(envelope_level(env, static_cast<double>(i) / wave.rate, held));
}

void apply_decay(Wave& wave, double half_life) {
    if (!std::isfinite(half_life) || half_life <= 0.0) return;
    // Multiplying by this half_life * rate times halves the level: 0.5 s at 44100 is 22050 steps.
    const double per_sample = std::pow(0.5, 1.0 / (half_life * wave.rate));
    double g = 1.0;
    for (float& s : wave.samples) {
        s *= static_cast<float>(g);
        g *= per_sample;
    }
}

void mix_into(Wave& dst, const Wave& src, double at, double gain) {
    // An empty dst gets a usable rate but does not take over src's; set dst.rate beforehand to
    // choose it.
    if (dst.samples.empty()) dst.rate = sane_rate(dst.rate);
    if (src.rate < Sound_Buffer::min_rate || src.rate > Sound_Buffer::max_rate) return;
    if (!std::isfinite(at)) return;
    at = std::clamp(at, -synth_max_seconds, synth_max_seconds);
    mix_at(dst, src, std::llround(at * dst.rate), gain);
}

// Mixes from dst's end on, so src is resampled to dst's rate, and a dst already at the cap gains
// nothing.
void append(Wave& dst, const Wave& src) {
    if (dst.samples.empty()) dst.rate = sane_rate(dst.rate);
    if (src.rate < Sound_Buffer::min_rate || src.rate > Sound_Buffer::max_rate) return;
    mix_at(dst, src, static_cast<long long>(dst.samples.size()), 1.0);
}

void apply_gain(Wave& wave, double gain) {
    // A gain that is not finite silences the wave, whereas in mix_at it just adds nothing.
    const float g = std::isfinite(gain) ? static_cast<float>(gain) : 0.0f;
    for (float& s : wave.samples) s *= g;
}

// The loudest absolute value sets the gain: 0.45 with peak 0.9 gives 2. Infinite and NaN samples
// are left out of the search.
void normalize(Wave& wave, double peak) {
    float loudest = 0.0f;
    for (float s : wave.samples)
        if (std::isfinite(s)) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f && std::isfinite(peak)) apply_gain(wave, peak / loudest);
}

void soft_clip(Wave& wave, double drive) {
    const double k = std::isfinite(drive) && drive > 0.0 ? drive : 1.0;
    // tanh takes infinity to 1 or -1. At drive 1 a full-scale sample comes out at about 0.76.
    for (float& s : wave.samples) s = std::isnan(s) ? 0.0f : static_cast<float>(std::tanh(k * s));
}

// The first normalize makes drive act alike on quiet and loud waves; the last makes up for what
// tanh took. With drive 1.2 and peak 0.9, a sample at half the loudest ends near 0.58 instead of
// 0.45.
void saturate(Wave& wave, double drive, double peak) {
    normalize(wave, 1.0);
    soft_clip(wave, drive);
    normalize(wave, peak);
}

void low_pass(Wave& wave, double cutoff_hz) {
    if (!std::isfinite(cutoff_hz) || cutoff_hz <= 0.0 || cutoff_hz >= wave.rate / 2.0) return;
    // The share of the gap between y and the input that is closed per sample: about 0.13 for 1000
    // Hz at 44100.
    const auto a = static_cast<float>(1.0 - std::exp(-two_pi * cutoff_hz / wave.rate));
    float y = 0.0f;
    for (float& s : wave.samples) {
        y += a * (s - y);
        s = y;
    }
}

// low_pass works in place, so it runs on a copy that is then subtracted.
void high_pass(Wave& wave, double cutoff_hz) {
    Wave low = wave;
    low_pass(low, cutoff_hz);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) wave.samples[i] -= low.samples[i];
}

void add_echo(Wave& wave, double delay, double feedback, int repeats) {
    if (wave.samples.empty() || repeats <= 0 || !std::isfinite(feedback) || feedback == 0.0) return;
    const auto step = static_cast<long long>(std::llround(sane_seconds(delay) * wave.rate));
    // A delay that rounds to no samples would pile the repeats onto the sound itself.
    if (step <= 0) return;
    repeats = std::min(repeats, 64);
    const double fb = std::clamp(feedback, -1.0, 1.0);
    // Repeats are taken from this copy; reading wave would echo the earlier echoes, and mix_at
    // grows wave as it goes.
    const Wave dry = wave;
    double g = 1.0;
    for (int k = 1; k <= repeats; ++k) {
        // Feedback 0.5 gives 0.5, 0.25, 0.125; a negative one flips the sign of the odd repeats.
        g *= fb;
        mix_at(wave, dry, step * k, g);
    }
}

Sound_Buffer to_buffer(const Wave& wave) {
    Sound_Buffer buf;
    buf.rate = sane_rate(wave.rate);
    buf.channels = 1;
    buf.samples.reserve(wave.samples.size());
    for (float s : wave.samples) {
        // NaN is caught first because clamp would pass it on to lround. Scaling by 32767 makes -1
        // come out as -32767, so both sides have the same range.
        const double v = std::isnan(s) ? 0.0 : std::clamp(static_cast<double>(s), -1.0, 1.0);
        buf.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
    return buf;
}

std::optional<int> note_number(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Semitones above C, where an octave number begins.
    static constexpr int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semis = steps[letter - 'A'];

    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        semis += name[i] == '#' ? 1 : -1;
        // Bounds long runs of signs. They do not change the octave number, so B#3 and C4 both give
        // 60.
        if (std::abs(semis) > 36) return std::nullopt;
    }
    const std::string_view octave_text = name.substr(i);
    if (octave_text.empty()) return std::nullopt;
    int octave = 0;
    const char* first = octave_text.data();
    const char* last = first + octave_text.size();
    auto [ptr, ec] = std::from_chars(first, last, octave);
    if (ec != std::errc{} || ptr != last || octave < -1 || octave > 9) return std::nullopt;

    const int number = (octave + 1) * 12 + semis;
    // G9 is 127, the top; G#9 passes the octave check but is refused here.
    if (number < 0 || number > 127) return std::nullopt;
    return number;
}

double midi_frequency(int number) { return 440.0 * std::pow(2.0, (number - 69) / 12.0); }

std::optional<double> note_frequency(std::string_view name) {
    auto n = note_number(name);
    if (!n) return std::nullopt;
    return midi_frequency(*n);
}

// The tempo ends up between 1 and 1000, so beat_seconds cannot divide by zero. mix_.rate is the
// rate notes are made at and added waves are resampled to.
Sequencer::Sequencer(double bpm, int rate)
    : bpm_(std::isfinite(bpm) && bpm > 0.0 ? std::clamp(bpm, 1.0, 1000.0) : 120.0) {
    mix_.rate = sane_rate(rate);
}

namespace {

struct Step {
    std::vector<double> freqs;  // none: a rest
    double beats = 1.0;
};

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Stops at the first bad token and may leave earlier steps in the list, so the caller must not use
// it on false.
bool parse_score(std::string_view score, std::vector<Step>& steps, std::string* error) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t pos = 0;
    while ((pos = score.find_first_not_of(blanks, pos)) != std::string_view::npos) {
        const std::size_t end = std::min(score.find_first_of(blanks, pos), score.size());
        const std::string_view token = score.substr(pos, end - pos);
        pos = end;

        Step step;
        std::string_view names = token;
        if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
            names = token.substr(0, colon);
            const std::string_view beats = token.substr(colon + 1);
            auto [ptr, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), step.beats);
            // ptr must reach the end, so C4: and C4:1/2 are errors.
            if (ec != std::errc{} || ptr != beats.data() + beats.size() || !std::isfinite(step.beats) ||
                step.beats <= 0.0 || step.beats > 1024.0)
                return fail(error, "bad beats in '" + std::string(token) + "'");
        }
        if (names != "R" && names != "r" && names != "-") {
            std::size_t from = 0;
            // Splits the chord at '+'. An empty name, as in C4+ or :2, reaches note_frequency and
            // fails.
            while (true) {
                const std::size_t plus = std::min(names.find('+', from), names.size());
                const auto f = note_frequency(names.substr(from, plus - from));
                if (!f) return fail(error, "bad note in '" + std::string(token) + "'");
                step.freqs.push_back(*f);
                if (plus == names.size()) break;
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace

std::optional<double> Sequencer::add(const Instrument& inst, std::string_view score, double start_beat,
                                     std::string* error) {
    std::vector<Step> steps;
    // The whole score is parsed before the first note is mixed, which keeps mix_ untouched on an
    // error.
    if (!parse_score(score, steps, error)) return std::nullopt;

    const double gate = std::isfinite(inst.gate) ? std::clamp(inst.gate, 0.01, 4.0) : 0.9;
    double beat = non_negative(start_beat);
    std::uint32_t seed = inst.seed;
    for (const Step& step : steps) {
        // At 120 bpm a one-beat note with gate 0.9 is held 0.45 s; a release of 0.2 makes its wave
        // 0.65 s, ringing 0.15 s into the next beat.
        const double held = step.beats * beat_seconds() * gate;
        for (double f : step.freqs) {
            Tone tone;
            tone.shape = inst.shape;
            tone.freq = f;
            tone.seconds = held + non_negative(inst.env.release);
            tone.amplitude = inst.amplitude;
            tone.duty = inst.duty;
            // A new seed per note, or noise notes of one part would repeat the same samples.
            tone.seed = seed++;
            Wave w = make_tone(tone, mix_.rate);
            apply_envelope(w, inst.env, held);
            if (inst.cutoff_hz > 0.0) low_pass(w, inst.cutoff_hz);
            mix_into(mix_, w, beat * beat_seconds());
        }
        // Outside the chord loop, so its notes share one start and a rest, which has no freqs,
        // still takes its time.
        beat += step.beats;
    }
    return beat;
}

void Sequencer::add_wave(const Wave& wave, double beat, double gain) {
    mix_into(mix_, wave, non_negative(beat) * beat_seconds(), gain);
}

void Sequencer::add_pattern(const Wave& hit, std::string_view pattern, double step_beats, double start_beat,
                            double gain) {
    if (!std::isfinite(step_beats) || step_beats <= 0.0) return;
    double beat = non_negative(start_beat);
    // With step_beats 0.5, x.|X puts hits at beats 0 and 1, as the bar line takes no time.
    // Characters other than x and X are rests.
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;  // bar lines, for the reader
        if (c == 'x') add_wave(hit, beat, gain);
        if (c == 'X') add_wave(hit, beat, gain * 1.5);
        beat += step_beats;
    }
}

Wave Sequencer::render_loop(double beats) const {
    Wave out;
    out.rate = mix_.rate;
    const std::size_t n = std::min(sample_count(non_negative(beats) * beat_seconds(), out.rate), max_samples(out.rate));
    if (n == 0) return out;
    out.samples.assign(n, 0.0f);
    // 4 beats at 120 bpm and 44100 are 88200 samples, so mix sample 90000 is added to sample 1800.
    // A longer mix wraps as many times as it needs.
    for (std::size_t i = 0; i < mix_.samples.size(); ++i) out.samples[i % n] += mix_.samples[i];
    return out;
}

}  // namespace zv
