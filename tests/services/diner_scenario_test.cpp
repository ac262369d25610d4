// The Hole in the Wall through its real screen: ordering, the meal settled on "Street", the loan shark's
// loans and greetings.
#include <gtest/gtest.h>

#include "services/diner.h"
#include "services/loans.h"
#include "service_fixture.h"

namespace zv {
namespace {

// Plays the diner by choosing a dish in list 3 and buying it, then leaving by Street. Buying
// charges the cash at once and sets the dish's flag in the diner's ini file to 1, while health
// changes only on the way out, which also sets the flags back to 0. The loan tests set the day and
// the debt before opening the screen, press the borrow button and read the shark's reply from the
// memo.
class Diner : public test::Service_Fixture {
  protected:
    void order(int n) {
        choose(3, n);
        press("But_Diner_Buy");
    }
    std::string ordered(int n) { return ini(diner_ini, "PlayerDiner", std::to_string(n)); }
};

TEST(Diner_Words, TheSharksSpeechesAreInQuotationMarks) {
    for (const std::string& speech : {diner_threat("cheddar"), diner_welcome(), loan_refusal(3), loan_refusal(0),
                                      loan_terms(0.075)}) {
        EXPECT_EQ(speech.find('`'), std::string::npos) << speech;
        // The size check has to stop the test, as front() and back() on an empty string are
        // undefined. More than two characters also rules out a bare pair of quotation marks.
        ASSERT_GT(speech.size(), 2u);
        EXPECT_EQ(speech.front(), '"') << speech;
        EXPECT_EQ(speech.back(), '"') << speech;
    }
}

TEST_F(Diner, OrderingTheSameDishTwiceIsRefusedAndChargedOnce) {
    go("rm_diner");
    order(3);  // Patty Melt, $8
    EXPECT_EQ(ordered(3), "1");
    EXPECT_EQ(tally_number("CASH"), 19992);
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Patty Melt|8"}));
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $19,992");
    choose(3, 3);
    // Clicked without running frames, so that a restart requested by the refusal would still be
    // pending when it is checked.
    ASSERT_TRUE(f.h().click("But_Diner_Buy"));
    EXPECT_EQ(last_message(), "Sorry, only one Patty Melt to a customer and you already have one.");
    EXPECT_NE(f.rt().requested_screen(), "rm_diner") << "a refusal does not restart the diner";
    f.h().frames(2);
    EXPECT_EQ(tally_number("CASH"), 19992);
    EXPECT_EQ(f.state().health, 100) << "the food only takes effect on the way out";
    shot("rm_diner_ordered.png");
}

TEST_F(Diner, TheFruitCupHelpsAndOnlyTheFirstOtherDishMakesYouSickOnTheStreet) {
    f.state().health = 90;
    go("rm_diner");
    for (int n : {0, 3, 7}) order(n);
    // Counted after ordering, so only messages raised on the way out are compared.
    const std::size_t boxes = f.dialogs().messages().size();
    // The forced value has to be in place before Street, where the sickness is drawn. Dishes 3 and
    // 7 could each cause one, but 12 comes off once: 90 + 3 - 12 = 81.
    f.h().force({12});  // the sickness
    press("But_Street");
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().health, 90 + 3 - 12);
    ASSERT_EQ(f.dialogs().messages().size(), boxes + 1) << "one sickness, one message";
    EXPECT_EQ(last_message(), std::string(diner_text::sick));
    for (int n : {0, 3, 7}) EXPECT_EQ(ordered(n), "0") << n;

    // The next visit starts with an empty order.
    go("rm_diner");
    EXPECT_TRUE(shown(2).empty());
}

TEST_F(Diner, TheSushiAloneChangesNoHealthAndGoesOutForTheTiger) {
    f.state().health = 50;
    go("rm_diner");
    order(diner_sushi_item);
    EXPECT_EQ(f.state().sushi_to_go, 1);
    press("But_Street");
    EXPECT_EQ(f.state().health, 50);
    // Leaving settles the meal but must not use up the sushi, which is carried out of the diner.
    EXPECT_EQ(f.state().sushi_to_go, 1);
    EXPECT_TRUE(f.dialogs().messages().empty());
}

TEST_F(Diner, NoCashNoSushi) {
    // 14 is too little for the sushi, and the refusal has to leave the cash, the order flag and
    // the sushi count all untouched.
    tally("CASH", 14);
    go("rm_diner");
    order(diner_sushi_item);
    EXPECT_EQ(last_message(), "Sorry, but you do not have enough cash to buy that item.");
    EXPECT_EQ(f.state().sushi_to_go, 0);
    EXPECT_EQ(ordered(diner_sushi_item), "0");
    EXPECT_EQ(tally_number("CASH"), 14);
}

TEST_F(Diner, TheFruitCupAtNinetySixStopsShortOfAHundred) {
    f.state().health = 96;
    go("rm_diner");
    order(0);
    press("But_Street");
    EXPECT_EQ(f.state().health, 99);
}

TEST_F(Diner, TheSharkThreatensADebtorWithTheDinersOwnSlang) {
    go("rm_diner");
    ASSERT_GT(f.state().debt, 0);
    const auto& words = f.state().money;
    ASSERT_EQ(words.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 6),
              (std::vector<std::string>{"dead presidents", "paperwork", "cheddar", "cash", "scratch", "coin"}));
    EXPECT_EQ(words[6], "bread") << "the rest of the list stays";
    // The threat uses one word from the list and the test does not fix which, so a match with any
    // of the nine will do.
    bool found = false;
    for (const std::string& w : words)
        if (memo() == diner_threat(w)) found = true;
    EXPECT_TRUE(found) << memo();

