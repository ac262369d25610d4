// The shared encounter screen through a small screen of its own: a gang fight in two memo pages that waits
// for "Continue" once, and a "Run" that starts nothing.
#include <gtest/gtest.h>

#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "market/location_fixture.h"
#include "state/boot.h"
#include "support/shots.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Which frame each step of the fight fired in.
std::vector<std::pair<int, std::uint64_t>>& fired() {
    // The function-local static outlives a single test, so SetUp has to empty it. It is returned
    // by reference because note() appends to it and the tests clear it.
    static std::vector<std::pair<int, std::uint64_t>> f;
    return f;
}
// Stores the step together with the frame it ran in, so a test can compare it with the frame in
// which a button was released.
void note(Game& g, int step) { fired().emplace_back(step, g.rt().frame_number()); }

// The sequence is built once and then shared. Steps 0, 3 and 4 run up to the pause, and step 5
// runs after Continue has resumed it.
const Sequence& tl_Example_Fight() {
    static const Sequence s = encounter_sequence("tl_Fight_Gangs", {
        {0, [](Game& g, Sequence_Owner&) {
             note(g, 0);
             // The step is noted before this guard, so a run without fight_gangs at 1 would still
             // show in fired() while costing no health.
             if (g.state.fight_gangs != 1) return;
             Begin_Encounter(g, "tl_Fight_Gangs");
             g.state.health -= 10;
         }},
        {3, [](Game& g, Sequence_Owner&) {
             note(g, 3);
             Memo_Say(g, g.state.gangs_memo, "He hits you.");
             Offer_Continue(g);
         }},
        {4, [](Game& g, Sequence_Owner& self) {
             note(g, 4);
             // Holds the sequence after step 4. Without it step 5 would follow in the next frame
             // and leave the screen before Continue was pressed.
             self.seq.pause();
         }},
        {5, [](Game& g, Sequence_Owner& self) {
             note(g, 5);
             // Cleared before the sequence is handed back to Timeline, so step 0's guard would
             // turn away a run that no choice had started.
             g.state.fight_gangs = 0;
             // The sequence names itself here. By the time a step runs the static is already
             // built, so the call just returns it.
             Timeline(self, tl_Example_Fight(), 0, false);
             Back_To_Main(g);
         }},
    });
    return s;
}

Image plain_scene(Canvas& c) {
    return c.make_image(960, 640, 1, [](Canvas& k, int) { k.rect(0, 0, 960, 640, make_color(20, 10, 60)); });
}

// Returned by value, so a test can change its own copy, such as the name, and register that as
// another screen.
Encounter_Screen example_screen() {
    return {
        .name = "rm_example",
        .scene = plain_scene,
        .memo = &Game_State::gangs_memo,
        .memo_text = c_yellow,
        .opening = [](Game&) { return std::string("Gimme five bucks."); },
        .choices = {{"But_Fight", "Fight",
                     [](Game& g) -> std::string_view {
                         // Must be set before the trigger starts, since step 0 does nothing unless
                         // it finds 1 here. The returned name is the trigger to start, and an
                         // empty one starts none.
                         g.state.fight_gangs = 1;
                         return "Fight_Gangs";
                     }},
                    {"But_Run", "Run", [](Game&) -> std::string_view { return ""; }}},
        .triggers = {{tl_Example_Fight}},
    };
}

// Registers the example screen before opening it by name, and empties the step log so that each
// test counts its own steps.
class Encounter_Screen_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        fired().clear();
        add_encounter_screen(l.f.g(), example_screen());
        l.open("rm_example");
    }
    std::string memo_text() {
        auto* m = dynamic_cast<ui_listbox_ext_Diner*>(l.f.state().gangs_memo.get(l.f.rt()));
        if (!m) return "<none>";
        std::string all;
        // Lines are joined with nothing between them, so words stay apart only where the wrapped
        // line kept its space.
        for (const auto& line : m->items) all += line;
        while (!all.empty() && all.back() == ' ') all.pop_back();
        return all;
    }
    bool shown(const std::string& kind) { return l.f.rt().exists(kind); }
    // Releases the choice and returns the frame of the release.
    std::uint64_t choose(const std::string& button) {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A missing button is reported and the test goes on.
        EXPECT_TRUE(l.f.h().click(button));
        return l.f.rt().frame_number();
    }
    Location_Fixture l;
};

TEST_F(Encounter_Screen_Test, OpensWithItsLayersMemoChoicesAndTriggersWaiting) {
    auto& layers = l.f.rt().backgrounds();
    ASSERT_EQ(layers.size(), 8u);
    EXPECT_EQ(shown_layer(l.f.g()), 0);
    EXPECT_EQ(memo_text(), "Gimme five bucks.");
    EXPECT_TRUE(shown("But_Fight"));
    EXPECT_TRUE(shown("But_Run"));
    EXPECT_FALSE(shown("But_Continue"));
    EXPECT_FALSE(shown("Fight_Gangs")) << "the trigger waits for its button";
    // The same kind was not found by shown(), but it is found with true as the second argument, so
    // the trigger is present and dormant.
    EXPECT_TRUE(l.f.rt().first_of("Fight_Gangs", true));
    EXPECT_TRUE(shown("But_Save"));
    EXPECT_TRUE(shown("But_Help"));
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("encounter_example.png").string()));
}

