/*
 * Turns a requested score into a number that walks there frame by frame. The step handler takes a
 * pending request, moves the shown value, formats it into uiTextValue and then may throw sparks.
 * Drawing reads the same shown and target pair to rest or wake the looping effects.
 */
#include "ui/ui_label_score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/ui_ani_control.h"
#include "ui/ui_particle.h"

namespace zv {

std::string padded_number(double v, int width, int decimals) {
    if (!std::isfinite(v)) v = 0;
    width = std::clamp(width, 0, 40);
    decimals = std::clamp(decimals, 0, 12);
    // No "-0" for a value that only rounds to nothing.
    if (std::round(std::fabs(v) * std::pow(10.0, decimals)) == 0) v = 0;
    // A very large value can have over 300 digits; snprintf then cuts it to 127 characters.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    return buf;
}

ui_label_score::ui_label_score(Engine& engine) : ui_label(engine) {
    add_kind("ui_label_score");
    uiAlign = 1;
    uiTextValue = padded_number(0, uiScoreLength, uiScoreDec);
}

void ui_label_score::on_step() {
    // -1 means no request, so it can't be a target; a non-finite request is dropped but still
    // cleared.
    if (uiSetScore != -1) {
        if (std::isfinite(uiSetScore)) {
            target_ = uiSetScore;
            step_ = std::fabs(uiScoreInc);
            if (target_ < shown_) step_ = -step_;
        }
        uiSetScore = -1;
    }
    if (shown_ != target_) {
        // A step of nothing would never get there.
        if (!(step_ != 0) || !std::isfinite(step_)) {
            shown_ = target_;
        } else {
            shown_ += step_;
            // With step 10 and target 25 the value goes 0, 10, then 20, where the 5 left is under
            // a step, so 25 is shown in that same frame.
            if (std::fabs(target_ - shown_) < std::fabs(step_)) shown_ = target_;
        }
    }
    uiTextValue = padded_number(shown_, uiScoreLength, uiScoreDec);

    ++since_spark_;
    // The move has already happened, so the frame that reaches the target throws nothing.
    if (counting() && since_spark_ > uiEffectDelay) {
        if (uiEffectAbove != -1) spark(uiEffectAbove, depth() - 1);
        if (uiEffectBelow != -1) spark(uiEffectBelow, depth() + 1);
        since_spark_ = 0;
    }
}

void ui_label_score::spark(int, double in_depth) {
    Random& rnd = engine().random;
    const Rect r = bounds();
    const double px = r.x + rnd.real(0, std::max(0.0, r.w)), py = r.y + rnd.real(0, std::max(0.0, r.h));
    auto& p = runtime().create<ui_particle>(px, py, engine(), 1, uiEffectColor);
    p.set_depth(in_depth);
    p.persistent = persistent;
}

void ui_label_score::draw_control(Canvas& c) {
    // The looping effects rest while the number stands still.
    if (effects_running()) {
        const int pause = counting() ? 0 : 1;
        for (ui_ani_control* a : animators()) {
            switch (a->EaseKind) {
            case ease_kind::pulse:
            case ease_kind::wobble:
            case ease_kind::fading:
            case ease_kind::glow:
            case ease_kind::sparkle: a->EasePause = pause; break;
            default: break;
            }
        }
    }
    ui_label::draw_control(c);
}

}  // namespace zv
