// The bank and the ATM played through their real screens: what the player types, what the lists and the
// log say afterwards.
#include <gtest/gtest.h>

#include "services/bank.h"
#include "services/loans.h"
#include "service_fixture.h"
#include "support/ink.h"
#include "engine/store/protected_map.h"
#include "state/save_load.h"

namespace zv {
namespace {

using Bank = test::Service_Fixture;

// Plays the bank and the ATM by setting an answer, clicking a button and running frames, then
// checks that the same money shows up in the tally file, the transaction log and the screen. A
// deposit is expected as a positive log entry shown in list 3, a withdrawal or a seizure as a
// negative one shown in list 2. The tables of deposits build a new game for each row, while the
// other bank tests share one game from the fixture. The resume tests at the end run two games in
// turn over one writable folder.
std::string log_text(test::Game_Fixture& f) { return f.g().store.read(std::string(transactions_dat)).value_or(""); }

TEST_F(Bank, ANewGamesLogHoldsOnlyItsFirstLineAndBothListsAreEmpty) {
    go("rm_bank");
    // The opening line has the same day|amount| form as a real entry, but neither list may show
    // it.
    EXPECT_EQ(log_text(f), "0|0|\n");
    EXPECT_TRUE(shown(2).empty());
    EXPECT_TRUE(shown(3).empty());
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $20,000");
    EXPECT_EQ(f.state().cur_room, "rm_bank");
    EXPECT_EQ(memo(), bank_opening_line());
}

TEST_F(Bank, ADepositIsReadAsTheMoneyTypedAndLoggedInCents) {
    struct Case {
        const char* typed;
        const char* logged;  // the line added to the log; empty: none
        const char* listed;
        double cash_after, bank_after;
    };
    // Each row starts from $20,000 in hand and an empty account, so cash and bank still add up to
    // 20000 afterwards, as in 19987.44 + 12.56. Whole amounts are logged without decimals, others
    // with two. Negative, wordy and empty answers move no money, write no line and raise no
    // message.
    const Case cases[] = {
        {"$1,500", "1|1500|", "Day 1|$1,500", 18500, 1500},
        {"12.5", "1|12.50|", "Day 1|$12.50", 19987.5, 12.5},
        // Rounded before anything is written, so the balance and the log agree.
        {"12.555", "1|12.56|", "Day 1|$12.56", 19987.44, 12.56},
        {"20000", "1|20000|", "Day 1|$20,000", 0, 20000},
        {"-300", "", "", 20000, 0},
        {"lots", "", "", 20000, 0},
        {"", "", "", 20000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::Location_Fixture game;
        game.open("rm_bank");
        game.f.h().answer(c.typed);
        ASSERT_TRUE(game.f.h().click("But_Deposit"));
        game.f.h().frames(3);
        EXPECT_EQ(game.f.h().screen(), "rm_bank");
        // Comparing the whole file, not just its last line, also catches a deposit logged twice.
        const std::string want = std::string("0|0|\n") + (*c.logged ? std::string(c.logged) + "\n" : "");
        EXPECT_EQ(game.f.g().store.read(std::string(transactions_dat)).value_or(""), want);
        EXPECT_EQ(std::stod(game.ini(tally_ini, "TALLY", "CASH")), c.cash_after);
        EXPECT_EQ(std::stod(game.ini(tally_ini, "TALLY", "BANK")), c.bank_after);
        // The digest held in the state has to follow the file through each append, or the state
        // and the log would disagree.
        EXPECT_EQ(game.f.state().trans_hash, Digest_Of(game.f.g(), transactions_dat));
        auto* deposits = dynamic_cast<ui_listbox_ext_Diner*>(game.f.h().find("ui_listbox_ext_Diner", 3));
        ASSERT_NE(deposits, nullptr);
        if (*c.listed) {
            ASSERT_EQ(deposits->table.size(), 1u);
            // Column 0 is the day and column 2 the amount; column 1 is left out of the comparison.
            EXPECT_EQ(deposits->table[0][0] + "|" + deposits->table[0][2], c.listed);
        } else {
            EXPECT_TRUE(deposits->table.empty());
        }
        EXPECT_TRUE(game.f.dialogs().messages().empty()) << game.last_message();
    }
}

// Repeated deposits in one game carry binary rounding errors forward: 0.1 + 0.2 is
// 0.30000000000000004 as a double, yet the file has to read 0.3. The results are compared as text
// because a numeric tolerance would hide such stray digits.
TEST_F(Bank, DepositsAddUpToTheCentAndTheFileHoldsThePlainDecimal) {
    const struct {
        std::vector<const char*> typed;
        const char* cash;  // Tally.ini's text afterwards
        const char* bank;
        const char* label;
    } cases[] = {
        // The last cent could once never go in: 0.00999999999839929 was left in hand.
        {{"19999.99", "0.01"}, "0", "20000", "CASH: $0"},
        {{"19999.99"}, "0.01", "19999.99", "CASH: $0.01"},
        {{"0.10", "0.20"}, "19999.7", "0.3", "CASH: $19,999.70"},
        {{"19992.9", "0.1"}, "7", "19993", "CASH: $7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.front());
        test::Location_Fixture game;
        game.open("rm_bank");
        for (const char* t : c.typed) {
            game.f.h().answer(t);
            ASSERT_TRUE(game.f.h().click("But_Deposit"));
            game.f.h().frames(3);
        }
        EXPECT_TRUE(game.f.dialogs().messages().empty()) << game.last_message();
        EXPECT_EQ(game.ini(tally_ini, "TALLY", "CASH"), c.cash);
        EXPECT_EQ(game.ini(tally_ini, "TALLY", "BANK"), c.bank);
        auto* label = game.f.h().find("ui_Label_Cash");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(dynamic_cast<ui_defaults*>(label)->uiTextValue, c.label);
    }
}

// The stored cash is a hair under 0.01, so comparing it directly with the typed cent would refuse
// the deposit. Passing needs a comparison that ignores differences far below a cent, and a
// remainder written as a plain 0.
TEST_F(Bank, ACrumbLeftInAnOlderFileDoesNotRefuseTheLastCent) {
    tally("CASH", 0.00999999999839929);
    go("rm_bank");
    f.h().answer("0.01");
    press("But_Deposit");
    // GoogleTest evaluates the streamed text only when the check fails, which means there is at
    // least one message, so back() is not called on an empty list.
    EXPECT_TRUE(f.dialogs().messages().empty()) << f.dialogs().messages().back();
    EXPECT_EQ(ini(tally_ini, "TALLY", "CASH"), "0");
    EXPECT_EQ(ini(tally_ini, "TALLY", "BANK"), "0.01");
}

// Withdrawals read their input differently from deposits: the point in 1.5 is dropped and the
// digits make 15, so the account goes from 5000 to 4985 and the cash from 20000 to 20015.
TEST_F(Bank, AWithdrawalKeepsOnlyTheDigitsTyped) {
    tally("BANK", 5000);
    go("rm_bank");
    f.h().answer("1.5");
    press("But_Withdrawal");
    EXPECT_EQ(log_text(f), "0|0|\n1|-15|\n");
    EXPECT_EQ(tally_number("BANK"), 4985);
    EXPECT_EQ(tally_number("CASH"), 20015);
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Day 1|-$15"}));
    EXPECT_TRUE(shown(3).empty());
    EXPECT_EQ(text_of("ui_Label_Cash"), "CASH: $20,015");

    // No digits at all take nothing and write nothing.
    f.h().answer("a lot");
    press("But_Withdrawal");
    EXPECT_EQ(log_text(f), "0|0|\n1|-15|\n");
    shot("bank_after_withdrawal.png");
}

TEST_F(Bank, BothRefusalsWriteNothing) {
    // With 100 in the account and 20000 in hand, the smallest tries are just over the limit:
    // $20,000.01 is a cent too much to deposit and 101 a dollar too much to withdraw.
    tally("BANK", 100);
    go("rm_bank");
    const std::string before = log_text(f);

    // Amounts too long to read are more than anyone has, not nothing.
    for (const std::string& typed : {std::string("$20,000.01"), std::string("12345678901234567890123"),
                                     std::string(400, '9'), std::string("1e309")}) {
        // The count before each try shows that a refusal adds exactly one message; the last text
        // alone could be left over from the previous try.
        const std::size_t told = f.dialogs().messages().size();
        f.h().answer(typed);
        press("But_Deposit");
        EXPECT_EQ(f.dialogs().messages().size(), told + 1) << typed;
        EXPECT_EQ(last_message(), std::string(bank_text::no_cash)) << typed;
        EXPECT_EQ(f.rt().screen(), "rm_bank") << "the bank opens again after a refused deposit";
    }

    f.h().answer("101");
    // No frames run between this click and the check of the requested screen, so a restart asked
    // for by the refusal would still be pending and visible there.
    ASSERT_TRUE(f.h().click("But_Withdrawal"));
    EXPECT_EQ(last_message(), std::string(bank_text::no_balance));
    EXPECT_NE(f.rt().requested_screen(), "rm_bank") << "a refused withdrawal does not restart the screen";
    f.h().frames(2);

    // A number too long for any account is refused like any other too large one.
    for (const std::string& typed : {std::string("99999999999999999999999999"), std::string(400, '9')}) {
        const std::size_t told = f.dialogs().messages().size();
        f.h().answer(typed);
        press("But_Withdrawal");
        EXPECT_EQ(f.dialogs().messages().size(), told + 1);
        EXPECT_EQ(last_message(), std::string(bank_text::no_balance));
    }

    // After seven refusals the log, the account and the cash must be what they were at the start.
    EXPECT_EQ(log_text(f), before);
    EXPECT_EQ(tally_number("BANK"), 100);
    EXPECT_EQ(tally_number("CASH"), 20000);
}

TEST_F(Bank, TheBankerIsAnOldBuddyOnlyAboveAMillionLessOneDollar) {
    struct Case {
        double cash, deposit;
        bool friendly;
    };
    for (const Case c : {Case{999999, 999999, false}, Case{1000000, 1000000, true}}) {
        tally("CASH", c.cash);
        // Both rounds share one game, so the first round's 999999 has to be cleared; otherwise the
        // second deposit would bring the balance to 1999999.
        tally("BANK", 0);
        go("rm_bank");
        f.h().answer(num_text(c.deposit));
        press("But_Deposit");
        ASSERT_EQ(tally_number("BANK"), c.deposit);
        press("Banker");
        EXPECT_EQ(last_message(), banker_answer(c.friendly ? 1e6 : 0)) << c.deposit;
    }
    // The loop takes its expected words from banker_answer itself and would pass even if the words
    // were the same for any balance. This check makes sure the two answers differ.
    EXPECT_NE(banker_answer(1e6), banker_answer(999999));
    EXPECT_NE(banker_answer(999999).find('#'), std::string::npos) << "a line break follows the threat";
}

TEST_F(Bank, TheBanksLoanNeverLends) {
    go("rm_bank");
    press("But_Loan");
    EXPECT_EQ(memo(), bank_loan_refusal());
    EXPECT_EQ(tally_number("CASH"), 20000);
    EXPECT_EQ(tally_number("DEBT"), 25000);
    EXPECT_TRUE(f.dialogs().log().empty());
}

TEST_F(Bank, ATaxSeizureIsListedUnderWithdrawalsAndALongAmountShowsOnlyItsDay) {
    // An entry takes its day from the state, so the day is set before each append. Both entries
    // are in the log before the bank opens and its lists are checked.
    f.state().day = 3;
    ASSERT_TRUE(Append_Transaction(f.g(), -750));
    f.state().day = 4;
    ASSERT_TRUE(Append_Transaction(f.g(), 1000000.5));
    go("rm_bank");
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Day 3|-$750"}));
    EXPECT_EQ(shown(3), (std::vector<std::string>{"Day 4|$1,000,000.50"}));
    // The amount is one character longer than the 12 that still get a column, so its end is 0 and
    // only the day is drawn, although the list's table, checked above, still holds the text.
    EXPECT_EQ(bank_amount_end(std::string("$1,000,000.50").size()), 0) << "13 characters are not drawn";
    EXPECT_GT(bank_amount_end(1), 0);
    EXPECT_GT(bank_amount_end(12), 0);
    shot("bank_lists.png");
}

// Amounts of every width end in one column in both lists, clear of the days.
TEST_F(Bank, AmountsEndInOneColumn) {
    // Five amounts are positive and four negative, so list 3 gets five rows and list 2 four, which
    // the minimum of 4 below relies on. The days run from 3 to 27 in steps of 3, so days of one
    // and of two digits are both measured.
    const double amounts[] = {9, 250, 1500, 12.5, 98765.43, -4, -300, -25000, -1234.5};
    for (std::size_t k = 0; k < std::size(amounts); ++k) {
        f.state().day = static_cast<double>(k + 1) * 3;
        ASSERT_TRUE(Append_Transaction(f.g(), amounts[k]));
    }
    go("rm_bank");
    f.h().frames(2);
    shot("bank_columns.png");
    const auto screen = f.g().canvas().read_screen();
    for (int k : {2, 3}) {
        const ui_listbox_ext_Diner& l = list(k);
        std::vector<test::Ink_Line> ends;
        // Each entry of itemspos is used as the lower edge of a row, measured from the top of the
        // list, so a row reaches from the previous edge to its own. The first pixel is skipped to
        // keep the boundary out of the measurement.
        double top = 0;
        for (double bottom : l.itemspos) {
            const Rect row{l.x, l.y + top + 1, l.width(), bottom - top - 1};
            top = bottom;
            // The row is split 120 pixels in: greenish ink to the left counts as the day, to the
            // right as the amount. The amount's box starts at 120 and is w - 130 wide, so it stops
            // 10 pixels short of the row's right end.
            const auto day = test::ink_box(screen, {row.x, row.y, 120, row.h}, test::greenish);
            const auto amount = test::ink_box(screen, {row.x + 120, row.y, row.w - 130, row.h}, test::greenish);
            ASSERT_TRUE(day && amount) << "list " << k << " row at y " << row.y;
            EXPECT_GE(amount->left - day->right, 20) << "list " << k << ": day and amount at y " << row.y;
            ends.push_back(*amount);
        }
        ASSERT_GE(ends.size(), 4u) << "list " << k;
        for (const auto& e : ends) EXPECT_NEAR(e.right, ends[0].right, 1) << "list " << k << ": amount at y " << e.top;
    }
}

TEST_F(Bank, TheATMShowsTheBalanceAsMoneyAndPaysOut) {
    tally("BANK", 1234.56);
    go("rm_bank");
    press("But_ATM");
    ASSERT_EQ(f.h().screen(), "rm_atm");
    bool shows = false;
    for (Instance* i : f.rt().instances_of("ui_label"))
        if (auto* l = dynamic_cast<ui_defaults*>(i); l && l->uiTextValue == "Account Balance: ##       $1,234.56") shows = true;
    EXPECT_TRUE(shows);
    f.h().answer("$1,000");
    press("But_ATM_Withdrawal");
    EXPECT_EQ(f.h().screen(), "rm_atm");
    // Subtracting 1000 from 1234.56 in binary can miss 234.56 in the last digits, hence the small
    // tolerance.
    EXPECT_NEAR(tally_number("BANK"), 234.56, 1e-9);
    EXPECT_EQ(tally_number("CASH"), 21000);
    EXPECT_EQ(log_text(f), "0|0|\n1|-1000|\n");
    // With 234.56 left, 235 is 44 cents too much. The 0 that follows takes nothing, so the log
    // must still hold just the one withdrawal.
    f.h().answer("235");
    press("But_ATM_Withdrawal");
    EXPECT_EQ(last_message(), std::string(bank_text::no_balance));
    f.h().answer("0");
    press("But_ATM_Withdrawal");
    EXPECT_EQ(log_text(f), "0|0|\n1|-1000|\n");
    shot("rm_atm.png");
    press("But_Back");
    EXPECT_EQ(f.h().screen(), "rm_bank");
}

// The way back depends on the screen the ATM was opened from and is not fixed to the bank.
TEST_F(Bank, TheATMFromACountyScreenGoesBackThere) {
    tally("CUR_CTY", "Humboldt Co.");
    go("rm_main_counties");
    press("But_ATM");
    ASSERT_EQ(f.h().screen(), "rm_atm");
    press("But_Back");
    EXPECT_EQ(f.h().screen(), "rm_main_counties");
}

// Two ways back have to stay apart: the current room, which Help returns to, and the room the ATM
// was entered from. If they shared one variable, the ATM's Back would lead to the ATM itself.
TEST_F(Bank, SaveOrHelpOnTheATMLeavesItsWayBack) {
    go("rm_bank");
    press("But_ATM");
    press("But_Save");
    EXPECT_EQ(last_message(), "Save Complete.");
    EXPECT_EQ(ini(tally_ini, "TALLY", "CUR_ROOM"), "rm_atm");
    press("But_Help");
    ASSERT_EQ(f.h().screen(), "rm_help");
    // The help screen's Back goes to cur_room, the ATM; the ATM's own Back still knows the bank.
    press("But_Back");
    ASSERT_EQ(f.h().screen(), "rm_atm");
    press("But_Back");
    EXPECT_EQ(f.h().screen(), "rm_bank");
}

// A game saved on the ATM resumes there in the next run of the program, and "Back" still leads out; a save
// from before the ATM remembered its way loads with the start values and leads to the place's screen.
TEST(Bank_Save, AGameSavedOnTheATMResumesThereWithItsWayOut) {
    for (const bool old_save : {false, true}) {
        SCOPED_TRACE(old_save ? "old save" : "new save");
        // This fixture is not started; it supplies a folder that outlives both games, so the
        // second finds what the first saved.
        test::Game_Fixture folder{test::Game_Fixture::Options{.start = false}};
        test::Game_Fixture::Options o;
        o.writable = folder.root() / "kept";
        {
            test::Game_Fixture first(o);
            first.boot();
            first.h().frames(1);
            first.state().day = 20;
            // The due date differs from the start value of 10, so a load that ignored it would
            // show. The way back is set by hand because goto_screen, not an ATM button, opens the
            // ATM here.
            first.state().loan_due_date = 30;
            first.state().atm_return_room = "rm_main_counties";
            first.rt().goto_screen("rm_atm");
            first.h().frames(3);
            ASSERT_EQ(first.h().screen(), "rm_atm");
            ASSERT_TRUE(Save_Game(first.g()));
            if (old_save) {
                Map_Load_Result saved = load_protected_map(first.g().store, globals_sav);
                ASSERT_TRUE(saved.ok());
                // Only these two keys are removed and the rest is written back unchanged, so any
                // difference from the new save comes from their absence.
                saved.values.erase("loan_due_date");
                saved.values.erase("atm_return_room");
                ASSERT_TRUE(save_protected_map(first.g().store, globals_sav, saved.values));
            }
        }
        // The first game has gone out of scope, so its progress has to come from the files in the
        // kept folder.
        test::Game_Fixture second(o);
        second.boot();
        second.h().frames(1);
        ASSERT_TRUE(second.h().click("But_Load_Game"));
        second.h().frames(3);
        EXPECT_EQ(second.h().screen(), "rm_atm");
        EXPECT_EQ(second.state().loan_due_date, old_save ? 10 : 30);
        ASSERT_TRUE(second.h().click("But_Back"));
        second.h().frames(3);
        EXPECT_EQ(second.h().screen(), old_save ? "rm_main_cities" : "rm_main_counties");
    }
}

// Every service screen a game is saved on is where the next run's load resumes, and its way out still works.
TEST(Service_Save, EachServiceScreenResumesAndLeadsOut) {
    struct Case {
        const char* screen;
        const char* exit;
    };
    for (const Case c : {Case{"rm_bank", "But_Street"}, Case{"rm_diner", "But_Street"}, Case{"rm_clinic", "But_Street"},
                         Case{"rm_realty_homes", "But_Street"}, Case{"rm_realty_business", "But_Street"}}) {
        SCOPED_TRACE(c.screen);
        test::Game_Fixture folder{test::Game_Fixture::Options{.start = false}};
        test::Game_Fixture::Options o;
        o.writable = folder.root() / "kept";
        {
            test::Game_Fixture first(o);
            first.boot();
            first.h().frames(1);
            first.rt().goto_screen(c.screen);
            first.h().frames(3);
            ASSERT_TRUE(first.h().click("But_Save"));
            first.h().frames(2);
            // Confirming the save here keeps a failed save from turning up later as a puzzling
            // failure in the second game.
            ASSERT_EQ(first.dialogs().last_message(), "Save Complete.");
        }
        test::Game_Fixture second(o);
        second.boot();
        second.h().frames(1);
        ASSERT_TRUE(second.h().click("But_Load_Game"));
        second.h().frames(3);
        EXPECT_EQ(second.h().screen(), c.screen);
        ASSERT_TRUE(second.h().click(c.exit));
        second.h().frames(3);
        // No county is set in this game, so Street is expected to lead from each of the five
        // screens to the cities.
        EXPECT_EQ(second.h().screen(), "rm_main_cities");
    }
}

}  // namespace
}  // namespace zv
