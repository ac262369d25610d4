// Every story of the gang, the collectors and the tax man fits its memo box without scrolling.
#include <gtest/gtest.h>

#include <cmath>

#include "encounter_fixture.h"
#include "encounters/gang_story.h"
#include "encounters/shark_story.h"
#include "services/tax_audit.h"

namespace zv {
namespace {

// Opens a screen, writes one story after another into its memo box and compares the number of
// wrapped lines with the number the box has room for. The stories come straight from the text
// functions, so no fight or chase has to be played to reach them. Each test block names a screen,
// the Game_State field that refers to its box, and the texts that can appear there.
class Memo_Fit_Gangs_Sharks : public ::testing::Test, protected test::Encounter_Fixture {
  protected:
    // Each story on the screen's own box, which shows at most as many lines as fit its height.
    void fits(const std::string& screen, Instance_Ref Game_State::*memo, const std::vector<std::string>& stories) {
        // The screen is opened first because the box is looked up through the game state
        // afterwards; the field is passed as a pointer to member so that it is read only then.
        l.open(screen);
        auto* box = dynamic_cast<ui_listbox_ext_Diner*>((s().*memo).get(l.f.rt()));
        ASSERT_NE(box, nullptr) << screen;
        // A line that fits only in part does not count: a height of 100 with lines of 30 gives 3.
        const double fit = std::floor(box->height() / box->line_height());
        for (const std::string& story : stories) {
            box->uiMemo = story;
            // The box gets a frame to turn the new text into lines before items is counted.
            frames(1);
            EXPECT_LE(static_cast<double>(box->items.size()), fit) << story;
        }
    }
};

TEST_F(Memo_Fit_Gangs_Sharks, EveryStoryFitsTheBox) {
    using namespace gang_text;
    std::vector<std::string> gangs = {demand(),        fight_goes_on(),   police_chirp(),   beaten_and_stripped(),
                                      three_shots(),   they_shoot_back(), all_missed(),     all_missed_this_time(),
                                      lottery_luck(),  give_chase(),      caught_on_foot(), lost_on_foot(),
                                      away_on_bike("Retired School Bus"), caught_at_the_starter("Retired School Bus"),
                                      beaten_senseless()};
    for (int w = 0; w < 7; ++w) gangs.push_back(wounded(w));
    for (auto e : {Car_Escape::stereo, Car_Escape::wheels, Car_Escape::protection})
        gangs.push_back(car_escape(e, "Retired School Bus"));
    fits("rm_gangs", &Game_State::gangs_memo, gangs);

    using namespace shark_text;
    std::vector<std::string> sharks = {greeting(),      pay_now_short("dead presidents"), pay_now_paid(), pay_later(),
                                       fight_opening(0), fight_opening(1),                fight_punished(),
                                       run_away(),
                                       wake_up("dead presidents", "Antique Cavalry Colt", "dead presidents")};
    // Two flags by two weapon arguments give four texts, with amounts of seven and eight digits to
    // widen the lines.
    for (bool flush : {true, false})
        for (const char* weapon : {"Sawed-Off Double Barrel", ""})
            sharks.push_back(fight_robbed(flush, weapon, 1234567.5, 12345678));
    for (auto r : {Shark_Run::tasered, Shark_Run::tripped, Shark_Run::escaped}) sharks.push_back(run_outcome(r));
    fits("rm_sharks", &Game_State::loansharks_memo, sharks);

    // The longest name the name box takes, and a fine of nine digits.
    fits("rm_irs", &Game_State::irs_memo,
         {tax_agent_introduction(), tax_agent_speech(123456789, "Bartholomew Fitzgerald-Sm")});
}

}  // namespace
}  // namespace zv
