#include "assets/effect_sounds.h"

#include "engine/audio/synth.h"

namespace zv {

namespace {

// A thump: a low sine that drops in pitch and dies away fast.
Wave thump(double hz, double seconds, double amplitude) {
    Tone t;
    t.shape = Shape::sine;
    t.freq = hz;
    t.freq_end = hz * 0.6;
    t.seconds = seconds;
    t.amplitude = amplitude;
    Wave w = make_tone(t);
    apply_decay(w, seconds / 4);
    return w;
}

}  // namespace

Sound_Buffer make_heartbeat() {
    constexpr double beat = 60.0 / 70;
    Wave w = make_silence(beat);
    mix_into(w, thump(62, 0.16, 0.9), 0.0);
    mix_into(w, thump(54, 0.14, 0.65), 0.24);
    Tone beep;
    beep.shape = Shape::sine;
    beep.freq = 1046.5;
    beep.seconds = 0.09;
    beep.amplitude = 0.18;
    Wave b = make_tone(beep);
    apply_envelope(b, Adsr{0.005, 0.02, 0.8, 0.03});
    mix_into(w, b, 0.02);
    // Back to exactly one beat, so the loop keeps time.
    w.samples.resize(static_cast<std::size_t>(beat * w.rate));
    low_pass(w, 2400);
    normalize(w, 0.8);
    return to_buffer(w);
}

}  // namespace zv