TEST_F(Encounter_Screen_Test, StepsFireInTheFramesOfTheirNumbersAndContinueResumesInTheNextFrame) {
    const double health = l.f.state().health;
    const std::uint64_t released = choose("But_Fight");
    // Far more frames than the steps need. Unpaused, step 5 would fire at released + 6, so its
    // absence from the list shows that the pause holds.
    l.f.h().frames(200);
    using F = std::vector<std::pair<int, std::uint64_t>>;
    // Step n fires at released + 1 + n, so step 3 lands on released + 4.
    EXPECT_EQ(fired(), (F{{0, released + 1}, {3, released + 4}, {4, released + 5}}));
    EXPECT_EQ(l.f.state().tl, "tl_Fight_Gangs");
    EXPECT_EQ(l.f.state().health, health - 10);
    EXPECT_EQ(memo_text(), "He hits you.");
    EXPECT_FALSE(shown("But_Fight")) << "the choices hide as the sequence starts";
    EXPECT_FALSE(shown("But_Run"));
    EXPECT_FALSE(shown("But_Save")) << "no saving half-way through";
    EXPECT_FALSE(shown("But_Help"));
    ASSERT_TRUE(shown("But_Continue"));
    const std::uint64_t resumed = choose("But_Continue");
    EXPECT_EQ(fired().size(), 3u) << "not in the frame of the release";
    l.f.h().frames(2);
    // The wait does not count: step 5 comes one frame after the release, however long the memo was
    // left standing.
    EXPECT_EQ(fired().back(), std::make_pair(5, resumed + 1));
    EXPECT_EQ(l.f.h().screen(), "rm_main_cities");
    EXPECT_TRUE(shown("But_Save")) << "back on the street the corner buttons return";
}

TEST_F(Encounter_Screen_Test, ContinueStaysOnScreenAndDoesNothingWhileNothingWaits) {
    choose("But_Fight");
    l.f.h().frames(10);
    choose("But_Continue");
    l.f.h().frames(1);
    ASSERT_EQ(l.f.h().screen(), "rm_main_cities");
    // Back on the encounter with no sequence paused: Continue resumes nothing.
    fired().clear();
    // Names the fight's sequence although none is paused, so the name alone must not be enough for
    // Continue to run a step.
    l.f.state().tl = "tl_Fight_Gangs";
    l.open("rm_example");
    // Called directly, because the step that normally offers the button does not run here.
    Offer_Continue(l.f.g());
    choose("But_Continue");
    l.f.h().frames(5);
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(shown("But_Continue")) << "only rm_sharks and rm_diner hide it on release";
}

TEST_F(Encounter_Screen_Test, AChoiceThatStartsNothingLeavesTheScreenAsItWas) {
    choose("But_Run");
    l.f.h().frames(5);
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(shown("But_Fight"));
    EXPECT_TRUE(shown("But_Save"));
}

TEST_F(Encounter_Screen_Test, ARestartDuringASequenceBringsTheChoicesBackAndKeepsTheState) {
    choose("But_Fight");
    l.f.h().frames(6);
    // Read after step 0 has taken its 10, so the later comparison shows that the restart neither
    // gives the loss back nor takes it twice.
    const double health = l.f.state().health;
    l.f.rt().restart_screen();
    l.f.h().frames(2);
    EXPECT_EQ(l.f.h().screen(), "rm_example");
    EXPECT_TRUE(shown("But_Fight"));
    EXPECT_TRUE(shown("But_Run"));
    EXPECT_FALSE(shown("But_Continue"));
    EXPECT_TRUE(shown("But_Save"));
    EXPECT_EQ(memo_text(), "Gimme five bucks.");
    EXPECT_EQ(l.f.state().health, health);
    EXPECT_EQ(l.f.state().fight_gangs, 1) << "what the sequence set stays set";
}

TEST_F(Encounter_Screen_Test, OnTheCollectorsScreenContinueVanishesAsItIsReleasedUntilOfferedAgain) {
    Encounter_Screen sharks = example_screen();
    sharks.name = "rm_sharks";
    add_encounter_screen(l.f.g(), sharks);
    l.open("rm_sharks");
    choose("But_Fight");
    l.f.h().frames(10);
    ASSERT_TRUE(shown("But_Continue"));
    choose("But_Continue");
    // Checked with no frame in between, so the button has to go with the release itself and not
    // with the step that follows.
    EXPECT_FALSE(shown("But_Continue"));
    l.f.h().frames(1);
    EXPECT_EQ(fired().back().first, 5) << "and it still resumed the fight";
}

TEST(Continue_Table, NamesTheTriggerOfEverySequenceThatWaits) {
    EXPECT_EQ(But_Continue::trigger_for("tl_Run_and_Toss"), "Run_and_Toss");
    EXPECT_EQ(But_Continue::trigger_for("tl_Verdict"), "Verdict");
    EXPECT_EQ(But_Continue::trigger_for("tl_Tax_Man"), "Tax_Man");
    EXPECT_EQ(But_Continue::trigger_for("tl_Reset_After_Death"), "") << "death waits for nobody";
    EXPECT_EQ(But_Continue::trigger_for(""), "");
}

}  // namespace
}  // namespace zv
