#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/sound_device.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_rumble.h"
#include "engine/backend/sdl/software_renderer.h"

namespace zv {

// The renderer the game draws with in `window`: SDL's software renderer where the devices show no GPU can
// exist (its pixels going straight to the X server), else SDL's choice unless its GL turns out to be drawn
// by the CPU. The benchmarks' bare windows take it too, so that their floors stand on the game's own path.
SDL_Renderer* open_renderer(SDL_Window* window);

// The desktop: a resizable window showing the 960 x 640 screen letterboxed, SDL events turned into the
// game's, a 30 Hz frame clock. F11 and Alt+Enter switch full screen here and are reported as
// Ev_Toggle_Fullscreen (not as keys). Without a display ok() is false and error() says why; the canvas
// then draws into memory so nothing that holds it breaks.
class Sdl_Backend : public Backend {
  public:
    // A null sound device is replaced by one that plays nothing.
    explicit Sdl_Backend(std::unique_ptr<Sound_Device> sound);
    ~Sdl_Backend() override;
    Sdl_Backend(const Sdl_Backend&) = delete;
    Sdl_Backend& operator=(const Sdl_Backend&) = delete;

    bool ok() const { return error_.empty(); }
    std::string error() const { return error_; }

    Canvas& canvas() override { return *canvas_; }
    Sound_Device& sound() override { return *sound_; }
    std::vector<Event> poll_events() override;
    void present(const Image& overlay) override;
    bool picture_lost() const override { return picture_lost_; }
    void wait_frame() override;
    bool has_window() const override { return window_ != nullptr; }
    void set_fullscreen(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    bool can_rumble() override { return rumble_.available(); }
    void rumble(double strength, int ms) override { rumble_.rumble(strength, ms); }

  private:
    bool open_window();
    void translate(const SDL_Event& e, std::vector<Event>& out);
    void pointer_at(int x, int y, std::vector<Event>& out);
    // A fingertip's reach around a touch, in screen pixels: 22 points (96 to the inch) at the display's DPI.
    double finger_reach() const;

    std::unique_ptr<Sound_Device> sound_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Software_Renderer> fallback_;
    std::unique_ptr<Sdl_Canvas> canvas_;
    std::string error_;
    bool fullscreen_ = false;
    Sdl_Rumble rumble_;
    bool picture_lost_ = true;

    bool pointer_down_ = false;
    int fingers_ = 0;  // fingers on a touch screen now
    double pointer_x_ = -1, pointer_y_ = -1;
    std::chrono::steady_clock::time_point next_frame_{};
};

}  // namespace zv
