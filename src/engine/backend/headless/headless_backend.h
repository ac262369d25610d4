#pragma once
#include <memory>
#include <vector>

#include "engine/audio/sound_device.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/software_renderer.h"

namespace zv {

// No window and no sound hardware: the software renderer draws into memory, so pictures and
// screenshots are the desktop's. Events come only from push_event. Needs no display.
class Headless_Backend : public Backend {
  public:
    // A null sound device is replaced by one that plays nothing.
    explicit Headless_Backend(std::unique_ptr<Sound_Device> sound);
    ~Headless_Backend() override;
    Headless_Backend(const Headless_Backend&) = delete;
    Headless_Backend& operator=(const Headless_Backend&) = delete;

    Canvas& canvas() override { return *canvas_; }
    Sdl_Canvas& sdl_canvas() { return *canvas_; }
    Sound_Device& sound() override { return *sound_; }
    std::vector<Event> poll_events() override;
    void push_event(Event e);
    void present(const Image&) override {}
    void wait_frame() override {}
    bool has_window() const override { return false; }
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }
    // A pretend controller for tests: present or not, and the rumbles it was asked for.
    bool controller = false;
    struct Rumble {
        double strength;
        int ms;
    };
    std::vector<Rumble> rumbles;
    bool can_rumble() override { return controller; }
    void rumble(double strength, int ms) override {
        if (controller) rumbles.push_back({strength, ms});
    }

    // A pretend page for tests: when `page`, it guards leaving as a browser tab does, and `leaving_guarded`
    // is what it was last told.
    bool page = false;
    bool leaving_guarded = false;
    bool guards_leaving() const override { return page; }
    void guard_leaving(bool unsaved) override { leaving_guarded = unsaved; }
    // A pretend phone's page, whose pointer is a finger.
    bool coarse = false;
    bool coarse_pointer() const override { return coarse; }

  private:
    std::unique_ptr<Sound_Device> sound_;
    Software_Renderer renderer_;
    std::unique_ptr<Sdl_Canvas> canvas_;
    std::vector<Event> queue_;
    bool fullscreen_ = false;
};

}  // namespace zv
