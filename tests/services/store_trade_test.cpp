/*
 * Drives the store's buy, toss, return and door routines directly on a booted game, without
 * walking into a shop or pressing its buttons. A case sets ownership marks and tallies in the
 * guarded files or the live state, puts a chosen line in a counter's list, calls the routine, then
 * reads back the files, the state, the dialog log and the requested screen. File and state are set
 * separately, and which of them a case sets matters, because the routines take some values from
 * one and some from the other. Nearly all cases run no frame after the call, so a requested
 * restart is still pending when it is checked.
 */
#include "services/store_trade.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/ini_file.h"
#include "services/counter_screen.h"
#include "services/possessions.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "support/game_fixture.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

using test::Game_Fixture;

// Line n chosen, and seen chosen, in a counter's list on screen, as the player leaves it before pressing a
// button: a list of the store's kind and one of the car lot's. -1 leaves them with nothing chosen.
void choose_line(Game_Fixture& f, int n) {
    for (std::string_view routine : {counter_routine, carlot_routine}) {
        ui_listbox_ext_Diner* list = nullptr;
        // If several lists carry the routine, the last one found is used.
        for (Instance* i : f.rt().instances_of("ui_listbox_ext_Diner"))
            if (static_cast<ui_listbox_ext_Diner*>(i)->uiCustomDrawScript == routine)
                list = static_cast<ui_listbox_ext_Diner*>(i);
        // The first call makes the list, and later calls find it again by its draw routine, so
        // choosing twice moves one choice instead of adding a second list.
        if (!list) {
            list = &f.rt().create<ui_listbox_ext_Diner>(0, 0, f.g().engine);
            list->uiCustomDrawScript = routine;
        }
        list->items.assign(12, "");
        list->table.assign(12, {"an item", "", "10"});
        list->itemspos.clear();
        // Each entry is the bottom edge of its row: 20, 40, 60 and so on, so row 3 spans 60 to 80.
        // With every row given a height, the chosen one counts as visible.
        for (std::size_t k = 0; k < list->items.size(); ++k) list->itemspos.push_back(20.0 * static_cast<double>(k + 1));
        list->itemindex = n;
    }
}

// A booted new game with the shipped catalogue, and the few writes the cases need, made the way the game
// makes them so that the guard keeps trusting the files.
class Store_Trade : public ::testing::Test {
  protected:
    void SetUp() override {
        f.boot();
        f.h().frames(1);  // the first screen is entered, so no request is pending
    }

    // A failed ASSERT here leaves only this helper, not the test that called it, so the test runs
    // on without the write.
    void put(std::string_view file, std::string_view section, std::string_view key, double value) {
        ASSERT_TRUE(Guarded_Ini_Open(f.g(), file));
        f.g().ini.write_number(section, key, value);
        ASSERT_TRUE(Guarded_Ini_Close(f.g(), file));
    }
    // Writes the mark alone: no pockets, cash or item in use change with it, so a case that needs
    // those sets them itself.
    void own(Gear_Group group, int n, bool on = true) {
        put(stock_ini, gear_sections(group).owned, std::to_string(n), on ? 1 : 0);
    }
    // Changes the file but not the live state. Cash is spent from the state, so a case that needs
    // another sum must set f.state().cash as well.
    void tally(std::string_view key, double value) { put(tally_ini, tally_section, key, value); }
    // A missing key reads as NaN, which equals nothing, so the comparison fails instead of
    // std::stod throwing.
    double tally(const std::string& key) { return std::stod(f.ini("Tally.ini", "TALLY", key).value_or("nan")); }
    // Tells an item marked "0" from one with no key at all.
    std::string owned(Gear_Group group, int n) {
        return f.ini("Stock.ini", std::string(gear_sections(group).owned), std::to_string(n)).value_or("missing");
    }
    // Sets the choice in the lists only; f.state().itemIndex keeps whatever it held.
    void choose(int n) { choose_line(f, n); }
    std::string last() { return f.dialogs().last_message(); }
    std::size_t boxes() { return f.dialogs().log().size(); }
    // A restart is a request for the screen already shown. It stays pending for the rest of a
    // case, so a check that nothing restarted has to come before any call that does restart.
    bool restarting() { return f.rt().requested_screen() == f.rt().screen(); }

