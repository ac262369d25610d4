/*
 * Builds a board of buttons and turns presses on them into text input for the focused edit box,
 * while moving the other controls out of the board's way. The per-frame step consumes one-shot
 * request flags and passes them to on_user(), which key presses also reach. The layout must run
 * first: it fixes the split of keys_ into character keys and special keys that lookups and
 * relabelling depend on. Showing records where controls belong before it slides anything, and
 * later focus changes and hiding work from those recorded homes, so repeated slides do not add up.
 */
#include "ui/ui_keyboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/ease.h"
#include "ui/ui_ani_control.h"
#include "ui/ui_draw.h"
#include "ui/ui_editbox.h"
#include "ui/ui_text.h"

namespace zv {

namespace {

// Icons of the special keys: frames of the toolkit's key strip.
constexpr int icon_back = 0, icon_enter = 1, icon_shift = 2, icon_hide = 5;
// The special keys follow the character keys in keys(), in this order.
enum Special_Key : std::size_t { k_back, k_shift, k_space, k_enter, k_state, k_hide, special_count };

// The comparisons are strict, so rectangles that merely touch do not overlap: a control ending at
// y = 330 is clear of a band starting at 330.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// The move type and length set here drive the board's own slide in show() and hide(); the other
// controls slide with their own settings.
ui_keyboard::ui_keyboard(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_keyboard");
    uiBackColor = c_blue;
    uiEaseMoveType = 40;
    uiEaseMoveDur = 20;
    canfocus = 0;
    sprite = toolkit().images.panel;
}

// An empty caption gives the first live key of that name. The space bar is also named "key", so
// only the caption " " tells it from the characters, and the # key has to be asked for by its
// stored caption, a backslash followed by #.
ui_button_ani* ui_keyboard::key(const std::string& name, const std::string& caption) const {
    for (const Ui_Ref& r : keys_) {
        auto* k = static_cast<ui_button_ani*>(r.get());
        if (k && k->uiControlName == name && (caption.empty() || k->uiTextValue == caption)) return k;
    }
    return nullptr;
}

// Gives null before the layout and after destroy_keys(), when keys_ is empty, and for a key that
// is gone, so callers outside the layout test the result.
ui_button_ani* ui_keyboard::special(std::size_t which) const {
    const std::size_t at = char_keys_ + which;
    return at < keys_.size() ? static_cast<ui_button_ani*>(keys_[at].get()) : nullptr;
}

bool ui_keyboard::is_key(const ui_defaults& c) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const Ui_Ref& r) { return r.refers_to(&c); });
}

void ui_keyboard::on_step() {
    // The layout takes this whole step and leaves the request flags untouched, so a show requested
    // before the first frame is acted on in the next one.
    if (!laid_out_) {
        on_user(1, this);
        return;
    }
    // Each flag is cleared as it is read, so a request acts once. While the board is hidden, a
    // show cancels a hide asked for in the same frame; while it is up, the show is dropped and the
    // hide wins.
    const bool refreshed = std::exchange(uiRefresh, 0) == 1;
    if (std::exchange(uiKeyboardShow, 0) == 1 && !shown_) {
        uiKeyboardHide = 0;
        on_user(4, this);
        return;
    }
    if (std::exchange(uiKeyboardHide, 0) == 1) {
        if (shown_) on_user(2, this);
        return;
    }
    if (!shown_) {
        // Faded out before its slide ended (a hidden control's animations stand still): put it away.
        if (uiVisible == 0 && y != uiGUIHeight + 10) {
            for (ui_ani_control* a : animators())
                if (a->EaseKind == ease_kind::move) a->destroy();
            // The same expression as in the test above, so the exact comparison holds on the next
            // step and this runs once.
            y = uiGUIHeight + 10;
        }
        return;
    }
    if (refreshed) {
        ui_defaults* f = uiFocusID.get();
        if (!f || !f->is_kind("ui_editbox"))
            on_user(2, this);
        else
            push_focus_into_view();  // Enter or Tab moved on to a field the board may cover
    }
}

// Handler 0 accepts a caller only if it is one of this board's own buttons; a null or foreign
// caller is ignored.
void ui_keyboard::on_user(int n, Instance* caller) {
    switch (n) {
    case 0:
        if (auto* k = dynamic_cast<ui_button_ani*>(caller); k && is_key(*k)) key_pressed(*k);
        return;
    case 1: lay_out(); return;
    case 2: hide(); return;
    case 3: relabel(); return;
    case 4: show(); return;
    case 5: destroy_keys(); return;
    case 6:
        notify_owner();
        if (Instance* owner = uiEventInstance.get(runtime())) runtime().notify(*owner, uiEventNum, this);
        return;
    default: ui_defaults::on_user(n, caller);
    }
}

