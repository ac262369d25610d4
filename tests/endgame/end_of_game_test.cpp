// The end of a life and of a game through the real screens: deaths by picking at the wound, game over, a
// game that runs out its days, and the high-score table.
#include <gtest/gtest.h>

#include "endgame/end_screens.h"
#include "endgame/health_lives.h"
#include "endgame/hiscore_list.h"
#include "endgame/score.h"
#include "engine/store/protected_map.h"
#include "frontend/rm_login.h"
#include "market/location_fixture.h"
#include "support/shots.h"
#include "ui/screen_button.h"
#include "ui/ui_label.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Wraps a whole game on its location screen. The test framework builds a new fixture for each
// test, so files, lives and high scores do not carry over between tests.
class End_Of_Game : public ::testing::Test {
  protected:
    Game_State& s() { return l.f.state(); }
    std::string screen() { return l.f.h().screen(); }
    // Taps the health bar until the screen changes; the number of taps.
    int pick_until_dead() {
        int taps = 0;
        while (screen() == "rm_main_cities" && taps < 20) {
            if (!l.f.h().click("Bar_Health")) break;
            ++taps;
        }
        return taps;
    }
    // Every label's text on the screen, one after the other.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (Instance* i : l.f.rt().instances_of("ui_label"))
            if (auto* lb = dynamic_cast<ui_label*>(i)) out.push_back(lb->uiTextValue);
        return out;
    }
    bool has_label(const std::string& text) {
        for (const auto& t : labels())
            if (t == text) return true;
        return false;
    }
    bool any_game_file_left() {
        for (std::string_view f : game_files)
            if (std::filesystem::exists(l.f.working(std::string(f)))) return true;
        return false;
    }
    std::string hiscores() { return l.f.g().store.read(hiscore_dat).value_or("<none>"); }
    // Entries are keyed by position from "0" and hold player, difficulty, date and score, each
    // closed by a bar. A second score of 5000, for example, is stored under "1" as
    // "P1|2|1/2/2026|5000|".
    void put_hiscores(const std::vector<double>& scores) {
        Value_Map m;
        for (std::size_t k = 0; k < scores.size(); ++k)
            m[std::to_string(k)] = "P" + std::to_string(k) + "|2|1/2/2026|" + num_text(scores[k]) + "|";
        ASSERT_TRUE(save_protected_map(l.f.g().store, hiscore_dat, m));
    }
    std::size_t hiscore_count() {
        const auto r = load_protected_map(l.f.g().store, hiscore_dat);
        return r.values.size();
    }
    Location_Fixture l;
};

TEST_F(End_Of_Game, ThreeDeathsByPickingEndInGameOverWithTheFilesGoneAndTheTableUntouched) {
    const std::string table = hiscores();
    const struct {
        double lives_after;
        const char* message;
    } deaths[] = {{2, "You died! You lose one life. You have two lives left."},
                  {1, "You died! You lose one more life. You only have one life left."}};
    // The first two deaths go through the death screen, which gives its message, sets health back
    // to 100 and returns to Downtown. The third, after the loop, takes lives from 1 to 0 and goes
    // straight to game over.
    for (const auto& d : deaths) {
        s().health = 100;
        EXPECT_EQ(pick_until_dead(), 10);
        ASSERT_EQ(screen(), "rm_death");
        EXPECT_EQ(s().lives, d.lives_after);
        l.f.h().frames(3);
        EXPECT_EQ(l.last_message(), d.message);
        EXPECT_EQ(screen(), "rm_main_cities");
        EXPECT_EQ(s().health, 100);
        EXPECT_EQ(s().cur_cty, "Downtown LA");
        EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CUR_CTY"), "Downtown LA");
    }
    // Health is not set here: the return from the second death has already restored it to 100, so
    // ten taps are needed again.
    EXPECT_EQ(pick_until_dead(), 10);
    EXPECT_EQ(s().lives, 0);
    ASSERT_EQ(screen(), "rm_game_over");
    l.f.h().frames(2);
    EXPECT_TRUE(has_label("Game over, man."));
    EXPECT_TRUE(has_label(score_label_text(s())));
    EXPECT_EQ(s().score, running_score(s())) << "the running score, not the final one";
    EXPECT_FALSE(any_game_file_left());
    EXPECT_EQ(hiscores(), table) << "a game lost adds nothing to the table";
    EXPECT_FALSE(l.f.rt().exists("But_Save"));
    EXPECT_TRUE(l.f.rt().exists("But_Restart"));
    EXPECT_TRUE(l.f.rt().exists("But_Try_Again"));
    EXPECT_TRUE(l.f.rt().exists("But_Hiscores"));
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_game_over.png").string()));
}

