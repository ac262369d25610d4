// The store's tiger through the real screens: fed with the diner's take-away sushi, and met without it on
// the first, the second and the last life.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "assets/tiger_art.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "services/diner.h"
#include "services/service_fixture.h"
#include "services/tiger.h"

namespace zv {
namespace {

class Tiger : public test::Service_Fixture {
  protected:
    // Through the store's keypad, as the player gets there.
    void through_the_door() {
        go("rm_store_threads");
        f.h().answer("Thornbuckle");
        press("But_Store_Weapons");
        ASSERT_EQ(f.h().screen(), "rm_tiger");
    }
    bool shown(const std::string& kind) { return f.h().find(kind) != nullptr; }
    // Frame by frame until the screen is left: each new layer shown, in order; a check runs at the first frame.
    std::vector<int> watch(const std::function<void()>& first_frame = {}) {
        std::vector<int> seen;
        for (int i = 0; i < 30 && f.h().screen() == "rm_tiger"; ++i) {
            f.h().frames(1);
            if (i == 0 && first_frame) first_frame();
            const int l = shown_layer(f.g());
            if (f.h().screen() == "rm_tiger" && (seen.empty() || seen.back() != l)) seen.push_back(l);
        }
        return seen;
    }
};

TEST_F(Tiger, SushiFromTheDinerOnAnEarlierDayFeedsHimAndOpensTheWeaponsStore) {
    go("rm_diner");
    choose(3, diner_sushi_item);
    press("But_Diner_Buy");
    press("But_Street");
    tally("DAY", 6);  // a few trips later
    through_the_door();
    EXPECT_EQ(shown_layer(f.g()), static_cast<int>(Tiger_Picture::waiting));
    ASSERT_TRUE(shown("But_Feed_Tiger"));
    shot("rm_tiger_waiting.png");
    ASSERT_TRUE(f.h().click("But_Feed_Tiger"));
    const std::vector<int> seen = watch([&] {
        EXPECT_FALSE(shown("But_Feed_Tiger"));
        EXPECT_TRUE(f.g().sounds.playing(Sound_Role::tiger_purr));
        EXPECT_FALSE(f.g().sounds.playing(Sound_Role::tiger_chuff));
        shot("rm_tiger_purring.png");
    });
    EXPECT_EQ(seen, (std::vector<int>{static_cast<int>(Tiger_Picture::purring)}));
    EXPECT_EQ(f.h().screen(), "rm_store_weapons");
    EXPECT_EQ(f.state().sushi_to_go, 0);
    EXPECT_EQ(f.state().tiger_fed, 0);
    EXPECT_EQ(f.state().lives, 3);
    EXPECT_TRUE(f.dialogs().messages().empty());

    // A fed tiger does not stay fed: the next visit needs another sushi.
    through_the_door();
    press("But_Feed_Tiger");
    f.h().frames(12);
    EXPECT_EQ(f.state().lives, 2);
}

TEST_F(Tiger, WithoutATreatHeAttacksAndALifeIsLostThenTheLastEndsTheGame) {
    const struct {
        double lives;
        const char* next;
    } cases[] = {{3, "rm_death"}, {2, "rm_death"}, {1, "rm_game_over"}};
    for (const auto& c : cases) {
        f.state().lives = c.lives;
        through_the_door();
        const std::size_t before = f.dialogs().messages().size();
        ASSERT_TRUE(f.h().click("But_Feed_Tiger"));
        const std::vector<int> seen = watch([&] {
            EXPECT_TRUE(f.g().sounds.playing(Sound_Role::tiger_attack));
            EXPECT_FALSE(shown("But_Save")) << "no saving your way out of this";
            EXPECT_FALSE(shown("But_Quit"));
        });
        const int leap = static_cast<int>(Tiger_Picture::leaping), bite = static_cast<int>(Tiger_Picture::jaws);
        EXPECT_EQ(seen, (std::vector<int>{0, leap, bite})) << "the tiger stays in sight; the flashes go over him";
        EXPECT_EQ(f.rt().last_requested_screen(), c.next) << c.lives;
        EXPECT_EQ(f.state().lives, c.lives - 1);
        EXPECT_EQ(f.state().tiger_kill, 0);
        const auto& messages = f.dialogs().messages();
        ASSERT_EQ(messages.size(), before + 2);
        EXPECT_EQ(messages[before], std::string(tiger_text::no_treats));
        EXPECT_EQ(messages[before + 1], tiger_text::jaws());
    }
}

// The attack is drawn, not a screen of plain red: every frame of it shows the tiger, leaping then biting, and
// the red comes as a flash over him on the strikes.
TEST_F(Tiger, TheAttackShowsTheTigerWithTheRedFlashedOverHim) {
    through_the_door();
    ASSERT_TRUE(f.h().click("But_Feed_Tiger"));
    f.h().frames(1);  // the screen starts again for the attack
    struct Frame {
        int layer;
        bool red;
        double spread;  // the share of the screen not in its commonest colour
        double redness;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 12 && f.h().screen() == "rm_tiger" && f.state().tiger_kill == 1; ++i) {
        f.h().frames(1);
        const auto px = f.g().canvas().read_screen();
        std::map<std::uint32_t, std::size_t> counts;
        double redness = 0;
        for (const RGBA_Pixel& p : px) {
            ++counts[static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b];
            redness += p.r - (p.g + p.b) / 2.0;
        }
        std::size_t most = 0;
        for (const auto& [colour, n] : counts) most = std::max(most, n);
        const auto& layers = f.rt().backgrounds();
        const bool red = layers.size() > layer_red && layers[layer_red].visible;
        frames.push_back({shown_layer(f.g()), red, 1 - double(most) / px.size(),
                          redness / px.size()});
        if (frames.size() == 2) shot("rm_tiger_leap_strike.png");
    }
    ASSERT_GE(frames.size(), 9u);
    const int leap = static_cast<int>(Tiger_Picture::leaping), bite = static_cast<int>(Tiger_Picture::jaws);
    // Steps 1 to 9, one a frame.
    const std::vector<std::pair<int, bool>> want = {{leap, false}, {leap, true}, {leap, false},
                                                     {bite, false}, {bite, false}, {bite, true},
                                                     {bite, false}, {bite, true}, {bite, false}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(frames[k].layer, want[k].first);
        EXPECT_EQ(frames[k].red, want[k].second);
        EXPECT_GT(frames[k].spread, 0.5) << "a picture, not a plain screen";
        if (k > 0 && want[k].second) {
            EXPECT_GT(frames[k].redness, frames[k - 1].redness + 30) << "the strike flashes red";
        }
    }
}

}  // namespace
}  // namespace zv
