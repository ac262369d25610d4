#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/ui_defaults.h"

namespace zv {

// What the three list kinds share: rows, selection, the scroll offset with its gestures (drag, flick, rubber
// band, wheel), credits scrolling, the memo text wrapped into rows, and the scroll arrows.
// The scroll offset is 0 at the start of the content and negative when scrolled towards its end.
// User handlers: 0 ends the gesture (a pick or a flick), 1 wraps uiMemo into the rows now.
class List_Base : public ui_defaults {
  public:
    // Rows to choose while one can be, else a text to scroll while it does not fit.
    Focus_Kind focus_kind() const override;
    bool runs_down() const { return vertical(); }
    std::vector<std::string> items;
    int itemindex = -1;
    std::vector<double> itemspos;  // far edge of each row, as last drawn (extended and horizontal lists)
    int uiDrawLines = 1;
    int uiDrawHilite = 1;
    int uiDrawSquare = 0;
    int uiScrollArrows = 1;
    Color uiScrollColor = c_dark_grey;
    int uiCredits = 0;
    std::string uiCustomDrawScript;  // routine name; empty is none
    std::string uiMemo;
    // What the keys and a pad do with the list: choose its rows (things to act on), or only scroll it (a
    // text). A memo's rows are only scrolled.
    bool key_rows = true;

    // Row data a screen keeps on the list for its line-draw routine: rows of cells.
    std::vector<std::vector<std::string>> table;
    // A cell of `table`; empty when there is no such cell.
    const std::string& cell(int row, int column) const;

    double scroll_offset() const { return offset_; }
    void set_scroll_offset(double v) { offset_ = v; }
    double bottom_limit() const { return bottom_; }
    bool can_scroll() const { return can_scroll_; }
    double line_height() const { return th_; }
    bool gesture_running() const { return gesture_; }
    bool flicking() const { return flicking_; }
    double flick_strength() const { return flick_; }
    bool rubber_band() const { return band_ != Band::none; }
    // What the list has chosen for its rows before it calls a line-draw routine: its font, alignment, top
    // vertical alignment, text scales and text colour.
    Text_Style row_style() const;

    // Where row n lies on the screen as last drawn; none while it takes no room or lies out of sight.
    std::optional<Rect> row_rect(int n) const;
    // Whether the player can choose row n: it takes room and, in a list of `table` rows, shows a first cell.
    bool row_choosable(int n) const;
    // Chooses row n as a pick on it would (the owner hears of it) and scrolls it into view.
    void choose_row(int n);
    // Scrolls by `d` pixels along the list (negative: towards the end), within its limits.
    void scroll_by(double d);
    void scroll_to_start() { scroll_by(-offset_); }
    void scroll_to_end() { scroll_by(bottom_limit() - offset_); }
    // The part of the list the rows show through (the plain list's header and footer bands left out).
    virtual double view_extent() const { return extent(); }

    // The row a finger holds down, lit until it lifts (-1: none).
    int pressed_row() const { return touch_row_; }
    // The row drawn at a screen point, or -1.
    int row_at_point(double px, double py) const;

    void on_draw(Canvas& c) override;
    void on_press() override;
    void on_hold() override;
    void on_release() override;
    void on_leave() override;
    void on_wheel(int dy) override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n, Instance* caller) override;

  protected:
    explicit List_Base(Engine& engine);
    // Vertical lists scroll in y, the horizontal one in x.
    virtual bool vertical() const { return true; }
    // The gesture ended near where it began: select and report.
    virtual void pick(double press_x, double press_y) = 0;
    // A row was chosen: the kind's notification and the click.
    virtual void report_pick() = 0;
    // Row n's near and far edge from the start of the content; none when unknown.
    virtual std::optional<std::pair<double, double>> row_span(int n) const;
    // Where the content starts on the screen, before scrolling (the plain list's header band).
    virtual double content_start() const { return vertical() ? y : x; }
    // Motion of the kind's own that comes before the flick (the extended and horizontal lists' move to top).
    virtual void motion_start() {}
    virtual void after_wrap() {}
    // The extent the gestures measure against: height, or width across.
    double extent() const { return vertical() ? height() : width(); }
    void measure_line_height(Canvas& c);
    // The first row whose far edge lies beyond `pos` (content coordinates), or -1.
    int row_at(double pos) const;
    void draw_scroll_arrows(Canvas& c);
    // Moves the arrows' pulse by its step, turning back at 1 and 0.3.
    void step_arrow_pulse();
    // uiTextLabel centred across the list with its top at `top`, in uiBorderColor at the text scales.
    void draw_caption(Canvas& c, double top);
    // The extended and horizontal lists draw their rows into `image`, cleared and under the list's
    // background laid over iw x ih; false when no image can be had and rows go to the screen. Only the
    // top-left shown_w x shown_h of that is ever copied out, so the image is made (or remade) that size.
    bool begin_offscreen(Canvas& c, Surface& image, int iw, int ih, int shown_w, int shown_h);
    // Back to the screen, copying the w x h part of `image` at (from_x, from_y) onto the list.
    void end_offscreen(Canvas& c, const Surface& image, double screen_alpha, double from_x, double from_y,
                       double w, double h);
    void end_gesture();
    // More than a third of the extent beyond the start or the end.
    bool far_past_a_limit() const;
    void set_flick(double strength) { flick_ = strength; }

    double th_ = 0;
    double offset_ = 0;
    double bottom_ = 0;
    bool can_scroll_ = false;
    double arrow_alpha_ = 1, arrow_step_ = -0.05;

  private:
    enum class Band { none, start, end };
    bool gesture_ = false;
    double press_x_ = 0, press_y_ = 0, last_x_ = 0, last_y_ = 0;
    std::uint64_t press_time_ = 0;
    bool flicking_ = false;
    double flick_ = 0;
    Band band_ = Band::none;
    double band_step_ = 0;
    // A finger's gesture: the row it holds, and how fast it last moved along the list (pixels a frame).
    bool touch_ = false;
    int touch_row_ = -1;
    double speed_ = 0;
};

// The smallest power of two at least n (1 for anything below 1).
int power_of_two_at_least(double n);

// A line-draw routine's answer as a size: a non-number would spoil every row after it.
inline double taken_size(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace zv
