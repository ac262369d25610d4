// Saving, quitting and loading as a player does it: the real buttons where there are some, the files read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/dialogs/dialog_box.h"
#include "engine/store/base64.h"
#include "engine/store/ini_file.h"
#include "engine/store/protected_map.h"
#include "frontend/rm_login.h"
#include "market/market_roll.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/boot.h"
#include "state/save_check.h"
#include "state/save_load.h"
#include "state/screen_names.h"
#include "state/tally.h"
#include "support/game_fixture.h"
#include "support/shots.h"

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
        // The opening thought is its own test's; here it would be the first box of every run.
        g().state.msg_ok = 0;
        g().rt().goto_screen("rm_main_cities");
        f().h().frames(1);
    }
    void put(std::string_view file, std::string_view section, std::string_view key, double v) {
        ASSERT_TRUE(Guarded_Ini_Open(g(), file));
        g().ini.write_number(section, key, v);
        ASSERT_TRUE(Guarded_Ini_Close(g(), file));
    }
    // Stamps a generation into two files and a saved field, so a mix of two saves shows.
    void stamp(double generation) {
        put(tally_ini, tally_section, "CASH", generation * 1000);
        put(products_ini, stash_paids_section, "7", generation);
        put(club_ini, "Log", "gen", generation);
        g().state.cash = generation * 1000;
        g().state.bail = generation;
    }
    void load() {
        ASSERT_TRUE(f().h().click("But_Load_Game"));
        f().h().frames(2);
    }
    double file_number(const std::string& file, const std::string& section, const std::string& key) {
        return std::stod(f().ini(file, section, key).value_or("-1"));
    }

    // Declared before run, so it exists when the constructor starts the first run and is destroyed
    // after the last one. The kept folder lies inside it and must outlive the runs.
    Game_Fixture folder{Game_Fixture::Options{.start = false}};
    std::unique_ptr<Game_Fixture> run;
};

// Ten game files and the ledger: their new copies, Glob.dat, the rename that commits, the eleven renames.
constexpr int pending_writes = 11, commit_boundary = 12, boundaries = 24;

TEST_F(Save_Load, ASaveCutShortAtAnyFileLoadsAsTheOldSaveOrTheNewNeverAMix) {
    for (int cut = 0; cut < boundaries; ++cut) {
        play();
        stamp(1);
        ASSERT_TRUE(Save_Game(g()));
        stamp(2);
        int seen = 0;
        std::string cut_at;
        EXPECT_FALSE(Save_Game(g(), [&](std::string_view file) {
            if (seen++ < cut) return true;
            cut_at = std::string(file);
            return false;
        }));
        next_run();
        load();
        ASSERT_EQ(f().rt().screen(), "rm_main_cities") << cut_at << " " << f().dialogs().last_message();
        const double want = cut <= commit_boundary ? 1 : 2;
        EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), want * 1000) << "cut before " << cut_at;
        EXPECT_EQ(file_number("Products.ini", "DopesStashPaids", "7"), want) << "cut before " << cut_at;
        EXPECT_EQ(file_number("Club.ini", "Log", "gen"), want) << "cut before " << cut_at;
        EXPECT_EQ(f().state().bail, want) << "cut before " << cut_at;
        EXPECT_EQ(seen, cut + 1) << "every boundary is reached";
    }
    static_assert(pending_writes < commit_boundary);
}

// Whatever a save cut short left in the folder is gone at the next start, and what it had made whole stays.
TEST_F(Save_Load, TheNextStartRemovesWhatACutShortSaveLeft) {
    const auto leftovers = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(g().store.writable_folder())) {
            const std::string name = e.path().filename().string();
            if (name.find(".zvtmp-") != std::string::npos || name.ends_with(".sav.new") || name == "Glob.dat")
                found.push_back(name);
        }
        return found;
    };
    for (int cut = 0; cut < boundaries; ++cut) {
        SCOPED_TRACE(cut);
        play();
        stamp(1);
        ASSERT_TRUE(Save_Game(g()));
        stamp(2);
        int seen = 0;
        Save_Game(g(), [&](std::string_view file) {
            if (seen++ < cut) return true;
            // A kill inside the write of this file leaves its temporary file.
            f().put_working("." + std::string(file) + ".zvtmp-k1ll3d0000", "half");
            return false;
        });
        next_run();
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        load();
        ASSERT_EQ(f().rt().screen(), "rm_main_cities") << f().dialogs().last_message();
        EXPECT_EQ(file_number("Tally.ini", "TALLY", "CASH"), cut <= commit_boundary ? 1000 : 2000);
        // The next save and quit leaves nothing behind either.
        f().h().answer_yes();
        ASSERT_TRUE(f().h().click("But_Quit"));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        next_run();
    }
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

