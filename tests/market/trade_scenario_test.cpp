// Trading through the real screens: press the button, answer the box, read the files.
#include <gtest/gtest.h>

#include "location_fixture.h"
#include "market/location_screens.h"
#include "market/trade.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

using test::Location_Fixture;

// In Humboldt, strain position 0 at $1,000 with 30 lbs on offer, 20 free pockets and $10,000.
class Trade_Buy : public ::testing::Test {
  protected:
    // Place, pockets and cash are written before the screen opens. The price and pounds come after
    // it, replacing what the game prepared for position 0, so the row as first drawn may still
    // show other numbers than those Buy works with.
    void SetUp() override {
        l.tally("CUR_CTY", "Humboldt Co.");
        l.tally("POCKETS", 20);
        l.tally("CASH", 10000);
        l.open("rm_main_counties");
        l.set("Products.ini", "DopesCurLocPrices", "0", 1000);
        l.set("Products.ini", "DopesCurLocPounds", "0", 30);
        // Read back instead of spelled out, so the tests hold whichever strain stands at position
        // 0.
        strain = l.ini("Products.ini", "Dopes", "0");
    }
    // The player chooses the row in the market list, then presses Buy.
    bool press_buy() {
        l.choose_row(market_routine, row);
        return l.f.h().click("But_Buy");
    }
    // The answer has to be waiting before the button is pressed, because the press opens the box
    // that takes it.
    void buy(const std::string& answer) {
        l.f.h().answer(answer);
        ASSERT_TRUE(press_buy());
        l.f.h().frames(1);
    }
    // Row of the market list that press_buy() chooses. Tests change it to reach other positions,
    // including ones past the end.
    int row = 0;
    Location_Fixture l;
    std::string strain;
};

// The offer is the smallest of three limits: 30 lbs on the market, 20 pockets, and $10,000 /
// $1,000 = 10 lbs. So 11 fails on cash alone, and 10 spends everything.
TEST_F(Trade_Buy, OffersWhatTheCashAllowsAndRefusesMore) {
    buy("11");
    const auto& log = l.f.dialogs().log();
    ASSERT_GE(log.size(), 2u);
    // The refusal is the last box in the log, so the question stands just before it.
    EXPECT_EQ(log[log.size() - 2], "text: " + strain + " is selling for $1,000. You can buy up to 10 lbs.  Purchase?");
    EXPECT_EQ(l.last_message(), "Sorry, but you do not have enough cash on hand to buy that many items.");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CASH"), "10000");
    buy("10");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CASH"), "0");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "10");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), strain);
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "0"), "10");
    EXPECT_EQ(l.ini("Products.ini", "DopesCurLocPounds", "0"), "20");
    // County.ini keeps the list that the reopened screen shows. It must follow the purchase as
    // Products.ini does, 30 - 10 = 20, with the price stored as formatted text.
    EXPECT_EQ(l.ini("County.ini", "Units", "0"), "20");
    EXPECT_EQ(l.ini("County.ini", "Cost", "0"), "$1,000");
    EXPECT_EQ(l.f.rt().screen(), "rm_main_counties");
}

TEST_F(Trade_Buy, RefusalsInOrderWriteNothing) {
    // The table below keeps a pointer into this string, so it has to be declared first and stay
    // unchanged while the cases run.
    const std::string nines(400, '9');
    // The numbers fix the order of the checks. 31 breaks all three limits and is told about the
    // items available; 21 breaks pockets and cash and is told about pockets; cash comes last.
    // Anything under one pound, negative or not a number counts as cancelling, even when it is too
    // long to read, as -1e309 is.
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {{"0", "Buy cancelled."},
                 {"lots", "Buy cancelled."},
                 {"-5", "Buy cancelled."},
                 {"31", "Sorry, there are not that many items available."},
                 {"1e300", "Sorry, there are not that many items available."},
                 // Too long to read is as much too many as any other.
                 {"1e309", "Sorry, there are not that many items available."},
                 {"12345678901234567890123", "Sorry, there are not that many items available."},
                 {nines.c_str(), "Sorry, there are not that many items available."},
                 {"-1e309", "Buy cancelled."},
                 {"21", "Sorry, you don't have enough pockets to buy that number of items."},
                 // Judged as typed, not as they would be stored.
                 {"0.9999996", "Buy cancelled."},
                 {"30.0000004", "Sorry, there are not that many items available."},
                 {"20.0000004", "Sorry, you don't have enough pockets to buy that number of items."}};
    // Taken once before the whole run, so a write by any of the refused or cancelled purchases
    // would show at the end.
    const std::string products = *l.f.g().store.read("Products.ini");
    const std::string tally = *l.f.g().store.read("Tally.ini");
    for (const auto& c : cases) {
        buy(c.answer);
        EXPECT_EQ(l.last_message(), c.message) << c.answer;
    }
    l.f.h().cancel();
    ASSERT_TRUE(press_buy());
    EXPECT_EQ(l.last_message(), "Buy cancelled.");
    EXPECT_EQ(*l.f.g().store.read("Products.ini"), products);
    EXPECT_EQ(*l.f.g().store.read("Tally.ini"), tally);
}

