// Saving, quitting and loading as a player does it: the real buttons where there are some, the files read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/dialogs/dialog_box.h"
#include "engine/store/base64.h"
#include "engine/store/protected_map.h"
#include "frontend/rm_login.h"
#include "market/market_roll.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/save_load.h"
#include "state/tally.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

// One run of the program after another on the same writable folder, as a player starting it again.
class Save_Load : public ::testing::Test {
  protected:
    Save_Load() { next_run(); }

    // The old run is destroyed before the new one is made, so two runs never hold the same folder
    // at once. References taken from f() or g() before this call are dead after it; tests copy out
    // what they want to compare later.
    void next_run() {
        run.reset();
        Game_Fixture::Options o;
        o.writable = folder.root() / "kept";
        run = std::make_unique<Game_Fixture>(o);
        run->boot();
        run->h().frames(1);
    }
    Game_Fixture& f() { return *run; }
    Game& g() { return run->g(); }

    // Into the game: the location screen with the start-up pass's fresh account.
    void play() {
        g().rt().goto_screen("rm_main_cities");
        f().h().frames(1);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on with
    // the failure recorded and the value perhaps not written.
    void put(std::string_view file, std::string_view section, std::string_view key, double v) {
        ASSERT_TRUE(Guarded_Ini_Open(g(), file));
        g().ini.write_number(section, key, v);
        ASSERT_TRUE(Guarded_Ini_Close(g(), file));
    }
    // Stamps a generation into two files and a saved field, so a mix of two saves shows.
    void stamp(double generation) {
        // Generation 2 gives CASH=2000, a paid price of 2, gen=2 and a bail of 2. The values
        // travel in three different files and in the saved state, so a load that took one part
        // from another save would show two generations side by side.
        put(tally_ini, tally_section, "CASH", generation * 1000);
        put(products_ini, stash_paids_section, "7", generation);
        put(transactions_dat, "Log", "gen", generation);
        g().state.cash = generation * 1000;
        g().state.bail = generation;
    }
    void load() {
        ASSERT_TRUE(f().h().click("But_Load_Game"));
        f().h().frames(2);
    }
    double file_number(const std::string& file, const std::string& section, const std::string& key) {
        // A missing key reads as -1, which no stamp uses, so it fails the comparison instead of
        // passing for a generation. Text that does not start with a number makes stod throw.
        return std::stod(f().ini(file, section, key).value_or("-1"));
    }

    // Declared before run, so it exists when the constructor starts the first run and is destroyed
    // after the last one. The kept folder lies inside it and must outlive the runs.
    Game_Fixture folder{Game_Fixture::Options{.start = false}};
    std::unique_ptr<Game_Fixture> run;
};

// Save_Game asks its callback before each step, and these are places in that sequence, counted
// from 0. A stop at 11 comes just before the step that makes the new save count; a stop at 12
// comes just after it. A step added to or taken from the save moves these numbers.
constexpr int pending_writes = 10, commit_boundary = 11, boundaries = 22;

TEST_F(Save_Load, ASaveCutShortAtAnyFileLoadsAsTheOldSaveOrTheNewNeverAMix) {
    for (int cut = 0; cut < boundaries; ++cut) {
        play();
        stamp(1);
        ASSERT_TRUE(Save_Game(g()));
        stamp(2);
        int seen = 0;
        std::string cut_at;
        // The callback agrees cut times and then refuses. With cut 3 the calls numbered 0, 1 and 2
        // pass and the fourth stops the save, leaving seen at 4. Save_Game reports failure even
        // where the stop comes after the new save already counts.
        EXPECT_FALSE(Save_Game(g(), [&](std::string_view file) {
            if (seen++ < cut) return true;
            cut_at = std::string(file);
            return false;
        }));
        // A new run drops what was in memory, so the values below can only have come from the
        // files the cut left behind.
        next_run();
        load();
        ASSERT_EQ(f().rt().screen(), "rm_main_cities") << cut_at << " " << f().dialogs().last_message();
        // Cuts 0 to 11 must give back generation 1, so CASH is 1000; cuts 12 to 21 must give
        // generation 2, so CASH is 2000. Past the commit the load has to finish the moves that the
        // save did not get to.
        const double want = cut <= commit_boundary ? 1 : 2;
        EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), want * 1000) << "cut before " << cut_at;
        EXPECT_EQ(file_number("Products.ini", "DopesStashPaids", "7"), want) << "cut before " << cut_at;
        EXPECT_EQ(file_number("Transactions.dat", "Log", "gen"), want) << "cut before " << cut_at;
        EXPECT_EQ(f().state().bail, want) << "cut before " << cut_at;
        // Fewer calls would mean that the save has fewer steps than boundaries says, more that it
        // kept asking after a refusal.
        EXPECT_EQ(seen, cut + 1) << "every boundary is reached";
    }
    static_assert(pending_writes < commit_boundary);
}

