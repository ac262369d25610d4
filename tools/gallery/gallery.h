#pragma once
// The toolkit's gallery: one screen of our own, in pages, showing every control kind in its looks. It is
// where a developer looks first when changing a control, and what the toolkit's screenshot tests photograph.
//
// A page is a run of rows of one table (gallery_rows.cpp). A plain row shows one kind five times, once per
// look (normal, hovered, pressed, disabled, focused); a wide row is one scene across the page (the keyboard
// over its edit boxes, the animations). Adding a control to the gallery is adding a row to that table.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace zv {
class ui_defaults;
class List_Base;
}

namespace zv::gallery {

enum class Look { normal, hovered, pressed, disabled, focused };
constexpr int look_count = 5;
const char* look_name(Look l);

// The room a row's builder fills: one look's cell, or the whole width for a wide row (look normal).
struct Cell {
    Engine& engine;
    double x, y, w, h;
    Look look;
    Runtime& rt() const { return engine.runtime; }
};

// What a builder put in its cell: the control the cell shows (nullptr: this look does not apply to the
// kind, and the cell shows a dash), and what to redo every frame so that the look holds while the pointer
// wanders over the page. A builder that leaves `hold` empty gets the standard hold of its look.
struct Shown {
    Shown() = default;
    Shown(Instance* c, std::function<void()> h = {}, bool own_look = false)
        : control(c), hold(std::move(h)), custom(own_look) {}
    Instance* control = nullptr;
    std::function<void()> hold;
    bool custom = false;  // the builder made the look itself; no standard hold
};

// Which looks a row shows, as bits of (1 << Look); the others show a dash.
using Looks = unsigned;
constexpr Looks look_bit(Look l) { return 1u << static_cast<unsigned>(l); }
constexpr Looks all_looks = 31;
constexpr Looks wide_row = 0;  // one scene across the page
template <class... L>
constexpr Looks only(L... l) {
    return (look_bit(l) | ...);
}

struct Gallery_Row {
    std::string page;
    std::string title;  // the kind's name, shown at the left
    std::string note;   // a short line under it
    double height;
    Looks looks;
    std::function<Shown(Cell&)> make;
    bool wide() const { return looks == wide_row; }
};

// Every row of the gallery, page by page in order.
const std::vector<Gallery_Row>& gallery_rows();

// The night look the gallery's lists wear (and the screenshot tests' with them): a navy ground, yellow rows,
// a purple header with a white rule, a blue-to-purple highlight and green scroll marks.
void night_list_look(List_Base& l);
// The pages in the order of their first row.
std::vector<std::string> gallery_pages();

// The standard hold of a look: hovered shows the hover effect of a control that has one, pressed the held
// look of a button, disabled clears uiEnabled, focused sets isFocused. Returns whether it had one.
bool standard_hold(Instance& control, Look look, std::function<void()>& hold);

// The gallery's screen, "rm_gallery", showing `page`; it becomes the first screen when it is the only one.
void add_gallery_screen(Engine& engine, int page = 0);
// Shows another page from the next frame on (pages wrap around).
void show_gallery_page(Engine& engine, int page);
int gallery_page(Engine& engine);

// The last thing a control of the gallery reported to its owner, as the status line shows it.
std::string gallery_heard(Engine& engine);

}  // namespace zv::gallery
