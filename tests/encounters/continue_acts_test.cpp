// "Continue" on the encounter screens: a Continue the player can see goes on, however soon it is pressed.
#include <gtest/gtest.h>

#include "encounter_fixture.h"
#include "encounters/encounter_sequence.h"
#include "services/tax_audit.h"

namespace zv {
namespace {

using Fixture = test::Encounter_Fixture;

// Each story, started up to the moment it runs on its own.
void gang_fist_fight_broken_up(Fixture& e) {
    e.s().difficulty = 1;
    e.l.open("rm_gangs");
    e.l.f.g().random().force({10});  // the patrol car chirps
    e.l.f.h().answer_yes();
    e.choose("But_Fight");
}

void gang_catches_a_runner_on_foot(Fixture& e) {
    e.s().difficulty = 1;
    e.l.open("rm_gangs");
    e.l.f.g().random().force({5});  // caught
    e.choose("But_Run");
}

void tax_audit(Fixture& e) {
    e.l.tally("BANK", 9000);
    e.s().fined = 1000;
    e.s().prv_room = "rm_main_cities";
    e.l.open(std::string(rm_irs));
}

TEST(Continue_Acts, PressedTheMomentItShowsItGoesOn) {
    const struct {
        const char* story;
        void (*start)(Fixture&);
        int continues;  // the Continues the story asks for
        const char* ends_on;
    } cases[] = {
        {"the police chirp breaks up a fist fight", gang_fist_fight_broken_up, 1, "rm_main_cities"},
        {"a runner caught and beaten", gang_catches_a_runner_on_foot, 2, "rm_main_cities"},
        {"the tax man's fine", tax_audit, 1, "rm_main_cities"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        Fixture e;
        const std::string screen_at_start = (c.start(e), e.screen());
        for (int k = 0; k < c.continues; ++k) {
            SCOPED_TRACE(k);
            int waited = 0;
            for (; waited < 60 && !e.shown("But_Continue"); ++waited) e.frames(1);
            ASSERT_TRUE(e.shown("But_Continue"));
            e.choose("But_Continue");
            e.frames(1);
        }
        e.frames(20);
        EXPECT_EQ(e.screen(), c.ends_on) << "left waiting on " << screen_at_start;
    }
}

TEST(Continue_Acts, TheTaxManOffersContinueWithTheFineNotBefore) {
    Fixture e;
    tax_audit(e);
    EXPECT_FALSE(e.shown("But_Continue"));
    for (int i = 0; i < 10 && !e.shown("But_Continue"); ++i) e.frames(1);
    ASSERT_TRUE(e.shown("But_Continue"));
    e.frames(1);
    EXPECT_NE(e.memo(e.s().irs_memo).find("has been seized"), std::string::npos) << e.memo(e.s().irs_memo);
}

}  // namespace
}  // namespace zv
