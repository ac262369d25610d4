/*
 * Drives the game through its whole life on a throwaway folder: start-up, the splash, a new game
 * and the program's end. Start-up either stops at the title screen or, when Newg.dat is present,
 * goes on into the game; New_Game writes that marker, drops the old game's files and shows the
 * splash, which leads back into the start-up pass. The tests share no state, as each builds its
 * own Game_Fixture, and those that need files in place beforehand hold the start back until they
 * are written. Screen changes are requests carried out on a later frame, so many checks run frames
 * first or look at the last requested screen instead.
 */
#include "state/boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "assets/sounds.h"
#include "engine/runtime/number_text.h"
#include "market/market_roll.h"
#include "engine/store/protected_map.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "support/game_fixture.h"
#include "support/shots.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::Game_Fixture;

// Bytes of a literal, embedded NULs included.
template <std::size_t N>
std::string bytes(const char (&s)[N]) {
    // N counts the NUL the compiler adds, so it is left off. The length has to be passed: built
    // from the pointer alone, a literal that begins with a NUL would become an empty string.
    return std::string(s, N - 1);
}

// Follows which files get a working copy, what they hold and which account comes out of a start in
// an empty folder.
TEST(Start_Up, TheFirstStartMakesTheGamesFilesAndAsksForTheTitleScreen) {
    Game_Fixture f;
    EXPECT_EQ(f.boot(), "rm_login");
    EXPECT_EQ(f.rt().screen(), "rm_login");

    for (const char* name : {"Start.ini", "Hiscore.dat", "Tally.ini", "City.ini", "County.ini", "Transactions.dat",
                             "Products.ini"})
        EXPECT_TRUE(f.g().store.has_working_copy(name)) << name;
    for (const char* name : {"Stock.ini", "Real.ini", "Diner.ini", "Clinic.ini", "Club.ini", "Newg.dat"})
        EXPECT_FALSE(f.g().store.has_working_copy(name)) << name << " is read from the shipped folder";

    EXPECT_EQ(f.g().store.read("Transactions.dat"), "0|0|\n");
    // An empty value is not the same as a missing key: rows 0 to 11 must be there and blank, while
    // key 12 must give nullopt.
    for (const char* s : {"City", "Units", "Price"})
        for (int k = 0; k < 12; ++k) EXPECT_EQ(f.ini("City.ini", s, std::to_string(k)), "") << s << k;
    for (const char* s : {"Counties", "Units", "Cost"}) EXPECT_EQ(f.ini("County.ini", s, "11"), "") << s;
    EXPECT_EQ(f.ini("County.ini", "Counties", "12"), std::nullopt);
    auto hiscores = load_protected_map(f.g().store, "Hiscore.dat");
    EXPECT_TRUE(hiscores.ok());
    EXPECT_TRUE(hiscores.values.empty());

    // Start-up makes the new game's account, so the money is there before any screen shows it.
    const Game_State& s = f.state();
    EXPECT_EQ(s.cash, 20000);
    EXPECT_EQ(s.debt, 25000);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.cur_cty, "Downtown LA");
    EXPECT_EQ(s.player_name, "Strawberry");
    for (const char* d : {"init_hash", "tally_hash", "products_hash", "city_hash", "county_hash", "trans_hash"})
        EXPECT_EQ(f.g().field(d)->size(), 40u) << d;
    // Shipped files the pass did not touch wait for their first guarded open.
    for (const char* d : {"stock_hash", "real_hash", "diner_hash", "clinic_hash", "club_hash"})
        EXPECT_EQ(f.g().field(d), "") << d;
    EXPECT_TRUE(f.dialogs().messages().empty());
}

// Reads the rolled market back from Products.ini and holds each price and weight to its range.
TEST(Start_Up, TheFirstMarketIsRolledForEveryStrainAtFactorOne) {
    Game_Fixture f;
    f.boot();
    int strains = 0;
    // The list has no stored length; the first number without a name ends it. A gap in the
    // numbering would cut the loop short, which the minimum of 16 after it would catch if the gap
    // came early.
    for (;; ++strains) {
        auto name = f.ini("Products.ini", "Dopes", std::to_string(strains));
        if (!name) break;
        double price = std::stod(*f.ini("Products.ini", "DopesCurLocPrices", std::to_string(strains)));
        double pounds = std::stod(*f.ini("Products.ini", "DopesCurLocPounds", std::to_string(strains)));
        // The ceiling follows the strain: OG gives 1800 x 1.2 = 2160, and the check below allows
        // 60 more, so 2220 at most.
        const double top = 1800 * (name == "Bubba Kush" || name == "Jack Herrer" || name == "Sour Diesel" ||
                                           name == "Trainwreck"
                                       ? 1.25
                                       : name == "OG" ? 1.2 : name == "GrandDaddy Purp" ? 1.1 : 1);
        EXPECT_GE(price, 1000) << *name;
        EXPECT_LE(price, top + 60) << *name;
        EXPECT_GE(pounds, 1);
        EXPECT_LE(pounds, 50);
    }
    EXPECT_GE(strains, 16);
}

