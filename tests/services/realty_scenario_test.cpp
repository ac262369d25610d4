// Fly By Night Realty through its real screens: buying, the gamble of selling back, the two catalogues.
#include <gtest/gtest.h>

#include <cmath>

#include "market/location_screens.h"
#include "market/money.h"
#include "services/realty.h"
#include "service_fixture.h"

namespace zv {
namespace {

class Realty : public test::Service_Fixture {
  protected:
    void buy(int n) {
        choose(3, n);
        press("But_Realty_Buy");
    }
    // The offer of the last question asked.
    double offer() {
        const std::string q = f.dialogs().log().at(f.dialogs().log().size() - (last_box().rfind("question", 0) == 0 ? 1 : 2));
        const auto at = q.find(" back for $");
        std::string digits;
        for (char c : q.substr(at + 11, q.find(".  Now") - at - 11))
            if (c != ',') digits += c;
        return std::stod(digits);
    }
};

TEST_F(Realty, BuyingAndSellingBackAHome) {
    press("But_Real_Estate");
    ASSERT_EQ(f.h().screen(), "rm_realty_homes");
    buy(0);  // Studio over a Laundromat, $85,000
    EXPECT_EQ(last_message(), "Sorry, but you do not have enough cash to buy that item.");
    tally("CASH", 500000);
    go("rm_realty_homes");
    buy(1);  // Bungalow in Echo Park, $420,000
    EXPECT_EQ(ini(real_ini, "PlayerHouses", "1"), "1");
    EXPECT_EQ(tally_number("CASH"), 80000);
    EXPECT_EQ(f.state().real_value, 420000);
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Bungalow in Echo Park|420000"}));
    shot("rm_realty_homes.png");

    // The owned list picks the same item number.
    choose(2, 1);
    f.h().answer_no();
    press("But_Realty_Sell");
    EXPECT_EQ(last_message(), "Return Cancelled.");
    EXPECT_EQ(ini(real_ini, "PlayerHouses", "1"), "1");
    const double declined = offer();
    EXPECT_GE(declined, 210000);
    EXPECT_LE(declined, 630000);

    f.h().answer_yes();
    choose(2, 1);
    press("But_Realty_Sell");
    const double taken = offer();
    EXPECT_EQ(ini(real_ini, "PlayerHouses", "1"), "0");
    EXPECT_EQ(tally_number("CASH"), 80000 + taken);
    EXPECT_EQ(f.state().real_value, 0) << "selling takes back what the purchase added";
    EXPECT_TRUE(shown(2).empty());
    EXPECT_EQ(f.dialogs().log().at(f.dialogs().log().size() - 1),
              "question: We'll buy your Bungalow in Echo Park back for " + Money(taken) + ".  Now how'd that be?");
}

// A line chosen on one screen is not chosen on the next: with nothing lit there, its buttons do nothing, and
// the number the last screen left (a $420,000 bungalow, say) buys nothing.
TEST_F(Realty, AButtonActsOnlyOnALineSeenChosenOnItsOwnScreen) {
    struct Case {
        const char* chosen_on;
        int list, line;  // the line chosen there, in list k (2 the player's, 3 the other)
        const char* pressed_on;
        const char* button;
    };
    const Case cases[] = {
        {"rm_diner", 3, 1, "rm_realty_homes", "But_Realty_Buy"},
        {"rm_diner", 3, 1, "rm_realty_homes", "But_Realty_Sell"},
        {"rm_diner", 3, 2, "rm_realty_business", "But_Realty_Buy"},
        {"rm_realty_homes", 3, 3, "rm_diner", "But_Diner_Buy"},
        {"rm_diner", 3, 1, "rm_clinic", "But_Clinic_Pay"},
        {"rm_diner", 3, 4, "rm_store_threads", "But_Store_Buy"},
        {"rm_diner", 3, 4, "rm_store_threads", "But_Store_Toss"},
        {"rm_diner", 3, 2, "rm_store_weapons", "But_Store_Buy"},
        {"rm_diner", 3, 3, "rm_wheels", "But_Store_Buy"},
    };
    tally("CASH", 5000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen_on) + " then " + c.button + " on " + c.pressed_on);
        go(c.chosen_on);
        choose(c.list, c.line);
        go(c.pressed_on);
        if (std::string(c.button) == "But_Store_Toss") {
            // Something to toss: the line left chosen elsewhere names a hoodie the player wears.
            set(stock_ini, "PlayerThreads", std::to_string(c.line), "1");
            go(c.pressed_on);
        }
        const std::size_t boxes = f.dialogs().log().size();
        const std::string files[] = {*f.g().store.read("Tally.ini"), f.g().store.read("Real.ini").value_or(""),
                                     f.g().store.read("Diner.ini").value_or(""),
                                     f.g().store.read("Clinic.ini").value_or(""),
                                     f.g().store.read("Stock.ini").value_or("")};
        f.h().answer_yes();
        press(c.button);
        EXPECT_EQ(f.dialogs().log().size(), boxes) << "asked or told something";
        EXPECT_EQ(f.h().screen(), c.pressed_on);
        EXPECT_EQ(*f.g().store.read("Tally.ini"), files[0]);
        EXPECT_EQ(f.g().store.read("Real.ini").value_or(""), files[1]);
        EXPECT_EQ(f.g().store.read("Diner.ini").value_or(""), files[2]);
        EXPECT_EQ(f.g().store.read("Clinic.ini").value_or(""), files[3]);
        EXPECT_EQ(f.g().store.read("Stock.ini").value_or(""), files[4]);
        f.dialogs().clear_queue();
    }
}