    // The greeting is checked after opening the diner again, now without a debt.
    tally("DEBT", 0);
    go("rm_diner");
    EXPECT_EQ(memo(), diner_welcome());
    press("Butcher");
    EXPECT_EQ(last_message(), butcher_grumble());
}

TEST_F(Diner, TheLoanIsRefusedWhileInDebtAndGrantedOncePaidOff) {
    struct Refusal {
        double day;
        const char* clause;
    };
    // The first loan is due on day 10, so day 8 leaves 2 days, day 9 leaves 1 and day 12 gives -2,
    // which gets its own wording.
    for (const Refusal r : {Refusal{8, "like 2 days."}, Refusal{9, "like 1 day."}, Refusal{12, "ANY time left, kid, like -2 days."}}) {
        tally("DAY", r.day);
        go("rm_diner");
        press("But_Borrow_Debt");
        EXPECT_NE(memo().find(r.clause), std::string::npos) << r.day << ": " << memo();
        EXPECT_EQ(tally_number("DEBT"), 25000);
        EXPECT_EQ(tally_number("CASH"), 20000);
    }
    EXPECT_EQ(loan_refusal(1).find("days"), std::string::npos) << "one day, in the singular";

    // Paid off on day 25 of 30: the loan falls due on the last day, not on day 35.
    f.state().vigorish = 0.075;  // as the title screen sets it for the second difficulty
    tally("DEBT", 0);
    tally("DAY", 25);
    go("rm_diner");
    press("But_Borrow_Debt");
    // The loan puts 20000 in hand but 25000 on the debt, so cash goes from 20000 to 40000.
    EXPECT_EQ(tally_number("DEBT"), 25000);
    EXPECT_EQ(tally_number("CASH"), 40000);
    // Ten days from day 25 would be day 35, so the date is held at 30.
    EXPECT_EQ(f.state().loan_due_date, 30);
    EXPECT_EQ(memo(), loan_terms(0.075));
    EXPECT_NE(memo().find("7.50%"), std::string::npos);
    EXPECT_NE(memo().find("$10"), std::string::npos) << "the pie";
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $40,000");
    shot("rm_diner_loan.png");

    // Now owing again, the next press is refused.
    press("But_Borrow_Debt");
    EXPECT_NE(memo().find("like 5 days."), std::string::npos) << memo();
    EXPECT_EQ(tally_number("CASH"), 40000);
}

TEST_F(Diner, ALoanOnAnEarlyDayFallsDueTenDaysLater) {
    tally("DEBT", 0);
    tally("DAY", 4);
    go("rm_diner");
    press("But_Borrow_Debt");
    EXPECT_EQ(f.state().loan_due_date, 14);
}

TEST(Loan_Terms, TheVigReadsInTheDefaultNumberForm) {
    // Whole percentages show no decimals and others two, so 0.075 reads 7.50%. The leading space
    // in the search keeps 5% from matching the end of a longer number such as 15%.
    for (const auto& [rate, text] : {std::pair{0.05, "5%"}, {0.075, "7.50%"}, {0.08, "8%"}, {0.09, "9%"}})
        EXPECT_NE(loan_terms(rate).find(std::string(" ") + text + " vig"), std::string::npos) << text;
}

TEST_F(Diner, PayDebtIsPlacedWithTheOtherThreeButtons) {
    go("rm_diner");
    for (const char* b : {"But_Diner_Buy", "But_Borrow_Debt", "But_Pay_Debt", "But_Street"})
        EXPECT_NE(f.h().find(b), nullptr) << b;
    // No amount is answered for this press, and the debt is expected to stay at 25000.
    press("But_Pay_Debt");
    EXPECT_EQ(f.h().screen(), "rm_diner");
    EXPECT_EQ(tally_number("DEBT"), 25000);
}

}  // namespace
}  // namespace zv
