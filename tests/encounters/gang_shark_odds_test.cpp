// The odds of the gang's and the collectors' sequences, counted over every draw the way the sequences draw.
#include <gtest/gtest.h>

#include "encounters/gang_story.h"
#include "encounters/shark_story.h"

namespace zv {
namespace {

// Counts outcomes by walking through the possible draws instead of sampling, so the results are
// exact and no random generator is involved. The rules are plain functions and constants from the
// gang and shark stories: a draw or a difficulty goes in, and an outcome, a range or a price comes
// out. The last test checks how amounts and weapon names are worked into the collectors' texts.
TEST(Gang_Odds, FightsAndHitsByDifficulty) {
    const struct {
        double difficulty;
        int fights_in, of, hits_in, shots;
    } cases[] = {{1, 9, 100, 0, 5}, {2, 9, 15, 5, 10}, {3, 9, 12, 10, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(fist_fight_range(c.difficulty), c.of);
        int fights = 0;
        // Draws 1 to 9 lead to a fight and 10 is the first that breaks it up, at each difficulty.
        // Only the range changes, so the chance is 9 in 100, then 9 in 15 (60%), then 9 in 12
        // (75%).
        for (int n = 1; n <= fist_fight_range(c.difficulty); ++n) fights += n < fist_fight_breaks_up_from;
        EXPECT_EQ(fights, c.fights_in) << c.difficulty;
        EXPECT_EQ(gang_gunfight_range(c.difficulty), c.shots);
        int hits = 0;
        // Only a draw above 5 hits. A range of 5 can therefore never hit, 10 hits half the time
        // and 15 hits ten times in fifteen.
        for (int n = 1; n <= gang_gunfight_range(c.difficulty); ++n) hits += n > gang_gunfight_hit_above;
        EXPECT_EQ(hits, c.hits_in) << c.difficulty;
    }
}

TEST(Gang_Odds, WoundsFromDeathToAScratch) {
    const struct {
        int s;
        double health;
        bool dead;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, -50, false}, {3, -15, false}, {4, -10, false},
                 {5, -5, false}, {6, -1, false}, {9, -1, false}};
    // Severities 0 and 1 both kill and carry no health change; from 2 on the loss shrinks from 50
    // to 1, and 6 and 9 cost the same.
    for (const auto& c : cases) {
        EXPECT_EQ(gang_wound(c.s).health, c.health) << c.s;
        EXPECT_EQ(gang_wound(c.s).dead, c.dead) << c.s;
        EXPECT_NE(gang_text::wounded(c.s).find(gang_wound(c.s).line), std::string::npos);
    }
}

TEST(Gang_Odds, ACarAlwaysGetsAwayForOneOfThreePrices) {
    int counts[3] = {};
    // Four by four makes 16 equally likely pairs, split 4, 6 and 6. The counts are indexed by the
    // enum's value, so its three values must stay 0 to 2.
    for (int first = 1; first <= 4; ++first)
        for (int second = 1; second <= 4; ++second) ++counts[static_cast<int>(car_escape(first, second))];
    EXPECT_EQ(counts[static_cast<int>(Car_Escape::stereo)], 4);  // 25%
    EXPECT_EQ(counts[static_cast<int>(Car_Escape::wheels)], 6);  // 37.5%
    EXPECT_EQ(counts[static_cast<int>(Car_Escape::protection)], 6);
    EXPECT_EQ(car_escape_cost(Car_Escape::stereo), 350);
    EXPECT_EQ(car_escape_cost(Car_Escape::wheels), 550);
    EXPECT_EQ(car_escape_cost(Car_Escape::protection), 100);
    // The two prices in the story must add up to the 550 charged above.
    EXPECT_NE(gang_text::car_escape(Car_Escape::wheels, "Lowrider").find("$500, plus $50"), std::string::npos);
}

TEST(Shark_Odds, RunningIsFourTaserThreeTripsAndFourEscapesInEleven) {
    int counts[3] = {};
    // Both ends are included, which makes eleven draws: 4 + 3 + 4.
    for (int r = 0; r <= 10; ++r) ++counts[static_cast<int>(shark_run(r))];
    EXPECT_EQ(counts[static_cast<int>(Shark_Run::tasered)], 4);
    EXPECT_EQ(counts[static_cast<int>(Shark_Run::tripped)], 3);
    EXPECT_EQ(counts[static_cast<int>(Shark_Run::escaped)], 4);
}

TEST(Shark_Text, TheAmountsAsThePartsPrintThem) {
    EXPECT_EQ(shark_text::greeting().rfind("Where's my money?", 0), 0u);
    const std::string robbed = shark_text::fight_robbed(false, "Switchblade", 4321.5, 26875);
    EXPECT_NE(robbed.find("finds your $4,321.50 and sneers"), std::string::npos) << robbed;
    EXPECT_NE(robbed.find("my $26,875."), std::string::npos) << robbed;
    EXPECT_NE(robbed.find("takes your Switchblade"), std::string::npos) << robbed;
    // This looks for the letters anywhere in the text, so even a word such as "begun" would fail
    // it.
    EXPECT_EQ(robbed.find("gun"), std::string::npos) << "a switchblade is no gun";
    const std::string flush = shark_text::fight_robbed(true, "Pump Shotgun", 12000, 26875);
    EXPECT_NE(flush.find("the cash and your Pump Shotgun"), std::string::npos) << flush;
    EXPECT_NE(shark_text::debt_not_brought(26875).find("$26,875"), std::string::npos);
    EXPECT_NE(shark_text::pay_now_paid().find("$8.50"), std::string::npos);
    const std::string w = shark_text::wake_up("cheddar", "Glock", "scratch");
    EXPECT_NE(w.find("cheddar"), std::string::npos);
    EXPECT_NE(w.find("Nice toy"), std::string::npos);
    EXPECT_NE(w.find("#On his way out: \"Hurry up with my scratch.\""), std::string::npos);
    EXPECT_EQ(shark_text::wake_up("cheddar", "", "scratch").find("toy"), std::string::npos);
}

}  // namespace
}  // namespace zv