void ui_keyboard::on_destroy() {
    destroy_keys();
    for (Ui_Ref& r : covered_)
        if (ui_defaults* c = r.get()) c->uiMouseHandle = 1;
    covered_.clear();
    ui_defaults::on_destroy();
}

// Clearing the count along with the list makes special() return null and relabel() do nothing
// until the next layout. laid_out_ stays as it is, so on_step() does not rebuild the keys by
// itself.
void ui_keyboard::destroy_keys() {
    for (Ui_Ref& r : keys_)
        if (ui_defaults* k = r.get()) k->destroy();
    keys_.clear();
    char_keys_ = 0;
}

ui_button_ani& ui_keyboard::make_key(double left, double top, double w, double h, double depth,
                                     const std::string& name) {
    auto& k = runtime().create<ui_button_ani>(left, top, engine());
    k.set_size(w, h);
    k.set_depth(depth);
    k.persistent = persistent;
    k.uiControlName = name;
    k.canfocus = 0;
    // Handler 0 of on_user() receives the press. The key must not take the focus, because
    // key_pressed() sends its text to whatever edit box uiFocusID still names.
    k.uiEventInstance = this;
    k.uiEventNum = 0;
    k.uiEnforceFocus = 0;
    k.uiFont = uiFont;
    k.uiAnchor = this;
    k.uiBackScale = uiBackScale;
    k.uiRadiusX = k.uiRadiusY = std::min(uiRadiusX, h / 4);
    k.uiShadowColor = make_color(10, 10, 24);
    keys_.emplace_back(&k);
    return k;
}

void ui_keyboard::lay_out() {
    destroy_keys();
    laid_out_ = true;
    // The scales from the 800 x 600 design. At that size the default height of 270 puts the
    // board's top at 330 and makes keys floor(67.5) = 67 high.
    const double W = uiGUIWidth, H = uiGUIHeight, hu = W / 800, vu = H / 600;
    board_h_ = uiKeyboardHeight * vu;
    board_top_ = H - board_h_;
    key_h_ = std::floor(board_h_ / 4);
    const double row1 = static_cast<double>(utf8_count(uiRow[0]));
    // The extra 1 leaves a key's width at the end of the first row for backspace. With ten
    // characters at 800 wide, floor(790 / 11) = 71, so the row ends at 720 and backspace runs from
    // 724 to 795.
    key_w_ = std::floor((W - uiRowStartX[0] * hu) / (row1 + 1)) - uiRowSpacingX[0] * hu;

    x = xstart = 0;
    y = ystart = board_top_;
    set_size(W, board_h_);
    set_depth(uiSetDepth + 1);
    uiVisible = 0;
    uiAlpha = 0;

    for (int r = 0; r < 4; ++r) uiRowStartY[static_cast<std::size_t>(r)] = board_top_ + r * (board_h_ / 4) + 5 * vu;
    for (std::size_t r = 0; r < 3; ++r) {
        const auto chars = utf8_chars(uiRow[r]);
        double left = uiRowStartX[r] * hu;
        for (std::size_t n = 0; n < chars.size(); ++n) {
            // The board lies at uiSetDepth + 1, the special keys at uiSetDepth and the character
            // rows at 1 to 3 below it, so no key shares the board's depth.
            auto& k = make_key(left, uiRowStartY[r], key_w_, key_h_, uiSetDepth - static_cast<double>(r + 1), "key");
            k.uiBackColor = uiKeyBackColor;
            k.uiBackColor2 = uiKeyBackColor2;
            k.uiTextColor = uiKeyTextColor;
            k.uiDownColor = uiKeyDownColor;
            k.uiTouchKey = uiTouchKey;
            k.uiButtonSprite = uiKeySprite;
            k.uiSpriteScale = uiKeySpriteScale;
            left += key_w_ + uiRowSpacingX[r] * hu;
        }
    }
    // Must be taken after the last character key and before the first special one, since special()
    // counts from here.
    char_keys_ = keys_.size();

    const double special_h = key_h_ - 12, row4 = uiRowStartY[3];
    const Image& icons = toolkit().images.keys;
    struct Special {
        const char* name;
        double left, top, width;
        const std::string* caption;
        int icon;
    };
    const std::string space = " ";
    // The order must match Special_Key. Space is named "key" so that key_pressed() sends its
    // caption like any character.
    const Special specials[] = {
        {"back", 805 * hu - key_w_ - 10 * hu, uiRowStartY[0] + 6, key_w_, &uiBackStr, icon_back},
        {"shift", 3 * hu, uiRowStartY[2] + 6, 110 * hu, &uiShiftStr, icon_shift},
        {"key", 150 * hu, row4 + 2, 500 * hu, &space, -1},
        {"enter", 685 * hu, uiRowStartY[1] + 6, 110 * hu, &uiEnterStr, icon_enter},
        {"state", 3 * hu, row4 + 6, 100 * hu, &uiStateStr, -1},
        {"hide", 720 * hu, row4 + 6, 78 * hu, &uiHideStr, icon_hide},
    };
    for (const Special& s : specials) {
        auto& k = make_key(s.left, s.top, s.width, special_h, uiSetDepth, s.name);
        const bool space_bar = s.icon == -1 && std::string(s.name) == "key";
        k.uiBackColor = space_bar ? uiKeyBackColor : uiSKeyBackColor;
        k.uiBackColor2 = space_bar ? uiKeyBackColor2 : uiSKeyBackColor2;
        k.uiTextColor = space_bar ? uiKeyTextColor : uiSKeyTextColor;
        k.uiDownColor = space_bar ? uiKeyDownColor : uiSKeyDownColor;
        k.uiTextValue = *s.caption;
        if (!space_bar) k.uiCanHover = 0;
        // A caption set by the user replaces the icon.
        if (s.icon >= 0 && s.caption->empty()) {
            k.uiButtonSprite = icons;
            k.uiSpriteIndex = s.icon;
        }
    }
    ui_button_ani* hide_key = special(k_hide);
    hide_key->uiDrawBackColor = 0;
    hide_key->uiDownColor = uiKeyBackColor;

    relabel();
    // Moved only now, so the keys were created against the board's shown position; show() slides
    // it up from here.
    y = H + 10;
}

