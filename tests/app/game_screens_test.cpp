// The screens by name: the named ones are the ones built, and what the shipped game does with a name that
// is none of them.
#include "app/game_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "market/location_fixture.h"
#include "state/screen_names.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;
using test::Location_Fixture;

TEST(Screen_Names, AreExactlyTheScreensTheGameBuilds) {
    Game_Fixture f;
    std::vector<std::string> built = f.rt().screen_names();
    std::vector<std::string> named(all_screens.begin(), all_screens.end());
    std::sort(built.begin(), built.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(built, named);
}

// A test or a script asking for a screen that is not there fails; a player's game says so on standard error
// and goes on from a screen that is: the place's screen in a game, the title before one.
TEST(Unknown_Screens, FailATestButTakeAPlayerSomewhereSafe) {
    {
        Location_Fixture l;
        EXPECT_THROW(l.f.rt().goto_screen("rm_no_such_room"), std::logic_error);
    }
    struct Case {
        const char* where;
        std::function<void(Location_Fixture&)> arrive;
        std::string_view lands;
    } cases[] = {
        {"in the bank in LA", [](Location_Fixture& l) { l.open(std::string(rm_bank)); }, rm_main_cities},
        {"on the counties' screen",
         [](Location_Fixture& l) {
             l.tally("CUR_CTY", "Humboldt Co.");
             l.f.state().cur_cty = "Humboldt Co.";
             l.open(std::string(rm_main_counties));
         },
         rm_main_counties},
        {"on the title, with no game", [](Location_Fixture& l) { l.open(std::string(rm_login)); }, rm_login},
    };
    for (const Case& c : cases) {
        Location_Fixture l;
        go_somewhere_safe_from_unknown_screens(l.f.g());
        c.arrive(l);
        testing::internal::CaptureStderr();
        l.open("rm_no_such_room");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(l.f.rt().screen(), c.lands) << c.where;
        EXPECT_NE(said.find("no screen named \"rm_no_such_room\""), std::string::npos) << c.where << ": " << said;
        EXPECT_FALSE(l.f.g().engine.ended()) << c.where;
    }
}

}  // namespace
}  // namespace zv
