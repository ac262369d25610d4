/*
 * Draws text labels, either broken into lines or as one line. In ui_label, drawing first calls
 * lay_out(), which keeps its result in items until the text changes, and then paints outline,
 * shadow and text from those lines. One_Line_Label keeps no layout: it measures on each draw and
 * takes its font from text_style(), which a subclass can override.
 */
#include "ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_text.h"

namespace zv {

ui_label::ui_label(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_label");
    uiDrawBackColor = 0;
    canfocus = 0;
}

// Wraps at once, without the cache or the width test, so it also serves after a change of width,
// font or scale, which lay_out() does not notice.
void ui_label::on_user(int n, Instance* caller) {
    if (n == 1) {
        wrap(canvas(), uiXscale);
        return;
    }
    ui_defaults::on_user(n, caller);
}

void ui_label::wrap(Canvas& c, double text_xscale) {
    items = wrap_memo(c, uiTextValue, uiFont, width(), text_xscale);
    multi_line_ = items.size() > 1;
    uiCurHeight = static_cast<double>(items.size()) * (c.measure("XgpT", uiFont).h * uiYscale + uiLineSpacing) + 5;
    laid_out_ = uiTextValue;
    laid_out_once_ = true;
}

void ui_label::lay_out(Canvas& c, double text_xscale) {
    // The flag is needed because laid_out_ starts empty and would match an empty text before items
    // was filled.
    if (laid_out_once_ && laid_out_ == uiTextValue) return;
    // The added X keeps some slack: in a label 100 wide, a text of 95 plus an X of 8 is wrapped.
    if (c.measure(uiTextValue + "X", uiFont).w * text_xscale > width()) {
        wrap(c, text_xscale);
        return;
    }
    items = {uiTextValue};
    multi_line_ = false;
    laid_out_ = uiTextValue;
    laid_out_once_ = true;
}

void ui_label::draw_control(Canvas& c) {
    double turn = uiAngle + uiAniWobble;
    double sx = uiXscale + uiAniPulse, sy = uiYscale + uiAniPulse;
    // With scales of 1, a pulse of 0.2 and one of -0.2 both give 1.2 wide by 0.8 high.
    if (uiPulseJello == 1 && uiAniPulse != 0) {
        // The squash: growing makes it flatter, shrinking makes it wider.
        if (uiAniPulse > 0)
            sy = uiYscale - uiAniPulse;
        else
            sx = uiXscale - uiAniPulse;
    }
    // Uses the resting scale, not sx, so a pulse cannot change the line breaks.
    lay_out(c, uiXscale);

    const double line_h = c.measure("XgpT", uiFont).h * sy;
    const double lines = static_cast<double>(items.size());
    uiCurHeight = lines * (line_h + uiLineSpacing);
    const double w = width(), h = height();
    if (uiDrawBackColor == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);

    double top = y;
    // A single line is offset even when uiCenterWrap is 0; wrapped lines then start at the top.
    if (uiCenterWrap == 1 || items.size() <= 1) top += std::floor((h - uiCurHeight * sy) / 2);
    int align = std::clamp(uiAlign, 0, 2);
    double left = align == 0 ? x + 5 : align == 1 ? x + w / 2 : x + w - 8;

    Text_Style st;
    st.font = uiFont;
    st.halign = align;
    st.valign = std::clamp(uiAlignV, 0, 2);
    st.xscale = sx;
    st.yscale = sy;
    st.angle = turn;
    auto draw_lines = [&](double dx, double dy, Color col) {
        st.color = col;
        for (std::size_t i = 0; i < items.size(); ++i)
            c.text(left + dx, top + dy + static_cast<double>(i) * (line_h + uiLineSpacing), items[i], st);
    };
    // Each step draws the whole text in eight directions, so 2 outlines cost 16 passes; the cap of
    // 16 bounds that. The text itself comes last, on top.
    for (int k = 1; k <= std::min(uiDrawOutlines, 16); ++k) {
        const double d = k;
        const double offsets[8][2] = {{0, -d}, {0, d}, {d, 0}, {-d, 0}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : offsets) draw_lines(o[0], o[1], uiBackColor2);
    }
    for (int k = 1; k <= std::min(uiDrawShadows, 16); ++k) draw_lines(k, k, uiBackColor2);
    draw_lines(0, 0, uiTextColor);
}

ui_Label_Cash::ui_Label_Cash(Engine& engine) : ui_label(engine) {
    add_kind("ui_Label_Cash");
    uiBackColor2 = c_green;
}

// --- one-line labels ---

One_Line_Label::One_Line_Label(Engine& engine) : ui_defaults(engine) { uiDrawBackColor = 0; }

// Overrides choose font and weight; draw_control() sets colour, scale and alignment afterwards.
Text_Style One_Line_Label::text_style() const {
    Text_Style st;
    st.font = uiFont;
    return st;
}

void One_Line_Label::draw_control(Canvas& c) {
    const double w = width(), h = height();
    if (uiDrawBackColor == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);
    Text_Style st = text_style();
    st.color = uiTextColor;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.halign = std::clamp(uiAlign, 0, 2);
    st.valign = valign_top;
    double left = st.halign == 0 ? x + 5 : st.halign == 1 ? x + w / 2 : x + w - 8;
    // An empty text is measured as "X" to get a line's height. With a height of 32 and text 20
    // high, drawing starts 6 down.
    double text_h = c.measure(uiTextValue.empty() ? "X" : uiTextValue, st.font, st.bold).h * uiYscale;
    c.text(left + 5, y + (h - text_h) / 2, uiTextValue, st);
}

ui_Label_Splash::ui_Label_Splash(Engine& engine) : One_Line_Label(engine) { add_kind("ui_Label_Splash"); }

Text_Style ui_Label_Splash::text_style() const {
    Text_Style st;
    st.font = splash_font;
    st.bold = true;
    return st;
}

ui_Label_Quotes::ui_Label_Quotes(Engine& engine) : One_Line_Label(engine) { add_kind("ui_Label_Quotes"); }
ui_Label_Switch::ui_Label_Switch(Engine& engine) : One_Line_Label(engine) { add_kind("ui_Label_Switch"); }

}  // namespace zv