TEST_F(Save_Load, ASaveThatCountedButWasCutShortIsFinishedBeforeTheNextOneWrites) {
    play();
    stamp(1);
    ASSERT_TRUE(Save_Game(g()));
    stamp(2);
    int seen = 0;
    // 11 + 3 lets the calls numbered 0 to 13 through and stops at 14: generation 2 counts, but
    // some of its copies are still waiting to be moved into place.
    Save_Game(g(), [&](std::string_view) { return seen++ < commit_boundary + 3; });
    stamp(3);
    seen = 0;
    // This save stops at its fifth call, well before its commit, so generation 3 never counts. Its
    // first writes could still spoil the waiting copies of generation 2 if those were not moved
    // into place beforehand, and the load would then find a mix.
    Save_Game(g(), [&](std::string_view) { return seen++ < 4; });
    next_run();
    load();
    EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), 2000);
    EXPECT_EQ(file_number("Products.ini", "DopesStashPaids", "7"), 2);
    EXPECT_EQ(f().state().bail, 2);
}

TEST_F(Save_Load, ACopyThatCannotBeMovedIntoPlaceIsKeptForTheNextLoad) {
    play();
    stamp(1);
    ASSERT_TRUE(Save_Game(g()));
    stamp(2);
    // The new save counts, but none of its copies has its name yet.
    int seen = 0;
    // With <= the calls numbered 0 to 11 pass, the commit among them, and call 12 is refused
    // before the first move.
    Save_Game(g(), [&](std::string_view) { return seen++ <= commit_boundary; });
    // Something stands where Products.ini.sav belongs, so the copy cannot be moved there.
    const auto blocked = g().store.working_path("Products.ini.sav");
    std::filesystem::remove(blocked);
    // The old copy is removed first because a directory cannot be created over a file. The folder
    // inside keeps the obstacle from being empty, so neither a rename nor a simple remove can
    // clear it away.
    std::filesystem::create_directories(blocked / "in the way");
    next_run();
    load();
    // The refusal is the last message, with no word of a save moved aside, unlike for a damaged
    // save. The waiting copies have to stay where they are, since the load after the obstacle is
    // gone completes the save from them.
    EXPECT_EQ(f().dialogs().last_message(),
              "Sorry, no such save file:Products.ini.sav exists. Files are corrupted. Game over, man.");
    std::filesystem::remove_all(blocked);
    next_run();
    load();
    EXPECT_EQ(f().rt().screen(), "rm_main_cities") << f().dialogs().last_message();
    EXPECT_EQ(file_number("Products.ini", "DopesStashPaids", "7"), 2);
    EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), 2000);
}

TEST_F(Save_Load, EachLineIsKeptInBase64AndComesBackTheSame) {
    play();
    ASSERT_TRUE(Save_Game(g()));
    EXPECT_EQ(f().dialogs().last_message(), "Save Complete.");
    auto copy = g().store.read_lines("Tally.ini.sav");
    ASSERT_TRUE(copy);
    // Finding the encoding of this one line as a whole line of the copy shows that lines are
    // encoded one by one and not the text as a block. 20000 is the cash of a fresh account.
    EXPECT_NE(std::find(copy->begin(), copy->end(), base64_encode("CASH=20000")), copy->end());
    const std::string before = *g().store.read("Tally.ini");
    next_run();
    EXPECT_FALSE(g().store.has_working_copy("Tally.ini.sav.new"));
    load();
    EXPECT_EQ(*g().store.read("Tally.ini"), before);
}

