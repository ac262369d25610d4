#pragma once
// What every service counter shares (the store's two screens, the car lot, the bank, the realty office, the
// diner and the clinic): the memo box, the two lists, the title, the corner labels, the quotation and the
// owner object that keeps one chosen line across both lists.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.h"
#include "services/possessions.h"

namespace zv {

class Game;
class ui_label;
class ui_listbox_ext_Diner;

namespace counter_layout {
inline constexpr Rect memo{24, 124, 440, 184};  // eight whole lines of the memo font
inline constexpr Rect own_list{24, 376, 440, 160};
inline constexpr Rect sale_list{496, 376, 440, 160};
inline constexpr Rect quote{24, 600, 912, 34};
inline constexpr double button_y = 552;
inline constexpr int button_w = 170, button_h = 38;
inline constexpr double title_y = 56;
// Where the k-th (from 0) of the bottom row's buttons goes.
inline constexpr double button_x(int k) { return 24 + k * (button_w + 15); }
}  // namespace counter_layout

// The line drawing of the counters' lists: the shared one, and the car lot's own.
inline constexpr std::string_view counter_routine = "Generic_listbox_drawlist";
inline constexpr std::string_view carlot_routine = "Carlot_listbox";

// A list row: name (empty: no room), middle text, price text.
using Counter_Rows = std::vector<std::vector<std::string>>;

// Names a list leaves out.
using Hidden_Names = std::initializer_list<std::string_view>;

// One row per item: owned ones as name + " - " + pockets + "P" with the price, the rest (and items named in
// `hidden`) empty.
Counter_Rows owned_rows(const std::vector<Stock_Item>& items, Hidden_Names hidden);
// One row per item as name + " - " + pockets + "pkts" with the price; items named in `hidden` empty.
Counter_Rows for_sale_rows(const std::vector<Stock_Item>& items, Hidden_Names hidden);

// What a counter shows above its buttons.
struct Counter_Page {
    std::string memo_caption, memo_text;
    std::string own_caption;
    Counter_Rows own;
    bool own_arrows = true;
    std::string sale_caption;
    Counter_Rows sale;
    std::string routine;  // the lists' line drawing
    std::string_view title;
    bool own_credits = false;  // the player's list rolls by itself like film credits
};

// The screen's owner of its lists: a line chosen in one list clears the other's choice, so the buttons act
// on what the player chose last.
class Counter_Screen : public Instance {
  public:
    Counter_Screen();
    void on_user(int n, Instance* caller) override;
};

// Lays `background`, places the screen's owner, reads Tally.ini into the fields, shows the corner controls
// and fills their labels. False: the guard stopped it and the screen must build nothing more.
bool Open_Service(Game& g, const Image& background);
// Open_Service, then the group from Stock.ini.
std::optional<std::vector<Stock_Item>> Open_Counter(Game& g, const Image& background, Gear_Group group);
// The memo, the two lists and the title; the memo is returned for the screens whose stories are told in it.
ui_listbox_ext_Diner& make_counter_page(Game& g, const Counter_Page& page);
// A centred line of text on no ground.
ui_label& make_plain_label(Game& g, const Rect& r, const std::string& text, int font, Color color);
// A random line of Quotes.txt on a desktop build; the label stays empty on a phone unless the screen shows
// its quotation on every build (the bank, the clinic).
void make_quote_label(Game& g, const Rect& r, bool every_build = false);
// The plates painted under the memo and the lists.
std::vector<Rect> counter_plates();

}  // namespace zv
