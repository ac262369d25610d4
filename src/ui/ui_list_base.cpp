/*
 * Moves a list's scroll offset and turns gestures into picks and flicks, for kinds that draw the
 * rows. A press opens a gesture, holding drags the offset, and release, leaving or straying too
 * far closes it through user handler 0. Each step then plays what is left over: the flick, the
 * credits crawl and the pull back to the limits. The limits and row edges come from the kind's
 * draw (bottom_, can_scroll_, th_, itemspos), so hits and scrolling go by the last frame drawn.
 */
#include "ui/ui_list_base.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_images.h"
#include "ui/ui_text.h"

namespace zv {

List_Base::List_Base(Engine& engine) : ui_defaults(engine) {
    sprite = toolkit().images.list;
    set_nominal_size(32, 32);
}

int power_of_two_at_least(double n) {
    // Starting at 1 covers any n below 1, and 300 gives 512. The bound of 1 << 20 ends the
    // doubling long before an int overflows.
    int p = 1;
    while (p < n && p < (1 << 20)) p *= 2;
    return p;
}

const std::string& List_Base::cell(int row, int column) const {
    // The result is a reference, so a missing cell needs an empty string that outlives the call.
    static const std::string none;
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= table.size()) return none;
    const auto& r = table[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < r.size() ? r[static_cast<std::size_t>(column)] : none;
}

Text_Style List_Base::row_style() const {
    Text_Style st;
    st.font = uiFont;
    st.halign = std::clamp(uiAlign, 0, 2);
    st.valign = valign_top;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.color = uiTextColor;
    return st;
}

// The sample has a capital and descenders, so the height does not depend on the rows' own text.
// The 5 is added after scaling and stays 5 pixels at any uiYscale.
void List_Base::measure_line_height(Canvas& c) { th_ = c.measure("XgpT", uiFont).h * uiYscale + 5; }

int List_Base::row_at(double pos) const {
    // Between a change of items and the next draw the two lengths can differ, so only rows present
    // in both are looked at.
    std::size_t n = std::min(items.size(), itemspos.size());
    for (std::size_t i = 0; i < n; ++i)
        if (itemspos[i] > pos) return static_cast<int>(i);
    return -1;
}

std::optional<std::pair<double, double>> List_Base::row_span(int n) const {
    if (n < 0 || n >= static_cast<int>(items.size()) || n >= static_cast<int>(itemspos.size())) return std::nullopt;
    const double near = n == 0 ? 0 : itemspos[static_cast<std::size_t>(n - 1)];
    return std::make_pair(near, itemspos[static_cast<std::size_t>(n)]);
}

std::optional<Rect> List_Base::row_rect(int n) const {
    const auto span = row_span(n);
    if (!span || span->second <= span->first) return std::nullopt;
    const double from = content_start() + offset_ + span->first, to = content_start() + offset_ + span->second;
    const double lo = vertical() ? y : x;
    // This comes to content_start() + view_extent(). A plain list 200 high with 20 pixel header
    // and footer bands gives y + 20 + 160, the top edge of the footer.
    const double hi = lo + view_extent() + (content_start() - lo);
    if (to <= content_start() || from >= hi) return std::nullopt;
    const double a = std::max(from, content_start()), b = std::min(to, hi);
    if (vertical()) return Rect{x, a, width(), b - a};
    return Rect{a, y, b - a, height()};
}

int List_Base::row_at_point(double px, double py) const {
    if (!under(px, py)) return -1;
    // The offset is negative once scrolled, so taking it away adds the scrolled distance: a point
    // 30 past the content's start at offset -100 is content position 130.
    const double pos = (vertical() ? py : px) - content_start() - offset_;
    for (int n = 0; n < static_cast<int>(items.size()); ++n)
        if (const auto span = row_span(n); span && span->second > span->first && pos >= span->first && pos < span->second)
            return n;
    return -1;
}

void List_Base::on_draw(Canvas& c) {
    ui_defaults::on_draw(c);
    if (touch_row_ < 0 || ui_hidden()) return;
    // The finger's row, lit over whatever the list draws, so the choice shows before it lifts.
    const auto r = row_rect(touch_row_);
    if (!r) return;
    const double was = c.alpha();
    // The fill takes 35% of the current alpha. The old value goes back before the outline, which
    // keeps the list's full alpha, and nothing drawn later inherits the change.
    c.set_alpha(was * 0.35);
    c.rect(r->x + 1, r->y, r->x + r->w - 1, r->y + r->h, ui_palette::neon_pink);
    c.set_alpha(was);
    c.rect(r->x + 1, r->y, r->x + r->w - 1, r->y + r->h, ui_palette::neon_pink, true);
}

bool List_Base::row_choosable(int n) const {
    const auto span = row_span(n);
    if (!span || span->second <= span->first) return false;
    // Rows beyond the end of `table` need no cell, so a list that keeps no table can have any row
    // that takes room chosen.
    return static_cast<std::size_t>(n) >= table.size() || !cell(n, 0).empty();
}

Focus_Kind List_Base::focus_kind() const {
    if (key_rows)
        for (int n = 0; n < static_cast<int>(items.size()); ++n)
            if (row_choosable(n)) return Focus_Kind::rows;
    return can_scroll_ ? Focus_Kind::scroll : Focus_Kind::none;
}

void List_Base::scroll_by(double d) {
    // bottom_ is above 0 after a draw whose content fits, so it counts as a limit only while
    // can_scroll_ is set. The min keeps the lower bound from passing the upper one, which
    // std::clamp requires.
    const double end = can_scroll_ ? bottom_ : 0;
    offset_ = std::clamp(offset_ + d, std::min(end, 0.0), 0.0);
    // A flick or rubber band left running would carry the list away from where it was just put.
    flicking_ = false;
    flick_ = 0;
    band_ = Band::none;
}

void List_Base::choose_row(int n) {
    if (n < 0 || n >= static_cast<int>(items.size())) return;
    itemindex = n;
    if (const auto span = row_span(n)) {
        // Into view: its near edge below the top, else its far edge above the bottom.
        const double shown_from = -offset_, shown_to = -offset_ + view_extent();
        // With 100 to 300 in view, a row at 320 to 350 scrolls by min(50, 220) = 50. A row taller
        // than the view, at 250 to 600, scrolls by min(300, 150) = 150, so its near edge stops at
        // the top instead of passing it.
        if (span->first < shown_from) scroll_by(shown_from - span->first);
        else if (span->second > shown_to) scroll_by(-std::min(span->second - shown_to, span->first - shown_from));
    }
    report_pick();
}

// --- gestures ---

void List_Base::on_press() {
    if (!passes_guard()) return;
    ui_defaults::on_press();
    // A further press during a gesture must not move the point and time it is measured from.
    if (gesture_) return;
    const Input& in = runtime().input();
    gesture_ = true;
    press_x_ = last_x_ = in.x;
    press_y_ = last_y_ = in.y;
    press_time_ = engine().clock.micros();
    flicking_ = false;
    flick_ = 0;
    touch_ = in.touch;
    speed_ = 0;
    touch_row_ = touch_ ? row_at_point(in.x, in.y) : -1;
}

void List_Base::on_hold() {
    if (!passes_guard() || !gesture_) return;
    const Input& in = runtime().input();
    const double step = vertical() ? in.y - last_y_ : in.x - last_x_;
    // No limit applies while dragging; on_step pulls any overshoot back once the gesture is over.
    if (can_scroll_) offset_ += step;
    // Half old, half new: steps of 10 from rest give 5, 7.5, 8.75, so one uneven frame does not
    // decide the speed of the flick.
    speed_ = 0.5 * speed_ + 0.5 * step;
    last_x_ = in.x;
    last_y_ = in.y;
    if (touch_) {
        // The lit row follows the finger until the drag is a scroll.
        const double moved = vertical() ? in.y - press_y_ : in.x - press_x_;
        touch_row_ = !can_scroll_ || std::fabs(moved) <= 15 ? row_at_point(in.x, in.y) : -1;
    }
}

void List_Base::on_release() {
    if (!passes_guard()) return;
    if (gesture_) end_gesture();
}

void List_Base::on_leave() {
    if (gesture_) end_gesture();
}

void List_Base::on_wheel(int dy) {
    if (!passes_guard() || !can_scroll_) return;
    double e = extent();
    // A notch is a tenth of the extent, 25 pixels for 250. The offset may pass a limit here too,
    // and on_step brings it back.
    offset_ += dy * std::floor(e / 10);
    if (far_past_a_limit()) end_gesture();
}

void List_Base::end_gesture() { on_user(0, this); }

void List_Base::on_user(int n, Instance* caller) {
    if (n == 0) {
        bool was_running = gesture_;
        // The gesture is closed before any pick, so whatever the pick notifies already finds
        // gesture_running() false.
        gesture_ = false;
        band_ = Band::none;
        const bool finger = touch_;
        const int held = touch_row_;
        touch_ = false;
        touch_row_ = -1;
        // A wheel that ends nothing has no press to measure from.
        if (!was_running) return;
        const Input& in = runtime().input();
        double moved = vertical() ? in.y - press_y_ : in.x - press_x_;
        // A finger lifted from a row it slid onto, in a list that does not scroll, takes that row.
        if (finger && !can_scroll_ && std::fabs(moved) > 15) {
            // The finger must lift from the row that was lit; otherwise nothing is chosen.
            if (held >= 0 && held == row_at_point(in.x, in.y)) pick(in.x, in.y);
            return;
        }
        if (std::fabs(moved) <= 15) {
            pick(press_x_, press_y_);
            return;
        }
        if (!can_scroll_) return;
        double ms = static_cast<double>(engine().clock.micros() - press_time_) / 1000.0;
        if (ms >= 160) {
            // A finger's swipe goes on a little after it lifts, as fast as it last moved.
            if (finger && std::fabs(speed_) > 2) {
                // A vertical list moves a tenth of the flick per frame, so ten times the speed
                // goes on at the finger's pace: speed 8 gives 80, then a first step of 8. One
                // extent is the most it can be.
                flick_ = std::clamp(10 * speed_, -extent(), extent());
                flicking_ = true;
            }
            return;
        }
        // Under 160 ms both haste and distance count: 60 pixels up in 100 ms on a vertical list
        // gives |50 - 100 + 180| = 130, then -130 for the direction.
        double strength = std::fabs(50 - ms + (vertical() ? 3 : 2) * std::fabs(moved));
        if (moved < 0) strength = -strength;
        flick_ = strength;
        flicking_ = true;
        return;
    }
    if (n == 1) {
        items = wrap_memo(canvas(), uiMemo, uiFont, width());
        // on_step calls this handler whenever uiMemo holds text, so leaving it filled would wrap
        // again and jump to the start every frame.
        uiMemo.clear();
        key_rows = false;
        offset_ = 0;
        flicking_ = false;
        band_ = Band::none;
        after_wrap();
        return;
    }
    ui_defaults::on_user(n, caller);
}

void List_Base::on_timer(int n) {
    if (n == 0) {
        notify_owner();
        return;
    }
    ui_defaults::on_timer(n);
}

// --- motion ---

void List_Base::on_step() {
    if (!uiMemo.empty()) on_user(1, this);
    motion_start();

    if (flicking_ && band_ == Band::none) {
        if (vertical()) {
            // Steps of 0.1 with a decay of 0.9 add up to about the flick's strength in pixels,
            // less the last 5 or so where it stops.
            offset_ += 0.1 * flick_;
            flick_ *= 0.9;
            if (std::fabs(flick_) <= 5) flicking_ = false;
        } else {
            offset_ += 0.15 * flick_;
            flick_ *= 0.85;
            if (std::fabs(flick_) <= 2) {
                // The steps still to come would add up to exactly what is left in flick_, so it is
                // added at once and the whole strength is travelled.
                offset_ += flick_;
                flicking_ = false;
            }
        }
    }

    if (!gesture_ && uiCredits == 1) {
        offset_ -= 0.6;
        // Reaching the end starts the credits over. Content that fits has bottom_ above 0, so from
        // the start it is put back to 0 each frame and stays still.
        if (offset_ <= bottom_) {
            offset_ = 0;
            return;
        }
    }

    if (!gesture_ && offset_ > 0) {
        if (band_ != Band::start) {
            band_ = Band::start;
            // The step is fixed on entering the band: 30 pixels over gives 5 + 2 = 7 a frame, home
            // in five frames. The 2 keeps an overshoot below 6 moving.
            band_step_ = std::floor(offset_ / 6) + 2;
            flicking_ = false;
        }
        offset_ -= band_step_;
        if (offset_ <= 0) {
            offset_ = 0;
            band_ = Band::none;
            flicking_ = false;
        }
    } else if (!gesture_ && can_scroll_ && offset_ < bottom_) {
        if (band_ != Band::end) {
            band_ = Band::end;
            // Mirrors the start: bottom_ -200 and offset -230 give |trunc(-5)| + 2 = 7.
            band_step_ = std::fabs(std::trunc((offset_ - bottom_) / 6)) + 2;
            flicking_ = false;
        }
        offset_ += band_step_;
        if (offset_ >= bottom_) {
            offset_ = bottom_;
            band_ = Band::none;
            flicking_ = false;
        }
    } else if (!gesture_) {
        band_ = Band::none;
    }

    // Ends the drag even with the button still down. Coming last, it leaves the pull back to begin
    // on the next step.
    if (gesture_ && far_past_a_limit()) end_gesture();
}

bool List_Base::far_past_a_limit() const {
    double e = extent();
    // Content that fits has its end where it starts.
    double end = can_scroll_ ? bottom_ : 0;
    // With an extent of 300 and bottom_ at -500, this holds above 100 or below -600.
    return offset_ > e / 3 || offset_ < end - e / 3;
}

void List_Base::step_arrow_pulse() {
    // Called while drawing, so the pulse rests when no arrows are shown. From 1 to 0.3 takes about
    // 14 draws; fabs sets the direction by the limit reached, so it cannot flip back and stick
    // there.
    arrow_alpha_ += arrow_step_;
    if (arrow_alpha_ > 1) {
        arrow_alpha_ = 1;
        arrow_step_ = -std::fabs(arrow_step_);
    } else if (arrow_alpha_ < 0.3) {
        arrow_alpha_ = 0.3;
        arrow_step_ = std::fabs(arrow_step_);
    }
}

void List_Base::draw_scroll_arrows(Canvas& c) {
    if (!can_scroll_ || uiScrollArrows != 1) return;
    step_arrow_pulse();
    double w = width(), h = height();
    if (offset_ < 0) c.image(sprite, 5, x + w - 40, y + 2, 1, 1, 0, uiScrollColor, arrow_alpha_);
    if (offset_ > bottom_) c.image(sprite, 4, x + w - 40, y + h - 30, 1, 1, 0, uiScrollColor, arrow_alpha_);
}

void List_Base::draw_caption(Canvas& c, double top) {
    if (uiTextLabel.empty()) return;
    Text_Style st;
    st.font = uiFont;
    st.color = uiBorderColor;
    st.halign = align_center;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    c.text(x + width() / 2, top, uiTextLabel, st);
}

bool List_Base::begin_offscreen(Canvas& c, Surface& image, int iw, int ih, int shown_w, int shown_h) {
    // At least 1 x 1, so a list of no size still asks for a valid surface. iw and ih must be 1 or
    // more for the clamp.
    const int sw = std::clamp(shown_w, 1, iw), sh = std::clamp(shown_h, 1, ih);
    if (!image.valid() || image.width() != sw || image.height() != sh) image = c.make_surface(sw, sh);
    const bool into_image = image.valid();
    if (into_image) {
        c.push_target(image);
        c.clear_transparent();
        // Rows are drawn at full alpha because end_offscreen applies the list's own alpha when
        // copying; otherwise it would count twice.
        c.set_alpha(1);
    }
    if (uiDrawSquare == 1) uiRadiusX = uiRadiusY = 0;
    if (uiDrawBackColor == 1) {
        c.rect(0, 0, iw, ih, uiBackColor);
        c.round_rect(0, 0, iw, ih, uiRadiusX, uiRadiusY, uiBorderBackColor, true);
    }
    return into_image;
}

void List_Base::end_offscreen(Canvas& c, const Surface& image, double screen_alpha, double from_x, double from_y,
                              double w, double h) {
    // Matches the push in begin_offscreen, so call this only when that returned true.
    c.pop_target();
    c.set_alpha(screen_alpha);
    c.image_part(image.image(), 0, from_x, from_y, w, h, std::round(x), std::round(y));
}

}  // namespace zv