// (5 x 1200 + 10 x 1000) / 15 is 1066.67, written as 1067. Slot 0 is free, yet the pounds go to
// slot 3, where the strain is already held.
TEST_F(Trade_Buy, OnTopOfAHeldStrainTheAverageIsPoundWeightedAndRoundedUp) {
    l.slot(3, strain, 5, 1200);
    l.tally("STASH", 5);
    buy("10");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "3"), "15");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", "3"), "1067");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), "Empty") << "the strain's own slot is used";
}

TEST_F(Trade_Buy, ATopUpAtTheSamePriceKeepsThePrice) {
    // 2659.3 / 2.03 is 1310 exactly; in doubles a hair above it.
    l.set("Products.ini", "DopesCurLocPrices", "0", 1310);
    l.slot(3, strain, 1, 1310);
    l.tally("STASH", 1);
    // 1 x 1310 + 1.03 x 1310 makes the 2659.3 above. Rounding up that hair over 1310 would store
    // 1311 and raise the price on a purchase that cost the same.
    buy("1.03");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "3"), "2.03");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", "3"), "1310");
}

// The number of rows on screen depends on the difficulty. At 4 the last one is index 5, so 6 is
// already outside although the files may hold more positions. Such a press still reaches the
// button but opens no box, which is why the log's length is compared.
TEST_F(Trade_Buy, APositionBeyondTheListOnScreenBuysNothing) {
    const std::string products = *l.f.g().store.read("Products.ini");
    const std::string county = *l.f.g().store.read("County.ini");
    const struct {
        double difficulty;
        int index;
    } cases[] = {{4, 6}, {4, 7}, {3, 8}, {2, 12}, {2, -1}, {2, 40}};
    for (const auto& c : cases) {
        l.f.state().difficulty = c.difficulty;
        row = c.index;
        const std::size_t boxes = l.f.dialogs().log().size();
        ASSERT_TRUE(press_buy());
        l.f.h().frames(1);
        EXPECT_EQ(l.f.dialogs().log().size(), boxes) << c.difficulty << " " << c.index;
    }
    EXPECT_EQ(*l.f.g().store.read("Products.ini"), products);
    EXPECT_EQ(*l.f.g().store.read("County.ini"), county);
    l.f.state().difficulty = 4;
    row = 5;
    buy("1");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), l.ini("Products.ini", "Dopes", "5")) << "the last row shown";
}

TEST_F(Trade_Buy, TheReopenedScreenShowsTheSameStrainsAndTheNewStash) {
    // The lists are looked up afresh on each call. A trade reopens the screen, so a pointer taken
    // before buy() belongs to the earlier screen and must not be used after it.
    auto lists = [this] { return l.f.rt().instances_of("ui_listbox_ext_Diner"); };
    auto* market = dynamic_cast<ui_listbox_ext_Diner*>(lists()[2]);
    ASSERT_NE(market, nullptr);
    // A copy, not a reference, so it still holds the rows as they were before the purchase.
    auto expected = market->table;
    // The bought row is written again with the price prepared after the screen opened.
    expected[0][1] = "20";
    expected[0][2] = "$1,000";
    buy("10");
    l.f.h().frames(2);
    market = dynamic_cast<ui_listbox_ext_Diner*>(lists()[2]);
    auto* stash = dynamic_cast<ui_listbox_ext_Diner*>(lists()[1]);
    ASSERT_NE(market, nullptr);
    ASSERT_NE(stash, nullptr);
    EXPECT_EQ(market->table, expected) << "the stored list, less what was bought";
    ASSERT_FALSE(stash->table.empty());
    EXPECT_EQ(stash->table[0], (std::vector<std::string>{strain, "10", "$1,000"}));
}

TEST_F(Trade_Buy, AStrainSoldOffStartsAfreshInTheFirstFreeSlot) {
    // Slot 0 emptied by selling another strain, slot 1 by selling this one: both keep their names.
    l.slot(0, "Other Kush", 0, 0);
    l.slot(1, strain, 0, 0);
    l.slot(2, "Held Haze", 3, 700);
    l.tally("STASH", 3);
    // A slot counts as holding the strain only while it has pounds, so the name left in slot 1
    // attracts nothing. The first slot without pounds, 0, is taken and its old name overwritten.
    // The count goes from 3 to 7.
    buy("4");
    EXPECT_EQ(l.ini("Products.ini", "DopesStash", "0"), strain);
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "0"), "4");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", "0"), "1000") << "a fresh average";
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "1"), "0");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), "3");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "7");
}

