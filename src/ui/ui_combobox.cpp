/*
 * Shows a box with the current text and, while open, a separate list control laid over whatever
 * lies beneath. A press runs open(), which takes the pointer from the overlapped controls and
 * hides them; close() undoes both from the references open() kept. A pick comes back from the list
 * through user handler 0, which stores it before telling the owner. Apart from destruction and
 * close_list(), closing goes through frame timer 0, and on_step() starts that timer when the focus
 * has left both box and list.
 */
#include "ui/ui_combobox.h"

#include <algorithm>

#include "engine/backend/backend.h"
#include "engine/dialogs/dialog_box.h"
#include "ui/ui_listbox.h"
#include "ui/ui_textbox.h"

namespace zv {

namespace {

// Edges that merely touch do not count: a control ending at y 30 does not overlap a list starting
// there, since 30 < 30 fails.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

ui_combobox::ui_combobox(Engine& engine) : ui_defaults(engine) { add_kind("ui_combobox"); }

ui_combobox::~ui_combobox() = default;

// The cast holds because open() is the one place that fills list_, and it puts a ui_listbox there.
ui_listbox* ui_combobox::open_list() const { return static_cast<ui_listbox*>(list_.get()); }

void ui_combobox::on_press() {
    ui_defaults::on_press();
    if (!passes_guard()) return;
    raise_click();
    if (is_open()) {
        start_timer_from_input(0, 1);
        return;
    }
    open();
}

void ui_combobox::open() {
    Canvas& c = canvas();
    // Text 20 pixels high at scale 1 gives rows of 25, so four items need a list 100 high.
    const double th = c.measure("XgpT", uiFont).h * uiYscale + 5;
    const double h = static_cast<double>(items.size()) * th;
    Rect r{x + 10, y + height() + 1, width(), h};
    if (r.y + r.h > screen_height || uiDrawArrowUp == 1) {
        r.y = y - h - 3;
        uiDrawArrowUp = 1;
    }
    list_rect_ = r;

    blocked_.clear();
    hidden_.clear();
    for (Instance* i : runtime().instances_of("ui_defaults")) {
        auto* ctl = static_cast<ui_defaults*>(i);
        // A control already ignoring the pointer is not recorded, because close() sets
        // uiMouseHandle to 1 on each recorded one and would switch it on. The list is created
        // after this loop, so it cannot block itself.
        if (ctl == this || ctl->uiMouseHandle == 0 || !overlaps(ctl->bounds(), r)) continue;
        ctl->uiMouseHandle = 0;
        blocked_.emplace_back(ctl);
        // The list starts transparent: what lies under it would show through its words while it fades in.
        if (ctl->uiVisible != 0) {
            ctl->uiVisible = 0;
            hidden_.emplace_back(ctl);
        }
    }

    auto& list = runtime().create<ui_listbox>(r.x, r.y, engine());
    list.uiDrawHeader = 0;
    list.uiDrawSquare = 1;
    list.set_depth(-10000);
    list.uiBackColor = uiBackColor;
    list.uiDrawBackColor = uiDrawBackColor;
    list.uiTextColor = uiTextColor;
    list.uiHiliteColor = uiHiliteColor;
    list.uiHiliteBackColor = uiHiliteBackColor;
    list.uiHiliteBackColor2 = uiHiliteBackColor2;
    list.uiBorderBackColor = uiBorderBackColor;
    list.uiAlign = uiAlign;
    list.uiFont = uiFont;
    list.uiScrollArrows = 0;
    list.items = items;
    list.uiXscale = uiXscale;
    list.uiYscale = uiYscale;
    list.set_size(r.w, r.h);
    list.uiComboID = this;
    list.uiClickSound = uiClickSound;
    list.persistent = persistent;
    list.uiAlpha = 0;
    list.uiFadeIn = 1;
    list_ = &list;

    // ui_defaults::on_press() takes the focus only with inForm at 1, so this lets a press on
    // another control move the focus, which on_step() reads as the sign to close.
    for (Instance* i : runtime().instances_of("ui_defaults", true)) static_cast<ui_defaults*>(i)->inForm = 1;
}

void ui_combobox::close() {
    // A recorded control may have been destroyed while the list was open, hence the test on each
    // reference.
    for (const Ui_Ref& b : blocked_)
        if (ui_defaults* ctl = b.get()) ctl->uiMouseHandle = 1;
    for (const Ui_Ref& h : hidden_)
        if (ui_defaults* ctl = h.get()) ctl->uiVisible = 1;
    blocked_.clear();
    hidden_.clear();
    if (ui_defaults* l = list_.get()) l->destroy();
    list_.reset();
    list_rect_ = Rect{};
}

void ui_combobox::move_highlight(int step) {
    ui_listbox* list = open_list();
    if (!list || list->items.empty()) return;
    const int last = static_cast<int>(list->items.size()) - 1;
    const int from = list->itemindex >= 0 ? list->itemindex : itemindex;
    // With no row lit and no earlier pick, a step down lights the first row and a step up the
    // last. Otherwise the highlight stops at the ends: in five rows, one step down from row 4
    // stays at 4.
    list->itemindex = from < 0 ? (step < 0 ? last : 0) : std::clamp(from + step, 0, last);
}

void ui_combobox::highlight_end(bool last) {
    if (ui_listbox* list = open_list(); list && !list->items.empty())
        list->itemindex = last ? static_cast<int>(list->items.size()) - 1 : 0;
}

void ui_combobox::take_highlight() {
    ui_listbox* list = open_list();
    if (!list) return;
    if (list->itemindex < 0) {
        start_timer_from_input(0, 1);
        return;
    }
    list->choose_row(list->itemindex);
}

void ui_combobox::on_step() {
    // The row under the pointer is lit, as the keys light one.
    if (ui_listbox* list = open_list(); list && list_rect_.contains(runtime().input().x, runtime().input().y)) {
        const Input& in = runtime().input();
        // Once per move of the pointer, so the keys can light another row under a pointer at rest.
        if (in.x != hover_x_ || in.y != hover_y_)
            if (const auto row = list->row_under(in.y)) {
                list->itemindex = *row;
                hover_x_ = in.x;
                hover_y_ = in.y;
            }
    }
    if (uiRefresh == 0) return;
    // Cleared even while closed, so that an old focus change cannot shut a list opened later.
    uiRefresh = 0;
    if (!is_open()) return;
    ui_defaults* focus = uiFocusID.get();
    if (focus != this && focus != list_.get()) start_timer_from_input(0, 1);
}

void ui_combobox::on_user(int n, Instance* caller) {
    if (n != 0) {
        // The base needs the other numbers: raise_click() below comes back through here as handler
        // 10.
        ui_defaults::on_user(n, caller);
        return;
    }
    ui_listbox* list = open_list();
    if (!list || caller != list) return;
    const int k = list->itemindex;
    // The row is checked against the box's own items, which may have changed since open() gave
    // them to the list.
    if (k < 0 || k >= static_cast<int>(items.size())) return;
    // Text, itemindex and modified are set before notify_owner(), so the owner's handler already
    // sees the new pick.
    uiTextValue = items[static_cast<std::size_t>(k)];
    itemindex = k;
    modified = 1;
    notify_owner();
    start_timer_from_input(0, frames_per_second / 5);
    raise_click();
}

void ui_combobox::on_timer(int n) {
    if (n == 0) {
        close();
        return;
    }
    ui_defaults::on_timer(n);
}

void ui_combobox::on_destroy() {
    // Closing first gives the covered controls back their pointer and visibility, and keeps the
    // list from outliving its box.
    close();
    ui_defaults::on_destroy();
}

void ui_combobox::draw_control(Canvas& c) {
    const double w = width(), h = height();
    c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBackColor);
    if (uiDrawOutline == 1) c.round_rect(x, y, x + w, y + h, uiRadiusX, uiRadiusY, uiBorderColor, true);
    draw_plate_text(c, *this, fit_text(c, uiTextValue, uiFont, uiXscale, w, 3, true));

    // The arrow: a small wedge pointing the way the list opens.
    const double ax = x + w - 34, ay = y + h / 2, half = 7, rise = 4;
    // The wedge is 14 wide and ends 20 short of the right edge: in a box 200 wide at x 0 it runs
    // from 166 to 180.
    if (uiDrawArrowUp == 1)
        c.triangle(ax, ay + rise, ax + 2 * half, ay + rise, ax + half, ay - rise, uiTextColor);
    else
        c.triangle(ax, ay - rise, ax + 2 * half, ay - rise, ax + half, ay + rise, uiTextColor);
}

}  // namespace zv
