// Blows on an encounter screen: the flash says how hard, the health pays, the view jolts and comes back.
#include <gtest/gtest.h>

#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "engine/backend/headless/headless_backend.h"
#include "market/location_fixture.h"

namespace zv {
namespace {

using test::Location_Fixture;

// A single flat colour over the full 960 by 640 screen, enough of a scene for flashes to cover and
// give way to.
Image plain_scene(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) { k.rect(0, 0, 960, 640, make_color(20, 10, 60)); });
}

// Each test starts on a newly opened rm_blows. Health is set after the opening, so the losses
// below count from exactly 100.
class Effects_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        add_encounter_screen(l.f.g(), {.name = "rm_blows",
                                       .scene = plain_scene,
                                       .memo = &Game_State::cops_memo,
                                       .memo_text = c_white,
                                       .opening = [](Game&) { return std::string("Hands where I can see them."); }});
        l.open("rm_blows");
        l.f.state().health = 100;
    }
    Game& g() { return l.f.g(); }
    Location_Fixture l;
};

// Level 1 is the hardest and flashes red, 2 yellow, 3 blue. A punch costs 4 minus its level, a
// kick 5 minus it and a slap 3 minus it. Punch with draw 4 takes the fifth entry of the list,
// level 2: yellow, and 2 health lost.
TEST_F(Effects_Test, EachPainLevelFlashesItsColourAndCostsItsDamage) {
    // Punch and Slap draw a position of (1, 1, 2, 2, 2, 3, 3, 3); Kick draws the level; Bullet draws nothing.
    const struct {
        const char* kind;
        std::vector<std::int64_t> draw;
        int layer;
        double lost;
    } cases[] = {
        {"Punch", {0}, layer_red, 3},    {"Punch", {4}, layer_yellow, 2}, {"Punch", {7}, layer_blue, 1},
        {"Kick", {1}, layer_red, 4},     {"Kick", {2}, layer_yellow, 3},  {"Slap", {1}, layer_red, 2},
        {"Slap", {2}, layer_yellow, 1},  {"Slap", {5}, layer_blue, 0},    {"Bullet", {}, layer_red, 0},
    };
    for (const auto& c : cases) {
        // Back to the bare scene, so that the flash left by the previous case cannot pass for this
        // one's.
        Turn_BG_to_Background(g());
        l.f.state().health = 50;
        l.f.h().force(c.draw);
        const double lost = Randomize_Attack(g(), c.kind);
        EXPECT_EQ(shown_layer(g()), c.layer) << c.kind << " " << (c.draw.empty() ? -1 : c.draw[0]);
        EXPECT_EQ(lost, c.lost) << c.kind;
        EXPECT_EQ(l.f.state().health, 50 - c.lost) << c.kind;
        EXPECT_EQ(l.f.rt().exists("Jolt"), c.lost > 0) << c.kind << ": only a blow that hurts jolts";
        // Six frames outlast the jolt, so none is left over to spoil the next case's check for
        // one.
        l.f.h().frames(6);
        EXPECT_EQ(l.f.rt().view_x, 0) << "the jolt ends centred";
        EXPECT_FALSE(l.f.rt().exists("Jolt"));
    }
}

TEST_F(Effects_Test, AKickTurnsTheFlashBlackAFrameLaterAndGoes) {
    Make_Effect(g(), tl_Kick());
    // The draw can be forced after the effect is made, because the blow falls only when the next
    // frame runs. A 1 is the hardest kick, which takes health from 100 to 96.
    l.f.h().force({1});
    l.f.h().frames(1);
    EXPECT_EQ(shown_layer(g()), layer_red);
    EXPECT_EQ(l.f.state().health, 96);
    l.f.h().frames(1);
    EXPECT_EQ(shown_layer(g()), layer_black);
    EXPECT_NE(l.f.rt().view_x, 0) << "the jolt made by the blow moves the view from the next frame";
    // Six frames in all: by then both the kick and the jolt it made have removed themselves.
    l.f.h().frames(4);
    EXPECT_FALSE(l.f.rt().exists("Kick"));
    EXPECT_EQ(l.f.rt().view_x, 0);
    EXPECT_EQ(l.f.rt().view_y, 0);
}

TEST_F(Effects_Test, APunchLeavesItsFlashAndABulletWoundGoesBackToTheScene) {
    Make_Effect(g(), tl_Punch());
    // Draw 4 gives a punch of level 2, so health falls to 98; the wound that follows must leave it
    // there.
    l.f.h().force({4});
    l.f.h().frames(6);
    EXPECT_EQ(shown_layer(g()), layer_yellow);
    EXPECT_FALSE(l.f.rt().exists("Punch"));
    Make_Effect(g(), tl_Bullet_Wound());
    l.f.h().frames(1);
    EXPECT_EQ(shown_layer(g()), layer_red);
    l.f.h().frames(1);
    EXPECT_EQ(shown_layer(g()), layer_scene);
    EXPECT_EQ(l.f.state().health, 98) << "the shooting takes the wound's health, not the flash";
}

