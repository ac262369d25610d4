#include "engine/audio/synth_presets.h"

#include "engine/audio/synth.h"

namespace zv {

Sound_Buffer make_ui_click() {
    Tone body;
    body.shape = Shape::square;
    body.freq = 1800.0;
    body.freq_end = 900.0;
    body.seconds = 0.03;
    body.amplitude = 0.5;
    body.duty = 0.3;
    Wave click = make_tone(body);
    apply_decay(click, 0.006);

    Wave snap = make_noise(0.006, 0.35, 7);
    apply_decay(snap, 0.0015);
    mix_into(click, snap, 0.0);

    low_pass(click, 6000.0);
    apply_envelope(click, Adsr{0.0, 0.0, 1.0, 0.01});  // no step at the end
    normalize(click, 0.6);
    return to_buffer(click);
}

Sound_Buffer make_bong() {
    // A bell's partials are not whole multiples of the fundamental; the odd ones make it sound struck
    // metal rather than an organ. The high ones die first.
    struct Partial {
        double ratio, level, half_life;
    };
    constexpr Partial partials[] = {
        {0.5, 0.45, 1.1}, {1.0, 1.0, 0.8},  {1.19, 0.35, 0.55}, {1.5, 0.25, 0.45},
        {2.0, 0.45, 0.4}, {2.74, 0.2, 0.28}, {3.76, 0.12, 0.18}, {5.4, 0.08, 0.1},
    };
    constexpr double fundamental = 98.0;  // G2
    constexpr double ring = 4.0;

    Wave bell = make_silence(ring);
    for (const Partial& p : partials) {
        Tone t;
        t.freq = fundamental * p.ratio;
        t.seconds = ring;
        t.amplitude = p.level;
        t.lfo_hz = 1.3;  // a slow beat, as in a large bell
        t.lfo_depth = 0.0015;
        Wave w = make_tone(t);
        apply_decay(w, p.half_life);
        mix_into(bell, w, 0.0);
    }
    Wave hit = make_noise(0.05, 0.4, 11);
    low_pass(hit, 1200.0);
    apply_decay(hit, 0.01);
    mix_into(bell, hit, 0.0);
    // A hard start or end clicks; the hum is still faintly there when the fade takes it.
    apply_envelope(bell, Adsr{0.004, 0.0, 1.0, 1.2});

    add_echo(bell, 0.23, 0.22, 3);
    saturate(bell, 1.2, 0.9);
    return to_buffer(bell);
}

}  // namespace zv
