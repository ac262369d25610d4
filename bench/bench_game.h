#pragma once
// A whole game on the headless backend, on a temporary folder of its own that goes with it: what the game's
// benchmarks start from.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_session.h"
#include "app/game_screens.h"
#include "state/game.h"

namespace zv::bench {

class Bench_Game {
  public:
    // `prepare` may put files in the writable folder before the program starts.
    explicit Bench_Game(const std::string& name, const std::function<void(Game&)>& prepare = {}) {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zv_bench_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        game_ = std::make_unique<Game>(*session_.engine, Game_Paths{folder_, find_shipped_data()});
        if (prepare) prepare(*game_);
        add_game_screens(*game_);
        game_->rt().start();
    }
    ~Bench_Game() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    Bench_Game(const Bench_Game&) = delete;
    Bench_Game& operator=(const Bench_Game&) = delete;

    Game& game() { return *game_; }
    Harness& harness() { return *session_.harness; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    Headless_Session session_;
    std::filesystem::path folder_;
    std::unique_ptr<Game> game_;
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
