// The encounter and tiger sounds: each is heard, the loops join without a jump, the one-shots start and end
// in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "assets/street_sounds.h"
#include "assets/tiger_sounds.h"

namespace zv {
namespace {

int peak(const Sound_Buffer& b) {
    int p = 0;
    for (std::int16_t s : b.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

// Loudness of a stretch, as a share of full scale.
double rms(const Sound_Buffer& b, double from, double to) {
    const auto a = static_cast<std::size_t>(from * b.rate), z = std::min(b.samples.size(), static_cast<std::size_t>(to * b.rate));
    double sum = 0;
    for (std::size_t i = a; i < z; ++i) sum += (b.samples[i] / 32767.0) * (b.samples[i] / 32767.0);
    return z > a ? std::sqrt(sum / static_cast<double>(z - a)) : 0;
}

// How far apart neighbouring samples are at the `share` quantile: what the sound itself does from one
// sample to the next.
int usual_step(const Sound_Buffer& b, double share) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < b.samples.size(); ++i) steps.push_back(std::abs(b.samples[i] - b.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    return steps.empty() ? 0 : steps[static_cast<std::size_t>(share * static_cast<double>(steps.size() - 1))];
}

struct Case {
    const char* name;
    Sound_Buffer (*make)();
    bool loops;
    double min_s, max_s;
};

const Case cases[] = {
    {"three shots", make_three_shots, false, 0.5, 2.5},
    {"pistol volley", make_pistol_volley, false, 1.2, 4.0},
    {"siren chirp", make_siren_chirp, false, 0.4, 1.6},
    {"taser", make_taser_buzz, true, 0.5, 2.0},
    {"whip", make_whip_crack, false, 0.2, 1.0},
    {"chuff", make_tiger_chuff, true, 1.5, 4.0},
    {"purr", make_tiger_purr, true, 1.0, 4.0},
    {"attack", make_tiger_attack, true, 1.0, 4.0},
};

TEST(StreetTigerSounds, HeardForTheirLengthAndTheSameEachTime) {
    for (const Case& c : cases) {
        const Sound_Buffer b = c.make();
        EXPECT_TRUE(b.playable()) << c.name;
        EXPECT_GE(b.seconds(), c.min_s) << c.name;
        EXPECT_LE(b.seconds(), c.max_s) << c.name;
        EXPECT_GT(peak(b), 16000) << c.name;
        EXPECT_EQ(b.samples, c.make().samples) << c.name;
    }
}

TEST(StreetTigerSounds, LoopsJoinAndOneShotsStartAndEndQuietly) {
    for (const Case& c : cases) {
        const Sound_Buffer b = c.make();
        ASSERT_FALSE(b.samples.empty()) << c.name;
        const int first = b.samples.front(), last = b.samples.back();
        if (c.loops) {
            EXPECT_LE(std::abs(last - first), std::max(200, usual_step(b, 0.99))) << c.name << ": a click where the loop joins";
        } else {
            EXPECT_LT(std::abs(first), 2500) << c.name;
            EXPECT_LT(rms(b, b.seconds() - 0.02, b.seconds()), 0.01) << c.name << ": rings out rather than stops";
        }
    }
}

TEST(StreetTigerSounds, ThreeShotsAreThreeBangs) {
    const Sound_Buffer b = make_three_shots();
    // Each shot is loud at its start and the gap before the next is much quieter.
    for (double at : {0.0, 0.17, 0.36}) EXPECT_GT(rms(b, at, at + 0.02), 3 * rms(b, at + 0.1, at + 0.16)) << at;
}

TEST(StreetTigerSounds, ThePurrIsLouderBreathingOutThanBetweenBreaths) {
    const Sound_Buffer b = make_tiger_purr();
    EXPECT_GT(rms(b, 0.3, 0.9), 5 * rms(b, 1.18, 1.24));
}

}  // namespace
}  // namespace zv
