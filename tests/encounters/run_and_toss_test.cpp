// Run & Toss on rm_cops: what is thrown comes off the stash slot by slot, the count following.
#include <gtest/gtest.h>

#include "encounter_fixture.h"
#include "encounters/police_words.h"
#include "state/boot.h"
#include "ui/ui_label.h"

namespace zv {
namespace {

// Three strains in slots 0, 2 and 3 (slot 1 sold off): 9.5 lbs in all.
class Run_And_Toss : public ::testing::Test, protected test::Encounter_Fixture {
  protected:
    // The sold-off slot sits between full ones, so a toss has to step over an empty slot to reach
    // the rest. STASH must equal the sum of the slots, 2 + 0 + 3.5 + 4 = 9.5; POCKETS supplies the
    // 40 in the stash label.
    void SetUp() override {
        l.slot(0, "Alpha Kush", 2, 900);
        l.slot(1, "Sold Haze", 0, 0);
        l.slot(2, "Beta Bud", 3.5, 1100);
        l.slot(3, "Gamma Glue", 4, 1300);
        l.tally("STASH", 9.5);
        l.tally("POCKETS", 40);
        l.open("rm_cops");
    }
    // The answer is queued before the button is pressed, because the press brings up the dialog
    // that uses it. The four frames then let the toss and its story play out.
    void toss(const std::string& answer) {
        l.f.h().answer(answer);
        choose("But_Run_and_Toss");
        frames(4);
    }
    std::string pounds(int k) { return l.ini("Products.ini", "DopesStashPounds", std::to_string(k)); }
    std::string memo() { return Encounter_Fixture::memo(s().cops_memo); }
    std::string stash_label() {
        auto* label = dynamic_cast<ui_label*>(l.f.rt().first_of(stash_label_kind));
        return label ? label->uiTextValue : "<none>";
    }
};

// Nine pounds take all 2 of slot 0, nothing from slot 1 and all 3.5 of slot 2; the 3.5 still owed
// come off slot 3, leaving 4 - 3.5 = 0.5.
TEST_F(Run_And_Toss, ATossSpreadOverThreeStrainsEmptiesTheSlotsInOrder) {
    toss("9");
    EXPECT_EQ(l.last_box(), "text: How many of your 9.50lbs do you want to toss?");
    EXPECT_NE(memo().find("You toss 9 lbs of weed"), std::string::npos);
    EXPECT_NE(memo().find("The cops go for the weed"), std::string::npos);
    EXPECT_EQ(pounds(0), "0");
    EXPECT_EQ(pounds(2), "0");
    EXPECT_EQ(pounds(3), "0.5");
    EXPECT_EQ(tally("STASH"), "0.5") << "the count is the sum of the slots";
    EXPECT_EQ(stash_label(), "STASH: 0.50/40 MAX") << "the label shows what is left while the story is told";
    EXPECT_EQ(s().freedom_rat, 1);
    go_on(2);
    EXPECT_EQ(screen(), "rm_main_cities");
    EXPECT_EQ(s().freedom_rat, 0);
    EXPECT_EQ(s().run_and_toss, 0);
}

// An amount of 1.5 is under two pounds, so a yes must be queued behind it. Slot 0 alone covers the
// toss: 2 - 1.5 = 0.5, and the count goes from 9.5 to 8.
TEST_F(Run_And_Toss, ALittleTossIsQuestionedAndSingular) {
    l.f.h().answer("1.5");
    l.f.h().answer_yes();
    choose("But_Run_and_Toss");
    frames(4);
    EXPECT_EQ(l.last_box(), "question: " + std::string(toss_not_enough_question));
    EXPECT_NE(memo().find("You toss 1.50 lb of weed"), std::string::npos);
    EXPECT_EQ(pounds(0), "0.5");
    EXPECT_EQ(tally("STASH"), "8");
}

TEST_F(Run_And_Toss, NoToTheQuestionAsksAgain) {
    // Answers are used in the order queued: 1 for the amount, no to the question, 3 for the amount
    // asked again. Only the 3 is tossed, 2 from slot 0 and 1 from slot 2.
    l.f.h().answer("1");
    l.f.h().answer_no();
    l.f.h().answer("3");
    choose("But_Run_and_Toss");
    frames(5);
    const auto& log = l.f.dialogs().log();
    // The size is unsigned, so a log of fewer than three entries would wrap the index below
    // instead of failing cleanly.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "text: How many of your 9.50lbs do you want to toss?");
    EXPECT_EQ(log.back(), "text: How many of your 9.50lbs do you want to toss?");
    EXPECT_EQ(tally("STASH"), "6.5");
    EXPECT_EQ(pounds(0), "0");
    EXPECT_EQ(pounds(2), "2.5");
}

TEST_F(Run_And_Toss, RefusalsStartTheStopAgainWithNothingWritten) {
    // Four hundred digits are more than a double can hold, as is 1e309. The string is a named
    // local because the table keeps a bare pointer into it.
    const std::string nines(400, '9');
    const std::string products = file("Products.ini");
    const std::string tally_file = file("Tally.ini");
    const struct {
        const char* answer;
        std::string_view message;
        bool asks_again;  // below two pounds the player is asked whether to go on
    } cases[] = {{"10", toss_too_many, false},     {"9.6", toss_too_many, false},   {"1e309", toss_too_many, false},
                 {nines.c_str(), toss_too_many, false}, {"0.5", toss_cancelled, true}, {"", toss_cancelled, true},
                 {"-4", toss_cancelled, true}};
    // Each case starts on the screen the last one left, so a refusal must bring the stop back with
    // its buttons working. Saying yes to the question does not rescue 0.5, an empty answer or -4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        l.f.h().answer(c.answer);
        if (c.asks_again) l.f.h().answer_yes();
        choose("But_Run_and_Toss");
        frames(4);
        EXPECT_EQ(l.last_message(), c.message);
        EXPECT_EQ(screen(), "rm_cops");
        EXPECT_TRUE(shown("But_Cooperate"));
        EXPECT_EQ(s().run_and_toss, 0);
    }
    EXPECT_EQ(file("Products.ini"), products);
    EXPECT_EQ(file("Tally.ini"), tally_file);
}

TEST(Toss_Story, EachSideDoesWithTheWeedWhatItWould) {
    const struct {
        bool from_gang;
        const char* says;
        const char* never;
    } cases[] = {{false, "The cops go for the weed, in order to take it off the street", "gang"},
                 {true, "The gang-bangers dive on it", "off the street"}};
    for (const auto& c : cases) {
        const std::string story = toss_story(4, c.from_gang);
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // story begins.
        EXPECT_EQ(story.rfind("You toss 4 lbs of weed out behind you as you run. ", 0), 0u) << story;
        EXPECT_NE(story.find(c.says), std::string::npos) << story;
        EXPECT_EQ(story.find(c.never), std::string::npos) << story;
        EXPECT_NE(story.find("time to get away"), std::string::npos) << story;
    }
}

TEST_F(Run_And_Toss, NothingToToss) {
    // The slots from SetUp still hold weed; it is the zero count that leads to the refusal. No
    // answer is queued, since the refusal comes without asking for an amount.
    l.tally("STASH", 0);
    l.open("rm_cops");
    choose("But_Run_and_Toss");
    frames(2);
    EXPECT_EQ(l.last_message(), nothing_to_toss);
    EXPECT_TRUE(shown("But_Cooperate"));
    EXPECT_EQ(s().run_and_toss, 0);
}

}  // namespace
}  // namespace zv
