#include "engine/engine.h"

namespace zv {

namespace {
constexpr std::uint64_t frame_micros = 1000000 / frames_per_second;
}

Engine::Engine(Backend& b, Clock& c, bool interactive)
    : backend(b), recorder(b.canvas()), canvas(recorder), clock(c), audio(b.sound()) {
    if (interactive) dialogs.use_backend(&backend);
    dialogs.before_showing = [this] { recorder.flush(); };
    dialogs.micros = [this] { return this->clock.micros(); };
}

void Engine::frame() {
    if (runtime.ended()) return;
    if (clock.fixed()) clock.advance_micros(frame_micros);
    std::vector<Event> events = dialogs.filter(backend.poll_events(), canvas);
    // A window closed while a modal box was up is the game's to answer now that the box is gone.
    if (dialogs.take_close()) events.emplace_back(std::in_place_type<Ev_Quit>);
    if (backend.take_redraw()) recorder.invalidate();
    // A box answered on screen during the frame has been shown over the picture.
    std::size_t boxes = dialogs.log().size();
    runtime.frame(events, dialogs.take_results());
    bool box_shown = dialogs.log().size() != boxes;
    // The system ended the program during a modal box: it ends at this frame's end.
    if (dialogs.quit_requested()) runtime.end_program();
    if (dialogs.async_open()) {
        if (!overlay_.valid()) overlay_ = canvas.make_surface(screen_width, screen_height);
        canvas.push_target(overlay_);
        canvas.clear_transparent();
        dialogs.draw_async(canvas);
        canvas.pop_target();
    }
    if (backend.guards_leaving()) backend.guard_leaving(!runtime.ended() && unsaved_play && unsaved_play());
    // The game runs every frame; a picture like the last one is not shown again.
    bool changed = recorder.end_frame();
    if (changed || box_shown || backend.picture_lost()) backend.present(dialogs.async_open() ? overlay_.image() : Image{});
}

int Engine::run() {
    while (!runtime.ended()) {
        frame();
        backend.wait_frame();
    }
    return 0;
}

}  // namespace zv
