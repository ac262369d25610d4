#pragma once
// The title screen's player-name box on a touch build: an edit box typed on the on-screen keyboard (the
// desktop asks in a text box instead, ui_textbox_Playername). The title bar follows the typing, and the name
// goes to Start.ini when the typing ends: Enter, the keyboard hidden, or a press anywhere else.
#include <string>

#include "engine/runtime/instance.h"
#include "ui/ui_refs.h"

namespace zv {

class Game;
class ui_editbox;

// The edit box at (x, y), with its keyboard and the keeper that stores the name.
ui_editbox& Make_Touch_Name_Box(Game& g, double x, double y);

// Watches the touch name box: the game's name follows the box while it is typed into, and Start.ini gets
// the name once the typing ends (the box loses the focus or the keyboard goes). User handler 0: Enter.
class Name_Box_Keeper : public Instance {
  public:
    Name_Box_Keeper(Game& g, ui_editbox& box);
    Ui_Ref keyboard;
    void on_step() override;
    void on_user(int n, Instance* caller) override;

  private:
    void keep();
    Game& g_;
    Ui_Ref box_;
    bool was_focused_ = false, was_shown_ = false;
    std::string name_before_;
};

}  // namespace zv
