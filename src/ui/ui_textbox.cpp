/*
 * Lets a press on a plate ask for text or a number in an engine dialog, and shows the confirmed
 * answer cut to the plate's width. A press either goes to the owner or stops pointer handling in
 * the ui_defaults controls, opens the box and keeps its handle in uitextboxmsg. The result arrives
 * later: it turns pointer handling back on and is taken only if it is confirmed and carries that
 * handle. Drawing fits the text afresh and stores nothing, so uiTextValue stays whole however
 * narrow the plate is.
 */
#include "ui/ui_textbox.h"

#include <algorithm>

#include "engine/dialogs/dialog_box.h"
#include "engine/runtime/number_text.h"
#include "ui/ui_text.h"

namespace zv {

namespace {

void set_pointer_handling(Runtime& rt, int on) {
    for (Instance* i : rt.instances_of("ui_defaults", true)) static_cast<ui_defaults*>(i)->uiMouseHandle = on;
}

}  // namespace

std::string fit_text(Canvas& c, const std::string& text, int font, double xscale, double width, std::size_t min_chars,
                     bool literal) {
    // A literal text is cut before it is escaped, so a cut never leaves half of a "\#".
    auto drawn = [&](std::size_t k) { return literal ? literal_text(utf8_head(text, k)) : utf8_head(text, k); };
    const std::size_t n = utf8_count(text);
    auto too_wide = [&](std::size_t k) { return c.measure(drawn(k) + "X", font).w * xscale > width; };
    // A text this short is returned whole without being measured, even if it is too wide.
    if (n <= min_chars) return drawn(n);
    // A long name must not cost one measurement per character every frame, nor measurements of all of it: the
    // first head too wide is found by doubling from a short one, then the cut by halving.
    std::size_t fits = min_chars, wide = 0;
    // With min_chars 3 and a 100-character text of which 40 fit, lengths 16 and 32 pass and 64 is
    // too wide, so the cut lies between 32 and 64. A tested length is at least 1, which lets 0
    // mean "none too wide yet".
    for (std::size_t reach = 16; wide == 0; reach *= 2) {
        // The fits + 1 matters when min_chars is 16 or more: without it a length at or below fits
        // could become wide.
        const std::size_t k = std::min(n, std::max(reach, fits + 1));
        if (too_wide(k)) wide = k;
        else if (k == n) return drawn(n);
        else fits = k;
    }
    // From here wide is a length known to be too wide and fits is the longest accepted so far, or
    // the untested minimum; they close in until they are neighbours.
    while (wide - fits > 1) {
        const std::size_t mid = fits + (wide - fits) / 2;
        (too_wide(mid) ? wide : fits) = mid;
    }
    return drawn(fits);
}

ui_textbox::ui_textbox(Engine& engine) : ui_defaults(engine) { add_kind("ui_textbox"); }

std::string ui_textbox::shown_text() const {
    std::string t = uiTextLimit > 0 ? utf8_head(uiTextValue, static_cast<std::size_t>(uiTextLimit)) : uiTextValue;
    if (uiPasswordChar.empty()) return t;
    std::string masked;
    // At least ten marks are shown: a text of 4 characters, or an empty one, gives 10, and a text
    // of 12 gives 12.
    for (std::size_t i = 0, n = std::max<std::size_t>(utf8_count(t), 10); i < n; ++i) masked += uiPasswordChar;
    return masked;
}

void ui_textbox::on_press() {
    ui_defaults::on_press();
    if (!passes_guard()) return;
    if (!uiEventObject.empty()) {
        notify_owner();
        return;
    }
    // This must come before open_dialog, which offers uiTextValue as the box's starting text; a
    // name cleared afterwards would still appear in it.
    before_dialog();
    open_dialog();
}

void ui_textbox::open_dialog() {
    set_pointer_handling(runtime(), 0);
    Dialogs& d = engine().dialogs;
    if (uiGetNumber == 1)
        uitextboxmsg = d.open_async(Dialog_Kind::number, uiTextLabel, uiTextValue);
    else
        uitextboxmsg = d.open_async(Dialog_Kind::text, uiTextLabel, literal_text(uiTextValue));
}

void ui_textbox::on_dialog_result(const Dialog_Result& r) {
    // Any answer ends the wait of every control, whoever asked.
    set_pointer_handling(runtime(), 1);
    if (uitextboxmsg != -1 && r.handle == uitextboxmsg && r.confirmed) take_entry(r);
    uitextboxmsg = -1;
}

// An empty text entry keeps the old text, yet still sets modified and notifies the owner. The cut
// applies to numbers too: with a limit of 3, 12345 becomes "123".
void ui_textbox::take_entry(const Dialog_Result& r) {
    if (r.kind == Dialog_Kind::number) {
        uiTextValue = num_text(r.number);
    } else if (!r.text.empty()) {
        uiTextValue = r.text;
    }
    modified = 1;
    if (cut_entry_ && uiTextLimit > 0) uiTextValue = utf8_head(uiTextValue, static_cast<std::size_t>(uiTextLimit));
    notify_owner(0);
}

void draw_plate_text(Canvas& c, const ui_defaults& box, const std::string& text) {
    const double w = box.width(), h = box.height();
    Text_Style st;
    st.font = box.uiFont;
    st.color = box.uiTextColor;
    st.xscale = box.uiXscale;
    st.yscale = box.uiYscale;
    st.valign = valign_middle;
    st.halign = box.uiAlign;
    // On a plate 200 wide at x = 100 the anchor is 200 when centred, 295 when right-aligned, and
    // 105 for every other value of uiAlign.
    const double tx =
        box.uiAlign == align_center ? box.x + w / 2 : box.uiAlign == align_right ? box.x + w - 5 : box.x + 5;
    c.text(tx, box.y + h / 2, text, st);
}

void ui_textbox::draw_plate(Canvas& c, const std::string& text_to_draw) {
    c.round_rect(x, y, x + width(), y + height(), uiRadiusX, uiRadiusY, uiBackColor);
    draw_plate_text(c, *this, text_to_draw);
}

void ui_textbox::draw_control(Canvas& c) {
    draw_plate(c, fit_text(c, shown_text(), uiFont, uiXscale, width(), 3, true));
}

ui_textbox_Playername::ui_textbox_Playername(Engine& engine) : ui_textbox(engine) { add_kind("ui_textbox_Playername"); }

void ui_textbox_Playername::take_entry(const Dialog_Result& r) {
    if (!r.text.empty()) uiTextValue = r.text;
    modified = 1;
    if (on_name) on_name(uiTextValue);
    notify_owner(0);
}

void ui_textbox_Playername::draw_control(Canvas& c) {
    // An unmasked name bypasses shown_text, so uiTextLimit does not shorten it here.
    std::string shown = uiPasswordChar.empty() ? uiTextValue : shown_text();
    draw_plate(c, fit_text(c, shown, uiFont, uiXscale, width(), 3));
}

}  // namespace zv
