#pragma once
#include "engine/engine.h"
#include "ui/ui_refs.h"

namespace zv {

// Kinds of animation a control runs through its animators.
namespace ease_kind {
constexpr int move = 0, pulse = 2, wobble = 3, fading = 4, sparkle = 5, glow = 6, pop_up = 7, pop_down = 8,
              hover_in = 9, hover_out = 10;
}

// One running animation of one control: each frame it applies the value eased in the previous frame to the
// control (its position, uiAniPulse, uiAniWobble, uiAniFading or CurFading) and eases the next. Made by the
// control base (its user handler 12); repeating kinds run until the control stops its effects.
// User handlers: 1 advance, 3 apply a move, 4 apply a pulse, wobble, fading or glow, 5 apply a sparkle,
// 6 apply a pop or hover zoom.
class ui_ani_control : public Instance {
  public:
    explicit ui_ani_control(Engine& engine);

    int EaseKind = -1;
    Ui_Ref EaseControl;
    int EaseType = 25;
    int EaseCurTime = 0;
    double EaseStart = 0, EaseEnd = 1;
    int EaseDur = 30;
    double EaseCurValue = 1;
    int EaseDone = 0;
    int EasePause = 0;
    int StartEase = 0;
    int KillEase = 1;

    void on_step() override;
    void on_draw(Canvas& c) override;
    void on_user(int n, Instance* caller) override;

  private:
    void first_step(ui_defaults& c);
    void apply(ui_defaults& c);
    void advance();
    void apply_move(ui_defaults& c);
    void apply_offset(ui_defaults& c);
    void apply_sparkle(ui_defaults& c);
    void apply_zoom(ui_defaults& c);
    void finish(ui_defaults& c);

    Engine& engine_;
    bool set_up_ = false;
    bool horizontal_ = true;  // the axis of a move
    double distance_ = 0;     // signed distance of a move
    double target_ = 0;
};

}  // namespace zv
