/*
 * Checks the guard that compares a game file with a remembered digest when it is opened and
 * refreshes that digest when the game writes the file. The tests mostly follow one cycle: open
 * through the guard, read or write through the single shared `ini`, close, change the bytes on
 * disk directly, then open again and look at the result, the dialog log and the stored digest. A
 * mismatch must refuse the open, tell the player and request the first screen. The later tests put
 * the same cycle inside the write and read scopes, whose ends do the closing.
 */
#include "state/guarded_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/store/data_store.h"
#include "engine/store/sha1.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

// A game past its start-up pass, with Tally.ini written by the game itself.
class Guard : public ::testing::Test {
  protected:
    // A dialog raised during start-up would blur the tests below, which read the last message or
    // expect none, so the set-up stops on one.
    void SetUp() override {
        f.boot();
        ASSERT_TRUE(f.dialogs().messages().empty());
    }
    // Goes through the guard at both ends, so the digest follows the new bytes and a later
    // mismatch can only come from what the test itself does. False means that the open or the
    // close failed.
    bool write_cash(double v) {
        if (!Guarded_Ini_Open(f.g(), "Tally.ini")) return false;
        f.g().ini.write_number("TALLY", "CASH", v);
        return Guarded_Ini_Close(f.g(), "Tally.ini");
    }
    Game_Fixture f;
};

TEST_F(Guard, AFileEditedBehindTheGamesBackStopsTheNextOpenAndRestarts) {
    ASSERT_TRUE(write_cash(123));
    const std::string edited = "[TALLY]\nCASH=99999999\n";
    f.put_working("Tally.ini", edited);

    EXPECT_FALSE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    EXPECT_FALSE(f.g().ini.is_open());
    EXPECT_EQ(f.dialogs().last_message(), "This file is corrupt: Tally.ini");
    // The restart is only requested at this point; the screen changes when the next frame runs,
    // which is why a frame is stepped before the current screen is checked.
    EXPECT_EQ(f.rt().requested_screen(), "rm_init");
    EXPECT_EQ(f.g().store.read("Tally.ini"), edited) << "the edited file is left as it was found";
    f.h().frames(1);
    EXPECT_EQ(f.rt().screen(), "rm_init");
}

// Each case gets its own game, since a caught change asks for a restart and would spoil the next
// case. The first open and close settle the digest, the change goes around the guard, and the
// second open must refuse.
TEST(Guard_Changes, EveryKindOfChangeIsCaught) {
    struct Case {
        const char* what;
        const char* file;
        bool game_writes_first;  // else the game has only read the shipped copy
        void (*change)(Game_Fixture&, const char* file);
    } cases[] = {
        {"a working copy appears over the shipped one", "Real.ini", false,
         [](Game_Fixture& g, const char* file) { g.put_working(file, "[Houses]\n0=A Castle\n"); }},
        {"the working copy is deleted and the shipped one shows", "Stock.ini", true,
         [](Game_Fixture& g, const char* file) { std::filesystem::remove(g.working(file)); }},
        {"one byte is added", "Stock.ini", true,
         [](Game_Fixture& g, const char* file) { g.put_working(file, *g.g().store.read(file) + " "); }},
        {"a stray carriage return sneaks in", "Tally.ini", false,
         [](Game_Fixture& g, const char* file) {
             std::string t = *g.g().store.read(file);
             g.put_working(file, "\r" + t);
         }},
    };
    for (const Case& c : cases) {
        Game_Fixture g;
        g.boot();
        ASSERT_TRUE(Guarded_Ini_Open(g.g(), c.file));
        // The deletion case depends on this write: it makes a working copy that differs from the
        // shipped one. Removing that copy then uncovers the shipped bytes, which lack the Seen
        // section and so no longer match the digest.
        if (c.game_writes_first) g.g().ini.write_string("Seen", "by", "the game");
        ASSERT_TRUE(Guarded_Ini_Close(g.g(), c.file));
        c.change(g, c.file);
        EXPECT_FALSE(Guarded_Ini_Open(g.g(), c.file)) << c.what;
        EXPECT_EQ(g.dialogs().last_message(), std::string("This file is corrupt: ") + c.file) << c.what;
    }
}

