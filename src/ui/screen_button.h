#pragma once
// The game's screen buttons (But_Buy, But_City1, ...): a strip of three pictures, normal, pressed and
// selected; while the pointer is over a button that is not selected it shows the pressed picture as long as
// the primary button is held; the action runs when the button is released over it; the caption is drawn
// centred in white. Hidden and shown by deactivating and activating it.
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "ui/ui_focus.h"

namespace zv {

class Screen_Button : public Instance {
  public:
    static constexpr int normal_frame = 0, pressed_frame = 1, selected_frame = 2;

    // `kind` is the button's name (But_Buy); `strip` its three pictures.
    Screen_Button(std::string_view kind, const Image& strip, std::string caption = "");

    std::string caption_text;
    int caption_font = 16;
    // What Escape, Enter on no focus and a pad's Start find it by.
    Focus_Role focus_role = Focus_Role::none;
    Color caption_color = c_white;

    bool selected() const { return frame == selected_frame; }
    // The selected picture marks, for instance, the place the player is in.
    void set_selected(bool on) { frame = on ? selected_frame : normal_frame; }

    void on_press() override;
    void on_hold() override;
    void on_leave() override;
    void on_release() override;
    void on_draw(Canvas& c) override;

  protected:
    // The button's action.
    virtual void released() {}
};

// Bold text centred on its point, as the captions of buttons and bars are drawn.
Text_Style centred_caption(int font, Color color);

// A rounded plate with a soft bevel in three pictures: normal, pressed (darker, sunk) and selected (lit
// rim). `face` is the plate's colour.
Image make_plate_strip(Canvas& c, int w, int h, Color face);

}  // namespace zv