TEST_F(End_Of_Game, TheDeathScreenShowsItsPictureWithoutTheCornerControls) {
    // Setting health directly skips the tapping; the next frame notices it and opens the death
    // screen.
    s().health = 0;
    l.f.h().frames(1);
    ASSERT_EQ(screen(), "rm_death");
    EXPECT_FALSE(l.f.rt().exists("But_Save"));
    EXPECT_FALSE(l.f.rt().exists("ui_Label_Cash"));
    EXPECT_TRUE(l.f.g().sounds.playing(Sound_Role::funeral_music));
    l.f.h().frames(1);
    ASSERT_EQ(screen(), "rm_death") << "the message comes in the first frame, the way back in the next";
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_death.png").string()));
}

// On the last day no death screen comes between the deaths, so each frame takes another life: 3 to
// 2, 2 to 1, and game over on the third.
TEST_F(End_Of_Game, ADeathOnTheLastDayEndsTheGameAtOnce) {
    s().day = s().length;
    s().health = -5;
    l.f.h().frames(1);
    EXPECT_EQ(s().lives, 2);
    EXPECT_EQ(screen(), "rm_main_cities") << "no death screen on the last day";
    l.f.h().frames(1);
    EXPECT_EQ(s().lives, 1);
    l.f.h().frames(1);
    EXPECT_EQ(screen(), "rm_game_over");
}

// Two endings are due in the same frame: the last life is gone and the day is past the length. The
// million in cash would make a winning score, so the test shows that the death is handled first.
TEST_F(End_Of_Game, TheLastLifeLostOnTheTripThatEndsTheTimeIsGameOverNotAWin) {
    s().lives = 1;
    s().health = 0;
    s().day = s().length + 1;
    s().cash = 1e6;
    const std::string table = hiscores();
    l.f.h().frames(1);
    EXPECT_EQ(screen(), "rm_game_over");
    EXPECT_EQ(s().game_ended, 0);
    EXPECT_EQ(hiscores(), table);
}

TEST_F(End_Of_Game, AThirtyDayGameDrivenToItsEndWithAPositiveScoreWins) {
    // The clock is pinned because the date goes into the high-score entry, which is compared as
    // text further down.
    l.f.g().engine.clock.set_today(Date{2026, 7, 4});
    l.tally("CASH", 1000000);
    l.tally("DEBT", 0);
    s().player_name = "Pat";
    l.open("rm_main_cities");
    // Back and forth across town by bus, never by Downtown and the loan shark; the road wears the player
    // down, and a death on the way only costs a life.
    int trips = 0;
    // The cap stops a game that never ends; the assertion after the loop then reports the trips
    // made and the day reached. Any screen other than the city or the death screen also ends the
    // loop.
    while (trips < 400) {
        if (screen() == "rm_death") l.f.h().frames(3);
        if (screen() != "rm_main_cities") break;
        // The two destinations alternate so that the click is on a place the player is not already
        // in, which makes it a trip that uses up time.
        ASSERT_TRUE(l.f.h().click(trips % 2 == 0 ? "But_City6" : "But_City5"));
        ++trips;
    }
    ASSERT_EQ(screen(), "rm_winner") << "after " << trips << " trips, day " << s().day;
    EXPECT_GT(s().day, 30);
    EXPECT_EQ(s().score, final_score(s()));
    EXPECT_GT(s().score, 0);
    EXPECT_EQ(s().game_ended, 1);
    const auto table = load_protected_map(l.f.g().store, hiscore_dat);
    ASSERT_TRUE(table.ok());
    // The table starts out empty in this game, so the win is its one entry and sits under key "0".
    ASSERT_EQ(table.values.size(), 1u);
    const auto& entry = std::get<std::string>(table.values.at("0"));
    EXPECT_EQ(entry, "Pat|2|7/4/2026|" + num_text(s().score) + "|");
    EXPECT_TRUE(std::filesystem::exists(l.f.working("Tally.ini"))) << "a win keeps its files";
    // The fireworks: sounds at once, bursts within a few frames.
    EXPECT_TRUE(l.f.g().sounds.playing(Sound_Role::fireworks_1));
    l.f.h().frames(40);
    EXPECT_GT(l.f.rt().particles().count(), 0u);
    EXPECT_TRUE(has_label(score_label_text(s())));
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_winner.png").string()));
    // The fireworks constants count from the start of the show, and 40 frames have been run
    // already, so they are subtracted to land on the first fade. The next wait is the difference
    // between the two constants.
    l.f.h().frames(Fireworks::first_fades - 40);
    EXPECT_TRUE(l.f.g().sounds.paused(Sound_Role::fireworks_1));
    l.f.h().frames(Fireworks::all_stop - Fireworks::first_fades);
    EXPECT_FALSE(l.f.g().sounds.playing(Sound_Role::fireworks_2));
    l.f.h().frames(60);
    EXPECT_TRUE(l.f.rt().particles().idle()) << "the show is over after 400 frames";
}

