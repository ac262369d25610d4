#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/ui_focus.h"
#include "ui/ui_refs.h"
#include "ui/ui_toolkit.h"

namespace zv {

class ui_ani_control;

// What a control plays when clicked: a sound id, or, with uiCallBackSound = 1, the name of a routine that
// gets the click number. -1 (the default) is nothing.
struct Click_Sound {
    int sound = -1;
    std::string routine;
    Click_Sound() = default;
    Click_Sound(int s) : sound(s) {}  // NOLINT
    Click_Sound(const char* name) : routine(name ? name : "") {}  // NOLINT
    Click_Sound(std::string name) : routine(std::move(name)) {}  // NOLINT
    bool none() const { return sound == -1 && routine.empty(); }
    bool operator==(const Click_Sound&) const = default;
};

// The base of every control. A kind's constructor sets its own defaults over these; a screen then sets the
// properties of the control it placed. Every frame the control's drawing first runs the base update (fades,
// size requests, zoom, pop, anchor, hover, self-destruction) and draws nothing more while hidden.
// User handlers 10 (click sound), 11 (apply the size requests now) and 12 (start an animation) are the
// base's; kinds use lower numbers.
class ui_defaults : public Instance {
  public:
    explicit ui_defaults(Engine& engine);
    ~ui_defaults() override;

    // Text and look
    std::string uiTextValue;
    std::string uiTextLabel;
    int uiFont = 24;
    Color uiTextColor = c_black;
    Color uiBackColor = c_white;
    int uiDrawBackColor = 1;
    int uiDrawOutline = 0;
    Color uiBorderColor = c_white;
    Color uiBorderBackColor = c_grey;
    Color uiHiliteColor = c_white;
    Color uiHiliteBackColor = c_blue;
    Color uiHiliteBackColor2 = c_navy;
    Color uiImageBlend = c_white;
    int uiAlign = 0;
    int uiAlignV = 0;
    double uiXscale = 1, uiYscale = 1;
    double uiRadiusX = 15, uiRadiusY = 15;
    double uiAngle = 0;
    std::string uiPasswordChar;
    int uiDrawSelf = 0;
    std::string uiCustomDrawBack;  // routine name; empty is none

    // State and input
    int uiEnabled = 1;
    int uiVisible = 1;
    int uiMouseHandle = 1;
    int canfocus = 1;
    int inForm = 0;
    int isFocused = 0;
    Ui_Ref uiFocusID;
    int uiRefresh = 0;
    int uiTabOrder = -1;
    std::string uiClickOnChar = std::string(1, '\x01');  // typed by no key
    int checked = 0;
    int modified = 0;
    int uiMultiSelect = 0;
    int uitextboxmsg = -1;

    // Owner notification
    std::string uiEventObject;  // an object kind; empty is none
    int uiEventNum = 0;
    std::string uiControlName;

    // Size and geometry
    double uiSetWidth = -1, uiSetHeight = -1;
    double uiOrigXscale = 1, uiOrigYscale = 1;
    double uiOrigWidth = 0, uiOrigHeight = 0;
    double uiCurWidth = 0, uiCurHeight = 0;
    double uiGUIWidth = 0, uiGUIHeight = 0;
    double uiZoomFactor = 1;

    // Anchoring
    Ui_Ref uiAnchor;
    int uiAnchorPos = 1;
    int uiAnchorProps = 1;
    int uiEnabledChild = 1, uiVisibleChild = 1;

    // Fades, zoom, pop and self-destruction
    double uiAlpha = 1;
    int uiFadeIn = 0, uiFadeOut = 0;
    double uiFadeSpeed = 0.8;
    int uiZoomIn = 0, uiZoomOut = 0;
    double uiZoomSpeed = 0.5;
    int uiPopUp = 0, uiPopDown = 0;
    int uiDestroy = -1;

    // Hover
    int uiHoverMode = 1;
    int uiCanHover = 0;
    Color uiHoverColor = c_dark_grey;
    double uiHoverInfo = 0.8;
    int isHovering = 0;

