// The store and the car lot played through their real screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/ini_file.h"
#include "services/possessions.h"
#include "services/store_trade.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "support/game_fixture.h"
#include "support/shots.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

using test::Game_Fixture;

// Starts each test in a new game on the city screen, with helpers to open screens, click list
// lines and read back the saved files. GoogleTest builds a new fixture object for each test, so
// purchases do not carry over.
class Store_Screens : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game has to be booted and run for a moment before a screen can be asked for.
        f.boot();
        f.h().frames(2);
        go("rm_main_cities");
    }
    // The change of screen takes effect while frames run, so the check comes after them. A failed
    // ASSERT ends this helper and not the test that called it.
    void go(const std::string& screen) {
        f.rt().goto_screen(screen);
        f.h().frames(3);
        ASSERT_EQ(f.h().screen(), screen);
    }
    // Writes one number to a game file. The write goes between the guarded open and close of the
    // same file, and the test fails if either one does not succeed.
    void put(std::string_view file, std::string_view section, std::string_view key, double value) {
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), file));
        f.g().ini.write_number(section, key, value);
        ASSERT_TRUE(Guarded_Ini_Close(f.g(), file));
    }
    // An absent key reads as "missing", which keeps it apart from a stored "0".
    std::string tally(const std::string& key) { return f.ini("Tally.ini", "TALLY", key).value_or("missing"); }
    std::string owned(std::string_view section, int n) {
        return f.ini("Stock.ini", std::string(section), std::to_string(n)).value_or("missing");
    }
    // The k-th list of the screen (from 1): the memo, then the player's list, then the one for sale.
    ui_listbox_ext_Diner& list(int k) {
        auto* l = dynamic_cast<ui_listbox_ext_Diner*>(f.h().find("ui_listbox_ext_Diner", k));
        EXPECT_NE(l, nullptr);
        return *l;
    }
    // Clicks the line of item n of a list, as the player would.
    void choose(int k, int n) {
        ui_listbox_ext_Diner& l = list(k);
        f.h().frames(1);
        // itemspos holds the lower edge of each item, so item n lies between entries n - 1 and n,
        // and item 0 starts at 0.
        const double top = n == 0 ? 0 : l.itemspos.at(static_cast<std::size_t>(n - 1));
        const double bottom = l.itemspos.at(static_cast<std::size_t>(n));
        // A line without height has no middle to click, so choosing one fails here with its
        // number.
        ASSERT_GT(bottom, top) << "item " << n << " takes no room";
        // Item positions are measured inside the list, so the scroll offset is added to reach the
        // screen. An item from 20 to 40 in an unscrolled list is clicked 30 below the list's top.
        f.h().click_at(l.x + 40, l.y + l.scroll_offset() + (top + bottom) / 2);
        f.h().frames(4);
    }
    // Returns "none" when the screen has no such label, so a missing label differs from an empty
    // one.
    std::string label_text(const std::string& kind) {
        auto* l = dynamic_cast<ui_defaults*>(f.h().find(kind));
        return l ? l->uiTextValue : "none";
    }
    void shot(const std::string& name) {
        EXPECT_TRUE(f.h().screenshot(test::shot_path(name).string()));
    }

    Game_Fixture f;
};

TEST_F(Store_Screens, TheStoreButtonOpensTheClothingCounterOnlyDowntown) {
    ASSERT_TRUE(f.h().click("But_Store"));
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_store_threads");
    EXPECT_EQ(label_text("ui_Label_Cash"), "CASH: $20,000");
    EXPECT_EQ(label_text("ui_Label_Stash"), "STASH: 0/0 MAX");
    EXPECT_NE(label_text("ui_Label_Quotes"), "") << "a desktop build shows a quotation";
    shot("store_threads.png");
    ASSERT_TRUE(f.h().click("But_Street"));
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_main_cities");

    // Elsewhere in LA the button is hidden; pressed anyway, it refuses.
    f.state().cur_cty = "Venice Beach";
    ASSERT_TRUE(Guarded_Ini_Open(f.g(), tally_ini));
    f.g().ini.write_string(tally_section, "CUR_CTY", "Venice Beach");
    ASSERT_TRUE(Guarded_Ini_Close(f.g(), tally_ini));
    go("rm_main_cities");
    // The lookup by name passes over an inactive button. The search after it asks for inactive
    // instances too, and finds the one button still there.
    EXPECT_EQ(f.h().find("But_Store"), nullptr);
    const auto hidden = f.rt().instances_of("But_Store", true);
    ASSERT_EQ(hidden.size(), 1u);
    // A click needs an active button. Showing it by force proves that the click makes its own
    // check of the city and does not rely on being hidden.
    hidden.front()->set_active(true);
    ASSERT_TRUE(f.h().click("But_Store"));
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.dialogs().last_message(),
              "Sorry, you must be in Downtown LA to shop at Granny Vossel's Military Surplus Store.");
}