// The three buttons at the foot of both end screens are one set: one plate size, one line, one lettering.
TEST_F(End_Of_Game, TheLeavingButtonsAreOneSet) {
    for (const char* end : {"rm_winner", "rm_game_over"}) {
        // The screens are opened directly, without playing a game to its end, since only the
        // layout matters here.
        l.f.rt().goto_screen(end);
        l.f.h().frames(2);
        ASSERT_EQ(screen(), end);
        std::vector<Screen_Button*> row;
        // The order of this list matters: the gap checks below take each button's left edge minus
        // the right edge of the one before. A button that is missing is skipped here and caught by
        // the count of three.
        for (const char* kind : {"But_Restart", "But_Try_Again", "But_Hiscores"})
            if (auto* b = dynamic_cast<Screen_Button*>(l.f.rt().first_of(kind))) row.push_back(b);
        ASSERT_EQ(row.size(), 3u) << end;
        const Rect first = row[0]->bounds();
        for (Screen_Button* b : row) {
            const Rect r = b->bounds();
            EXPECT_EQ(r.w, first.w) << end << " " << b->kind();
            EXPECT_EQ(r.h, first.h) << end << " " << b->kind();
            EXPECT_EQ(r.y, first.y) << end << " " << b->kind();
            EXPECT_EQ(b->caption_font, row[0]->caption_font) << end << " " << b->kind();
            EXPECT_EQ(b->caption_color, row[0]->caption_color) << end << " " << b->kind();
        }
        EXPECT_GE(row[1]->bounds().x - (first.x + first.w), 12) << end << " the buttons stand apart";
        EXPECT_GE(row[2]->bounds().x - (row[1]->bounds().x + row[1]->bounds().w), 12) << end;
        EXPECT_LE(row[2]->bounds().x + row[2]->bounds().w, 960) << end << " on the screen";
    }
}

// Winning takes a final score above zero, so a single cent is enough and exactly zero loses.
TEST_F(End_Of_Game, AFinalScoreOfNothingLosesAndACentWins) {
    const struct {
        double cash;
        const char* screen;
    } cases[] = {{0, "rm_game_over"}, {0.01, "rm_winner"}};
    for (const auto& c : cases) {
        // A new game is built for each case because game over deletes the game files, which would
        // spoil the case after it.
        Location_Fixture fresh;
        Game_State& st = fresh.f.state();
        st.day = st.length + 1;
        st.cash = c.cash;
        // With the other holdings, the debt and the odometer at zero, the final score is the cash
        // itself and the exact comparison below can hold.
        st.debt = st.banked = st.real_value = st.trans_value = st.total_price = st.odometer = 0;
        // The check reads its fields as they are; the screen read them from Tally.ini when it opened.
        fresh.f.h().frames(1);
        EXPECT_EQ(fresh.f.h().screen(), c.screen) << c.cash;
        EXPECT_EQ(st.score, c.cash);
        const bool kept = std::filesystem::exists(fresh.f.working("Tally.ini"));
        EXPECT_EQ(kept, c.cash > 0) << "game over deletes the files, a win keeps them";
    }
}

TEST_F(End_Of_Game, TheTableTakesAnyScoreUntilTwelveThenOnlyOneThatBeatsAnother) {
    // Eleven entries still leave room for -300. With twelve or more the score must beat at least
    // one: 4999 beats none of the 5000s, while 101 gets into the list of fifteen by beating its
    // 100.
    const struct {
        std::vector<double> stored;
        double score;
        bool added, beats;
    } cases[] = {
        {std::vector<double>(11, 5000), -300, true, false},
        {std::vector<double>(12, 5000), 4999, false, false},
        {std::vector<double>(12, 5000), 5001, true, true},
        {{9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500, 100}, 101, true, true},
        {{}, 0, true, false},
    };
    for (const auto& c : cases) {
        put_hiscores(c.stored);
        // The flag is cleared before each save, or a case that beats nothing would inherit the 1
        // set by an earlier one.
        s().new_high_score = 0;
        s().cash = c.score;
        s().debt = s().banked = s().real_value = s().trans_value = s().total_price = s().odometer = 0;
        // Success here means that nothing went wrong, not that an entry was added: it is also
        // expected for 4999, which leaves the table as it was.
        ASSERT_TRUE(Save_Hiscore(l.f.g()));
        EXPECT_EQ(hiscore_count(), c.stored.size() + (c.added ? 1 : 0)) << c.stored.size() << " " << c.score;
        EXPECT_EQ(s().new_high_score, c.beats ? 1 : 0) << c.stored.size() << " " << c.score;
        if (c.added) {
            const auto r = load_protected_map(l.f.g().store, hiscore_dat);
            // A new entry goes under the next free number, the old count, and nothing is dropped
            // for it: twelve entries become thirteen, with the new one at "12".
            const auto& e = std::get<std::string>(r.values.at(std::to_string(c.stored.size())));
            EXPECT_EQ(split_hiscore_entry(e).score, num_text(c.score));
        }
    }
}

