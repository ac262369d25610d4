/*
 * Builds each sound from tones and filtered noise, mixing short pieces into one wave at set times
 * in seconds. Mixing past the end or adding echo lengthens the wave, so the times and echo counts
 * here decide the frame counts that the recipe table in sounds.cpp repeats. The sounds end in
 * finish, except the siren, which shapes and levels itself. Noise seeds are fixed numbers, and no
 * state is kept between calls.
 */
#include "assets/police_sounds.h"

#include "engine/audio/synth.h"

namespace zv {

namespace {

// Short ramps at both ends keep a sound from starting or stopping on a jump, which would click.
// Saturation comes after them and sets the final level by peak.
Sound_Buffer finish(Wave& w, double peak = 0.9) {
    apply_envelope(w, Adsr{0.002, 0.0, 1.0, 0.05});
    saturate(w, 1.3, peak);
    return to_buffer(w);
}

// A bark: a rough voice that falls in pitch, with breath in it.
Wave bark(double pitch, std::uint32_t seed) {
    Tone voice;
    voice.shape = Shape::saw;
    voice.freq = pitch;
    voice.freq_end = pitch * 0.55;
    voice.seconds = 0.16;
    voice.amplitude = 0.8;
    voice.lfo_hz = 38.0;
    voice.lfo_depth = 0.06;
    Wave w = make_tone(voice);
    // The voice is filtered before the breath joins it, so the breath keeps its own band of about
    // 500 to 2500 Hz.
    low_pass(w, 1800.0);
    Wave breath = make_noise(0.16, 0.5, seed);
    low_pass(breath, 2500.0);
    high_pass(breath, 500.0);
    mix_into(w, breath, 0.0);
    apply_envelope(w, Adsr{0.008, 0.05, 0.6, 0.06});
    return w;
}

// Attack, decay and release take 0.45 seconds together, so the growl needs to be longer than that;
// the callers pass 0.9 and 1.4.
Wave growl(double seconds, std::uint32_t seed) {
    Tone rumble;
    rumble.shape = Shape::saw;
    rumble.freq = 85.0;
    rumble.seconds = seconds;
    rumble.amplitude = 0.6;
    rumble.lfo_hz = 23.0;
    rumble.lfo_depth = 0.2;
    Wave w = make_tone(rumble);
    Wave rasp = make_noise(seconds, 0.35, seed);
    low_pass(rasp, 700.0);
    mix_into(w, rasp, 0.0);
    low_pass(w, 900.0);
    apply_envelope(w, Adsr{0.15, 0.1, 0.8, 0.2});
    return w;
}

}  // namespace

Sound_Buffer make_siren() {
    // The wail: a rise and fall over two seconds, twice, then a fast yelp to finish.
    Tone wail;
    wail.shape = Shape::triangle;
    wail.freq = 950.0;
    wail.seconds = 4.0;
    wail.amplitude = 0.7;
    wail.lfo_hz = 0.5;
    wail.lfo_depth = 0.38;
    Wave w = make_tone(wail);
    Tone yelp = wail;
    yelp.seconds = 1.6;
    yelp.lfo_hz = 6.0;
    yelp.lfo_depth = 0.3;
    Wave y = make_tone(yelp);
    // The wail ends at 4.0 seconds, so the yelp follows without a gap and the wave grows to 5.6
    // seconds.
    mix_into(w, y, 4.0);
    // The horn's buzz, and the street throwing it back.
    Wave edge = w;
    soft_clip(edge, 4.0);
    low_pass(edge, 3500.0);
    mix_into(w, edge, 0.0, 0.4);
    add_echo(w, 0.18, 0.25, 2);
    // The two echoes add 0.36 seconds, giving 5.96 seconds or 262836 frames. Fading after them
    // lets the release act on the echo's tail, and normalizing last takes in the level that the
    // buzz and echoes added.
    apply_envelope(w, Adsr{0.25, 0.0, 1.0, 0.5});
    normalize(w, 0.8);
    return to_buffer(w);
}

Sound_Buffer make_beating() {
    // Dull blows on a body and a grunt or two, in no rhythm at all.
    constexpr struct {
        double at, gain;
    } blows[] = {{0.0, 1.0}, {0.18, 0.7}, {0.31, 0.9}, {0.58, 1.0}, {0.7, 0.6}, {0.95, 0.9}, {1.12, 0.8}, {1.4, 1.0}};
    // This fixes the length: the last blow ends at 1.6 seconds, so nothing runs past 1.9.
    Wave w = make_silence(1.9);
    std::uint32_t seed = 60;
    for (const auto& b : blows) {
        Wave thud = make_noise(0.2, 1.0, ++seed);
        low_pass(thud, 380.0);
        apply_decay(thud, 0.035);
        Tone body;
        body.freq = 110.0;
        body.freq_end = 60.0;
        body.seconds = 0.18;
        body.amplitude = 0.8;
        Wave low = make_tone(body);
        apply_decay(low, 0.04);
        mix_into(thud, low, 0.0);
        mix_into(w, thud, b.at, b.gain);
    }
    // Each grunt comes 0.05 seconds after a blow, those at 0.31 and 1.12.
    for (double at : {0.36, 1.17}) {
        Tone grunt;
        grunt.shape = Shape::saw;
        grunt.freq = 150.0;
        grunt.freq_end = 105.0;
        grunt.seconds = 0.22;
        grunt.amplitude = 0.35;
        Wave g = make_tone(grunt);
        low_pass(g, 900.0);
        apply_envelope(g, Adsr{0.02, 0.05, 0.7, 0.08});
        mix_into(w, g, at);
    }
    return finish(w);
}

Sound_Buffer make_police_dog() {
    // A growl, then barking in bursts, then the growl of a dog with its teeth in something.
    Wave w = growl(0.9, 71);
    constexpr struct {
        double at, pitch;
    } barks[] = {{0.95, 560}, {1.2, 600}, {1.75, 540}, {1.98, 620}, {2.2, 580},
                 {3.0, 560}, {3.22, 610}, {3.9, 530}, {4.12, 590}, {4.34, 620}};
    std::uint32_t seed = 80;
    for (const auto& b : barks) mix_into(w, bark(b.pitch, ++seed), b.at);
    // The last bark ends at 4.5 seconds, just before this growl. With two echoes the whole lasts
    // 4.6 + 1.4 + 0.24 = 6.24 seconds.
    mix_into(w, growl(1.4, 99), 4.6, 0.9);
    add_echo(w, 0.12, 0.2, 2);
    return finish(w, 0.85);
}

Sound_Buffer make_cell_door() {
    // The door rolls along its track, then slams home with a clang down the corridor.
    Wave roll = make_noise(0.9, 0.5, 123);
    low_pass(roll, 600.0);
    Tone rattle;
    rattle.shape = Shape::square;
    rattle.freq = 14.0;
    rattle.seconds = 0.9;
    rattle.amplitude = 1.0;
    Wave gate = make_tone(rattle);
    // The gate swings between -1 and 1, so the roll's level jumps between 0.2 and 1.0. The loop
    // indexes the gate by the roll's length, so both must last equally long.
    for (std::size_t i = 0; i < roll.samples.size(); ++i) roll.samples[i] *= 0.6f + 0.4f * gate.samples[i];
    apply_envelope(roll, Adsr{0.3, 0.0, 1.0, 0.05});
    Wave w = roll;

    struct Partial {
        double freq, level, half_life;
    };
    constexpr Partial clang[] = {{143, 1.0, 0.35}, {262, 0.6, 0.25}, {397, 0.5, 0.18}, {611, 0.35, 0.12}, {930, 0.25, 0.08}};
    Wave hit = make_silence(1.6);
    for (const Partial& p : clang) {
        Tone t;
        t.freq = p.freq;
        t.seconds = 1.6;
        t.amplitude = p.level;
        Wave part = make_tone(t);
        apply_decay(part, p.half_life);
        mix_into(hit, part, 0.0);
    }
    Wave slam = make_noise(0.1, 1.0, 124);
    low_pass(slam, 3000.0);
    apply_decay(slam, 0.015);
    mix_into(hit, slam, 0.0);
    // The slam starts where the 0.9 second roll ends, so the two numbers change together.
    mix_into(w, hit, 0.9);
    add_echo(w, 0.3, 0.35, 4);
    return finish(w);
}

Sound_Buffer make_gavel() {
    // Hard wood on a block, three times.
    Wave w = make_silence(1.2);
    for (double at : {0.0, 0.32, 0.64}) {
        Wave knock = make_noise(0.12, 0.8, 200);
        low_pass(knock, 2500.0);
        apply_decay(knock, 0.008);
        for (double f : {210.0, 470.0, 820.0}) {
            Tone t;
            t.freq = f;
            t.seconds = 0.2;
            // Of the three tones just the 210 Hz one is under 300, so the low body of the knock is
            // louder and rings longer than the rest.
            t.amplitude = f < 300 ? 0.9 : 0.4;
            Wave body = make_tone(t);
            apply_decay(body, f < 300 ? 0.04 : 0.02);
            mix_into(knock, body, 0.0);
        }
        mix_into(w, knock, at);
    }
    add_echo(w, 0.14, 0.25, 3);
    return finish(w);
}

}  // namespace zv