    Game_Fixture f;
};

TEST_F(Store_Trade, BuyingClothingPaysAddsPocketsAndMarksItOwned) {
    choose(3);  // Kangaroo Pouch Hoodie: 5 pockets, $80
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(f.state().cash, 20000 - 80);
    EXPECT_EQ(tally("CASH"), 20000 - 80);
    EXPECT_EQ(tally("POCKETS"), 5);
    EXPECT_EQ(f.state().pockets, 5);
    EXPECT_EQ(f.state().trans_value, 80);
    EXPECT_EQ(owned(Gear_Group::threads, 3), "1");
    EXPECT_EQ(f.state().threads_id, 0) << "buying clothing does not change the clothing index";
    EXPECT_TRUE(restarting());
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(Store_Trade, TheFourthBoughtItemIsRefusedUntilOneIsTossed) {
    for (int n : {1, 2, 3}) own(Gear_Group::threads, n);
    // The count is put in the file only, and the purchase below builds on it: 11 + 8 = 19.
    tally("POCKETS", 11);
    choose(4);
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(last(), std::string(store_text::fully_dressed));
    EXPECT_FALSE(restarting()) << "a refusal leaves the screen as it is";
    EXPECT_EQ(tally("CASH"), 20000);

    choose(2);
    Store_Toss(f.g());
    EXPECT_EQ(owned(Gear_Group::threads, 2), "0");
    EXPECT_EQ(tally("POCKETS"), 11) << "tossing gives no pockets back";
    choose(4);
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(owned(Gear_Group::threads, 4), "1");
    EXPECT_EQ(tally("POCKETS"), 19);
}

// Three pieces owned would also bring the fully dressed refusal, and owning vehicle 5 the
// one-vehicle refusal, so both halves fail if the order of the checks changes.
TEST_F(Store_Trade, AnItemAlreadyOwnedIsNamedBeforeAnyOtherRefusal) {
    for (int n : {1, 2, 3}) own(Gear_Group::threads, n);
    choose(2);
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(last(), "Sorry, only one Cargo Shorts to a customer and you already have one.");

    own(Gear_Group::transports, 5);
    choose(5);
    Store_Buy(f.g(), Store_Counter::carlot);
    EXPECT_EQ(last(), "Sorry, only one Lowrider to a customer and you already have one.");
}

TEST_F(Store_Trade, TossingAndBuyingAgainAddsThePocketsOnceMore) {
    choose(5);  // Army Field Jacket, 10 pockets
    Store_Buy(f.g(), Store_Counter::threads);
    Store_Toss(f.g());
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(tally("POCKETS"), 20);
    EXPECT_EQ(tally("CASH"), 20000 - 2 * 220);
}

TEST_F(Store_Trade, TossingTheDefaultOutfitDoesNothing) {
    choose(0);
    Store_Toss(f.g());
    EXPECT_EQ(owned(Gear_Group::threads, 0), "1");
    EXPECT_FALSE(restarting());
}

// A whole count such as 11 survives a toss, but a leftover of 0.5 is written back as 0.
TEST_F(Store_Trade, TossingTidiesAFractionOfAPocketToNone) {
    own(Gear_Group::threads, 1);
    tally("POCKETS", 0.5);
    choose(1);
    Store_Toss(f.g());
    EXPECT_EQ(tally("POCKETS"), 0);
}

TEST_F(Store_Trade, NotEnoughCashRefusesAndRestarts) {
    tally("CASH", 100);
    // File and state start out equal, so the unchanged 100 below shows that the refusal took
    // nothing.
    f.state().cash = 100;
    choose(9);  // Duffel Bag, $1,400
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(last(), std::string(store_text::no_cash));
    EXPECT_TRUE(restarting());
    EXPECT_EQ(tally("CASH"), 100);
    EXPECT_EQ(owned(Gear_Group::threads, 9), "0");
}

TEST_F(Store_Trade, ExactlyThePriceIsEnough) {
    // Only the state is set while the file still says 20000. Ending at 0 and not 18600 shows that
    // the state's cash is what gets spent and then written.
    f.state().cash = 1400;
    choose(9);
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(tally("CASH"), 0);
    EXPECT_EQ(owned(Gear_Group::threads, 9), "1");
}

TEST_F(Store_Trade, TheHolyManBuysNeitherClothesNorWeaponsButMayDrive) {
    // Difficulty 4 is what makes the player the holy man. The one choice serves all three
    // counters, since it is set in both kinds of list.
    f.state().difficulty = 4;
    choose(3);
    Store_Buy(f.g(), Store_Counter::threads);
    EXPECT_EQ(last(), std::string(store_text::holy_no_clothes));
    Store_Buy(f.g(), Store_Counter::weapons);
    EXPECT_EQ(last(), std::string(store_text::holy_no_violence));
    EXPECT_EQ(tally("CASH"), 20000);
    EXPECT_FALSE(restarting());
    Store_Buy(f.g(), Store_Counter::carlot);  // Beater Hatchback
    EXPECT_EQ(tally("TRANSPORT"), 3);
    EXPECT_EQ(owned(Gear_Group::transports, 3), "1");
}

// Vehicles 0 and 1 block nothing: with {0, 1} owned, 4 is sold. Once one from 2 up is owned, every
// other vehicle is refused, even the lower 1.
TEST_F(Store_Trade, OneVehicleFromTwoUpAtATime) {
    struct Case {
        std::vector<int> owned;
        int wanted;
        bool sold;
    };
    const Case cases[] = {
        {{0}, 1, true},     {{0}, 4, true},      {{0, 1}, 4, true},  {{0, 5}, 3, false},
        {{0, 5}, 1, false}, {{0, 1, 5}, 2, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own game, so marks and messages from one cannot decide the next.
        Game_Fixture g;
        g.boot();
        for (int n : c.owned) {
            ASSERT_TRUE(Guarded_Ini_Open(g.g(), stock_ini));
            set_owned(g.g().ini, Gear_Group::transports, n, true);
            ASSERT_TRUE(Guarded_Ini_Close(g.g(), stock_ini));
        }
        // Enough for any vehicle wanted here, so a refusal cannot be about the price.
        g.state().cash = 100000;
        choose_line(g, c.wanted);
        Store_Buy(g.g(), Store_Counter::carlot);
        // A sale must both mark the vehicle owned and put it in use; one without the other counts
        // as not sold.
        const bool sold = g.ini("Stock.ini", "PlayerTransport", std::to_string(c.wanted)) == "1" &&
                          g.state().transport_id == c.wanted;
        EXPECT_EQ(sold, c.sold) << "buying " << c.wanted << " after " << c.owned.size() << " owned";
        if (!c.sold) {
            EXPECT_EQ(g.dialogs().last_message(), std::string(store_text::one_vehicle));
        }
    }
}

TEST_F(Store_Trade, AVehicleSetsTheVehicleInUseAndItsPockets) {
    choose(6);  // Pickup Truck: 50 pockets, $22,000
    f.state().cash = 30000;
    Store_Buy(f.g(), Store_Counter::carlot);
    EXPECT_EQ(tally("TRANSPORT"), 6);
    EXPECT_EQ(f.state().transport_id, 6);
    EXPECT_EQ(tally("POCKETS"), 50);
    EXPECT_EQ(tally("CASH"), 8000);
}

TEST_F(Store_Trade, AWeaponListedAtTwoThousandCostsOneAndSellsBackForFiveHundred) {
    // The weapons lists show twice the price; the 9mm is $2,500 in the file and listed at $5,000.
    put(stock_ini, "WeaponsPrices", "4", 1000);
    // The file's price of 1000 is what is charged, and half of it is offered back: 20000 - 1000 +
    // 500 = 19500.
    choose(4);
    Store_Buy(f.g(), Store_Counter::weapons);
    EXPECT_EQ(tally("CASH"), 19000);
    EXPECT_EQ(tally("WEAPON"), 4);
    EXPECT_EQ(tally("POCKETS"), 0) << "weapons add no pockets";

    f.h().answer_yes();
    Store_Return(f.g(), Store_Counter::weapons);
    EXPECT_EQ(f.dialogs().log().back(), "question: We'll buy your 9mm Semi-Auto back for $500.  Now how'd that be?");
    EXPECT_EQ(tally("CASH"), 19500);
    EXPECT_EQ(tally("WEAPON"), 0);
    EXPECT_EQ(f.state().weapon_id, 0);
    EXPECT_EQ(owned(Gear_Group::weapons, 4), "0");
    // The return takes off the full 1000 that the purchase added, not the 500 paid out.
    EXPECT_EQ(f.state().trans_value, 0);
    EXPECT_TRUE(restarting());
}

TEST_F(Store_Trade, OnlyTheLastWeaponBoughtIsSoldBack) {
    choose(1);
    Store_Buy(f.g(), Store_Counter::weapons);
    choose(3);
    Store_Buy(f.g(), Store_Counter::weapons);
    choose(1);  // the chosen line does not matter: the weapon in hand is sold
    f.h().answer_yes();
    Store_Return(f.g(), Store_Counter::weapons);
    EXPECT_EQ(owned(Gear_Group::weapons, 3), "0");
    EXPECT_EQ(owned(Gear_Group::weapons, 1), "1") << "the other weapon stays owned";
    // The hand goes back to the fists, not to weapon 1, although that one is still owned.
    EXPECT_EQ(tally("WEAPON"), 0);
}

TEST_F(Store_Trade, ClothingIsNeverTakenBack) {
    own(Gear_Group::threads, 3);
    choose(3);
    Store_Return(f.g(), Store_Counter::threads);
    EXPECT_EQ(last(), std::string(store_text::smells));
    EXPECT_EQ(owned(Gear_Group::threads, 3), "1");
    EXPECT_FALSE(restarting());
}

// The moped holds 6 pockets: 10 leaves 4, 4 would go below zero and stops at 0, and 6.5 leaves
// half a pocket, which is tidied to 0.
TEST_F(Store_Trade, TradingInTakesThePocketsOffButNotBelowNone) {
    struct Case {
        double pockets_before, pockets_after;
    };
    for (const Case c : {Case{10, 4}, Case{4, 0}, Case{6.5, 0}}) {
        Game_Fixture g;
        g.boot();
        ASSERT_TRUE(Guarded_Ini_Open(g.g(), stock_ini));
        set_owned(g.g().ini, Gear_Group::transports, 1, true);  // Rusty Moped: 6 pockets, $900
        ASSERT_TRUE(Guarded_Ini_Close(g.g(), stock_ini));
        ASSERT_TRUE(Guarded_Ini_Open(g.g(), tally_ini));
        g.g().ini.write_number(tally_section, "POCKETS", c.pockets_before);
        g.g().ini.write_number(tally_section, "TRANSPORT", 1);
        ASSERT_TRUE(Guarded_Ini_Close(g.g(), tally_ini));
        // The return goes by the vehicle in use in the state, so the mark and the tally written
        // above would not be enough.
        g.state().transport_id = 1;
        g.h().answer_yes();
        Store_Return(g.g(), Store_Counter::carlot);
        EXPECT_EQ(g.ini("Tally.ini", "TALLY", "POCKETS"), ini_number_text(c.pockets_after)) << c.pockets_before;
        EXPECT_EQ(g.ini("Tally.ini", "TALLY", "TRANSPORT"), "0");
        // Half of $900 is paid, 20000 + 450, while trans_value below drops by the whole 900.
        EXPECT_EQ(g.ini("Tally.ini", "TALLY", "CASH"), "20450");
        EXPECT_EQ(g.ini("Stock.ini", "PlayerTransport", "1"), "0");
        EXPECT_EQ(g.state().transport_id, 0);
        EXPECT_EQ(g.state().trans_value, -900);
    }
}

// Both items are marked owned but neither is in use, and the return goes by what is in use, so it
// ends without a question.
TEST_F(Store_Trade, NothingToGiveBackWithNothingInUse) {
    // Weapon 0 is the fists and vehicle 0 the thumb: nobody buys those, however often offered.
    own(Gear_Group::transports, 1);
    own(Gear_Group::weapons, 1);
    f.state().transport_id = 0;
    f.state().weapon_id = 0;
    for (Store_Counter c : {Store_Counter::carlot, Store_Counter::weapons}) {
        Store_Return(f.g(), c);
        EXPECT_EQ(boxes(), 0u);
        EXPECT_FALSE(restarting());
    }
    EXPECT_EQ(owned(Gear_Group::transports, 1), "1");
    EXPECT_EQ(owned(Gear_Group::weapons, 1), "1");
    EXPECT_EQ(tally("CASH"), 20000);
}

// Half of 11001 is 5500.5, offered as $5,500. Declining keeps the vehicle and the cash but still
// restarts the screen, unlike the refusal to take clothing back.
TEST_F(Store_Trade, AnOddPriceIsOfferedHalfRoundedDown) {
    put(stock_ini, "TransportsPrices", "2", 11001);
    own(Gear_Group::transports, 2);
    f.state().transport_id = 2;
    f.h().answer_no();
    Store_Return(f.g(), Store_Counter::carlot);
    EXPECT_EQ(f.dialogs().log().front(), "question: We'll buy your Crotch Rocket back for $5,500.  Now how'd that be?");
    EXPECT_EQ(last(), std::string(store_text::return_cancelled));
    EXPECT_EQ(owned(Gear_Group::transports, 2), "1");
    EXPECT_EQ(tally("CASH"), 20000);
    EXPECT_TRUE(restarting());
}

TEST_F(Store_Trade, AChoiceThatNamesNoItemBuysAndTossesNothing) {
    // Nothing chosen on this counter, though a line chosen elsewhere left its number; a line past the
    // catalogue's end.
    for (int n : {-1, 10}) {
        // Item 3 is a valid, affordable item, so a routine that trusted this leftover number
        // instead of the list would buy it.
        f.state().itemIndex = 3;
        choose(n);
        Store_Buy(f.g(), Store_Counter::threads);
        Store_Toss(f.g());
        Store_Buy(f.g(), Store_Counter::weapons);
        EXPECT_EQ(boxes(), 0u) << n;
        EXPECT_FALSE(restarting()) << n;
    }
    // The key must not even be created, which a mark of "0" would not show.
    EXPECT_EQ(f.ini("Stock.ini", "PlayerThreads", "10"), std::nullopt);
    EXPECT_EQ(tally("CASH"), 20000);
    // The fists are not for sale though nobody marks them owned.
    choose(0);
    Store_Buy(f.g(), Store_Counter::weapons);
    EXPECT_EQ(owned(Gear_Group::weapons, 0), "0");
}

// Another case, a trailing blank, an empty answer and a cancelled box all count as wrong, and each
// restarts the screen. The first case leaves rm_tiger requested, so the next also shows that a
// wrong answer replaces that request.
TEST_F(Store_Trade, TheDoorOpensOnlyForTheTigersNameLetterForLetter) {
    struct Case {
        bool cancel;
        const char* answer;
        bool opens;
    };
    const Case cases[] = {{false, "Thornbuckle", true},
                          {false, "thornbuckle", false},
                          {false, "Thornbuckle ", false},
                          {false, "", false},
                          {true, "", false}};
    for (const Case& c : cases) {
        if (c.cancel)
            f.h().cancel();
        else
            f.h().answer(c.answer);
        Store_Door(f.g());
        EXPECT_EQ(f.dialogs().log().back(), "text: " + std::string(store_text::keypad));
        if (c.opens)
            EXPECT_EQ(f.rt().last_requested_screen(), "rm_tiger") << c.answer;
        else
            EXPECT_TRUE(restarting()) << c.answer;
    }
}

// The limit is inclusive: 999999 gets the same answer as 0, and 1000000 already gets the other.
TEST(Store_Talk, TheSalesmanFawnsOnlyOverAMillionBanked) {
    EXPECT_EQ(salesman_answer(999999), salesman_answer(0));
    EXPECT_NE(salesman_answer(1000000), salesman_answer(999999));
    EXPECT_NE(salesman_answer(1000000).find("rich"), std::string::npos);
    EXPECT_NE(salesman_answer(10).find("office"), std::string::npos);
    // The store's texts are how a player learns the password and the treat.
    EXPECT_NE(granny_chatter().find(std::string(store_password)), std::string::npos);
    EXPECT_NE(granny_chatter().find("respect"), std::string::npos);
    EXPECT_NE(granny_threads_welcome().find("back by the flash bangs and smoke grenades"), std::string::npos);
    EXPECT_NE(granny_weapons_welcome().find("fresh fish"), std::string::npos);
}

}  // namespace
}  // namespace zv
