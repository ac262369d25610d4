/*
 * Joins the engine to the page through the zv_ functions below, which take and return plain
 * numbers and C strings. poll_events() empties the page's event queue into typed events; the other
 * methods hand one request or question on, with a nonzero int read as true. The only value
 * remembered between calls here is guarded_, which spares the page repeated orders.
 */
#include "engine/backend/web/web_backend.h"

extern "C" {
int zv_next_event(double* nums, char* text, int text_cap);
void zv_wait_frame();
int zv_take_rescaled();
int zv_view_lost();
int zv_fullscreen();
void zv_set_fullscreen(int on);
int zv_touch_device();
int zv_coarse_pointer();
int zv_can_rumble();
void zv_rumble(double strength, int ms);
int zv_files_mount(const char* folder);
int zv_files_flush();
void zv_page_ended();
void zv_guard_leaving(int on);
}

namespace zv {

namespace {

// The page numbers keys in this order (web_pre.js, key_of).
static_assert(static_cast<int>(Key::enter) == 1 && static_cast<int>(Key::space) == 15 &&
                  static_cast<int>(Key::page_down) == 18 && static_cast<int>(Key::other) == 19,
              "the page's key numbers follow Key");

// The range is tested before the cast, so no value outside Key gets through: 15 gives Key::space,
// while 0 or 20 gives Key::other.
Key key_number(double k) {
    int n = static_cast<int>(k);
    return n >= 1 && n <= static_cast<int>(Key::other) ? static_cast<Key>(n) : Key::other;
}

}  // namespace

Web_Backend::Web_Backend() : canvas_(screen_width, screen_height) {}

std::vector<Event> Web_Backend::poll_events() {
    std::vector<Event> out;
    double n[7];
    char text[64];
    // One call takes one event and fills n and text; type 0 ends the loop. Both buffers are reused
    // without clearing, so a case may read only the slots that belong to its type.
    for (int type; (type = zv_next_event(n, text, sizeof text)) != 0;) {
        switch (type) {
            case 1: out.emplace_back(std::in_place_type<Ev_Pointer_Move>, Ev_Pointer_Move{n[0], n[1]}); break;
            case 2: out.emplace_back(std::in_place_type<Ev_Pointer_Down>, Ev_Pointer_Down{n[0], n[1], n[2] != 0, n[3]}); break;
            case 3: out.emplace_back(std::in_place_type<Ev_Pointer_Up>, Ev_Pointer_Up{n[0], n[1]}); break;
            // Only the direction is kept: 120 gives 1 and -3 gives -1.
            case 4: out.emplace_back(std::in_place_type<Ev_Wheel>, Ev_Wheel{n[6] > 0 ? 1 : -1}); break;
            case 5:
                out.emplace_back(std::in_place_type<Ev_Key_Down>,
                                 Ev_Key_Down{key_number(n[2]), n[3] != 0, n[4] != 0, n[5] != 0});
                break;
            case 6: out.emplace_back(std::in_place_type<Ev_Key_Up>, Ev_Key_Up{key_number(n[2])}); break;
            case 7: out.emplace_back(std::in_place_type<Ev_Text>, Ev_Text{text}); break;
            case 9: out.emplace_back(std::in_place_type<Ev_Toggle_Fullscreen>, Ev_Toggle_Fullscreen{}); break;
            default: break;
        }
    }
    return out;
}

void Web_Backend::wait_frame() { zv_wait_frame(); }

bool Web_Backend::take_redraw() { return zv_take_rescaled() != 0; }

bool Web_Backend::picture_lost() const { return zv_view_lost() != 0; }

void Web_Backend::set_fullscreen(bool on) { zv_set_fullscreen(on ? 1 : 0); }
bool Web_Backend::fullscreen() const { return zv_fullscreen() != 0; }

bool Web_Backend::touch_device() { return zv_touch_device() != 0; }
bool Web_Backend::coarse_pointer() const { return zv_coarse_pointer() != 0; }
bool Web_Backend::can_rumble() { return zv_can_rumble() != 0; }
void Web_Backend::rumble(double strength, int ms) {
    // A call with no strength or no time is dropped, not passed on as a stop. Strength above 1 is
    // capped, so 1.5 goes out as 1.
    if (ms > 0 && strength > 0) zv_rumble(strength > 1 ? 1 : strength, ms);
}

bool mount_web_files(const std::string& folder) { return zv_files_mount(folder.c_str()) != 0; }
bool flush_web_files() { return zv_files_flush() != 0; }
void web_page_ended() { zv_page_ended(); }

void Web_Backend::guard_leaving(bool unsaved) {
    const int on = unsaved ? 1 : 0;
    // guarded_ starts at -1, which equals neither 0 nor 1, so the first call reaches the page even
    // when nothing is unsaved.
    if (on == guarded_) return;
    guarded_ = on;
    zv_guard_leaving(on);
}

// The page's files: the fonts are web fonts of the page, the shipped data is preloaded at /data.
std::string exe_dir() { return "/"; }
std::string find_font_dir() { return "/fonts"; }

}  // namespace zv
