/*
 * Keeps one focus that both the keys and the pointer move. The targets are collected anew for each
 * use and current looks up the focused one, so an index holds only for the list it was found in.
 * on_key_press offers a key first to an open drop-down, then to an edit box with the caret, and
 * then to tab, move, scroll_page, press or escape, which change the focus through set_focus.
 * Focus_Memory, kept with the engine, carries the ring flag and the remembered places from one
 * keeper to the next. on_step follows the pointer and, while the ring shows, replaces a focus that
 * is gone.
 */
#include "ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/screen_button.h"
#include "ui/ui_combobox.h"
#include "ui/ui_defaults.h"
#include "ui/ui_list_base.h"
#include "ui/ui_images.h"

namespace zv {

namespace {

constexpr double keeper_depth = -1e9;  // in front of every control, the open drop-downs too

bool on_screen(const Rect& r) {
    return r.w > 0 && r.h > 0 && r.x < screen_width && r.y < screen_height && r.x + r.w > 0 && r.y + r.h > 0;
}

// Gives nothing for a control that can't be used now, so hidden and inactive ones drop out for
// both focus_targets and on_draw. Whether the box lies on the screen is not checked here but in
// focus_targets.
std::optional<Focus_Target> target_of(Instance* i) {
    if (!i->active() || !i->visible) return std::nullopt;
    if (auto* b = dynamic_cast<Screen_Button*>(i)) {
        return Focus_Target{i, b->bounds(), Focus_Kind::press, b->focus_role};
    }
    auto* c = dynamic_cast<ui_defaults*>(i);
    if (!c || !c->passes_guard() || c->ui_hidden() || c->uiAlpha <= 0) return std::nullopt;
    const Focus_Kind k = c->focus_kind();
    if (k == Focus_Kind::none) return std::nullopt;
    return Focus_Target{i, c->bounds(), k, Focus_Role::none};
}

List_Base* as_list(Instance* i) { return dynamic_cast<List_Base*>(i); }

// The next row the player can choose, `step` rows on from `from` (from the start or the end when `from`
// is -1); -1 when there is none that way.
int next_row(const List_Base& l, int from, int step) {
    const int n = static_cast<int>(l.items.size());
    // With five rows of which row 2 can't be chosen, one step on from row 1 gives 3, and from row
    // 4 gives -1. An empty list gives -1 too, as the start is already out of range.
    int r = from < 0 ? (step > 0 ? 0 : n - 1) : from + step;
    for (; r >= 0 && r < n; r += step)
        if (l.row_choosable(r)) return r;
    return -1;
}

// Row `from` moved by a page of rows, kept on a row that can be chosen.
int page_row(const List_Base& l, int from, int step) {
    const double th = l.line_height() > 0 ? l.line_height() : 20;
    // A page is one row less than fits, and at least 1: an extent of 200 with rows of 20 gives 9,
    // so row 3 leads to row 12.
    const int page = std::max(1, static_cast<int>(l.view_extent() / th) - 1);
    const int n = static_cast<int>(l.items.size());
    int r = std::clamp((from < 0 ? 0 : from) + step * page, 0, n - 1);
    if (l.row_choosable(r)) return r;
    // From a row that can't be chosen the search goes on in the direction of travel, and turns
    // back only when nothing is left that way.
    const int ahead = next_row(l, r, step);
    return ahead >= 0 ? ahead : next_row(l, r, -step);
}

void draw_ring(Canvas& c, const Rect& r) {
    // The radius is at most half the padded height: a box 10 high gets 9, and from a height of 16
    // on it is 12.
    const double pad = 4, rad = std::min(12.0, (r.h + 2 * pad) / 2);
    const double x1 = r.x - pad, y1 = r.y - pad, x2 = r.x + r.w + pad, y2 = r.y + r.h + pad;
    const double was = c.alpha();
    // A neon pink halo round a white-hot rim: unlike the yellow rim of a button that marks a place.
    c.set_alpha(was * 0.4);
    for (int k = 3; k <= 6; ++k) c.round_rect(x1 - k, y1 - k, x2 + k, y2 + k, rad + k, rad + k, ui_palette::neon_pink, true);
    c.set_alpha(was);
    for (int k = 1; k <= 2; ++k) c.round_rect(x1 - k, y1 - k, x2 + k, y2 + k, rad + k, rad + k, ui_palette::neon_pink, true);
    c.round_rect(x1, y1, x2, y2, rad, rad, c_white, true);
}

}  // namespace

std::vector<Focus_Target> focus_targets(Runtime& rt) {
    std::vector<Focus_Target> found;
    for (Instance* i : rt.all_instances())
        if (auto t = target_of(i); t && on_screen(t->box)) found.push_back(*t);
    // Reading order: a target whose middle lies within the first of a line's height joins that line.
    std::stable_sort(found.begin(), found.end(), [](const Focus_Target& a, const Focus_Target& b) {
        return a.box.y + a.box.h / 2 < b.box.y + b.box.h / 2;
    });
    std::vector<Focus_Target> out;
    std::size_t i = 0;
    while (i < found.size()) {
        // The first box alone fixes the line's height; those that join don't stretch it. Boxes 40
        // high at y 0, 10 and 30 have their middles at 20, 30 and 50: the second joins the first,
        // whose bottom is 40, and the third starts a new line.
        const Rect& head = found[i].box;
        std::size_t j = i + 1;
        while (j < found.size() && found[j].box.y + found[j].box.h / 2 < head.y + head.h) ++j;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Focus_Target& a, const Focus_Target& b) { return a.box.x < b.box.x; });
        out.insert(out.end(), found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return out;
}

// Expects dx or dy to be nonzero, and dx decides when both are. The default `skip` of -1 leaves
// out no target.
int focus_neighbour(const std::vector<Focus_Target>& targets, const Rect& from, int dx, int dy, int skip) {
    const double fx = from.x + from.w / 2, fy = from.y + from.h / 2;
    int best = -1;
    double best_score = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (static_cast<int>(k) == skip) continue;
        const Rect& b = targets[k].box;
        const double bx = b.x + b.w / 2, by = b.y + b.h / 2;
        double along = 0, across = 0;
        if (dx != 0) {
            // Its middle beyond our far edge: a neighbour, not one overlapping us.
            if (dx > 0 ? bx <= from.x + from.w : bx >= from.x) continue;
            // Gaps run from edge to edge and are 0 where the boxes overlap on that axis.
            along = dx > 0 ? std::max(0.0, b.x - (from.x + from.w)) : std::max(0.0, from.x - (b.x + b.w));
            across = std::max({0.0, b.y - (from.y + from.h), from.y - (b.y + b.h)});
        } else {
            if (dy > 0 ? by <= from.y + from.h : by >= from.y) continue;
            along = dy > 0 ? std::max(0.0, b.y - (from.y + from.h)) : std::max(0.0, from.y - (b.y + b.h));
            across = std::max({0.0, b.x - (from.x + from.w), from.x - (b.x + b.w)});
        }
        // A step along a line beats a leap across; the distance of the middles breaks ties.
        const double score = along + 3 * across + 0.01 * std::hypot(bx - fx, by - fy);
        // Going right from a box at 0,0 sized 100 by 20, one of the same size at 150,0 scores 50 +
        // 0 + 1.5 = 51.5. One at 110,60 has the smaller gap but scores 10 + 120 + 1.25 = 131.25,
        // so the first wins. On equal scores the earlier target stays.
        if (score < best_score) {
            best_score = score;
            best = static_cast<int>(k);
        }
    }
    return best;
}

