// The audit through the real screens: arriving on a location screen with money in the bank, the agent's
// office, and the way back.
#include <gtest/gtest.h>

#include <functional>

#include "market/location_screens.h"
#include "services/bank.h"
#include "services/service_fixture.h"
#include "services/tax_audit.h"
#include "state/save_load.h"
#include "market/market_roll.h"

namespace zv {
namespace {

std::string log_text(test::Game_Fixture& f) { return f.g().store.read(std::string(transactions_dat)).value_or(""); }

// A new game at difficulty 1 with $10,000 in the bank, standing on the LA screen.
class Tax_Audit : public test::Service_Fixture {
  protected:
    void SetUp() override {
        f.state().difficulty = 1;
        tally("BANK", 10000);
        // No quotation to pick, so that the audit's is the only draw a location screen makes as it opens.
        f.put_working(std::string(quotes_txt), "");
        go("rm_main_cities");
    }
    // A trip by the location button `place`, its draws forced: nothing on the road, any market, and r for the
    // audit as the destination's screen opens.
    void trip(const std::string& place, int r) {
        std::vector<std::int64_t> draws = trip_draws(1);
        draws.push_back(r);
        f.h().force(draws);
        press(place);
        EXPECT_EQ(f.g().random().forced_left(), 0u) << "the trip drew what it was given";
    }
    // The draws of a trip up to its arrival: the danger roll, then the destination's market.
    std::vector<std::int64_t> trip_draws(std::int64_t danger) {
        std::vector<std::int64_t> draws{danger};
        int strains = 0;
        while (ini(products_ini, std::string(dopes_section), std::to_string(strains)) != "<missing>") ++strains;
        for (int p = 0; p < strains; ++p) draws.insert(draws.end(), {1, 1});
        const auto low = static_cast<std::int64_t>(f.state().low_price);
        for (int p = 0; p < strains; ++p) draws.insert(draws.end(), {low, 1});
        return draws;
    }
    void arrive(int r) { trip("But_City2", r); }
    // The audit's draw is ready; whatever follows must leave it untaken.
    void no_draw_after(const std::function<void()>& act) {
        f.h().force({99});
        act();
        EXPECT_EQ(f.g().random().forced_left(), 1u) << "the audit drew on " << f.h().screen();
        EXPECT_NE(f.h().screen(), std::string(rm_irs));
        f.g().random().clear_forced();
    }
};

TEST_F(Tax_Audit, ALevyTakesItsShareLogsItAndTheAgentReadsItOutBeforeTheWayBack) {
    arrive(90);
    ASSERT_EQ(f.h().screen(), "rm_irs");
    EXPECT_EQ(tally_number("BANK"), 9000);
    EXPECT_EQ(tally_number("CASH"), 19999) << "a dollar's ride, and cash in hand is never touched";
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

    // The return only clears the mark: no second audit on the same arrival, and no draw for one.
    f.h().force({99});
    press("But_Continue");
    EXPECT_EQ(f.g().random().forced_left(), 1u);
    f.g().random().clear_forced();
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

TEST_F(Tax_Audit, OnlyATripsArrivalIsAuditedNotAReturnARestartOrALoad) {
    tally("BANK", 50000);
    arrive(0);
    trip("But_City1", 0);  // and back, so that a death below does not move the player
    ASSERT_EQ(f.h().screen(), "rm_main_cities");
    ASSERT_EQ(f.state().cur_cty, "Downtown LA");
    EXPECT_EQ(f.state().prv_room, "rm_main_cities") << "every check notes where it ran";
    // Each way back to the LA screen, readied, then taken with the audit's draw waiting.
    const struct {
        const char* how;
        std::function<void()> ready, back;
    } cases[] = {
        {"back from the bank", [&] { go("rm_bank"); }, [&] { press("But_Street"); }},
        {"out of the diner", [&] { go("rm_diner"); }, [&] { press("But_Street"); }},
        {"a sale restarts the screen",
         [&] {
             slot(0, ini(city_ini, "City", "0"), 2, 100);
             tally("STASH", 2);
             reopen();
             choose_row(stash_routine, 0);
             f.h().answer("1");
         },
         [&] {
             press("But_Sell");
             EXPECT_EQ(tally_number("STASH"), 1);
         }},
        {"out of jail on bail",
         [&] {
             f.state().busted_fight = 1;
             f.state().bail = 1000;
             go("rm_jail");
             press("But_Continue");
             press("But_Continue");
             f.h().answer_yes();
         },
         [&] { press("But_Bail_Out"); }},
        {"after a death", [&] { f.state().health = 5; },
         [&] {
             press("Bar_Health");
             for (int i = 0; i < 20 && (f.state().lives == 3 || f.h().screen() != "rm_main_cities"); ++i)
                 f.h().frames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.ready();
        no_draw_after(c.back);
        EXPECT_EQ(f.h().screen(), "rm_main_cities");
    }
    EXPECT_EQ(tally_number("BANK"), 50000);
    EXPECT_EQ(log_text(f), "0|0|\n");
}

TEST_F(Tax_Audit, AJailedTripIsNotAuditedOnTheWayOut) {
    tally("BANK", 50000);
    tally("DAY", 4);
    tally("TRANSPORT", 5);
    go("rm_main_cities");
    // The police on the road, a fist fight, and jail.
    f.h().force(trip_draws(2));
    press("But_City3");
    ASSERT_EQ(f.h().screen(), "rm_cops");
    f.h().answer_yes();
    press("But_Fight");
    press("But_Continue");
    ASSERT_EQ(f.h().screen(), "rm_jail");
    press("But_Continue");
    press("But_Continue");
    f.state().bail = 1000;
    f.h().answer_yes();
    no_draw_after([&] { press("But_Bail_Out"); });
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(f.state().cur_cty, "Hollywood");
}

TEST_F(Tax_Audit, ALoadIsNoArrival) {
    // Banked at the counter, so that the saved log holds what the bank does.
    tally("BANK", 0);
    tally("CASH", 60000);
    go("rm_bank");
    f.h().answer("50000");
    press("But_Deposit");
    go("rm_main_cities");
    ASSERT_TRUE(Save_Game(f.g()));
    f.rt().restart_program();
    for (int i = 0; i < 10 && f.h().screen() != "rm_login"; ++i) f.h().frames(1);
    ASSERT_EQ(f.h().screen(), "rm_login");
    no_draw_after([&] { press("But_Load_Game"); });
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_EQ(tally_number("BANK"), 50000);
    EXPECT_EQ(f.dialogs().last_message(), "Save Complete.") << "the load went through";
}

TEST_F(Tax_Audit, BalancesBelowTenThousandAndLowDrawsAreLeftAlone) {
    const struct {
        double bank;
        int r;
        const char* place;
    } cases[] = {{9999, 99, "But_City2"}, {9999.99, 95, "But_City3"}, {1e6, 89, "But_City4"}, {1e6, 0, "But_City5"}};
    for (const auto& c : cases) {
        tally("BANK", c.bank);
        go("rm_main_cities");
        trip(c.place, c.r);
        EXPECT_EQ(f.h().screen(), "rm_main_cities") << c.bank << " " << c.r;
        EXPECT_EQ(tally_number("BANK"), c.bank);
    }
    EXPECT_EQ(log_text(f), "0|0|\n");
}

TEST_F(Tax_Audit, AtDifficultyThreeTheFineIsADollarOverItsShareAndTheAuditReturnsToTheCounty) {
    f.state().difficulty = 3;
    tally("CUR_CTY", "Humboldt Co.");
    go("rm_main_counties");
    trip("But_Cnty2", 97);
    ASSERT_EQ(f.h().screen(), "rm_irs");
    EXPECT_EQ(tally_number("BANK"), 10000 - 2801);
    EXPECT_EQ(log_text(f), "0|0|\n2|-2801|\n") << "on day 2, the day of arrival";
    f.h().frames(6);
    EXPECT_NE(memo().find("$2,801 has been seized"), std::string::npos);
    press("But_Continue");
    EXPECT_EQ(f.h().screen(), "rm_main_counties");
}

}  // namespace
}  // namespace zv