// A score of 1 beats none of the 900s, so the flag can come only from the entry reading "lots",
// which counts as 0. The bar in the name becomes a slash, because a bar would split the entry in
// the wrong place.
TEST_F(End_Of_Game, AnUnreadableStoredScoreCountsAsNothingAndANameCannotBreakTheEntry) {
    Value_Map m;
    for (int k = 0; k < 12; ++k) m[std::to_string(k)] = std::string(k == 5 ? "X|2|1/1/2026|lots|" : "Y|2|1/1/2026|900|");
    ASSERT_TRUE(save_protected_map(l.f.g().store, hiscore_dat, m));
    s().player_name = "A|B";
    s().cash = 1;
    s().debt = s().banked = s().real_value = s().trans_value = s().total_price = s().odometer = 0;
    ASSERT_TRUE(Save_Hiscore(l.f.g()));
    EXPECT_EQ(s().new_high_score, 1) << "1 beats the entry that is not a number";
    const auto r = load_protected_map(l.f.g().store, hiscore_dat);
    const auto e = split_hiscore_entry(std::get<std::string>(r.values.at("12")));
    EXPECT_EQ(e.player, "A/B");
    EXPECT_EQ(e.score, "1");
}

// Whole scores are written without decimals and others with two, so 1234.5 becomes "1234.50". An
// empty name leaves its field empty, but the bar after it stays and keeps the other fields in
// position.
TEST(Hiscore_Entry, TheDateHasNoLeadingZerosAndTheScoreItsDefaultForm) {
    EXPECT_EQ(hiscore_entry("Pat", 2, Date{2026, 7, 4}, 1234.5), "Pat|2|7/4/2026|1234.50|");
    EXPECT_EQ(hiscore_entry("Pat", 4, Date{2026, 12, 25}, -20), "Pat|4|12/25/2026|-20|");
    EXPECT_EQ(hiscore_entry("", 1, Date{2027, 1, 1}, 0), "|1|1/1/2027|0|");
}

TEST_F(End_Of_Game, ANameTypedWithABarKeepsItsEntryWholeAndNoNameStillShowsItsRow) {
    // The spaces around the name are trimmed and the bar is replaced when the name is accepted, so
    // the player sees the same name that the table will hold.
    EXPECT_EQ(Accepted_Player_Name(l.f.g().canvas(), " Pipe|Dream ").value_or("<refused>"), "Pipe/Dream");
    EXPECT_EQ(hiscore_name_shown(l.f.g().canvas(), ""), "-");
    EXPECT_EQ(hiscore_name_shown(l.f.g().canvas(), "Pat"), "Pat");
}

// The minus sign goes before the dollar sign, cents appear only when there are some, and a huge
// amount is shortened to a word: -1.303e17 is 130.3 times 10 to the 15th, written as quadrillion.
TEST(Score_Label, TheScoreIsWrittenAsMoney) {
    const struct {
        double score;
        bool high;
        const char* text;
    } cases[] = {{278154, false, "Your Score: $278,154"},
                 {278154, true, "Your Score: $278,154 made the high score list!"},
                 {-33800, false, "Your Score: -$33,800"},
                 {1234.5, false, "Your Score: $1,234.50"},
                 {0, false, "Your Score: $0"},
                 {-1.303e17, false, "Your Score: -$130.3 quadrillion"}};
    for (const auto& c : cases) {
        Game_State s;
        s.score = c.score;
        s.new_high_score = c.high ? 1 : 0;
        EXPECT_EQ(score_label_text(s), c.text);
    }
}

TEST(Final_Score, WeighsEachHolding) {
    Game_State s;
    s.cash = 1000;
    s.banked = 100;
    s.real_value = 10;
    s.trans_value = 50;
    s.total_price = 7;
    s.debt = 20;
    s.odometer = 3;
    // Savings count 1.2 times, real estate 1.3 times, vehicles half and the debt double, while
    // each mile takes off one: 1000 + 120 + 13 + 25 + 7 - 40 - 3 = 1122.
    EXPECT_DOUBLE_EQ(final_score(s), 1000 + 120 + 13 + 25 + 7 - 40 - 3);
    s.length = 30;
    s.day = 31;
    s.hours_driven = 0;
    EXPECT_TRUE(time_is_up(s));
    // The last day itself still belongs to the game: day 30 of 30 with 7.9 hours driven is not
    // over, while day 31 is over with no hours driven at all.
    s.day = 30;
    s.hours_driven = 7.9;
    EXPECT_FALSE(time_is_up(s));
}

}  // namespace
}  // namespace zv
