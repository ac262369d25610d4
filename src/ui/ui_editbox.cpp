/*
 * Drives an editable text field whose caret and window count whole UTF-8 characters, not bytes.
 * Edits come from held keys and the shared typed buffer in on_step, and from keyboard_input in
 * on_user. They change uiTextValue and then call keep_in_limits, which brings text, caret and
 * window back in step. Character widths need a Canvas, so draw_control also scrolls the window and
 * turns a waiting press position into a caret index.
 */
#include "ui/ui_editbox.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/dialogs/dialog_box.h"
#include "ui/ui_keyboard.h"
#include "ui/ui_text.h"

namespace zv {

namespace {

// The text as characters, so the caret never lands inside one.
std::vector<std::string> chars_of(const std::string& s) { return utf8_chars(s); }

std::string joined(const std::vector<std::string>& cs, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < cs.size(); ++i) out += cs[i];
    return out;
}

std::vector<ui_editbox*> edit_boxes(Runtime& rt) {
    std::vector<ui_editbox*> out;
    for (Instance* i : rt.instances_of("ui_editbox")) out.push_back(static_cast<ui_editbox*>(i));
    return out;
}

}  // namespace

ui_editbox::ui_editbox(Engine& engine) : ui_textbox(engine) {
    add_kind("ui_editbox");
    uiTextLimit = 999;
    inForm = 1;
    cut_entry_ = false;
}

// A k of 9 in a text of 4 characters becomes 4. A negative k is kept, and draw_control then puts a
// focused caret at the end.
void ui_editbox::set_caret(int k) {
    caret_ = k;
    keep_in_limits();
}

void ui_editbox::on_press() {
    ui_defaults::on_press();
    if (!passes_guard()) return;
    Input& in = runtime().input();
    // Read before the caret is set, because it tells a first press, which may select the whole
    // text, from a later one, which places the caret.
    const bool was_focused = caret_ >= 0;
    if (caret_ < 0) caret_ = static_cast<int>(utf8_count(uiTextValue));
    selected_ = false;
    if (!was_focused) select_for_keyboard();
    // Kept as a position, since draw_control has the widths needed to find the character. The max
    // keeps a press left of the box from turning into the negative value that means none.
    if (pending_x_ < 0 && !selected_) pending_x_ = std::max(0.0, in.x - x);
    tab_handled_ = false;
    in.typed.clear();
    if (!uiEventObject.empty())
        notify_owner();
    else if (uiInLineEditing == 0)
        open_dialog();
    for (Instance* i : runtime().instances_of("ui_defaults", true)) static_cast<ui_defaults*>(i)->inForm = 1;
}

void ui_editbox::focus_here() {
    take_focus();
    caret_ = static_cast<int>(utf8_count(uiTextValue));
    select_for_keyboard();
    runtime().input().typed.clear();
}

void ui_editbox::select_for_keyboard() {
    selected_ = uiPopupKeyboard == 1 && !uiTextValue.empty() && !runtime().instances_of("ui_keyboard", true).empty();
}

// The selection is dropped on each call, and the result tells whether the text went with it. Caret
// and window return to 0, so a following insert starts at the front.
bool ui_editbox::clear_selected() {
    if (!std::exchange(selected_, false)) return false;
    uiTextValue.clear();
    caret_ = window_ = 0;
    modified = 1;
    return true;
}

void ui_editbox::on_step() {
    if (std::exchange(uiRefresh, 0) == 1 && isFocused == 1 && uiPopupKeyboard == 1)
        for (Instance* i : runtime().instances_of("ui_keyboard", true)) static_cast<ui_keyboard*>(i)->uiKeyboardShow = 1;
    if (isFocused != 1 || uiPopupOnly == 1 || uiEnabled == 0 || uiVisible == 0) return;
    Input& in = runtime().input();
    if (in.any_key_held()) {
        if (repeat_ > 0) --repeat_;
        // A key held from step 1 acts in steps 1, 3 and 5: acting sets the count to 2, and the
        // next two steps bring it back to 0. on_key_release zeroes it, so the next key acts
        // without delay.
        if (repeat_ == 0) {
            act_on_held_keys();
            repeat_ = 2;
        }
    }
    if (!in.typed.empty()) {
        insert(in.typed);
        in.typed.clear();
    }
}

