/*
 * Takes a pending uiSetValue, moves the shown value towards it and paints the bar, all within
 * draw_control. uiValue is the target, shown_ what the bar displays and to_move_ the distance left
 * between them. Colour and blinking follow the shown value, so they change as the bar passes a
 * level. A hidden gauge stands still, since its drawing does not run.
 */
#include "ui/ui_gauge.h"

#include <algorithm>
#include <cmath>

namespace zv {

ui_gauge::ui_gauge(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_gauge");
    uiBackColor = c_green;
}

Color ui_gauge::bar_color() const {
    const double v = shown_value();
    if (v >= uiBarLevel) return uiBarColor;
    if (v >= uiBarLevel2) return uiBarColor2;
    return uiBarColor3;
}

Rect ui_gauge::bar_area() const {
    if (!uiBackSprite.valid() || uiSpriteScale == 0) return bounds();
    return {x, y, uiBackSprite.width() * uiSpriteScale, uiBackSprite.height() * uiSpriteScale};
}

void ui_gauge::take_new_value() {
    // -1 marks no request, so it cannot itself be set as a value.
    if (uiSetValue == -1) return;
    const double v = uiSetValue;
    uiSetValue = -1;
    if (!std::isfinite(v)) return;
    // A gauge that never moves would show the old value for good: no speed means a jump.
    if (uiAniDraw == 1 && shown_ && uiAniSpeed > 0) {
        // Measured from what is shown, not from the old target, so a new value can turn a bar in
        // mid-move: shown at 80 and set to 90, it has 10 to go.
        to_move_ = v - *shown_;
    } else {
        shown_ = v;
        to_move_ = 0;
    }
    uiValue = v;
}

void ui_gauge::draw_control(Canvas& c) {
    const double r = uiDrawSquare == 1 ? 0 : uiRadiusX, ry = uiDrawSquare == 1 ? 0 : uiRadiusY;
    const Rect area = bar_area();
    if (uiDrawBackColor == 1) c.round_rect(area.x, area.y, area.x + area.w, area.y + area.h, r, ry, uiBackColor);

    take_new_value();
    if (!shown_) shown_ = uiValue;
    if (to_move_ != 0) {
        // From 100 to 97.5 at speed 1 the steps are -1, -1 and -0.5, so the bar never overshoots.
        const double step = std::clamp(to_move_, -uiAniSpeed, uiAniSpeed);
        *shown_ += step;
        to_move_ -= step;
        // Rounding can leave a tiny remainder, so the bar snaps to the exact target.
        if (std::fabs(to_move_) < 1e-9) {
            *shown_ = uiValue;
            to_move_ = 0;
        }
    }

    const double shown = std::isfinite(shown_value()) ? shown_value() : 0;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const double bar_w = std::clamp(std::round(shown / 100 * area.w), 0.0, std::max(0.0, area.w));
    const Color col = bar_color();
    blinked_off_ = false;
    if (shown < uiBarLevel2) {
        ++blink_;
        // With uiBarFlash = 15 the bar is off on low frames 1, 16, 31 and so on. Testing for above
        // 0 first avoids a modulo by zero.
        blinked_off_ = uiBarFlash > 0 && blink_ % uiBarFlash == 1;
    } else {
        blink_ = 0;
    }

    if (uiBackSprite.valid()) {
        const double sx = uiSpriteScale == 0 ? width() / uiBackSprite.width() : uiSpriteScale;
        const double sy = uiSpriteScale == 0 ? height() / uiBackSprite.height() : uiSpriteScale;
        c.image(uiBackSprite, 0, x, y, sx, sy, 0, uiImageBlend);
    }
    if (uiBarSprite.valid()) {
        draw_sprite_bar(c, area, blinked_off_ ? 0 : bar_w);
    } else if (shown > 0 && bar_w > 0 && !blinked_off_) {
        c.round_rect(area.x, area.y, area.x + bar_w, area.y + area.h, std::min(r, bar_w / 2), ry, col);
    }
    if (uiDrawBackColor == 1)
        c.round_rect(area.x, area.y, area.x + area.w, area.y + area.h, r, ry, uiBorderColor, true);
}

void ui_gauge::draw_sprite_bar(Canvas& c, const Rect& area, double bar_w) {
    const Image& s = uiBarSprite;
    const double sy = area.h / s.height();
    // The caps keep their shape and the middle stretches; caps are as wide as the bar is high allows.
    const double cap = s.width() * sy;
    const double was = c.alpha();
    auto strip = [&](double left, double w, Color tint) {
        if (!(w > 0)) return;
        if (w >= 2 * cap) {
            c.image(s, 0, left, area.y, sy, sy, 0, tint);
            c.image(s, 1, left + cap, area.y, (w - 2 * cap) / s.width(), sy, 0, tint);
            c.image(s, 2, left + w - cap, area.y, sy, sy, 0, tint);
            return;
        }
        // Narrower than two caps: the outer half of each cap, each half the bar wide.
        const double half = w / 2, src = half / sy;
        // A 12 by 24 image in an area 48 high has sy = 2 and caps of 24; a bar 30 wide then takes
        // the outer 7.5 image columns of each cap.
        c.image_part(s, 0, 0, 0, src, s.height(), left, area.y, sy, sy, tint);
        c.image_part(s, 2, s.width() - src, 0, src, s.height(), left + half, area.y, sy, sy, tint);
    };
    // The full length is drawn first as a dim grey track, which stays visible while the bar is
    // blinked off.
    c.set_alpha(was * 0.5);
    strip(area.x, area.w, c_grey);
    c.set_alpha(was);
    strip(area.x, bar_w, bar_color());
}

}  // namespace zv