void ui_keyboard::slide_to(ui_defaults& c, double to, int type, int length) {
    for (ui_ani_control* a : c.animators())
        if (a->EaseKind == ease_kind::move) a->destroy();
    // If the easing covers 279 of a distance of 280 by its last frame, the shortfall of 1 is added
    // and the move aims at 281; an easing that ends exactly adds nothing.
    const double d = to - c.y, dist = std::fabs(d);
    if (dist < 0.5) {
        c.y = to;
        return;
    }
    // The exponential approach stops a unit short of its target: aim that much further, so it lands on `to`.
    const double reach = dist + (dist - ease(type, length, dist, length));
    c.uiMoveX = c.x;
    c.uiMoveY = c.y + (d > 0 ? reach : -reach);
    c.uiEaseMoveType = type;
    c.uiEaseMoveDur = length;
    c.uiAniMove = 1;
}

void ui_keyboard::show() {
    if (shown_) return;
    shown_ = true;

    // Where each control belongs: a control still gliding home from the last slide belongs at its home.
    std::vector<std::pair<Ui_Ref, double>> homes;
    for (Instance* i : runtime().instances_of("ui_defaults")) {
        auto* c = static_cast<ui_defaults*>(i);
        if (c == this || is_key(*c)) continue;
        double home = c->y;
        bool moving = false;
        for (ui_ani_control* a : c->animators()) moving = moving || a->EaseKind == ease_kind::move;
        if (moving)
            for (auto& [ref, h] : homes_)
                if (ref.refers_to(c)) home = h;
        homes.emplace_back(c, home);
    }
    homes_ = std::move(homes);
    // The fresh homes describe an unslid screen. If the field needs no slide, controls still
    // gliding home are left to finish.
    slide_ = 0;
    push_focus_into_view();

    uiVisible = 1;
    slide_to(*this, board_top_, uiEaseMoveType, uiEaseMoveDur);
    uiFadeOut = 0;
    uiFadeIn = 1;
    if (case_.state() != upper)
        if (ui_button_ani* s = special(k_shift)) s->show_pressed(false);
    case_.come_up();
    relabel();
}

// A control created since the board came up has no recorded home, so its present position stands
// in.
double ui_keyboard::home_of(const ui_defaults& c) const {
    for (auto& [ref, h] : homes_)
        if (ref.refers_to(&c)) return h;
    return c.y;
}

void ui_keyboard::push_focus_into_view() {
    const double vu = uiGUIHeight / 600;
    double slide = 0;
    ui_defaults* focused = uiFocusID.get();
    if (focused && !is_key(*focused)) {
        // Measured from the home, not the present y, so a slide in progress does not count twice.
        // With the board's top at 330, a field at 400 that is 30 high ends at 430 and needs 430 -
        // 330 + 50 = 150, which leaves it 50 above the board.
        const double bottom = home_of(*focused) + focused->height();
        if (bottom > board_top_) slide = bottom - board_top_ + 50 * vu;
    }
    // A field higher up needs less of a slide, or none: the screen comes down with it, so it stays in view.
    if (slide != slide_) {
        for (auto& [ref, home] : homes_)
            if (ui_defaults* c = ref.get(); c && !c->uiAnchor) slide_to(*c, home - slide, c->uiEaseMoveType, c->uiEaseMoveDur);
        slide_ = slide;
    }

    // What the board will cover once the screen has slid stops taking the pointer; the keyboard's own keys
    // never do, or shift, the switch, enter and hide would stop working on a pushed-up screen.
    for (Ui_Ref& r : covered_)
        if (ui_defaults* c = r.get()) c->uiMouseHandle = 1;
    covered_.clear();
    // The band is in home coordinates: after a slide of 150, the controls whose homes lie from 480
    // down are the ones that end up under a board at 330.
    const Rect band{0, board_top_ + slide_, uiGUIWidth, board_h_};
    for (auto& [ref, home] : homes_) {
        ui_defaults* c = ref.get();
        if (!c) continue;
        Rect r = c->bounds();
        r.y = home + (r.y - c->y);
        // A control that already ignored the pointer is not recorded, so giving the pointer back
        // later does not switch it on. This relies on the earlier covered controls having been
        // restored first.
        if (c->uiMouseHandle == 0 || !overlaps(r, band)) continue;
        c->uiMouseHandle = 0;
        covered_.emplace_back(c);
    }
}