// A new game starts in Downtown LA, whose factor is not 1 away from the middle difficulty; the first roll
// must not take it up.
TEST(Start_Up, TheFirstPricesIgnoreTheDowntownFactorAtEveryDifficulty) {
    for (int difficulty : {1, 2, 3, 4}) {
        // Start.ini has to be in the folder before the program starts, so the fixture is built
        // without starting.
        Game_Fixture f(Game_Fixture::Options{.start = false});
        std::filesystem::create_directories(f.writable());
        f.put_working("Start.ini", "[START]\nDifficulty=" + std::to_string(difficulty) + "\nPlayer=Mo\n");
        std::vector<std::string> strains;
        while (auto name = f.ini("Products.ini", "Dopes", std::to_string(strains.size()))) strains.push_back(*name);
        ASSERT_GE(strains.size(), 16u);
        // Every pound roll, then every price roll at its base of 1000 with no extra 50.
        std::vector<std::int64_t> draws;
        // Each strain takes two numbers for its pounds and later two for its price. The queue is
        // used in order, so it must match the roll: all the pounds first, then all the prices.
        for (std::size_t i = 0; i < strains.size(); ++i) draws.insert(draws.end(), {50, 1});
        for (std::size_t i = 0; i < strains.size(); ++i) draws.insert(draws.end(), {1000, 1});
        f.h().force(draws);
        f.start();
        ASSERT_EQ(f.boot(), "rm_login");
        // Nothing left over shows that the roll drew exactly four numbers a strain, 64 for 16
        // strains. An extra or missing draw would shift every later price.
        EXPECT_EQ(f.g().random().forced_left(), 0u);
        // The expected price uses 1 for both last factors whatever the difficulty, so the four
        // runs must agree. It goes through num_text because the file holds text.
        for (std::size_t p = 0; p < strains.size(); ++p)
            EXPECT_EQ(f.ini("Products.ini", "DopesCurLocPrices", std::to_string(p)),
                      num_text(price_from_rolls(1000, strain_factor(strains[p]), 1, 1)))
                << difficulty << " " << strains[p];
        EXPECT_EQ(f.state().cur_cty, "Downtown LA") << "the place itself comes back from Tally.ini";
    }
}

// Spoils the running state, then starts a new game: what belongs to the old game is reset, while
// the chosen difficulty, its rate and the length are kept.
TEST(Start_Up, EveryPassStartsFromTheStartValues) {
    Game_Fixture f;
    f.boot();
    Game_State& s = f.state();
    s.lives = 1;
    s.health = 12;
    s.fight_cops = s.jail = s.sushi_to_go = 1;
    s.loan_due_date = 40;
    // The title screen keeps the rate in step with the difficulty.
    s.difficulty = 3;
    s.vigorish = 0.08;
    s.length = 180;
    ASSERT_TRUE(Save_Start(f.g()));
    New_Game(f.g());
    // One frame enters the splash and splash_frames_desktop see it out; the rest is slack.
    f.h().frames(splash_frames_desktop + 3);
    EXPECT_EQ(f.rt().last_requested_screen(), "rm_main_cities");
    EXPECT_EQ(s.lives, 3);
    EXPECT_EQ(s.health, 100);
    EXPECT_EQ(s.fight_cops + s.jail + s.sushi_to_go, 0);
    EXPECT_EQ(s.loan_due_date, 10);
    EXPECT_EQ(s.vigorish, 0.08) << "the chosen difficulty's rate";
    EXPECT_EQ(s.length, 180) << "a new game keeps the chosen length";
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "GAMELENGTH"), "180");

    // A program start (the restart after a bad file, here) begins at 30 days again.
    f.rt().restart_program();
    EXPECT_EQ(f.boot(), "rm_login");
    EXPECT_EQ(s.length, 30);
}

