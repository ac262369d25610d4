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

// Remembers what was drawn in the last frame: text is font / 2 pixels a character and one font size high, so
// layouts are known exactly; no picture or surface can be made.
class Recording_Canvas : public test::Null_Canvas {
  public:
    struct Shape {
        std::string what;  // "rect", "rect4", "round_rect", "line", "ellipse", "image"
        double x1, y1, x2, y2;
        Color color;
        bool outline;
        double alpha;
    };
    struct Text {
        double x, y;
        std::string text;
        Text_Style style;
        double alpha;
    };
    std::vector<Shape> shapes;
    std::vector<Text> drawn_texts;

    void forget() {
        shapes.clear();
        drawn_texts.clear();
        texts.clear();
    }
  protected:
    void draw_rect(double x1, double y1, double x2, double y2, Color c, bool o) override {
        shapes.push_back({"rect", x1, y1, x2, y2, c, o, alpha()});
    }
    void draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color, Color, Color, bool o) override {
        shapes.push_back({"rect4", x1, y1, x2, y2, tl, o, alpha()});
    }
    void draw_round_rect(double x1, double y1, double x2, double y2, double, double, Color c, bool o) override {
        shapes.push_back({"round_rect", x1, y1, x2, y2, c, o, alpha()});
    }
    void draw_line(double x1, double y1, double x2, double y2, Color c, double) override {
        shapes.push_back({"line", x1, y1, x2, y2, c, false, alpha()});
    }
    void draw_ellipse(double x1, double y1, double x2, double y2, Color c, Color, bool o) override {
        shapes.push_back({"ellipse", x1, y1, x2, y2, c, o, alpha()});
    }
    void draw_text(double x, double y, std::string_view s, const Text_Style& st) override {
        Null_Canvas::draw_text(x, y, s, st);
        drawn_texts.push_back({x, y, std::string(s), st, alpha()});
    }

  public:
    // Shapes of one colour, filled.
    std::vector<Shape> filled(Color c) const {
        std::vector<Shape> out;
        for (const Shape& s : shapes)
            if (s.color == c && !s.outline && s.what != "line") out.push_back(s);
        return out;
    }
    const Text* text_of(const std::string& t) const {
        for (const Text& d : drawn_texts)
            if (d.text == t) return &d;
        return nullptr;
    }
};

// A backend that draws nothing and remembers it (see Recording_Canvas).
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
    Recording_Canvas& drawn() { return canvas_; }

  private:
    Recording_Canvas canvas_;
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

    // Each frame forgets what the one before drew, and is drawn in full even when it repeats it.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            backend.drawn().forget();
            engine.recorder.invalidate();
            engine.frame();
        }
    }
    Recording_Canvas& drawn() { return backend.drawn(); }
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
