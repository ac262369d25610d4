#pragma once
// "Pay Debt" in the diner: the loan shark takes the whole debt or, from a player who walks in without it, has
// his enforcer hand out a small beating. Only the whole debt settles anything.
#include "engine/gfx/canvas.h"
#include "engine/runtime/sequence.h"

namespace zv {

class Game;

const Sequence& tl_Pay_Debt();
// But_Pay_Debt, on release: sets pay_debt and starts tl_Pay_Debt.
void Pay_Debt_Released(Game& g);
// What the diner carries for it: the Pay_Debt trigger and "Continue" at (x, y), both inactive.
void Place_Pay_Debt(Game& g, const Image& plate, double x, double y);

}  // namespace zv
