#include "monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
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
    // The court's contempt fine is taken even below zero, and no further.
    for (const double cash : {-200.0, -600.0}) {
        Location_Fixture l;
        l.tally("CASH", cash);
        l.f.state().cash = cash;
        const std::string got = monkey::check_books(l.f.g(), -500);
        if (cash >= -500) EXPECT_EQ(got, "") << cash;
        else EXPECT_NE(got.find("Tally.ini CASH is below 0"), std::string::npos) << got;
    }
}

// A few short games find nothing, and the script of a game plays through the script runner.
// The save-anywhere comparison: the same game twice agrees; a file or a life that differs is named.
TEST(Monkey_Checks, ASaveAnywhereDifferenceIsNamed) {
    Location_Fixture loaded, twin;
    for (Location_Fixture* l : {&loaded, &twin}) {
        l->tally("CASH", 500);
        l->tally("HOURS", 3);
    }
    EXPECT_EQ(monkey::compare_files(loaded.f.g(), twin.f.g()), "");
    EXPECT_EQ(monkey::check_no_regain(loaded.f.g(), 3, 100, 500, 0), "");
    twin.tally("HOURS", 4);
    EXPECT_NE(monkey::compare_files(loaded.f.g(), twin.f.g()).find("Tally.ini differs from the game that went on: line"),
              std::string::npos);
    twin.f.g().store.remove("Tally.ini");
    EXPECT_EQ(monkey::compare_files(loaded.f.g(), twin.f.g()), "Tally.ini is there after the load but not in the game that went on");
    EXPECT_EQ(monkey::check_no_regain(loaded.f.g(), 2, 100, 500, 0), "the load gave back a life: 2 before the save, 3 after");
    loaded.f.state().health = 60;
    EXPECT_EQ(monkey::check_no_regain(loaded.f.g(), 3, 50, 500, 0), "the load gave back health: 50 before, 60 after");
    EXPECT_EQ(monkey::check_no_regain(loaded.f.g(), 3, 60, 400, 0), "the load gave back cash: 400 before, 500 after");
}

// A quit turned down must leave every working file and saved copy as it was: each kind of change is named.
TEST(Monkey_Checks, AQuitTurnedDownThatChangedAFileIsNamed) {
    const std::map<std::string, std::string> before = {{"Tally.ini", "[TALLY]\nCASH=5\n"}, {"Tally.ini.sav", "W1RBTExZXQ=="}};
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, std::string>&)> change;
        const char* said;
    } cases[] = {
        {"nothing changed", [](auto&) {}, ""},
        {"a working file rewritten", [](auto& m) { m["Tally.ini"] = "[TALLY]\nCASH=6\n"; },
         "Tally.ini changed: line 2 is \"CASH=5\" against \"CASH=6\""},
        {"the save rewritten", [](auto& m) { m["Tally.ini.sav"] = "other"; },
         "Tally.ini.sav changed: line 1 is \"W1RBTExZXQ==\" against \"other\""},
        {"a copy removed", [](auto& m) { m.erase("Tally.ini.sav"); }, "Tally.ini.sav is gone"},
        {"a file written", [](auto& m) { m["Glob.dat.sav"] = "x"; }, "Glob.dat.sav was written"},
    };
    for (const Case& c : cases) {
        auto after = before;
        c.change(after);
        EXPECT_EQ(monkey::compare_unchanged(before, after), c.said) << c.what;
    }
}

