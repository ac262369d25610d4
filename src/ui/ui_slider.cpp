/*
 * Turns pointer positions into a value and the value back into a knob position. A press near the
 * knob starts a drag, and only during a drag do the hold and release handlers move the value. The
 * stored value stays unsnapped; the knob and the label use the snapped one, and the label is
 * refreshed by drawing.
 */
#include "ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/number_text.h"

namespace zv {

ui_slider::ui_slider(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_slider");
    uiBackColor = c_navy;
    uiBorderColor = c_navy;
}

double ui_slider::select_size() const { return uiSelectSize >= 0 ? uiSelectSize : height() / 2; }

double ui_slider::shown_value() const {
    if (!(uiInterval > 0) || !std::isfinite(uiValue)) return uiValue;
    return std::floor(uiValue / uiInterval) * uiInterval;
}

double ui_slider::knob_x() const {
    const double sel = select_size();
    const double track = std::max(0.0, width() - 2 * sel);
    const double span = uiMax - uiMin;
    // An empty or infinite range gives no proportion to work with, so the knob rests at the left
    // end.
    if (span == 0 || !std::isfinite(span)) return std::round(x + sel);
    double k = x + sel + track * (shown_value() - uiMin) / span;
    return std::isfinite(k) ? std::round(k) : std::round(x + sel);
}

void ui_slider::on_press() {
    ui_defaults::on_press();
    if (!passes_guard() || dragging_) return;
    // Only the horizontal distance to the knob is tested here.
    if (std::fabs(runtime().input().x - knob_x()) < select_size()) dragging_ = true;
}

void ui_slider::on_hold_anywhere() {
    if (dragging_ && passes_guard()) follow_pointer();
}

void ui_slider::on_release_anywhere() {
    if (!dragging_) return;
    if (passes_guard()) follow_pointer();
    // The drag ends even when the guard refuses the last update.
    dragging_ = false;
}

void ui_slider::follow_pointer() {
    // Tests the value left by the previous update, so a pointer held still soon falls silent.
    if (!last_sounded_ || *last_sounded_ != uiValue) {
        raise_click();
        last_sounded_ = uiValue;
    }
    const double sel = select_size();
    const double track = width() - 2 * sel;
    const double lo = std::min(uiMin, uiMax), hi = std::max(uiMin, uiMax);
    // A track of no length (a square slider) has nowhere to slide: it holds the minimum.
    double v = uiMin;
    // With x = 0, width 200 and a knob radius of 10, a pointer at 100 on a 1 to 100 range gives 99
    // * 90 / 180 + 1 = 50.5, shown as 50 at an interval of 5.
    if (track > 0) v = (uiMax - uiMin) * (runtime().input().x - (x + sel)) / track + uiMin;
    if (!std::isfinite(v)) v = uiMin;
    uiValue = std::clamp(v, lo, hi);
    notify_owner();
}

void ui_slider::draw_control(Canvas& c) {
    const double w = width(), h = height(), mid = y + h / 2;
    const double top = mid - uiLineWidth / 2, bottom = top + uiLineWidth;
    if (uiDrawBackColor == 1) c.rect4(x, top, x + w - 2, bottom, uiBackColor, uiBackColor, uiBackColor2, uiBackColor2);
    if (uiBorderColor != 0) c.rect(x, top, x + w - 2, bottom, uiBorderColor, true);

    const double kx = knob_x(), r = select_size();
    if (uiSlideSprite.valid()) {
        c.image(uiSlideSprite, 0, kx - uiSlideSprite.width() / 2.0 + uiSlideSprite.origin_x(),
                mid - uiSlideSprite.height() / 2.0 + uiSlideSprite.origin_y(), 1, 1, 0, uiImageBlend);
    } else {
        c.circle(kx, mid, r, uiHiliteColor, uiHiliteColor2);
        if (uiBorderColor != 0) c.circle(kx, mid, r, uiBorderColor, uiBorderColor, true);
    }
    if (ui_defaults* label = uiUpdateLabel.get()) label->uiTextValue = num_text(shown_value());
}

}  // namespace zv
