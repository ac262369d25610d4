// What the draws of a police stop mean.
#include <gtest/gtest.h>

#include "encounters/police_rules.h"

namespace zv {
namespace {

// Checks the rule functions of a police stop directly, with no screen and no random source: each
// draw is passed in as a plain number and the result is compared with a table or a count. The
// shoot-out test goes through every pair of wound and backup draws, so its odds are exact counts
// and not samples.
TEST(Police_Rules, TheShootOutsOddsByDifficulty) {
    // Counted over every pair of draws, the odds the game promises.
    const struct {
        double difficulty;
        int dead, wounded_arrest, later_arrest, escape;
    } rows[] = {{1, 1, 2, 116, 5}, {2, 1, 2, 0, 0}, {3, 1, 2, 0, 0}};
    for (const auto& r : rows) {
        const std::int64_t d = gunfight_range_top(r.difficulty);
        int dead = 0, torso = 0, escaped = 0, arrested_later = 0;
        for (std::int64_t s = 0; s <= d; ++s) {
            // Counted outside the inner loop, once for each wound draw, because the backup draw
            // has no part in it.
            if (gunfight_wound(s).torso) ++torso;
            for (std::int64_t e = 0; e <= d; ++e) {
                const Gunfight_Outcome o = gunfight_outcome(s, e);
                if (s >= 3) (o == Gunfight_Outcome::escaped ? escaped : arrested_later) += 1;
                // Death is counted at the first backup draw alone; otherwise one deadly wound
                // would count 121 times at difficulty 1.
                if (o == Gunfight_Outcome::dead && e == 0) ++dead;
            }
        }
        SCOPED_TRACE(r.difficulty);
        EXPECT_EQ(dead, r.dead);
        EXPECT_EQ(torso, r.wounded_arrest);
        if (r.difficulty == 1) {
            // 118 lighter wounds, each with 121 backup draws: 5 of the 121 draws (0 to 4) let the player go.
            EXPECT_EQ(escaped, 118 * 5);
            EXPECT_EQ(arrested_later, 118 * 116);
        }
        if (r.difficulty == 3) {
            EXPECT_EQ(escaped, 0) << "a shoot-out at difficulty 3 never ends in a getaway";
        }
    }
    EXPECT_EQ(gunfight_range_top(2), 9);
}

TEST(Police_Rules, WoundsAndBites) {
    // Indexed by the wound draw. The first three are 0 because draw 0 kills and draws 1 and 2 hit
    // the torso, whose cost comes from torso_hit_health().
    const double wound[] = {0, 0, 0, -20, -15, -10, -6, -3, -3, -3};
    for (int s = 0; s < 10; ++s) EXPECT_EQ(gunfight_wound(s).health_change, wound[s]) << s;
    EXPECT_EQ(torso_hit_health(51), 1);
    // A torso hit takes 50 but leaves at least 1: 100 gives 50, 51 gives 1, and 50 gives 1 and not
    // 0.
    EXPECT_EQ(torso_hit_health(50), 1);
    EXPECT_EQ(torso_hit_health(100), 50);
    const double run[] = {1, 3, 5, 10, 10, 10, 10, 10, 10, 10};
    for (int s = 0; s < 10; ++s) EXPECT_EQ(runner_wound_cost(s), run[s]) << s;
    EXPECT_EQ(dog_bite(1, false).cost, 3);
    EXPECT_EQ(dog_bite(2, false).flash, Flash::yellow);
    EXPECT_EQ(dog_bite(3, true).cost, 1);
    EXPECT_EQ(dog_bite(4, false).flash, Flash::scene);
    EXPECT_EQ(dog_bite(4, true).flash, Flash::black);
    EXPECT_EQ(dog_bite(4, true).cost, 0);
}

TEST(Police_Rules, BribeFloorsAndPounds) {
    EXPECT_EQ(bribe_floor_range(1).lo, 100);
    EXPECT_EQ(bribe_floor_range(1).hi, 250);
    EXPECT_EQ(bribe_floor_range(3).hi, 1000);
    EXPECT_EQ(bribe_floor_range(4).lo, 800);
    EXPECT_EQ(bribe_floor_range(7).lo, 200);
    // The singular holds for 1.5 as well, not just for exactly 1.
    EXPECT_EQ(pound_word(1.5), "lb");
    EXPECT_EQ(pound_word(2), "lbs");
}

}  // namespace
}  // namespace zv
