#pragma once
// The loan shark's loans, made at the diner once nothing is owed, and the bank's "Loan", which never lends.
// Both answer in their screen's memo box.
#include <string>

#include "state/game_state.h"

namespace zv {

class Game;

inline constexpr double loan_cash = 20000;
inline constexpr double loan_charge = 5000;  // 25% of the cash, owed from the start
inline constexpr double loan_days = 10;

// But_Borrow_Debt: refuses while anything is owed; otherwise 20 grand now, 25 owed, due in ten days at most
// on the game's last day.
void Borrow_Debt(Game& g);
// But_Loan at the bank.
void Bank_Loan(Game& g);

// The shark's no, ending on the days left (printed as they are, however few).
std::string loan_refusal(double days_left);
// The shark's terms with the daily vig as a percentage: 5, 7.50, 8 or 9.
std::string loan_terms(double vigorish);
std::string bank_loan_refusal();

// Puts `text` in the memo box `memo` of the screen, if it is still there.
void Say_In_Memo(Game& g, const Instance_Ref& memo, const std::string& text);

}  // namespace zv
