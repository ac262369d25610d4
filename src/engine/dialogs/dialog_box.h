#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/dialogs/box_keys.h"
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
//   The game's keys: an entry box opened by a finger shows them under itself (show_keys), digits for an amount
//   and letters for a text, and moves up so that they never cover it; their OK and Cancel stand in for its own.
//   A default it came with is selected then, so that the first key replaces it; a tap in the field puts the
//   caret there. A finger's tap on the field of a box without the keys brings them up.
class Dialog_Box {
  public:
    // A number box always asks for an amount.
    Dialog_Box(Dialog_Kind kind, std::string text, std::string field = "", Entry entry = Entry::text);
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
    Entry entry() const { return entry_; }

    // The game's keys under the box (an entry box only).
    void show_keys();
    const Box_Keys* keys() const { return keys_ ? &*keys_ : nullptr; }
    // The whole field is selected: the next character typed replaces it, delete clears it.
    bool selected() const { return selected_; }
    std::size_t caret() const { return caret_; }
    // The time, for a double tap of shift.
    void set_time(std::uint64_t micros) { now_ = micros; }
    // Whether Escape answers the box, and so whether a window's close may put it away.
    bool escape_answers() const;

    // Layout, for tests and for the pointer
    Rect panel() const { return panel_; }
    Rect button(int i) const;  // 0 OK or Yes, 1 Cancel or No, 2 a question's Cancel
    int buttons() const;       // none while the keys show: theirs answer the box
    const char* caption(int i) const;
    // Where the button or key that shows `label` lies ("OK", "No", "7", "delete"); nullopt for none.
    std::optional<Rect> place_of(const std::string& label) const;
    Rect field_rect() const { return field_rect_; }
    int focus() const { return focus_; }

  private:
    void layout(Canvas& c);
    // Button i answers the box.
    void answer(int i);
    void escape();
    bool is_entry() const { return kind_ == Dialog_Kind::text || kind_ == Dialog_Kind::number; }
    void type(const std::string& text);
    void back_space();
    void key_pressed(const Box_Keys::Press& p);
    // Puts the caret at the character boundary nearest to x in the field.
    void caret_to(Canvas& c, double x);
    Dialog_Kind kind_;
    Entry entry_;
    std::optional<Box_Keys> keys_;
    bool selected_ = false;
    std::uint64_t now_ = 0;
    std::size_t shown_from_ = 0;  // the first byte of the field in view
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