void ui_editbox::act_on_held_keys() {
    const Input& in = runtime().input();
    auto chars = chars_of(uiTextValue);
    const int n = static_cast<int>(chars.size());
    if (in.key_held(Key::backspace)) back_space();
    // Returns because chars still holds the old text, which the erase below would write back
    // without its first character.
    if (in.key_held(Key::del) && clear_selected()) return;
    if (in.key_held(Key::left) || in.key_held(Key::right) || in.key_held(Key::home) || in.key_held(Key::end))
        selected_ = false;
    if (in.key_held(Key::del) && caret_ >= 0 && caret_ < n) {
        chars.erase(chars.begin() + caret_);
        uiTextValue = joined(chars, 0, chars.size());
        modified = 1;
    }
    if (in.key_held(Key::left)) --caret_;
    if (in.key_held(Key::right)) ++caret_;
    if (in.key_held(Key::home)) caret_ = window_ = 0;
    if (in.key_held(Key::end)) caret_ = static_cast<int>(utf8_count(uiTextValue));
    keep_in_limits();
}

// With "abcd" and the caret at 3, index 2 goes: the text becomes "abd" and the caret 2.
void ui_editbox::back_space() {
    if (clear_selected() || caret_ <= 0) return;
    auto chars = chars_of(uiTextValue);
    if (caret_ > static_cast<int>(chars.size())) caret_ = static_cast<int>(chars.size());
    chars.erase(chars.begin() + (caret_ - 1));
    uiTextValue = joined(chars, 0, chars.size());
    --caret_;
    window_ = std::max(0, window_ - 1);
    modified = 1;
    keep_in_limits();
}

// With "abd" and the caret at 2, adding "c" gives "abcd" and caret 3. Text over the limit is cut
// at its end, so with a limit of 4 an "X" put into "abcd" at 1 leaves "aXbc".
void ui_editbox::insert(const std::string& s) {
    clear_selected();
    auto chars = chars_of(uiTextValue);
    auto added = chars_of(s);
    const int at = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    chars.insert(chars.begin() + at, added.begin(), added.end());
    uiTextValue = joined(chars, 0, chars.size());
    caret_ = at + static_cast<int>(added.size());
    modified = 1;
    keep_in_limits();
}

// The order matters: the text is cut first, then the caret is clamped to what is left, then the
// window to the caret. A negative uiTextLimit means no limit, and a caret of -1 stays as it is.
void ui_editbox::keep_in_limits() {
    if (uiTextLimit >= 0 && utf8_count(uiTextValue) > static_cast<std::size_t>(uiTextLimit))
        uiTextValue = utf8_head(uiTextValue, static_cast<std::size_t>(uiTextLimit));
    const int n = static_cast<int>(utf8_count(uiTextValue));
    if (caret_ >= 0) caret_ = std::clamp(caret_, 0, n);
    window_ = std::clamp(window_, 0, std::max(0, caret_));
}

void ui_editbox::on_key_press(Key k) {
    ui_defaults::on_key_press(k);
    if (k != Key::tab || isFocused != 1 || uiPopupOnly == 1) return;
    // Orders that can be reached start at 1: Shift+Tab from field 1 gives 0 and moves nowhere.
    const int target = uiTabOrder + (runtime().input().shift ? -1 : 1);
    if (target > 0 && !tab_handled_) {
        auto boxes = edit_boxes(runtime());
        for (ui_editbox* b : boxes)
            if (b->uiTabOrder == target) b->focus_here();
        // Each box is marked, so the one that just took the focus doesn't pass it on again if it
        // hears the same key. on_key_release lifts the mark.
        for (ui_editbox* b : boxes) b->tab_handled_ = true;
    }
    repeat_ = 2;
}

void ui_editbox::on_key_release(Key) {
    repeat_ = 0;
    tab_handled_ = false;
}

void ui_editbox::on_user(int n, Instance* caller) {
    if (n == 0) {
        focus_here();
        return;
    }
    if (n == 1) {
        if (keyboard_input.empty()) return;
        // Taken out before it is acted on, so raising the handler again without new input does
        // nothing.
        const std::string input = std::exchange(keyboard_input, std::string());
        if (input == "back") {
            back_space();
        } else if (input == "enter") {
            const int target = uiTabOrder + 1;
            ui_editbox* next = nullptr;
            if (target > 0)
                for (ui_editbox* b : edit_boxes(runtime()))
                    if (b->uiTabOrder == target) next = b;
            // The next field of the form, or, where this is the only one, the answer is given.
            if (next) next->focus_here();
            else if (edit_boxes(runtime()).size() == 1) drop_focus();
        } else {
            // The game's texts break lines at "#"; a typed one is kept as a character.
            insert(literal_text(input));
        }
        keep_in_limits();
        return;
    }
    ui_textbox::on_user(n, caller);
}

