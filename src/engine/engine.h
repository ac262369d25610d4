#pragma once
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/dialogs/dialogs.h"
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
    Canvas& canvas;
    Clock& clock;
    Random random{clock};
    Input input;
    Audio audio;
    Dialogs dialogs;
    Runtime runtime{canvas, input};

    // One frame: events, the runtime's frame, then the picture to the screen.
    void frame();
    // Frames until the program ends. Returns the exit status.
    int run();
    bool ended() const { return runtime.ended(); }

  private:
    Surface overlay_;
};

}  // namespace zv
