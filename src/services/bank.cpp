#include "services/bank.h"

#include <cmath>
#include <limits>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "market/money.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_images.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_toolkit.h"

namespace zv {

namespace {

void tell(Game& g, std::string_view text) { g.dialogs().message(std::string(text)); }

std::string typed(Game& g, std::string_view prompt) {
    return g.dialogs().text(std::string(prompt), "", Entry::amount).value_or("");
}

// BANK and CASH as Tally.ini has them; false when the guard stopped it.
bool read_balances(Game& g, double& bank, double& cash) {
    Guarded_Read tally(g, tally_ini);
    if (!tally) return false;
    // To the cent, so an older file's crumbs cannot refuse the last cent for ever.
    set_money(bank, g.ini.read_number(tally_section, "BANK", 0));
    set_money(cash, g.ini.read_number(tally_section, "CASH", 0));
    return true;
}

// Moves `amount` from the account to the pocket (negative: the other way), in the log and in Tally.ini.
bool move_money(Game& g, double amount_banked) {
    Game_State& s = g.state;
    if (!Append_Transaction(g, amount_banked)) return false;
    Guarded_Write tally(g, tally_ini);
    if (!tally) return false;
    set_money(s.banked, g.ini.read_number(tally_section, "BANK", 0) + amount_banked);
    set_money(s.cash, g.ini.read_number(tally_section, "CASH", 0) - amount_banked);
    g.ini.write_number(tally_section, "BANK", s.banked);
    g.ini.write_number(tally_section, "CASH", s.cash);
    return tally.commit();
}

// A withdrawal of either counter: false when the account is short (the player has been told) or it stopped.
bool withdraw(Game& g, double amount) {
    double bank = 0, cash = 0;
    if (!read_balances(g, bank, cash)) return false;
    set_money(g.state.banked, bank);
    set_money(g.state.cash, cash);
    if (amount > bank) {
        tell(g, bank_text::no_balance);
        return false;
    }
    return move_money(g, -amount);
}

}  // namespace

double deposit_amount(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ',' && c != '$') kept += c;
    double v = 0;
    if (!parse_amount(kept, v)) return 0;
    // Past a cent's worth of precision rounding would change nothing anyway.
    if (std::fabs(v) >= 1e13) return v;
    return std::round(v * 100) / 100;
}

double withdrawal_amount(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    // Leading zeros go first so that the length measures the size of the number: "$1,200" gives
    // 1200 and "000" gives 0. Fifteen digits still fit a double exactly, and std::stod sees
    // between 1 and 15 of them, so it cannot throw.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits.erase(0, first);
    if (digits.size() > 15) return std::numeric_limits<double>::infinity();
    return std::stod(digits);
}

std::string transaction_line(double day, double amount) {
    const std::string sum = amount < 0 ? "-" + num_text(-amount) : num_text(amount);
    return num_text(day) + "|" + sum + "|";
}

std::vector<Bank_Record> read_transactions(Game& g) {
    std::vector<Bank_Record> log;
    const auto lines = g.store.read_lines(transactions_dat);
    if (!lines) return log;
    for (const std::string& line : *lines) {
        const auto bar = line.find('|');
        if (bar == std::string::npos) continue;
        const auto next = line.find('|', bar + 1);
        Bank_Record r;
        r.day = line.substr(0, bar);
        // In "7|-300|" the bars are at 1 and 6, so four characters from position 2 give "-300".
        // Without a second bar the rest of the line is the amount. An unreadable amount keeps its
        // record as 0.
        const std::string amount = line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        if (!parse_number(amount, r.amount)) r.amount = 0;
        log.push_back(std::move(r));
    }
    return log;
}

bool Append_Transaction(Game& g, double amount) {
    std::string err;
    if (!g.store.append_line(transactions_dat, transaction_line(g.state.day, amount), &err)) {
        Stop_For_Write_Failure(g, transactions_dat, err);
        return false;
    }
    // Taken after the append, because the digest has to cover the new line.
    g.state.trans_hash = Digest_Of(g, transactions_dat);
    return true;
}

// The middle cell stays empty because Bank_listbox draws only cells 0 and 2.
Counter_Rows deposit_rows(const std::vector<Bank_Record>& log) {
    Counter_Rows rows;
    for (const Bank_Record& r : log)
        if (r.amount > 0) rows.push_back({"Day " + r.day, "", Money(r.amount)});
    return rows;
}

