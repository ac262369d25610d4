#pragma once
// The bank and the ATM: deposits, withdrawals, the transaction log Transactions.dat and what the banker
// says. The log is plain text, one "day|amount|" record a line, only ever appended to; after each append its
// digest is recorded so the save's pass through the guard still trusts it.
#include <string>
#include <string_view>
#include <vector>

#include "services/counter_screen.h"
#include "state/screen_names.h"

namespace zv {

class Game;
class ui_listbox_ext_Diner;


namespace bank_text {
inline constexpr std::string_view deposit_prompt = "How much will you be depositing today?";
inline constexpr std::string_view withdrawal_prompt = "How much will you be withdrawing today?";
inline constexpr std::string_view no_cash = "Sorry, you don't have that much cash on you.";
inline constexpr std::string_view no_balance = "Sorry, you don't have that much in your account.";
}  // namespace bank_text

// A record of the log as the lists read it.
struct Bank_Record {
    std::string day;
    double amount = 0;
};

// A typed deposit: every "," and "$" dropped, the rest read as a number (0 when it is none), rounded to whole
// cents so that the balance and the log say the same.
double deposit_amount(std::string_view typed);
// A typed withdrawal: its digits alone, read as a whole number (1.5 takes 15). Digits past what a double
// holds exactly read as more than any balance.
double withdrawal_amount(std::string_view typed);

// The log's line for an amount on a day: "5|2500|", "7|-300|", "3|12.50|".
std::string transaction_line(double day, double amount);
// Every record of the log, oldest first (read without the guard; a missing log has none).
std::vector<Bank_Record> read_transactions(Game& g);
// Appends one record and records the new digest. False when the write failed (the player has been told).
bool Append_Transaction(Game& g, double amount);

// The two lists: ("Day 5", "", "$2,500"), and for withdrawals "-$300"; a record of 0 shows in neither.
Counter_Rows deposit_rows(const std::vector<Bank_Record>& log);
Counter_Rows withdrawal_rows(const std::vector<Bank_Record>& log);

// Where an amount of this many characters ends, from the row's left edge; amounts are drawn right-aligned
// there, so they end in one column whatever the font's digits measure. 0: a text that long is not drawn.
double bank_amount_end(std::size_t chars);
double Bank_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                    double width, const std::string& item, int selected);
void register_bank_listbox(Game& g);

// But_Deposit, But_Withdrawal and But_ATM_Withdrawal.
void Deposit(Game& g);
void Bank_Withdrawal(Game& g);
void ATM_Withdrawal(Game& g);
// But_ATM, on the bank and the county screens: the balance from Tally.ini, the way back, then the ATM.
void Open_ATM(Game& g);
// The ATM's "Back": to the screen that opened it; the place's screen when that is not known.
void ATM_Back(Game& g);

// "Account Balance: ", an empty line, then the whole-dollar balance.
std::string atm_balance_text(double banked);
std::string bank_title(std::string_view place);
std::string bank_opening_line();
// A click on the banker: an old buddy above $999,999, a nuisance at or below it.
std::string banker_answer(double banked);

}  // namespace zv
