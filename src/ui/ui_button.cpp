/*
 * Turns pointer events into a delayed button action and draws the result. The press handlers keep
 * two flags, a pressed look and an armed state; an accepted release starts frame timer 0, and when
 * it fires the toggle or group state changes, then the owner is told and the click is raised.
 * Drawing reads the state through is_down(), paints the plate first and shifts plate, image and
 * caption by 3 pixels while down. The animated kind works out its scales before it lays anything
 * out, because its box depends on them.
 */
#include "ui/ui_button.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_draw.h"
#include "ui/ui_text.h"

namespace zv {

Button_Base::Button_Base(Engine& engine) : ui_defaults(engine) {
    uiBackColor = c_navy;
    uiTextColor = c_white;
    uiAlign = 1;
    uiAlignV = 1;
    // The base press handler gives the focus to controls with inForm set, and on_hold() needs that
    // focus to arm the button again.
    inForm = 1;
    sprite = toolkit().images.button;
    // This size counts while the sprite is not valid; otherwise the sprite's own size is used.
    set_nominal_size(128, 40);
}

// The lock is tested before the base handler runs, so a locked button does not take the focus
// either.
void Button_Base::on_press() {
    if (!passes_guard() || uiButtonLocked == 1) return;
    ui_defaults::on_press();
    pressed_look_ = true;
    armed_ = true;
}

void Button_Base::on_hold() {
    if (!passes_guard() || uiButtonLocked == 1) return;
    pressed_look_ = true;
    // A pointer pressed elsewhere and dragged onto an unfocused button gives it the held look
    // without arming it.
    if (isFocused == 1) armed_ = true;
}

void Button_Base::on_leave() {
    if (!passes_guard() || uiButtonLocked == 1) return;
    pressed_look_ = false;
    armed_ = false;
}

void Button_Base::on_release() {
    if (!passes_guard() || uiButtonLocked == 1) return;
    // A release without a matching press is dropped here; with uiEnforceFocus at 0 it would be
    // accepted.
    if (uiEnforceFocus == 1 && !armed_) {
        pressed_look_ = false;
        return;
    }
    if (uiPressFlash == 1) {
        // At 60 frames a second this waits 20 frames. The counter restarts at 0 so that each flash
        // begins with a full burst.
        start_timer_from_input(0, frames_per_second / 3);
        uiFlashButton = 1;
        uiFlashCounter = 0;
        // Held down, the plate would already be in the flash colour and the flash would not show.
        pressed_look_ = false;
    } else {
        start_timer_from_input(0, 1);
    }
    on_accepted_release();
}

void Button_Base::on_timer(int n) {
    if (n != 0) {
        ui_defaults::on_timer(n);
        return;
    }
    // In a group the toggle result is overridden: a latched button goes 1 to 0 here, then back to
    // 1 below, so pressing it again does not release it.
    if (uiIsToggle == 1) uiButtonState = uiButtonState == 1 ? 0 : 1;
    if (uiButtonGroup > 0) {
        for (Instance* i : runtime().instances_of(kind(), true)) {
            // Groups stay within one exact kind, so a ui_button and a ui_button_ani with the same
            // group number do not release each other. The cast below relies on this test too.
            if (i->kind() != kind()) continue;
            auto* b = static_cast<Button_Base*>(i);
            if (b->uiButtonGroup == uiButtonGroup && b->uiButtonState == 1) b->uiButtonState = 0;
        }
        uiButtonState = 1;
    }
    pressed_look_ = false;
    armed_ = false;
    uiFlashButton = 0;
    // The owner is told after the state and flags are settled, so its handler reads the new
    // uiButtonState.
    tell_owner();
    raise_click();
}

void Button_Base::draw_plate(Canvas& c, double left, double top, double w, double h) {
    bool latched = uiButtonState == 1, down = is_down(), outline = uiDrawOutline == 1;
    // The shadow lies 3 pixels down and right, exactly where the plate moves while held, so a held
    // plate covers it.
    if (uiDrawBackColor == 1 && !latched && !outline)
        c.round_rect(left + 3, top + 3, left + w + 3, top + h + 3, uiRadiusX, uiRadiusY, uiShadowColor);
    double off = down ? 3 : 0, pl = left + off, pt = top + off;
    Color back2 = uiBackColor2 == 0 ? uiBackColor : uiBackColor2;
    if (uiDrawBackColor == 1) {
        if (down)
            c.round_rect(pl, pt, pl + w, pt + h, uiRadiusX, uiRadiusY, uiDownColor, outline);
        else
            shaded_round_rect(c, pl, pt, pl + w, pt + h, uiRadiusX, uiRadiusY, uiBackColor, back2, outline);
    }
    // The call also advances the flash counter, so it must run once per drawing, even when no back
    // colour is drawn.
    if (flash_shows_down()) c.round_rect(pl, pt, pl + w, pt + h, uiRadiusX, uiRadiusY, uiDownColor, outline);
}

bool Button_Base::flash_shows_down() {
    if (uiFlashButton != 1) return false;
    // Counted from 0, so that the first burst is as long as the others.
    int u = std::max(1, frames_per_second / 30);
    // At 60 frames a second u is 2: the cycle is 10 frames, the first 6 in the down colour, so a
    // 20-frame flash has two bursts.
    return uiFlashCounter++ % (5 * u) < 3 * u;
}

void Button_Base::draw_caption(Canvas& c, const std::string& text, double px, double py, double w, double h) {
    if (text.empty()) return;
    Text_Style st;
    st.font = uiFont;
    st.color = uiTextColor;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.halign = std::clamp(uiAlign, 0, 2);
    st.valign = std::clamp(uiAlignV, 0, 2);
    double tx = st.halign == 0 ? px + 5 : st.halign == 1 ? px + w / 2 : px + w - 5;
    double ty = st.valign == 0 ? py + 5 : st.valign == 1 ? py + h / 2 : py + h;
    c.text(tx, ty, text, st);
}

// Where an image of size (iw, ih) goes in a box by alignment, `margin` pixels in from the edges.
static double place(int align, double start, double size, double item, double margin) {
    // With start 0, size 128, item 32 and margin 5 the results are 5, 48 and 91. A centred item
    // larger than the box overhangs both sides equally.
    if (align <= 0) return start + margin;
    if (align == 1) return start + (size - item) / 2;
    return start + size - margin - item;
}

// --- ui_button ---

ui_button::ui_button(Engine& engine) : Button_Base(engine) { add_kind("ui_button"); }

void ui_button::on_accepted_release() {
    // This runs before timer 0, so the routine sees the button state from before the press took
    // effect. With no routine registered the lookup gives null and nothing runs.
    if (const Ui_Action* a = toolkit().routines.action("New_Game")) (*a)();
}

void ui_button::draw_control(Canvas& c) {
    double w = width(), h = height();
    bool down = is_down();
    double off = down ? 3 : 0, px = x + off, py = y + off;
    draw_plate(c, x, y, w, h);
    if (uiButtonSprite.valid()) {
        const Image& im = uiButtonSprite;
        Color tint = down ? uiBackColor : c_white;
        if (uiSpriteScale == 0) {
            // Stretching leaves a 2-pixel rim of plate on each side. The scaled origin is added
            // because the image is placed by its origin, not its corner.
            double sx = (w - 4) / im.width(), sy = (h - 4) / im.height();
            c.image(im, uiSpriteIndex, px + 2 + im.origin_x() * sx, py + 2 + im.origin_y() * sy, sx, sy, 0, tint);
        } else {
            double s = uiSpriteScale, iw = im.width() * s, ih = im.height() * s;
            double ix = place(uiSpriteAlign, px, w, iw, 5), iy = place(uiSpriteAlignV, py, h, ih, 5);
            c.image(im, uiSpriteIndex, ix + im.origin_x() * s, iy + im.origin_y() * s, s, s, 0, tint);
        }
    }
    draw_caption(c, shorten_text(c, uiTextValue, uiFont, uiXscale, w), px, py, w, h);
}

// --- ui_button_ani ---

ui_button_ani::ui_button_ani(Engine& engine) : Button_Base(engine) {
    add_kind("ui_button_ani");
    uiCanHover = 1;
}

Rect ui_button_ani::hover_bounds() const {
    return {x, y, image_width() * std::fabs(uiOrigXscale), image_height() * std::fabs(uiOrigYscale)};
}

// Shrinking keeps the centre: a 128-wide button at half scale is 64 wide and starts 32 pixels
// further right. The result follows the current xscale and yscale.
Rect ui_button_ani::bounds() const {
    double w0 = image_width() * std::fabs(uiOrigXscale), h0 = image_height() * std::fabs(uiOrigYscale);
    double w = width(), h = height();
    return {x + (w0 - w) / 2, y + (h0 - h) / 2, w, h};
}

void ui_button_ani::tell_owner() {
    notify_owner();
    if (Instance* owner = uiEventInstance.get(runtime())) runtime().notify(*owner, uiEventNum, this);
}

void ui_button_ani::draw_control(Canvas& c) {
    bool half = uiEnabled == 0 || uiMouseHandle == 0;
    // A disabled button keeps the 0.5 opacity that base_update() has set; setting alpha here would
    // undo it.
    if (!half) c.set_alpha(std::clamp(uiAlpha - uiAniFading, 0.0, 1.0));

    double f = uiZoomFactor + uiAniPulse;
    // The factor is cut to hundredths, so 1.004 becomes 1 and takes the branch that restores the
    // original scales.
    if (f != 1) f = std::trunc(f * 100) / 100;
    size_factor_x_ = f;
    // Squash works the axes against each other: a factor of 1.2 gives 1.2 across and 0.8 down.
    size_factor_y_ = uiPulseJello == 1 ? 2 - f : f;
    if (f == 1) {
        xscale = uiOrigXscale;
        yscale = uiOrigYscale;
    } else {
        xscale = uiOrigXscale * size_factor_x_;
        yscale = uiOrigYscale * size_factor_y_;
    }
    // The box must be taken after the scales are set, since bounds() reads them through width()
    // and height().
    Rect r = bounds();
    bool down = is_down();
    double off = down ? 3 : 0;

    double bw = r.w * uiBackScale, bh = r.h * uiBackScale;
    double bl = r.x + (r.w - bw) / 2, bt = r.y + (r.h - bh) / 2;
    draw_plate(c, bl, bt, bw, bh);

    const Image* im = &uiButtonSprite;
    int im_frame = uiSpriteIndex;
    // Without a valid pressed image the normal one stays in use, with its own frame.
    if (down && uiButtonSpriteDown.valid()) {
        im = &uiButtonSpriteDown;
        im_frame = uiSpriteIndexDown;
    }
    double turn = uiSpriteAngle + uiAniWobble;
    if (im->valid()) {
        Color tint = down ? uiBackColor : isHovering ? uiImageBlend : c_white;
        double sx, sy, ix, iy;
        if (uiSpriteScale == 0) {
            sx = r.w / im->width();
            sy = r.h / im->height();
            ix = r.x;
            iy = r.y;
        } else {
            sx = uiSpriteScale * size_factor_x_;
            sy = uiSpriteScale * size_factor_y_;
            ix = place(uiSpriteAlign, r.x, r.w, im->width() * sx, 0);
            iy = place(uiSpriteAlignV, r.y, r.h, im->height() * sy, 0);
        }
        c.image(*im, im_frame, ix + off + im->origin_x() * sx, iy + off + im->origin_y() * sy, sx, sy, turn, tint);
    }

    std::string text = uiTextTrim == 1 ? shorten_text(c, uiTextValue, uiFont, uiXscale, r.w) : uiTextValue;
    if (!text.empty()) {
        Text_Style st;
        st.font = uiFont;
        st.color = uiTextColor;
        st.halign = std::clamp(uiAlign, 0, 2);
        st.valign = std::clamp(uiAlignV, 0, 2);
        double tx = st.halign == 0 ? bl + 5 : st.halign == 1 ? bl + bw / 2 : bl + bw - 5;
        double ty = st.valign == 0 ? bt + 5 : st.valign == 1 ? bt + bh / 2 : bt + bh - 5;
        // A value of -1 means not pinned. Pinned positions count from x and y, not from the zoomed
        // box, so the caption stays put while the button pulses.
        if (uiTextFixedX != -1) tx = x + uiTextFixedX;
        if (uiTextFixedY != -1) ty = y + uiTextFixedY;
        if (uiTextFixed == 1) {
            st.xscale = st.yscale = 1;
        } else {
            st.xscale = uiXscale * size_factor_x_;
            st.yscale = uiYscale * size_factor_y_;
            // The caption turns along with the image; without one it stays level.
            st.angle = im->valid() ? turn : 0;
        }
        c.text(tx + off, ty + off, text, st);
    }

    if (down && uiTouchKey == 1) {
        // The key top sits in the 70 pixels above the button, 5 wider on each side, and shows the
        // full caption even where the button's own is shortened.
        double kx1 = x - 5, kx2 = x + width() + 5, ky1 = y - 70, ky2 = y;
        c.round_rect(kx1 + 3, ky1 + 3, kx2 + 3, ky2 + 3, uiRadiusX, uiRadiusY, uiShadowColor);
        c.round_rect(kx1, ky1, kx2, ky2, uiRadiusX, uiRadiusY, uiDownColor);
        Text_Style st;
        st.font = uiFont;
        st.color = uiTextColor;
        st.halign = align_center;
        st.valign = valign_middle;
        st.xscale = uiXscale * 1.5;
        st.yscale = uiYscale * 1.5;
        c.text((kx1 + kx2) / 2, (ky1 + ky2) / 2, uiTextValue, st);
    }
}

}  // namespace zv