TEST_F(Guard, ReadingAgainAndAgainNeverRaisesAnAlarm) {
    ASSERT_TRUE(write_cash(500));
    const auto before = f.g().store.read("Tally.ini");
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini"));
        EXPECT_EQ(f.g().ini.read_number("TALLY", "CASH", 0), 500);
        // Odd passes use the plain close and even ones the guarded close, 25 of each, so the two
        // are mixed: neither may alter the file or leave a digest that the next open rejects.
        if (i % 2) f.g().ini.close();  // the plain close of a read
        else ASSERT_TRUE(Guarded_Ini_Close(f.g(), "Tally.ini"));
    }
    EXPECT_TRUE(f.dialogs().messages().empty());
    EXPECT_EQ(f.g().store.read("Tally.ini"), before);
}

// Start-up is held back, so no digest has been taken yet and the first open has nothing to compare
// with. It must accept even bytes that are not valid ini text, and store their digest for later
// opens.
TEST(Guard_First_Open, AcceptsWhateverIsThereAndRemembersIt) {
    Game_Fixture f(Game_Fixture::Options{.start = false});
    // The explicit length of 8 keeps the zero byte and the five characters after it; without it
    // the string would end after two bytes.
    f.put_working("Stock.ini", std::string("\x01\xff\x00junk=", 8));
    for (const char* name : {"Stock.ini", "Diner.ini", "Club.ini"}) {
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), name)) << name;
        // Only Diner.ini has this key, so the other two fall back to the default, the junk file
        // included: it reads as having no such entry rather than failing.
        EXPECT_EQ(f.g().ini.read_string("Diner", "0", "Giggity"), std::string(name) == "Diner.ini" ? "Fruit Cup" : "Giggity");
        f.g().ini.close();
        EXPECT_EQ(*Digest_Registry::field(f.state(), name), sha1_hex(*f.g().store.read(name))) << name;
    }
    EXPECT_TRUE(f.dialogs().messages().empty());
}

TEST_F(Guard, AMissingFileKeepsPassingUntilTheGameWritesIt) {
    ASSERT_FALSE(f.g().store.exists("Glob.ini"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), "City.ini"));
        ASSERT_TRUE(Guarded_Ini_Close(f.g(), "City.ini"));
    }
    std::filesystem::remove(f.working("City.ini"));
    // Tells the guard that the file is expected to be absent. With the old digest left in place,
    // the removal above would count as a change and the open would be refused.
    f.state().city_hash = std::string(Data_Store::missing_digest);
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "City.ini"));
    EXPECT_EQ(f.g().ini.read_string("City", "0", "Giggity"), "Giggity");
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), "City.ini"));
    EXPECT_FALSE(f.g().store.exists("City.ini")) << "a read-only close creates nothing";

    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "City.ini"));
    f.g().ini.write_string("City", "0", "OG");
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), "City.ini"));
    // The write replaces the digest for a missing file with that of the new bytes, so the open
    // that follows passes with the file now present.
    EXPECT_EQ(f.state().city_hash, sha1_hex(*f.g().store.read("City.ini")));
    EXPECT_TRUE(Guarded_Ini_Open(f.g(), "City.ini"));
    f.g().ini.close();
    EXPECT_TRUE(f.dialogs().messages().empty());
}

// A null field means there is no place to keep a digest for that name, so an outside change has
// nothing to be compared with and the second open passes.
TEST_F(Guard, FilesOutsideTheRegistryAreNeverChecked) {
    for (const char* name : {"Glob.ini", "Quotes.txt"}) {
        EXPECT_EQ(Digest_Registry::field(f.state(), name), nullptr);
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), name));
        f.g().ini.close();
        f.put_working(name, "changed behind our back\n");
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), name)) << name;
        f.g().ini.close();
    }
    EXPECT_TRUE(f.dialogs().messages().empty());
}

