/*
 * Checks sound synthesis from a single tone up to whole scores. A tone becomes a Wave of floats,
 * which envelopes, mixing, echo, filtering and clipping change in place, and to_buffer turns the
 * result into 16-bit samples. Flat waves and single-sample impulses serve as input because the
 * effect can then be read straight from the output, while rms and sign_changes measure loudness
 * and pitch where exact samples would say too much. The Sequencer places notes by beats and
 * renders them all into one Wave.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/synth_presets.h"

namespace zv {
namespace {

// Every sample has the same level, so whatever gain is applied later can be read off directly. The
// length is rounded, not cut, so a product that falls just short of a whole number does not lose a
// sample.
Wave constant(double seconds, int rate, float level = 1.0f) {
    Wave w;
    w.rate = rate;
    w.samples.assign(static_cast<std::size_t>(std::llround(seconds * rate)), level);
    return w;
}

// A single sample of 1.0: each copy that an echo or a pattern makes shows up as one number at one
// index.
Wave impulse(int rate) {
    Wave w;
    w.rate = rate;
    w.samples = {1.0f};
    return w;
}

// Loudness between two times in seconds, the end excluded. The end is cut to the wave's length,
// and an empty window gives 0.0, so a result of zero can mean silence or a window past the end.
double rms(const Wave& w, double from, double to) {
    const auto a = static_cast<std::size_t>(from * w.rate);
    const auto b = std::min(w.samples.size(), static_cast<std::size_t>(to * w.rate));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(w.samples[i]) * w.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// Counts neighbouring samples of opposite sign, about two for each cycle; zero counts as positive.
// Unlike rms it does not cut the window to the wave, so the wave must reach the end time.
int sign_changes(const Wave& w, double from, double to) {
    int n = 0;
    for (auto i = static_cast<std::size_t>(from * w.rate) + 1; i < static_cast<std::size_t>(to * w.rate); ++i)
        n += (w.samples[i - 1] < 0) != (w.samples[i] < 0) ? 1 : 0;
    return n;
}

TEST(AudioSynthTest, ToneLengthsInSamples) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        int rate;
        std::size_t samples;
        int rate_used;
    };
    // Negative, NaN and infinite lengths all give an empty wave, but a finite length that is too
    // long is capped: 600'000 samples at 1000 Hz are ten minutes. A rate of zero or below becomes
    // 44100, so a quarter of a second is 11025 samples.
    const Case cases[] = {
        {0.5, 44100, 22050, 44100}, {1.0, 8000, 8000, 8000},   {0.0, 44100, 0, 44100},
        {-3.0, 44100, 0, 44100},    {nan, 44100, 0, 44100},    {inf, 1000, 0, 1000},
        {1e12, 1000, 600'000, 1000}, {0.25, 0, 11025, 44100}, {0.25, -5, 11025, 44100},
    };
    for (const Case& c : cases) {
        Tone t;
        t.seconds = c.seconds;
        const Wave w = make_tone(t, c.rate);
        EXPECT_EQ(w.samples.size(), c.samples) << c.seconds << " s at " << c.rate;
        EXPECT_EQ(w.rate, c.rate_used);
        const Sound_Buffer b = to_buffer(w);
        EXPECT_EQ(b.samples.size(), c.samples);
        EXPECT_EQ(b.channels, 1);
    }
}

TEST(AudioSynthTest, ShapesHaveTheirPitchAndRange) {
    for (Shape shape : {Shape::sine, Shape::square, Shape::saw, Shape::triangle}) {
        Tone t;
        t.shape = shape;
        t.freq = 100.0;
        t.seconds = 1.0;
        t.amplitude = 0.8;
        const Wave w = make_tone(t, 8000);
        // 100 cycles: two sign changes each; the saw's reset counts once more than its slow rise.
        EXPECT_NEAR(sign_changes(w, 0.0, 1.0), 200, 2) << static_cast<int>(shape);
        // Amplitude is the peak on either side of zero, not the whole swing, so 0.8 spans 1.6 from
        // lowest to highest.
        const auto [lo, hi] = std::minmax_element(w.samples.begin(), w.samples.end());
        EXPECT_NEAR(*hi, 0.8, 0.01);
        EXPECT_NEAR(*lo, -0.8, 0.01);
    }
}

TEST(AudioSynthTest, SweepRisesFromStartToEnd) {
    for (Sweep sweep : {Sweep::linear, Sweep::exponential}) {
        Tone t;
        t.freq = 100.0;
        t.freq_end = 400.0;
        t.sweep = sweep;
        t.seconds = 1.0;
        const Wave w = make_tone(t, 8000);
        const int early = sign_changes(w, 0.0, 0.1);
        // A linear sweep averages 115 Hz over the first tenth and 385 Hz over the last, about 23
        // and 77 sign changes. The exponential one gives about 21 and 75, so one set of bounds
        // fits both.
        const int late = sign_changes(w, 0.9, 1.0);
        EXPECT_NEAR(early, 22, 4);  // about 110 Hz over the first tenth
        EXPECT_GT(late, 2 * early);
    }
}

TEST(AudioSynthTest, SquareDutyIsTheHighPart) {
    Tone t;
    t.shape = Shape::square;
    t.freq = 10.0;
    t.seconds = 1.0;
    t.duty = 0.25;
    const Wave w = make_tone(t, 8000);
    const auto high = std::count_if(w.samples.begin(), w.samples.end(), [](float s) { return s > 0; });
    // A cycle is 800 samples, of which a duty of 0.25 leaves 200 high: 2000 of the 8000 in all.
    EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(w.samples.size()), 0.25, 0.01);
}

TEST(AudioSynthTest, NoiseRepeatsForASeedAndStaysInRange) {
    Tone t;
    t.shape = Shape::noise;
    // Noise takes its frequency as the rate of new levels, so one equal to the sample rate gives a
    // fresh value for every sample.
    t.freq = 8000.0;
    t.seconds = 0.5;
    t.seed = 42;
    const Wave a = make_tone(t, 8000);
    const Wave b = make_tone(t, 8000);
    t.seed = 43;
    const Wave c = make_tone(t, 8000);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    for (float s : a.samples) ASSERT_TRUE(s >= -1.0f && s < 1.0f);
    EXPECT_GT(rms(a, 0.0, 0.5), 0.4);  // uniform noise: about 0.58
}

TEST(AudioSynthTest, SlowNoiseHoldsItsLevel) {
    Tone t;
    t.shape = Shape::noise;
    t.freq = 100.0;  // a new level every 80 samples at 8000 Hz
    t.seconds = 0.1;
    const Wave w = make_tone(t, 8000);
    int changes = 0;
    for (std::size_t i = 1; i < w.samples.size(); ++i) changes += w.samples[i] != w.samples[i - 1] ? 1 : 0;
    // 800 samples at 80 to a level are ten levels, with nine steps between them. The margin of one
    // allows for rounding where a level ends.
    EXPECT_NEAR(changes, 9, 1);
}

TEST(AudioSynthTest, EnvelopeLevelAtChosenTimes) {
    // Attack, decay and release are times in seconds; the third value, sustain, is a level.
    const Adsr env{0.1, 0.2, 0.5, 0.3};
    struct Case {
        double t, held, level;
    };
    // At 0.2 s the decay from 1.0 to 0.5 is half done, so the level is 0.75. At 1.15 s half of the
    // release has passed since the note was let go at 1.0 s, which leaves 0.25.
    const Case cases[] = {
        {-1.0, 1.0, 0.0}, {0.0, 1.0, 0.0},   {0.05, 1.0, 0.5},  {0.1, 1.0, 1.0},
        {0.2, 1.0, 0.75}, {0.3, 1.0, 0.5},   {0.9, 1.0, 0.5},   {1.0, 1.0, 0.5},
        {1.15, 1.0, 0.25}, {1.3, 1.0, 0.0},  {5.0, 1.0, 0.0},
        // let go during the attack: the release starts from where the attack had got to
        {0.05, 0.05, 0.5}, {0.2, 0.05, 0.25}, {0.35, 0.05, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(envelope_level(env, c.t, c.held), c.level, 1e-9) << c.t << " / " << c.held;

    EXPECT_EQ(envelope_level(Adsr{0.0, 0.0, 0.8, 0.0}, 0.0, 1.0), 0.8) << "no attack or decay: at sustain at once";
    // The moment of letting go already belongs to the release, so with no release time the level
    // is zero at once.
    EXPECT_EQ(envelope_level(Adsr{0.0, 0.0, 0.8, 0.0}, 1.0, 1.0), 0.0) << "no release: silent when let go";
    // Negative times count as none and a sustain of 7 is held to 1.
    EXPECT_EQ(envelope_level(Adsr{-1.0, -1.0, 7.0, -1.0}, 0.5, 1.0), 1.0) << "nonsense clamps";
}

TEST(AudioSynthTest, EnvelopeShapesTheSamples) {
    Wave w = constant(1.3, 1000);
    apply_envelope(w, Adsr{0.1, 0.2, 0.5, 0.3});  // held until the release fits the end: 1.0 s
    struct Case {
        std::size_t index;
        float level;
    };
    // At 1000 Hz an index is a time in milliseconds. The last sample lies one step before the end
    // of the 300-sample release, so it still has a three-hundredth of the sustain level.
    for (const Case c : {Case{0, 0.0f}, Case{50, 0.5f}, Case{100, 1.0f}, Case{200, 0.75f}, Case{700, 0.5f},
                         Case{1150, 0.25f}, Case{1299, 0.5f / 300.0f}})
        EXPECT_NEAR(w.samples[c.index], c.level, 1e-5) << c.index;
}

TEST(AudioSynthTest, DecayHalvesPerHalfLife) {
    Wave w = constant(1.0, 1000);
    apply_decay(w, 0.25);
    EXPECT_NEAR(w.samples[0], 1.0, 1e-6);
    EXPECT_NEAR(w.samples[250], 0.5, 1e-3);
    EXPECT_NEAR(w.samples[500], 0.25, 1e-3);
}

TEST(AudioSynthTest, MixPlacesAtOffsetsAndGrows) {
    Wave dst = constant(1.0, 1000, 0.0f);
    // The wave lands on samples 750 to 1249 at half its level. That is 250 past the old end, so
    // the destination grows to 1250.
    mix_into(dst, constant(0.5, 1000), 0.75, 0.5);
    EXPECT_EQ(dst.samples.size(), 1250u);
    EXPECT_EQ(dst.samples[749], 0.0f);
    EXPECT_EQ(dst.samples[750], 0.5f);
    EXPECT_EQ(dst.samples[1249], 0.5f);

    // A negative offset drops the part before time zero: the first 250 samples are lost and the
    // other 250 go to indices 0 to 249.
    mix_into(dst, constant(0.5, 1000), -0.25);  // only the last 0.25 s lands
    EXPECT_EQ(dst.samples[249], 1.0f);
    EXPECT_EQ(dst.samples[250], 0.0f);

    // An empty destination keeps its own rate and does not take over the source's. One second at
    // 22050 Hz therefore arrives as about 44100 samples.
    Wave empty;
    mix_into(empty, constant(1.0, 22050), 0.0);  // another rate: resampled to the destination's
    EXPECT_EQ(empty.rate, 44100);
    EXPECT_NEAR(static_cast<double>(empty.samples.size()), 44100.0, 2.0);

    Wave far = constant(0.1, 1000);
    mix_into(far, constant(1.0, 1000), 1e12);
    mix_into(far, constant(1.0, 1000), std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(far.samples.size(), 100u) << "past the longest sound, or nowhere: nothing added";
}

TEST(AudioSynthTest, AppendJoinsEndToEnd) {
    Wave w = constant(0.2, 1000, 0.25f);
    append(w, constant(0.1, 1000, 0.5f));
    ASSERT_EQ(w.samples.size(), 300u);
    EXPECT_EQ(w.samples[199], 0.25f);
    EXPECT_EQ(w.samples[200], 0.5f);
}

TEST(AudioSynthTest, EchoRepeatsAndFades) {
    Wave w = impulse(1000);
    // Two repeats 100 samples apart lengthen the single sample to 1 + 2 * 100 = 201. Each repeat
    // is half the one before it: 0.5, then 0.25.
    add_echo(w, 0.1, 0.5, 2);
    ASSERT_EQ(w.samples.size(), 201u);
    EXPECT_EQ(w.samples[0], 1.0f);
    EXPECT_EQ(w.samples[100], 0.5f);
    EXPECT_EQ(w.samples[200], 0.25f);
    EXPECT_EQ(w.samples[150], 0.0f);

    // No delay, no feedback, no repeats or a negative delay must leave the wave as it was, without
    // even growing it by silence.
    for (auto [delay, fb, n] : {std::tuple{0.0, 0.5, 2}, std::tuple{0.1, 0.0, 2}, std::tuple{0.1, 0.5, 0},
                                std::tuple{-1.0, 0.5, 2}}) {
        Wave dry = impulse(1000);
        add_echo(dry, delay, fb, n);
        EXPECT_EQ(dry.samples.size(), 1u) << delay << " " << fb << " " << n;
    }
}

TEST(AudioSynthTest, LowPassKeepsTheLowsAndCutsTheHighs) {
    Tone t;
    t.freq = 50.0;
    t.seconds = 1.0;
    Wave low = make_tone(t, 8000);
    t.freq = 3000.0;
    Wave high = make_tone(t, 8000);
    low_pass(low, 500.0);
    low_pass(high, 500.0);
    // Only the second half is measured, so the filter has settled from its start. The two tones
    // lie well below and well above the 500 Hz cutoff.
    EXPECT_GT(rms(low, 0.5, 1.0), 0.65);  // a full sine: 0.707
    EXPECT_LT(rms(high, 0.5, 1.0), 0.15);
}

TEST(AudioSynthTest, ClippingNeverOverflowsSixteenBits) {
    Wave loud;
    for (int i = 0; i < 8; ++i) {
        Tone t;
        t.shape = Shape::square;
        t.freq = 110.0 * (i + 1);
        t.seconds = 0.2;
        // The first mix gives the empty wave its length. All eight squares start together, so
        // their peaks add up.
        mix_into(loud, make_tone(t), 0.0);  // peaks near 8
    }
    Wave clipped = loud;
    soft_clip(clipped, 2.0);
    for (float s : clipped.samples) ASSERT_LE(std::fabs(s), 1.0f);

    // The unclipped wave goes through as well: to_buffer has to limit the level by itself and must
    // not count on soft_clip having run. A plain cast of such values would wrap or be undefined.
    for (const Wave& w : {loud, clipped}) {
        const Sound_Buffer b = to_buffer(w);
        const auto [lo, hi] = std::minmax_element(b.samples.begin(), b.samples.end());
        EXPECT_GE(*lo, -32767);
        EXPECT_LE(*hi, 32767);
        EXPECT_GT(*hi, 30000) << "still loud";
    }

    const float inf = std::numeric_limits<float>::infinity();
    Wave junk;
    junk.rate = 8000;
    junk.samples = {1e30f, -1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f, -1.0f};
    // Full scale is 32767 on both sides, so -32768 never appears. Half scale is 16383.5 and rounds
    // to 16384, and NaN becomes silence.
    EXPECT_EQ(to_buffer(junk).samples, (std::vector<std::int16_t>{32767, -32767, 32767, -32767, 0, 16384, 32767, -32767}));
    soft_clip(junk);
    // A comparison with NaN is false, so this also proves that soft_clip replaced the NaN.
    for (float s : junk.samples) EXPECT_TRUE(std::fabs(s) <= 1.0f) << s;
}

TEST(AudioSynthTest, SoftClipLeavesQuietSoundsAlmostAlone) {
    Wave w = constant(0.01, 1000, 0.05f);
    soft_clip(w);
    EXPECT_NEAR(w.samples[0], 0.05f, 1e-4);
}

TEST(AudioSynthTest, NormalizeSetsThePeak) {
    Wave w = constant(0.01, 1000, 0.2f);
    w.samples[3] = -0.4f;
    // The peak is the largest magnitude, here the -0.4. The gain is 0.8 / 0.4 = 2, which also
    // takes 0.2 to 0.4 and keeps the signs.
    normalize(w, 0.8);
    EXPECT_NEAR(w.samples[3], -0.8f, 1e-6);
    EXPECT_NEAR(w.samples[0], 0.4f, 1e-6);
    // Silence has a peak of zero; dividing by it would fill the wave with NaN.
    Wave quiet = constant(0.01, 1000, 0.0f);
    normalize(quiet);
    EXPECT_EQ(quiet.samples[0], 0.0f);
}

TEST(AudioSynthTest, NoteNames) {
    struct Case {
        const char* name;
        int number;  // -1: not a note
    };
    // The number is 12 * (octave + 1) plus the semitone, so A4 is 60 + 9 = 69. An accidental does
    // not change the octave: Cb4 is 59 and B#3 is 60. Only 0 to 127 are notes, which rules out G#9
    // at 128 and Cb-1 at -1, and an octave too large for an int must be refused, not wrapped.
    const Case cases[] = {
        {"A4", 69},  {"a4", 69},  {"C4", 60},  {"C#3", 49}, {"Db3", 49},  {"Bb2", 46},   {"bb2", 46},
        {"B3", 59},  {"Cb4", 59}, {"B#3", 60}, {"E##4", 66}, {"C-1", 0},   {"G9", 127},   {"G#9", -1},
        {"Cb-1", -1}, {"C10", -1}, {"A-2", -1}, {"H4", -1},  {"", -1},     {"A", -1},     {"A#", -1},
        {"A4x", -1}, {"A 4", -1}, {"#4", -1},  {"4", -1},   {"A+4", -1},  {"A4.5", -1},  {"A99999999999", -1},
    };
    for (const Case& c : cases) {
        const auto n = note_number(c.name);
        if (c.number < 0)
            EXPECT_FALSE(n.has_value()) << '"' << c.name << '"';
        else
            EXPECT_EQ(n.value_or(-1), c.number) << '"' << c.name << '"';
    }
    EXPECT_DOUBLE_EQ(note_frequency("A4").value(), 440.0);
    EXPECT_DOUBLE_EQ(note_frequency("A3").value(), 220.0);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12).
    EXPECT_NEAR(note_frequency("C4").value(), 261.6256, 1e-4);
    EXPECT_FALSE(note_frequency("Q4"));
}

// At 120 beats a minute a beat is half a second.
class AudioSequencerTest : public ::testing::Test {
  protected:
    // With no attack or decay and full sustain, a held note is a plain square of amplitude 0.5.
    // Its rms is 0.5 too, which is why the tests ask for more than 0.4. The gate holds a note for
    // nine tenths of its beats.
    AudioSequencerTest() {
        lead.shape = Shape::square;
        lead.env = Adsr{0.0, 0.0, 1.0, 0.02};
        lead.amplitude = 0.5;
        lead.gate = 0.9;
    }
    Sequencer seq{120.0, 8000};
    Instrument lead;
};

TEST_F(AudioSequencerTest, NotesAndRestsFallOnTheBeats) {
    const auto end = seq.add(lead, "A4:1 R:1 C5:2", 0.0);
    ASSERT_TRUE(end);
    // The end comes back in beats, not seconds: 1 + 1 + 2. A caller can use it as the start of the
    // next phrase.
    EXPECT_DOUBLE_EQ(*end, 4.0);
    const Wave w = seq.render();
    // The last note starts at 1.0 s, is held 0.9 s and released over 0.02 s.
    EXPECT_NEAR(w.seconds(), 1.0 + 0.9 + 0.02, 1e-3);
    EXPECT_GT(rms(w, 0.05, 0.4), 0.4);
    EXPECT_EQ(rms(w, 0.5, 1.0), 0.0) << "the rest";
    EXPECT_GT(rms(w, 1.05, 1.8), 0.4);
    // The first note is held for 0.45 s and released by 0.47 s, so the rest of its beat is exactly
    // zero.
    EXPECT_EQ(rms(w, 0.47, 0.5), 0.0) << "the gate leaves a gap before the next beat";
}

TEST_F(AudioSequencerTest, BeatsDefaultToOneAndStartBeatShifts) {
    const auto end = seq.add(lead, "E4 - G4", 2.0);
    ASSERT_TRUE(end);
    // A dash is a rest like R, and each of the three entries takes one beat from beat 2 on. The
    // first note therefore sounds at 1.0 s.
    EXPECT_DOUBLE_EQ(*end, 5.0);
    const Wave w = seq.render();
    EXPECT_EQ(rms(w, 0.0, 1.0), 0.0);
    EXPECT_GT(rms(w, 1.05, 1.4), 0.4);
}

TEST_F(AudioSequencerTest, AChordIsItsNotesTogether) {
    // The length after the last note holds for the whole chord. The samples are compared exactly,
    // so the separate notes below are added in the same order, as float sums depend on it.
    seq.add(lead, "C4+E4+G4:2");
    Sequencer apart(120.0, 8000);
    for (const char* n : {"C4:2", "E4:2", "G4:2"}) apart.add(lead, n);
    EXPECT_EQ(seq.render().samples, apart.render().samples);
}

TEST_F(AudioSequencerTest, BadScoresAddNothingAndSayWhy) {
    // The first score begins with a good note and must still add nothing, so a score is read to
    // its end before any of it is kept.
    for (const char* score : {"A4:1 H2", "A4:0", "A4:-1", "A4:x", "A4:", "C4+", "+C4", "A4:nan", "A4:inf",
                              "A4:1e9", "A4:1:2", ":2"}) {
        Sequencer s(120.0, 8000);
        std::string error;
        EXPECT_FALSE(s.add(lead, score, 0.0, &error)) << score;
        EXPECT_FALSE(error.empty()) << score;
        EXPECT_TRUE(s.render().samples.empty()) << score;
    }
    std::string error;
    seq.add(lead, "C4 H2:1", 0.0, &error);
    // The message has to quote the faulty entry, so that it can be found in a long score.
    EXPECT_NE(error.find("H2"), std::string::npos) << error;
    EXPECT_TRUE(seq.add(lead, "  \n ").has_value()) << "an empty score is no error";
}

TEST_F(AudioSequencerTest, LoopFoldsTheTailOntoTheStart) {
    Instrument bell = lead;
    bell.env = Adsr{0.0, 0.0, 1.0, 0.5};  // rings 0.5 s past the note
    seq.add(bell, "A4:1", 1.0);           // from 0.5 s, held 0.45 s, gone at 1.45 s
    const Wave all = seq.render();
    const Wave loop = seq.render_loop(2.0);  // one second
    ASSERT_EQ(loop.samples.size(), 8000u);
    ASSERT_GT(all.samples.size(), 8000u);
    // The whole render runs to 1.45 s, so 3600 samples fold back to the start. The note itself
    // begins only at sample 4000, so the folded tail lies there alone and can be compared
    // directly.
    for (std::size_t i = 0; i < all.samples.size() - 8000; ++i)
        ASSERT_FLOAT_EQ(loop.samples[i], all.samples[i + 8000]) << i;
    EXPECT_EQ(loop.samples[7999], all.samples[7999]);
    EXPECT_TRUE(seq.render_loop(0.0).samples.empty());
    EXPECT_TRUE(seq.render_loop(-4.0).samples.empty());
}

TEST_F(AudioSequencerTest, PatternsPlaceHitsOnSteps) {
    // Bars and spaces take up no step, which leaves five: hits on steps 0, 3 and 4, at samples 0,
    // 6000 and 8000. A capital X is an accent at one and a half times the level.
    seq.add_pattern(impulse(8000), "x.|.X x", 0.5);  // steps of a quarter second
    const Wave w = seq.render();
    ASSERT_EQ(w.samples.size(), 8001u);
    EXPECT_EQ(w.samples[0], 1.0f);
    EXPECT_EQ(w.samples[2000], 0.0f);
    EXPECT_EQ(w.samples[4000], 0.0f);
    EXPECT_EQ(w.samples[6000], 1.5f);
    EXPECT_EQ(w.samples[8000], 1.0f);
    seq.add_pattern(impulse(8000), "xxxx", 0.0);
    seq.add_pattern(impulse(8000), "xxxx", -1.0);
    EXPECT_EQ(seq.render().samples.size(), 8001u) << "no step length: nothing";
}

TEST_F(AudioSequencerTest, NonsenseTempoFallsBackToAUsualOne) {
    for (double bpm : {0.0, -60.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Sequencer(bpm).bpm(), 120.0) << bpm;
    // A tempo that is a number but far too fast is capped and does not fall back to 120.
    EXPECT_EQ(Sequencer(1e9).bpm(), 1000.0);
}

TEST(AudioPresetsTest, ClickIsShortAndAudible) {
    const Sound_Buffer click = make_ui_click();
    EXPECT_TRUE(click.playable());
    EXPECT_LT(click.seconds(), 0.1);
    const auto [lo, hi] = std::minmax_element(click.samples.begin(), click.samples.end());
    // Negating a 16-bit sample gives an int, so even -32768 would not overflow; max is told the
    // type because its two arguments differ.
    EXPECT_GT(std::max<int>(*hi, -*lo), 10000);
}

TEST(AudioPresetsTest, BongRingsOutSmoothlyAndTheSameEachTime) {
    const Sound_Buffer bong = make_bong();
    EXPECT_TRUE(bong.playable());
    EXPECT_GT(bong.seconds(), 2.5);
    EXPECT_EQ(bong.samples, make_bong().samples);
    EXPECT_LT(std::abs(bong.samples.front()), 200) << "no click at the start";

    Wave w;
    w.rate = bong.rate;
    // Back to floats of full scale 1.0, so that the Wave helpers can measure the finished sound.
    for (std::int16_t s : bong.samples) w.samples.push_back(static_cast<float>(s) / 32767.0f);
    EXPECT_GT(rms(w, 0.0, 0.5), 10.0 * rms(w, bong.seconds() - 0.5, bong.seconds()));
    EXPECT_LT(rms(w, bong.seconds() - 0.02, bong.seconds()), 0.002) << "fades out rather than stops";
    // Deep: a fundamental near 100 Hz crosses zero about 200 times a second once the strike has gone.
    EXPECT_LT(sign_changes(w, 1.0, 2.0), 400);
}

}  // namespace
}  // namespace zv
