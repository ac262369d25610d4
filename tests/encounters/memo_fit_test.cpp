// Every story of the stop, the jail and the court fits its memo box without scrolling.
#include <gtest/gtest.h>

#include <cmath>

#include "encounter_fixture.h"
#include "encounters/justice_words.h"
#include "encounters/police_words.h"

namespace zv {
namespace {

// Measures how many lines the memo box of the police stop can show, then puts each story into that
// same box and counts the lines it takes. Stories with amounts are given long ones, so that the
// text is tested near its widest. Jail and court texts are judged by this box too, not by the
// boxes on their own screens.
class Memo_Fit : public ::testing::Test, protected test::Encounter_Fixture {};

TEST_F(Memo_Fit, EveryStoryFitsTheBox) {
    l.open("rm_cops");
    auto* box = dynamic_cast<ui_listbox_ext_Diner*>(s().cops_memo.get(l.f.rt()));
    ASSERT_NE(box, nullptr);
    // The most lines the box shows at once.
    box->uiMemo = "1#2#3#4#5#6#7#8#9#10#11#12";
    frames(1);
    // Rounded down, because a line shown only in part can't be read: a box 10.4 lines high counts
    // as 10.
    const double fit = std::floor(box->height() / box->line_height());

    std::vector<std::string> stories = {cops_greeting(),
                                        found_story(123.5, 123456, true, true),
                                        found_story(123.5, 0, true, false),
                                        found_story(0, 123456, false, true),
                                        found_story(0, 0, false, false),
                                        deal_question(1, 1, true, true),
                                        bribe_taken_story(123456),
                                        bribe_refused_story(),
                                        fist_fight_story(123.5),
                                        gunfight_opening(),
                                        gunfight_return_fire(),
                                        gunfight_outcome_line(true),
                                        run_caught_story(true, true, 1234567),
                                        run_caught_story(false, true, 1234567),
                                        toss_story(123.5, true),
                                        jail_opening(),
                                        court_opening(),
                                        judge_takes_story(123456),
                                        judge_contempt_story(),
                                        jury_takes_story(123456),
                                        jury_refuses_story()};
    for (auto a : {Search_Answer::let_them, Search_Answer::declined, Search_Answer::searched_anyway})
        stories.push_back(search_story(a));
    // The wound and the outcome are put together with an empty line between them, so the fit is
    // checked for the joined text and not for its halves.
    for (int s = 0; s < 8; ++s) stories.push_back(gunfight_wound_line(s) + "##" + gunfight_outcome_line(false));
    for (int s = 0; s < 4; ++s) stories.push_back(run_wound_line(s));
    // A new charge must be added to this list by hand, or its story and remark go unmeasured.
    for (auto c : {Charge_Case::running_with_cash, Charge_Case::running_with_weed, Charge_Case::running_empty, Charge_Case::stash,
                   Charge_Case::lawyer, Charge_Case::fight, Charge_Case::shooting}) {
        stories.push_back(charge_story(c, 123.5));
        stories.push_back(inmate_remark(c));
    }
    for (auto v : {Verdict::guilty, Verdict::affluenza, Verdict::jury_rigged}) stories.push_back(verdict_story(v));
    for (const std::string& story : stories) {
        box->uiMemo = story;
        // The box needs a frame to break the new text into items; counted earlier, they would
        // still be those of the previous story.
        frames(1);
        EXPECT_LE(static_cast<double>(box->items.size()), fit) << story;
    }
}

}  // namespace
}  // namespace zv