// Separates what a new game deletes, the names in game_files, from what outlives it: settings,
// high scores, the .sav files and the quotes.
TEST(New_Game, RemovesTheGameFilesLeavesTheMarkerAndShowsTheSplash) {
    Game_Fixture f;
    f.boot();
    for (const char* keep : {"Tally.ini.sav", "Glob.dat.sav", "Quotes.txt"}) f.put_working(keep, "kept\n");
    for (std::string_view name : game_files) f.put_working(std::string(name), "[X]\nworking=copy\n");

    New_Game(f.g());
    EXPECT_EQ(f.g().store.read("Newg.dat"), "\n");
    for (std::string_view name : game_files) EXPECT_FALSE(f.g().store.has_working_copy(name)) << name;
    // exists also looks in the shipped folder, unlike has_working_copy, so the file is still found
    // after its working copy is gone.
    EXPECT_TRUE(f.g().store.exists("Products.ini")) << "the shipped strain list shows through again";
    for (const char* keep : {"Start.ini", "Hiscore.dat", "Tally.ini.sav", "Glob.dat.sav", "Quotes.txt"})
        EXPECT_TRUE(f.g().store.has_working_copy(keep)) << keep;

    // New_Game only asks for the splash; the screen changes when the next frame runs.
    f.h().frames(1);
    EXPECT_EQ(f.rt().screen(), "rm_splash");
    EXPECT_TRUE(f.g().sounds.playing(Sound_Role::splash_bong));
}

// The settings must survive the file clearing and shape the new account: difficulty 3 starts with
// a debt of 28000, against 25000 on a plain first start.
TEST(New_Game, StartsInDowntownWithTheDifficultyTheTitleScreenStored) {
    Game_Fixture f;
    f.boot();
    // What the title screen's New Game does before it calls New_Game.
    f.state().difficulty = 3;
    f.state().level = "Chronic";
    f.state().length = 90;
    // The write goes between a guarded open and a guarded close, and both must succeed before
    // New_Game runs, since the start-up pass after the splash works from the stored settings.
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Start.ini"));
    f.g().ini.write_number("START", "Difficulty", 3);
    f.g().ini.write_string("START", "Level", "Chronic");
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), "Start.ini"));

    New_Game(f.g());
    f.h().frames(1 + splash_frames_desktop);
    EXPECT_EQ(f.rt().screen(), "rm_variables");
    // The start-up pass has already asked for the main screen but is itself still the current one,
    // so the two names differ here.
    EXPECT_EQ(f.rt().last_requested_screen(), "rm_main_cities");
    EXPECT_FALSE(f.g().store.exists("Newg.dat"));
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DEBT"), "28000");
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "GAMELENGTH"), "90");
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CUR_CTY"), "Downtown LA");
    EXPECT_EQ(f.ini("Start.ini", "START", "Difficulty"), "3");
    EXPECT_EQ(f.ini("Start.ini", "START", "Level"), "Chronic");
    EXPECT_EQ(f.state().cur_cty, "Downtown LA");
}

// With the marker present, start-up skips the title screen. The rate and the level name must then
// come from the difficulty in Start.ini, while the length falls back to 30.
TEST(Start_Up, AMarkerLeftByAKilledSplashLeadsStraightIntoTheGame) {
    Game_Fixture f(Game_Fixture::Options{.start = false});
    fs::create_directories(f.writable());
    f.put_working("Newg.dat", "\n");
    // The settings of the game that was being started; no title screen will name them.
    f.put_working("Start.ini", "[START]\nDifficulty=4\nPlayer=Mo\n");
    f.start();
    EXPECT_EQ(f.boot(), "rm_main_cities");
    EXPECT_FALSE(f.g().store.exists("Newg.dat"));
    EXPECT_EQ(f.state().length, 30);
    EXPECT_EQ(f.state().vigorish, 0.09) << "the debt grows at the difficulty's rate";
    EXPECT_EQ(f.state().level, "Ascetic Holy Man");
}

