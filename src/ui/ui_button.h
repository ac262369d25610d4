#pragma once
#include "ui/ui_defaults.h"

namespace zv {

// The press cycle shared by both button kinds: a press arms the button, sliding off disarms it, sliding back
// on while holding arms it again if it holds the focus, and an accepted release acts one frame later (or a
// third of a second later, flashing, with uiPressFlash): toggles flip, group buttons latch, the owner is told
// and the click sounds. Frame timer 0 is the pending action.
class Button_Base : public ui_defaults {
  public:
    Focus_Kind focus_kind() const override { return Focus_Kind::press; }
    int uiButtonState = 0;
    int uiIsToggle = 0;
    int uiButtonGroup = 0;
    int uiButtonLocked = 0;
    int uiEnforceFocus = 1;
    int uiPressFlash = 0;
    int uiFlashButton = 0, uiFlashCounter = 0;
    Image uiButtonSprite;  // empty is none
    int uiSpriteIndex = 0;
    int uiSpriteAlign = 1, uiSpriteAlignV = 1;
    double uiSpriteScale = 1;  // 0 stretches the image over the plate
    Color uiBackColor2 = c_blue;  // 0 is the same as uiBackColor
    Color uiDownColor = make_color(0, 128, 0);
    Color uiShadowColor = c_grey;

    // Drawn down: latched, or held by the pointer.
    bool is_down() const { return uiButtonState == 1 || pressed_look_; }
    bool pressed_look() const { return pressed_look_; }
    // Puts the button in its held look, as a press would, without arming it (a key held by caps lock, the
    // gallery's pictures of a held button), or takes that look away.
    void show_pressed(bool on = true) { pressed_look_ = on; }
    bool armed() const { return armed_; }

    void on_press() override;
    void on_hold() override;
    void on_leave() override;
    void on_release() override;
    void on_timer(int n) override;

  protected:
    explicit Button_Base(Engine& engine);
    // Runs at once on an accepted release, before the action's timer.
    virtual void on_accepted_release() {}
    virtual void tell_owner() { notify_owner(); }
    // Flash step of the drawing: counts the frame; whether the plate shows the down colour now.
    bool flash_shows_down();
    // Shadow, plate (pushed while down) and flash over the w x h box at (left, top).
    void draw_plate(Canvas& c, double left, double top, double w, double h);
    void draw_caption(Canvas& c, const std::string& text, double px, double py, double w, double h);
    bool pressed_look_ = false;
    bool armed_ = false;
};

// The push button: a shaded rounded plate with a drop shadow, an optional image and a caption. Its accepted
// release runs the routine registered as the action "New_Game", so the game uses it to start a new game.
class ui_button : public Button_Base {
  public:
    explicit ui_button(Engine& engine);

  protected:
    void draw_control(Canvas& c) override;
    void on_accepted_release() override;
};

// The animated button: the same press cycle, reporting to its owner (an object kind, or the single instance
// uiEventInstance), drawn with the base animations (zoom, pulse, squash, wobble, fading, hover tint); it can
// swap to a pressed image, scale its plate, pin its caption and show a magnified key top while down.
class ui_button_ani : public Button_Base {
  public:
    explicit ui_button_ani(Engine& engine);

    Owner_Ref uiEventInstance;  // a single owner, besides any owner kind
    Image uiButtonSpriteDown;
    int uiSpriteIndexDown = 0;
    double uiSpriteAngle = 0;
    double uiBackScale = 1;
    int uiTextTrim = 1;
    int uiTextFixed = 0;
    double uiTextFixedX = -1, uiTextFixedY = -1;
    int uiTouchKey = 0;

    // Where the button is drawn now: its size factors applied about its centre.
    Rect bounds() const override;
    // Its own size, unzoomed: the hover shrink must not pull the button out from under a resting pointer.
    Rect hover_bounds() const override;

  protected:
    void draw_control(Canvas& c) override;
    void tell_owner() override;
    double size_factor_x_ = 1, size_factor_y_ = 1;
};

}  // namespace zv
