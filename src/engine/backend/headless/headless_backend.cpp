#include "engine/backend/headless/headless_backend.h"

#include <cstdio>

#include "engine/backend/sdl/mute_sound_device.h"

namespace zv {

Headless_Backend::Headless_Backend(std::unique_ptr<Sound_Device> sound)
    : sound_(sound ? std::move(sound) : std::make_unique<Mute_Sound_Device>()),
      // Everything is drawn into the canvas's own screen texture and nothing is ever presented, so the
      // renderer's window stand-in need hold no screen's worth of pixels.
      renderer_(1, 1),
      canvas_(std::make_unique<Sdl_Canvas>(renderer_.get(), screen_width, screen_height, find_font_dir())) {
    if (!renderer_.error().empty())
        std::fprintf(stderr, "Zorvane: headless drawing is off: %s\n", renderer_.error().c_str());
    else if (!canvas_->ok())
        std::fprintf(stderr, "Zorvane: headless drawing is off: %s\n", canvas_->error().c_str());
}

// The canvas (its textures and fonts) goes before the renderer it draws with.
Headless_Backend::~Headless_Backend() { canvas_.reset(); }

void Headless_Backend::push_event(Event e) { queue_.push_back(std::move(e)); }

std::vector<Event> Headless_Backend::poll_events() {
    std::vector<Event> out;
    out.swap(queue_);
    return out;
}

}  // namespace zv