    // Animation settings and outputs
    int uiAnimated = 0;
    double uiWobble = 0, uiPulse = 0;
    int uiPulseJello = 0;
    double uiFading = 0, uiGlowing = 0, uiSparkle = 0;
    double uiWobbleSpeed = 1, uiPulseSpeed = 0.01, uiFadingSpeed = 0.03;
    int uiAniMove = 0;
    double uiMoveX = 0, uiMoveY = 0;
    int uiEaseMoveType = 40, uiEaseMoveDur = 30;
    int uiEaseWobbleType = 31, uiEaseWobbleDur = 40;
    int uiEasePulseType = 36, uiEasePulseDur = 40;
    int uiEaseFadeType = 0, uiEaseFadeDur = 50;
    int uiEaseType = 25, uiEaseDur = 30;
    double uiEaseCurValue = 1;
    int EaseKind = -1;
    double uiAniWobble = 0, uiAniPulse = 0, uiAniFading = 0;
    int uiAniDrawGlow = 0;
    double CurFading = 0;

    // Click sound
    Click_Sound uiClickSound;
    int uiCallBackSound = 0;
    int soundindex = -1;

    // Our own helpers
    Engine& engine() const { return engine_; }
    Canvas& canvas() const { return engine_.canvas; }
    Ui_Toolkit& toolkit() const { return *toolkit_; }
    // The control's size: its image's size times its image scales.
    double width() const;
    double height() const;
    Rect bounds() const override;
    // Where the pointer counts as hovering; the bounds unless a kind says otherwise.
    virtual Rect hover_bounds() const { return bounds(); }
    // Asks for a size and applies it at once (as uiSetWidth / uiSetHeight would on the next drawing).
    void set_size(double w, double h);
    // Zoomed away (a factor of exactly 0.1) or invisible: the control draws nothing.
    bool ui_hidden() const { return uiZoomFactor == 0.1 || uiVisible == 0; }
    // The common guard: pointer handling is off while this is false.
    bool passes_guard() const { return uiMouseHandle != 0 && uiEnabled != 0 && uiVisible != 0; }
    // Runs numbered user handler `n` of the owner kind's live instances, with this control as the caller.
    void notify_owner(int n);
    void notify_owner() { notify_owner(uiEventNum); }
    // soundindex = 1, then the click sound.
    void raise_click();
    // Sets EaseKind, uiEaseType and uiEaseDur and starts that animation.
    void start_animation(int kind, int type, int length);
    std::vector<ui_ani_control*> animators() const;
    // A frame timer of at least one frame, started by a pointer or key handler.
    void start_timer_from_input(int n, int frames) { set_timer(n, std::max(1, frames)); }
    bool effects_running() const { return effects_running_; }
    std::weak_ptr<const int> life_token() const { return life_; }
    // Makes this control the focused one of every control (each gets uiRefresh = 1).
    void take_focus();
    // What the keys' focus does with the control (Focus_Keeper); none keeps it out of the focus order.
    virtual Focus_Kind focus_kind() const { return Focus_Kind::none; }
    // No control has the focus any more (each gets uiRefresh = 1).
    void drop_focus();

    // Handlers
    void on_create() override;
    void on_draw(Canvas& c) override;
    void on_draw_end(Canvas& c) override;
    void on_press() override;
    void on_press_anywhere() override;
    void on_key_press(Key k) override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_user(int n, Instance* caller) override;

  protected:
    // The kind's own drawing, after the base update and only while shown.
    virtual void draw_control(Canvas&) {}
    // The size a control has when its picture could not be made (no renderer).
    void set_nominal_size(double w, double h) {
        nominal_w_ = w;
        nominal_h_ = h;
    }
    double image_width() const;
    double image_height() const;
    void base_update(Canvas& c);
    void apply_size_requests();
    // The opacity remembered by the base update, given back at the end of drawing.
    double saved_alpha() const { return saved_alpha_; }

  private:
    void update_hover();
    void destroy_animators();

    Engine& engine_;
    std::shared_ptr<Ui_Toolkit> toolkit_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    double nominal_w_ = 64, nominal_h_ = 32;
    double saved_alpha_ = 1;
    bool effects_running_ = false;
    bool destroy_after_fade_ = false;
    bool alpha_saved_ = false;
};

}  // namespace zv