bool aim_finger(Runtime& rt, double& px, double& py, double reach) {
    const auto targets = focus_targets(rt);
    const Focus_Target* best = nullptr;
    double best_d = reach;
    for (const Focus_Target& t : targets) {
        const Rect& r = t.box;
        // Under the finger: that is what it pressed.
        if (r.contains(px, py)) return false;
        // The distance along one axis, 0 between the edges: for a box at x 100 with width 50, a
        // finger at 90 or at 160 is 10 away.
        const double dx = std::max({r.x - px, 0.0, px - (r.x + r.w)});
        const double dy = std::max({r.y - py, 0.0, py - (r.y + r.h)});
        const double d = std::hypot(dx, dy);
        if (d <= best_d) {
            best_d = d;
            best = &t;
        }
    }
    if (!best) return false;
    // The nearest point of it, a pixel inside its edge.
    const Rect& r = best->box;
    // With that box, a finger at 90 goes to 101 and one at 160 to 149. The coordinates change only
    // here, so a false result leaves them as they were.
    px = std::clamp(px, r.x + 1, r.x + r.w - 1);
    py = std::clamp(py, r.y + 1, r.y + r.h - 1);
    return true;
}

// Made on first use and kept as an engine service, so it outlasts the keeper of a single screen.
Focus_Memory& focus_memory(Engine& engine) {
    auto m = engine.find_service<Focus_Memory>();
    if (!m) {
        m = std::make_shared<Focus_Memory>();
        engine.set_service(m);
    }
    return *m;
}