// A press on a list where no line shows (the player owns no home) lights nothing, and Buy buys nothing.
TEST_F(Realty, APressOnAnEmptyListChoosesNothing) {
    tally("CASH", 5000000);
    go("rm_realty_homes");
    ui_listbox_ext_Diner& own = list(2);
    f.h().click_at(own.x + 40, own.y + 20);
    f.h().frames(4);
    shot("rm_realty_homes_nothing_chosen.png");
    const std::string real = *f.g().store.read("Real.ini");
    press("But_Realty_Buy");
    EXPECT_EQ(*f.g().store.read("Real.ini"), real);
    EXPECT_EQ(tally_number("CASH"), 5000000);
}

TEST(Realty_Offer, EveryOfferForAHundredGrandLiesInItsRange) {
    EXPECT_EQ(realty_offer(100000, 0.5), 50000);
    EXPECT_EQ(realty_offer(100000, 1.5), 150000);
    EXPECT_EQ(realty_offer(85000, 0.777777), std::ceil(85000 * 0.777777)) << "up to a whole dollar";
    EXPECT_EQ(realty_question("Hot Dog Cart", 6123), "We'll buy your Hot Dog Cart back for $6,123.  Now how'd that be?");
    EXPECT_EQ(realty_price("$1,250,000"), 1250000);
    EXPECT_EQ(realty_price(""), 0);
}

TEST_F(Realty, RefusalsNameTheRightThingAndChangeNothing) {
    set(real_ini, "PlayerBusinesses", "3", "1");
    go("rm_realty_business");
    // Owning building 3 does not make building 2 sellable.
    choose(3, 2);
    press("But_Realty_Sell");
    EXPECT_EQ(last_message(), "Sorry, you don't own any businesses to sell.");
    choose(3, 3);
    ASSERT_TRUE(f.h().click("But_Realty_Buy"));
    EXPECT_EQ(last_message(), "Sorry, only one Strip-Mall Nail Salon to a customer and you already have one.");
    f.h().frames(2);
    EXPECT_EQ(tally_number("CASH"), 20000);
    shot("rm_realty_business_refusals.png");

    press("But_Realty_Homes");
    EXPECT_EQ(f.h().screen(), "rm_realty_homes");
    choose(3, 3);
    press("But_Realty_Sell");
    EXPECT_EQ(last_message(), "Sorry, you don't own any homes to sell.");
}

TEST_F(Realty, HomesAndBuildingsAreSeparateCatalogues) {
    set(real_ini, "PlayerHouses", "0", "1");
    go("rm_realty_business");
    // Home 0 is already owned, which must not block item 0 here. The cart costs 6,500, so 20,000
    // falls to 13,500.
    buy(0);  // the Hot Dog Cart, item 0 of the other catalogue
    EXPECT_EQ(ini(real_ini, "PlayerBusinesses", "0"), "1");
    EXPECT_EQ(tally_number("CASH"), 13500);
}

TEST_F(Realty, APriceWithOtherCharactersIsTradedAtItsDigits) {
    set(real_ini, "BusinessesPrices", "0", "$6,500");
    go("rm_realty_business");
    buy(0);
    EXPECT_EQ(tally_number("CASH"), 13500);
    // The cash and the property value must both come from the same reading of the price, or a
    // later sale would not balance.
    EXPECT_EQ(f.state().real_value, 6500);
}

// Every name of both catalogues, measured in the lists' font, ends well left of the widest price, and the
// prices end clear of the scroll arrows.
TEST_F(Realty, TheNameColumnHoldsTheLongestName) {
    for (const char* screen : {"rm_realty_homes", "rm_realty_business"}) {
        go(screen);
        f.h().frames(1);
        const ui_listbox_ext_Diner& sale = list(3);
        Canvas& c = f.g().canvas();
        const double xscale = sale.row_style().xscale;
        double name_w = 0, price_w = 0, end = 1e9;
        std::string longest;
        for (const auto& row : sale.table) {
            const double w = c.measure(row.at(0), sale.uiFont).w * xscale;
            if (w > name_w) name_w = w, longest = row.at(0);
            price_w = std::max(price_w, c.measure(Money(std::string_view(row.at(2))), sale.uiFont).w * xscale);
            end = std::min(end, generic_price_end(row.at(2).size(), screen));
        }
        ASSERT_GT(end, 0) << screen << ": every price is drawn";
        const double name_column = end - price_w - 5;
        EXPECT_GE(name_column - name_w, 10) << screen << ": \"" << longest << "\" runs into the prices";
        EXPECT_LE(end, sale.width() - 2 - 40) << screen << ": the prices end before the scroll arrows";
    }
    shot("rm_realty_business_long_names.png");
}

TEST_F(Realty, TheRealtorThanksYouForTheCookies) {
    go("rm_realty_homes");
    press("Realtor");
    EXPECT_EQ(last_message(), realtor_answer(f.g()));
    EXPECT_EQ(memo(), realtor_pitch(Realty_Kind::homes));
    // Street leads back to the city screen from the homes catalogue.
    press("But_Street");
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
}

}  // namespace
}  // namespace zv
