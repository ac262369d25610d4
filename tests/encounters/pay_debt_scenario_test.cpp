// "Pay Debt" at the diner through the real screen: nothing owed, not enough cash, and the whole debt paid.
#include <gtest/gtest.h>

#include "encounters/shark_story.h"
#include "services/service_fixture.h"

namespace zv {
namespace {

// A new game in Downtown LA: $20,000 in hand and a debt of $25,000, in the diner.
class Pay_Debt : public test::Service_Fixture {
  protected:
    bool shown(const std::string& kind) { return f.h().find(kind) != nullptr; }
};

TEST_F(Pay_Debt, WithNothingOwedOnlyTheMemoChangesAndASecondPressDoesNothing) {
    tally("DEBT", 0);
    go("rm_diner");
    press("But_Pay_Debt");
    EXPECT_EQ(memo(), shark_text::owe_nothing());
    EXPECT_EQ(f.state().tl, "tl_Pay_Debt");
    EXPECT_FALSE(shown("But_Continue"));
    const std::string tally_before = *f.g().store.read("Tally.ini");
    f.state().debt = 5;  // even owing again, the sequence rests where it stopped until the diner is entered anew
    press("But_Pay_Debt");
    f.h().frames(30);
    EXPECT_EQ(memo(), shark_text::owe_nothing());
    EXPECT_EQ(*f.g().store.read("Tally.ini"), tally_before);
    for (const char* b : {"But_Diner_Buy", "But_Borrow_Debt", "But_Pay_Debt", "But_Street"}) EXPECT_TRUE(shown(b)) << b;
}

TEST_F(Pay_Debt, TheWholeDebtIsTakenFromTheCashAndTheLabelSaysSo) {
    tally("CASH", 25000);
    go("rm_diner");
    press("But_Pay_Debt");
    EXPECT_EQ(tally_number("CASH"), 0);
    EXPECT_EQ(tally_number("DEBT"), 0);
    EXPECT_EQ(f.state().pay_debt, 0);
    EXPECT_EQ(memo(), flat(shark_text::debt_paid(25000)));
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $0");
    EXPECT_FALSE(shown("But_Continue"));
    EXPECT_EQ(f.h().screen(), "rm_diner");
}

TEST_F(Pay_Debt, WithoutTheMoneyTheEnforcerHandsOutTwoBlowsAndThrowsThePlayerOut) {
    go("rm_diner");
    press("But_Pay_Debt");
    EXPECT_EQ(memo(), flat(shark_text::debt_not_brought(25000)));
    EXPECT_EQ(f.state().beaten_by_bigal, 1);
    for (const char* b : {"But_Diner_Buy", "But_Borrow_Debt", "But_Pay_Debt", "But_Street", "But_Save", "But_Help"})
        EXPECT_FALSE(shown(b)) << b;
    ASSERT_TRUE(shown("But_Continue"));
    shot("rm_diner_pay_debt_short.png");
    const double health = f.state().health;
    press("But_Continue");
    EXPECT_FALSE(shown("But_Continue")) << "on the diner it hides as it is released";
    f.h().frames(6);
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_LE(f.state().health, health);
    EXPECT_GE(f.state().health, health - 8) << "two blows of at most 4";
    EXPECT_EQ(f.state().beaten_by_bigal, 0);
    EXPECT_EQ(f.state().pay_debt, 0);
    EXPECT_EQ(tally_number("DEBT"), 25000);
    EXPECT_EQ(tally_number("CASH"), 20000);
}

}  // namespace
}  // namespace zv