// Checks the shake frame by frame, and the splash's length on desktop and elsewhere.
TEST(Splash, ShakesFromFrameTwentyAndMovesOnAfterItsTime) {
    struct Case {
        bool desktop;
        int frames;
    } cases[] = {{true, 150}, {false, 144}};
    for (const Case& c : cases) {
        Game_Fixture f(Game_Fixture::Options{.desktop = c.desktop});
        f.boot();
        f.rt().goto_screen("rm_splash");
        f.h().frames(1);
        ASSERT_EQ(f.rt().screen(), "rm_splash");
        // With the entry frame this makes splash_wiggle_frames frames, the last ones without a
        // shake.
        f.h().frames(splash_wiggle_frames - 1);
        EXPECT_EQ(f.state().wiggle, 0);
        EXPECT_EQ(f.rt().view_x, 0);
        EXPECT_EQ(f.rt().view_y, 0);

        // A shaking frame draws three numbers. The first becomes view_x and the third view_y: here
        // 13 and -20, with the 20 between them leaving no trace.
        f.h().force({13, 20, -20});
        f.h().frames(1);
        EXPECT_EQ(f.state().wiggle, 1);
        EXPECT_EQ(f.rt().view_x, 13);
        EXPECT_EQ(f.rt().view_y, -20);
        f.h().force({-13, 17, 17});
        f.h().frames(1);
        EXPECT_EQ(f.rt().view_x, -13);
        EXPECT_EQ(f.rt().view_y, 17);

        // Brings the total to c.frames, counting the entry frame, the still frames and the two
        // forced ones. The splash must still be up then and gone one frame later.
        for (int i = splash_wiggle_frames + 1; i < c.frames - 1; ++i) {
            f.h().frames(1);
            EXPECT_LE(std::abs(f.rt().view_x), 13);
            EXPECT_LE(std::abs(f.rt().view_y), 20);
        }
        EXPECT_EQ(f.rt().screen(), "rm_splash") << c.frames;
        f.h().frames(1);
        EXPECT_EQ(f.rt().screen(), "rm_variables") << c.frames;
        // The view offset belongs to the runtime, not the screen, so it must be back at zero or
        // the next screen would be drawn shifted.
        EXPECT_EQ(f.rt().view_x, 0);
        EXPECT_EQ(f.rt().view_y, 0);
        EXPECT_EQ(f.state().wiggle, 0);
    }
}

// Judges the drawn pixels rather than the text calls, before the shaking starts, so the words are
// at rest.
TEST(Splash, ShowsItsWordsInGreenAcrossTheMiddle) {
    Game_Fixture f;
    f.boot();
    f.rt().goto_screen("rm_splash");
    f.h().frames(5);
    ASSERT_EQ(f.rt().screen(), "rm_splash");
    EXPECT_TRUE(f.h().screenshot(test::shot_path("rm_splash.png").string()));
    // The words sit in a band around the middle, in green, with nothing of them near the edges.
    Canvas& c = f.g().canvas();
    const std::vector<RGBA_Pixel> px = f.g().canvas().read_screen();
    // Counts clearly green pixels in rows from up to but not including to. Pixels are stored row
    // by row, hence y times the width plus x.
    auto green_in_rows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < c.width(); ++x) {
                const RGBA_Pixel& p = px[static_cast<std::size_t>(y * c.width() + x)];
                if (p.g > 200 && p.r < 80 && p.b < 80) ++n;
            }
        return n;
    };
    const int h = c.height();
    EXPECT_GT(green_in_rows(h / 2 - 30, h / 2 + 30), 1000);
    EXPECT_EQ(green_in_rows(0, h / 3), 0);
    EXPECT_EQ(green_in_rows(h * 2 / 3, h), 0);

    f.h().frames(splash_wiggle_frames);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("rm_splash_shaking.png").string()));
}

// The first draw of a shaking frame is the sideways one. A forced 14 lies outside the range it
// asks for, so the draw throws; 13 is accepted in the test above.
TEST(Splash, ShakesNoFurtherThanThirteenAcross) {
    Game_Fixture f;
    f.boot();
    f.rt().goto_screen("rm_splash");
    f.h().frames(splash_wiggle_frames);
    f.h().force({14});
    EXPECT_THROW(f.h().frames(1), Forced_Draw_Error);
}