TEST_F(Store_Screens, BuyingAHoodieAddsItToYourGearAndThePocketsToTheLabel) {
    go("rm_store_threads");
    // The third list is the one for sale; the click leaves the item number in the game state,
    // where the next lines check it.
    choose(3, 3);  // Hoodie, from the list for sale
    EXPECT_EQ(f.state().itemIndex, 3);
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    f.h().frames(3);
    EXPECT_EQ(owned("PlayerThreads", 3), "1");
    // The hoodie brings 5 pockets, which become the limit in the stash label, and costs $80:
    // 20,000 - 80 = 19,920.
    EXPECT_EQ(tally("POCKETS"), "5");
    EXPECT_EQ(label_text("ui_Label_Stash"), "STASH: 0/5 MAX");
    EXPECT_EQ(label_text("ui_Label_Cash"), "CASH: $19,920");
    // The row read is the item number itself. Items that are not owned keep an empty row, so
    // nothing moves up.
    EXPECT_EQ(list(2).cell(3, 0), "Kangaroo Pouch Hoodie - 5P");
    EXPECT_EQ(list(2).cell(1, 0), "") << "nothing else bought";
    EXPECT_EQ(list(3).cell(0, 0), "") << "the default outfit is not for sale";
    shot("store_threads_bought.png");

    // Chosen again from Your Gear, it can be tossed and the pockets stay.
    choose(2, 3);
    // Tossing clears the ownership flag and the row but does not take back the 5 pockets.
    ASSERT_TRUE(f.h().click("But_Store_Toss"));
    f.h().frames(3);
    EXPECT_EQ(owned("PlayerThreads", 3), "0");
    EXPECT_EQ(tally("POCKETS"), "5");
    EXPECT_EQ(list(2).cell(3, 0), "");
}

TEST_F(Store_Screens, TheKeypadRestartsTheStoreOrOpensTheTigersDoor) {
    go("rm_store_threads");
    // The answer is queued before the click that asks for it. The first word leads back to the
    // clothing counter, the second one to the tiger.
    f.h().answer("Garfield");
    ASSERT_TRUE(f.h().click("But_Store_Weapons"));
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_store_threads");
    f.h().answer("Thornbuckle");
    ASSERT_TRUE(f.h().click("But_Store_Weapons"));
    f.h().frames(3);
    // This checks the screen that was asked for, not the one on display.
    EXPECT_EQ(f.rt().last_requested_screen(), "rm_tiger");
}

TEST_F(Store_Screens, TheWeaponsListsShowTwiceThePriceThatBuyCharges) {
    go("rm_store_weapons");
    EXPECT_EQ(list(3).cell(0, 0), "") << "the fists are not for sale";
    // The list shows 5,000 but the purchase takes half of that: 20,000 - 2,500 = 17,500.
    EXPECT_EQ(list(3).cell(4, 2), "5000");
    shot("store_weapons.png");
    choose(3, 4);
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    f.h().frames(3);
    EXPECT_EQ(tally("CASH"), "17500");
    EXPECT_EQ(tally("WEAPON"), "4");
    EXPECT_EQ(list(2).cell(4, 0), "9mm Semi-Auto");
    f.h().answer_yes();
    ASSERT_TRUE(f.h().click("But_Store_Return"));
    f.h().frames(3);
    // The offer is half of the 2,500 paid, and 17,500 + 1,250 = 18,750. The question is the last
    // box in the log, so a sale brings up no message after it.
    EXPECT_EQ(f.dialogs().log().back(), "question: We'll buy your 9mm Semi-Auto back for $1,250.  Now how'd that be?");
    EXPECT_EQ(tally("CASH"), "18750");
    // Weapon 0 is the bare fists, so giving one back leaves the player with those and not with an
    // empty slot.
    EXPECT_EQ(tally("WEAPON"), "0");
    EXPECT_EQ(list(2).cell(4, 0), "");
    ASSERT_TRUE(f.h().click("But_Store_Threads"));
    f.h().frames(3);
    EXPECT_EQ(f.h().screen(), "rm_store_threads");
}

