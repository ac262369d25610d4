#pragma once
// Cash, bank and debt are kept to the cent. Every change to them goes through set_money or add_money, so the
// crumbs binary arithmetic leaves (0.1 + 0.2, a debt times 1.1) never build up, a label never shows "$7.00"
// for seven dollars, and Tally.ini holds plain decimals ("34866.86"). A test keeps other code from writing
// those three fields directly.

namespace zv {

// The amount rounded to the nearest cent (half a cent away from zero, after dropping what lies below a
// hundredth of a cent, so 34866.8595 is .86 and not .85 for a crumb). Amounts past the cents a double holds,
// and anything not finite, come back as they are.
double to_cents(double amount);

// field = value, to the cent.
void set_money(double& field, double value);
// field = field + amount, to the cent: a payment is a negative amount.
void add_money(double& field, double amount);

}  // namespace zv
