#pragma once
// rm_main_cities and rm_main_counties: where the game is played between services and encounters.
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen_button.h"

namespace zv {

class Game;
class ui_listbox_ext_Diner;

// Shows (activates) or hides (deactivates) a screen's service buttons, as the screen's row says.
void Toggle_Room_Buttons(Game& g, std::string_view screen, bool show);

// The names of the market's and the stash's line drawing, by which the trade buttons find their lists.
inline constexpr std::string_view market_routine = "Products_listbox_drawlist";
inline constexpr std::string_view stash_routine = "Stash_listbox";

// The four list-drawing routines, by name, in the toolkit of the game's engine.
void register_list_routines(Game& g);
double Hud_Display(ui_listbox_ext_Diner& list, int index, double x, double y, double line_height, double width,
                   const std::string& item, int selected);
double Products_listbox_drawlist(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y,
                                 double line_height, double width, const std::string& item, int selected);
double Stash_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                     double width, const std::string& item, int selected);
double Generic_listbox_drawlist(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y,
                                double line_height, double width, const std::string& item, int selected);

// Where the columns of the list routines end, from the row's left edge, for a text of `chars` characters; 0
// when a text of that length is not drawn. Amounts are drawn right-aligned at the end, so that "$900" and
// "$11,000" end in one column whatever the font's digits measure.
double market_pounds_end(std::size_t chars);
double market_price_end(std::size_t chars);
double stash_pounds_end(std::size_t chars);
double stash_price_end(std::size_t chars);
double generic_price_end(std::size_t chars, std::string_view screen);

// The quotation's font by its length in characters (not bytes); every screen with a quotation uses it.
int quote_font(std::string_view quote);

// The rows the screens build when they open; each row is name, middle text, price.
using List_Rows = std::vector<std::vector<std::string>>;

// A button that goes to another screen when released.
class Goto_Button : public Screen_Button {
  public:
    Goto_Button(Game& g, std::string_view kind, const Image& strip, std::string text, std::string_view target);

  protected:
    void released() override;
    Game& g_;
    std::string target_;
};

// A button whose action is a routine over the game.
class Action_Button : public Screen_Button {
  public:
    Action_Button(Game& g, std::string_view kind, const Image& strip, std::string text, void (*act)(Game&));

  protected:
    void released() override;

  private:
    Game& g_;
    void (*act_)(Game&);
};

// "Cancel Transaction": back to the screen of the current place.
class But_Cancel : public Screen_Button {
  public:
    But_Cancel(Game& g, const Image& strip);

  protected:
    void released() override;

  private:
    Game& g_;
};

void add_location_screens(Game& g);

}  // namespace zv
