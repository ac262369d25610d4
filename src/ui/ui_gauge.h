#pragma once
#include <optional>

#include "ui/ui_defaults.h"

namespace zv {

// A horizontal bar showing a percentage: uiBarColor at or above uiBarLevel, uiBarColor2 at or above
// uiBarLevel2, else uiBarColor3, blinking off one frame in uiBarFlash. Set uiSetValue to change it; with
// uiAniDraw the bar moves there uiAniSpeed points a frame. Everything happens as it draws.
// uiBarSprite, when set, is three frames: left cap, middle (stretched), right cap, light so that a tint
// colours them. uiBackSprite is drawn over the control and its frame gives the bar's area.
class ui_gauge : public ui_defaults {
  public:
    explicit ui_gauge(Engine& engine);

    double uiValue = 100;
    double uiSetValue = -1;
    int uiAniDraw = 1;
    double uiAniSpeed = 1;
    Color uiBarColor = make_color(0, 128, 0);
    double uiBarLevel = 35;
    Color uiBarColor2 = c_yellow;
    double uiBarLevel2 = 10;
    Color uiBarColor3 = c_red;
    int uiBarFlash = 15;
    Image uiBarSprite;   // empty is none
    Image uiBackSprite;  // empty is none
    double uiSpriteScale = 1;  // 0 stretches the images over the control
    int uiDrawSquare = 0;

    // What the bar shows now (uiValue until it is first drawn), in which colour, and whether this frame
    // blinked it off.
    double shown_value() const { return shown_ ? *shown_ : uiValue; }
    Color bar_color() const;
    bool blinked_off() const { return blinked_off_; }
    Rect bar_area() const;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void take_new_value();
    void draw_sprite_bar(Canvas& c, const Rect& area, double bar_w);
    std::optional<double> shown_;
    double to_move_ = 0;
    int blink_ = 0;
    bool blinked_off_ = false;
};

}  // namespace zv
