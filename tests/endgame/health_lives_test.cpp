/*
 * Checks what lives and health do to the game's screens: the picture each skull takes, the health
 * bar's fill and what tapping it costs, the thought that opens a game, and the running score. The
 * skull test calls plain functions with a table; the others set fields of the Game_State in a
 * Location_Fixture, step frames and then read back messages, screens or pixels. State set by hand
 * shows up only once a frame has run, so the order is set, step, look.
 */
#include "endgame/health_lives.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "market/location_fixture.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Only a skull whose number equals the lives left follows the health. With 3 lives, skull 3 at
// health 5 goes from picture 1 to 2 and from 2 to 1, while at 15 picture 3 is followed by 1. At 31
// and at 100 it keeps the picture it has.
TEST(Endgame_Skull, PicksItsPictureFromLivesAndHealth) {
    const struct {
        int number;
        double lives, health;
        int shown, expected;
    } cases[] = {
        {1, 0, 50, 0, 2}, {2, 3, 50, 1, 0},  // lost, still to come
        {3, 3, 0, 1, 0},  {3, 3, -5, 2, 0},  // dead on its feet
        {3, 3, 5, 1, 2},  {3, 3, 5, 2, 1},   // alternating
        {3, 3, 15, 1, 2}, {3, 3, 15, 3, 1},  // stepping round, back to 1 after the last
        {3, 3, 25, 3, 1}, {3, 3, 31, 3, 3},  {3, 3, 100, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skull_frame(c.number, c.lives, c.health, c.shown, skull_frames), c.expected)
            << c.number << " " << c.lives << " " << c.health << " " << c.shown;
    EXPECT_EQ(Skull::name_of(3), "Speak No Evil");
    EXPECT_EQ(Skull::name_of(1), "See No Evil");
}

// msg_ok at 1 means the thought is still owed; showing it sets the field to 0, so reopening the
// screen and running 90 frames adds no message.
TEST(Endgame_Check, OpeningThoughtOnceAndTheRunningScore) {
    Location_Fixture l;
    Game_State& s = l.f.state();
    s.msg_ok = 1;
    l.open("rm_main_cities");
    EXPECT_EQ(l.last_message(), opening_thought(25000));
    EXPECT_NE(l.last_message().find("$25,000"), std::string::npos);
    EXPECT_EQ(s.msg_ok, 0);
    const std::size_t shown = l.f.dialogs().messages().size();
    l.open("rm_main_cities");
    l.f.h().frames(90);
    EXPECT_EQ(l.f.dialogs().messages().size(), shown);
    s.banked = 100;
    s.trans_value = 50;
    s.odometer = 10;
    l.f.h().frames(1);
    // A trans_value of 50 adds 25, the odometer is taken off, and the debt counts twice.
    EXPECT_EQ(s.score, s.cash + 100 + 25 - 10 - 2 * s.debt);
}

TEST(Endgame_Check, TheOpeningThoughtIsUpWithTheFirstPictureAndAClickAfterItActs) {
    Location_Fixture l;
    l.f.state().msg_ok = 1;
    // goto_screen and single frames are used here instead of open, so that the test can tell the
    // frame that changes the screen from the one that draws it.
    l.f.rt().goto_screen("rm_main_cities");
    l.f.h().frames(1);
    ASSERT_EQ(l.f.h().screen(), "rm_main_cities");
    const std::size_t boxes = l.f.dialogs().log().size();
    // The screen's first frame: drawn, then the thought over it.
    l.f.h().frames(1);
    ASSERT_EQ(l.f.dialogs().log().size(), boxes + 1);
    EXPECT_EQ(l.f.dialogs().log().back(), "message: " + opening_thought(25000));
    ASSERT_TRUE(l.f.h().click("But_Bank"));
    l.f.h().frames(1);
    EXPECT_EQ(l.f.h().screen(), "rm_bank") << "the first click goes to the button";
}

TEST(Endgame_Check, AScreenLeftAtOnceKeepsTheThoughtForTheNext) {
    Location_Fixture l;
    Game_State& s = l.f.state();
    s.msg_ok = 1;
    s.health = 0;
    l.open("rm_main_cities");
    EXPECT_EQ(s.msg_ok, 1) << "a death on the first frame: the thought waits";
    // Waits for the way back from the death screens; the limit of 20 frames ends the loop if that
    // never happens, and the checks below then fail.
    for (int i = 0; i < 20 && l.f.h().screen() != "rm_main_cities"; ++i) l.f.h().frames(1);
    l.f.h().frames(1);
    EXPECT_EQ(s.msg_ok, 0);
    EXPECT_EQ(l.last_message(), opening_thought(s.debt));
}

TEST(Endgame_Bar, TappingHurtsAndScolds) {
    Location_Fixture l;
    l.open("rm_main_cities");
    Game_State& s = l.f.state();
    s.health = 200;  // eleven taps would kill from 100, and a death leaves the screen
    for (int tap = 1; tap <= 11; ++tap) {
        ASSERT_TRUE(l.f.h().click("Bar_Health"));
        EXPECT_EQ(l.last_message(), picking_line(tap)) << tap;
    }
    EXPECT_EQ(s.picked, 11);
    // Eleven taps at 10 points each take 110.
    EXPECT_EQ(s.health, 200 - 110);
    EXPECT_EQ(picking_line(10), picking_line(25));
}

// The bar's ends, left and right of its caption: where its fill stops and what colour it is.
std::vector<RGBA_Pixel> bar_ends(Location_Fixture& l) {
    // Gives an empty list when the screen has no bar, so a caller must check for that before
    // comparing.
    const Instance* bar = l.f.h().find("Bar_Health");
    if (!bar) return {};
    const Rect b = bar->bounds();
    Canvas& c = l.f.h().engine().canvas;
    const std::vector<RGBA_Pixel> screen = c.read_screen();
    std::vector<RGBA_Pixel> ends;
    // Pixels are gathered row by row, 40 columns from each end, so equal positions in two results
    // are the same spot on the screen.
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x)
            if (x < b.x + 40 || x >= b.x + b.w - 40) ends.push_back(screen[static_cast<std::size_t>(y * c.width() + x)]);
    return ends;
}

bool same(const std::vector<RGBA_Pixel>& a, const std::vector<RGBA_Pixel>& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. Two empty lists count as the same.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](RGBA_Pixel p, RGBA_Pixel q) {
               return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
           });
}

TEST(Endgame_Bar, ShowsTheLastWholeHealthItSaw) {
    Location_Fixture l;
    Game_State& s = l.f.state();
    std::vector<RGBA_Pixel> shown[2];
    const double healths[2] = {95, 40};
    for (int i = 0; i < 2; ++i) {
        s.health = healths[i];
        l.open("rm_main_cities");
        shown[i] = bar_ends(l);
        ASSERT_FALSE(shown[i].empty());
    }
    // Without this check a bar that never changed would pass all the steps below.
    EXPECT_FALSE(same(shown[0], shown[1]));
    // On the open screen: a change shows at once; part of a point, or more than 100, is not shown.
    const struct {
        double health;
        int looks_like;
    } steps[] = {{95, 0}, {95.5, 0}, {40, 1}, {140, 1}, {95, 0}};
    for (const auto& st : steps) {
        s.health = st.health;
        l.f.h().frames(1);
        EXPECT_TRUE(same(bar_ends(l), shown[st.looks_like])) << st.health;
    }
}

}  // namespace
}  // namespace zv
