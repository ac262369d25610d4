#pragma once
// A whole game on the headless backend, on a scratch folder of its own that goes with it: what the game's
// benchmarks start from.
#include <filesystem>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "app/headless_game.h"

namespace zv::bench {

class Bench_Game {
  public:
    // `prepare` may put files in the writable folder before the program starts.
    explicit Bench_Game(const std::string& name, const std::function<void(Game&)>& prepare = {})
        : game_(Headless_Game::Options{.purpose = "bench-" + name, .start = false}) {
        if (prepare) prepare(game_.game());
        game_.start();
    }

    Game& game() { return game_.game(); }
    Harness& harness() { return game_.harness(); }
    const std::filesystem::path& folder() const { return game_.folder(); }

  private:
    Headless_Game game_;
};

// The yardstick every frame benchmark is read against: one clear of the whole screen, through the same renderer.
inline void Full_Screen_Clear(benchmark::State& state) {
    Headless_Session s;
    Canvas& c = s.backend->canvas();  // the real canvas: the engine's would hold the drawing back
    for (auto _ : state) {
        c.clear(c_navy);
        c.rect(0, 0, 960, 640, c_navy);
        s.backend->present(Image{});
    }
}

}  // namespace zv::bench
