/*
 * Turns a player's actions into events queued on the backend, then runs engine frames so that the
 * engine takes them in. Actions aimed at an instance look it up with find, work out a point from
 * its bounds and send the pointer there. When there is no such instance they return false with no
 * event sent and no frame run.
 */
#include "engine/backend/headless/harness.h"

#include "engine/backend/headless/headless_backend.h"

namespace zv {

Harness::Harness(Engine& engine, Headless_Backend& backend) : engine_(engine), backend_(backend) {}

// Stops early once the engine has ended, so fewer than n frames may run and events pushed just
// before can stay queued.
void Harness::frames(int n) {
    for (int i = 0; i < n && !engine_.ended(); ++i) engine_.frame();
}

void Harness::point(double x, double y) {
    backend_.push_event(Ev_Pointer_Move{x, y});
    frames(1);
}

void Harness::down() {
    // The press goes where the engine's input has the pointer, so call point first to press
    // elsewhere.
    backend_.push_event(Ev_Pointer_Down{engine_.input.x, engine_.input.y});
    frames(1);
}

void Harness::up() {
    backend_.push_event(Ev_Pointer_Up{engine_.input.x, engine_.input.y});
    frames(1);
}

void Harness::click_at(double x, double y) {
    backend_.push_event(Ev_Pointer_Move{x, y});
    backend_.push_event(Ev_Pointer_Down{x, y});
    frames(1);
    backend_.push_event(Ev_Pointer_Up{x, y});
    frames(1);
}

void Harness::tap_at(double x, double y) {
    backend_.push_event(Ev_Pointer_Move{x, y});
    backend_.push_event(Ev_Pointer_Down{x, y, true});
    frames(1);
    backend_.push_event(Ev_Pointer_Up{x, y});
    frames(1);
}

void Harness::close_window() {
    backend_.push_event(Ev_Quit{});
    frames(1);
}

Instance* Harness::find(const std::string& kind, int k) const {
    // Counting starts at 1, so k = 1 gives list[0]; a k of 0 would wrap to a huge index below.
    if (k < 1) return nullptr;
    auto list = engine_.runtime.instances_of(kind);
    if (static_cast<int>(list.size()) < k) return nullptr;
    return list[static_cast<std::size_t>(k - 1)];
}

void Harness::centre(const Instance& i, double& x, double& y) {
    Rect r = i.bounds();
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
}

bool Harness::click(const std::string& kind, int k) {
    Instance* i = find(kind, k);
    if (!i) return false;
    double x, y;
    centre(*i, x, y);
    click_at(x, y);
    return true;
}

bool Harness::tap(const std::string& kind, int k) {
    Instance* i = find(kind, k);
    if (!i) return false;
    double x, y;
    centre(*i, x, y);
    tap_at(x, y);
    return true;
}

bool Harness::press(const std::string& kind, int k) {
    Instance* i = find(kind, k);
    if (!i) return false;
    double x, y;
    centre(*i, x, y);
    backend_.push_event(Ev_Pointer_Move{x, y});
    backend_.push_event(Ev_Pointer_Down{x, y});
    frames(1);
    return true;
}

bool Harness::release(const std::string& kind, int k) {
    // Looked up afresh, not remembered from press: if the instance has gone since, no pointer-up
    // is sent and the button stays down.
    Instance* i = find(kind, k);
    if (!i) return false;
    double x, y;
    centre(*i, x, y);
    backend_.push_event(Ev_Pointer_Move{x, y});
    backend_.push_event(Ev_Pointer_Up{x, y});
    frames(1);
    return true;
}

bool Harness::hover(const std::string& kind, int k) {
    Instance* i = find(kind, k);
    if (!i) return false;
    double x, y;
    centre(*i, x, y);
    point(x, y);
    return true;
}

bool Harness::leave(const std::string& kind, int k) {
    Instance* i = find(kind, k);
    if (!i) return false;
    Rect r = i->bounds();
    // Just outside the instance, on whichever side has room.
    double x = r.x >= 4 ? r.x - 3 : r.x + r.w + 3;
    // An r.x of 10 puts the pointer at 7; an r.x of 2 with r.w of 50 puts it at 55.
    point(x, r.y + r.h / 2);
    return true;
}

void Harness::key(Key k, bool shift) {
    backend_.push_event(Ev_Key_Down{k, shift, false, false});
    frames(1);
    backend_.push_event(Ev_Key_Up{k});
    frames(1);
}

void Harness::type(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character tells its length: 0xC3 gives 2, so both bytes of an é
        // go in one event. A character cut short at the end is sent as it is, since substr stops
        // there.
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        backend_.push_event(Ev_Key_Down{Key::other, false, false, false});
        backend_.push_event(Ev_Text{text.substr(i, n)});
        backend_.push_event(Ev_Key_Up{Key::other});
        frames(1);
        i += n;
    }
}

}  // namespace zv