TEST_F(Trade_Buy, FractionsBuyExactly) {
    buy("2.5");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "2.5");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CASH"), "7500");
    EXPECT_EQ(l.ini("Products.ini", "DopesCurLocPounds", "0"), "27.5");
}

TEST_F(Trade_Buy, AFullStashRefusesANewStrainAndWritesNothing) {
    const int slots = stash_slot_count(l.f.g());
    ASSERT_GT(slots, 0);
    // Half a pound is enough to keep a slot taken, so no slot is free and none holds the strain
    // being bought.
    for (int k = 0; k < slots; ++k) l.slot(k, "Other " + std::to_string(k), 0.5, 10);
    const std::string products = *l.f.g().store.read("Products.ini");
    const std::string tally = *l.f.g().store.read("Tally.ini");
    ASSERT_TRUE(press_buy());
    EXPECT_EQ(l.last_message(), std::string(no_free_slot_message));
    EXPECT_EQ(*l.f.g().store.read("Products.ini"), products);
    EXPECT_EQ(*l.f.g().store.read("Tally.ini"), tally);
}

// A row chosen on another screen is not chosen here: with nothing lit, Buy, Sell and Toss do nothing.
TEST_F(Trade_Buy, WithNoRowSeenChosenTheTradeButtonsDoNothing) {
    // Slot 4 gets a strain from the City.ini list, so Sell and Toss would have something to act on
    // if they trusted the leftover index 4.
    l.slot(4, l.ini("City.ini", "City", "0"), 6, 800);
    l.tally("STASH", 6);
    for (const char* screen : {"rm_main_counties", "rm_main_cities"}) {
        l.f.state().itemIndex = 4;  // as a row of another list leaves it
        l.open(screen);
        l.f.h().frames(3);
        ASSERT_EQ(l.f.state().itemIndex, 4) << "opening the screen picks no row";
        const std::string products = *l.f.g().store.read("Products.ini");
        const std::string tally = *l.f.g().store.read("Tally.ini");
        const std::size_t boxes = l.f.dialogs().log().size();
        for (const char* button : {"But_Buy", "But_Sell", "But_Toss"}) {
            if (!l.f.h().find(button)) continue;
            // A waiting answer lets a wrongly opened box go through and change the files. When no
            // box takes it, clear_queue() drops it before it can answer a later one.
            l.f.h().answer("1");
            ASSERT_TRUE(l.f.h().click(button));
            l.f.h().frames(2);
            EXPECT_EQ(l.f.dialogs().log().size(), boxes) << button << " on " << screen << " asked or told something";
            l.f.dialogs().clear_queue();
        }
        EXPECT_EQ(*l.f.g().store.read("Products.ini"), products) << screen;
        EXPECT_EQ(*l.f.g().store.read("Tally.ini"), tally) << screen;
    }
}

TEST_F(Trade_Buy, PickingARowOfTheMarketListSelectsWhatBuyActsOn) {
    // Starts away from 0, so the 0 at the end can only come from the click, which lands just
    // inside the top of the list, on its first row.
    l.f.state().itemIndex = 5;
    Instance* list = l.f.h().find("ui_listbox_ext_Diner", 3);
    ASSERT_NE(list, nullptr);
    const Rect b = list->bounds();
    l.f.h().click_at(b.x + 40, b.y + 4);
    l.f.h().frames(3);
    EXPECT_EQ(l.f.state().itemIndex, 0);
}

// In Downtown LA with 6 lbs of the first listed strain in slot 2.
class Trade_Sell : public ::testing::Test {
  protected:
    // The screen is opened first and the strain then read from City.ini, so that it is one this
    // market buys. It sits at position 0, whose price is set below: 3001 x 0.75 = 2250.75, paid as
    // 2250.
    void SetUp() override {
        l.open("rm_main_cities");
        strain = l.ini("City.ini", "City", "0");
        l.slot(2, strain, 6, 800);
        l.tally("STASH", 6);
        l.tally("POCKETS", 10);
        l.set("Products.ini", "DopesCurLocPrices", "0", 3001);
        l.f.state().difficulty = 4;  // sale factor 0.75: 3001 pays 2250
    }
    // The screen shows the stash as the files now hold it; the player chooses slot 2 and presses.
    bool press(const char* button) {
        // Reopening comes before choosing, because the restarted screen has new lists and a row
        // chosen on the old one would be lost.
        l.reopen();
        l.choose_row(stash_routine, 2);
        return l.f.h().click(button);
    }
    Location_Fixture l;
    std::string strain;
};

