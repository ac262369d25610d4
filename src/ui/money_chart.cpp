/*
 * Paints a chart of money by day in one pass from back to front. The finite data sets the range,
 * the ticks widen it, and the widest tick label fixes the left margin; only then can the two
 * mappings from day and money to pixels be made, which all later drawing uses. Entry k of the
 * values and of both band edges belongs to first_day + k. With no finite value the axes and titles
 * still appear, but no band, line or marks.
 */
#include "ui/money_chart.h"

#include <algorithm>
#include <cmath>

#include "ui/chart_axis.h"
#include "ui/ui_images.h"

namespace zv {

using namespace ui_palette;

namespace {

constexpr Color grid = make_color(36, 24, 78);
constexpr Color plate_face = make_color(10, 8, 32);
constexpr Color plate_rim = make_color(70, 30, 120);

// A step for the days: 1, 2, 5, 10, 15, 30, 60, 90 ... so that about six fall on the axis.
int day_step(int days) {
    // The division drops the remainder: for 29 days, 2 gives 14 and 5 gives 5, so the step is 5.
    for (int s : {1, 2, 5, 10, 15, 30, 60, 90, 120, 180})
        if (days / s <= 6) return s;
    return 365;
}

}  // namespace

void draw_money_chart(Canvas& c, const Rect& area, const Money_Chart& m) {
    if (m.plate) {
        // The rim's pixels lie on its corners' coordinates: the far ones one in, to stay inside.
        const double r = std::min({14.0, area.w / 4, area.h / 4});
        c.round_rect(area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, r, r, plate_face);
        c.round_rect(area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, r, r, plate_rim, true);
    }
    // The range of what is drawn, with 0 always in it.
    double lo = 0, hi = 0;
    bool any = false;
    auto take = [&](double v) {
        // NaN marks an unknown day, and an infinite value would leave no usable scale, so neither
        // counts towards the range.
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v), hi = std::max(hi, v), any = true;
    };
    for (double v : m.values) take(v);
    for (double v : m.band_lo) take(v);
    for (double v : m.band_hi) take(v);
    // As 0 is in the range, this happens only when both ends are 0; the axis then runs from 0 to
    // 1000 in steps of 200.
    if (hi <= lo) hi = lo + 1000;
    const double step = nice_step(hi - lo, 5);
    const std::vector<double> ticks = axis_ticks(lo, hi, step);
    // From here the range is that of the ticks, so the lowest lies exactly on y1 and the highest
    // on y0, and the data stays between them.
    lo = ticks.front(), hi = ticks.back();
    const double largest = std::max(std::fabs(lo), std::fabs(hi));

    Text_Style t;
    t.font = m.font;
    t.color = neon_green;
    const double title_h = c.line_height(m.font + 1, true);
    double label_w = 0;
    for (double v : ticks) label_w = std::max(label_w, c.measure(axis_money(v, step, largest), m.font).w);
    const double pad = 10;
    const double x0 = area.x + pad + title_h + 4 + label_w + 6, x1 = area.x + area.w - pad - 6;
    const double y0 = area.y + pad + 4, y1 = area.y + area.h - pad - title_h - c.line_height(m.font) - 8;
    // An area too small for its labels keeps only the plate.
    if (x1 <= x0 + 10 || y1 <= y0 + 10) return;
    auto y_of = [&](double v) { return y1 - (v - lo) / (hi - lo) * (y1 - y0); };
    // One day at least, so that a chart of a single day does not divide by zero in x_of.
    const int days = std::max(m.last_day - m.first_day, 1);
    auto x_of = [&](double day) { return x0 + (day - m.first_day) / days * (x1 - x0); };

    // Money up the left, inside the area.
    t.halign = align_right;
    t.valign = valign_middle;
    for (double v : ticks) {
        const double y = y_of(v);
        // Ticks are multiples of the step, so only the zero tick is nearer to 0 than half a step.
        const bool zero = std::fabs(v) < step / 2;
        c.line(x0, y, x1, y, zero ? purple : grid, zero ? 2 : 1);
        c.text(x0 - 6, y, axis_money(v, step, largest), t);
    }
    // Days along the foot.
    t.halign = align_center;
    t.valign = valign_top;
    const int ds = day_step(days);
    // A chart from day 1 goes on at multiples of the step: with a step of 5 the labels are 1, 5,
    // 10, 15 rather than 1, 6, 11. From another first day the step is simply added.
    for (int d = m.first_day; d <= m.last_day; d = (d == m.first_day && m.first_day == 1 && ds > 1) ? ds : d + ds) {
        c.line(x_of(d), y1, x_of(d), y1 + 4, neon_green);
        c.text(x_of(d), y1 + 6, std::to_string(d), t);
    }
    Text_Style title = t;
    title.font = m.font + 1;
    title.bold = true;
    title.color = neon_yellow;
    c.text((x0 + x1) / 2, y1 + 6 + c.line_height(m.font) + 2, m.x_title, title);
    title.angle = 90;
    title.valign = valign_middle;
    c.text(area.x + pad + title_h / 2, (y0 + y1) / 2, m.y_title, title);
    if (!any) return;

