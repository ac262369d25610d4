// What sound costs a frame: a location screen's frame in which every sound of the game starts at once,
// beside the same frame with nothing starting, through SDL_mixer (run with SDL_AUDIODRIVER=dummy where
// there is no sound card). Also what loading a rendered track costs, and the start-up to the title screen
// with the music being read in the background and without.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_game.h"
#include "engine/backend/sdl/sdl_sound_device.h"
#include "frontend/sound_controllers.h"

namespace zv {
namespace {

// A game whose sounds go through SDL_mixer, standing on a location screen.
struct Mixed_Game {
    Headless_Game headless{Headless_Game::Options{
        .purpose = "bench-sound",
        .sound = [](const Clock&) { return std::make_unique<Sdl_Sound_Device>(Sdl_Sound_Device::Unheard::mix); }}};
    Engine& engine = headless.engine();
    Game& game = headless.game();

    Mixed_Game() {
        for (int i = 0; i < 8; ++i) engine.frame();
        engine.runtime.goto_screen("rm_main_cities");
        engine.frame();
        for (std::size_t r = 0; r < sound_role_count; ++r) game.sounds.load(static_cast<Sound_Role>(r));
    }
};

// Plays every sound of the table in its step, when asked.
class Burst : public Instance {
  public:
    explicit Burst(Game& g) : Instance("Burst"), g_(g) {}
    bool armed = false;
    void on_step() override {
        if (!armed) return;
        for (std::size_t r = 0; r < sound_role_count; ++r) g_.sounds.play(static_cast<Sound_Role>(r));
        armed = false;
    }
    void on_draw(Canvas&) override {}

  private:
    Game& g_;
};

void frame_with(benchmark::State& state, bool every_sound) {
    Mixed_Game m;
    auto& burst = m.engine.runtime.create<Burst>(0, 0, m.game);
    m.engine.frame();
    for (auto _ : state) {
        burst.armed = every_sound;
        m.engine.frame();
        state.PauseTiming();
        m.game.audio().stop_all();
        m.game.sounds.play(Sound_Role::game_music, true);
        state.ResumeTiming();
    }
    state.counters["sounds"] = every_sound ? static_cast<double>(sound_role_count) : 0;
}

void BM_Location_Frame_Every_Sound_Starts(benchmark::State& state) { frame_with(state, true); }
void BM_Location_Frame_No_Sound_Starts(benchmark::State& state) { frame_with(state, false); }
BENCHMARK(BM_Location_Frame_Every_Sound_Starts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Location_Frame_No_Sound_Starts)->Unit(benchmark::kMicrosecond);

// Reading the longest track from the build's data folder, as the background load does.
void BM_Read_Game_Music(benchmark::State& state) {
    for (auto _ : state) {
        auto buf = read_track(find_music() / "game_music.wav");
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Read_Game_Music)->Unit(benchmark::kMillisecond);

// From nothing to the title screen's first frame; the folder of the game is made afresh each time.
void to_title(benchmark::State& state, bool prefetch) {
    for (auto _ : state) {
        auto game = std::make_unique<Headless_Game>(Headless_Game::Options{
            .purpose = "bench-title", .music = prefetch ? Music::read_ahead : Music::when_needed});
        Engine& engine = game->engine();
        while (engine.runtime.screen() != "rm_login") engine.frame();
        engine.frame();
        state.PauseTiming();
        game.reset();  // waits for the reads still running
        state.ResumeTiming();
    }
}

void BM_Start_To_Title(benchmark::State& state) { to_title(state, false); }
void BM_Start_To_Title_Reading_Music(benchmark::State& state) { to_title(state, true); }
BENCHMARK(BM_Start_To_Title)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start_To_Title_Reading_Music)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