TEST_F(Store_Screens, TheLotSellsAndTakesBackAVehicle) {
    go("rm_wheels");
    EXPECT_EQ(list(3).cell(0, 0), "") << "nobody buys boots at a car lot";
    EXPECT_EQ(list(2).cell(0, 0), "") << "one's own feet are not shown as the current vehicle";
    auto* forsale = f.h().find("Wheels_ForSale");
    ASSERT_NE(forsale, nullptr);
    choose(3, 5);  // Lowrider
    // The picture's frame number is the item number, and it changes on choosing, before anything
    // is bought.
    EXPECT_EQ(forsale->frame, 5);
    shot("carlot_choosing.png");
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    f.h().frames(3);
    EXPECT_EQ(tally("TRANSPORT"), "5");
    // The Lowrider brings 35 pockets and costs 19,000 of the 20,000 in cash.
    EXPECT_EQ(tally("POCKETS"), "35");
    EXPECT_EQ(tally("CASH"), "1000");
    EXPECT_EQ(f.h().find("Wheels")->frame, 5);
    EXPECT_EQ(list(2).cell(5, 0), "Lowrider - 35P");
    shot("carlot_bought.png");

    // The second purchase is refused because a vehicle is already held; the current one must be
    // given back first.
    choose(3, 3);
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    EXPECT_EQ(f.dialogs().last_message(), std::string(store_text::one_vehicle));

    f.h().answer_yes();
    ASSERT_TRUE(f.h().click("But_Store_Return"));
    f.h().frames(3);
    EXPECT_EQ(tally("TRANSPORT"), "0");
    // Unlike tossed clothes, a returned vehicle takes its pockets along: 35 goes back to 0. Half
    // the price is paid, so 1,000 + 9,500 = 10,500.
    EXPECT_EQ(tally("POCKETS"), "0");
    EXPECT_EQ(tally("CASH"), "10500");
    EXPECT_EQ(f.h().find("Wheels")->frame, 0);
}

TEST_F(Store_Screens, ChoosingYourCurrentVehicleShowsItsPicture) {
    // Ownership is written before the lot opens, so vehicle 1 is in the player's list when the
    // screen is shown.
    put(stock_ini, "PlayerTransport", "1", 1);
    go("rm_wheels");
    choose(3, 7);
    EXPECT_EQ(f.h().find("Wheels_ForSale")->frame, 7);
    // Choosing in the player's list switches the shared picture from 7 to 1 and clears the choice
    // in the other list, whose index becomes -1.
    choose(2, 1);
    EXPECT_EQ(f.state().itemIndex, 1);
    EXPECT_EQ(f.h().find("Wheels_ForSale")->frame, 1);
    EXPECT_EQ(list(3).itemindex, -1) << "one chosen line at a time";
}

TEST_F(Store_Screens, TheSalesmanGreetsWhilePointedAtAndAnswersAClick) {
    go("rm_wheels");
    ASSERT_TRUE(f.h().hover("Salesman"));
    f.h().frames(1);
    bool found = false;
    // The greeting is an ordinary label among others, so it is recognised by its text.
    for (Instance* i : f.rt().instances_of("ui_label"))
        if (auto* l = dynamic_cast<ui_label*>(i); l && l->uiTextValue == salesman_greeting()) found = true;
    EXPECT_TRUE(found);
    shot("carlot_greeting.png");
    ASSERT_TRUE(f.h().leave("Salesman"));
    f.h().frames(1);
    // Reset before the second search, or the match found while pointing at him would count again.
    found = false;
    for (Instance* i : f.rt().instances_of("ui_label"))
        if (auto* l = dynamic_cast<ui_label*>(i); l && l->uiTextValue == salesman_greeting()) found = true;
    EXPECT_FALSE(found) << "the greeting goes when the pointer leaves him";
    ASSERT_TRUE(f.h().click("Salesman"));
    EXPECT_EQ(f.dialogs().last_message(), salesman_answer(0));
}

TEST_F(Store_Screens, AFourthBoughtItemIsRefusedUntilOneIsTossed) {
    go("rm_store_threads");
    // Three bought items is the limit; the default outfit is not counted. Together these three
    // give 11 pockets.
    for (int n : {1, 2, 3}) {
        choose(3, n);
        ASSERT_TRUE(f.h().click("But_Store_Buy"));
        f.h().frames(3);
    }
    // The fourth purchase must change neither the flag nor the pockets.
    choose(3, 4);
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    f.h().frames(3);
    EXPECT_EQ(f.dialogs().last_message(), std::string(store_text::fully_dressed));
    EXPECT_EQ(owned("PlayerThreads", 4), "0");
    EXPECT_EQ(tally("POCKETS"), "11");

    // Tossing item 2 makes room for one more. Item 4 then adds its 8 pockets to the 11 still
    // counted, which makes 19.
    choose(2, 2);
    ASSERT_TRUE(f.h().click("But_Store_Toss"));
    f.h().frames(3);
    choose(3, 4);
    ASSERT_TRUE(f.h().click("But_Store_Buy"));
    f.h().frames(3);
    EXPECT_EQ(owned("PlayerThreads", 4), "1");
    EXPECT_EQ(tally("POCKETS"), "19") << "the tossed shorts keep the pockets they gave";
    EXPECT_EQ(label_text("ui_Label_Stash"), "STASH: 0/19 MAX");
}