Focus_Keeper::Focus_Keeper(Engine& engine) : Instance("Focus_Keeper"), engine_(engine) {}

void Focus_Keeper::on_create() {
    set_depth(keeper_depth);
    // The pointer's resting place counts as already seen. Starting from -1, the first step would
    // take it for a move and give the focus to whatever lies under it.
    seen_x_ = runtime().input().x;
    seen_y_ = runtime().input().y;
}

// Also -1 when the focused control still exists but is no target now, for example because it was
// hidden.
int Focus_Keeper::current(const std::vector<Focus_Target>& targets) const {
    const Instance* f = focused();
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (targets[k].control == f) return static_cast<int>(k);
    return -1;
}

// Gives -1 only for an empty list; tab and move rely on this when they use the result as an index
// unchecked.
int Focus_Keeper::starting(const std::vector<Focus_Target>& targets) const {
    if (targets.empty()) return -1;
    // The way on when there is one (Continue), else what had the focus here last time, else a button of the
    // kind that had it on the screen before, else the first.
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (targets[k].role == Focus_Role::next) return static_cast<int>(k);
    const Focus_Memory& m = focus_memory(engine_);
    // Must count as remember does, by exact kind, since instances_of can also list controls of
    // kinds built on this one. A spot whose control is not a target gives -1, and the next rule is
    // tried.
    auto find = [&](const Focus_Memory::Spot& spot) {
        int nth = 0;
        for (Instance* i : runtime().instances_of(spot.kind)) {
            if (i->kind() != spot.kind) continue;
            if (nth++ != spot.nth) continue;
            for (std::size_t k = 0; k < targets.size(); ++k)
                if (targets[k].control == i) return static_cast<int>(k);
        }
        return -1;
    };
    if (auto spot = m.by_screen.find(runtime().screen()); spot != m.by_screen.end())
        if (const int k = find(spot->second); k >= 0) return k;
    if (!m.last.kind.empty())
        if (const int k = find(m.last); k >= 0) return k;
    // The screen's own buttons before its lists, and before those that stay on every screen (the corner
    // buttons).
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (!targets[k].control->persistent && targets[k].kind == Focus_Kind::press) return static_cast<int>(k);
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (!targets[k].control->persistent) return static_cast<int>(k);
    return 0;
}

// The place is the number of controls of the same exact kind ahead of this one, so the third has
// nth 2. It is stored in place of a pointer because a screen built anew has other instances. With
// no focus the old memory stays.
void Focus_Keeper::remember() {
    const Instance* f = focused();
    if (!f) return;
    int nth = 0;
    for (Instance* i : runtime().instances_of(f->kind())) {
        if (i == f) break;
        if (i->kind() == f->kind()) ++nth;
    }
    Focus_Memory& m = focus_memory(engine_);
    m.by_screen[runtime().screen()] = m.last = {f->kind(), nth};
}