// Opening Stock.ini must first finish the pending Tally.ini write, digest included. If 77 reached
// the disk while the old digest stayed, the last open here would report the game's own write as
// corruption.
TEST_F(Guard, AForgottenCloseIsMadeGoodInsteadOfTurningIntoAFalseAlarm) {
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    f.g().ini.write_number("TALLY", "CASH", 77);
    // No close: the next routine opens another file.
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Stock.ini"));
    f.g().ini.close();
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH"), "77");
    EXPECT_TRUE(Guarded_Ini_Open(f.g(), "Tally.ini"));
    f.g().ini.close();
    EXPECT_TRUE(f.dialogs().messages().empty());
}

TEST_F(Guard, AFileThatCannotBeWrittenEndsTheGameWithAClearMessage) {
    std::filesystem::remove(f.working("County.ini"));
    // A folder under the file's name makes the write fail, while the digest cleared below lets the
    // open through, as on a first open. The failure therefore shows at the close and not as a
    // corrupt file.
    std::filesystem::create_directory(f.working("County.ini"));
    f.state().county_hash.clear();
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), "County.ini"));
    f.g().ini.write_string("Counties", "0", "OG");
    EXPECT_FALSE(Guarded_Ini_Close(f.g(), "County.ini"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the text after the # is left free.
    EXPECT_EQ(f.dialogs().last_message().rfind("Zorvane cannot write County.ini, so it has to stop.#", 0), 0u)
        << f.dialogs().last_message();
    f.h().frames(1);
    EXPECT_TRUE(f.rt().ended());
    EXPECT_TRUE(std::filesystem::is_directory(f.working("County.ini"))) << "nothing is removed that is not a file";
}

// How a write scope can end, and what each way leaves: the file, its digest, and what is still open.
TEST(Guarded_Write_Scope, EachWayOfEndingLeavesTheFileAsTheGuardExpects) {
    struct Ended_By_Exception : std::runtime_error {
        Ended_By_Exception() : std::runtime_error("left by an exception") {}
    };
    struct Case {
        const char* what;
        void (*routine)(Game& g);
        bool written;     // the new cash is on disk when the scope has gone
        bool still_open;  // Tally.ini is still open in g.ini
    } cases[] = {
        {"commit", [](Game& g) {
             Guarded_Write w(g, "Tally.ini");
             ASSERT_TRUE(w);
             g.ini.write_number("TALLY", "CASH", 4321);
             EXPECT_TRUE(w.commit());
             EXPECT_TRUE(w.commit()) << "a second commit gives the first one's answer";
         }, true, false},
        {"an early return without commit", [](Game& g) {
             // Nothing on this path calls `commit`, so the end of the scope has to write the file
             // and refresh the digest.
             Guarded_Write w(g, "Tally.ini");
             if (!w) return;
             g.ini.write_number("TALLY", "CASH", 4321);
             if (g.state.cash >= 0) return;
             w.commit();
         }, true, false},
        {"an exception", [](Game& g) {
             // The exception is caught inside the routine, so the scope has already unwound when
             // the checks run. It must not write half-finished work: the disk keeps the old bytes
             // while the new cash waits in the still open ini.
             try {
                 Guarded_Write w(g, "Tally.ini");
                 g.ini.write_number("TALLY", "CASH", 4321);
                 throw Ended_By_Exception();
             } catch (const Ended_By_Exception&) {
             }
         }, false, true},
    };
    for (const Case& c : cases) {
        Game_Fixture f;
        f.boot();
        const std::string before = *f.g().store.read("Tally.ini");
        c.routine(f.g());
        EXPECT_EQ(f.ini("Tally.ini", "TALLY", "CASH") == "4321", c.written) << c.what;
        EXPECT_EQ(f.g().ini.is_open() && f.g().ini.open_name() == "Tally.ini", c.still_open) << c.what;
        if (c.written) EXPECT_EQ(f.state().tally_hash, sha1_hex(*f.g().store.read("Tally.ini"))) << c.what;
        else EXPECT_EQ(*f.g().store.read("Tally.ini"), before) << c.what;
        // Whatever was left, the next guarded read goes through without a false alarm, and finishes a
        // write the exception cut short as the routine would have.
        {
            // After the exception case Tally.ini is still open with 4321 pending. This open
            // completes that write before reading, so all three cases read the same cash.
            Guarded_Read r(f.g(), "Tally.ini");
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(f.g().ini.read_number("TALLY", "CASH", 0), 4321) << c.what;
        }
        EXPECT_FALSE(f.g().ini.is_open()) << c.what;
        EXPECT_TRUE(f.dialogs().messages().empty()) << c.what << ": " << f.dialogs().last_message();
    }
}

TEST_F(Guard, AScopeWhoseFileFailedItsCheckTouchesNothing) {
    ASSERT_TRUE(write_cash(123));
    const std::string edited = "[TALLY]\nCASH=99999999\n";
    f.put_working("Tally.ini", edited);
    // Taken before the scopes run, because a refused scope that refreshed the digest would accept
    // the edit. The read scope on the second pass would then open the file without complaint.
    const std::string digest = f.state().tally_hash;
    for (bool write : {true, false}) {
        if (write) {
            Guarded_Write w(f.g(), "Tally.ini");
            EXPECT_FALSE(w);
            EXPECT_FALSE(w.commit()) << "there is nothing to commit";
        } else {
            Guarded_Read r(f.g(), "Tally.ini");
            EXPECT_FALSE(r);
        }
        EXPECT_FALSE(f.g().ini.is_open());
        EXPECT_EQ(*f.g().store.read("Tally.ini"), edited) << "the edited file is left as it was found";
        EXPECT_EQ(f.state().tally_hash, digest) << "no digest is taken of the edited file";
    }
    EXPECT_EQ(f.dialogs().last_message(), "This file is corrupt: Tally.ini");
}

TEST_F(Guard, AReadScopeClosesItsOwnFileAndNoOther) {
    ASSERT_TRUE(write_cash(250));
    const std::string tally = *f.g().store.read("Tally.ini");
    {
        Guarded_Read outer(f.g(), "Tally.ini");
        ASSERT_TRUE(outer);
        {
            // One file at a time: the inner open closes the outer file, the way its scope would have.
            Guarded_Read inner(f.g(), "Stock.ini");
            ASSERT_TRUE(inner);
            EXPECT_EQ(f.g().ini.open_name(), "Stock.ini");
        }
        EXPECT_FALSE(f.g().ini.is_open()) << "the inner scope closed its file";
        // A file opened after the outer one was closed is not the outer scope's to close.
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Products.ini"));
    }
    // The outer scope has ended by now. It must notice that the open file is no longer its own, or
    // it would close Products.ini under the routine using it.
    EXPECT_TRUE(f.g().ini.is_open());
    EXPECT_EQ(f.g().ini.open_name(), "Products.ini");
    f.g().ini.close();

    {
        Guarded_Read early(f.g(), "Tally.ini");
        ASSERT_TRUE(early);
        early.close();
        EXPECT_FALSE(f.g().ini.is_open());
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), "Stock.ini"));
    }
    EXPECT_EQ(f.g().ini.open_name(), "Stock.ini") << "a scope closed early closes nothing at its end";
    f.g().ini.close();
    EXPECT_EQ(*f.g().store.read("Tally.ini"), tally);
    EXPECT_TRUE(f.dialogs().messages().empty());
}

// The write happens as the scope ends, where no result can be returned to the caller, so the
// failure has to show through the message and the stopped program.
TEST_F(Guard, AWriteScopeThatCannotWriteAtItsEndStopsTheGame) {
    std::filesystem::remove(f.working("County.ini"));
    std::filesystem::create_directory(f.working("County.ini"));
    f.state().county_hash.clear();
    {
        Guarded_Write w(f.g(), "County.ini");
        ASSERT_TRUE(w);
        f.g().ini.write_string("Counties", "0", "OG");
    }
    EXPECT_EQ(f.dialogs().last_message().rfind("Zorvane cannot write County.ini, so it has to stop.#", 0), 0u)
        << f.dialogs().last_message();
    f.h().frames(1);
    EXPECT_TRUE(f.rt().ended());
}

}  // namespace
}  // namespace zv