TEST_F(Save_Load, AMissingOrEditedSaveCopyIsReportedAndTheProgramStartsAgain) {
    struct Case {
        const char* file;
        bool remove;
    };
    for (Case k : {Case{"Club.ini", true}, Case{"Tally.ini", false}, Case{"Glob.dat", false}}) {
        play();
        ASSERT_TRUE(Save_Game(g()));
        // The removed copy stands for a lost file. In the other two cases a line is added at the
        // end, so the copy can still be read but its bytes are no longer those that were saved.
        const std::string copy = std::string(k.file) + ".sav";
        if (k.remove)
            g().store.remove(copy);
        else
            f().put_working(copy, *g().store.read(copy) + "Q0FTSD05OTk5OTk5\n");
        const std::string damaged = g().store.read(copy).value_or("");
        next_run();
        // The name of the folder for the damaged save is made from the clock, so the time is fixed
        // to make it predictable. It has to be set after next_run, which brings a new clock, and
        // before the load.
        g().engine.clock.set_now({{2027, 3, 9}, 7, 5, 0});
        load();
        const auto& told = f().dialogs().messages();
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told[told.size() - 2],
                  "Sorry, no such save file:" + copy + " exists. Files are corrupted. Game over, man.");
        const std::filesystem::path aside = g().store.writable_folder() / "Damaged save 2027-03-09 07.05.00";
        EXPECT_EQ(told.back(), literal_text("The damaged save was moved to " + aside.string() + "."));
        EXPECT_EQ(f().rt().screen(), "rm_login") << "the program started again, with no game in progress";
        // The copy of Stock.ini is whole in all three cases. A working copy of it here would mean
        // that the load had begun to restore files before it had checked the entire save.
        EXPECT_FALSE(g().store.has_working_copy("Stock.ini")) << "nothing of the broken save was restored";

        // Kept whole, out of the way: nothing is offered that cannot load, and the next save is clean.
        for (std::string_view file : game_files) {
            if (save_copy_name(file) == copy && k.remove) continue;
            EXPECT_TRUE(std::filesystem::exists(aside / save_copy_name(file))) << file;
        }
        EXPECT_TRUE(std::filesystem::exists(aside / "Glob.dat.sav"));
        if (!k.remove) {
            // Binary mode keeps line ends from being translated, as the comparison is byte for
            // byte with the copy read before the restart.
            std::ifstream in(aside / copy, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "the edited copy as it was";
        }
        EXPECT_FALSE(Saved_Game_Exists(g()));
        auto* button = dynamic_cast<But_Load_Game*>(f().h().find("But_Load_Game"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->disabled());
        play();
        ASSERT_TRUE(Save_Game(g()));
        next_run();
        load();
        EXPECT_EQ(f().rt().screen(), "rm_main_cities") << "a new save loads";
        // The clock is set to the same time in each turn, so the next damaged save gets this very
        // folder name. Left in place, the old files would satisfy the existence checks for the
        // next case.
        std::filesystem::remove_all(aside);
    }
}

// A save whose files are whole but hold numbers no game leaves (a map edited by someone who knows its salt,
// or a fault of the game itself) is refused like a damaged one before any of it is used.
TEST_F(Save_Load, ASaveWithNumbersOutOfRangeIsRefusedAndSetAsideWhole) {
    struct Case {
        const char* what;
        const char* file;  // the file the refusal names
        std::function<void(Value_Map&, std::string& tally)> edit;
    };
    const auto field = [](const char* name, double v) {
        return [=](Value_Map& m, std::string&) { m[name] = v; };
    };
    // Replaces the value up to the end of the line: with CASH and -5, the ten characters of
    // CASH=20000 become CASH=-5. The key must be present, since replace throws when given the
    // position of a failed find.
    const auto tally_line = [](const char* key, const char* value) {
        return [=](Value_Map&, std::string& tally) {
            const std::string k = std::string(key) + "=";
            const auto at = tally.find(k);
            tally.replace(at, tally.find('\n', at) - at, k + value);
        };
    };
    const Case cases[] = {
        {"difficulty 5", "Glob.dat", field("difficulty", 5)},
        {"difficulty 2.5", "Glob.dat", field("difficulty", 2.5)},
        {"a length not offered", "Glob.dat", field("length", 45)},
        {"negative cash", "Glob.dat", field("cash", -1)},
        {"negative pockets", "Glob.dat", field("pockets", -3)},
        {"negative stash", "Glob.dat", field("stash", -0.5)},
        {"cash not a number", "Glob.dat", field("cash", std::nan(""))},
        {"an endless debt", "Glob.dat", field("debt", HUGE_VAL)},
        {"negative cash in Tally.ini", "Tally.ini", tally_line("CASH", "-5")},
        {"a stash the slots do not hold", "Tally.ini", tally_line("STASH", "50")},
        {"a day that is not a number", "Tally.ini", tally_line("DAY", "nan")},
        {"a length in Tally.ini not offered", "Tally.ini", tally_line("GAMELENGTH", "31")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        ASSERT_TRUE(Save_Game(g()));
        // The save is taken apart, altered and put together again with the game's own functions,
        // so that it is well formed in everything but the one number under test.
        Value_Map map = *parse_protected_map(*g().store.read(globals_sav));
        std::string tally;
        const auto copy_lines = g().store.read_lines("Tally.ini.sav");
        ASSERT_TRUE(copy_lines);
        for (const std::string& line : *copy_lines) tally += *base64_decode(line) + "\n";
        c.edit(map, tally);
        std::vector<std::string> encoded;
        for (const std::string& line : split_lines(tally)) encoded.push_back(base64_encode(line));
        ASSERT_TRUE(g().store.write_lines("Tally.ini.sav", encoded));
        // The map holds the digest of each copy, so it is renewed after the copy is rewritten and
        // before the map is saved. In another order the load would refuse the save for a wrong
        // digest and the range checks would not be reached.
        map["copy Tally.ini"] = g().store.sha1_hex("Tally.ini.sav");
        ASSERT_TRUE(save_protected_map(g().store, globals_sav, map));

        next_run();
        load();
        const auto& told = f().dialogs().messages();
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told[told.size() - 2], "Sorry, no such save file:" + std::string(c.file) +
                                             ".sav exists. Files are corrupted. Game over, man.");
        EXPECT_EQ(f().rt().screen(), "rm_login");
        // The start-up pass that follows the restart has made a fresh account; nothing of the save is in it.
        const Game_State& st = g().state;
        // Comparisons with a value that is not a number are false, so this fails for NaN as well
        // as for 5 or 2.5.
        EXPECT_TRUE(st.difficulty >= 1 && st.difficulty <= 4 && st.difficulty == std::floor(st.difficulty));
        EXPECT_TRUE(st.length == 30 && st.cash == 20000 && st.pockets == 0 && st.stash == 0) << st.cash;
        EXPECT_TRUE(std::isfinite(st.debt));
        EXPECT_EQ(f().ini("Tally.ini", "TALLY", "CASH"), "20000");
        EXPECT_FALSE(Saved_Game_Exists(g())) << "it was set aside";
        // The clock is not fixed in this test, so the folder's exact name is unknown. Directories
        // are removed by kind instead, to let the next case start without a set-aside save.
        for (const auto& entry : std::filesystem::directory_iterator(g().store.writable_folder()))
            if (entry.is_directory()) std::filesystem::remove_all(entry.path());
    }
    // Sound numbers, at their edges, load.
    play();
    put(tally_ini, tally_section, "CASH", 0);
    // The length is held twice, in Tally.ini and in the saved state. Both are set to 365 so that
    // the save agrees with itself.
    put(tally_ini, tally_section, "GAMELENGTH", 365);
    g().state.cash = 0;
    g().state.difficulty = 4;
    g().state.length = 365;
    ASSERT_TRUE(Save_Game(g()));
    next_run();
    load();
    EXPECT_EQ(f().rt().screen(), "rm_main_cities") << f().dialogs().last_message();
    EXPECT_EQ(g().state.difficulty, 4);
    EXPECT_EQ(g().state.length, 365);
}

TEST_F(Save_Load, QuittingWithASaveEndsTheProgramAndTheSaveLoadsAndSavesAgain) {
    play();
    put(tally_ini, tally_section, "DAY", 7);
    // The answer is given in advance because the question is asked and answered within the click.
    f().h().answer_yes();
    ASSERT_TRUE(f().h().click("But_Quit"));
    EXPECT_EQ(f().dialogs().log().front(), "question: Do you want to save your game?");
    EXPECT_TRUE(f().rt().ended());
    EXPECT_TRUE(f().dialogs().messages().empty()) << "a save on the way out says nothing";
    // Quitting clears the working files and leaves only the save copies, so day 7 in the next run
    // has to come from the save.
    EXPECT_FALSE(g().store.has_working_copy("Tally.ini"));
    EXPECT_TRUE(Saved_Game_Exists(g()));

    next_run();
    load();
    EXPECT_EQ(f().rt().screen(), "rm_main_cities");
    EXPECT_EQ(f().state().day, 7);
    // The program ended right after this save, yet the loaded game must count as still running.
    EXPECT_EQ(f().state().game_ended, 0);
    ASSERT_TRUE(f().h().click("But_Save"));
    EXPECT_EQ(f().dialogs().last_message(), "Save Complete.");
    EXPECT_TRUE(g().store.has_working_copy("Tally.ini")) << "play goes on";
}

TEST_F(Save_Load, QuittingWithoutASaveKeepsTheOldOne) {
    play();
    stamp(1);
    ASSERT_TRUE(Save_Game(g()));
    stamp(2);
    f().h().answer_no();
    ASSERT_TRUE(f().h().click("But_Quit"));
    EXPECT_TRUE(f().rt().ended());
    next_run();
    load();
    // The working file already said 2000 when the player quit. Getting 1000 back shows that
    // declining the save left the copies of generation 1 untouched.
    EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), 1000);
}