// Ending the program clears the game in progress but keeps settings, high scores and the saved
// game, and leaves the shipped files alone.
TEST(Program_End, RemovesTheTenWorkingCopiesAndNothingElse) {
    Game_Fixture f;
    f.boot();
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    f.g().ini.write_number("TALLY", "CASH", 5);
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), "Tally.ini"));
    for (std::string_view name : game_files) f.put_working(std::string(name), "[X]\n");
    f.put_working("Tally.ini.sav", "W0FdCg==\n");

    f.rt().end_program();
    // The end is a request too, and the clean-up is checked only after a frame has carried it out.
    f.h().frames(1);
    ASSERT_TRUE(f.rt().ended());
    for (std::string_view name : game_files) EXPECT_FALSE(f.g().store.has_working_copy(name)) << name;
    for (const char* keep : {"Start.ini", "Hiscore.dat", "Tally.ini.sav"})
        EXPECT_TRUE(f.g().store.has_working_copy(keep)) << keep;
    EXPECT_TRUE(fs::exists(Game_Fixture::repo_data() / "Products.ini"));

    // The next start finds no game left over and makes a fresh account.
    Game_Fixture next(Game_Fixture::Options{.writable = f.writable()});
    // This second game runs on the same writable folder, so an account that had survived would
    // show up here instead of the fresh 20000.
    EXPECT_EQ(next.boot(), "rm_login");
    EXPECT_EQ(next.ini("Tally.ini", "TALLY", "CASH"), "20000");
}

// Only the two county names lead to the counties. The match minds upper and lower case, and an
// unknown or empty place falls back to the cities.
TEST(Back_To_Main, GoesToTheRegionOfThePlace) {
    struct Case {
        const char* place;
        const char* screen;
    } cases[] = {
        {"Trinity Co.", "rm_main_counties"}, {"Humboldt Co.", "rm_main_counties"},
        {"Manhattan Bch", "rm_main_cities"}, {"Downtown LA", "rm_main_cities"},
        {"Giggity", "rm_main_cities"},       {"", "rm_main_cities"},
        {"trinity co.", "rm_main_cities"},
    };
    Game_Fixture f;
    f.boot();
    for (const Case& c : cases) {
        f.state().cur_cty = c.place;
        Back_To_Main(f.g());
        EXPECT_EQ(f.rt().last_requested_screen(), c.screen) << c.place;
    }
}

// Creating the controller is enough to swap buttons for labels; no frame is run.
TEST(Corner_Controls, TheControllerShowsTheLabelsAndHidesTheFourButtons) {
    Game_Fixture f;
    f.boot();
    Runtime& rt = f.rt();
    std::vector<Instance*> buttons, labels;
    for (std::string_view k : game_button_kinds) buttons.push_back(&rt.create<Instance>(0, 0, k));
    for (std::string_view k : {cash_label_kind, stash_label_kind}) {
        labels.push_back(&rt.create<Instance>(0, 0, k));
        // The labels start switched off so that finding them active proves the controller did it.
        labels.back()->set_active(false);
    }
    // A button outside game_button_kinds, to show that the controller hides just the listed ones.
    Instance& other = rt.create<Instance>(0, 0, "But_Buy");

    rt.create<Game_Controls_Controller>(0, 0, f.g());
    for (Instance* b : buttons) EXPECT_FALSE(b->active()) << b->kind();
    for (Instance* l : labels) EXPECT_TRUE(l->active()) << l->kind();
    EXPECT_TRUE(other.active());

    Show_Corner_Labels(f.g(), false);
    for (Instance* l : labels) EXPECT_FALSE(l->active()) << l->kind();
}

// Damaged files of several sorts: binary bytes, broken sections, numbers too large for a double,
// missing names. Each must still reach the title screen without a message.
TEST(Start_Up, NonsenseInTheWorkingFilesNeverStopsIt) {
    // The bytes are a std::string because some cases hold NULs. One literal is split before ELF
    // because E is a hex digit and would otherwise be read as part of the \x7f escape.
    struct Case {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"Tally.ini", bytes("\0\x01\x02\xff\xfe garbage\n=\n[TALLY\nCUR_CTY\n")},
        {"Tally.ini", "[TALLY]\nCASH=1e99999\nDAY=-7\n"},
        {"Products.ini", bytes("\x7f" "ELF\x02\x01\x01\0\0\0")},
        {"Products.ini", "[Dopes]\n0=OG\n1=\n2=Kush\n[DopesCurLocPrices]\n0=99999999999999999999999\n"},
        {"Products.ini", "no sections at all\njust = words\n"},
        {"City.ini", "[City]\n0=Left over\n"},
    };
    for (const Case& c : cases) {
        Game_Fixture f(Game_Fixture::Options{.start = false});
        fs::create_directories(f.writable());
        f.put_working(c.file, c.bytes);
        f.start();
        EXPECT_EQ(f.boot(), "rm_login") << c.file;
        EXPECT_TRUE(f.dialogs().messages().empty()) << c.file;
    }
}