// homes_ is kept, because a show() that comes while controls are still gliding back looks up their
// true places there.
void ui_keyboard::hide() {
    if (!shown_) return;
    shown_ = false;
    if (slide_ > 1) {
        for (auto& [ref, home] : homes_)
            if (ui_defaults* c = ref.get(); c && !c->uiAnchor) slide_to(*c, home, c->uiEaseMoveType, c->uiEaseMoveDur);
        slide_ = 0;
    }
    for (Ui_Ref& r : covered_)
        if (ui_defaults* c = r.get()) c->uiMouseHandle = 1;
    covered_.clear();
    slide_to(*this, uiGUIHeight + 10, uiEaseMoveType, uiEaseMoveDur);
    uiFadeIn = 0;
    uiFadeOut = 1;
}

void ui_keyboard::relabel() {
    // Skips a board whose keys are not all there, such as before the layout.
    if (keys_.size() != char_keys_ + special_count) return;
    const auto& rows = case_.state() == symbols ? uiRowAlt : case_.state() == upper ? uiRowShift : uiRow;
    std::size_t at = 0;
    for (std::size_t r = 0; r < 3; ++r) {
        const auto chars = utf8_chars(rows[r]);
        // The keys were made from uiRow, so its length rules: a shorter shifted or symbol row
        // leaves blank keys, and extra characters are dropped.
        const std::size_t n = utf8_count(uiRow[r]);
        for (std::size_t i = 0; i < n && at < char_keys_; ++i, ++at) {
            auto* k = static_cast<ui_button_ani*>(keys_[at].get());
            if (!k) continue;
            const std::string ch = i < chars.size() ? chars[i] : "";
            k->uiTextValue = ch == "#" ? "\\#" : ch;
            k->uiMouseHandle = 1;
        }
    }
    if (ui_button_ani* b = special(k_back)) b->uiMouseHandle = 1;
    if (ui_button_ani* e = special(k_enter)) e->uiTextValue = uiEnterStr;
    if (ui_button_ani* s = special(k_state)) s->uiTextValue = case_.state() == symbols ? uiStateStrAlt : uiStateStr;
}

// Without a focused edit box no key does anything, shift and hide included.
void ui_keyboard::key_pressed(ui_button_ani& k) {
    ui_defaults* focused = uiFocusID.get();
    auto* box = focused && focused->is_kind("ui_editbox") ? static_cast<ui_editbox*>(focused) : nullptr;
    if (!box) return;
    // Undoes the escape relabel() puts on #, and takes a copy because relabel() may change the
    // caption.
    const std::string caption = k.uiTextValue == "\\#" ? "#" : k.uiTextValue;
    auto send = [&](const std::string& what) {
        // The text must be in place before the notification that makes the box read it.
        box->keyboard_input = what;
        runtime().notify(*box, 1, this);
    };
    const std::string& name = k.uiControlName;
    if (name == "key") {
        send(caption);
        // A single capital is used up by one character, while caps lock keeps the upper row.
        if (case_.state() == upper && !case_.caps()) {
            case_.typed();
            relabel();
        }
    } else if (name == "back") {
        send("back");
    } else if (name == "enter") {
        send("enter");
        on_user(6, this);
    } else if (name == "shift") {
        case_.shift(engine().clock.micros());
        relabel();
    } else if (name == "state") {
        case_.switch_symbols();
        relabel();
    } else if (name == "hide") {
        hide();
    }
}

void ui_keyboard::draw_control(Canvas& c) {
    shaded_round_rect(c, x, y, x + width(), y + height(), uiRadiusX, uiRadiusY, uiBackColor, uiBackColor2);
    // Repeated at each draw, so the shift key keeps its pressed look for as long as the lock is
    // on.
    if (case_.caps())
        if (ui_button_ani* s = special(k_shift)) s->show_pressed();
}

}  // namespace zv