void Focus_Keeper::set_focus(Instance* control) {
    Instance* was = focused();
    if (was == control) return;
    const Input& in = runtime().input();
    // A button the keys entered hears it left, unless the pointer is still on it.
    if (Instance* e = entered_.get(runtime()); e && e != control && !e->under(in.x, in.y)) e->on_leave();
    entered_.reset();
    focus_ = control;
    // A null control fails this cast and the test below, so set_focus(nullptr) just clears the
    // focus.
    if (auto* c = dynamic_cast<ui_defaults*>(control); c && c->inForm == 1 && c->canfocus == 1) c->take_focus();
    // A button the pointer is already on is not told that it was entered, and as entered_ stays
    // empty it gets no on_leave from here later.
    if (control && dynamic_cast<Screen_Button*>(control) && !control->under(in.x, in.y)) {
        control->on_enter();
        entered_ = control;
    }
    remember();
}

void Focus_Keeper::on_step() {
    Input& in = runtime().input();
    Focus_Memory& m = focus_memory(engine_);
    if (in.pressed) m.ring_shown = false;
    // The pointer's hover moves the focus too, so the two never disagree.
    if (in.x != seen_x_ || in.y != seen_y_ || in.pressed) {
        seen_x_ = in.x;
        seen_y_ = in.y;
        const auto targets = focus_targets(runtime());
        // Where controls overlap, the one with the smallest depth is in front and wins.
        Instance* top = nullptr;
        for (const Focus_Target& t : targets)
            if (t.control->under(in.x, in.y) && (!top || t.control->depth() < top->depth())) top = t.control;
        if (top && top != focused()) {
            entered_.reset();
            // Set directly and not through set_focus, so hovering over an edit box doesn't call
            // take_focus.
            focus_ = top;
            remember();
        }
    }
    // The ring never points at nothing: what had it went (a choice made, Continue shown), so it moves on.
    if (m.ring_shown) {
        const auto targets = focus_targets(runtime());
        if (current(targets) < 0) {
            const int s = starting(targets);
            set_focus(s >= 0 ? targets[static_cast<std::size_t>(s)].control : nullptr);
        }
    }
}

// True means the key is used up. Tab closes the list but gives false, so on_key_press goes on and
// moves the focus as well.
bool Focus_Keeper::handle_open_drop_down(Key k) {
    for (Instance* i : runtime().instances_of("ui_combobox")) {
        auto* box = static_cast<ui_combobox*>(i);
        if (!box->is_open()) continue;
        switch (k) {
        case Key::up: box->move_highlight(-1); break;
        case Key::down: box->move_highlight(1); break;
        case Key::page_up:
        case Key::home: box->highlight_end(false); break;
        case Key::page_down:
        case Key::end: box->highlight_end(true); break;
        case Key::enter:
        case Key::space: box->take_highlight(); break;
        case Key::escape:
        case Key::tab: box->close_list(); break;
        default: return true;  // nothing else reaches what lies under the list
        }
        if (k == Key::tab) return false;
        return true;
    }
    return false;
}

void Focus_Keeper::on_key_press(Key k) {
    Input& in = runtime().input();
    const bool repeat = in.last_repeat;
    Focus_Memory& m = focus_memory(engine_);
    // Comes before the targets are looked at, or an arrow would move the focus away while the list
    // is open.
    if (handle_open_drop_down(k)) {
        m.ring_shown = true;
        return;
    }
    const auto targets = focus_targets(runtime());
    int at = current(targets);
    // An edit box with the caret keeps its keys; Escape, Up and Down leave it.
    if (at >= 0 && targets[static_cast<std::size_t>(at)].kind == Focus_Kind::edit) {
        auto* box = static_cast<ui_defaults*>(targets[static_cast<std::size_t>(at)].control);
        // Tab and the side arrows are among the keys that stop here. The box acts on them itself
        // in on_key_press and on_step, and handling them here too would use one key twice.
        if (box->isFocused == 1 && k != Key::escape && k != Key::up && k != Key::down) return;
    }
    switch (k) {
    case Key::escape:
        // Repeats are ignored, or a held key could press its way back through several screens.
        if (!repeat) escape();
        return;
    case Key::menu:
        if (!repeat)
            for (const Focus_Target& t : targets)
                if (t.role == Focus_Role::quit) return press(t);
        return;
    case Key::tab: m.ring_shown = true; return tab(in.shift);
    case Key::left: m.ring_shown = true; return move(-1, 0);
    case Key::right: m.ring_shown = true; return move(1, 0);
    case Key::up: m.ring_shown = true; return move(0, -1);
    case Key::down: m.ring_shown = true; return move(0, 1);
    case Key::page_up:
    case Key::page_down:
    case Key::home:
    case Key::end: m.ring_shown = true; return scroll_page(k);
    case Key::enter:
    case Key::space:
        if (repeat) return;
        if (at < 0) {
            // Nothing has the focus yet: the way on takes the press (Continue), else the ring just shows.
            for (const Focus_Target& t : targets)
                if (t.role == Focus_Role::next) return press(t);
            // With nothing focused, the first press only shows where the focus starts; the next
            // one presses it.
            m.ring_shown = true;
            if (const int s = starting(targets); s >= 0) set_focus(targets[static_cast<std::size_t>(s)].control);
            return;
        }
        m.ring_shown = true;
        return press(targets[static_cast<std::size_t>(at)]);
    default: return;
    }
}

