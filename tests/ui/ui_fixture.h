#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/engine.h"
#include "support/null_canvas.h"

namespace zv::ui_test {

// A backend that draws nothing: text is font / 2 pixels a character and one font size high, so layouts
// are known exactly.
class Null_Backend : public Backend {
  public:
    explicit Null_Backend(Clock& clock) : sound_(clock) {}
    Canvas& canvas() override { return canvas_; }
    Sound_Device& sound() override { return sound_; }
    std::vector<Event> poll_events() override { return std::exchange(queue_, {}); }
    void present(const Image&) override {}
    void wait_frame() override {}
    bool has_window() const override { return false; }
    void set_fullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    void push(const Event& e) { queue_.push_back(e); }
    test::Null_Canvas& null_canvas() { return canvas_; }

  private:
    test::Null_Canvas canvas_;
    Null_Sound_Device sound_;
    std::vector<Event> queue_;
};

// Remembers the user handlers it is sent, with the caller's control name.
class Owner : public Instance {
  public:
    explicit Owner(std::string_view kind = "Test_Owner") : Instance(kind) {}
    struct Call {
        int n;
        Instance* caller;
    };
    std::vector<Call> calls;
    void on_user(int n, Instance* caller) override { calls.push_back({n, caller}); }
};

// An engine on the null backend with one empty screen, and a pointer to play with. The clock moves a frame's
// time every frame.
class Ui_Test : public ::testing::Test {
  protected:
    Ui_Test() {
        clock.set_micros(1'000'000);
        engine.runtime.add_screen("test", [](Runtime&) {});
        engine.runtime.start();
    }

    template <class T, class... Args>
    T& make(double px, double py, Args&&... args) {
        return engine.runtime.create<T>(px, py, engine, std::forward<Args>(args)...);
    }
    Owner& owner(std::string_view kind = "Test_Owner") { return engine.runtime.create<Owner>(0, 0, kind); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    void move(double px, double py) {
        backend.push(Ev_Pointer_Move{px, py});
        frames();
    }
    void down(double px, double py) {
        backend.push(Ev_Pointer_Move{px, py});
        backend.push(Ev_Pointer_Down{px, py});
        frames();
    }
    void up(double px, double py) {
        backend.push(Ev_Pointer_Move{px, py});
        backend.push(Ev_Pointer_Up{px, py});
        frames();
    }
    void click(double px, double py) {
        down(px, py);
        up(px, py);
    }
    void wheel(int dy) {
        backend.push(Ev_Wheel{dy});
        frames();
    }
    void type(const std::string& ch) {
        backend.push(Ev_Key_Down{Key::other});
        backend.push(Ev_Text{ch});
        backend.push(Ev_Key_Up{Key::other});
        frames();
    }

    Clock clock;
    Null_Backend backend{clock};
    Engine engine{backend, clock, false};
};

}  // namespace zv::ui_test
