/*
 * Drives one effect on one control, frame by frame. Once StartEase is set, on_step prepares the
 * range of the effect, then in each frame writes the current eased value to the control and works
 * out the next one through ease(). The work passes through the numbered user handlers. At the end
 * of the curve the animator either starts over or destroys itself, and it also goes when its
 * control is gone.
 */
#include "ui/ui_ani_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/ease.h"
#include "ui/ui_defaults.h"
#include "ui/ui_particle.h"

namespace zv {

ui_ani_control::ui_ani_control(Engine& engine) : Instance("ui_ani_control"), engine_(engine) {}

void ui_ani_control::on_step() {
    if (!StartEase) return;
    ui_defaults* c = EaseControl.get();
    if (!c) {
        destroy();
        return;
    }
    // The offsets are cleared while paused or hidden, but EaseCurTime is kept, so the effect later
    // goes on from where it stopped.
    if (EasePause || c->ui_hidden()) {
        c->uiAniPulse = c->uiAniWobble = c->uiAniFading = 0;
        return;
    }
    // Set up only at the first running step, so a move measures its way from where the control
    // stands then.
    if (!set_up_) first_step(*c);
    apply(*c);
    on_user(1, this);
    if (EaseDone) finish(*c);
}

// Chooses what the curve counts up to: the length of a move, a full turn for the sine effects, or
// 100 for sparkles, pops and hover zooms. It also sets KillEase, replacing any value given before.
void ui_ani_control::first_step(ui_defaults& c) {
    set_up_ = true;
    EaseStart = 0;
    KillEase = 1;
    switch (EaseKind) {
    case ease_kind::move: {
        double dx = c.uiMoveX - c.x, dy = c.uiMoveY - c.y;
        // One axis only: across when there is any way to go across.
        horizontal_ = dx != 0;
        distance_ = horizontal_ ? dx : dy;
        target_ = horizontal_ ? c.uiMoveX : c.uiMoveY;
        // The curve runs over the plain length; distance_ keeps the sign for apply_move.
        EaseEnd = std::fabs(distance_);
        break;
    }
    case ease_kind::pulse:
    case ease_kind::wobble:
    case ease_kind::fading:
    case ease_kind::glow:
        // A full turn brings the sine back to 0, so a repeat joins on without a jump.
        EaseEnd = 2 * std::numbers::pi;
        KillEase = 0;
        break;
    case ease_kind::sparkle:
        EaseEnd = 100;
        EaseType = 1;
        KillEase = 0;
        break;
    case ease_kind::pop_up:
    case ease_kind::pop_down:
    case ease_kind::hover_in:
    case ease_kind::hover_out: EaseEnd = 100; break;
    default: EaseEnd = 1; break;
    }
}

void ui_ani_control::apply(ui_defaults&) {
    switch (EaseKind) {
    case ease_kind::move: on_user(3, this); break;
    case ease_kind::pulse:
    case ease_kind::wobble:
    case ease_kind::fading:
    case ease_kind::glow: on_user(4, this); break;
    case ease_kind::sparkle: on_user(5, this); break;
    case ease_kind::pop_up:
    case ease_kind::pop_down:
    case ease_kind::hover_in:
    case ease_kind::hover_out: on_user(6, this); break;
    default: break;
    }
}

void ui_ani_control::on_user(int n, Instance*) {
    ui_defaults* c = EaseControl.get();
    // Advancing touches only the animator's own fields, so it needs no control; the other handlers
    // do.
    if (n == 1) {
        advance();
        return;
    }
    if (!c) return;
    switch (n) {
    case 3: apply_move(*c); break;
    case 4: apply_offset(*c); break;
    case 5: apply_sparkle(*c); break;
    case 6: apply_zoom(*c); break;
    default: break;
    }
}

void ui_ani_control::advance() {
    // Time 0 and time EaseDur are both eased. The step that finds the time used up has already
    // applied the last value, so the effect reaches its end before finish runs.
    if (EaseCurTime <= EaseDur) {
        EaseCurValue = ease(EaseType, EaseCurTime, EaseEnd, EaseDur);
        ++EaseCurTime;
    } else {
        EaseDone = 1;
    }
}

void ui_ani_control::apply_move(ui_defaults& c) {
    double dir = distance_ > 0 ? 1 : distance_ < 0 ? -1 : 0;
    // Counts back from the target by what is left: going from 100 to 40 with 45 covered gives 40 +
    // (60 - 45) = 55.
    double pos = target_ - dir * (std::fabs(distance_) - EaseCurValue);
    if (horizontal_)
        c.x = pos;
    else
        c.y = pos;
}

void ui_ani_control::apply_offset(ui_defaults& c) {
    // The sine swings both ways, so each offset goes as far below zero as above it; on_draw shows
    // no glow during the negative half.
    double s = std::sin(EaseCurValue);
    switch (EaseKind) {
    case ease_kind::pulse: c.uiAniPulse = c.uiPulse * s; break;
    case ease_kind::wobble: c.uiAniWobble = c.uiWobble * s; break;
    case ease_kind::fading: c.uiAniFading = c.uiFading * s; break;
    default: c.CurFading = c.uiGlowing * s; break;
    }
}

void ui_ani_control::apply_sparkle(ui_defaults& c) {
    if (c.uiEnabled == 0 || !(c.uiSparkle > 0)) return;
    // A particle appears only when the eased value is a whole multiple of uiSparkle, with a
    // tolerance for rounding. With EaseDur 30 the whole values are the squares 0, 1, 4, 9 up to
    // 100, and uiSparkle 4 keeps 0, 4, 16, 36, 64 and 100.
    double v = EaseCurValue, whole = std::round(v);
    if (std::fabs(v - whole) > 1e-6 || std::fabs(std::remainder(whole, c.uiSparkle)) > 1e-6) return;
    Rect r = c.bounds();
    Random& rnd = engine_.random;
    double px = r.x + rnd.real(0, std::max(0.0, r.w));
    double py = r.y + rnd.real(0, std::max(0.0, r.h));
    int size = static_cast<int>(rnd.whole(0, 2));
    Color col = mix_color(c_white, c_yellow, static_cast<double>(rnd.whole(0, 10)) / 10);
    auto& p = runtime().create<ui_particle>(px, py, engine_, size, col);
    p.set_depth(c.depth() - 2);
}

void ui_ani_control::apply_zoom(ui_defaults& c) {
    double v = EaseCurValue;
    switch (EaseKind) {
    // Starts at -0.55 and stays there until v passes 45, then rises to 0; v = 80 gives -0.2.
    case ease_kind::pop_up: c.uiAniPulse = std::max(v - 100, -55.0) / 100; break;
    case ease_kind::pop_down:
        c.uiAniPulse = -std::min(v, 60.0) / 100;
        c.uiAniFading = v / 100;
        break;
    case ease_kind::hover_in:
        // The hover kinds check isHovering from opposite sides, so when a zoom in and a zoom out
        // overlap only one writes uiAniPulse. With uiHoverInfo 1.1 and v = 50 the zoom is 0.05.
        if (c.isHovering) c.uiAniPulse = (c.uiHoverInfo - 1) * v / 100;
        break;
    default:
        if (!c.isHovering) c.uiAniPulse = (c.uiHoverInfo - 1) * (100 - v) / 100;
        break;
    }
}

void ui_ani_control::finish(ui_defaults& c) {
    if (EaseKind == ease_kind::pop_up) c.uiAniPulse = 0;
    if (EaseKind == ease_kind::pop_down) {
        c.uiAniPulse = 0;
        c.uiAniFading = 0;
        // Hidden in the same step that clears the offsets, so the control does not come back at
        // full size.
        c.uiVisible = 0;
    }
    // A repeating kind restarts only its time; set_up_ stays true, so the range is kept.
    if (KillEase == 0) {
        EaseCurTime = 0;
        EaseDone = 0;
    } else {
        destroy();
    }
}

void ui_ani_control::on_draw(Canvas& cv) {
    if (EaseKind != ease_kind::glow || !set_up_) return;
    ui_defaults* c = EaseControl.get();
    if (!c || c->ui_hidden() || !(c->CurFading > 0)) return;
    Rect r = c->bounds();
    double was = cv.alpha();
    cv.set_alpha(c->CurFading);
    // Added light makes black invisible, so the ellipse has no hard edge. Blend and alpha are put
    // back for whatever is drawn next.
    cv.set_blend(Blend::add);
    cv.ellipse(r.x, r.y, r.x + r.w, r.y + r.h, c_white, c_black);
    cv.set_blend(Blend::normal);
    cv.set_alpha(was);
}

}  // namespace zv
