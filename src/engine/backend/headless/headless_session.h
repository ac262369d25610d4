#pragma once
#include <functional>
#include <memory>

#include "engine/backend/headless/harness.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/engine.h"

namespace zv {

// Everything a test or a tool needs to run the engine without a window: a clock that moves one frame per
// frame, a silent sound device (or the one `sound` makes), boxes answered from a queue, and a harness to play with.
struct Headless_Session {
    using Sound_Maker = std::function<std::unique_ptr<Sound_Device>(const Clock&)>;

    Clock clock;
    std::unique_ptr<Headless_Backend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Harness> harness;

    explicit Headless_Session(std::uint64_t seed = 1, const Sound_Maker& sound = {}) {
        clock.set_micros(1'000'000);
        clock.set_today(Date{2026, 12, 23});
        backend = std::make_unique<Headless_Backend>(sound ? sound(clock) : std::make_unique<Null_Sound_Device>(clock));
        engine = std::make_unique<Engine>(*backend, clock, false);
        engine->random.fix_seed(seed);
        harness = std::make_unique<Harness>(*engine, *backend);
    }
    Headless_Session(const Headless_Session&) = delete;
    Headless_Session& operator=(const Headless_Session&) = delete;
    ~Headless_Session() {
        // The engine's instances and images go before the renderer that holds their textures.
        harness.reset();
        engine.reset();
        backend.reset();
    }
};

}  // namespace zv