// Games long enough to reach a location screen many times make save-anywhere checks, and they pass; the
// quit question comes up too, and every answer does what it says.
TEST(Monkey_Run, SavesLoadedBesideATwinAgree) {
    monkey::Options o;
    o.seed = 1;
    o.games = 2;
    o.steps = 110;
    std::ostringstream out, err;
    monkey::Figures f;
    EXPECT_EQ(monkey::run(o, out, err, f), 0) << err.str();
    EXPECT_GE(f.reloads, 1);
    EXPECT_GE(f.quits, 1);
}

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
    // A save-anywhere check adds the save, the load and the twins' steps.
    // A quit adds its press, and one answered Yes a load and a twin too.
    EXPECT_LE(f.steps, 80 + (f.reloads + f.quits) * 45) << "restarts are not counted as steps";
    EXPECT_GE(f.screens.size(), 2u);

    std::vector<monkey::Step> steps(4);
    steps[0].kind = monkey::Step::frames;
    steps[0].count = 3;
    steps[1].kind = monkey::Step::click;
    steps[1].x = 480;
    steps[1].y = 320;
    steps[1].answers = {{monkey::Step::Answer::typed, " 7 "}, {monkey::Step::Answer::cancel, ""}};
    steps[2].kind = monkey::Step::type;
    steps[2].text = "abc";
    steps[3].kind = monkey::Step::close;
    steps[3].answers = {{monkey::Step::Answer::cancel, ""}};
    std::istringstream script(monkey::script_of(7, steps, "nothing"));
    std::ostringstream sout, serr;
    EXPECT_EQ(run_script(script, "monkey.zvs", sout, serr), 0) << serr.str();
    EXPECT_NE(sout.str().find("screen="), std::string::npos);
    auto p = sout.str().find("data=");
    if (p != std::string::npos) std::filesystem::remove_all(sout.str().substr(p + 5, sout.str().find('\n', p) - p - 5));
}

// Games spread over processes are the same games: the same steps and screens as in one process.
TEST(Monkey_Run, GamesInParallelProcessesAreTheGamesOfOne) {
    monkey::Options o;
    o.seed = 3;
    // Four games over three processes cannot be shared out one each, so at least one process has
    // to play more than one.
    o.games = 4;
    o.steps = 25;
    std::ostringstream out, err;
    monkey::Figures one, four;
    EXPECT_EQ(monkey::run(o, out, err, one), 0) << err.str();
    EXPECT_EQ(monkey::run_parallel(o, 3, out, err, four), 0) << err.str();
    EXPECT_EQ(four.games, 4);
    EXPECT_EQ(four.steps, one.steps);
    // The screens are compared as well as the step count, since different games could happen to
    // take equally many steps.
    EXPECT_EQ(four.screens, one.screens);
}

// A steered game's later start is written through the guard, keeps the books, and its script replays it.
TEST(Monkey_Run, ASteeredStartKeepsTheBooksAndReplays) {
    // The rest of the test relies on game 1 being steered, so it stops here if the choice of
    // steered games changes.
    ASSERT_TRUE(monkey::steered(1));
    ASSERT_FALSE(monkey::steered(0));
    monkey::Options o;
    o.seed = 5;
    o.games = 2;  // game 1 is steered
    // games is where the numbering ends, not how many are played: from 1 up to but not including 2
    // leaves one game, as f.games confirms below.
    o.first = 1;
    o.steps = 120;
    std::ostringstream out, err;
    monkey::Figures f;
    EXPECT_EQ(monkey::run(o, out, err, f), 0) << err.str();
    EXPECT_EQ(f.games, 1);
    EXPECT_TRUE(f.screens.count("rm_main_cities") || f.screens.count("rm_main_counties"));

    std::vector<monkey::Step> steps(2);
    steps[0].kind = monkey::Step::frames;
    steps[0].count = 5;
    steps[1].kind = monkey::Step::start;
    steps[1].text = "rm_main_cities";
    steps[1].settings = {{"Tally.ini", "TALLY", "DAY", "6"}, {"Stock.ini", "PlayerTransport", "2", "1"}};
    // The added line runs after the start step, so the script fails unless the day written by its
    // set line is still 6 once the screen has been entered.
    const std::string script = monkey::script_of(5, steps, "nothing") + "expect ini Tally.ini TALLY DAY 6\n";
    // The settings must stand before the enter line, so that the screen opens on the changed
    // files.
    EXPECT_NE(script.find("set Stock.ini PlayerTransport 2 1\nenter rm_main_cities\n"), std::string::npos) << script;
    std::istringstream in(script);
    std::ostringstream sout, serr;
    EXPECT_EQ(run_script(in, "monkey.zvs", sout, serr), 0) << serr.str();
    auto p = sout.str().find("data=");
    if (p != std::string::npos) std::filesystem::remove_all(sout.str().substr(p + 5, sout.str().find('\n', p) - p - 5));
}

}  // namespace
}  // namespace zv
