#pragma once
#include <string>
#include <vector>

#include "engine/dialogs/dialog_types.h"
#include "engine/gfx/canvas.h"
#include "engine/input/events.h"

namespace zv {

// One box on screen: its text, its entry field with a caret, its buttons. Knows how to draw itself and how to
// take pointer and keyboard events; it says when it has been answered.
//   Buttons: a message has OK; an entry box OK and Cancel; a question Yes and No, and Cancel when asked for.
//   Pointer: a button acts on release over the button that was pressed; the pointer over a button moves the
//   focus there (hover and focus are one highlight).
//   Keys: Left, Right and Tab move the focus among the buttons of a message or a question; Enter and Space
//   press the focused one (Enter is OK in an entry box); Y and N answer a question. Escape takes the box's
//   harmless way out where it has one (OK, Cancel, or No as the asker said) and otherwise does nothing.
class Dialog_Box {
  public:
    Dialog_Box(Dialog_Kind kind, std::string text, std::string field = "");
    // A question with Yes and No, and Cancel when `with_cancel` (Escape is then Cancel).
    static Dialog_Box question(std::string text, Escape_Means escape, bool with_cancel = false);

    // Takes one event; returns true once the box is answered.
    bool take(const Event& e, Canvas& c);
    void draw(Canvas& c);

    bool answered() const { return answered_; }
    bool confirmed() const { return confirmed_; }
    bool cancelled() const { return cancelled_; }
    const std::string& field() const { return field_; }
    Dialog_Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    bool has_cancel() const { return with_cancel_; }
    // Whether Escape answers the box, and so whether a window's close may put it away.
    bool escape_answers() const;

    // Layout, for tests and for the pointer
    Rect panel() const { return panel_; }
    Rect button(int i) const;  // 0 OK or Yes, 1 Cancel or No, 2 a question's Cancel
    int buttons() const;
    int focus() const { return focus_; }

  private:
    void layout(Canvas& c);
    // Button i answers the box.
    void answer(int i);
    void escape();
    Dialog_Kind kind_;
    std::string text_;
    std::string field_;
    std::size_t caret_;  // byte offset into field_, always on a character boundary
    std::vector<std::string> lines_;
    Rect panel_;
    Rect field_rect_;
    double px_ = -1, py_ = -1;
    int pressed_button_ = -1;
    int focus_ = 0;
    Escape_Means escape_ = Escape_Means::nothing;
    bool with_cancel_ = false;
    bool laid_out_ = false;
    bool answered_ = false;
    bool confirmed_ = false;
    bool cancelled_ = false;
    int blink_ = 0;
};

// The text with every "#" written "\\#", so that it shows as it is instead of breaking the line.
std::string literal_text(const std::string& s);

// Splits a text into lines that fit a width: "#" forces a break, "\#" shows "#".
std::vector<std::string> wrap_text(Canvas& c, const std::string& text, int font, double width);

}  // namespace zv
