#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/dialogs/dialogs.h"
#include "engine/gfx/frame_recorder.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"

namespace zv {

// The runtime and its services over one backend. The game adds its screens to `runtime` and runs.
class Engine {
  public:
    // `interactive`: boxes are answered on screen; otherwise from the dialogs' answer queue.
    Engine(Backend& backend, Clock& clock, bool interactive);

    Backend& backend;
    // Draws each frame on the backend's canvas as it ends, unless it repeats the one before.
    Frame_Recorder recorder;
    Canvas& canvas;
    Clock& clock;
    Random random{clock};
    Input input;
    Audio audio;
    Dialogs dialogs;
    Runtime runtime{canvas, input};

    // Whether leaving now would lose play, for a backend that guards leaving (a web page); none: never.
    std::function<bool()> unsaved_play;

    // One frame: events, the runtime's frame, then the picture to the screen.
    void frame();
    // Frames until the program ends. Returns the exit status.
    int run();
    bool ended() const { return runtime.ended(); }

    // Long-lived helpers of the layers above, one per type (the toolkit's pictures and routines). They outlast
    // screens and program restarts, and go with the engine.
    template <class T>
    std::shared_ptr<T> find_service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void set_service(std::shared_ptr<T> s) {
        services_[std::type_index(typeid(T))] = std::move(s);
    }

  private:
    Surface overlay_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace zv
