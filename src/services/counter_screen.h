#pragma once
// What the store's two screens and the car lot share: the memo box, the two lists, the title, the corner
// labels, the quotation and the owner object that keeps one chosen line across both lists.
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace zv {

class Game;
class ui_label;
class ui_listbox_ext_Diner;

namespace counter_layout {
inline constexpr Rect memo{24, 124, 440, 196};
inline constexpr Rect own_list{24, 376, 440, 160};
inline constexpr Rect sale_list{496, 376, 440, 160};
inline constexpr Rect quote{24, 600, 912, 34};
inline constexpr double button_y = 552;
inline constexpr int button_w = 170, button_h = 38;
inline constexpr double title_y = 56;
// Where the k-th (from 0) of the bottom row's buttons goes.
inline constexpr double button_x(int k) { return 24 + k * (button_w + 15); }
}  // namespace counter_layout

// A list row: name (empty: no room), middle text, price text.
using Counter_Rows = std::vector<std::vector<std::string>>;

// The screen's owner of its lists: a line chosen in one list clears the other's choice, so the buttons act
// on what the player chose last.
class Counter_Screen : public Instance {
  public:
    Counter_Screen();
    void on_user(int n, Instance* caller) override;
};

// Reads Tally.ini into the fields, shows the corner controls and fills their labels. False: the guard
// stopped it and the screen must build nothing more.
bool Open_Counter(Game& g);
ui_listbox_ext_Diner& make_memo(Game& g, const Rect& r, const std::string& caption, const std::string& text);
ui_listbox_ext_Diner& make_counter_list(Game& g, const Rect& r, const std::string& caption, const Counter_Rows& rows,
                                        const std::string& routine, bool arrows);
ui_label& make_counter_title(Game& g, const std::string& text);
// A random line of Quotes.txt on a desktop build; the label stays empty on a phone.
void make_quote_label(Game& g, const Rect& r);
// The plates painted under the memo and the lists.
std::vector<Rect> counter_plates();

}  // namespace zv
