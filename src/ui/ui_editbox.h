#pragma once
#include <string>

#include "ui/ui_textbox.h"

namespace zv {

// A field typed into directly: a caret, a window that scrolls over a text longer than the box, Tab and
// Shift+Tab (and the on-screen keyboard's Enter) to the next and previous field by uiTabOrder, a held key
// repeating every second frame, a password mode and a label at its left. With uiInLineEditing = 0 a press
// opens the entry box instead, as a text box does; with an owner the press goes to the owner. Taking the
// focus calls up the on-screen keyboard, and where there is one the text is selected, so the first key
// replaces it (a second press puts the caret where it lands). The keyboard's Enter in a form of one field
// takes the answer: the field lets go of the focus and the keyboard goes.
// User handlers: 0 take the focus (Tab, Enter), 1 take the keyboard's pending input (keyboard_input).
class ui_editbox : public ui_textbox {
  public:
    Focus_Kind focus_kind() const override { return Focus_Kind::edit; }
    explicit ui_editbox(Engine& engine);

    int uiInLineEditing = 1;
    Color uiFocusColor = c_grey;
    Color uiFocusTextColor = c_white;
    Color uiLabelTextColor = c_white;
    Color uiCursorColor = c_white;
    double uiCursorWidth = 6;
    int uiPopupKeyboard = 1;
    int uiPopupOnly = 0;

    // Set by the on-screen keyboard before it raises handler 1: typed characters, "back" or "enter".
    std::string keyboard_input;

    // Characters before the caret (-1 while unfocused), and the first character shown.
    int caret() const { return caret_; }
    int window_start() const { return window_; }
    // The whole text is selected: the next character typed replaces it, backspace clears it.
    bool selected() const { return selected_; }
    void set_caret(int k);

    void on_press() override;
    void on_step() override;
    void on_key_press(Key k) override;
    void on_key_release(Key k) override;
    void on_user(int n, Instance* caller) override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void focus_here();
    void back_space();
    void insert(const std::string& s);
    void keep_in_limits();
    void act_on_held_keys();

    // Selects the text when an on-screen keyboard will come up for it.
    void select_for_keyboard();
    // Takes away a selected text, as the first key typed over it does.
    bool clear_selected();
    int caret_ = -1;
    bool selected_ = false;
    int window_ = 0;
    double pending_x_ = -1;  // where a press landed, relative to the box; -1 for none
    int repeat_ = 0;
    bool tab_handled_ = false;
    double caret_alpha_ = 1, caret_step_ = -0.05;
};

}  // namespace zv
