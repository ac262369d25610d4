#pragma once
#include <string>
#include <vector>

#include "engine/dialogs/dialog_types.h"
#include "engine/gfx/canvas.h"
#include "engine/input/events.h"

namespace zv {

// One box on screen: its text, its entry field with a caret, its buttons. Knows how to draw itself and how to
// take pointer and keyboard events; it says when it has been answered.
class Dialog_Box {
  public:
    Dialog_Box(Dialog_Kind kind, std::string text, std::string field = "");

    // Takes one event; returns true once the box is answered.
    bool take(const Event& e, Canvas& c);
    void draw(Canvas& c);

    bool answered() const { return answered_; }
    bool confirmed() const { return confirmed_; }
    const std::string& field() const { return field_; }
    Dialog_Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }

    // Layout, for tests and for the pointer
    Rect panel() const { return panel_; }
    Rect button(int i) const;  // 0 confirm, 1 cancel
    int buttons() const { return kind_ == Dialog_Kind::message ? 1 : 2; }

  private:
    void layout(Canvas& c);
    void answer(bool yes);
    Dialog_Kind kind_;
    std::string text_;
    std::string field_;
    std::size_t caret_;  // byte offset into field_, always on a character boundary
    std::vector<std::string> lines_;
    Rect panel_;
    Rect field_rect_;
    double px_ = -1, py_ = -1;
    int pressed_button_ = -1;
    bool laid_out_ = false;
    bool answered_ = false;
    bool confirmed_ = false;
    int blink_ = 0;
};

// The text with every "#" written "\\#", so that it shows as it is instead of breaking the line.
std::string literal_text(const std::string& s);

// Splits a text into lines that fit a width: "#" forces a break, "\#" shows "#".
std::vector<std::string> wrap_text(Canvas& c, const std::string& text, int font, double width);

}  // namespace zv