void ui_editbox::draw_control(Canvas& c) {
    const bool focused = isFocused == 1;
    const auto chars = chars_of(uiTextValue);
    const int n = static_cast<int>(chars.size());
    if (!focused) {
        window_ = 0;
        caret_ = -1;
        pending_x_ = -1;
        selected_ = false;
    } else if (caret_ < 0 || caret_ > n) {
        // Focus can arrive without a press or focus_here, as through Focus_Keeper::set_focus; a
        // caret still at -1 then starts at the end.
        caret_ = n;
    }
    window_ = std::clamp(window_, 0, std::max(0, focused ? caret_ : n));

    const double w = width(), h = height();
    // In password mode each character is measured as the mask, so the caret position matches the
    // drawn text.
    auto char_width = [&](const std::string& ch) {
        return c.measure(literal_text(uiPasswordChar.empty() ? ch : uiPasswordChar), uiFont).w * uiXscale;
    };
    std::vector<double> widths;
    widths.reserve(chars.size());
    for (const std::string& ch : chars) widths.push_back(char_width(ch));
    // A box 100 wide with characters 10 wide has room for 85. With the caret at 12 the window then
    // moves to 4, and the 8 characters from 4 to 11 are shown.
    const double room = w - c.measure("X", uiFont).w * uiXscale - 5;

    // The window follows the caret.
    if (focused) {
        auto span = [&](int from, int to) {
            double s = 0;
            for (int i = from; i < to; ++i) s += widths[static_cast<std::size_t>(i)];
            return s;
        };
        while (window_ < caret_ && span(window_, caret_) > room) ++window_;
    }
    int shown_end = window_;
    double shown_w = 0;
    while (shown_end < n && shown_w + widths[static_cast<std::size_t>(shown_end)] < room)
        shown_w += widths[static_cast<std::size_t>(shown_end++)];

    const double text_left = uiAlign == align_center ? (w - shown_w) / 2 : uiAlign == align_right ? w - 5 - shown_w : 5;
    // Passes the characters that end before the press: with text from 5, widths of 10 and a press
    // at 27, two are passed and the caret lands before the third one shown.
    if (focused && pending_x_ >= 0) {
        int k = window_;
        double edge = text_left;
        while (k < shown_end && edge + widths[static_cast<std::size_t>(k)] < pending_x_) edge += widths[static_cast<std::size_t>(k++)];
        caret_ = k;
        pending_x_ = -1;
    }

    std::string shown;
    for (int i = window_; i < shown_end; ++i) shown += uiPasswordChar.empty() ? chars[static_cast<std::size_t>(i)] : uiPasswordChar;

    c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, focused ? uiFocusColor : uiBackColor);
    const bool selected = focused && selected_ && !shown.empty();
    // Selected: shown in the caret's colour, the first key replaces it.
    if (selected) c.round_rect(x + text_left - 3, y + 4, x + text_left + shown_w + 3, y + h - 4, 4, 4, uiCursorColor);
    Text_Style st;
    st.font = uiFont;
    st.color = selected ? uiFocusColor : focused ? uiFocusTextColor : uiTextColor;
    st.xscale = uiXscale;
    st.yscale = uiYscale;
    st.valign = valign_middle;
    c.text(x + text_left, y + h / 2, literal_text(shown), st);

    if (focused && !selected) {
        double pos = 0;
        for (int i = window_; i < caret_ && i < shown_end; ++i) pos += widths[static_cast<std::size_t>(i)];
        if (pos > w - 10) pos = w - uiCursorWidth;
        // The alpha moves by 0.05 a draw between 0.3 and 1, and the step changes sign at either
        // end.
        caret_alpha_ += caret_step_;
        if (caret_alpha_ < 0.3 || caret_alpha_ > 1) {
            caret_alpha_ = std::clamp(caret_alpha_, 0.3, 1.0);
            caret_step_ = -caret_step_;
        }
        const double base = x + text_left - 5 + pos, was = c.alpha();
        c.set_alpha(was * caret_alpha_);
        c.rect(base + 5, y + 3, base + std::max(6.0, uiCursorWidth), y + h - 3, uiCursorColor);
        // Without this the label below would be drawn with the caret's alpha.
        c.set_alpha(was);
    }

    if (!uiTextLabel.empty()) {
        Text_Style ls;
        ls.font = uiFont;
        ls.color = uiLabelTextColor;
        ls.xscale = uiXscale;
        ls.yscale = uiYscale;
        ls.halign = align_right;
        ls.valign = valign_middle;
        c.text(x - c.measure("X", uiFont).w * uiXscale, y + h / 2, literal_text(uiTextLabel), ls);
    }
}

}  // namespace zv
