// A disk that fails under the game: every open, write, fsync and rename of a Buy, a Save, a Load and a New
// Game is made to fail in turn, and a full disk is tried too. After each fault the player has been told in
// one plain message what failed (never that a file is corrupt), every file on disk is one the fault-free run
// also had, and the last good save still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/store/atomic_file.h"
#include "engine/store/file_faults.h"
#include "engine/store/temp_folder.h"
#include "market/location_screens.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/save_load.h"
#include "support/game_fixture.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::Game_Fixture;

// Every file under the writable folder by its path there; the temporary files of writes under way are left
// out, since the checks below want none of them once a write is over.
using Files = std::map<std::string, std::string>;

Files files_in(const fs::path& folder) {
    Files out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || is_atomic_temp_name(it->path().filename().string())) continue;
        out[fs::relative(it->path(), folder).string()] = read_file(it->path()).value_or("<unreadable>");
    }
    return out;
}

bool temp_files_left(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (is_atomic_temp_name(it->path().filename().string())) return true;
    return false;
}

constexpr double first_save_cash = 10000, second_cash = 9000;

struct Scenario {
    const char* name;
    // From the state the preparation leaves to the moment just before the action: on the same run, or on
    // the next start of the program.
    bool on_next_start;
    std::function<void(Game_Fixture&)> act;
};

const Scenario scenarios[] = {
    {"Buy", false,
     [](Game_Fixture& f) {
         // The player chooses the first strain of the market list, then buys.
         for (Instance* i : f.rt().instances_of("ui_listbox_ext_Diner"))
             if (auto* l = static_cast<ui_listbox_ext_Diner*>(i); l->uiCustomDrawScript == market_routine) l->itemindex = 0;
         f.h().frames(1);
         f.h().answer("5");
         f.h().click("But_Buy");
         f.h().frames(2);
     }},
    {"Save", false,
     [](Game_Fixture& f) {
         f.h().click("But_Save");
         f.h().frames(1);
     }},
    {"Load", true,
     [](Game_Fixture& f) {
         f.h().click("But_Load_Game");
         f.h().frames(3);
     }},
    {"New Game", true,
     [](Game_Fixture& f) {
         f.h().click("But_New_Game");
         f.h().frames(170);
     }},
};

struct Tally {
    int runs = 0, failed = 0, messages = 0, went_on = 0, files = 0, loads = 0;
};

class File_Fault_Sweep : public ::testing::Test {
  protected:
    fs::path folder() const { return root.path() / "kept"; }

    void start_run(bool fresh_game) {
        run.reset();
        Game_Fixture::Options o;
        o.writable = folder();
        o.start = false;
        run = std::make_unique<Game_Fixture>(o);
        if (fresh_game) run->put_working(std::string(newgame_dat), "\n");
        run->start();
        run->boot();
        run->h().frames(2);
        run->state().msg_ok = 0;
    }
    void put(std::string_view file, const std::string& section, const std::string& key, double value) {
        ASSERT_TRUE(Guarded_Ini_Open(run->g(), file));
        run->g().ini.write_number(section, key, value);
        ASSERT_TRUE(Guarded_Ini_Close(run->g(), file));
    }

    // A game in Humboldt with a strain on offer and a save of it; then the cash changes, so that the next
    // save differs from the last one.
    void prepare(const Scenario& s) {
        fs::remove_all(folder());
        start_run(true);
        Guarded_Ini_Open(run->g(), tally_ini);
        run->g().ini.write_string("TALLY", "CUR_CTY", "Humboldt Co.");
        Guarded_Ini_Close(run->g(), tally_ini);
        run->state().cur_cty = "Humboldt Co.";
        put(tally_ini, "TALLY", "POCKETS", 20);
        put(tally_ini, "TALLY", "CASH", first_save_cash);
        run->rt().goto_screen("rm_main_counties");
        run->h().frames(2);
        put(products_ini, "DopesCurLocPrices", "0", 1000);
        put(products_ini, "DopesCurLocPounds", "0", 30);
        ASSERT_TRUE(Save_Game(run->g()));
        put(tally_ini, "TALLY", "CASH", second_cash);
        if (s.on_next_start) {
            run->g().rt().end_program();
            run->h().frames(1);
            start_run(false);
            ASSERT_EQ(run->rt().screen(), "rm_login");
        } else {
            run->rt().goto_screen("rm_main_counties");
            run->h().frames(2);
        }
    }

    // The fault-free action: how many of each operation it makes, and every state each file passes through.
    std::map<File_Op, int> reference(const Scenario& s, std::map<std::string, std::set<std::string>>& seen) {
        prepare(s);
        const fs::path where = folder();
        auto note = [&](const Files& now) {
            for (const auto& [name, bytes] : now) seen[name].insert(bytes);
        };
        note(files_in(where));
        File_Faults& faults = run->g().store.faults();
        faults.clear();
        faults.watch([&](File_Op) { note(files_in(where)); });
        s.act(*run);
        note(files_in(where));
        std::map<File_Op, int> counts;
        for (File_Op op : all_file_ops) counts[op] = faults.count(op);
        faults.clear();
        EXPECT_TRUE(run->dialogs().messages().empty() ||
                    run->dialogs().last_message().find("cannot") == std::string::npos)
            << s.name << " fails without a fault: " << run->dialogs().last_message();
        return counts;
    }