TEST_F(Save_Load, TwoSavesAverageTheStashPrice) {
    play();
    put(products_ini, stash_paids_section, "0", 100);
    put(products_ini, stash_paids_section, "1", 50);
    ASSERT_TRUE(Save_Game(g()));
    EXPECT_EQ(f().state().total_price, 75);
    ASSERT_TRUE(Save_Game(g()));
    // The first save gives (100 + 50) / 2 = 75, with the slots paid 0 left out of the count. The
    // second starts from that 75 and not from zero: (75 + 100 + 50) / 2 = 112.5.
    EXPECT_EQ(f().state().total_price, 112.5);
}

TEST_F(Save_Load, ASaveResumesOnTheScreenItWasMadeOn) {
    // The bank is still being built, so its stand-in is shown; the save remembers the bank all the same.
    g().state.cur_cty = "Pasadena";
    g().rt().goto_screen("rm_bank");
    f().h().frames(1);
    ASSERT_TRUE(Save_Game(g()));
    EXPECT_EQ(f().ini("Tally.ini", "TALLY", "CUR_ROOM"), "rm_bank");
    next_run();
    load();
    EXPECT_EQ(f().rt().last_requested_screen(), "rm_bank");
    EXPECT_EQ(f().state().cur_cty, "Pasadena");
}