// An existing Tally.ini is taken as it is, even when incomplete: the missing CUR_CTY turns into
// Giggity, not Downtown LA, and the cash stays at 1.
TEST(Start_Up, ALeftOverTallyWithoutAPlaceLeavesNoPlace) {
    Game_Fixture f(Game_Fixture::Options{.start = false});
    fs::create_directories(f.writable());
    f.put_working("Tally.ini", "[TALLY]\nCASH=1\n");
    f.start();
    f.boot();
    EXPECT_EQ(f.state().cur_cty, "Giggity");
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH"), "1") << "an existing account is not replaced";
}

// City.ini is there but County.ini is not, and the two are made as a pair, so the left-over city
// row must be blank afterwards.
TEST(Start_Up, OneListMissingRemakesBoth) {
    Game_Fixture f(Game_Fixture::Options{.start = false});
    fs::create_directories(f.writable());
    f.put_working("City.ini", "[City]\n0=Left over\n");
    f.start();
    f.boot();
    EXPECT_EQ(f.ini("City.ini", "City", "0"), "");
    EXPECT_EQ(f.ini("County.ini", "Cost", "0"), "");
}

// Missing shipped files must neither stop the start nor make the guard refuse them later.
TEST(Start_Up, WithoutAnyShippedFilesItStillStarts) {
    struct Case {
        const char* what;
        bool real_only_missing;
    } cases[] = {{"no shipped folder at all", false}, {"a shipped folder without Real.ini", true}};
    for (const Case& c : cases) {
        // Never started; it only lends its temporary root as a place to build the shipped folder.
        Game_Fixture probe(Game_Fixture::Options{.start = false});
        fs::path shipped = probe.root() / "shipped";
        if (c.real_only_missing) {
            fs::copy(Game_Fixture::repo_data(), shipped);
            fs::remove(shipped / "Real.ini");
        }
        Game_Fixture f(Game_Fixture::Options{.shipped = c.real_only_missing ? shipped : probe.root() / "none"});
        EXPECT_EQ(f.boot(), "rm_login") << c.what;
        EXPECT_TRUE(f.dialogs().messages().empty()) << c.what;
        // Whatever start-up vouched for passes the guard afterwards.
        for (const char* name : {"Real.ini", "Diner.ini", "Clinic.ini", "Club.ini", "Stock.ini"}) {
            EXPECT_TRUE(Guarded_Ini_Open(f.g(), name)) << c.what << " " << name;
            // Closed each time so that the next guarded open starts with no file open.
            f.g().ini.close();
        }
        if (c.real_only_missing) {
            // An absent file gets a fixed digest of its own, so the guard can still compare it and
            // find it unchanged.
            EXPECT_EQ(f.state().real_hash, std::string(Data_Store::missing_digest));
        }
        EXPECT_EQ(f.state().diner_hash.size(), 40u) << c.what;
    }
}

// Directory iteration has no set order, so the paths are sorted to make two listings comparable.
// Names alone are compared, not contents.
std::vector<fs::path> listing(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Start_Up, AWritableFolderThatCannotBeMadeStopsWithoutWritingAnything) {
    Game_Fixture probe(Game_Fixture::Options{.start = false});
    // An ordinary file stands where a parent folder is needed, so creating the work folder beneath
    // it must fail.
    const fs::path blocker = probe.root() / "file";
    std::ofstream(blocker) << "a file where a folder should be\n";
    const auto shipped_before = listing(Game_Fixture::repo_data());

    Game_Fixture f(Game_Fixture::Options{.writable = blocker / "work", .start = false});
    EXPECT_FALSE(f.g().store.ok());
    f.start();
    // The returned screen is ignored, as the program is expected to have ended with a single
    // message.
    f.boot();
    EXPECT_TRUE(f.rt().ended());
    EXPECT_EQ(f.dialogs().messages().size(), 1u);
    // rfind with position 0 can match only at the beginning, so this checks how the message starts
    // and leaves the rest open.
    EXPECT_EQ(f.dialogs().last_message().rfind("Zorvane cannot keep its files, so it has to stop.#", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(blocker));
    EXPECT_TRUE(listing(f.root()).empty());
    EXPECT_EQ(listing(Game_Fixture::repo_data()), shipped_before);
}

}  // namespace
}  // namespace zv
