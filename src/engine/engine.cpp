#include "engine/engine.h"

namespace zv {

namespace {
constexpr std::uint64_t frame_micros = 1000000 / frames_per_second;
}

Engine::Engine(Backend& b, Clock& c, bool interactive) : backend(b), canvas(b.canvas()), clock(c), audio(b.sound()) {
    if (interactive) dialogs.use_backend(&backend);
}

void Engine::frame() {
    if (runtime.ended()) return;
    if (clock.fixed()) clock.advance_micros(frame_micros);
    std::vector<Event> events = dialogs.filter(backend.poll_events(), canvas);
    runtime.frame(events, dialogs.take_results());
    // A window closed during a modal box ends the program at the next frame's end.
    if (dialogs.quit_requested()) runtime.end_program();
    if (dialogs.async_open()) {
        if (!overlay_.valid()) overlay_ = canvas.make_surface(screen_width, screen_height);
        canvas.push_target(overlay_);
        canvas.clear_transparent();
        dialogs.draw_async(canvas);
        canvas.pop_target();
        backend.present(overlay_.image());
    } else {
        backend.present(Image{});
    }
}

int Engine::run() {
    while (!runtime.ended()) {
        frame();
        backend.wait_frame();
    }
    return 0;
}

}  // namespace zv