TEST_F(Trade_Sell, SellingAllFreesTheSlot) {
    l.f.h().answer("6");
    ASSERT_TRUE(press("But_Sell"));
    l.f.h().frames(1);
    const auto& log = l.f.dialogs().log();
    EXPECT_EQ(log.back(), "text: " + strain + " is selling for $2,250. You can sell up to 6.  Sell how many?");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), "0");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", "2"), "0");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "0");
    // 6 x 2250 = 13500 on top of the new game's 20000.
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "CASH"), "33500");
}

// Taking 1 from 2.333 in doubles can leave a stray last digit. Slot and count must both read
// 1.333, and selling that amount must end at exactly 0, or the slot would never come free.
TEST_F(Trade_Sell, FractionsLeaveTheSlotAndTheStashEqual) {
    // Written as text: the fixture's number form would round them.
    l.set("Products.ini", "DopesStashPounds", "2", "2.333");
    l.tally("STASH", std::string("2.333"));
    const struct {
        const char* answer;
        const char* left;
    } steps[] = {{"1", "1.333"}, {"1.333", "0"}};
    for (const auto& st : steps) {
        l.f.h().answer(st.answer);
        ASSERT_TRUE(press("But_Sell"));
        l.f.h().frames(1);
        EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), st.left) << st.answer;
        EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), st.left) << st.answer;
    }
}

// A holding under one pound can still be sold whole, though 0.5 out of 6 is refused further down.
// The offered default is the full amount held, so taking it leaves 0 even for 0.000001.
TEST_F(Trade_Sell, TheWholeHoldingIsOfferedAsItIsAndAlwaysSells) {
    // Written as text: the fixture's number form would round them.
    const struct {
        const char* held;
        const char* answer;  // nullptr: take the offered default
        const char* left;
    } cases[] = {{"1.333333", nullptr, "0"}, {"0.25", nullptr, "0"}, {"0.25", "0.25", "0"},
                 {"0.000001", nullptr, "0"}, {"1.333333", "1", "0.333333"}};
    for (const auto& c : cases) {
        l.set("Products.ini", "DopesStashPounds", "2", c.held);
        l.tally("STASH", std::string(c.held));
        if (c.answer)
            l.f.h().answer(c.answer);
        else
            l.f.h().accept_default();
        ASSERT_TRUE(press("But_Sell"));
        l.f.h().frames(1);
        // A refusal would add a message after the question, so the question being last shows that
        // the sale went through.
        EXPECT_EQ(l.f.dialogs().log().back().substr(0, 6), "text: ") << "no refusal for " << c.held;
        EXPECT_NE(l.f.dialogs().log().back().find("You can sell up to " + std::string(c.held) + ".  "),
                  std::string::npos)
            << c.held;
        EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), c.left) << c.held;
        EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), c.left) << c.held;
        // Selling the slot empty also set its price to 0. The next case writes new pounds, so the
        // price has to be put back with them.
        l.set("Products.ini", "DopesStashPaids", "2", 800);
    }
}

TEST_F(Trade_Sell, ARemnantKeepsItsPrice) {
    l.f.h().answer("5.5");
    ASSERT_TRUE(press("But_Sell"));
    l.f.h().frames(1);
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), "0.5");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPaids", "2"), "800");
}

TEST_F(Trade_Sell, RefusalsAndAStrainNobodyWants) {
    // Less than one pound cancels unless it is the whole holding, and so does text that is empty
    // or not a number.
    for (const char* a : {"", "abc", "0", "0.5", "-6"}) {
        l.f.h().answer(a);
        ASSERT_TRUE(press("But_Sell"));
        EXPECT_EQ(l.last_message(), "Sale cancelled.") << a;
    }
    const std::string nines(400, '9');
    // The answer is compared as typed: 6.0000004 is over the 6 held, though rounding would make
    // them equal.
    for (const char* a : {"7", "6.0000004", "1e309", nines.c_str()}) {
        l.f.h().answer(a);
        ASSERT_TRUE(press("But_Sell"));
        EXPECT_EQ(l.last_message(), "Sorry, there are not that many items available.") << a;
    }
    l.slot(2, "Nowhere Kush", 6, 800);
    ASSERT_TRUE(press("But_Sell"));
    EXPECT_EQ(l.last_message(), "Nobody here wants to buy that strain right now.");
    // Still the 6 from SetUp, so none of the refusals above took anything off the count.
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "6");
}

TEST_F(Trade_Sell, TossAsksFirst) {
    l.f.h().answer_no();
    ASSERT_TRUE(press("But_Toss"));
    EXPECT_EQ(l.f.dialogs().log().back(), "question: Are you sure you want to toss away all of your " + strain + "?");
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), "6");
    l.f.h().answer_yes();
    ASSERT_TRUE(press("But_Toss"));
    EXPECT_EQ(l.ini("Products.ini", "DopesStashPounds", "2"), "0");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "STASH"), "0");
}

}  // namespace
}  // namespace zv
