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
    press("But_Realty_Sell");
    const double taken = offer();
    EXPECT_EQ(ini(real_ini, "PlayerHouses", "1"), "0");
    EXPECT_EQ(tally_number("CASH"), 80000 + taken);
    EXPECT_EQ(f.state().real_value, 0) << "selling takes back what the purchase added";
    EXPECT_TRUE(shown(2).empty());
    EXPECT_EQ(f.dialogs().log().at(f.dialogs().log().size() - 1),
              "question: We'll buy your Bungalow in Echo Park back for " + Money(taken) + ".  Now how'd that be?");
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
    shot("rm_realty_business.png");

    press("But_Realty_Homes");
    EXPECT_EQ(f.h().screen(), "rm_realty_homes");
    choose(3, 3);
    press("But_Realty_Sell");
    EXPECT_EQ(last_message(), "Sorry, you don't own any homes to sell.");
}

TEST_F(Realty, HomesAndBuildingsAreSeparateCatalogues) {
    set(real_ini, "PlayerHouses", "0", "1");
    go("rm_realty_business");
    buy(0);  // the Hot Dog Cart, item 0 of the other catalogue
    EXPECT_EQ(ini(real_ini, "PlayerBusinesses", "0"), "1");
    EXPECT_EQ(tally_number("CASH"), 13500);
}

TEST_F(Realty, APriceWithOtherCharactersIsTradedAtItsDigits) {
    set(real_ini, "BusinessesPrices", "0", "$6,500");
    go("rm_realty_business");
    buy(0);
    EXPECT_EQ(tally_number("CASH"), 13500);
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
    shot("rm_realty_business.png");
}

TEST_F(Realty, TheRealtorThanksYouForTheCookies) {
    go("rm_realty_homes");
    press("Realtor");
    EXPECT_EQ(last_message(), realtor_answer(f.g()));
    EXPECT_EQ(memo(), realtor_pitch(Realty_Kind::homes));
    press("But_Street");
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
}

}  // namespace
}  // namespace zv
