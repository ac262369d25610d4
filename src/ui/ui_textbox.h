#pragma once
#include <functional>
#include <string>

#include "ui/ui_defaults.h"

namespace zv {

// A one-line text shown on a plate. A press opens the engine's asynchronous text (or number) box; the
// confirmed entry becomes the text. While the box is open every control ignores the pointer. With an owner
// the press is handed to the owner instead (handler uiEventNum) and no box opens.
class ui_textbox : public ui_defaults {
  public:
    Focus_Kind focus_kind() const override { return Focus_Kind::press; }
    explicit ui_textbox(Engine& engine);

    int uiGetNumber = 0;  // 1: the box asks for a whole number
    int uiTextLimit = 0;  // above 0: the text is cut to this many characters

    void on_press() override;
    void on_dialog_result(const Dialog_Result& r) override;

    // What the plate shows: the text cut to the limit, or the password character repeated.
    std::string shown_text() const;

  protected:
    void draw_control(Canvas& c) override;
    // Called before the box opens; the player-name box empties itself here.
    virtual void before_dialog() {}
    // A confirmed entry of this box's own dialog.
    virtual void take_entry(const Dialog_Result& r);
    void open_dialog();
    void draw_plate(Canvas& c, const std::string& text_to_draw);
    bool cut_entry_ = true;  // a confirmed entry is cut to uiTextLimit
};

// The title screen's player-name box: a press empties it so the box starts empty, and a confirmed entry
// (even an empty one) becomes the player's name. The game decides where the name is kept through
// `on_name`, which the screen sets; a "#" in the name is drawn as a line break.
class ui_textbox_Playername : public ui_textbox {
  public:
    explicit ui_textbox_Playername(Engine& engine);

    std::function<void(const std::string& name)> on_name;

  protected:
    void draw_control(Canvas& c) override;
    void before_dialog() override { uiTextValue.clear(); }
    void take_entry(const Dialog_Result& r) override;
};

// A box's one line of text: vertically centred, 5 pixels in from the side uiAlign names, or centred.
void draw_plate_text(Canvas& c, const ui_defaults& box, const std::string& text);

// The text cut from its end while its width plus an "X", times `xscale`, exceeds `width`; never below
// `min_chars` characters (fewer only when the text has fewer). `literal`: the result has every "#" escaped,
// to be drawn as itself.
std::string fit_text(Canvas& c, const std::string& text, int font, double xscale, double width, std::size_t min_chars,
                     bool literal = false);

}  // namespace zv
