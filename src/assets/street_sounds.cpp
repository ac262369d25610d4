#include "assets/street_sounds.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth.h"

namespace zv {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// One pistol shot: the snap of the muzzle, the thump of the blast, a dull roll off the walls. `distance`
// from 0 (in your hand) to 1 (down the block) dulls and softens it.
Wave gunshot(std::uint32_t seed, double distance) {
    Wave crack = make_noise(0.12, 1.0, seed);
    low_pass(crack, 9000.0 - 6000.0 * distance);
    apply_decay(crack, 0.010 + 0.008 * distance);

    Tone boom;
    boom.freq = 170.0 - 40.0 * distance;
    boom.freq_end = 45.0;
    boom.seconds = 0.3;
    boom.amplitude = 0.9;
    Wave thump = make_tone(boom);
    apply_decay(thump, 0.045);

    Wave roll = make_noise(0.7, 0.35, seed + 101);
    low_pass(roll, 700.0);
    apply_decay(roll, 0.11 + 0.05 * distance);

    Wave shot = crack;
    mix_into(shot, thump, 0.0);
    mix_into(shot, roll, 0.004);
    soft_clip(shot, 1.6);
    apply_envelope(shot, Adsr{0.0005, 0.0, 1.0, 0.05});
    return shot;
}

}  // namespace

Sound_Buffer make_three_shots() {
    Wave out = make_silence(0.05);
    const double at[] = {0.0, 0.17, 0.36};
    for (int i = 0; i < 3; ++i) mix_into(out, gunshot(31u + static_cast<std::uint32_t>(i), 0.0), at[i], 1.0 - 0.08 * i);
    // The slap back from the buildings across the street.
    add_echo(out, 0.13, 0.28, 3);
    normalize(out, 0.95);
    return to_buffer(out);
}

Sound_Buffer make_pistol_volley() {
    // Four guns near and far, each fired several times: enough variety for the ear, a quarter of the work.
    Wave guns[4];
    for (int k = 0; k < 4; ++k) guns[k] = gunshot(200u + static_cast<std::uint32_t>(k) * 7u, 0.3 + 0.2 * k);
    Wave out = make_silence(0.05);
    Noise pick(2024);
    // Sixteen shots over a second and a half, bunched the way a panicked crowd fires.
    double t = 0.0;
    for (int i = 0; i < 16; ++i) {
        const double gap = 0.04 + 0.09 * (0.5 + 0.5 * pick.next());
        const int k = static_cast<int>(4 * (0.5 + 0.5 * pick.next())) % 4;
        mix_into(out, guns[k], t, 1.0 - 0.12 * k);
        t += gap;
    }
    add_echo(out, 0.21, 0.3, 4);
    normalize(out, 0.9);
    return to_buffer(out);
}

Sound_Buffer make_siren_chirp() {
    // Two whoops: a quick rise and a drop, a breath apart.
    auto whoop = [](double rise, double fall) {
        Tone up;
        up.shape = Shape::saw;
        up.freq = 520.0;
        up.freq_end = 1650.0;
        up.seconds = rise;
        up.amplitude = 0.7;
        Wave w = make_tone(up);
        Tone down = up;
        down.freq = 1650.0;
        down.freq_end = 760.0;
        down.seconds = fall;
        append(w, make_tone(down));
        low_pass(w, 3800.0);
        apply_envelope(w, Adsr{0.01, 0.0, 1.0, 0.05});
        return w;
    };
    Wave out = whoop(0.2, 0.12);
    append(out, make_silence(0.06));
    append(out, whoop(0.16, 0.16));
    // The horn of a car radiates from a bell: a short metallic echo.
    add_echo(out, 0.018, 0.35, 2);
    add_echo(out, 0.25, 0.2, 2);
    normalize(out, 0.85);
    return to_buffer(out);
}

Sound_Buffer make_taser_buzz() {
    // Pulses at a whole number per second and an arc hum of whole cycles, so the second loops seamlessly.
    constexpr double seconds = 1.0;
    constexpr int pulses = 21;
    constexpr double hum_hz = 120.0;
    Wave out = make_silence(seconds);
    const int rate = out.rate;
    for (int p = 0; p < pulses; ++p) {
        Wave snap = make_noise(0.03, 1.0, 500u + static_cast<std::uint32_t>(p));
        high_pass(snap, 1800.0);
        apply_decay(snap, 0.0035);
        Tone ring;
        ring.shape = Shape::square;
        ring.freq = 3100.0 + 140.0 * (p % 3);
        ring.seconds = 0.03;
        ring.amplitude = 0.35;
        ring.duty = 0.3;
        Wave r = make_tone(ring);
        apply_decay(r, 0.006);
        mix_into(snap, r, 0.0);
        mix_into(out, snap, static_cast<double>(p) / pulses);
    }
    Noise hiss(77);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hum = std::tanh(4.0 * std::sin(two_pi * hum_hz * t));  // a square with its corners rounded
        out.samples[i] += static_cast<float>(0.16 * hum * (0.6 + 0.4 * std::sin(two_pi * 3.0 * t)) + 0.05 * hiss.next());
    }
    // Whatever the snaps left past the end belongs at the start.
    const auto n = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = n; i < out.samples.size(); ++i) out.samples[i - n] += out.samples[i];
    out.samples.resize(n);
    normalize(out, 0.8);
    return to_buffer(out);
}

Sound_Buffer make_whip_crack() {
    Wave swish = make_noise(0.26, 0.5, 903);
    low_pass(swish, 2200.0);
    apply_envelope(swish, Adsr{0.22, 0.0, 1.0, 0.03});
    Wave crack = make_noise(0.06, 1.0, 904);
    high_pass(crack, 2500.0);
    apply_decay(crack, 0.005);
    Wave out = swish;
    mix_into(out, crack, 0.24, 1.4);
    add_echo(out, 0.09, 0.2, 2);
    normalize(out, 0.9);
    return to_buffer(out);
}

}  // namespace zv
