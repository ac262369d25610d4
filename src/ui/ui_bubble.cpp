/*
 * Shows a text in a box that hangs from a fixed point by one of its corners. A new uiTextValue is
 * picked up at the next draw: lay_out sizes the box, has a separate label measure the text,
 * enlarges the box if needed and places the label. draw_control then paints box and label at the
 * current zoom. A release or the timer leads to close(), which only starts an effect; on_draw
 * destroys the bubble once that has hidden it, and the label goes with it.
 */
#include "ui/ui_bubble.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_draw.h"
#include "ui/ui_label.h"
#include "ui/ui_text.h"

namespace zv {

namespace {

// The picture is used as painted for position 0; positions to the left of the point flip it
// across, and those below flip it down.
bool mirrored_x(int pos) { return pos == 2 || pos == 3; }
bool mirrored_y(int pos) { return pos == 1 || pos == 2; }

}  // namespace

ui_bubble::ui_bubble(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_bubble");
    sprite = Image{};
    set_nominal_size(240, 140);
    uiAlign = 1;
    canfocus = 0;
}

void ui_bubble::on_create() {
    ui_defaults::on_create();
    // Read after the base has been created; a caller may still replace the width before the first
    // draw lays the text out.
    uiBubbleWidth = width();
    uiTextWidth = width() * 0.8;
    uiTextHeight = height() * 0.8;
    // The label stays hidden until there is a text to show.
    auto& l = runtime().create<ui_label>(x, y, engine());
    l.uiVisible = 0;
    l.set_depth(depth() - 1);
    label_ = &l;
}

// The cast holds because label_ is only ever set to a ui_label, in on_create and lay_out.
ui_label* ui_bubble::label() const { return static_cast<ui_label*>(label_.get()); }

double ui_bubble::full_width() const { return image_width() * std::fabs(uiOrigXscale); }
double ui_bubble::full_height() const { return image_height() * std::fabs(uiOrigYscale); }
double ui_bubble::size_factor() const { return uiZoomFactor + uiAniPulse; }

// Built from xstart and ystart, the fixed point. In position 3 a 240 by 140 bubble at (500, 300)
// has its corner at (260, 160).
Rect ui_bubble::box() const {
    const double w = full_width(), h = full_height();
    return {mirrored_x(uiBubblePos) ? xstart - w : xstart, uiBubblePos == 0 || uiBubblePos == 3 ? ystart - h : ystart,
            w, h};
}

Rect ui_bubble::bounds() const {
    const Rect b = box();
    // A pulse can take the factor below zero, which would turn the rectangle inside out.
    const double f = std::max(0.0, size_factor());
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    return {cx - b.w * f / 2, cy - b.h * f / 2, b.w * f, b.h * f};
}

void ui_bubble::compute_text_area() {
    const double w = full_width(), h = full_height();
    Rect t{10, 10, w - 20, h - 20};
    if (uiBubbleSprite.valid()) {
        // The toolkit's picture knows where its text goes; any other picture gives its whole frame.
        const Ui_Images& im = toolkit().images;
        // Compares the picture itself, not its contents, to recognise the toolkit's own; its text
        // area is in the picture's pixels and is scaled to the bubble below.
        Rect own = uiBubbleSprite.impl() == im.bubble.impl()
                       ? im.bubble_text
                       : Rect{0, 0, static_cast<double>(uiBubbleSprite.width()),
                              static_cast<double>(uiBubbleSprite.height())};
        const double sx = w / uiBubbleSprite.width(), sy = h / uiBubbleSprite.height();
        t = {own.x * sx, own.y * sy, own.w * sx, own.h * sy};
    }
    // A flipped picture needs its text area flipped too: in a width of 240, an area at 20 that is
    // 180 wide moves to 240 - 20 - 180 = 40.
    if (mirrored_x(uiBubblePos)) t.x = w - t.x - t.w;
    if (mirrored_y(uiBubblePos)) t.y = h - t.y - t.h;
    uiTextPosX = t.x;
    uiTextPosY = t.y;
    uiTextWidth = std::max(0.0, t.w);
    uiTextHeight = std::max(0.0, t.h);
}

void ui_bubble::lay_out() {
    // Runs at every draw; an empty text means nothing new, so the layout is done once for each
    // text given.
    if (uiTextValue.empty()) return;
    if (uiBubbleSprite.valid()) sprite = uiBubbleSprite;
    if (uiAutoSize == 1 && std::isfinite(uiBubbleWidth) && uiBubbleWidth > 0 && uiBubbleWidth <= 1e5) {
        // One scale serves both axes, so the width sets the height too: a 240 wide picture at
        // uiBubbleWidth 360 is scaled by 1.5. The sprite is set first because the scale depends on
        // it.
        const double s = uiBubbleWidth / image_width();
        uiOrigXscale = uiOrigYscale = xscale = yscale = s;
        uiOrigWidth = uiCurWidth = full_width();
        uiOrigHeight = uiCurHeight = full_height();
    }
    apply_size_requests();
    compute_text_area();

    ui_label* l = label();
    if (!l) {
        l = &runtime().create<ui_label>(x, y, engine());
        label_ = l;
    }
    l->uiAlign = uiAlign;
    l->uiFont = uiFont;
    l->uiTextColor = uiTextColor;
    l->uiBackColor = uiBackColor;
    l->uiTextValue = uiTextValue;
    l->uiDrawBackColor = 0;
    l->uiCenterWrap = 0;
    l->set_depth(depth() - 1);
    l->persistent = persistent;
    l->uiAnchor = this;
    l->uiAnchorPos = 0;
    l->uiVisible = 1;
    // The order matters: the label gets its width, its handler 1 runs, and only then is its height
    // read.
    l->set_size(uiTextWidth, l->height());
    l->on_user(1, this);
    const double text_h = l->uiCurHeight;

    if (text_h > uiTextHeight) {
        // Taller than its area: the bubble grows by as much, in proportion, the area to at least uiBubbleMin.
        const double extra = std::max(text_h - uiTextHeight, uiBubbleMin - uiTextHeight);
        // The area is a fixed share of a picture's height, so the growth is scaled up: height 140,
        // area 100 and text 150 give 140 + 50 * 140 / 100 = 210, whose area is 150. With no area
        // height the extra is added as it is, which avoids a division by zero.
        const double h = full_height();
        const double grown = uiTextHeight > 0 ? h + extra * h / uiTextHeight : h + extra;
        uiOrigYscale = yscale = grown / image_height();
        uiOrigHeight = uiCurHeight = grown;
        compute_text_area();
    }
    // Taken after any growth, because a bubble above its point moves its top edge up as it gets
    // taller.
    const Rect b = box();
    label_x_ = b.x + uiTextPosX;
    label_y_ = b.y + uiTextPosY + std::floor((uiTextHeight - text_h) / 2);
    l->set_size(uiTextWidth, text_h);
    l->x = l->xstart = label_x_;
    l->y = l->ystart = label_y_;

    // Emptying uiTextValue marks the text as laid out; text_ keeps it for text().
    text_ = uiTextValue;
    uiTextValue.clear();
    if (uiAutoDestroy == 1) {
        const double chars = static_cast<double>(utf8_count(text_));
        double wait = std::max(30.0, chars * uiCloseFactor);
        // Capped before the conversion, since a double too large for an int has no defined result.
        // With uiCloseFactor 1, 12 characters wait 30 frames and 50 wait 50.
        if (!std::isfinite(wait) || wait > 1e7) wait = 1e7;
        start_timer_from_input(0, static_cast<int>(wait));
    }
}

void ui_bubble::close() {
    // A release and the timer can both ask; only the first starts the effect.
    if (closing_) return;
    closing_ = true;
    if (uiFadeOnKill == 1) {
        uiFadeIn = 0;
        uiFadeOut = 1;
    } else {
        uiPopDown = 1;
    }
}

void ui_bubble::on_draw(Canvas& c) {
    // Laid out before the base draws, so a new text appears at its right size in the same frame.
    // The bubble is destroyed only when hidden, which lets the closing effect finish.
    lay_out();
    ui_defaults::on_draw(c);
    if (alive() && closing_ && ui_hidden()) destroy();
}

void ui_bubble::on_release() {
    if (passes_guard() && uiKillPress == 1) close();
}

void ui_bubble::on_timer(int n) {
    if (n == 0) {
        close();
        return;
    }
    ui_defaults::on_timer(n);
}

void ui_bubble::on_destroy() {
    // The label is an instance of its own and would otherwise stay on the screen.
    if (ui_defaults* l = label_.get()) l->destroy();
    ui_defaults::on_destroy();
}

void ui_bubble::on_user(int n, Instance* caller) {
    switch (n) {
    case 0: lay_out(); return;
    case 1: close(); return;
    case 2: compute_text_area(); return;
    default: ui_defaults::on_user(n, caller); return;
    }
}

void ui_bubble::draw_control(Canvas& c) {
    const Rect b = box(), d = bounds();
    const double f = std::max(0.0, size_factor());
    if (ui_label* l = label()) {
        // The text shrinks and grows with the bubble, about the bubble's centre.
        const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, lw = l->width();
        // The label keeps its own width, so its middle is what moves towards the bubble's centre;
        // at f = 1 the results are label_x_ and label_y_ again.
        l->x = cx + (label_x_ + lw / 2 - cx) * f - lw / 2;
        l->y = cy + (label_y_ - cy) * f;
    }
    if (!(d.w > 0) || !(d.h > 0)) return;
    if (uiBubbleSprite.valid()) {
        const double sx = d.w / uiBubbleSprite.width(), sy = d.h / uiBubbleSprite.height();
        const bool fx = mirrored_x(uiBubblePos), fy = mirrored_y(uiBubblePos);
        // A negative scale draws back from the starting point, so a flipped picture starts at its
        // right or bottom edge.
        image_at_alpha(c, uiBubbleSprite, uiSpriteIndex, fx ? d.x + d.w : d.x, fy ? d.y + d.h : d.y, fx ? -sx : sx,
                       fy ? -sy : sy, 0, uiImageBlend, uiAlpha - uiAniFading);
        return;
    }
    if (uiDrawBackColor != 1) return;
    // A registered routine replaces both the shadow and the box.
    if (const Back_Draw* draw = toolkit().routines.back_draw(uiCustomDrawBack)) {
        (*draw)(d.x, d.y, d.x + d.w, d.y + d.h, uiBackColor, uiBackColor2);
        return;
    }
    c.round_rect(d.x + 3, d.y + 3, d.x + d.w + 3, d.y + d.h + 3, uiRadiusX, uiRadiusY, uiBackColor2);
    c.round_rect(d.x, d.y, d.x + d.w, d.y + d.h, uiRadiusX, uiRadiusY, uiBackColor);
}

ui_bubble& bubble(Engine& engine, double x, double y, const std::string& text, double width, int direction,
                  int autoclose) {
    auto& b = engine.runtime.create<ui_bubble>(x, y, engine);
    b.uiBubbleSprite = b.toolkit().images.bubble;
    b.uiBubbleWidth = width;
    // Brings any other direction into range, so 7 counts as 3.
    b.uiBubblePos = std::clamp(direction, 0, 3);
    b.uiTextValue = text;
    b.uiTextColor = c_white;
    b.uiFont = 18;
    b.uiAutoDestroy = autoclose;
    b.set_depth(-9999999);
    b.uiBubbleMin = 70;
    // The label exists since on_create; lay_out does not set these two properties, so they last.
    if (ui_label* l = b.label()) {
        l->uiDrawOutlines = 1;
        l->uiBackColor2 = c_black;
    }
    b.uiPopUp = 1;
    return b;
}

}  // namespace zv
