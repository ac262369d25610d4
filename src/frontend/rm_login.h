#pragma once
// rm_login, the title screen: the player's name, the difficulty and the length, the score formula, the high
// scores, and the way into a new game or the saved one.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/difficulty.h"
#include "ui/screen_button.h"
#include "ui/ui_refs.h"

namespace zv {

class Game;
class ui_listbox_ext_Diner;

// The pickers' entries, difficulty_entries and length_entries, are in state/difficulty.h.
inline constexpr std::array<std::string_view, 5> score_formula_rows = {
    "Cash   + (Banked x 1.2)", "           + (Real Estate x 1.3)", "           + (Pounds Price / 2)",
    "           + (Vehicle Cost / 2)", "           - (Debt x 2) - Odometer = Score"};
inline constexpr std::string_view hiscore_header = "Player         Level        Date             Score";

// The title bar's text: the game's name, the player's name in quotation marks, the level and the length.
std::string Title_Bar_Text(const Game& g);
// Puts that text on the title bar, when the screen has one.
void Set_Title_Bar(Game& g);

// What becomes of a typed name: blanks at either end trimmed and cut to player_name_chars characters, or
// nullopt when it is not UTF-8 or has characters the game's font cannot draw.
std::optional<std::string> Accepted_Player_Name(Canvas& c, const std::string& typed);
inline constexpr std::string_view unshowable_name_message =
    "That name has characters the game cannot show. Please type another.";

// The player-name box's confirmed name, as accepted: into the game and Start.ini, with the level named
// afresh. A refused name is told of and changes nothing; false then, or when the guard stopped it.
bool Store_Player_Name(Game& g, const std::string& typed);

// The line-draw routine of the score formula list and the help text. A row's text is its cell of the list's
// table where the list has one (the help screen), else its item.
double Help_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                    double width, const std::string& item, int selected);
// Makes Help_listbox known to the toolkit by that name.
void register_help_listbox(Game& g);

// The screen's per-frame controller: the pickers into the game, the title bar, the interest rate.
class Control_Title_Bar : public Instance {
  public:
    Control_Title_Bar(Game& g, Ui_Ref difficulty_picker, Ui_Ref length_picker);
    void on_step() override;
    // Once a load has begun the pickers no longer act: the loaded game keeps its own settings.
    void stop_pickers() { stopped_ = true; }

  private:
    Game& g_;
    Ui_Ref difficulty_, length_;
    bool stopped_ = false;
};

class But_New_Game : public Screen_Button {
  public:
    But_New_Game(Game& g, const Image& strip);

  protected:
    void released() override;

  private:
    Game& g_;
};

// Shown greyed with a black caption, and doing nothing, while there is no saved game.
class But_Load_Game : public Screen_Button {
  public:
    But_Load_Game(Game& g, const Image& strip, const Image& disabled_plate);
    bool disabled() const { return disabled_; }
    void on_press() override;
    void on_hold() override;
    void on_draw(Canvas& c) override;

  protected:
    void released() override;

  private:
    Game& g_;
    Image disabled_plate_;
    bool disabled_ = false;
};

// The small quit button in the corner of the title screen.
class But_Tiny_Quit : public Screen_Button {
  public:
    But_Tiny_Quit(Game& g, const Image& strip);
    void on_draw(Canvas& c) override;

  protected:
    void released() override;

  private:
    Game& g_;
};

void add_login_screen(Game& g);

}  // namespace zv
