// What the strip routines take, file by file.
#include <gtest/gtest.h>

#include "endgame/strip_routines.h"
#include "market/location_fixture.h"

namespace zv {
namespace {

using test::Location_Fixture;

// A player with two strains, a vest, a pistol and vehicle 3 (which gives 60 pockets of the 80).
class Strip_Routines : public ::testing::Test {
  protected:
    // The same amounts go into the files and into the live state, so the two agree before a
    // routine runs, and the tests can check either one afterwards.
    void SetUp() override {
        l.slot(0, "Alpha Kush", 7, 900);
        l.slot(1, "Beta Bud", 5, 1100);
        l.tally("STASH", 12);
        l.tally("CASH", 1001);
        l.tally("WEAPON", 2);
        l.tally("TRANSPORT", 3);
        l.tally("POCKETS", 80);
        l.set("Stock.ini", "PlayerThreads", "0", 0);
        l.set("Stock.ini", "PlayerThreads", "7", 1);
        l.set("Stock.ini", "PlayerWeapons", "2", 1);
        l.set("Stock.ini", "PlayerTransport", "3", 1);
        l.set("Stock.ini", "TransportsPockets", "3", 60);
        Game_State& s = l.f.state();
        s.cash = 1001;
        s.transport_id = 3;
        s.pockets = 80;
        s.stash = 12;
        s.weapon_id = 2;
    }
    std::string stock(const std::string& section, const std::string& key) { return l.ini("Stock.ini", section, key); }
    Location_Fixture l;
};

TEST_F(Strip_Routines, CashByScreen) {
    // On the cops' screen half the cash goes, and the odd dollar is split rather than rounded:
    // 1,001 leaves 500.50. On the cities' screen nothing is taken.
    const struct {
        const char* screen;
        const char* left;
    } cases[] = {{"rm_cops", "500.5"}, {"rm_main_cities", "1001"}};
    for (const auto& c : cases) {
        l.f.rt().goto_screen(c.screen);
        l.f.h().frames(1);
        ASSERT_EQ(l.f.h().screen(), c.screen);
        // The cash is put back each time, since the case before may have halved it.
        l.f.state().cash = 1001;
        Strip_Cash(l.f.g());
        EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CASH"), c.left) << c.screen;
    }
}

TEST_F(Strip_Routines, ThreadsWeaponsWheelsAndWeed) {
    Strip_Threads(l.f.g());
    // Losing the threads makes item 0 the owned one, and the same holds for vehicle 0 below.
    EXPECT_EQ(stock("PlayerThreads", "0"), "1");
    EXPECT_EQ(stock("PlayerThreads", "7"), "0");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "POCKETS"), "80") << "the pockets stay as they were";

    Strip_Weapons(l.f.g());
    EXPECT_EQ(stock("PlayerWeapons", "2"), "0");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "WEAPON"), "0");

    Strip_Wheels(l.f.g());
    EXPECT_EQ(stock("PlayerTransport", "3"), "0");
    EXPECT_EQ(stock("PlayerTransport", "0"), "1");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "TRANSPORT"), "0");
    // The vehicle's 60 pockets go with it: 80 less 60 leaves 20.
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "POCKETS"), "20");
    EXPECT_EQ(l.f.state().transport_id, 0);

    Strip_Weed(l.f.g());
    // Both filled slots must be emptied in all three sections, name, pounds and price paid, or a
    // later screen would find weed with no stash to match.
    for (const char* k : {"0", "1"}) {
        EXPECT_EQ(l.ini("Products.ini", "DopesStash", k), "Empty");
        EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", k), "0");
        EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", k), "0");
    }
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "0");
    EXPECT_EQ(l.f.state().stash, 0);
}

}  // namespace
}  // namespace zv