TEST_F(Store_Screens, TheHolyManIsRefusedAtBothStoreCountersButNotAtTheLot) {
    // One counter to visit, the item to try there and the refusal expected.
    struct Case {
        const char* screen;
        int item;
        std::string_view refusal;  // empty: sold
    };
    // The lot comes last because its sale spends cash, and both refusals before it check that the
    // 20,000 is untouched.
    const Case cases[] = {{"rm_store_threads", 3, store_text::holy_no_clothes},
                          {"rm_store_weapons", 4, store_text::holy_no_violence},
                          {"rm_wheels", 3, ""}};
    // Set once for all the cases, since they run in the same game.
    f.state().difficulty = 4;
    for (const Case& c : cases) {
        go(c.screen);
        choose(3, c.item);
        // Taken after choosing, so the comparison shows that the sale at the lot brings up no box
        // at all.
        const std::size_t boxes = f.dialogs().log().size();
        ASSERT_TRUE(f.h().click("But_Store_Buy"));
        f.h().frames(3);
        if (c.refusal.empty()) {
            EXPECT_EQ(f.dialogs().log().size(), boxes) << c.screen;
            EXPECT_EQ(tally("TRANSPORT"), "3");
        } else {
            EXPECT_EQ(f.dialogs().last_message(), std::string(c.refusal)) << c.screen;
            EXPECT_EQ(tally("CASH"), "20000") << c.screen;
        }
    }
}

TEST_F(Store_Screens, WhatIsGivenBackIsGoneFromTheLocationScreen) {
    // Buys item n of the list for sale, gives back what is in hand and walks out.
    auto buy_give_back_and_leave = [this](const std::string& screen, int n) {
        go(screen);
        choose(3, n);
        ASSERT_TRUE(f.h().click("But_Store_Buy"));
        f.h().frames(3);
        // The return asks for confirmation during the click, so the yes must be waiting. Street
        // comes last because the checks after each call look at what the location screen has taken
        // over.
        f.h().answer_yes();
        ASSERT_TRUE(f.h().click("But_Store_Return"));
        f.h().frames(3);
        ASSERT_TRUE(f.h().click("But_Street"));
        f.h().frames(3);
        ASSERT_EQ(f.h().screen(), "rm_main_cities");
    };
    buy_give_back_and_leave("rm_store_weapons", 4);
    // The name kept in the running state has to follow the return, not just the number in the
    // tally file.
    EXPECT_EQ(f.state().weapon, "Fists");

    // The 9mm cannot be sold twice, and the bare fists are not for sale.
    go("rm_store_weapons");
    // With only the fists in hand the return button must do nothing, so neither a question nor a
    // message may be added to the log.
    const std::size_t boxes = f.dialogs().log().size();
    ASSERT_TRUE(f.h().click("But_Store_Return"));
    f.h().frames(3);
    EXPECT_EQ(f.dialogs().log().size(), boxes);

    buy_give_back_and_leave("rm_wheels", 5);
    EXPECT_EQ(f.state().transport, "Boots");
    ASSERT_NE(f.h().find("Vehicle_Picture"), nullptr);
    // Frame 0 belongs to the boots, so the picture on the street must drop the returned vehicle
    // too.
    EXPECT_EQ(f.h().find("Vehicle_Picture")->frame, 0);
}

TEST(Store_Screens_Phone, NoQuotationOnAPhone) {
    Game_Fixture::Options phone;
    phone.desktop = false;
    for (const char* screen : {"rm_store_threads", "rm_store_weapons", "rm_wheels"}) {
        // A new game for each screen, so that nothing from one visit can affect the next.
        Game_Fixture f(phone);
        f.boot();
        f.h().frames(2);
        f.rt().goto_screen(screen);
        f.h().frames(3);
        ASSERT_EQ(f.h().screen(), screen);
        auto* q = dynamic_cast<ui_defaults*>(f.h().find("ui_Label_Quotes"));
        ASSERT_NE(q, nullptr) << screen;
        // The label is present but empty. The cash label and the way out are checked as well, so
        // that an unfinished screen could not pass as one without a quotation.
        EXPECT_EQ(q->uiTextValue, "") << screen;
        EXPECT_NE(f.h().find("ui_Label_Cash"), nullptr) << screen;
        EXPECT_NE(f.h().find("But_Street"), nullptr) << screen;
    }
}

}  // namespace
}  // namespace zv