// The draws are left to chance, so only the bounds can be checked: the costliest blow, a kick of
// level 1, takes 4, and eight of them take 32.
TEST_F(Effects_Test, EightAttacksCostBetweenNothingAndThirtyTwo) {
    for (int k = 0; k < 8; ++k) {
        Attack(g());
        l.f.h().frames(1);
    }
    // The last blow was made only a frame ago and needs these frames to finish.
    l.f.h().frames(6);
    EXPECT_GE(l.f.state().health, 100 - 32);
    EXPECT_LE(l.f.state().health, 100);
    EXPECT_FALSE(l.f.rt().exists("Sequence_Owner")) << "every blow has gone";
}

TEST_F(Effects_Test, TheShakeRunsItsTimerOutAndStopsCentred) {
    Instance& buzz = Make_Effect(g(), tl_Buzz());
    l.f.h().frames(1);
    EXPECT_TRUE(buzz.seq.running);
    bool moved = false;
    // One frame has already run, so the loop stops one short of the full time: if buzz_frames were
    // 10, it would run frames 2 to 9 and the single frame after it would be the tenth.
    for (int f = 2; f < buzz_frames; ++f) {
        l.f.h().frames(1);
        // Gathered over all the frames, since a shaking view may stand at 0 in any one of them.
        moved = moved || l.f.rt().view_x != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(buzz.seq.running) << "still shaking one frame before its time";
    l.f.h().frames(1);
    EXPECT_FALSE(buzz.seq.running);
    EXPECT_EQ(buzz.seq.counter, 0);
    EXPECT_EQ(l.f.rt().view_x, 0);
    EXPECT_TRUE(l.f.rt().exists("Buzz")) << "idle until the screen is left";
}

TEST_F(Effects_Test, TaserSparksStreamOverTheScreenUntilStoppedAndGoWithTheScreen) {
    // The reference cast throws if the effect is not a Sequence_Owner, which fails the test.
    auto& owner = dynamic_cast<Sequence_Owner&>(Make_Effect(g(), tl_Buzz()));  // stays until the screen goes
    Taser_Effect_Visual(g(), owner);
    // Longer than the sixty frames a spark lives, so the count has levelled off: as many die as
    // are made, 5 x 60 = 300.
    l.f.h().frames(100);
    EXPECT_EQ(l.f.rt().particles().count(), 300u) << "five a frame, each for sixty frames";
    Stop_Taser_Effect(g(), owner);
    // One frame after the stop the five oldest have died and no new ones were made: 300 - 5 = 295.
    l.f.h().frames(1);
    EXPECT_EQ(l.f.rt().particles().count(), 295u) << "what was made fades out";
    // Started again so that sparks are still streaming when the screen changes; otherwise the last
    // check would not show that leaving ends them.
    Taser_Effect_Visual(g(), owner);
    l.open("rm_main_cities");
    EXPECT_TRUE(l.f.rt().particles().idle());
}

TEST_F(Effects_Test, VibrationIsOfferedOnlyWhereItCanRumbleAndThenFollowsTheBlows) {
    EXPECT_FALSE(l.f.rt().exists("But_Toggle_Vibrations")) << "a desktop without a controller";
    auto& pad = dynamic_cast<Headless_Backend&>(g().engine.backend);
    pad.controller = true;
    // Opened anew, because the screen from SetUp was built before there was a controller.
    l.open("rm_blows");
    ASSERT_TRUE(l.f.rt().exists("But_Toggle_Vibrations"));
    // No draw is forced here, since a kick of any level must leave the controller still.
    Randomize_Attack(g(), "Kick");
    EXPECT_TRUE(pad.rumbles.empty()) << "off until the player turns it on";
    ASSERT_TRUE(l.f.h().click("But_Toggle_Vibrations"));
    EXPECT_EQ(l.f.state().vibration, 1);
    // This pointer is used to the end of the test, so the screen must not be opened again below.
    auto* b = dynamic_cast<Screen_Button*>(l.f.rt().first_of("But_Toggle_Vibrations"));
    l.f.h().frames(1);
    EXPECT_EQ(b->caption_text, "Disable Vibration Effects");
    EXPECT_TRUE(b->selected());
    // Emptied so that the single rumble counted below can only be the kick's.
    pad.rumbles.clear();
    l.f.h().force({1});
    Randomize_Attack(g(), "Kick");
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_EQ(pad.rumbles[0].strength, 1) << "a kick at its hardest";
    ASSERT_TRUE(l.f.h().click("But_Toggle_Vibrations"));
    // A frame has to run before the caption is read, as after the first click.
    l.f.h().frames(1);
    EXPECT_EQ(l.f.state().vibration, 0);
    EXPECT_EQ(b->caption_text, "Enable Vibration Effects");
}

}  // namespace
}  // namespace zv
