#include "assets/encounter_sounds.h"

#include <cmath>

#include "engine/audio/synth.h"

namespace zv {

namespace {

Wave noise_burst(double seconds, double amplitude, double cutoff, double half_life, std::uint32_t seed) {
    Wave w = make_noise(seconds, amplitude, seed);
    if (cutoff > 0) low_pass(w, cutoff);
    apply_decay(w, half_life);
    return w;
}

Wave thump(double from_hz, double to_hz, double seconds, double half_life) {
    Tone t;
    t.freq = from_hz;
    t.freq_end = to_hz;
    t.seconds = seconds;
    Wave w = make_tone(t);
    apply_decay(w, half_life);
    return w;
}

Sound_Buffer finish(Wave w, double peak = 0.9) {
    apply_envelope(w, Adsr{0.001, 0.0, 1.0, 0.01});
    saturate(w, 1.5, peak);
    return to_buffer(w);
}

// One rocket: a rising whistle, the bang, and a shower of crackles.
void rocket(Wave& show, double at, double pitch, std::uint32_t seed) {
    Tone whistle;
    whistle.freq = pitch;
    whistle.freq_end = pitch * 2.2;
    whistle.seconds = 0.55;
    whistle.amplitude = 0.18;
    Wave w = make_tone(whistle);
    apply_envelope(w, Adsr{0.05, 0.0, 1.0, 0.08});
    mix_into(show, w, at);
    const double bang = at + 0.55;
    mix_into(show, noise_burst(0.9, 1.0, 900.0, 0.12, seed), bang);
    mix_into(show, thump(90, 35, 0.6, 0.15), bang, 0.9);
    Noise pick(seed * 7 + 3);
    for (int k = 0; k < 26; ++k) {
        const double when = bang + 0.15 + (pick.next() + 1.0) * 0.6;
        mix_into(show, noise_burst(0.02, 0.35, 0.0, 0.004, seed + static_cast<std::uint32_t>(k)), when);
    }
}

Sound_Buffer fireworks(double pitch, std::uint32_t seed, double gap) {
    Wave show = make_silence(3.0);
    rocket(show, 0.0, pitch, seed);
    rocket(show, gap, pitch * 1.25, seed + 40);
    // What still crackles past the end comes back at the start, so the loop has no seam.
    Wave loop = make_silence(3.0);
    for (std::size_t i = 0; i < show.samples.size(); ++i) loop.samples[i % loop.samples.size()] += show.samples[i];
    saturate(loop, 1.3, 0.75);
    return to_buffer(loop);
}

}  // namespace

Sound_Buffer make_punch() {
    Wave w = thump(140, 45, 0.25, 0.05);
    mix_into(w, noise_burst(0.06, 0.7, 2500.0, 0.012, 21), 0.0);
    return finish(w);
}

Sound_Buffer make_kick() {
    Wave w = thump(110, 35, 0.35, 0.08);
    mix_into(w, noise_burst(0.12, 0.6, 1500.0, 0.03, 23), 0.0);
    mix_into(w, noise_burst(0.05, 0.3, 4000.0, 0.01, 24), 0.06);  // the shoe scuffs
    return finish(w);
}

Sound_Buffer make_slap() {
    Wave w = noise_burst(0.08, 1.0, 7000.0, 0.01, 25);
    // The metal rings on after the crack; its partials are not in tune with each other.
    for (double f : {830.0, 1370.0, 2190.0, 3310.0}) {
        Tone t;
        t.freq = f;
        t.seconds = 0.7;
        t.amplitude = 0.25;
        Wave ring = make_tone(t);
        apply_decay(ring, 0.12 * 1000.0 / f);
        mix_into(w, ring, 0.004);
    }
    return finish(w, 0.8);
}

Sound_Buffer make_pain() {
    // A groan: a falling buzz of the voice through a closed mouth.
    Tone voice;
    voice.shape = Shape::saw;
    voice.freq = 210.0;
    voice.freq_end = 120.0;
    voice.seconds = 0.55;
    voice.amplitude = 0.8;
    voice.lfo_hz = 7.0;
    voice.lfo_depth = 0.03;
    Wave w = make_tone(voice);
    low_pass(w, 700.0);
    low_pass(w, 900.0);
    apply_envelope(w, Adsr{0.04, 0.15, 0.7, 0.25});
    mix_into(w, noise_burst(0.5, 0.08, 1200.0, 0.2, 27), 0.0);
    return finish(w, 0.8);
}

Sound_Buffer make_bullet_wound() {
    Wave w = noise_burst(0.03, 1.0, 0.0, 0.006, 29);             // the crack going by
    mix_into(w, thump(95, 40, 0.3, 0.06), 0.03, 0.9);            // the hit
    mix_into(w, noise_burst(0.18, 0.4, 800.0, 0.05, 30), 0.03);  // wet
    return finish(w);
}

Sound_Buffer make_fireworks_1() { return fireworks(700.0, 101, 1.2); }
Sound_Buffer make_fireworks_2() { return fireworks(900.0, 211, 1.6); }
Sound_Buffer make_fireworks_3() { return fireworks(560.0, 307, 0.9); }


}  // namespace zv