TEST_F(Save_Load, WithoutASaveTheLoadButtonDoesNothing) {
    load();
    EXPECT_EQ(f().rt().screen(), "rm_login");
    EXPECT_TRUE(g().store.has_working_copy("Tally.ini")) << "the working files stay";
}

TEST_F(Save_Load, ALoadKeepsTheSavedSettingsOverThePickersAndSetsTheRate) {
    play();
    g().state.difficulty = 4;
    g().state.level = "Ascetic Holy Man";
    g().state.length = 365;
    put(tally_ini, tally_section, "GAMELENGTH", 365);
    ASSERT_TRUE(Save_Game(g()));
    next_run();
    // A pick on the title screen, then the load: the save's settings win.
    ASSERT_TRUE(f().h().click("ui_combobox"));
    f().h().click_at(200, 231 + 14);
    f().h().frames(8);
    // Shows that the pick really changed the difficulty, so the 4 after the load is the save's
    // value winning and not a click that missed.
    EXPECT_EQ(f().state().difficulty, 1);
    load();
    EXPECT_EQ(f().state().difficulty, 4);
    EXPECT_EQ(f().state().level, "Ascetic Holy Man");
    EXPECT_EQ(f().state().length, 365);
    // The test sets no rate itself. The load has to derive it from difficulty 4, or the game would
    // go on with the rate of the pick.
    EXPECT_EQ(f().state().vigorish, 0.09);
    EXPECT_EQ(f().state().loan_due_date, 10);
}

}  // namespace
}  // namespace zv