void Focus_Keeper::tab(bool back) {
    const auto targets = focus_targets(runtime());
    if (targets.empty()) return;
    const int at = current(targets);
    const int n = static_cast<int>(targets.size());
    // Adding n - 1 steps back without going negative: with 4 targets, back from 0 is (0 + 3) % 4 =
    // 3, and on from 3 is 0. With no focus both directions begin at the same target.
    const int to = at < 0 ? starting(targets) : (at + (back ? n - 1 : 1)) % n;
    set_focus(targets[static_cast<std::size_t>(to)].control);
}

void Focus_Keeper::move(int dx, int dy) {
    const auto targets = focus_targets(runtime());
    if (targets.empty()) return;
    const int at = current(targets);
    if (at < 0) {
        set_focus(targets[static_cast<std::size_t>(starting(targets))].control);
        return;
    }
    const Focus_Target& t = targets[static_cast<std::size_t>(at)];
    Rect from = t.box;
    if (List_Base* l = as_list(t.control); l && (t.kind == Focus_Kind::rows || t.kind == Focus_Kind::scroll)) {
        // Arrows across the list's own axis give a step of 0 and go straight to the neighbour
        // search below.
        const int step = l->runs_down() ? dy : dx;
        // Out of a list, the way leads on from its chosen row.
        if (t.kind == Focus_Kind::rows)
            if (auto r = l->row_rect(l->itemindex)) from = *r;
        if (step != 0 && t.kind == Focus_Kind::rows) {
            // When no choosable row is left that way, the arrow falls through and leaves the list.
            const int to = next_row(*l, l->itemindex, step);
            if (to >= 0) return l->choose_row(to);
        } else if (step != 0) {
            // Comparing the offsets tells whether the list moved. At its end it doesn't, and the
            // arrow leads on to a neighbour.
            const double before = l->scroll_offset();
            const double th = l->line_height() > 0 ? l->line_height() : 20;
            l->scroll_by(-step * th);
            if (l->scroll_offset() != before) return;
        }
    } else if (t.kind == Focus_Kind::drop_down && dy > 0) {
        // Once the list is open, handle_open_drop_down takes the keys. Up doesn't come here and
        // goes on to the neighbour above.
        auto* box = static_cast<ui_combobox*>(t.control);
        return press(t), box->move_highlight(0);
    }
    // The control itself is left out, because `from` may be just one of its rows.
    const int to = focus_neighbour(targets, from, dx, dy, at);
    if (to >= 0) set_focus(targets[static_cast<std::size_t>(to)].control);
}