    // The band, then the line, then the marks over them.
    const auto n = m.values.size();
    // The band needs both edges for every day of the line; edges of another length leave it out.
    if (m.band_lo.size() == n && m.band_hi.size() == n) {
        const Color band = mix_color(plate_face, neon_green, 0.22);
        for (std::size_t k = 1; k < n; ++k) {
            const double xa = x_of(m.first_day + static_cast<double>(k) - 1), xb = x_of(m.first_day + static_cast<double>(k));
            const double a0 = m.band_lo[k - 1], a1 = m.band_hi[k - 1], b0 = m.band_lo[k], b1 = m.band_hi[k];
            if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(b0) || !std::isfinite(b1)) continue;
            // Two triangles fill the four-sided piece between one day and the next, sharing the
            // diagonal from a0 to b1.
            c.triangle(xa, y_of(a0), xa, y_of(a1), xb, y_of(b1), band);
            c.triangle(xa, y_of(a0), xb, y_of(b1), xb, y_of(b0), band);
        }
    }
    for (const Chart_Mark& mark : m.marks) {
        // A mark outside the days shown is drawn at the nearer end of the axis.
        const double x = x_of(std::clamp(mark.day, m.first_day, m.last_day));
        for (double y = y0; y < y1; y += 8) c.line(x, y, x, std::min(y + 4, y1), mark.color, 2);
    }
    // A third of a day's width, within limits: 300 days over 600 pixels would give 0.67, so the
    // line is 1.5 wide.
    const double w = std::clamp((x1 - x0) / days / 3, 1.5, 3.0);
    // A segment needs both its days known, so the line breaks at a NaN instead of bridging it.
    for (std::size_t k = 1; k < n; ++k)
        if (std::isfinite(m.values[k - 1]) && std::isfinite(m.values[k]))
            c.line(x_of(m.first_day + static_cast<double>(k) - 1), y_of(m.values[k - 1]),
                   x_of(m.first_day + static_cast<double>(k)), y_of(m.values[k]), neon_yellow, w);
    // Dots are left out on long charts; on short ones they also show a known day with unknown
    // neighbours, which has no segment.
    if (days <= 60)
        for (std::size_t k = 0; k < n; ++k)
            if (std::isfinite(m.values[k]))
                c.circle(x_of(m.first_day + static_cast<double>(k)), y_of(m.values[k]), w + 0.5, neon_yellow, make_color(200, 150, 20));
    // Each mark's word at the top of its line, kept inside the plot.
    Text_Style word = t;
    word.font = std::max(m.font - 1, 9);
    word.bold = true;
    word.valign = valign_top;
    double last_right = -1e9;
    double row = y0 + 2;
    for (std::size_t k = 0; k < m.marks.size(); ++k) {
        const Chart_Mark& mark = m.marks[k];
        // Only adjacent marks are compared, so repeats must stand next to each other in the list.
        // Two "jail" marks on day 5 become one "jail x2", written at the first and skipped at the
        // second.
        if (k > 0 && m.marks[k - 1].day == mark.day && m.marks[k - 1].label == mark.label) continue;
        // The same word on the same day says how often.
        int times = 1;
        while (k + times < m.marks.size() && m.marks[k + times].day == mark.day && m.marks[k + times].label == mark.label) ++times;
        const std::string label = times > 1 ? mark.label + " x" + std::to_string(times) : mark.label;
        const double x = x_of(std::clamp(mark.day, m.first_day, m.last_day));
        const double tw = c.measure(label, word.font, true).w;
        // A word starts just right of its line, but near the right edge it is moved left to end at
        // x1.
        double left = std::clamp(x + 4, x0, x1 - tw);
        // Only the previous word is checked, so this relies on marks in order of day. Each further
        // clash goes down another line, and the first word with room returns to the top.
        if (left < last_right + 4) row += c.line_height(word.font, true);  // a neighbour's word: one line lower
        else row = y0 + 2;
        word.color = mark.color;
        word.halign = align_left;
        c.text(left, row, label, word);
        last_right = left + tw;
    }
}

}  // namespace zv
