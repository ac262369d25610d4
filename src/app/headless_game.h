#pragma once
// The game without a window, the one way the script runner, the monkey, the auto-player, the tests, the
// benchmarks and the fuzzers put it together: a headless session (a clock that moves a frame a frame, a
// silent sound device, boxes answered from a queue, a harness), the Game on a scratch folder of its own
// (see scratch_folder.h) or on a folder given, started the way every program starts it (game_start.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_start.h"
#include "engine/backend/headless/headless_session.h"
#include "engine/backend/headless/scratch_folder.h"
#include "state/game.h"

namespace zv {

class Headless_Game {
  public:
    struct Options {
        std::uint64_t seed = 1;
        // The working copies; empty: a scratch folder of the game's own, named after `purpose`.
        std::filesystem::path writable{};
        // The shipped files; empty: find_shipped_data().
        std::filesystem::path shipped{};
        std::string purpose = "game";
        bool keep = false;  // the scratch folder stays after the game
        bool desktop = true;
        bool blind = false;   // frames are laid out and measured, never drawn
        bool unseen = false;  // only a shot looks at the screen, and it draws what waits
        Music music = Music::when_needed;
        // Started at once; without it, start() after preparing files or hooks.
        bool start = true;
        // The sound device; empty: silence that keeps time on the session's clock.
        Headless_Session::Sound_Maker sound{};
    };

    Headless_Game() : Headless_Game(Options{}) {}
    explicit Headless_Game(Options options);
    ~Headless_Game();
    Headless_Game(const Headless_Game&) = delete;
    Headless_Game& operator=(const Headless_Game&) = delete;

    // Every screen, then the first one entered; once.
    void start();
    // The program ends and a new one stands on the same folder from `seed`, as a player starting it again
    // would; not started until start().
    void reopen(std::uint64_t seed);

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }
    Engine& engine() { return *session_->engine; }
    Harness& harness() { return *session_->harness; }
    Headless_Session& session() { return *session_; }
    // The writable folder.
    const std::filesystem::path& folder() const { return folder_; }

  private:
    void open();

    Options o_;
    std::optional<Scratch_Folder> scratch_;
    std::filesystem::path folder_;
    std::unique_ptr<Headless_Session> session_;
    std::unique_ptr<Game> game_;
    bool started_ = false;
};

}  // namespace zv
