/*
 * Checks how a game's account and the player's settings are created, read back, repaired and
 * saved, both in the files and in the game state. Most tests build a game without starting it, put
 * the state or a file in place, call one function and compare the two sides. The order matters:
 * Init_Tally takes difficulty, length, lives and health from the state, and Init_Start looks at
 * what is already in the working folder. The Save_Start test alone boots the game, since it needs
 * a current screen.
 */
#include "state/tally.h"

#include <gtest/gtest.h>

#include "engine/dialogs/dialog_box.h"
#include "engine/runtime/number_text.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

// No screen has run yet in such a game, so what a test finds afterwards comes from the function it
// calls and not from the start-up pass.
Game_Fixture::Options unstarted() { return Game_Fixture::Options{.start = false}; }

TEST(Init_Tally, ANewGamesAccountFollowsTheDifficulty) {
    struct Case {
        // Difficulties 1 to 4 have their own debts. The last three cases are out of range or not
        // whole, and each falls back to the debt of difficulty 2.
        double difficulty;
        const char* debt;
    } cases[] = {{1, "22000"}, {2, "25000"}, {3, "28000"}, {4, "32000"}, {0, "25000"}, {9, "25000"}, {2.5, "25000"}};
    for (const Case& c : cases) {
        // A new fixture for each case gives it an empty working folder, so no Tally.ini from the
        // case before can be read by mistake.
        Game_Fixture f(unstarted());
        f.state().difficulty = c.difficulty;
        f.state().length = 90;
        ASSERT_TRUE(Init_Tally(f.g()));
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DEBT"), c.debt) << c.difficulty;
        // The debt is checked in the state as well as in the file, since the running game and a
        // later load must agree on it.
        EXPECT_EQ(num_text(f.state().debt), c.debt);
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH"), "20000");
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DAY"), "1");
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "GAMELENGTH"), "90");
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CUR_CTY"), "Downtown LA");
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "PRV_CTY"), "None");
        EXPECT_EQ(f.state().cur_room, "rm_main_cities");
    }
}

TEST(Init_Tally, WritesEveryKeyInItsOrderAndSetsTheAccountFields) {
    Game_Fixture f(unstarted());
    Game_State& s = f.state();
    // Every field that must be reset starts at 5, so a zero below proves it was written and not
    // just left at its default.
    s.cash = s.banked = s.stash = s.pockets = s.weapon_id = s.transport_id = s.threads_id = 5;
    s.hours_driven = s.odometer = 5;
    s.nxt_loc = "Lake Co.";
    // Lives and health are not reset: these two values have to turn up in the file as LIVES=2 and
    // HEALTH=64.
    s.lives = 2;
    s.health = 64;
    ASSERT_TRUE(Init_Tally(f.g()));
    // Comparing the whole text pins the order of the keys and shows that there are no others.
    // Length and difficulty were left alone here, which gives 30 days and a debt of 25000.
    EXPECT_EQ(*f.g().store.read("Tally.ini"),
              "[TALLY]\nGAMELENGTH=30\nDAY=1\nCASH=20000\nLIVES=2\nHEALTH=64\nHOURS=0\nMILES=0\nBANK=0\n"
              "DEBT=25000\nWEAPON=0\nTRANSPORT=0\nTHREADS=0\nSTASH=0\nPOCKETS=0\nCUR_ROOM=rm_main_cities\n"
              "PRV_CTY=None\nCUR_CTY=Downtown LA\n");
    EXPECT_EQ(s.cash, 20000);
    EXPECT_EQ(s.banked + s.stash + s.pockets + s.weapon_id + s.transport_id + s.threads_id, 0);
    EXPECT_EQ(s.hours_driven + s.odometer, 0);
    EXPECT_EQ(s.nxt_loc, "");
    EXPECT_EQ(s.cur_cty, "Downtown LA");
    EXPECT_EQ(s.prv_cty, "None");
    EXPECT_FALSE(s.tally_hash.empty()) << "the guarded close records the new file";
}

TEST(Init_Start, TheFirstStartWritesDifficultyAndPlayerButNoLevel) {
    Game_Fixture f(unstarted());
    // Cleared so that the name found below must come from Init_Start and not from the state's own
    // default.
    f.state().player_name = "";
    ASSERT_TRUE(Init_Start(f.g()));
    // The level is missing from the file yet set in the state, because it is worked out from the
    // difficulty.
    EXPECT_EQ(*f.g().store.read("Start.ini"), "[START]\nDifficulty=2\nPlayer=Strawberry\n");
    EXPECT_EQ(f.state().difficulty, 2);
    EXPECT_EQ(f.state().level, "Midnight Toker");
    EXPECT_EQ(f.state().vigorish, 0.075);
    EXPECT_EQ(f.state().player_name, "Strawberry");
}

TEST(Init_Start, ReadsTheSettingsAsTheGameWroteThem) {
    // The level and the daily rate always follow the difficulty, as the title screen sets them: a game
    // entered straight from start-up never passes that screen.
    struct Case {
        // The second case shows which one wins: its file says Lightweight beside difficulty 3, and
        // the state gets Chronic with a rate of 0.08. The third has no Level line at all and is
        // still read without complaint.
        const char* file;
        double difficulty;
        const char* level;
        const char* player;
        double vigorish;
    } cases[] = {
        {"[START]\nDifficulty=4\nLevel=Ascetic Holy Man\nPlayer=Mo\n", 4, "Ascetic Holy Man", "Mo", 0.09},
        {"[START]\nDifficulty=3\nLevel=Lightweight\nPlayer=Al\n", 3, "Chronic", "Al", 0.08},
        {"[START]\nDifficulty=1\nPlayer=Strawberry\n", 1, "Lightweight", "Strawberry", 0.05},
        // A key a later version adds is no damage.
        {"[START]\nDifficulty=2\nLevel=Midnight Toker\nPlayer=Zo\nMusic=0\n", 2, "Midnight Toker", "Zo", 0.075},
    };
    for (const Case& c : cases) {
        Game_Fixture f(unstarted());
        f.put_working("Start.ini", c.file);
        ASSERT_TRUE(Init_Start(f.g())) << c.file;
        EXPECT_EQ(f.state().difficulty, c.difficulty) << c.file;
        EXPECT_EQ(f.state().level, c.level) << c.file;
        EXPECT_EQ(f.state().player_name, c.player) << c.file;
        EXPECT_EQ(f.state().vigorish, c.vigorish) << c.file;
        EXPECT_EQ(*f.g().store.read("Start.ini"), c.file) << "reading leaves the bytes alone";
        EXPECT_TRUE(f.dialogs().messages().empty()) << c.file;
    }
}

