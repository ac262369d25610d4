#include "assets/tiger_sounds.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth.h"

namespace zv {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// A smooth rise and fall over [start, start + length); 0 outside.
double swell(double t, double start, double length) {
    if (t < start || t >= start + length) return 0.0;
    const double x = (t - start) / length;
    return std::sin(std::numbers::pi * x) * std::sin(std::numbers::pi * x);
}

// Breath through a big cat's nose and throat: noise darkened to a rumble.
Wave breath(double seconds, double cutoff, std::uint32_t seed) {
    Wave w = make_noise(seconds, 1.0, seed);
    low_pass(w, cutoff);
    low_pass(w, cutoff);
    return w;
}

}  // namespace

Sound_Buffer make_tiger_chuff() {
    // Three soft snorts through the nose (a tiger's friendly hello), then quiet breathing until the next.
    constexpr double seconds = 2.6;
    Wave air = breath(seconds, 700.0, 41);
    Wave hush = breath(seconds, 260.0, 42);
    const int rate = air.rate;
    const double puffs[] = {0.05, 0.24, 0.41};
    for (std::size_t i = 0; i < air.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double snort = 0.0;
        for (double p : puffs) snort += swell(t, p, 0.16);
        const double body = std::sin(two_pi * 90.0 * t) * 0.25;
        const double rest = 0.12 * swell(t, 0.9, 1.5);
        air.samples[i] = static_cast<float>(snort * (air.samples[i] * 2.2 + body) + rest * hush.samples[i] * 2.5);
    }
    normalize(air, 0.75);
    return to_buffer(air);
}

Sound_Buffer make_tiger_purr() {
    // A breath out and a breath in, each a rumble of throat pulses: about 26 a second out, a little faster in.
    constexpr double out_s = 1.15, in_s = 0.85, gap = 0.08;
    constexpr double seconds = out_s + in_s + 2 * gap;
    Wave rough = breath(seconds, 420.0, 77);
    const int rate = rough.rate;
    Wave purr = make_silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < purr.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const bool exhale = t < out_s + gap;
        const double hz = exhale ? 25.0 : 28.0;
        phase += hz / rate;
        const double pulse = std::pow(0.5 - 0.5 * std::cos(two_pi * phase), 3.0);
        const double level = exhale ? swell(t, gap / 2, out_s) : 0.7 * swell(t, out_s + 1.5 * gap, in_s);
        const double tone = 0.5 * std::sin(two_pi * 2.0 * phase) + 0.2 * std::sin(two_pi * 3.0 * phase);
        purr.samples[i] = static_cast<float>(level * pulse * (rough.samples[i] * 3.0 + tone));
    }
    normalize(purr, 0.8);
    return to_buffer(purr);
}

Sound_Buffer make_tiger_attack() {
    // A roar that breaks into a snarl, then a second, shorter one; silence at both ends so it loops.
    constexpr double seconds = 2.4;
    Wave grit = breath(seconds, 1800.0, 91);
    const int rate = grit.rate;
    Wave roar = make_silence(seconds);
    Noise wobble(93);
    double phase = 0.0, jitter = 0.0;
    for (std::size_t i = 0; i < roar.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 400 == 0) jitter = wobble.next();
        const double level = swell(t, 0.02, 1.35) + 0.75 * swell(t, 1.45, 0.85);
        const double pitch = (t < 1.4 ? 88.0 + 40.0 * swell(t, 0.02, 1.35) : 120.0) + 9.0 * jitter;
        phase += pitch * (1.0 + 0.03 * std::sin(two_pi * 6.5 * t)) / rate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        const double growl = 0.65 + 0.35 * std::sin(two_pi * 31.0 * t);
        roar.samples[i] = static_cast<float>(level * growl * (0.8 * saw + 1.6 * grit.samples[i]));
    }
    low_pass(roar, 1500.0);
    soft_clip(roar, 2.0);
    normalize(roar, 0.9);
    return to_buffer(roar);
}

}  // namespace zv
