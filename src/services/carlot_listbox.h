#pragma once
// The car lot's line drawing: the vehicle's name on the left, its price so that the prices end in one column.
#include <cstddef>
#include <optional>
#include <string>

namespace zv {

class Game;
class ui_listbox_ext_Diner;

// Where the price column ends, from the row's left edge, for a stored price text of `chars` characters;
// nullopt when such a price is not drawn (none, or more than twelve characters). Prices are drawn
// right-aligned there.
std::optional<double> carlot_price_end(std::size_t chars);

// Rows are the list's table: name (empty: the row takes no room), middle text (not drawn), price text.
// The chosen row gets a highlight bar and sets itemIndex. Returns the height taken.
double Carlot_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                      double width, const std::string& item, int selected);

// Registers Carlot_listbox by its name in the toolkit of the game's engine.
void register_carlot_listbox(Game& g);

}  // namespace zv
