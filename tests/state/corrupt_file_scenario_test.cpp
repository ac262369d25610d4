// Tally.ini edited with a text editor while the game runs: the next action that opens it through the guard
// tells the player and the program starts over from its first screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/atomic_file.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

struct Presses {
    int started = 0;
    int completed = 0;
};

// Stands in for a trade button: re-reads the cash, spends a little and writes it back, as every action does.
// The counts live outside it, since the restart takes the button away.
class Spend_Button : public Instance {
  public:
    Spend_Button(Game& g, Presses& p) : Instance("But_Spend"), g_(g), p_(p) {
        box_w = 120;
        box_h = 40;
    }
    void on_release() override {
        ++p_.started;
        if (!Guarded_Ini_Open(g_, "Tally.ini")) return;
        g_.state.cash = g_.ini.read_number(tally_section, "CASH", 0) - 100;
        g_.ini.write_number(tally_section, "CASH", g_.state.cash);
        Guarded_Ini_Close(g_, "Tally.ini");
        ++p_.completed;
    }

  private:
    Game& g_;
    Presses& p_;
};

TEST(Corrupt_File_Scenario, AnEditedTallyIsReportedAndTheProgramStartsAgain) {
    Game_Fixture f;
    ASSERT_EQ(f.boot(), "rm_login");
    Presses presses;
    f.rt().create<Spend_Button>(400, 300, f.g(), presses);

    ASSERT_TRUE(f.h().click("But_Spend"));
    EXPECT_EQ(presses.completed, 1);
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH"), "19900");
    ASSERT_TRUE(f.dialogs().messages().empty());

    // The player gives themselves a million behind the game's back.
    std::string text = *f.g().store.read("Tally.ini");
    text.replace(text.find("CASH=19900"), 10, "CASH=1000000");
    f.put_working("Tally.ini", text);

    ASSERT_TRUE(f.h().click("But_Spend"));
    EXPECT_EQ(presses.started, 2);
    EXPECT_EQ(presses.completed, 1) << "the action stops at the guard";
    EXPECT_EQ(f.dialogs().messages(), std::vector<std::string>{"This file is corrupt: Tally.ini"});
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH"), "1000000") << "nothing was written over the edit";
    EXPECT_EQ(f.rt().screen(), "rm_init") << "the program started again";
    EXPECT_EQ(f.rt().first_of("But_Spend"), nullptr) << "and every object of the old run is gone";

    // Start-up runs afresh: empty digests, then the title screen's request.
    f.h().frames(1);
    EXPECT_EQ(f.rt().screen(), "rm_variables");
    EXPECT_EQ(f.rt().last_requested_screen(), "rm_login");
    f.h().frames(1);
    EXPECT_EQ(f.rt().screen(), "rm_login");
    EXPECT_EQ(f.state().cash, 0) << "the edited account is not taken up into the new run";
    EXPECT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini")) << "the new run trusts the files it found";
    f.g().ini.close();
    EXPECT_EQ(f.dialogs().messages().size(), 1u);
}

// An edit made while a routine has the file open only to read it is still an edit behind the game's back: the
// close keeps the digest the open checked, so the next open catches it.
TEST(Corrupt_File_Scenario, AnEditWhileTheFileIsOpenForReadingIsCaughtAtTheNextOpen) {
    Game_Fixture f;
    ASSERT_EQ(f.boot(), "rm_login");
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    f.put_working("Tally.ini", *read_file(f.writable() / "Tally.ini") + "[EXTRA]\nCASH=1000000\n");
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), "Tally.ini"));
    EXPECT_FALSE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    EXPECT_EQ(f.dialogs().messages(), std::vector<std::string>{"This file is corrupt: Tally.ini"});
}

// The writable folder taken away during play: every file would look changed, but the player is told the true
// reason, once, and the program stops.
TEST(Corrupt_File_Scenario, AFolderGoneOrReplacedIsReportedAsSuchFirstAndAlone) {
    for (bool replaced : {false, true}) {
        Game_Fixture f;
        ASSERT_EQ(f.boot(), "rm_login");
        Presses presses;
        f.rt().create<Spend_Button>(400, 300, f.g(), presses);
        std::filesystem::remove_all(f.writable());
        if (replaced) std::ofstream(f.writable()) << "a file where the folder was\n";

        ASSERT_TRUE(f.h().click("But_Spend"));
        EXPECT_EQ(presses.completed, 0);
        ASSERT_EQ(f.dialogs().messages().size(), 1u) << f.dialogs().last_message();
        const std::string told = f.dialogs().last_message();
        EXPECT_EQ(told.rfind("Zorvane cannot keep its files, so it has to stop.#", 0), 0u) << told;
        EXPECT_NE(told.find(replaced ? "is not a folder" : "is gone"), std::string::npos) << told;
        f.h().frames(1);
        EXPECT_TRUE(f.rt().ended());
        std::filesystem::remove(f.writable());
    }
}

}  // namespace
}  // namespace zv