// The decoded text of a save copy, and the copy written back from it with its digest in the map redone,
// as a faulty writer or a careful hand would leave it: the digests all match.
std::string copy_text(Game& g, std::string_view file) {
    std::string text;
    for (const std::string& line : g.store.read_lines(save_copy_name(file)).value_or(std::vector<std::string>{}))
        text += *base64_decode(line) + "\n";
    return text;
}
void rewrite_copy(Game& g, Value_Map& map, std::string_view file, const std::string& text) {
    std::vector<std::string> encoded;
    for (const std::string& line : split_lines(text)) encoded.push_back(base64_encode(line));
    ASSERT_TRUE(g.store.write_lines(save_copy_name(file), encoded));
    map["copy " + std::string(file)] = g.store.sha1_hex(save_copy_name(file));
}
std::string with_key(const std::string& text, std::string_view section, const char* key, const char* value) {
    Ini_Doc doc = Ini_Doc::parse(text);
    doc.set(section, key, value);
    return doc.serialize();
}

// A save that a game could not have left, even with every digest right, is refused as a damaged one: the
// player is told which file failed, the save is moved aside whole, and nothing of it is used.
TEST_F(Save_Load, ASaveHoldingWhatNoGameLeavesIsRefusedNamingTheFileAndSetAside) {
    using Edit = std::function<void(Game&, Value_Map&)>;
    struct Case {
        const char* what;
        const char* named;  // the file the message names
        Edit edit;
    };
    const auto field = [](const char* name, Map_Value v) { return [=](Game&, Value_Map& m) { m[name] = v; }; };
    const auto key_in = [](std::string_view file, std::string_view section, const char* key, const char* value) {
        return [=](Game& g, Value_Map& m) { rewrite_copy(g, m, file, with_key(copy_text(g, file), section, key, value)); };
    };
    const auto line = [&](std::string_view file, const char* key, const char* value) {
        return key_in(file, tally_section, key, value);
    };
    const auto emptied = [](std::string_view file) { return [=](Game& g, Value_Map& m) { rewrite_copy(g, m, file, ""); }; };
    const Case cases[] = {
        {"an empty Tally.ini", "Tally.ini", emptied(tally_ini)},
        {"a room that does not exist", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_bogus")},
        {"the stand-in screen", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_starting")},
        {"the death screen", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_death")},
        {"the game-over screen", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_game_over")},
        {"the title screen", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_login")},
        {"the jail, which hides Save", "Tally.ini", line(tally_ini, "CUR_ROOM", "rm_jail")},
        {"no room", "Tally.ini", line(tally_ini, "CUR_ROOM", "")},
        {"a place that is not one of the twelve", "Tally.ini", line(tally_ini, "CUR_CTY", "Nowhere")},
        {"the placeholder place", "Tally.ini", line(tally_ini, "CUR_CTY", "Giggity")},
        {"a vehicle the lot never sold", "Tally.ini", line(tally_ini, "TRANSPORT", "99")},
        {"half a weapon", "Tally.ini", line(tally_ini, "WEAPON", "1.5")},
        {"clothing below the first", "Tally.ini", line(tally_ini, "THREADS", "-1")},
        {"day 0", "Tally.ini", line(tally_ini, "DAY", "0")},
        {"day 500 of 30", "Tally.ini", line(tally_ini, "DAY", "500")},
        {"a day that is not a number", "Tally.ini", line(tally_ini, "DAY", "nan")},
        {"a length not offered", "Tally.ini", line(tally_ini, "GAMELENGTH", "31")},
        {"a whole day's hours left over", "Tally.ini", line(tally_ini, "HOURS", "8")},
        {"a negative bank", "Tally.ini", line(tally_ini, "BANK", "-5")},
        {"a negative debt", "Tally.ini", line(tally_ini, "DEBT", "-1")},
        {"a stash the slots do not hold", "Tally.ini", line(tally_ini, "STASH", "50")},
        {"an empty Products.ini", "Products.ini", emptied(products_ini)},
        {"a stash slot below 0", "Products.ini", key_in(products_ini, stash_pounds_section, "0", "-2")},
        {"an empty Stock.ini", "Stock.ini", emptied(stock_ini)},
        {"an empty City.ini", "City.ini", emptied(city_ini)},
        {"an empty County.ini", "County.ini", emptied(county_ini)},
        {"a bank with no log behind it", "Transactions.dat", line(tally_ini, "BANK", "100")},
        {"a log line that does not parse", "Transactions.dat", emptied(transactions_dat)},
        {"difficulty 5", "Glob.dat", field("difficulty", 5.0)},
        {"difficulty 2.5", "Glob.dat", field("difficulty", 2.5)},
        {"a saved length not offered", "Glob.dat", field("length", 45.0)},
        {"a saved day past the length", "Glob.dat", field("day", 100.0)},
        {"no lives", "Glob.dat", field("lives", 0.0)},
        {"four lives", "Glob.dat", field("lives", 4.0)},
        {"health above full", "Glob.dat", field("health", 150.0)},
        {"a flag of 2", "Glob.dat", field("cooperate", 2.0)},
        {"negative pockets", "Glob.dat", field("pockets", -3.0)},
        {"negative stash", "Glob.dat", field("stash", -0.5)},
        {"cash not a number", "Glob.dat", field("cash", std::nan(""))},
        {"an endless debt", "Glob.dat", field("debt", HUGE_VAL)},
        {"an ATM that goes back nowhere", "Glob.dat", field("atm_return_room", std::string("rm_death"))},
        {"Glob.dat.sav missing", "Glob.dat", [](Game& g, Value_Map&) { g.store.remove(globals_sav); }},
        {"a folder where Glob.dat.sav belongs", "Glob.dat",
         [](Game& g, Value_Map&) {
             g.store.remove(globals_sav);
             std::filesystem::create_directories(g.store.working_path(globals_sav) / "in the way");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        ASSERT_TRUE(Save_Game(g()));
        Value_Map map = *parse_protected_map(*g().store.read(globals_sav));
        c.edit(g(), map);
        const bool has_map = g().store.has_working_copy(globals_sav);
        if (has_map) {
            ASSERT_TRUE(save_protected_map(g().store, globals_sav, map));
        }
        std::vector<std::string> kept;
        for (const Saved_File& f : saved_files()) kept.push_back(copy_text(g(), f.name));

        next_run();
        g().engine.clock.set_now({{2027, 3, 9}, 7, 5, 0});
        ASSERT_TRUE(Saved_Game_Exists(g())) << "the title screen offers it, so the player hears what is wrong";
        load();
        const auto& told = f().dialogs().messages();
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told[told.size() - 2], "Sorry, no such save file:" + std::string(c.named) +
                                             ".sav exists. Files are corrupted. Game over, man.");
        const std::filesystem::path aside = g().store.writable_folder() / "Damaged save 2027-03-09 07.05.00";
        EXPECT_EQ(told.back(), literal_text("The damaged save was moved to " + aside.string() + "."));
        if (&c == &cases[0] || &c == &cases[std::size(cases) - 2]) {
            f().h().frames(1);
            const std::string name = &c == &cases[0] ? "load_refused_tally" : "load_refused_no_glob";
            EXPECT_TRUE(test::shot_of_message(g().canvas(), told[told.size() - 2], name + ".png"));
            EXPECT_TRUE(test::shot_of_message(g().canvas(), told.back(), name + "_moved.png"));
        }
        for (std::size_t k = 0; k < saved_files().size(); ++k) {
            std::ifstream in(aside / save_copy_name(saved_files()[k].name), std::ios::binary);
            std::string text;
            for (std::string l; std::getline(in, l);) text += *base64_decode(l) + "\n";
            EXPECT_EQ(text, kept[k]) << saved_files()[k].name << " is kept as it was";
        }
        EXPECT_EQ(std::filesystem::is_regular_file(aside / "Glob.dat.sav"), has_map);
        EXPECT_EQ(f().rt().screen(), "rm_login");
        // The start-up pass that follows the restart has made a fresh account; nothing of the save is in it.
        EXPECT_EQ(f().ini("Tally.ini", "TALLY", "CASH"), "20000");
        EXPECT_EQ(f().ini("Tally.ini", "TALLY", "CUR_ROOM"), "rm_main_cities");
        EXPECT_EQ(g().state.lives, 3);
        EXPECT_FALSE(Saved_Game_Exists(g())) << "it was set aside";
        for (const auto& entry : std::filesystem::directory_iterator(g().store.writable_folder()))
            if (entry.is_directory()) std::filesystem::remove_all(entry.path());
    }
}

// What an earlier version wrote, at the edges a game reaches: the map without the two fields added later,
// cash below nothing after a court's fine, the last day, one life, no health to speak of, the bank.
TEST_F(Save_Load, AnOlderSaveAtTheEdgesAGameReachesStillLoads) {
    g().state.cur_cty = "Trinity Co.";
    g().rt().goto_screen("rm_bank");
    f().h().frames(1);
    put(tally_ini, tally_section, "CASH", -312.5);
    put(tally_ini, tally_section, "DAY", 30);
    put(tally_ini, tally_section, "HOURS", 7);
    put(tally_ini, tally_section, "DEBT", 0);
    put(tally_ini, tally_section, "GAMELENGTH", 30);
    Game_State& s = g().state;
    s.cash = -312.5;
    s.day = 30;
    s.lives = 1;
    s.health = 0.5;
    s.difficulty = 4;
    s.level = "Midnight Toker";  // a name older versions could leave beside another number
    s.trans_value = -900;
    ASSERT_TRUE(Save_Game(g()));
    Value_Map map = *parse_protected_map(*g().store.read(globals_sav));
    map.erase("loan_due_date");
    map.erase("atm_return_room");
    ASSERT_TRUE(save_protected_map(g().store, globals_sav, map));

    next_run();
    load();
    EXPECT_TRUE(f().dialogs().messages().empty()) << f().dialogs().last_message();
    EXPECT_EQ(f().rt().last_requested_screen(), "rm_bank");
    EXPECT_EQ(f().state().cash, -312.5);
    EXPECT_EQ(f().state().lives, 1);
    EXPECT_EQ(f().state().cur_cty, "Trinity Co.");
    EXPECT_EQ(f().state().loan_due_date, 10) << "missing, it keeps its start value";
    EXPECT_EQ(f().state().level, "Ascetic Holy Man") << "the name follows the number";
}

// A copy only later versions write is optional: a save without it is whole; one that lists it needs it.
TEST_F(Save_Load, AnOptionalCopyMayBeAbsentButNotLostFromASaveThatHasIt) {
    std::vector<Saved_File> later(saved_files().begin(), saved_files().end());
    later.push_back({"Ledger.ini", true});

    play();
    ASSERT_TRUE(Save_Game(g()));  // an older version's save: no ledger
    next_run();
    f().put_working("Ledger.ini", "[Left]\nover=1\n");
    Remove_Game_Files(g());
    ASSERT_TRUE(Load_Game(g(), later)) << f().dialogs().last_message();
    EXPECT_FALSE(g().store.has_working_copy("Ledger.ini")) << "the file starts as a fresh game has it";

    play();
    f().put_working("Ledger.ini", "[Days]\n1=20000\n");
    ASSERT_TRUE(Save_Game(g(), later));
    next_run();
    Remove_Game_Files(g());
    ASSERT_TRUE(Load_Game(g(), later)) << f().dialogs().last_message();
    EXPECT_EQ(g().store.read("Ledger.ini"), "[Days]\n1=20000\n");

    g().store.remove("Ledger.ini.sav");
    next_run();
    Remove_Game_Files(g());
    EXPECT_FALSE(Load_Game(g(), later));
    const auto& told = f().dialogs().messages();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2], "Sorry, no such save file:Ledger.ini.sav exists. Files are corrupted. Game over, man.");
}

// The rooms a save may name are the screens that show Save as they open, with a game under way.
TEST_F(Save_Load, TheRoomsASaveMayNameAreTheScreensThatOfferSave) {
    std::vector<std::string> offered;
    for (const std::string& screen : g().rt().screen_names()) {
        // Start-up leads on at once; the stand-in for a screen being built is never saved on (a save names the
        // screen it stands in for).
        if (screen == rm_init || screen == rm_variables || screen == rm_splash || screen == rm_starting)
            continue;
        next_run();
        play();
        g().rt().goto_screen(screen);
        f().h().frames(1);
        if (f().rt().screen() != screen || g().engine.ended()) continue;
        const Instance* save = f().rt().first_of("But_Save", true);
        if (save && save->active()) offered.push_back(screen);
    }
    std::vector<std::string> rooms(save_rooms().begin(), save_rooms().end());
    std::sort(offered.begin(), offered.end());
    std::sort(rooms.begin(), rooms.end());
    EXPECT_EQ(offered, rooms);
}

// The ledger goes into the save and comes back whole; a save made before there was a ledger (none in its
// set) loads, its ledger starting on the day loaded; a ledger copy edited behind the game's back is refused
// like any other copy.
TEST_F(Save_Load, TheLedgerIsSavedWithTheGameAndAnOldSaveWithoutOneStillLoads) {
    play();
    g().state.day = 7;
    Ledger& l = g().ledger;
    l.first_day = 1;
    l.days.clear();
    for (int d = 1; d <= 7; ++d) l.days.push_back({d, 20000.0 + d * 1000.25, 500, 22000, 0, d * 10.0});
    l.entries = {{2, Ledger_Kind::trip, "Downtown LA to Humboldt Co.", 55, 620},
                 {3, Ledger_Kind::bought, "Purple Haze", 12000, 20},
                 {5, Ledger_Kind::encounter, "police: got away", 0, 0},
                 {6, Ledger_Kind::sold, "Purple Haze", 31000.5, 20}};
    const Ledger saved = l;
    ASSERT_TRUE(Save_Game(g()));
    next_run();
    load();
    EXPECT_EQ(f().rt().screen(), "rm_main_cities") << f().dialogs().messages().front();
    EXPECT_EQ(g().ledger, saved) << ledger_text(g().ledger);

    // An old save: its map lists no ledger copy.
    Value_Map map = *parse_protected_map(*g().store.read(globals_sav));
    ASSERT_EQ(map.erase("copy Ledger.dat"), 1u);
    ASSERT_TRUE(save_protected_map(g().store, globals_sav, map));
    g().store.remove("Ledger.dat.sav");
    next_run();
    load();
    EXPECT_EQ(f().rt().screen(), "rm_main_cities") << "a save without a ledger is whole";
    EXPECT_EQ(g().ledger.first_day, 7);
    EXPECT_TRUE(g().ledger.entries.empty());

    // A ledger copy changed after the save.
    ASSERT_TRUE(Save_Game(g()));
    f().put_working("Ledger.dat.sav", *g().store.read("Ledger.dat.sav") + base64_encode("sold\t7\t1e9\t1\tAir") + "\n");
    next_run();
    load();
    const auto& told = f().dialogs().messages();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2], "Sorry, no such save file:Ledger.dat.sav exists. Files are corrupted. Game over, man.");
    EXPECT_EQ(f().rt().screen(), "rm_login");
    for (const auto& entry : std::filesystem::directory_iterator(g().store.writable_folder()))
        if (entry.path().filename().string().rfind("Damaged save", 0) == 0) std::filesystem::remove_all(entry.path());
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