    // One fault: what the player was told, what is on disk, and whether the last good save still loads.
    void trial(const Scenario& s, const std::map<std::string, std::set<std::string>>& seen,
               const std::function<void(File_Faults&)>& arm, const std::string& what) {
        SCOPED_TRACE(std::string(s.name) + ", " + what);
        prepare(s);
        const std::size_t told_before = run->dialogs().messages().size();
        const Files before = files_in(folder());
        File_Faults& faults = run->g().store.faults();
        faults.clear();
        arm(faults);
        s.act(*run);
        ++tally.runs;
        const int failed = faults.failures();
        tally.failed += failed;
        faults.clear();

        std::vector<std::string> told(run->dialogs().messages().begin() + static_cast<long>(told_before),
                                      run->dialogs().messages().end());
        for (const std::string& m : told) {
            EXPECT_EQ(m.find("corrupt"), std::string::npos) << "a failing disk is not a corrupt file: " << m;
        }
        const bool stopped = run->g().engine.ended() || run->rt().screen() == "rm_init";
        if (stopped) {
            ASSERT_EQ(told.size(), 1u) << "one message says why the game stopped";
            EXPECT_NE(told[0].find("cannot"), std::string::npos) << told[0];
            EXPECT_TRUE(told[0].find(".ini") != std::string::npos || told[0].find(".dat") != std::string::npos ||
                        told[0].find(".sav") != std::string::npos)
                << "the message names the file: " << told[0];
            ++tally.messages;
        } else {
            ++tally.went_on;
            EXPECT_TRUE(told.empty() || told.back().find("cannot") == std::string::npos) << told.back();
        }
        EXPECT_FALSE(temp_files_left(folder())) << "a failed write leaves no temporary file";

        const Files after = files_in(folder());
        for (const auto& [name, bytes] : after) {
            ++tally.files;
            auto b = before.find(name);
            if (b != before.end() && b->second == bytes) continue;
            auto it = seen.find(name);
            EXPECT_TRUE(it != seen.end() && it->second.count(bytes)) << name << " is neither old nor new";
        }

        // The player starts the program again and loads. A save whose files are all as they were loads as
        // the one the preparation made, which the first trial to leave it so has shown loads.
        bool save_as_before = true;
        for (const auto& [name, bytes] : before)
            if (name.find(".sav") != std::string::npos) {
                auto a = after.find(name);
                save_as_before = save_as_before && a != after.end() && a->second == bytes;
            }
        for (const auto& [name, bytes] : after)
            save_as_before = save_as_before && (name.find(".sav") == std::string::npos || before.count(name));
        if (save_as_before && untouched_save_loaded) return;
        untouched_save_loaded = untouched_save_loaded || save_as_before;
        start_run(false);
        if (run->rt().screen() != "rm_login") {
            run->rt().goto_screen("rm_login");
            run->h().frames(2);
        }
        ASSERT_TRUE(run->h().click("But_Load_Game"));
        run->h().frames(3);
        ++tally.loads;
        EXPECT_EQ(run->rt().screen(), "rm_main_counties") << "the last good save loads: "
                                                          << run->dialogs().last_message();
        EXPECT_TRUE(run->state().cash == first_save_cash || run->state().cash == second_cash) << run->state().cash;
        EXPECT_EQ(run->ini("Tally.ini", "TALLY", "CUR_CTY"), "Humboldt Co.");
    }

    void sweep(const Scenario& s) {
        std::map<std::string, std::set<std::string>> seen;
        const auto counts = reference(s, seen);
        for (File_Op op : all_file_ops) {
            EXPECT_GT(counts.at(op), 0) << s.name << " makes no " << file_op_name(op);
            for (int n = 1; n <= counts.at(op); ++n)
                trial(
                    s, seen, [&](File_Faults& f) { f.fail_nth(op, n); },
                    std::string(file_op_name(op)) + " " + std::to_string(n) + " fails");
        }
        trial(s, seen, [](File_Faults& f) { f.disk_full(); }, "the disk is full");
    }

    void sweep_and_report(const Scenario& s) {
        sweep(s);
        std::cout << "[ sweep    ] " << s.name << ": " << tally.runs << " runs, " << tally.failed
                  << " operations failed, " << tally.messages << " stopped with a message, " << tally.went_on
                  << " went on, " << tally.files << " files checked whole, " << tally.loads
                  << " loads of the save\n";
    }

    test::Temp_Folder root;
    std::unique_ptr<Game_Fixture> run;
    Tally tally;
    bool untouched_save_loaded = false;
};

// One test a scenario, so that they run side by side.
TEST_F(File_Fault_Sweep, ABuy) { sweep_and_report(scenarios[0]); }
TEST_F(File_Fault_Sweep, ASave) { sweep_and_report(scenarios[1]); }
TEST_F(File_Fault_Sweep, ALoad) { sweep_and_report(scenarios[2]); }
TEST_F(File_Fault_Sweep, ANewGame) { sweep_and_report(scenarios[3]); }

}  // namespace
}  // namespace zv