Counter_Rows withdrawal_rows(const std::vector<Bank_Record>& log) {
    Counter_Rows rows;
    for (const Bank_Record& r : log)
        if (r.amount < 0) rows.push_back({"Day " + r.day, "", "-" + Money(std::fabs(r.amount))});
    return rows;
}

double bank_amount_end(std::size_t n) { return n >= 1 && n <= 12 ? 355 : 0; }

double Bank_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double w,
                    const std::string&, int selected) {
    Canvas& c = list.canvas();
    Text_Style st = list.row_style();
    st.color = ui_palette::neon_green;
    if (selected == 1) {
        c.rect4(x, y, x + w, y + lh, ui_palette::purple, ui_palette::deep_purple, ui_palette::purple,
                ui_palette::deep_purple);
        g.state.itemIndex = index;
        st.color = ui_palette::neon_yellow;
    }
    const std::string& day = list.cell(index, 0);
    if (day.empty()) return lh;
    c.text(x + 5, y + 1, day, st);
    const std::string& amount = list.cell(index, 2);
    if (const double end = bank_amount_end(amount.size()); end > 0) {
        st.halign = align_right;
        c.text(x + end, y + 1, amount, st);
    }
    return lh;
}

void register_bank_listbox(Game& g) {
    Ui_Routines& r = ui_toolkit(g.engine)->routines;
    // Registering twice is harmless. The routine holds g by reference, so g must outlive it.
    if (r.ext_line_draw("Bank_listbox")) return;
    r.add_ext_line_draw("Bank_listbox", [&g](ui_listbox_ext_Diner& l, int i, double x, double y, double lh, double w,
                                             const std::string& t, int s) {
        return Bank_listbox(g, l, i, x, y, lh, w, t, s);
    });
}

void Deposit(Game& g) {
    const double amount = deposit_amount(typed(g, bank_text::deposit_prompt));
    double bank = 0, cash = 0;
    if (!read_balances(g, bank, cash)) return;
    set_money(g.state.cash, cash);
    if (amount > cash) {
        tell(g, bank_text::no_cash);
    } else if (amount > 0) {
        if (!move_money(g, amount)) return;
    }
    g.rt().restart_screen();
}

void Bank_Withdrawal(Game& g) {
    const double amount = withdrawal_amount(typed(g, bank_text::withdrawal_prompt));
    // Nothing to take is no record either.
    if (amount > 0 && !withdraw(g, amount)) return;
    g.rt().restart_screen();
}

// Follows the same path as Bank_Withdrawal, so both counters share one balance check and one log.
void ATM_Withdrawal(Game& g) {
    const double amount = withdrawal_amount(typed(g, bank_text::withdrawal_prompt));
    if (amount > 0 && !withdraw(g, amount)) return;
    g.rt().restart_screen();
}

void Open_ATM(Game& g) {
    Guarded_Read tally(g, tally_ini);
    if (!tally) return;
    set_money(g.state.banked, g.ini.read_number(tally_section, "BANK", 0));
    tally.close();
    g.state.atm_return_room = g.rt().screen();
    g.rt().goto_screen(rm_atm);
}

void ATM_Back(Game& g) {
    const std::string& back = g.state.atm_return_room;
    // Going back to rm_atm would lead nowhere, so that name, an empty one or an unknown screen
    // falls through to Back_To_Main.
    if (!back.empty() && back != rm_atm && g.rt().has_screen(back))
        g.rt().goto_screen(back);
    else
        Back_To_Main(g);
}

std::string atm_balance_text(double banked) {
    return "Account Balance: ##       " + Money(banked);
}

std::string bank_title(std::string_view place) { return "Bank of " + std::string(place); }

std::string bank_opening_line() {
    return "Welcome to the bank. We love lending money, we truly do: to anybody who can prove, with three "
           "years of tax returns and a house in the hills, that they have never needed a loan in their life. "
           "Everybody else is welcome to our free pens. They are chained to the counter.";
}

std::string banker_answer(double banked) {
    // Cents count here: 999999.25 already gets the warm answer.
    if (banked > 999999)
        return "Well, if it isn't my oldest and dearest buddy! Come on back to my office, the good cigars are "
               "in the humidor and the scotch is older than my assistant. You and me, pal: the 1%. Let's "
               "keep it that way.";
    return "Did you just TOUCH me? One more finger on this suit and I call security.#Step away from the "
           "desk, please. I make conversation with customers who keep a million dollars in this bank, and "
           "you, friend, are not one of them.";
}

}  // namespace zv
