/*
 * Shows the toolkit's controls on a paged grid, one column for each look, with tabs above and a
 * status line below. add_gallery_screen must run first: it registers the screen whose builder
 * reads the page number from a state shared through the engine. Turning a page stores the new
 * number there and then requests the same screen, so the builder creates a fresh desk, tabs and
 * controls. The desk draws the background, applies the holds that keep controls in their looks and
 * takes in the controls' events. What it hears goes to the shared state, so it outlives the page
 * that reported it.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "gallery.h"
#include "ui/ui.h"

namespace zv::gallery {

namespace {

using namespace ui_palette;

// The page grid: row titles at the left, five look columns beside them.
constexpr double title_w = 176, left = 8, grid_left = left + title_w, grid_top = 86, gap = 6;
constexpr double column_w = (screen_width - grid_left - 8) / look_count;
constexpr double tab_top = 8, tab_h = 34, status_top = screen_height - 26;
const Color text_dim = make_color(176, 168, 220);
const Color cell_back = make_color(26, 22, 66);

struct Gallery_State {
    int page = 0;
    std::string heard = "Nothing reported yet.";
};

// Created on first use, so callers need no set-up order; later calls find the same object, which
// is how the page and the heard text pass from one desk to the next.
std::shared_ptr<Gallery_State> state_of(Engine& e) {
    if (auto s = e.find_service<Gallery_State>()) return s;
    auto s = std::make_shared<Gallery_State>();
    e.set_service(s);
    return s;
}

// At least 1 even with no rows, so the clamp in add_gallery_screen has a valid upper bound and the
// modulo in show_gallery_page never divides by zero.
int page_count() { return std::max<int>(1, static_cast<int>(gallery_pages().size())); }

// Draws the page's ground and labels, holds every cell in its look, hears the controls and turns the pages.
class Gallery_Desk : public Instance {
  public:
    // cells and dashes run in parallel, so both must grow together. row points into the list
    // behind gallery_rows(), which therefore has to outlive the desk.
    struct Placed {
        const Gallery_Row* row;
        double top;
        std::vector<Rect> cells;    // one per look, or one across the page
        std::vector<bool> dashes;   // the look does not apply
    };

    Gallery_Desk(Engine& engine, int page) : Instance("Gallery_Desk"), engine_(engine), page_(page) {
        // on_draw fills the whole screen, so the desk has to be painted before the controls or it
        // would cover them.
        set_depth(1e9);
    }

    std::vector<Placed> placed;
    std::vector<std::function<void()>> holds;

    void on_step() override {
        for (auto& h : holds) h();
    }

    // Passes page_ + 1 or page_ - 1 without a range check, because show_gallery_page wraps both
    // ends.
    void on_key_press(Key k) override {
        if (k == Key::right || k == Key::page_down) show_gallery_page(engine_, page_ + 1);
        if (k == Key::left || k == Key::page_up) show_gallery_page(engine_, page_ - 1);
    }

    // A control named "tab:2" turns to page 2 and leaves the heard text alone. The rest of the
    // name must be a number, since std::stoi throws otherwise, so row controls must not use the
    // "tab:" prefix.
    void on_user(int n, Instance* caller) override {
        auto* c = dynamic_cast<ui_defaults*>(caller);
        if (c && c->uiControlName.rfind("tab:", 0) == 0) {
            show_gallery_page(engine_, std::stoi(c->uiControlName.substr(4)));
            return;
        }
        std::string what = caller ? caller->kind() : "?";
        if (auto* s = dynamic_cast<ui_swipe*>(caller))
            what += s->SwipedLeft ? " left" : s->SwipedRight ? " right" : s->SwipedUp ? " up" : " down";
        if (c && !c->uiControlName.empty()) what += " \"" + c->uiControlName + "\"";
        if (c && !c->uiTextValue.empty()) what += ": " + c->uiTextValue;
        // A control named ok with the text 5 and handler 3 is reported as its kind, then "ok": 5
        // (handler 3).
        state_of(engine_)->heard = what + " (handler " + std::to_string(n) + ")";
    }

    void on_draw(Canvas& c) override {
        c.rect4(0, 0, screen_width, screen_height, navy, navy, deep_purple, deep_purple);
        Text_Style st;
        st.font = 20;
        st.bold = true;
        st.color = neon_yellow;
        st.valign = valign_middle;
        c.text(left + 4, tab_top + tab_h / 2, "Toolkit gallery", st);

        st = Text_Style{};
        st.font = 13;
        st.color = text_dim;
        st.halign = align_center;
        const auto pages = gallery_pages();
        // Look names head the columns only when at least one row uses them; a page of wide rows
        // has no columns to name.
        bool any_grid = false;
        for (const Placed& p : placed) any_grid = any_grid || !p.row->wide();
        if (any_grid)
            for (int k = 0; k < look_count; ++k)
                c.text(grid_left + column_w * (k + 0.5), grid_top - 22, look_name(static_cast<Look>(k)), st);

        for (const Placed& p : placed) {
            Text_Style t;
            t.font = 15;
            t.bold = true;
            t.color = neon_green;
            while (t.font > 11 && c.measure(p.row->title, t.font, true).w > title_w - 6) --t.font;
            c.text(left + 4, p.top + 4, p.row->title, t);
            if (!p.row->note.empty()) {
                t.bold = false;
                t.font = 12;
                t.color = text_dim;
                // Notes wrap within the title column.
                std::vector<std::string> lines = wrap_memo(c, p.row->note, t.font, title_w - 10);
                double ly = p.top + 26;
                // A short row keeps its note to its own height rather than writing over the next title.
                const double bottom = p.top + p.row->height + gap;
                // With a row height of 42, bottom is top + 48. Two lines from top + 26 would end
                // at top + 54, so the note moves up to top + 20 and is wrapped again in the
                // smaller font and a slightly wider column.
                if (ly + 14.0 * static_cast<double>(lines.size()) > bottom) {
                    ly = p.top + 20;
                    t.font = 11;
                    lines = wrap_memo(c, p.row->note, t.font, title_w - 4);
                }
                for (const std::string& line : lines) {
                    // In that example the second line starts at top + 34 and ends at top + 47, so
                    // it stays; a third would end at top + 61 and is dropped with whatever
                    // follows.
                    if (ly + 13 > bottom) break;
                    c.text(left + 4, ly, line, t);
                    ly += 14;
                }
            }
            for (std::size_t k = 0; k < p.cells.size(); ++k) {
                const Rect& r = p.cells[k];
                // The 3 added on both sides equals half of gap, so the backs of neighbouring
                // columns just meet.
                c.round_rect(r.x - 3, r.y - 3, r.x + r.w + 3, r.y + r.h + 3, 8, 8, cell_back);
                if (p.dashes[k]) {
                    Text_Style d;
                    d.font = 18;
                    d.color = make_color(90, 80, 140);
                    d.halign = align_center;
                    d.valign = valign_middle;
                    c.text(r.x + r.w / 2, r.y + r.h / 2, "-", d);
                }
            }
        }

        // Painted after the rows, so the bar stays readable over a note or cell back that reaches
        // this far down.
        c.rect(0, status_top - 4, screen_width, screen_height, make_color(8, 8, 28));
        Text_Style s;
        s.font = 13;
        s.color = neon_yellow;
        s.valign = valign_middle;
        c.text(left + 4, status_top + 9, "Heard: " + literal_text(state_of(engine_)->heard), s);
        s.halign = align_right;
        s.color = text_dim;
        c.text(screen_width - 10, status_top + 9,
               "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages.size()) + "  (Left / Right)", s);
    }

  private:
    Engine& engine_;
    int page_;
};

void make_tabs(Engine& e, Gallery_Desk& desk, int page) {
    const auto pages = gallery_pages();
    const double room = screen_width - 200 - 8;
    // Tabs are 120 wide until they no longer fit, then share the room equally. The lower bound of
    // 1 avoids dividing by zero when there are no pages.
    const double w = std::min(120.0, room / static_cast<double>(std::max<std::size_t>(1, pages.size())));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        auto& t = e.runtime.create<ui_button_ani>(200 + w * static_cast<double>(k), tab_top, e);
        t.set_size(w - 6, tab_h);
        // Many pages make narrow tabs: a smaller font rather than a cut name.
        t.uiFont = 14;
        while (t.uiFont > 10 && e.canvas.measure(pages[k] + "X", t.uiFont).w > w - 6) --t.uiFont;
        t.uiTextValue = pages[k];
        // The index counts from zero and is what on_user parses back; the visible page name plays
        // no part in the switch.
        t.uiControlName = "tab:" + std::to_string(k);
        t.uiEventInstance = &desk;
        t.uiEventNum = 0;
        t.uiButtonGroup = 1;
        // Set once here, because a page change builds new tabs instead of updating these.
        t.uiButtonState = static_cast<int>(k) == page ? 1 : 0;
        t.uiBackColor = deep_purple;
        t.uiBackColor2 = purple;
        t.uiDownColor = make_color(30, 110, 70);
        t.uiShadowColor = ink;
        t.uiTextColor = static_cast<int>(k) == page ? neon_yellow : c_white;
        t.uiRadiusX = t.uiRadiusY = 10;
    }
}

// page must already be in range, as it indexes the page names directly; add_gallery_screen clamps
// it and show_gallery_page wraps it.
void build_page(Engine& e, int page) {
    Runtime& rt = e.runtime;
    rt.back_color = navy;
    auto& desk = rt.create<Gallery_Desk>(0, 0, e, page);
    make_tabs(e, desk, page);

    const auto pages = gallery_pages();
    if (pages.empty()) return;
    const std::string& name = pages[static_cast<std::size_t>(page)];
    double top = grid_top;
    for (const Gallery_Row& row : gallery_rows()) {
        if (row.page != name) continue;
        Gallery_Desk::Placed p{&row, top, {}, {}};
        const int n = row.wide() ? 1 : look_count;
        for (int k = 0; k < n; ++k) {
            Rect r = row.wide() ? Rect{grid_left, top, screen_width - grid_left - 8, row.height}
                                : Rect{grid_left + column_w * k + gap / 2, top, column_w - gap, row.height};
            Cell cell{e, r.x, r.y, r.w, r.h, row.wide() ? Look::normal : static_cast<Look>(k)};
            // A wide row ignores its look bits and makes one control in the normal look. In other
            // rows an unset bit still records the cell, so the dash has a place, but makes no
            // control.
            bool shows = row.wide() || (row.looks & look_bit(cell.look)) != 0;
            p.cells.push_back(r);
            p.dashes.push_back(!shows);
            if (!shows) continue;
            Shown shown = row.make(cell);
            // A hold supplied by the row wins, and custom opts out of the standard one. The result
            // can be ignored: on false the hold stays empty, nothing is queued, and the control
            // appears as it was made.
            if (shown.control && !shown.custom && !shown.hold) standard_hold(*shown.control, cell.look, shown.hold);
            if (shown.hold) desk.holds.push_back(std::move(shown.hold));
        }
        desk.placed.push_back(std::move(p));
        // A row of height 60 at 86 puts the next at 158.
        top += row.height + gap * 2;
    }
}

}  // namespace

const char* look_name(Look l) {
    switch (l) {
    case Look::normal: return "normal";
    case Look::hovered: return "hovered";
    case Look::pressed: return "pressed";
    case Look::disabled: return "disabled";
    case Look::focused: return "focused";
    }
    return "";
}

// Pages are numbered by first appearance: rows on A, B, A give A, B. Moving a row can therefore
// renumber the pages.
std::vector<std::string> gallery_pages() {
    std::vector<std::string> out;
    for (const Gallery_Row& r : gallery_rows())
        if (std::find(out.begin(), out.end(), r.page) == out.end()) out.push_back(r.page);
    return out;
}

// Returns whether the look applies to the control. Normal succeeds without setting a hold; a false
// result leaves hold untouched.
bool standard_hold(Instance& control, Look look, std::function<void()>& hold) {
    auto* c = dynamic_cast<ui_defaults*>(&control);
    if (!c) return false;
    // The closures keep this reference and ask it for the control on each run, doing nothing when
    // it yields null.
    Ui_Ref ref(c);
    switch (look) {
    case Look::normal: return true;
    case Look::hovered: {
        if (c->uiCanHover != 1 || c->uiHoverMode <= 0) return false;
        // The base would end the hover as soon as the pointer is elsewhere; the gallery holds it.
        c->uiCanHover = 0;
        hold = [ref] {
            ui_defaults* k = ref.get();
            if (!k) return;
            k->isHovering = 1;
            // The hover effect is set straight to its end value: in mode 1 a uiHoverInfo of 0.25
            // gives a fading of 0.75, and in mode 2 a value of 1.25 gives a pulse of 0.25.
            if (k->uiHoverMode == 1) {
                k->uiAniFading = 1 - k->uiHoverInfo;
                k->uiImageBlend = k->uiHoverColor;
            } else if (k->uiHoverMode == 2) {
                k->uiAniPulse = k->uiHoverInfo - 1;
            } else if (k->uiHoverMode == 3) {
                k->uiAniDrawGlow = 1;
            }
        };
        return true;
    }
    case Look::pressed: {
        if (!dynamic_cast<Button_Base*>(c)) return false;
        hold = [ref] {
            if (auto* b = dynamic_cast<Button_Base*>(ref.get())) b->show_pressed();
        };
        return true;
    }
    case Look::disabled:
        hold = [ref] {
            if (ui_defaults* k = ref.get()) k->uiEnabled = 0;
        };
        return true;
    case Look::focused:
        if (c->canfocus != 1) return false;
        hold = [ref] {
            if (ui_defaults* k = ref.get()) k->isFocused = 1;
        };
        return true;
    }
    return false;
}

void add_gallery_screen(Engine& engine, int page) {
    // Out-of-range pages stop at the ends here: with four pages, 9 becomes 3 and -2 becomes 0.
    state_of(engine)->page = std::clamp(page, 0, page_count() - 1);
    Engine* e = &engine;
    // The page is read when the screen is built, not when it is registered. The lambda keeps a
    // pointer, so the engine must outlive its screens.
    engine.runtime.add_screen("rm_gallery", [e](Runtime&) { build_page(*e, state_of(*e)->page); });
    // Takes the opening place only when the current first screen is not registered, so a program
    // with its own start screen keeps it.
    if (!engine.runtime.has_screen(engine.runtime.first_screen())) engine.runtime.set_first_screen("rm_gallery");
    ui_toolkit(engine)->routines.add_action("New_Game", [e] {
        state_of(*e)->heard = "ui_button: New_Game (the game would start over here)";
    });
}

void show_gallery_page(Engine& engine, int page) {
    const int n = page_count();
    // C++ keeps the sign in a remainder, hence the second step: with four pages, -1 becomes 3 and
    // 4 becomes 0. The number must be stored before the screen is requested, because build_page
    // reads it.
    state_of(engine)->page = ((page % n) + n) % n;
    engine.runtime.goto_screen("rm_gallery");
}

int gallery_page(Engine& engine) { return state_of(engine)->page; }

std::string gallery_heard(Engine& engine) { return state_of(engine)->heard; }

}  // namespace zv::gallery
