// The audit through the real screens: arriving on a location screen with money in the bank, the agent's
// office, and the way back.
#include <gtest/gtest.h>

#include "services/bank.h"
#include "services/service_fixture.h"
#include "services/tax_audit.h"

namespace zv {
namespace {

std::string log_text(test::Game_Fixture& f) { return f.g().store.read(std::string(transactions_dat)).value_or(""); }

// A new game at difficulty 1 with $10,000 in the bank, standing in the diner so that the next location screen
// is an arrival.
class Tax_Audit : public test::Service_Fixture {
  protected:
    void SetUp() override {
        f.state().difficulty = 1;
        tally("BANK", 10000);
        go("rm_diner");
    }
    // Arrives on a location screen with the audit's draw forced to r.
    void arrive(int r, const std::string& screen = "rm_main_cities") {
        f.h().force({r});
        f.rt().goto_screen(screen);
        f.h().frames(2);
    }
};

TEST_F(Tax_Audit, ALevyTakesItsShareLogsItAndTheAgentReadsItOutBeforeTheWayBack) {
    arrive(90);
    ASSERT_EQ(f.h().screen(), "rm_irs");
    EXPECT_EQ(tally_number("BANK"), 9000);
    EXPECT_EQ(tally_number("CASH"), 20000) << "cash in hand is never touched";
    EXPECT_EQ(log_text(f), "0|0|\n1|-1000|\n");
    EXPECT_EQ(f.state().fined, 1000);
    EXPECT_EQ(f.state().taxed, 1);
    EXPECT_EQ(memo(), flat(tax_agent_introduction()));
    EXPECT_FALSE(f.h().find("But_Save")) << "no saving your way out of an audit";
    f.h().frames(5);
    EXPECT_EQ(f.state().tl, "tl_Tax_Man");
    EXPECT_EQ(memo(), flat(tax_agent_speech(1000, f.state().player_name)));
    shot("rm_irs.png");
    f.h().frames(30);
    EXPECT_EQ(f.h().screen(), "rm_irs") << "the agent waits for Continue";

    // The return draws (a 99 here) but only clears the mark: no second audit on the same arrival.
    f.h().force({99});
    press("But_Continue");
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().taxed, 0);
    EXPECT_EQ(f.state().fined, 0);
    EXPECT_EQ(tally_number("BANK"), 9000);
    EXPECT_EQ(log_text(f), "0|0|\n1|-1000|\n");

    go("rm_bank");
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Day 1|-$1,000"}));
    press("But_ATM");
    ASSERT_EQ(f.h().screen(), "rm_atm");
    bool shows = false;
    for (Instance* i : f.rt().instances_of("ui_label"))
        if (auto* l = dynamic_cast<ui_defaults*>(i); l && l->uiTextValue == atm_balance_text(9000)) shows = true;
    EXPECT_TRUE(shows) << atm_balance_text(9000);
}

TEST_F(Tax_Audit, ARestartedScreenIsNoArrivalAndMakesNoDraw) {
    tally("BANK", 50000);
    arrive(0);
    ASSERT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().prv_room, "rm_main_cities") << "every arrival's check notes where it ran";
    // A Sell restarts the screen, and the check does not run at all.
    f.state().prv_room = "before the sale";
    slot(0, ini(city_ini, "City", "0"), 2, 100);
    tally("STASH", 2);
    f.state().itemIndex = 0;
    f.h().answer("1");
    press("But_Sell");
    EXPECT_EQ(f.state().prv_room, "before the sale");
    EXPECT_EQ(tally_number("STASH"), 1);
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(tally_number("BANK"), 50000);
    EXPECT_EQ(log_text(f), "0|0|\n");
}

TEST_F(Tax_Audit, BalancesBelowTenThousandAndLowDrawsAreLeftAlone) {
    const struct {
        double bank;
        int r;
    } cases[] = {{9999, 99}, {9999.99, 95}, {1e6, 89}, {1e6, 0}};
    for (const auto& c : cases) {
        tally("BANK", c.bank);
        go("rm_diner");
        arrive(c.r, "rm_main_counties");
        EXPECT_EQ(f.h().screen(), "rm_main_counties") << c.bank << " " << c.r;
        EXPECT_EQ(tally_number("BANK"), c.bank);
    }
    EXPECT_EQ(log_text(f), "0|0|\n");
}

TEST_F(Tax_Audit, AtDifficultyThreeTheFineIsADollarOverItsShareAndTheAuditReturnsToTheCounty) {
    f.state().difficulty = 3;
    tally("CUR_CTY", "Humboldt Co.");
    arrive(97, "rm_main_counties");
    ASSERT_EQ(f.h().screen(), "rm_irs");
    EXPECT_EQ(tally_number("BANK"), 10000 - 2801);
    EXPECT_EQ(log_text(f), "0|0|\n1|-2801|\n");
    f.h().frames(6);
    EXPECT_NE(memo().find("$2801.00 has been seized"), std::string::npos);
    press("But_Continue");
    EXPECT_EQ(f.h().screen(), "rm_main_counties");
}

}  // namespace
}  // namespace zv
