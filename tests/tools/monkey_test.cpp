#include "monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "market/location_fixture.h"
#include "script.h"

namespace zv {
namespace {

using test::Location_Fixture;

// The books a random player checks: each broken one is named, and a sound game passes.
TEST(Monkey_Checks, EachBrokenBookIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Location_Fixture&)> spoil;
        const char* said;
    } cases[] = {
        {"a sound game", [](Location_Fixture&) {}, ""},
        {"a stash the slots do not hold", [](Location_Fixture& l) { l.tally("STASH", 5); }, "STASH is 5"},
        {"a bank the log does not add up to", [](Location_Fixture& l) { l.tally("BANK", 100); },
         "BANK is 100 but Transactions.dat sums to 0"},
        {"negative cash", [](Location_Fixture& l) { l.tally("CASH", -1); }, "Tally.ini CASH is below 0"},
        {"a cash that is not a number", [](Location_Fixture& l) { l.tally("CASH", std::string("lots")); },
         "Tally.ini CASH is not a number"},
        {"a debt without end", [](Location_Fixture& l) { l.f.state().debt = HUGE_VAL; }, "debt is"},
        {"a broken log line", [](Location_Fixture& l) { l.f.put_working("Transactions.dat", "0|0|\nnonsense\n"); },
         "Transactions.dat has a line that does not parse"},
        {"a screen never built", [](Location_Fixture& l) { l.open("rm_no_such_room"); },
         "a request landed on a screen that does not exist: rm_no_such_room"},
        {"a dead end", [](Location_Fixture& l) {
             for (Instance* i : l.f.rt().all_instances()) i->set_active(false);
         }, "offers no way on"},
    };
    for (const Case& c : cases) {
        Location_Fixture l;
        c.spoil(l);
        const std::string got = monkey::check_books(l.f.g());
        if (std::string(c.said).empty()) EXPECT_EQ(got, "") << c.what;
        else EXPECT_NE(got.find(c.said), std::string::npos) << c.what << ": " << got;
    }
}

// A few short games find nothing, and the script of a game plays through the script runner.
TEST(Monkey_Run, AFewGamesPlayCleanAndTheirScriptReplays) {
    monkey::Options o;
    o.seed = 7;
    o.games = 2;
    o.steps = 40;
    std::ostringstream out, err;
    monkey::Figures f;
    EXPECT_EQ(monkey::run(o, out, err, f), 0) << err.str();
    EXPECT_EQ(f.games, 2);
    EXPECT_GT(f.steps, 40);
    EXPECT_LE(f.steps, 80) << "restarts are not counted as steps";
    EXPECT_GE(f.screens.size(), 2u);

    std::vector<monkey::Step> steps(3);
    steps[0].kind = monkey::Step::frames;
    steps[0].count = 3;
    steps[1].kind = monkey::Step::click;
    steps[1].x = 480;
    steps[1].y = 320;
    steps[1].answers = {{monkey::Step::Answer::text, " 7 "}, {monkey::Step::Answer::cancel, ""}};
    steps[2].kind = monkey::Step::type;
    steps[2].text = "abc";
    std::istringstream script(monkey::script_of(7, steps, "nothing"));
    std::ostringstream sout, serr;
    EXPECT_EQ(run_script(script, "monkey.zvs", sout, serr), 0) << serr.str();
    EXPECT_NE(sout.str().find("screen="), std::string::npos);
    auto p = sout.str().find("data=");
    if (p != std::string::npos) std::filesystem::remove_all(sout.str().substr(p + 5, sout.str().find('\n', p) - p - 5));
}

}  // namespace
}  // namespace zv
