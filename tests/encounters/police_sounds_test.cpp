// The sounds of the law are made, heard and never clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "assets/police_sounds.h"
#include "assets/sounds.h"

namespace zv {
namespace {

// Makes each police sound from its recipe and measures the samples themselves: the length in
// seconds, the loudest point and the level at both ends. The recipe is found by using the role as
// an index, so the recipe table must keep the order of the roles.
TEST(Police_Sounds, EachIsAudibleAndOfItsLength) {
    const struct {
        Sound_Role role;
        double min_seconds, max_seconds;
    } rows[] = {{Sound_Role::siren, 5, 7},
                {Sound_Role::beating, 1.5, 3},
                {Sound_Role::police_dog, 5, 8},     {Sound_Role::cell_door, 2, 4},
                {Sound_Role::gavel, 1, 2.5}};
    for (const auto& r : rows) {
        const Sound_Recipe& recipe = sound_recipes()[static_cast<std::size_t>(r.role)];
        const Sound_Buffer b = recipe.make();
        SCOPED_TRACE(std::string(recipe.name));
        ASSERT_GT(b.rate, 0);
        // The samples of all channels are counted together, so both divisions are needed: 264600
        // samples in 2 channels at a rate of 44100 last 3 seconds.
        const double seconds = static_cast<double>(b.samples.size()) / b.channels / b.rate;
        EXPECT_GE(seconds, r.min_seconds);
        EXPECT_LE(seconds, r.max_seconds);
        int peak = 0;
        // Widened to int before abs(), since the lowest 16-bit value, -32768, has no positive
        // match in 16 bits.
        for (auto s : b.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 15000) << "loud enough to hear";
        EXPECT_LT(peak, 32767) << "never at full scale";
        // Silent at both ends: no click when it starts or stops.
        EXPECT_LT(std::abs(static_cast<int>(b.samples.front())), 600);
        EXPECT_LT(std::abs(static_cast<int>(b.samples.back())), 600);
    }
}

}  // namespace
}  // namespace zv