// A Start.ini the game could not have written is told of and kept beside the fresh one, not read as
// defaults and later overwritten.
TEST(Init_Start, ADamagedFileIsToldOfAndKeptAndTheSettingsStartAgain) {
    // These are std::string and not char pointers because the last case holds a zero byte, at
    // which a pointer's text would end. For the same reason that case gives its length of 16.
    const std::string cases[] = {
        "[START]\nDifficulty=3\n",                      // cut short after the difficulty: the name is gone
        "[START]\nDiffic",                              // cut short in the middle of a line
        "",                                             // cut to nothing
        "[START]\nDifficulty=lots\nPlayer=Kim\n",       // not a number
        "[START]\nDifficulty=1e999\nPlayer=Kim\n",
        "[START]\nDifficulty=9\nLevel=Chronic\nPlayer=Kim\n",
        "[START]\nDifficulty=2.5\nPlayer=Kim\n",
        "Difficulty=4\n[OTHER]\nPlayer=Nobody\n",       // no START section
        "[START]\nDifficulty=2\nPlayer=\xff\xfe\x80 Kim\n",  // not UTF-8
        std::string("\x7f\x45\x4c\x46\x02\x01\x01\0\xff\xfe=\n=\n[\n", 16),  // random bytes
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        Game_Fixture f(unstarted());
        f.put_working("Start.ini", bytes);
        // Damage still counts as success: the call returns true once the old file is set aside and
        // the defaults are in place.
        ASSERT_TRUE(Init_Start(f.g()));
        EXPECT_EQ(f.state().difficulty, 2);
        EXPECT_EQ(f.state().level, "Midnight Toker");
        EXPECT_EQ(f.state().player_name, "Strawberry");
        // Exactly one message is required, and the test stops otherwise, as the next check reads
        // the first.
        ASSERT_EQ(f.dialogs().messages().size(), 1u);
        EXPECT_EQ(f.dialogs().messages()[0],
                  literal_text("Start.ini, where your name and difficulty are kept, was damaged, so they start again "
                               "as Strawberry at Midnight Toker. The damaged file was kept as " +
                               f.working("Start.ini.bad").string() + "."));
        // The store gives an optional, and an absent one never equals a string, so this also
        // proves the copy exists.
        EXPECT_EQ(f.g().store.read("Start.ini.bad"), bytes) << "kept byte for byte";
        EXPECT_EQ(*f.g().store.read("Start.ini"), "[START]\nDifficulty=2\nPlayer=Strawberry\n");
    }
    // A second damage keeps the first one's copy too.
    Game_Fixture f(unstarted());
    // With Start.ini.bad already taken, the new copy has to go to Start.ini.bad.2 and leave the
    // older one as it was.
    f.put_working("Start.ini.bad", "first");
    f.put_working("Start.ini", "second");
    ASSERT_TRUE(Init_Start(f.g()));
    EXPECT_EQ(f.g().store.read("Start.ini.bad"), "first");
    EXPECT_EQ(f.g().store.read("Start.ini.bad.2"), "second");
}

TEST(Init_Start, AFileGoneAfterTheFirstStartIsToldOfButNotTheFirstStart) {
    // The two fixtures have separate folders. This one is empty, as on a first start, and must
    // stay silent. The later one lacks Start.ini too, but another file there shows the game has
    // run before.
    Game_Fixture first(unstarted());
    ASSERT_TRUE(Init_Start(first.g()));
    EXPECT_TRUE(first.dialogs().messages().empty());

    Game_Fixture later(unstarted());
    later.put_working("Hiscore.dat", *first.g().store.read("Start.ini"));  // any table: the game has run here
    ASSERT_TRUE(Init_Start(later.g()));
    ASSERT_EQ(later.dialogs().messages().size(), 1u);
    EXPECT_EQ(later.dialogs().messages()[0], "Start.ini, where your name and difficulty are kept, was missing, so "
                                             "they start again as Strawberry at Midnight Toker.");
    EXPECT_EQ(*later.g().store.read("Start.ini"), "[START]\nDifficulty=2\nPlayer=Strawberry\n");
}

TEST(Save_Start, WritesTheThreeSettingsAndNotesTheScreen) {
    Game_Fixture f;
    // Booting takes the game past its start-up screens, so there is a real screen for Save_Start
    // to note in cur_room.
    f.boot();
    Game_State& s = f.state();
    s.difficulty = 3;
    s.level = "Chronic";
    s.player_name = "Kestrel";
    ASSERT_TRUE(Save_Start(f.g()));
    EXPECT_EQ(f.ini("Start.ini", "START", "Difficulty"), "3");
    EXPECT_EQ(f.ini("Start.ini", "START", "Level"), "Chronic");
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), "Kestrel");
    EXPECT_EQ(s.cur_room, f.rt().screen());
}

}  // namespace
}  // namespace zv
