// Taking pounds off the stash as a whole: slot by slot, the count in Tally.ini following.
#include <gtest/gtest.h>

#include "location_fixture.h"
#include "market/trade.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Three strains in slots 0, 2 and 3 (slot 1 sold off), 9.5 lbs in all.
class Take_From_Stash_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        l.slot(0, "Alpha Kush", 2, 900);
        l.slot(1, "Sold Haze", 0, 0);
        l.slot(2, "Beta Bud", 3.5, 1100);
        l.slot(3, "Gamma Glue", 4, 1300);
        l.tally("STASH", 9.5);
    }
    std::string pounds(int k) { return l.ini("Products.ini", "DopesStashPounds", std::to_string(k)); }
    std::string paid(int k) { return l.ini("Products.ini", "DopesStashPaids", std::to_string(k)); }
    Location_Fixture l;
};

TEST_F(Take_From_Stash_Test, EmptiesEachSlotBeforeTheNextAndTheCountAgrees) {
    EXPECT_EQ(Take_From_Stash(l.f.g(), 6), Stash_Take::taken);
    EXPECT_EQ(pounds(0), "0");
    EXPECT_EQ(paid(0), "0");
    EXPECT_EQ(pounds(2), "0");
    EXPECT_EQ(pounds(3), "3.5");
    EXPECT_EQ(paid(3), "1300");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "3"), "Gamma Glue");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "3.5");
    EXPECT_EQ(l.f.state().stash, 3.5);
}

TEST_F(Take_From_Stash_Test, AllOfItAndAFraction) {
    EXPECT_EQ(Take_From_Stash(l.f.g(), 1.5), Stash_Take::taken);
    EXPECT_EQ(pounds(0), "0.5");
    EXPECT_EQ(paid(0), "900") << "a remnant keeps its price, as after a sale";
    EXPECT_EQ(Take_From_Stash(l.f.g(), 8), Stash_Take::taken);
    for (int k : {0, 1, 2, 3}) EXPECT_EQ(pounds(k), "0") << k;
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "0");
}

TEST_F(Take_From_Stash_Test, RefusalsWriteNothing) {
    const std::string products = *l.f.g().store.read("Products.ini");
    const std::string tally = *l.f.g().store.read("Tally.ini");
    EXPECT_EQ(Take_From_Stash(l.f.g(), 9.6), Stash_Take::too_many);
    EXPECT_EQ(Take_From_Stash(l.f.g(), 0.5), Stash_Take::too_few);
    EXPECT_EQ(Take_From_Stash(l.f.g(), 0), Stash_Take::too_few);
    EXPECT_EQ(Take_From_Stash(l.f.g(), -3), Stash_Take::too_few);
    // A count above what the slots hold (a file that went astray) cannot pay for pounds that are not there.
    l.tally("STASH", 20);
    const std::string tally20 = *l.f.g().store.read("Tally.ini");
    EXPECT_EQ(Take_From_Stash(l.f.g(), 10), Stash_Take::too_many);
    EXPECT_EQ(*l.f.g().store.read("Products.ini"), products);
    EXPECT_EQ(*l.f.g().store.read("Tally.ini"), tally20);
    EXPECT_NE(tally, tally20);
}

}  // namespace
}  // namespace zv