void Focus_Keeper::scroll_page(Key k) {
    const auto targets = focus_targets(runtime());
    int at = current(targets);
    // Off a list, the keys scroll the screen's first list that scrolls (the help text).
    if (at < 0 || !as_list(targets[static_cast<std::size_t>(at)].control)) {
        // The loop runs only while at is negative, so the index of a control that is no list has
        // to go first.
        at = -1;
        for (std::size_t n = 0; n < targets.size() && at < 0; ++n)
            if (targets[n].kind == Focus_Kind::scroll || targets[n].kind == Focus_Kind::rows) at = static_cast<int>(n);
        if (at < 0) return;
        set_focus(targets[static_cast<std::size_t>(at)].control);
    }
    const Focus_Target& t = targets[static_cast<std::size_t>(at)];
    List_Base& l = *as_list(t.control);
    const bool up = k == Key::page_up || k == Key::home;
    if (t.kind == Focus_Kind::rows) {
        // From -1 next_row begins at the near end, so Home finds the first choosable row and End
        // the last.
        const int to = k == Key::home ? next_row(l, -1, 1)
                       : k == Key::end ? next_row(l, -1, -1)
                                        : page_row(l, l.itemindex, up ? -1 : 1);
        if (to >= 0) l.choose_row(to);
        return;
    }
    if (k == Key::home) return l.scroll_to_start();
    if (k == Key::end) return l.scroll_to_end();
    const double th = l.line_height() > 0 ? l.line_height() : 20;
    // Moves by the view less one line, but at least a line: an extent of 200 with lines of 20
    // gives 180, and an extent of 30 gives 20. Positive amounts go towards the start.
    l.scroll_by((up ? 1 : -1) * std::max(th, l.view_extent() - th));
}

void Focus_Keeper::press(const Focus_Target& t) {
    Instance* c = t.control;
    // Done before the control's handler runs, so the place is remembered even if the press takes
    // the screen away.
    set_focus(c);
    switch (t.kind) {
    case Focus_Kind::rows: {
        List_Base& l = *as_list(c);
        l.choose_row(l.row_choosable(l.itemindex) ? l.itemindex : next_row(l, -1, 1));
        return;
    }
    case Focus_Kind::scroll: return;
    case Focus_Kind::drop_down: {
        auto* box = static_cast<ui_combobox*>(c);
        box->on_press();
        box->move_highlight(0);
        return;
    }
    default:
        // As a click: the press, then the release over it.
        c->on_press();
        // The press may have removed or disabled the control, so it is asked again before it gets
        // the release.
        if (c->alive() && c->active()) c->on_release();
        return;
    }
}

void Focus_Keeper::escape() {
    const auto targets = focus_targets(runtime());
    // Roles are the outer loop, so a back button is taken before a next one, wherever the two
    // stand on the screen.
    for (Focus_Role role : {Focus_Role::back, Focus_Role::next})
        for (const Focus_Target& t : targets)
            if (t.role == role) return press(t);
    if (!escape_quits) return;
    for (const Focus_Target& t : targets)
        if (t.role == Focus_Role::quit) return press(t);
}

void Focus_Keeper::on_draw(Canvas& c) {
    if (!focus_memory(engine_).ring_shown) return;
    Instance* f = focused();
    if (!f) return;
    // Asked again at each draw, so no ring is left round a control that was hidden since the last
    // step.
    const auto t = target_of(f);
    if (!t) return;
    Rect r = t->box;
    if (const List_Base* l = as_list(f); l && t->kind == Focus_Kind::rows) {
        // When the chosen row has no rectangle, the ring goes round the whole list.
        if (auto row = l->row_rect(l->itemindex)) r = *row;
    }
    draw_ring(c, r);
}

Focus_Keeper& Ensure_Focus_Keeper(Engine& engine) {
    Runtime& rt = engine.runtime;
    // Calling this again on the same screen returns the keeper already there and leaves the hook
    // alone.
    if (Focus_Keeper* k = focus_keeper(rt)) return *k;
    // The lambda refers to the same runtime that holds it, so the reference stays valid while the
    // hook is in place.
    rt.aim_touch = [&rt](double& px, double& py, double reach) { return aim_finger(rt, px, py, reach); };
    return rt.create<Focus_Keeper>(0, 0, engine);
}

// The cast relies on the name the constructor gives to Instance. A null result stays null, and
// callers test for it.
Focus_Keeper* focus_keeper(Runtime& rt) { return static_cast<Focus_Keeper*>(rt.first_of("Focus_Keeper", true)); }

// False while the ring is hidden, even if the control has the focus, as after a plain hover.
bool key_focused(Engine& engine, const Instance& control) {
    if (!focus_memory(engine).ring_shown) return false;
    const Focus_Keeper* k = focus_keeper(engine.runtime);
    return k && k->focused() == &control;
}

}  // namespace zv
